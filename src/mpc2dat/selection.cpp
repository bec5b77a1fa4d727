#include "selection.h"

#include <algorithm>
#include <cstring>

#include "packed.h"

namespace mpc2dat {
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

char Lower(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }

// Up to eight characters as one word, padded with blanks.
std::uint64_t Word(std::string_view text) {
  char bytes[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(bytes, text.data(), text.size());
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Whether `field` is `folded` but for case, followed only by blanks.
bool NamesAgree(std::string_view field, std::string_view folded) {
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

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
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

}  // namespace

ObjectQuery ReadObject(std::string_view text) {
  ObjectQuery query{std::string(text), {}, Folded(text)};
  const std::string_view digits = NumberDigits(text);
  if (AllDigits(digits) && digits.size() <= 9) {
    if (auto packed = PackNumber(std::stol(std::string(digits)))) query.packed = *packed;
  } else if (UnpackNumber(text) || UnpackProvisional(text)) {
    query.packed = std::string(text);
  } else if (auto packed = PackProvisional(text)) {
    query.packed = *packed;
  }
  return query;
}

Selection::Selection(std::vector<ObjectQuery> queries)
    : queries_(std::move(queries)), lines_(queries_.size(), 0) {
  for (std::size_t i = 0; i < queries_.size(); ++i) {
    const ObjectQuery& q = queries_[i];
    const int index = static_cast<int>(i);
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

int Selection::Match(std::string_view packedKey, std::string_view readableName) const {
  if (!packedKey.empty() && packedKey.size() <= 8 &&
      packedFirst_[static_cast<unsigned char>(packedKey[0])]) {
    const std::uint64_t word = Word(packedKey);
    for (auto it = std::lower_bound(packed_.begin(), packed_.end(), std::make_pair(word, -1));
         it != packed_.end() && it->first == word; ++it) {
      if (lines_[static_cast<std::size_t>(it->second)] == 0) return it->second;
    }
  }
  if (readableName.empty()) return -1;
  for (int index : namesByFirst_[kLower[static_cast<unsigned char>(readableName[0])]]) {
    if (lines_[static_cast<std::size_t>(index)] != 0) continue;
    if (NamesAgree(readableName, queries_[static_cast<std::size_t>(index)].folded)) return index;
  }
  return -1;
}

void Selection::Found(std::string_view packedKey, std::string_view readableName,
                      std::uint64_t lineNumber) {
  for (int index = Match(packedKey, readableName); index >= 0;
       index = Match(packedKey, readableName)) {
    lines_[static_cast<std::size_t>(index)] = lineNumber;
    ++found_;
  }
}

}  // namespace mpc2dat
