#pragma once

// The pieces of the terminal console that RunOnTerminal puts together, kept
// apart so that tests can drive them without a real terminal: the painter
// that turns the screen model into ANSI sequences, the raw keyboard mode, and
// the key source that reads a file descriptor.

#include "terminal/fd_keys.h"
#include "terminal/painter.h"
#include "terminal/raw_mode.h"
