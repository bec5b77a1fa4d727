#pragma once

// The fixed columns of a catalogue line: a table of each format's fields and
// the blank columns between them, checked in one place, and the text and
// value of a field.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace catalogue {

// A number as the catalogue writes it: its text and its value.
struct CatalogueValue {
  std::string text;  // the column's text without blanks
  double value = 0;
};

// What is wrong with a line: the column at fault, and the field and why.
struct LineFault {
  int column = 0;     // 1-based
  std::string field;  // "inclination"; empty for a column that must be blank
  int first = 0;      // the field's 1-based columns
  int last = 0;
  std::string why;  // "'x' where a digit belongs"

  // "column 65: inclination (columns 60-68): 'x' where a digit belongs",
  // "column 36: '1' where a blank belongs".
  std::string Describe() const;
};

// How a field fills its columns.
enum class Form {
  kText,    // anything
  kPacked,  // a packed form, left-aligned, read by its own reader
  kBlank,   // blanks between fields
  kFixed,   // Fortran's fW.D: right-aligned, the decimal point D columns from the end
  kWhole,   // Fortran's iW: right-aligned digits
};

// A field or the blanks between fields: its name and its 1-based columns,
// both included, and its form.
struct Columns {
  const char* field;
  int first;
  int last;
  Form form = Form::kText;
  int decimals = 0;           // of kFixed
  bool mayBeBlank = false;    // whether the format allows the field blank
  bool mayBeMissing = false;  // whether the line may end before the field
};

// Blank columns between two fields.
constexpr Columns Blanks(int first, int last) { return Columns{"", first, last, Form::kBlank}; }

// The first column of `line` that does not fill `table` as its forms say,
// in the order of the table; nothing when the line is sound. Where the line
// ends before a field that may not be missing, that is the fault.
std::optional<LineFault> CheckColumns(std::string_view line, std::span<const Columns> table);

std::string_view TrimBlanks(std::string_view text);

// The columns' text; shorter or empty where the line ends within them.
std::string_view Cut(std::string_view line, const Columns& columns);

// A fault of the field as a whole, named by its first column.
LineFault Fault(const Columns& columns, std::string why);

// The text of a field that must be given, without blanks; `fault` is set
// when the line ends before its last column, or the field is blank.
std::optional<std::string_view> FieldText(std::string_view line, const Columns& columns,
                                          LineFault& fault);

// A number field; `fault` is set as by FieldText, or when it is not a number.
std::optional<CatalogueValue> NumberField(std::string_view line, const Columns& columns,
                                          LineFault& fault);

}  // namespace catalogue
