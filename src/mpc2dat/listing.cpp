#include "listing.h"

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
// the parentheses of a number: "(2)" is the number alone, "2" any 2.
std::string FoldForPattern(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '-' || c == '\'' || c == '`') continue;
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// What a line is listed for: any part of its designation or name, case
// and blanks aside, or its packed designation.
class Patterns {
 public:
  explicit Patterns(const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns) {
      folded_.push_back(FoldForPattern(pattern));
      packed_.push_back(PackedKeyOfDesignation(pattern).value_or(std::string()));
    }
  }

  bool empty() const { return folded_.empty(); }

  bool Match(std::string_view line) {
    const bool comet = MayBeCometLine(line) && IsCometLine(line);
    const PackedKey packed = comet ? CometPackedKey(line) : PackedKey::Of(MpcorbPackedKey(line));
    const std::string_view key = packed.view();
    // Columns 103-158 of a comet line ("1P/Halley"), 167-194 of a minor
    // planet's ("(1) Ceres").
    const std::size_t first = comet ? 102 : 166;
    const std::size_t size = comet ? 56 : 28;
    text_ = FoldForPattern(line.size() > first ? line.substr(first, size) : std::string_view());
    text_ += '\n';
    text_ += FoldForPattern(key);
    for (std::size_t i = 0; i < folded_.size(); ++i) {
      if (!packed_[i].empty() && packed_[i] == key) return true;
      if (!folded_[i].empty() && text_.find(folded_[i]) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> folded_, packed_;
  std::string text_;  // the line's folded designations, kept for its memory
};

// Calls `print` with the listing line of each orbit line that is asked for.
template <typename Print>
class Lister {
 public:
  Lister(const std::vector<std::string>& patterns, Print print)
      : patterns_(patterns), format_(CatalogueFormat()), print_(print) {}

  void operator()(std::string_view line) {
    if (IsBlankLine(line)) return;
    if (inHeader_) {
      if (IsDashes(line)) {
        inHeader_ = false;
        return;
      }
      if (!format_.looksLikeData(line)) return;
      inHeader_ = false;
      anyOrbitLine_ = true;
    }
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
  char text[256];
  std::snprintf(text, sizeof text, "%-12s  %-24s  %-10s  %5s  ", designation.c_str(), name.c_str(),
                ShownEpoch(EpochKey(line)).c_str(), h.c_str());
  return text + file + "\n";
}

int ListCatalogue(CatalogueInput& input, const std::vector<std::string>& patterns, std::FILE* out,
                  std::FILE* err) {
  bool failed = false;
  const auto print = [&](const std::string& text) {
    if (!failed && std::fwrite(text.data(), 1, text.size(), out) != text.size()) failed = true;
  };
  Lister<decltype(print)> lister(patterns, print);
  ForEachLine([&](char* into, std::size_t size) { return input.Read(into, size); }, lister);
  if (failed || std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fprintf(err, "mpc2dat: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return 1;
  }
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
