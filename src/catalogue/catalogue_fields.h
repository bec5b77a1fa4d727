#pragma once

// Reading the fixed columns of a catalogue line: the text of a field, a
// number field, and what is wrong with a field.

#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

// A number as the catalogue writes it: its text and its value.
struct CatalogueValue {
  std::string text;  // the column's text without blanks
  double value = 0;
};

// What is wrong with a line: the field, its columns and why.
struct LineFault {
  std::string field;  // "inclination"
  int first = 0;      // 1-based columns
  int last = 0;
  std::string why;  // "not a number: '10.5x'"

  // "inclination (columns 60-68): not a number: '10.5x'"
  std::string Describe() const;
};

// A field: its name and its 1-based columns, both included.
struct Columns {
  const char* field;
  int first;
  int last;
};

std::string_view TrimBlanks(std::string_view text);

// The columns' text; shorter or empty where the line ends within them.
std::string_view Cut(std::string_view line, const Columns& columns);

LineFault Fault(const Columns& columns, std::string why);

// The text of a field that must be given, without blanks; `fault` is set
// when the line ends before its last column, or the field is blank.
std::optional<std::string_view> FieldText(std::string_view line, const Columns& columns,
                                          LineFault& fault);

// A number field; `fault` is set as by FieldText, or when it is not a number.
std::optional<CatalogueValue> NumberField(std::string_view line, const Columns& columns,
                                          LineFault& fault);

}  // namespace catalogue
