/*
 * Reads a fixed-column list of observatory codes and makes sites from its entries.
 * ParseObservatoryCodes goes through the text line by line, skips what does not look like an entry
 * and keeps the first error beside the entries it could read. SiteFromObservatory looks a code up
 * with FindObservatory and turns its parallax constants into a site, or returns a message.
 */
#include "observer/observatory_codes.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace observer {
namespace {

bool IsCodeCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Columns [from, from + width) of a line, shorter where the line ends.
std::string_view Columns(std::string_view line, std::size_t from, std::size_t width) {
  // substr throws when the start lies beyond the end, so a short line gives an empty field
  // instead.
  if (from >= line.size()) return {};
  return line.substr(from, width);
}

}  // namespace

ObservatoryList ParseObservatoryCodes(std::string_view text) {
  ObservatoryList list;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Without a final line break this goes past the size and ends the loop.
    start = end + 1;
    // Counted before any line is skipped, so the number in an error is that of the line in the
    // text.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The length is tested first, which makes the four index reads valid.
    if (line.size() < 4 || !IsCodeCharacter(line[0]) || !IsCodeCharacter(line[1]) ||
        !IsCodeCharacter(line[2]) || line[3] != ' ') {
      continue;  // the markup, the column heads, blank lines
    }
    ObservatoryCode entry;
    entry.code = std::string(line.substr(0, 3));
    entry.name = std::string(Trimmed(Columns(line, 30, std::string_view::npos)));
    // Columns 3 to 12, 13 to 20 and 21 to 29, counted from 0. They adjoin without separators, so
    // splitting at spaces would not do.
    const std::string_view fields[3] = {Columns(line, 3, 10), Columns(line, 13, 8),
                                        Columns(line, 21, 9)};
    // With all three fields blank the entry is kept without a position. A partly filled line goes
    // on to be read as numbers.
    const bool blank =
        Trimmed(fields[0]).empty() && Trimmed(fields[1]).empty() && Trimmed(fields[2]).empty();
    if (!blank) {
      const std::optional<double> longitude = FieldNumber(fields[0]);
      const std::optional<double> rhoCos = FieldNumber(fields[1]);
      const std::optional<double> rhoSin = FieldNumber(fields[2]);
      if (!longitude || !rhoCos || !rhoSin || *longitude < 0 || *longitude > 360 ||
          std::fabs(*rhoCos) > 2 || std::fabs(*rhoSin) > 2) {
        // Later errors do not replace the first. The bad line is left out and reading goes on, so
        // a list can hold both entries and an error.
        if (list.error.empty()) {
          list.error = "line " + std::to_string(lineNumber) + " (code " + entry.code +
                       "): the position columns cannot be read";
        }
        continue;
      }
      entry.hasPosition = true;
      entry.longitude = *longitude;
      entry.rhoCosPhi = *rhoCos;
      entry.rhoSinPhi = *rhoSin;
    }
    list.codes.push_back(std::move(entry));
  }
  return list;
}

const ObservatoryCode* FindObservatory(const ObservatoryList& list, std::string_view code) {
  for (const ObservatoryCode& entry : list.codes) {
    // The match is exact, including case, and the first of duplicate codes wins. The pointer leads
    // into the list and is valid only while its codes stay unchanged.
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

SiteResult SiteFromObservatory(const ObservatoryList& list, std::string_view code) {
  const ObservatoryCode* entry = FindObservatory(list, code);
  if (entry == nullptr) {
    return {std::nullopt, "observatory code '" + std::string(code) + "' is not in the list"};
  }
  // Such a code is known but cannot serve as a site, so it gets a message of its own.
  if (!entry->hasPosition) {
    return {std::nullopt, "observatory code " + entry->code + " (" + entry->name +
                              ") has no position on the Earth"};
  }
  Site site = SiteFromParallaxConstants(entry->longitude, entry->rhoCosPhi, entry->rhoSinPhi);
  site.name = entry->code + " " + entry->name;
  return {site, ""};
}

}  // namespace observer
