#pragma once

// The objects asked for and the catalogue lines that name them. Finding a
// line looks at its packed designation and at its readable designation only,
// so that the lines of all other objects cost almost nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mpc2dat {

// One OBJECT of the command line and what it can match.
struct ObjectQuery {
  std::string text;    // as given: "1", "Ceres", "2019 AB", "K19A00B"
  std::string packed;  // the packed designation it names; empty when none
  std::string folded;  // `text` in lower case, compared with names and designations
};

// A number ("433", "(433)"), a packed designation ("00433", "K19A00B"), a
// provisional designation ("2019 AB", either case) or a name.
ObjectQuery ReadObject(std::string_view text);

// Matching lines to queries: the first line that names a query is its line.
class Selection {
 public:
  explicit Selection(std::vector<ObjectQuery> queries);

  // The query named by a line with this packed key and readable name, and not
  // yet found; -1 when none.
  int Match(std::string_view packedKey, std::string_view readableName) const;
  // Marks every query not yet found that the line names as found in line
  // `lineNumber`.
  void Found(std::string_view packedKey, std::string_view readableName, std::uint64_t lineNumber);

  const std::vector<ObjectQuery>& queries() const { return queries_; }
  // The line each query was found in, 0 when not found.
  const std::vector<std::uint64_t>& lines() const { return lines_; }
  bool AllFound() const { return found_ == queries_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_multimap<std::string, int, Hash, std::equal_to<>>;

  int FirstOpen(const Index& index, std::string_view key) const;

  std::vector<ObjectQuery> queries_;
  std::vector<std::uint64_t> lines_;
  std::size_t found_ = 0;
  Index byPacked_;
  Index byName_;
  std::array<bool, 256> packedFirst_{};  // first characters of the packed keys
  std::array<bool, 256> nameFirst_{};    // first characters of the names, in lower case
  std::array<bool, 64> nameLength_{};    // lengths of the names
};

}  // namespace mpc2dat
