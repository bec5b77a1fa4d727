#pragma once

// Comma-separated values as RFC 4180 writes them, for the tools' --csv.

#include <string>

namespace cli {

// `text` as one field: as it stands, or quoted (quotes doubled) when it holds
// a comma, a quote or a line end.
inline std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace cli
