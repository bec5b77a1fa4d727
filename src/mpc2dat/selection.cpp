/*
 * Matches catalogue lines to the objects asked for, by packed key first and by name or designation
 * second. The constructor sorts the packed keys and files the texts by first character, so that a
 * line of no interest is dropped after a few table lookups. Found marks queries by storing the
 * line number in `lines_`, and Find passes over marked ones, so the first line to name a query
 * keeps it. AlsoNamedBy then tells which queries found by a shared name a further line bears too.
 */
#include "selection.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "catalogue/digits.h"

namespace mpc2dat {

using namespace catalogue;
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

// The cast keeps a char above 127, negative where char is signed, from indexing outside the table.
char Lower(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

// Up to eight characters as one word, padded with blanks.
std::uint64_t Word(std::string_view text) {
  // `text` must have at most eight characters, which both callers check; a longer one would
  // overrun `bytes`. The word's value depends on the byte order of the machine, which is harmless
  // as words are only compared with each other.
  char bytes[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(bytes, text.data(), text.size());
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether `field` is `folded` but for case, followed only by blanks.
bool NamesAgree(std::string_view field, std::string_view folded) {
  // `folded` must be in lower case already. "Ceres   " agrees with "ceres", "Ceresa" does not.
  if (field.size() < folded.size()) return false;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (Lower(field[i]) != folded[i]) return false;
  }
  for (std::size_t i = folded.size(); i < field.size(); ++i) {
    if (field[i] != ' ') return false;
  }
  return true;
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lower(c);
  return out;
}

// "433" or "(433)".
std::string_view NumberDigits(std::string_view text) {
  if (text.size() > 2 && text.front() == '(' && text.back() == ')') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

bool IsNumber(std::string_view text) { return AllDigits(NumberDigits(text)); }

}  // namespace

ObjectQuery ReadObject(std::string_view text) {
  ObjectQuery query{std::string(text), {}, Folded(text)};
  // A text that is no designation leaves `packed` empty and can then match by its text only.
  if (auto packed = PackedKeyOfDesignation(text)) query.packed = std::move(*packed);
  return query;
}

Selection::Selection(std::vector<ObjectQuery> queries)
    : queries_(std::move(queries)),
      lines_(queries_.size(), 0),
      bySharedName_(queries_.size(), false) {
  for (std::size_t i = 0; i < queries_.size(); ++i) {
    const ObjectQuery& q = queries_[i];
    const int index = static_cast<int>(i);
    // A key longer than eight characters does not fit a Word and is left out of the index.
    if (!q.packed.empty() && q.packed.size() <= 8) {
      packed_.emplace_back(Word(q.packed), index);
      packedFirst_[static_cast<unsigned char>(q.packed[0])] = true;
    }
    // A number names no object by its name; all else may be a name or the
    // provisional designation of a numbered object.
    if (!q.folded.empty() && !IsNumber(q.text)) {
      namesByFirst_[static_cast<unsigned char>(q.folded[0])].push_back(index);
    }
  }
  std::sort(packed_.begin(), packed_.end());
}

std::pair<int, Selection::By> Selection::Find(const LineKeys& keys) const {
  const std::string_view key = keys.packed.view();
  if (!key.empty() && key.size() <= 8 && packedFirst_[static_cast<unsigned char>(key[0])]) {
    const std::uint64_t word = Word(key);
    // -1 sorts below every real index, so the search lands on the first entry with this word.
    // Equal keys are then tried in the order of the queries.
    for (auto it = std::lower_bound(packed_.begin(), packed_.end(), std::make_pair(word, -1));
         it != packed_.end() && it->first == word; ++it) {
      if (lines_[static_cast<std::size_t>(it->second)] == 0) return {it->second, By::kPacked};
    }
  }
  const auto byText = [&](std::string_view field) {
    if (field.empty()) return -1;
    for (int index : namesByFirst_[kLower[static_cast<unsigned char>(field[0])]]) {
      if (lines_[static_cast<std::size_t>(index)] != 0) continue;
      if (NamesAgree(field, queries_[static_cast<std::size_t>(index)].folded)) return index;
    }
    return -1;
  };
  if (const int index = byText(keys.name); index >= 0) return {index, By::kName};
  if (const int index = byText(keys.designation); index >= 0) return {index, By::kDesignation};
  return {-1, By::kNothing};
}

// `lineNumber` must not be 0: that value means "not found" in `lines_`, so Find would return the
// same query without end.
bool Selection::Found(const LineKeys& keys, std::uint64_t lineNumber) {
  const std::size_t before = found_;
  // One line may answer several queries. With "1" and "Ceres" asked for, the line of Ceres gives
  // "1" by its packed key, then "Ceres" by its name, then nothing.
  for (auto [index, by] = Find(keys); index >= 0; std::tie(index, by) = Find(keys)) {
    const auto i = static_cast<std::size_t>(index);
    lines_[i] = lineNumber;
    ++found_;
    if (by == By::kName && keys.namesShared) {
      bySharedName_[i] = true;
      watchesShared_ = true;
    }
  }
  return found_ != before;
}

// Line numbers are not compared, so a query this same line has just marked would be returned too;
// ask before calling Found for the line.
std::vector<int> Selection::AlsoNamedBy(const LineKeys& keys) const {
  std::vector<int> out;
  if (!watchesShared_ || !keys.namesShared || keys.name.empty()) return out;
  for (int index : namesByFirst_[kLower[static_cast<unsigned char>(keys.name[0])]]) {
    const auto i = static_cast<std::size_t>(index);
    if (bySharedName_[i] && NamesAgree(keys.name, queries_[i].folded)) out.push_back(index);
  }
  return out;
}

}  // namespace mpc2dat
