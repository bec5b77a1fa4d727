#include "catalogue/catalogue_scan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "astro/calendar.h"
#include "catalogue/catalogue_fields.h"
#include "catalogue/comet_line.h"
#include "catalogue/line_kind.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

// The number of letters to change, add, drop or swap to make `a` of `b`
// (the optimal string alignment distance), or `limit` + 1 when it is more.
std::size_t NameDistance(std::string_view a, std::string_view b, std::size_t limit) {
  if (a.size() > b.size() + limit || b.size() > a.size() + limit) return limit + 1;
  constexpr std::size_t kLongest = 64;
  if (a.size() >= kLongest || b.size() >= kLongest) return limit + 1;
  // Quick first: each letter of one that the other has nowhere takes a step
  // of its own (letters told apart in 64 bits), which rules out nearly all.
  const auto bit = [](char c) { return std::uint64_t{1} << (static_cast<unsigned char>(c) & 63); };
  std::uint64_t inA = 0, inB = 0;
  for (char c : a) inA |= bit(c);
  for (char c : b) inB |= bit(c);
  std::size_t onlyA = 0, onlyB = 0;
  for (char c : a) onlyA += (inB & bit(c)) == 0 ? 1 : 0;
  for (char c : b) onlyB += (inA & bit(c)) == 0 ? 1 : 0;
  if (onlyA > limit || onlyB > limit) return limit + 1;
  std::size_t before[kLongest], previous[kLongest], row[kLongest];
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
      least = std::min(least, row[j]);
    }
    if (least > limit) return limit + 1;
    std::copy(previous, previous + b.size() + 1, before);
    std::copy(row, row + b.size() + 1, previous);
  }
  return previous[b.size()];
}

// How far a name may be from a query to be a hint: one letter up to six
// letters ("Pallas" is not near "Atlas"), two up to ten, three beyond.
std::size_t HintLimit(std::string_view folded) {
  return folded.size() <= 6 ? 1 : folded.size() <= 10 ? 2 : 3;
}

// The names nearest to a query, kept while the lines go by.
class Hints {
 public:
  void Consider(std::string_view name, std::string_view folded, std::string_view query) {
    // When full, only a nearer name counts.
    if (best_.size() == kMostHints && best_.back().distance == 0) return;
    const std::size_t limit =
        best_.size() == kMostHints ? best_.back().distance - 1 : HintLimit(query);
    const std::size_t distance = NameDistance(folded, query, limit);
    if (distance > limit) return;
    for (const Hint& hint : best_) {
      if (hint.folded == folded) return;
    }
    auto at = std::find_if(best_.begin(), best_.end(),
                           [&](const Hint& hint) { return hint.distance > distance; });
    best_.insert(at, {distance, std::string(folded), std::string(name)});
    if (best_.size() > kMostHints) best_.pop_back();
  }

  std::vector<std::string> Take() {
    std::vector<std::string> names;
    for (Hint& hint : best_) names.push_back(std::move(hint.name));
    return names;
  }

 private:
  struct Hint {
    std::size_t distance;
    std::string folded, name;
  };
  std::vector<Hint> best_;  // nearest first; of one distance, the first seen
};

// The Julian day of an EpochKey; nothing when it is blank or unreadable.
std::optional<double> EpochDay(const std::string& key) {
  if (key.size() != 8) return std::nullopt;
  int value[3] = {0, 0, 0};
  const std::size_t widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    for (std::size_t k = 0; k < widths[i]; ++k, ++at) {
      if (key[at] < '0' || key[at] > '9') return std::nullopt;
      value[i] = value[i] * 10 + (key[at] - '0');
    }
  }
  return astro::GregorianJulianDay(value[0], value[1], value[2]);
}

// Whether a line of epoch `candidate` is to be taken before one of `taken`.
bool Better(const std::string& candidate, const std::string& taken, const LineChoice& choice) {
  if (choice.nearDay == 0) return candidate > taken;
  const std::optional<double> a = EpochDay(candidate), b = EpochDay(taken);
  if (!a) return false;
  return !b || std::fabs(*a - choice.nearDay) < std::fabs(*b - choice.nearDay);
}

// The objects one query names, kept while the lines go by.
class Found {
 public:
  explicit Found(const LineChoice& choice) : choice_(choice) {}

