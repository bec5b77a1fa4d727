/*
 * Checks a line of fixed columns against a table of its fields, and cuts single fields out as text
 * or numbers. CheckColumns returns the first fault it meets, while FieldText and NumberField
 * return nothing and fill the caller's fault. Columns are 1-based with both ends included but
 * string positions are 0-based, hence the ones added and subtracted here. A fault gives its column
 * within the whole line, not within the field.
 */
#include "catalogue/catalogue_fields.h"

#include <algorithm>

#include "catalogue/digits.h"
#include "console/number_reader.h"

namespace catalogue {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// How a character is named in a fault: quoted, or its code when it does
// not print.
std::string Shown(char c) {
  // Without the cast, a byte from 0x80 up could be negative and index outside kHex. As unsigned,
  // 0xe9 is shown as "byte 0xe9".
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

std::string FormName(const Columns& columns) {
  // Columns 60 to 68 with five decimals are nine wide and give "f9.5".
  const int width = columns.last - columns.first + 1;
  if (columns.form == Form::kWhole) return "i" + std::to_string(width);
  return "f" + std::to_string(width) + "." + std::to_string(columns.decimals);
}

LineFault At(const Columns& columns, int column, std::string why) {
  return LineFault{column, columns.field, columns.first, columns.last, std::move(why)};
}

// A number right-aligned in its columns: blanks, an optional minus sign,
// digits, and for kFixed the decimal point in its column and digits after it.
std::optional<LineFault> CheckNumber(std::string_view text, const Columns& columns) {
  const std::size_t width = text.size();
  // Index of the decimal point: a width of 9 with 5 decimals gives 9 - 1 - 5 = 3, the fourth
  // column. The subtraction is unsigned, so the decimals must be fewer than the width. For kWhole
  // the point lies just past the text, which switches off the tests for a point and for decimals.
  const std::size_t point =
      columns.form == Form::kFixed ? width - 1 - static_cast<std::size_t>(columns.decimals) : width;
  if (point < width && text[point] != '.') {
    return At(columns, columns.first + static_cast<int>(point),
              Shown(text[point]) + " where " + FormName(columns) + " has its decimal point");
  }
  std::size_t at = 0;
  while (at < point && text[at] == ' ') ++at;
  // One minus sign may stand directly before the digits. A plus sign, or a blank after the minus,
  // fails the digit test below.
  if (at < point && text[at] == '-') ++at;
  const std::size_t digits = at;
  for (; at < point; ++at) {
    if (!IsDigit(text[at])) {
      return At(columns, columns.first + static_cast<int>(at),
                Shown(text[at]) + " where " + FormName(columns) + " has a digit");
    }
  }
  // No digit was passed, as in "  -.50". The fault names the column just before the point, or the
  // field's first column when nothing precedes the point.
  if (digits == point) {
    const int column = columns.first + static_cast<int>(point == 0 ? 0 : point - 1);
    return At(columns, column,
              columns.form == Form::kFixed ? "no digit before its decimal point" : "no digit");
  }
  // Every column after the point needs a digit, so trailing blanks are refused.
  for (at = point + 1; at < width; ++at) {
    if (!IsDigit(text[at])) {
      return At(columns, columns.first + static_cast<int>(at),
                Shown(text[at]) + " where " + FormName(columns) + " has a digit");
    }
  }
  return std::nullopt;
}

}  // namespace

std::string LineFault::Describe() const {
  std::string out = "column " + std::to_string(column) + ": ";
  if (!field.empty()) {
    out += field + " (columns " + std::to_string(first) + "-" + std::to_string(last) + "): ";
  }
  return out + why;
}

std::optional<LineFault> CheckColumns(std::string_view line, std::span<const Columns> table) {
  for (const Columns& columns : table) {
    const auto size = static_cast<int>(line.size());
    // Blank columns and optional fields may be cut off by the end of the line. They are skipped if
    // the line ends before they begin; if it ends inside them, the part that is there is still
    // checked.
    if (columns.form == Form::kBlank || columns.mayBeMissing) {
      if (size < columns.first) continue;
    } else if (size < columns.last) {
      // Names the first column that is missing: for columns 60 to 68, a line of 62 characters
      // gives 63, and one of 40 gives 60, the start of the field.
      return At(columns, std::max(size + 1, columns.first), "the line ends before it");
    }
    const std::string_view text = Cut(line, columns);
    // Only spaces count as blank here. A tab goes on to the checks of the form, although
    // TrimBlanks would remove it.
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    switch (columns.form) {
      case Form::kText:
        break;
      case Form::kBlank:
        for (std::size_t i = 0; i < text.size(); ++i) {
          if (text[i] != ' ') {
            return LineFault{columns.first + static_cast<int>(i), "", columns.first, columns.last,
                             Shown(text[i]) + " where a blank belongs"};
          }
        }
        break;
      case Form::kPacked: {
        if (blank) {
          if (!columns.mayBeBlank) return At(columns, columns.first, "blank");
          break;
        }
        // Left-aligned: no blank before the end of its characters.
        const std::size_t end = text.find_last_not_of(' ') + 1;
        // Blanks after the last character are allowed, but a leading one is caught here too, as
        // the field must start in its first column.
        for (std::size_t i = 0; i < end; ++i) {
          if (text[i] == ' ') {
            return At(columns, columns.first + static_cast<int>(i), "a blank within it");
          }
        }
        break;
      }
      case Form::kFixed:
      case Form::kWhole:
        if (blank) {
          if (!columns.mayBeBlank) return At(columns, columns.first, "blank");
          break;
        }
        if (auto fault = CheckNumber(text, columns)) return fault;
        break;
    }
  }
  return std::nullopt;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Cut(std::string_view line, const Columns& columns) {
  const auto first = static_cast<std::size_t>(columns.first - 1);
  // substr throws when its start lies beyond the end of the text, so short lines are answered
  // first. A line that ends inside the field gives a shorter text. The result points into `line`
  // and is valid only as long as that text is.
  if (line.size() <= first) return {};
  return line.substr(first, static_cast<std::size_t>(columns.last - columns.first) + 1);
}

LineFault Fault(const Columns& columns, std::string why) {
  return At(columns, columns.first, std::move(why));
}

std::optional<std::string_view> FieldText(std::string_view line, const Columns& columns,
                                          LineFault& fault) {
  // Asks for the full width, so a line ending inside the field is refused even if the characters
  // present would make a value.
  if (line.size() < static_cast<std::size_t>(columns.last)) {
    fault = At(columns, std::max(static_cast<int>(line.size()) + 1, columns.first),
               "the line ends before it");
    return std::nullopt;
  }
  const std::string_view text = TrimBlanks(Cut(line, columns));
  if (text.empty()) {
    fault = Fault(columns, "blank");
    return std::nullopt;
  }
  return text;
}

std::optional<CatalogueValue> NumberField(std::string_view line, const Columns& columns,
                                          LineFault& fault) {
  const auto text = FieldText(line, columns, fault);
  if (!text) return std::nullopt;
  const auto value = console::ParseReal(*text);
  if (!value) {
    fault = Fault(columns, "not a number: '" + std::string(*text) + "'");
    return std::nullopt;
  }
  // The text is copied, so unlike the view from FieldText the value can outlive the line.
  return CatalogueValue{std::string(*text), *value};
}

}  // namespace catalogue
