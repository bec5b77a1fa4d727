/*
 * Turns the exceptions that end a run into a report on the console and an exit status; others pass
 * through.
 */
#include "console/program.h"

namespace console {

int RunProgram(Console& console, const std::function<void(Console&)>& body) {
  try {
    body(console);
    return 0;
  } catch (const RunTimeError& error) {
    console.ReportRuntimeError(error.code, error.where);
    return error.code;
  } catch (const BreakRequest&) {
    console.ReportBreak();
    return kBreakExitStatus;
  }
}

}  // namespace console
