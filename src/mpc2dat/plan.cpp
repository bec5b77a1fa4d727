/*
 * Decides what is to be done for each object asked for, and writes nothing itself. MakePlan takes
 * the queries in order with what the scan found for each, and adds a step with a file or a
 * refusal, along with notes. Make does the part that concerns one catalogue line: it parses the
 * line, formats the element text and chooses the file name. A refusal ends only its own step, so
 * the other objects still get their files.
 */
#include "plan.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "catalogue/comet_line.h"
#include "catalogue/epoch_distance.h"
#include "catalogue/file_name.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/object_names.h"
#include "comet_text.h"
#include "element_text.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

// "20260609" as "2026-06-09"; blank as "none".
std::string ShownEpoch(const std::string& key) {
  // A key with a blank anywhere in it counts as no date, not only one that is all blank.
  if (key.size() != 8 || key.find(' ') != std::string::npos) return "none";
  return key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2);
}

// A file, or why there is none, for the line of one object.
struct Made {
  // Complete only while `refusal` is empty; after a refusal MakePlan uses neither the file nor the
  // notes.
  PlannedFile file;
  std::vector<Message> notes;
  std::string refusal;     // why nothing is written
  // Such a refusal is headed by "catalogue:line" and names the query in its text; the others are
  // headed by the query.
  bool lineFault = false;  // the refusal is over the line: told with its place
  bool nameProblem = false;
  double epoch = 0;  // Julian day of the elements' epoch; 0 when none
};

Made Make(const Options& options, const std::string& line) {
  Made made;
  FileNameChoice choice;
  std::string designation;
  if (IsCometLine(line)) {
    made.file.kind = "komet";
    const ParsedComet parsed = ParseCometLine(line);
    if (!parsed.orbit) {
      made.refusal = parsed.fault.Describe() + "; nothing written";
      made.lineFault = true;
      return made;
    }
    const CometOrbit& comet = *parsed.orbit;
    const double ownDay = CometOwnEquinoxDay(comet);
    // Only the choice "epoch" makes the comet's own day the equinox, so J2000 or a date given
    // passes whatever that day is. The range includes its first day and excludes its end. The test
    // stands before CometFileText, which is given the same equinox choice.
    if (options.equinox.kind == EquinoxChoice::Kind::kEpoch &&
        (ownDay < kFirstEquinoxDay || ownDay >= kEndEquinoxDay)) {
      made.refusal = std::string("its ") +
                     (comet.epoch ? "epoch of osculation" : "perihelion passage") + " (JD " +
                     JulianDayText(ownDay) +
                     ") is not within the years 1800 to 2200 of the precession; give "
                     "--equinox J2000 or a date; nothing written";
      made.lineFault = true;
      return made;
    }
    // A comet line without an epoch of osculation leaves 0, even where the perihelion date served
    // as the equinox.
    if (comet.epoch) made.epoch = GregorianJulianDay(*comet.epoch);
    choice = ChooseFileName(comet);
    made.file.object = comet.Readable();
    made.file.contents = FormatElementFile(CometFileText(comet, options.equinox));
  } else {
    made.file.kind = "klein";
    const ParsedOrbit parsed = ParseMpcorbLine(line);
    if (!parsed.orbit) {
      made.refusal = parsed.fault.Describe() + "; nothing written";
      made.lineFault = true;
      return made;
    }
    made.epoch = GregorianJulianDay(parsed.orbit->epoch);
    choice = ChooseFileName(*parsed.orbit);
    made.file.object = parsed.orbit->Readable();
    made.file.contents = FormatElementFile(MinorPlanetFileText(*parsed.orbit, options.equinox));
  }
  // A name from --name goes before the chosen one, and then there is no note on how the choice was
  // made.
  std::string name = options.name ? *options.name : choice.name;
  if (!options.name && choice.fromDesignation) {
    made.notes.push_back({made.file.object, "its name makes no file name of at most " +
                                                std::to_string(kLongestFileName) +
                                                " characters; the file is named by its "
                                                "designation: " +
                                                name + ".dat"});
  }
  // ParseCommandLine has checked a --name already, so on that way a problem found here is one of
  // the chosen name.
  if (const std::string problem = FileNameProblem(name); !problem.empty()) {
    if (!options.toStdout) {
      made.refusal =
          "file name '" + name + "' " + problem + "; give one with --name; nothing written";
      made.nameProblem = true;
      return made;
    }
    // With --stdout no file gets this name, so a bad one is no reason to refuse, and the note
    // about it would only mislead.
    made.notes.clear();
  }
  // Added after the check, so the limit on the length is for the name without its ending.
  made.file.fileName = name + ".dat";
  return made;
}

