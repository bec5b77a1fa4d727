#pragma once

// mpc2dat --list: the objects of a catalogue, one line each, as they go by.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_input.h"

namespace mpc2dat {

// The line --list prints for a catalogue line: designation, name, epoch, H
// and the file name mpc2dat would give it ("-" where there is none), in
// columns, with its line end.
std::string ListingLine(std::string_view line);

// Prints the listing line of every orbit line of `input` whose designation
// or name holds one of `patterns` (case, blanks, tabs, hyphens, apostrophes
// and backticks aside; or whose packed designation a pattern names),
// of every orbit line when there are no patterns. Returns the exit status: 0,
// 1 when patterns named no line, 2 for input without a line of the catalogue
// formats. Throws CatalogueError when the input cannot be read.
int ListCatalogue(catalogue::CatalogueInput& input, const std::vector<std::string>& patterns,
                  std::FILE* out, std::FILE* err);

// The same over bytes in memory, for tests: the lines printed.
std::string ListText(std::string_view text, const std::vector<std::string>& patterns);

}  // namespace mpc2dat
