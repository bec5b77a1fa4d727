#include "catalogue/catalogue_scan.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "catalogue/comet_line.h"
#include "catalogue/line_kind.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {

namespace {

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

// The objects one query names, kept while the lines go by.
class Found {
 public:
  void Add(const LineKeys& keys, Match match, std::uint64_t number, std::string_view line) {
    Objects& objects = match == Match::kWhole ? whole_ : words_;
    std::string identity = (keys.comet ? "C" : "M") + keys.packed.str();
    if (objects.list.size() == kMostObjects && objects.index.count(identity) == 0) {
      objects.more = true;  // a query that names this many is refused anyway
      return;
    }
    const auto [it, fresh] = objects.index.emplace(std::move(identity), objects.list.size());
    if (fresh) {
      objects.list.push_back({{number, std::string(line)}, {}});
      return;
    }
    FoundObject& object = objects.list[it->second];
    NumberedLine next{number, std::string(line)};
    // The line of the latest epoch is the object's line; on a tie the first.
    if (EpochKey(line) > EpochKey(object.line.text)) std::swap(next, object.line);
    object.others.push_back(std::move(next));
  }

  FoundObjects Take() {
    for (Objects* objects : {&whole_, &words_}) {
      for (FoundObject& object : objects->list) {
        std::sort(object.others.begin(), object.others.end(),
                  [](const NumberedLine& a, const NumberedLine& b) { return a.number < b.number; });
      }
    }
    if (!whole_.list.empty()) return {std::move(whole_.list), false, whole_.more};
    const bool byWords = !words_.list.empty();
    return {std::move(words_.list), byWords, words_.more};
  }

 private:
  struct Objects {
    std::vector<FoundObject> list;
    std::map<std::string, std::size_t> index;  // by kind and packed designation
    bool more = false;                         // more objects than kept
  };
  Objects whole_, words_;
};

// Hands each line to the selection and keeps the lines found.
class Scanner {
 public:
  Scanner(const Selection& selection, const LineFormat& format)
      : selection_(selection), format_(format), found_(selection.queries().size()) {}

  void operator()(std::string_view line) {
    ++lineNumber_;
    if (IsBlankLine(line)) return;
    if (inHeader_ || !anyOrbitLine_) {
      // Text before the first orbit line, up to a line of dashes, is a header.
      // There only a packed designation finds a line: a broken first line of
      // a catalogue without a header is still found.
      if (IsDashes(line)) {
        inHeader_ = false;
        return;
      }
      const bool data = format_.looksLikeData(line);
      anyOrbitLine_ = anyOrbitLine_ || data;
      inHeader_ = inHeader_ && !data;
    }
    const LineKeys keys = format_.keys(line, !inHeader_);
    selection_.Find(keys, matches_);
    for (const QueryMatch& m : matches_) {
      found_[static_cast<std::size_t>(m.query)].Add(keys, m.match, lineNumber_, line);
    }
  }

  ScanResult Take() {
    ScanResult result;
    for (Found& found : found_) result.found.push_back(found.Take());
    result.anyOrbitLine = anyOrbitLine_;
    return result;
  }

 private:
  const Selection& selection_;
  const LineFormat& format_;
  std::vector<Found> found_;
  std::vector<QueryMatch> matches_;
  std::uint64_t lineNumber_ = 0;
  bool inHeader_ = true;
  bool anyOrbitLine_ = false;
};

LineKeys MpcorbKeys(std::string_view line, bool withNames) {
  LineKeys keys;
  keys.packed = PackedKey::OfMpcorbLine(line);
  if (withNames) keys.name = MpcorbReadableField(line);
  return keys;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

LineKeys AnyKeys(std::string_view line, bool withNames) {
  if (!MayBeCometLine(line) || !IsCometLine(line)) return MpcorbKeys(line, withNames);
  LineKeys keys;
  keys.packed = CometPackedKey(line);
  keys.comet = true;
  if (withNames) {
    const CometNames names = CometReadableNames(line);
    keys.name = names.name;
    keys.designation = names.designation;
    // Columns 103-158: "1P/Halley", "C/2023 A3 (Tsuchinshan-ATLAS)".
    if (line.size() > 102) keys.written = Trimmed(line.substr(102, 56));
  }
  return keys;
}

bool LooksLikeAnyLine(std::string_view line) {
  return LooksLikeMpcorbLine(line) || LooksLikeCometLine(line);
}

}  // namespace

std::string EpochKey(std::string_view line) {
  if (MayBeCometLine(line) && IsCometLine(line)) {
    // Columns 82-89, YYYYMMDD; blank when none, which sorts first.
    return line.size() >= 89 ? std::string(line.substr(81, 8)) : std::string();
  }
  if (line.size() < 25) return {};
  const auto epoch = UnpackEpoch(line.substr(20, 5));
  if (!epoch) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", epoch->year, epoch->month, epoch->day);
  return text;
}

LineFormat MpcorbFormat() { return {MpcorbKeys, LooksLikeMpcorbLine}; }
LineFormat CatalogueFormat() { return {AnyKeys, LooksLikeAnyLine}; }

ScanResult ScanCatalogue(CatalogueInput& input, const Selection& selection,
                         const LineFormat& format) {
  Scanner scanner(selection, format);
  try {
    ForEachLine([&](char* into, std::size_t size) { return input.Read(into, size); }, scanner);
  } catch (const LineTooLong& tooLong) {
    throw CatalogueError{input.name() + ":" + std::to_string(tooLong.line), LineTooLong::Why()};
  }
  return scanner.Take();
}

ScanResult ScanText(std::string_view text, const Selection& selection, const LineFormat& format) {
  Scanner scanner(selection, format);
  ForEachLineOf(text, scanner);
  return scanner.Take();
}

}  // namespace catalogue
