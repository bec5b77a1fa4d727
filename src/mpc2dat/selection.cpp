#include "selection.h"

#include <cctype>

#include "packed.h"

namespace mpc2dat {
namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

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

}  // namespace

ObjectQuery ReadObject(std::string_view text) {
  ObjectQuery query{std::string(text), {}, Folded(text)};
  std::string_view digits = text;
  if (digits.size() > 2 && digits.front() == '(' && digits.back() == ')') {
    digits = digits.substr(1, digits.size() - 2);
  }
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
    if (!q.packed.empty()) {
      byPacked_.emplace(q.packed, index);
      packedFirst_[static_cast<unsigned char>(q.packed[0])] = true;
    }
    if (!q.folded.empty() && q.folded.size() < nameLength_.size()) {
      byName_.emplace(q.folded, index);
      nameFirst_[static_cast<unsigned char>(q.folded[0])] = true;
      nameLength_[q.folded.size()] = true;
    }
  }
}

int Selection::FirstOpen(const Index& index, std::string_view key) const {
  int best = -1;
  for (auto [it, end] = index.equal_range(key); it != end; ++it) {
    if (lines_[static_cast<std::size_t>(it->second)] == 0 && (best < 0 || it->second < best)) {
      best = it->second;
    }
  }
  return best;
}

int Selection::Match(std::string_view packedKey, std::string_view readableName) const {
  if (!packedKey.empty() && packedFirst_[static_cast<unsigned char>(packedKey[0])]) {
    if (const int index = FirstOpen(byPacked_, packedKey); index >= 0) return index;
  }
  if (readableName.empty() || readableName.size() >= nameLength_.size() ||
      !nameLength_[readableName.size()] ||
      !nameFirst_[static_cast<unsigned char>(Lower(readableName[0]))]) {
    return -1;
  }
  char folded[64];
  for (std::size_t i = 0; i < readableName.size(); ++i) folded[i] = Lower(readableName[i]);
  return FirstOpen(byName_, std::string_view(folded, readableName.size()));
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