// "1 more line of this object, epoch 2020-05-31", "3 more lines of this
// object, epochs from 2020-05-31 to 2023-09-13", "9 more lines of this
// object, all of epoch 2020-05-31".
std::string OtherLines(const FoundObject& object) {
  // Called only with at least one other line, so a count of 0 needs no wording.
  if (object.otherLines == 1) {
    return "1 more line of this object, epoch " + ShownEpoch(object.earliestOther);
  }
  const std::string lines = std::to_string(object.otherLines) + " more lines of this object, ";
  if (object.earliestOther == object.latestOther) {
    return lines + "all of epoch " + ShownEpoch(object.earliestOther);
  }
  return lines + "epochs from " + ShownEpoch(object.earliestOther) + " to " +
         ShownEpoch(object.latestOther);
}

}  // namespace

Plan MakePlan(const Options& options, const ScanResult& scan, const std::string& catalogueName,
              double today) {
  Plan plan;
  // Keyed by the number of the line taken: "Ceres" and "1" lead to the same line, and the second
  // query then adds no step.
  std::set<std::uint64_t> linesDone;                // each object once
  std::map<std::string, std::string> namesWritten;  // folder and file name -> object
  const auto place = [&](std::uint64_t number) {
    return catalogueName + ":" + std::to_string(number);
  };
  for (std::size_t i = 0; i < options.objects.size(); ++i) {
    const std::string& query = options.objects[i];
    // scan.found must hold one entry for each query, in the same order.
    const FoundObjects& found = scan.found[i];
    PlanStep step;
    // An empty `why` means that exactly one object was found, which front() below depends on.
    if (const NotOne problem = WhyNotOneObject(found, catalogueName); !problem.why.empty()) {
      step.refusals.push_back(
          {query, found.objects.empty() ? problem.why : problem.why + "; nothing written",
           problem.list});
      plan.steps.push_back(std::move(step));
      continue;
    }
    const FoundObject& object = found.objects.front();
    if (!linesDone.insert(object.line.number).second) continue;  // asked for before
    Made made = Make(options, object.line.text);
    // Put into the step before the refusal is looked at, so it is told which line was taken even
    // when that line is refused.
    if (object.otherLines > 0) {
      step.notes.push_back({place(object.line.number),
                            LineObject(object.line.text) + ": " + OtherLines(object) +
                                "; this line (epoch " + ShownEpoch(object.epoch) + ") is taken"});
    }
    if (!made.refusal.empty()) {
      step.refusals.push_back(made.lineFault
                                  ? Message{place(object.line.number), query + ": " + made.refusal}
                                  : Message{query, made.refusal});
      plan.steps.push_back(std::move(step));
      continue;
    }
    // The default folders differ by kind, so klein/x.dat and komet/x.dat can both be written. With
    // --folder both kinds land in one place, and the file name alone must be unique.
    const std::string key =
        (options.folder ? std::string() : std::string(made.file.kind) + "/") + made.file.fileName;
    if (!options.toStdout) {
      // emplace keeps the first entry, so it->second is the earlier query that has the name.
      // Objects refused above have claimed none.
      if (const auto [it, fresh] = namesWritten.emplace(key, query); !fresh) {
        step.refusals.push_back({query, "file name '" + made.file.fileName + "' is that of " +
                                            it->second + " already; nothing written"});
        plan.steps.push_back(std::move(step));
        continue;
      }
    }
    step.notes.insert(step.notes.end(), made.notes.begin(), made.notes.end());
    // Only a note: the file is planned all the same.
    if (FarFromEpoch(made.epoch, today)) {
      step.notes.push_back({made.file.object, "the epoch of its elements (" +
                                                  ShownEpoch(EpochKey(object.line.text)) + ") is " +
                                                  YearsApart(made.epoch, today) +
                                                  " years from today; " + kFarFromEpochMeaning});
    }
    // Moved last, as the notes and refusals above still read made.file.
    step.files.push_back(std::move(made.file));
    plan.steps.push_back(std::move(step));
  }
  return plan;
}

}  // namespace mpc2dat
