#include "catalogue/selection.h"

#include <algorithm>
#include <cstring>

#include "catalogue/digits.h"

namespace catalogue {

namespace {

// Lower case of ASCII letters, by table: this is on every line's way.
constexpr std::array<unsigned char, 256> kLower = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] =
        static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return table;
}();

// The characters that names are compared without.
constexpr std::array<bool, 256> kIgnored = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '-', '\'', '`', '(', ')'}) table[c] = true;
  return table;
}();

unsigned char Lower(char c) { return kLower[static_cast<unsigned char>(c)]; }
bool Ignored(char c) { return kIgnored[static_cast<unsigned char>(c)]; }
// Where words of a name end: "Siding Spring", "Tsuchinshan-ATLAS".
bool Separator(char c) { return c == ' ' || c == '-'; }

// Up to eight characters as one word, padded with blanks.
std::uint64_t Word(std::string_view text) {
  char bytes[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(bytes, text.data(), text.size());
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Matches `folded` against `field` from `at` on, folding the field as it
// goes; the position in `field` after the last character matched, or npos.
std::size_t MatchFrom(std::string_view field, std::size_t at, std::string_view folded) {
  std::size_t i = at;
  for (char want : folded) {
    while (i < field.size() && Ignored(field[i])) ++i;
    if (i == field.size() || Lower(field[i]) != static_cast<unsigned char>(want)) {
      return std::string_view::npos;
    }
    ++i;
  }
  return i;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7fULL;
constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
constexpr std::uint64_t kHyphens = 0x2d2d2d2d2d2d2d2dULL;

// The high bit of each byte of `word` that is zero, and of no other.
std::uint64_t ZeroBytes(std::uint64_t word) {
  return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Where a short name ends without its blanks, and where its words after the
// first start (bit i: a word starts at i), eight bytes at a time: the lines
// of a catalogue are mostly of one word or none.
struct NameShape {
  std::size_t length = 0;
  std::uint32_t laterWords = 0;
};
constexpr std::size_t kShortName = 32;

NameShape ShapeOf(std::string_view field) {
  std::uint64_t words[kShortName / 8];
  std::memset(words, ' ', sizeof words);
  std::memcpy(words, field.data(), field.size());
  NameShape shape;
  std::uint64_t previousSeparators = 0;
  for (std::size_t k = 0; k < kShortName / 8; ++k) {
    const std::uint64_t blanks = ZeroBytes(words[k] ^ kBlanks);
    const std::uint64_t separators = blanks | ZeroBytes(words[k] ^ kHyphens);
    // Bytes that are no separator after one that is.
    const std::uint64_t after = (separators << 8) | (previousSeparators >> 56);
    std::uint64_t starts = after & ~separators & kHighBits;
    if (k == 0) starts &= ~std::uint64_t{0x80};  // the first word is not a later one
    for (; starts != 0; starts &= starts - 1) {
      shape.laterWords |= std::uint32_t{1}
                          << (k * 8 + static_cast<std::size_t>(__builtin_ctzll(starts)) / 8);
    }
    if (const std::uint64_t others = ~blanks & kHighBits; others != 0) {
      shape.length = k * 8 + static_cast<std::size_t>(63 - __builtin_clzll(others)) / 8 + 1;
    }
    previousSeparators = separators;
  }
  return shape;
}

bool RestIgnored(std::string_view field, std::size_t at) {
  for (std::size_t i = at; i < field.size(); ++i) {
    if (!Ignored(field[i])) return false;
  }
  return true;
}

// "433" or "(433)".
std::string_view NumberDigits(std::string_view text) {
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

bool IsNumber(std::string_view text) { return AllDigits(NumberDigits(text)); }

void Add(std::vector<QueryMatch>& out, int query, Match match) {
  for (const QueryMatch& m : out) {
    if (m.query == query) return;
  }
  out.push_back({query, match});
}

}  // namespace

std::string FoldName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!Ignored(c)) out += static_cast<char>(Lower(c));
  }
  return out;
}

ObjectQuery ReadObject(std::string_view text) {
  ObjectQuery query{std::string(text), {}, FoldName(text)};
  if (auto packed = PackedKeyOfDesignation(text)) query.packed = std::move(*packed);
  return query;
}

Selection::Selection(std::vector<ObjectQuery> queries) : queries_(std::move(queries)) {
  for (std::size_t i = 0; i < queries_.size(); ++i) {
    const ObjectQuery& q = queries_[i];
    const int index = static_cast<int>(i);
    if (!q.packed.empty() && q.packed.size() <= 8) {
      packed_.emplace_back(Word(q.packed), index);
      packedFirst_[static_cast<unsigned char>(q.packed[0])] = true;
    }
    // A number names no object by its name; all else may be a name, a
    // designation or the provisional designation of a numbered object.
    if (!q.folded.empty() && !IsNumber(q.text)) {
      const auto first = static_cast<unsigned char>(q.folded[0]);
      namesByFirst_[first].push_back(index);
      nameFirst_[first] = true;
      anyName_ = true;
    }
  }
  std::sort(packed_.begin(), packed_.end());
}

void Selection::FindWhole(std::string_view field, std::vector<QueryMatch>& out) const {
  if (field.empty()) return;
  std::size_t start = 0;
  while (start < field.size() && Ignored(field[start])) ++start;
  if (start == field.size()) return;
  const unsigned char first = Lower(field[start]);
  if (!nameFirst_[first]) return;
  for (int index : namesByFirst_[first]) {
    const std::size_t end =
        MatchFrom(field, start, queries_[static_cast<std::size_t>(index)].folded);
    if (end != std::string_view::npos && RestIgnored(field, end)) Add(out, index, Match::kWhole);
  }
}

void Selection::FindWordAt(std::string_view field, std::size_t at,
                           std::vector<QueryMatch>& out) const {
  std::size_t first = at;
  while (first < field.size() && Ignored(field[first])) ++first;
  if (first == field.size() || !nameFirst_[Lower(field[first])]) return;
  for (int index : namesByFirst_[Lower(field[first])]) {
    const std::size_t end = MatchFrom(field, at, queries_[static_cast<std::size_t>(index)].folded);
    // The words matched end where a word of the name ends.
    if (end != std::string_view::npos && (end == field.size() || Separator(field[end]))) {
      Add(out, index, Match::kWord);
    }
  }
}

void Selection::FindWords(std::string_view field, std::vector<QueryMatch>& out) const {
  for (std::size_t at = 0; at < field.size(); ++at) {
    // Only where a word starts: at the start or after a blank or hyphen.
    if (at > 0) {
      while (at < field.size() && !Separator(field[at - 1])) ++at;
      if (at == field.size()) return;
    }
    if (!Separator(field[at])) FindWordAt(field, at, out);
  }
}

void Selection::Find(const LineKeys& keys, std::vector<QueryMatch>& out) const {
  out.clear();
  const std::string_view key = keys.packed.view();
  if (!key.empty() && key.size() <= 8 && packedFirst_[static_cast<unsigned char>(key[0])]) {
    const std::uint64_t word = Word(key);
    for (auto it = std::lower_bound(packed_.begin(), packed_.end(), std::make_pair(word, -1));
         it != packed_.end() && it->first == word; ++it) {
      Add(out, it->second, Match::kWhole);
    }
  }
  if (!anyName_) return;
  if (keys.comet) {
    FindWhole(keys.designation, out);
    FindWhole(keys.written, out);
  }
  std::string_view name = keys.name;
  // Most lines of the minor-planet catalogue have no name: blanks.
  if (name.empty() || name[0] == ' ') return;
  if (name.size() > kShortName) {
    FindWhole(name, out);
    // Words of names, not of provisional designations ("2019 AB").
    if (!IsDigit(name[0])) FindWords(name, out);
    return;
  }
  FindWhole(name, out);
  if (IsDigit(name[0])) return;
  const NameShape shape = ShapeOf(name);
  if (shape.laterWords == 0) return;
  name = name.substr(0, shape.length);
  // A name of several words: the first and each later one.
  if (!Separator(name[0])) FindWordAt(name, 0, out);
  for (std::uint32_t later = shape.laterWords; later != 0; later &= later - 1) {
    FindWordAt(name, static_cast<std::size_t>(__builtin_ctz(later)), out);
  }
}

}  // namespace catalogue
