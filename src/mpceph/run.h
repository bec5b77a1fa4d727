#pragma once

// A run of mpceph: the catalogues read, the objects found and their rows
// written.

#include <cstdio>

#include "mpceph/options.h"

namespace mpceph {

// Today at 0h UTC, or the date of MPCEPH_TODAY (YYYY-MM-DD) when set.
GivenTime Today();

// Runs `options` (help and version handled before); the exit status.
int Run(const Options& options, std::FILE* out, std::FILE* err, const GivenTime& today);

}  // namespace mpceph
