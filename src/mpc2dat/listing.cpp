/*
 * Turns catalogue lines into a table with one row for each orbit line asked for. ListCatalogue and
 * ListText feed the lines one by one to a Lister, which skips the header, asks Patterns whether a
 * line is wanted and hands the row made by ListingLine to a print callback. The two differ in
 * where the lines come from and where the rows go. The Lister's flag and count are read after the
 * last line, since ListCatalogue derives its exit status from them.
 */
#include "listing.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/catalogue_fields.h"
#include "catalogue/catalogue_scan.h"
#include "catalogue/comet_line.h"
#include "catalogue/designation.h"
#include "catalogue/file_name.h"
#include "catalogue/line_kind.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"
#include "cli/error_message.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// Columns count from 1 and both ends belong to the field: 9 to 13 is substr(8, 5). The size test
// keeps substr from throwing on a short line; a line that ends within the field gives the part it
// has.
std::string Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return Trimmed(line.substr(first - 1, last - first + 1));
}

std::string ShownEpoch(const std::string& key) {
  if (key.size() != 8 || key.find(' ') != std::string::npos) return "-";
  return key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2);
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// Text as patterns are compared: lower case, without blanks, tabs, hyphens,
// apostrophes and backticks, as names are (catalogue::FoldName), but with
// the parentheses of a number: "(2)" is the number alone, "2" any 2. By
// table, into `out` (room for `text`): this is on every line's way.
constexpr std::array<char, 256> kPatternFold = [] {
  std::array<char, 256> table{};
  // Entry 0 stays 0, so a NUL byte is dropped like a blank; bytes from 128 on map to themselves,
  // which leaves UTF-8 sequences whole.
  for (int c = 1; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  for (unsigned char c : {' ', '\t', '-', '\'', '`'}) table[c] = 0;
  return table;
}();

std::size_t FoldForPattern(std::string_view text, char* out) {
  std::size_t n = 0;
  for (char c : text) {
    const char folded = kPatternFold[static_cast<unsigned char>(c)];
    // Stored before it is known whether the character is kept: n stays after a dropped one, so the
    // next overwrites it. "(1) Ceres" becomes "(1)ceres".
    out[n] = folded;
    n += folded != 0 ? 1 : 0;
  }
  return n;
}

std::string FoldForPattern(std::string_view text) {
  std::string out(text.size(), '\0');
  out.resize(FoldForPattern(text, out.data()));
  return out;
}

// What a line is listed for: any part of its readable designation or name
// (columns 167-194, of a comet 103-158), case and blanks aside, or its
// packed designation as a whole.
class Patterns {
 public:
  // packed_ gets an entry for each pattern, an empty one where the pattern is no designation, so
  // that empty() tells whether patterns were given at all. folded_ leaves out empty patterns, as
  // they would be found in every field and Match reads their first character. The pattern "-"
  // therefore matches no line, but still counts as given.
  explicit Patterns(const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
      if (std::string folded = FoldForPattern(pattern); !folded.empty()) {
        folded_.push_back(std::move(folded));
      }
      packed_.push_back(PackedKeyOfDesignation(pattern).value_or(std::string()));
      anyPacked_ = anyPacked_ || !packed_.back().empty();
    }
  }

  bool empty() const { return packed_.empty(); }

  bool Match(std::string_view line) {
    const bool comet = MayBeCometLine(line) && IsCometLine(line);
    if (anyPacked_) {
      const PackedKey packed = comet ? CometPackedKey(line) : PackedKey::Of(MpcorbPackedKey(line));
      for (const std::string& key : packed_) {
        if (!key.empty() && key == packed.view()) return true;
      }
    }
    // Columns 103-158 of a comet line ("1P/Halley"), 167-194 of a minor
    // planet's ("(1) Ceres").
    const std::size_t first = comet ? 102 : 166;
    // Offsets count from 0, so column 103 is offset 102; the sizes are 158 - 103 + 1 = 56 and 194
    // - 167 + 1 = 28.
    const std::size_t size = comet ? 56 : 28;
    if (line.size() <= first) return false;
    const std::string_view field = line.substr(first, size);
    // Most fields hold no first letter of any pattern, in either case: told
    // before anything is folded.
    bool mayMatch = false;
    // Folding changes letters only from upper to lower case, so a field that contains "ceres" once
    // folded must hold 'c' or 'C' before. Without folded patterns mayMatch stays false.
    for (const std::string& pattern : folded_) {
      const char c = pattern[0];
      const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      mayMatch = mayMatch || field.find(c) != std::string_view::npos ||
                 (upper != c && field.find(upper) != std::string_view::npos);
    }
    if (!mayMatch) return false;
    // Folding never lengthens a text, so the larger of the two field sizes above is room enough; a
    // wider field needs a larger array.
    char text[56];  // the longest field
    const std::string_view folded(text, FoldForPattern(field, text));
    for (const std::string& pattern : folded_) {
      if (folded.find(pattern) != std::string_view::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> folded_, packed_;  // no empty folded pattern
  bool anyPacked_ = false;
};

// Calls `print` with the listing line of each orbit line that is asked for.
template <typename Print>
class Lister {
 public:
  Lister(const std::vector<std::string>& patterns, Print print)
      : patterns_(patterns), format_(CatalogueFormat()), print_(print) {}

  void operator()(std::string_view line) {
    if (IsBlankLine(line)) return;
    // The header ends at a line of dashes, which is dropped, or at the first line that looks like
    // data, which goes on to be listed. A catalogue without a header thus loses no orbit line.
    if (inHeader_) {
      if (IsDashes(line)) {
        inHeader_ = false;
        return;
      }
      if (!format_.looksLikeData(line)) return;
      inHeader_ = false;
      anyOrbitLine_ = true;
    }
    // With patterns the form of a line is tested only until one orbit line has been seen, and
    // Match alone decides what is listed. Without them the form decides.
    if (!patterns_.empty()) {
      if (!anyOrbitLine_) anyOrbitLine_ = format_.looksLikeData(line);
      if (!patterns_.Match(line)) return;
    } else if (!format_.looksLikeData(line)) {
      return;
    } else {
      anyOrbitLine_ = true;
    }
    ++listed_;
    print_(ListingLine(line));
  }

  bool anyOrbitLine() const { return anyOrbitLine_; }
  std::uint64_t listed() const { return listed_; }

 private:
  Patterns patterns_;
  LineFormat format_;
  Print print_;
  bool inHeader_ = true;
  bool anyOrbitLine_ = false;
  std::uint64_t listed_ = 0;
};

}  // namespace

// A line that cannot be parsed still gets its row, with "-" for the file name.
std::string ListingLine(std::string_view line) {
  std::string designation, name, h, file = "-";
  if (MayBeCometLine(line) && IsCometLine(line)) {
    const CometNames names = CometReadableNames(line);
    designation = Trimmed(names.designation);
    name = Trimmed(names.name);
    h = Columns(line, 92, 95);
    if (const ParsedComet parsed = ParseCometLine(line); parsed.orbit) {
      file = DefaultFileName(*parsed.orbit) + ".dat";
    }
  } else {
    const std::string readable = Columns(line, 167, 194);
    // "(1) Ceres" is split after the parenthesis into "(1)" and "Ceres"; a text without a leading
    // number is all designation, and its name is shown as "-".
    if (!readable.empty() && readable[0] == '(') {
      const std::size_t close = readable.find(')');
      designation = readable.substr(0, close == std::string::npos ? readable.size() : close + 1);
      name = close == std::string::npos ? std::string() : Trimmed(readable.substr(close + 1));
    } else {
      designation = readable.empty() ? Trimmed(MpcorbPackedKey(line)) : readable;
    }
    h = Columns(line, 9, 13);
    if (const ParsedOrbit parsed = ParseMpcorbLine(line); parsed.orbit) {
      file = DefaultFileName(*parsed.orbit) + ".dat";
    }
  }
  if (h.empty()) h = "-";
  if (name.empty()) name = "-";
  // The widths are minimums counted in bytes. The file name is appended outside this buffer, so
  // that the cut at 255 bytes cannot reach it.
  char text[256];
  std::snprintf(text, sizeof text, "%-12s  %-24s  %-10s  %5s  ", designation.c_str(), name.c_str(),
                ShownEpoch(EpochKey(line)).c_str(), h.c_str());
  return text + file + "\n";
}

int ListCatalogue(CatalogueInput& input, const std::vector<std::string>& patterns, std::FILE* out,
                  std::FILE* err) {
  bool failed = false;
  // After a failed or short write no more rows are written, but the input is still read to its
  // end.
  const auto print = [&](const std::string& text) {
    if (!failed && std::fwrite(text.data(), 1, text.size(), out) != text.size()) failed = true;
  };
  // The lister copies the lambda, whose captured references still reach `failed` and `out` here.
  Lister<decltype(print)> lister(patterns, print);
  try {
    ForEachLine([&](char* into, std::size_t size) { return input.Read(into, size); }, lister);
  } catch (const LineTooLong& tooLong) {
    throw CatalogueError{input.name() + ":" + std::to_string(tooLong.line), LineTooLong::Why()};
  }
  // Rows may wait in the stream's buffer until now, so a full disk may first show in fflush.
  if (failed || std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fprintf(err, "mpc2dat: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return 1;
  }
  // Told apart from patterns that match nothing: here no line had the form of an orbit at all.
  if (!lister.anyOrbitLine()) {
    std::fprintf(err, "mpc2dat: %s: no line of the orbit catalogue formats\n",
                 cli::Printable(input.name()).c_str());
    return 2;
  }
  // As grep does: 1 when patterns were given and no object matched.
  return !patterns.empty() && lister.listed() == 0 ? 1 : 0;
}

std::string ListText(std::string_view text, const std::vector<std::string>& patterns) {
  std::string out;
  const auto print = [&](const std::string& line) { out += line; };
  Lister<decltype(print)> lister(patterns, print);
  ForEachLineOf(text, lister);
  return out;
}

}  // namespace mpc2dat
