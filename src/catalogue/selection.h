#pragma once

// The objects asked for and the catalogue lines that name them. Finding a
// line looks at its packed designation and at its names only, so that the
// lines of all other objects cost almost nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/designation.h"

namespace catalogue {

// What a catalogue line can be found by.
struct LineKeys {
  // The packed key: "00001", "0001P", "0073Pbt", "CK23A030". Lines of one
  // kind with the same packed key are lines of one object.
  catalogue::PackedKey packed;
  std::string_view name;         // name or readable designation, maybe followed by blanks
  std::string_view designation;  // a comet's designation ("1P", "C/2023 A3"); else empty
  std::string_view written;      // a comet's designation and name as written out; else empty
  bool comet = false;
};

// One OBJECT of the command line and what it can match.
struct ObjectQuery {
  std::string text;    // as given: "1", "Ceres", "2019 AB", "K19A00B"
  std::string packed;  // the packed designation it names; empty when none
  std::string folded;  // `text` as names are compared (FoldName)
};

// A designation in any of its forms (catalogue::PackedKeyOfDesignation:
// "433", "00433", "2019 AB", "_QC0000", "1P", "73P-BT", "C/2023 A3", ...)
// or a name.
ObjectQuery ReadObject(std::string_view text);

// `text` as names and designations are compared: lower case, without blanks,
// hyphens, apostrophes, backticks and parentheses ("`Oumuamua" and
// "oumuamua", "Tsuchinshan-ATLAS" and "tsuchinshan atlas" agree).
std::string FoldName(std::string_view text);

// How a line names a query: by its packed designation, a whole name or
// designation (kWhole), or by whole words of its name only (kWord, as
// "Tsuchinshan" names "Tsuchinshan-ATLAS").
enum class Match { kWhole, kWord };

struct QueryMatch {
  int query = 0;
  Match match = Match::kWhole;
};

// Matching lines to queries.
class Selection {
 public:
  explicit Selection(std::vector<ObjectQuery> queries);

  // The queries that the line names, into `out` (emptied first).
  void Find(const LineKeys& keys, std::vector<QueryMatch>& out) const;

  const std::vector<ObjectQuery>& queries() const { return queries_; }

 private:
  std::vector<ObjectQuery> queries_;
  // Packed keys as 8-byte words (blank-padded), sorted, with their queries.
  std::vector<std::pair<std::uint64_t, int>> packed_;
  std::array<bool, 256> packedFirst_{};  // first characters of the packed keys
  // The queries that may name an object, by their first folded character.
  std::array<std::vector<int>, 256> namesByFirst_;
  std::array<bool, 256> nameFirst_{};
  bool anyName_ = false;  // whether some query may be a name or designation

  void FindWhole(std::string_view field, std::vector<QueryMatch>& out) const;
  void FindWords(std::string_view field, std::vector<QueryMatch>& out) const;
  // The queries that the words of `field` from `at` on name.
  void FindWordAt(std::string_view field, std::size_t at, std::vector<QueryMatch>& out) const;
};

}  // namespace catalogue
