#pragma once

#include <termios.h>

namespace terminal {

// The keyboard mode while the console owns a terminal: bytes arrive one at a
// time without echo and untranslated (Enter as CR), Ctrl-C still raises
// SIGINT and the suspend key (Ctrl-Z) SIGTSTP, and the quit, delayed-suspend
// and literal-next keys do nothing.
termios RawMode(const termios& cooked);

}  // namespace terminal
