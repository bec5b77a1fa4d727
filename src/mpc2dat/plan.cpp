#include "plan.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "catalogue/comet_line.h"
#include "catalogue/epoch_distance.h"
#include "catalogue/file_name.h"
#include "catalogue/mpcorb_line.h"
#include "comet_text.h"
#include "element_text.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// "20260609" as "2026-06-09"; blank as "none".
std::string ShownEpoch(const std::string& key) {
  if (key.size() != 8 || key.find(' ') != std::string::npos) return "none";
  return key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2);
}

// A file, or why there is none, for the line of one object.
struct Made {
  PlannedFile file;
  std::vector<Message> notes;
  std::string refusal;     // why nothing is written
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
  std::string name = options.name ? *options.name : choice.name;
  if (!options.name && choice.fromDesignation) {
    made.notes.push_back({made.file.object, "its name makes no file name of at most " +
                                                std::to_string(kLongestFileName) +
                                                " characters; the file is named by its "
                                                "designation: " +
                                                name + ".dat"});
  }
  if (const std::string problem = FileNameProblem(name); !problem.empty()) {
    if (!options.toStdout) {
      made.refusal =
          "file name '" + name + "' " + problem + "; give one with --name; nothing written";
      made.nameProblem = true;
      return made;
    }
    made.notes.clear();
  }
  made.file.fileName = name + ".dat";
  return made;
}

std::string ObjectList(const std::vector<FoundObject>& objects) {
  std::string list;
  for (const FoundObject& object : objects) {
    list += (list.empty() ? "" : ", ") + LineObject(object.line.text);
  }
  return list;
}

}  // namespace

std::string LineObject(const std::string& line) {
  if (IsCometLine(line)) {
    if (const ParsedComet parsed = ParseCometLine(line); parsed.orbit) {
      return parsed.orbit->Readable();
    }
    return line.size() > 102 ? Trimmed(std::string_view(line).substr(102, 56))
                             : Trimmed(CometPackedKey(line).view());
  }
  if (const ParsedOrbit parsed = ParseMpcorbLine(line); parsed.orbit) {
    return parsed.orbit->Readable();
  }
  return line.size() > 166 ? Trimmed(std::string_view(line).substr(166, 28))
                           : Trimmed(MpcorbPackedKey(line));
}

Plan MakePlan(const Options& options, const ScanResult& scan, const std::string& catalogueName,
              double today) {
  Plan plan;
  std::set<std::uint64_t> linesDone;                // each object once
  std::map<std::string, std::string> namesWritten;  // folder and file name -> object
  const auto place = [&](std::uint64_t number) {
    return catalogueName + ":" + std::to_string(number);
  };
  for (std::size_t i = 0; i < options.objects.size(); ++i) {
    const std::string& query = options.objects[i];
    const FoundObjects& found = scan.found[i];
    PlanStep step;
    if (found.objects.empty()) {
      step.refusals.push_back({query, "not found in " + catalogueName});
      plan.steps.push_back(std::move(step));
      continue;
    }
    if (found.objects.size() > 1) {
      step.refusals.push_back({query, "names " + std::string(found.more ? "more than " : "") +
                                          std::to_string(found.objects.size()) + " objects in " +
                                          catalogueName + " (" + ObjectList(found.objects) +
                                          (found.more ? ", ..." : "") +
                                          "); give the designation of one; nothing written"});
      plan.steps.push_back(std::move(step));
      continue;
    }
    const FoundObject& object = found.objects.front();
    if (!linesDone.insert(object.line.number).second) continue;  // asked for before
    Made made = Make(options, object.line.text);
    for (const NumberedLine& other : object.others) {
      step.notes.push_back(
          {place(other.number), "another line of " + LineObject(object.line.text) + " (epoch " +
                                    ShownEpoch(EpochKey(other.text)) + "); line " +
                                    std::to_string(object.line.number) + " (epoch " +
                                    ShownEpoch(EpochKey(object.line.text)) + ") is taken"});
    }
    if (!made.refusal.empty()) {
      step.refusals.push_back(made.lineFault
                                  ? Message{place(object.line.number), query + ": " + made.refusal}
                                  : Message{query, made.refusal});
      plan.steps.push_back(std::move(step));
      continue;
    }
    const std::string key =
        (options.folder ? std::string() : std::string(made.file.kind) + "/") + made.file.fileName;
    if (!options.toStdout) {
      if (const auto [it, fresh] = namesWritten.emplace(key, query); !fresh) {
        step.refusals.push_back({query, "file name '" + made.file.fileName + "' is that of " +
                                            it->second + " already; nothing written"});
        plan.steps.push_back(std::move(step));
        continue;
      }
    }
    step.notes.insert(step.notes.end(), made.notes.begin(), made.notes.end());
    if (FarFromEpoch(made.epoch, today)) {
      step.notes.push_back({made.file.object, "the epoch of its elements (" +
                                                  ShownEpoch(EpochKey(object.line.text)) + ") is " +
                                                  YearsApart(made.epoch, today) +
                                                  " years from today; " + kFarFromEpochMeaning});
    }
    step.files.push_back(std::move(made.file));
    plan.steps.push_back(std::move(step));
  }
  return plan;
}

}  // namespace mpc2dat
