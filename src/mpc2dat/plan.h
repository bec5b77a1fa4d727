#pragma once

// What a run of mpc2dat comes to, decided without touching a file: which
// object's line makes which file under which name, and what is refused or
// worth a word on the way.

#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue_scan.h"
#include "catalogue/object_names.h"
#include "options.h"

namespace mpc2dat {

// A file to write.
struct PlannedFile {
  const char* kind = "";  // the data folder it belongs in: "klein" or "komet"
  std::string fileName;   // "<name>.dat"
  std::string contents;
  std::string object;  // as the catalogue names it: "(1) Ceres", "29P/Schwassmann-Wachmann"
};

// A line for standard error, "mpc2dat: <what>: <why>", and the lines of a
// list after it, each told indented by two blanks.
struct Message {
  Message(std::string what_, std::string why_, std::vector<std::string> list_ = {})
      : what(std::move(what_)), why(std::move(why_)), list(std::move(list_)) {}
  std::string what, why;
  std::vector<std::string> list;
};

// One step of the plan, in the order of the objects asked for: notes, then
// a file or a refusal.
struct PlanStep {
  std::vector<Message> notes;  // warnings; nothing is refused for them
  std::vector<PlannedFile> files;
  std::vector<Message> refusals;  // each makes the exit status 1
};

struct Plan {
  std::vector<PlanStep> steps;
};

// The plan for `options.objects` from what the scan of the catalogue named
// `catalogueName` found for each. `today` is the Julian day the elements'
// epochs are measured against.
Plan MakePlan(const Options& options, const ScanResult& scan, const std::string& catalogueName,
              double today);

}  // namespace mpc2dat
