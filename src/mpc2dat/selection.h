#pragma once

// The objects asked for and the catalogue lines that name them. Finding a
// line looks at its packed designation and at its readable designation only,
// so that the lines of all other objects cost almost nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/designation.h"

namespace mpc2dat {

// What a catalogue line can be found by.
struct LineKeys {
  catalogue::PackedKey packed;   // the packed key: "00001", "0001P", "0073Pbt", "CK23A030"
  std::string_view name;         // name or readable designation, maybe followed by blanks
  std::string_view designation;  // a comet's designation ("1P", "C/2023 A3"); else empty
  // Comets share names ("LINEAR", "Schwassmann-Wachmann"): a name names one
  // only when no other line bears it.
  bool namesShared = false;
};

// One OBJECT of the command line and what it can match.
struct ObjectQuery {
  std::string text;    // as given: "1", "Ceres", "2019 AB", "K19A00B"
  std::string packed;  // the packed designation it names; empty when none
  std::string folded;  // `text` in lower case, compared with names and designations
};

// A designation in any of its forms (catalogue::PackedKeyOfDesignation:
// "433", "00433", "2019 AB", "_QC0000", "1P", "73P-BT", "C/2023 A3", ...)
// or a name.
ObjectQuery ReadObject(std::string_view text);

// Matching lines to queries: the first line that names a query is its line.
class Selection {
 public:
  explicit Selection(std::vector<ObjectQuery> queries);

  // Marks every query not yet found that the line names as found in line
  // `lineNumber`; false when it names none.
  bool Found(const LineKeys& keys, std::uint64_t lineNumber);

  // Whether some query was found by a name that other lines may bear too.
  bool WatchesSharedNames() const { return watchesShared_; }
  // The queries found by a shared name in an earlier line that this line
  // bears too.
  std::vector<int> AlsoNamedBy(const LineKeys& keys) const;

  const std::vector<ObjectQuery>& queries() const { return queries_; }
  // The line each query was found in, 0 when not found.
  const std::vector<std::uint64_t>& lines() const { return lines_; }
  bool AllFound() const { return found_ == queries_.size(); }

 private:
  std::vector<ObjectQuery> queries_;
  std::vector<std::uint64_t> lines_;
  std::size_t found_ = 0;
  std::vector<bool> bySharedName_;  // found by a name that others may bear
  bool watchesShared_ = false;
  // Packed keys as 8-byte words (blank-padded), sorted, with their queries.
  std::vector<std::pair<std::uint64_t, int>> packed_;
  std::array<bool, 256> packedFirst_{};  // first characters of the packed keys
  // The queries that may name an object, by the first character (lower case).
  std::array<std::vector<int>, 256> namesByFirst_;

  enum class By { kNothing, kPacked, kName, kDesignation };
  // The first query not yet found that the line names, and how.
  std::pair<int, By> Find(const LineKeys& keys) const;
};

}  // namespace mpc2dat
