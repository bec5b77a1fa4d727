/*
 * Searches a catalogue line by line for the objects of a Selection and returns one FoundLine per
 * query. ForEachLine pulls bytes from a file or from memory and passes each line to a Scanner,
 * which skips the header, asks the LineFormat for the line's keys and lets the Selection match
 * them. The Selection remembers which line answered which query, and the Scanner copies the text
 * of those lines.
 */
#include "catalogue_scan.h"

#include <algorithm>
#include <cstring>

#include "catalogue/comet_line.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

// The minimum length also keeps out the empty line, for which find_first_not_of gives npos too.
bool IsDashes(std::string_view line) {
  return line.size() >= 10 && line.find_first_not_of('-') == std::string_view::npos;
}

// Hands each line to the selection and keeps the lines found.
class Scanner {
 public:
  Scanner(Selection& selection, const LineFormat& format)
      : selection_(selection), format_(format), found_(selection.queries().size()) {}

  void operator()(std::string_view line) {
    // Counted before any early return, so that blank and header lines are included and the number
    // is the line's place in the input.
    ++lineNumber_;
    if (IsBlankLine(line)) return;
    const bool allFound = selection_.AllFound();
    // Once each query has its line, reading goes on only for the sake of other comets that share a
    // name.
    if (allFound && !selection_.WatchesSharedNames()) return;
    if (inHeader_) {
      // Text before the first orbit line, up to a line of dashes, is a header.
      // There only a packed designation finds a line: a broken first line of
      // a catalogue without a header is still found.
      if (IsDashes(line)) {
        inHeader_ = false;
        return;
      }
      // Set before the keys are made, so the first orbit line can already be found by name. The
      // header never starts again, and later lines of dashes are treated like other lines.
      inHeader_ = !format_.looksLikeData(line);
    }
    const LineKeys keys = format_.keys(line, !inHeader_);
    if (keys.namesShared) {
      // Asked before Found, while the selection has not yet taken this line as a find.
      for (int index : selection_.AlsoNamedBy(keys)) {
        found_[static_cast<std::size_t>(index)].alsoNamed.emplace_back(line);
      }
    }
    if (allFound || !selection_.Found(keys, lineNumber_)) return;
    const auto& lines = selection_.lines();
    // No break after a match: two queries for the same object both get this line.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == lineNumber_) found_[i] = FoundLine{lineNumber_, std::string(line), {}};
    }
  }

  std::vector<FoundLine> Take() { return std::move(found_); }

 private:
  Selection& selection_;
  const LineFormat& format_;
  std::vector<FoundLine> found_;
  std::uint64_t lineNumber_ = 0;
  bool inHeader_ = true;
};

LineKeys MpcorbKeys(std::string_view line, bool withNames) {
  return {PackedKey::OfMpcorbLine(line),
          withNames ? MpcorbReadableField(line) : std::string_view(),
          {},
          false};
}

LineKeys AnyKeys(std::string_view line, bool withNames) {
  // A line that fails either comet test is read as a minor-planet line, even if it is neither.
  if (!MayBeCometLine(line) || !IsCometLine(line)) return MpcorbKeys(line, withNames);
  LineKeys keys{CometPackedKey(line), {}, {}, true};
  if (withNames) {
    const CometNames names = CometReadableNames(line);
    keys.name = names.name;
    keys.designation = names.designation;
  }
  return keys;
}

bool LooksLikeAnyLine(std::string_view line) {
  return LooksLikeMpcorbLine(line) || LooksLikeCometLine(line);
}

}  // namespace

LineFormat MpcorbFormat() { return {MpcorbKeys, LooksLikeMpcorbLine}; }
LineFormat CatalogueFormat() { return {AnyKeys, LooksLikeAnyLine}; }

std::vector<FoundLine> ScanCatalogue(CatalogueInput& input, Selection& selection,
                                     const LineFormat& format) {
  Scanner scanner(selection, format);
  ForEachLine([&](char* into, std::size_t size) { return input.Read(into, size); }, scanner);
  return scanner.Take();
}

std::vector<FoundLine> ScanText(std::string_view text, Selection& selection,
                                const LineFormat& format) {
  Scanner scanner(selection, format);
  std::size_t at = 0;
  ForEachLine(
      [&](char* into, std::size_t size) {
        // Hands out at most what is left: with 10 bytes remaining and 4096 asked for it gives 10,
        // and 0 on the next call, which marks the end.
        const std::size_t n = std::min(size, text.size() - at);
        std::memcpy(into, text.data() + at, n);
        at += n;
        return n;
      },
      scanner, 4096);
  return scanner.Take();
}

}  // namespace mpc2dat
