#pragma once

#include <functional>

#include "console/console.h"

namespace console {

// Runs `body` on `console` and returns the exit status: 0 when it returns,
// the error number after the run-time error report, 255 after "^C".
int RunProgram(Console& console, const std::function<void(Console&)>& body);

}  // namespace console