  void Add(const LineKeys& keys, Match match, std::uint64_t number, std::string_view line) {
    Objects& objects = match == Match::kWhole ? whole_ : words_;
    std::string identity = (keys.comet ? "C" : "M") + keys.packed.str();
    if (objects.list.size() == kMostObjects && objects.index.count(identity) == 0) {
      objects.more = true;  // a query that names this many is refused anyway
      return;
    }
    const auto [it, fresh] = objects.index.emplace(std::move(identity), objects.list.size());
    std::string epoch = EpochKey(line);
    if (fresh) {
      objects.list.push_back({{number, std::string(line)}, std::move(epoch), 0, {}, {}});
      return;
    }
    FoundObject& object = objects.list[it->second];
    // The line of the latest epoch (or of the epoch nearest to the day
    // chosen) is the object's line; on a tie the first.
    std::string other = std::move(epoch);
    if (Better(other, object.epoch, choice_)) {
      object.line = {number, std::string(line)};
      std::swap(other, object.epoch);
    }
    if (object.otherLines++ == 0) {
      object.earliestOther = object.latestOther = std::move(other);
    } else if (other < object.earliestOther) {
      object.earliestOther = std::move(other);
    } else if (other > object.latestOther) {
      object.latestOther = std::move(other);
    }
  }

  bool any() const { return !whole_.list.empty() || !words_.list.empty(); }
  Hints& hints() { return hints_; }

  FoundObjects Take() {
    if (!any()) return {{}, false, false, hints_.Take()};
    if (!whole_.list.empty()) return {std::move(whole_.list), false, whole_.more, {}};
    return {std::move(words_.list), true, words_.more, {}};
  }

 private:
  struct Objects {
    std::vector<FoundObject> list;
    std::map<std::string, std::size_t> index;  // by kind and packed designation
    bool more = false;                         // more objects than kept
  };
  LineChoice choice_;
  Objects whole_, words_;
  Hints hints_;
};

// Hands each line to the selection and keeps the lines found.
class Scanner {
 public:
  Scanner(const Selection& selection, const LineFormat& format, const LineChoice& choice)
      : selection_(selection), format_(format), found_(selection.queries().size(), Found(choice)) {
    // Hints for the queries that may be names: no designation, no number.
    for (std::size_t q = 0; q < selection.queries().size(); ++q) {
      const ObjectQuery& query = selection.queries()[q];
      if (query.packed.empty() && !query.folded.empty() && IsLetter(query.folded[0])) {
        hinted_.push_back(q);
        hintsWanted_ = true;
      }
    }
  }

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
    if (hintsWanted_) ConsiderForHints(keys);
  }

  // A name of the line (one that starts with a letter: no provisional
  // designation) as a hint for the queries that have found nothing yet.
  void ConsiderForHints(const LineKeys& keys) {
    // Most lines have no name: a blank or a provisional designation's digit.
    if (keys.name.empty() || (!IsLetter(keys.name[0]) && keys.name[0] != ' ')) return;
    std::string_view name = NameOfField(keys.name);
    if (name.size() < 2 || !IsLetter(name[0])) return;
    // A slip of the keys rarely hits both of the first two letters: names
    // whose first two letters are neither the query's first two (in their
    // places, swapped, or one place on for a letter added or dropped) are
    // passed over before anything is folded.
    const char first = LowerLetter(name[0]), second = LowerLetter(name[1]);
    bool near = false;
    hintsWanted_ = false;
    for (std::size_t q : hinted_) {
      hintsWanted_ = hintsWanted_ || !found_[q].any();
      const std::string& query = selection_.queries()[q].folded;
      near = near ||
             (!found_[q].any() && query.size() >= 2 &&
              (first == query[0] || second == query[1] || first == query[1] || second == query[0]));
    }
    if (!near) return;
    while (name.back() == ' ' || name.back() == '\t') name.remove_suffix(1);
    char buffer[64];
    if (name.size() > sizeof buffer) return;
    const std::string_view folded(buffer, FoldNameInto(name, buffer));
    for (std::size_t q : hinted_) {
      if (found_[q].any()) continue;
      found_[q].hints().Consider(name, folded, selection_.queries()[q].folded);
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
  std::vector<std::size_t> hinted_;  // the queries that may get hints
  bool hintsWanted_ = false;         // some of them has found nothing yet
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
    if (line.size() > 102) keys.written = TrimBlanks(line.substr(102, 56));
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
                         const LineFormat& format, const LineChoice& choice) {
  Scanner scanner(selection, format, choice);
  try {
    ForEachLine([&](char* into, std::size_t size) { return input.Read(into, size); }, scanner);
  } catch (const LineTooLong& tooLong) {
    throw CatalogueError{input.name() + ":" + std::to_string(tooLong.line), LineTooLong::Why()};
  }
  return scanner.Take();
}

ScanResult ScanText(std::string_view text, const Selection& selection, const LineFormat& format,
                    const LineChoice& choice) {
  Scanner scanner(selection, format, choice);
  ForEachLineOf(text, scanner);
  return scanner.Take();
}

}  // namespace catalogue
