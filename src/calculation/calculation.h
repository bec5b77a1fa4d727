#pragma once

#include <filesystem>
#include <functional>

#include "body.h"
#include "console/console.h"
#include "table.h"

namespace calculation {

// The elements of the body being calculated, kept by the program for the
// whole run and never reset between calculations: where the ten values stand,
// and the body the table follows from them. `tableBody` is asked once per
// table, after its header, and may rewrite the date values as
// CalendarToJulianDay does.
struct ElementStore {
  ElementFields fields;
  std::function<TableBody()> tableBody;
};

// The whole program of `body` on `console`: the title screen, then one
// calculation after another until the final answer is not "J" or "j". The
// element data files are looked for in `folder`. Failures are thrown as
// console::RunTimeError.
void RunCalculations(console::Console& console, const BodyDescription& body,
                     const std::filesystem::path& folder, const ElementStore& elements);

}  // namespace calculation
