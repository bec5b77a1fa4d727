#pragma once

// mpc2dat --list: the objects of a catalogue, one line each, as they go by.

#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue/catalogue_input.h"
#include "catalogue/selection.h"

namespace mpc2dat {

// The line --list prints for a catalogue line: designation, name, epoch, H
// and the file name mpc2dat would give it ("-" where there is none), in
// columns, with its line end.
std::string ListingLine(std::string_view line);

// Prints the listing line of every orbit line of `input` that names a query
// of `selection`, of every orbit line when there are no queries. Returns the
// exit status: 0, 1 when queries named no line, 2 for input without a line of
// the catalogue formats. Throws CatalogueError when the input cannot be read.
int ListCatalogue(catalogue::CatalogueInput& input, const catalogue::Selection& selection,
                  std::FILE* out, std::FILE* err);

// The same over bytes in memory, for tests: the lines printed.
std::string ListText(std::string_view text, const catalogue::Selection& selection);

}  // namespace mpc2dat
