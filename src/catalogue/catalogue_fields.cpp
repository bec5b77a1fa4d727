#include "catalogue/catalogue_fields.h"

#include "console/number_reader.h"

namespace catalogue {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string LineFault::Describe() const {
  return field + " (columns " + std::to_string(first) + "-" + std::to_string(last) + "): " + why;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Cut(std::string_view line, const Columns& columns) {
  const auto first = static_cast<std::size_t>(columns.first - 1);
  if (line.size() <= first) return {};
  return line.substr(first, static_cast<std::size_t>(columns.last - columns.first) + 1);
}

LineFault Fault(const Columns& columns, std::string why) {
  return LineFault{columns.field, columns.first, columns.last, std::move(why)};
}

std::optional<std::string_view> FieldText(std::string_view line, const Columns& columns,
                                          LineFault& fault) {
  if (line.size() < static_cast<std::size_t>(columns.last)) {
    fault = Fault(columns, "the line ends before it");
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
  return CatalogueValue{std::string(*text), *value};
}

}  // namespace catalogue
