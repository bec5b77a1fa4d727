/*
 * Words the outcome of a catalogue search for the user: how a line names its object, and why a
 * query did not come down to one object. LineObject parses the line and falls back on its fixed
 * columns when the parser refuses it. WhyNotOneObject sorts a result into none, one, a few or many
 * and names the objects through LineObject; NotOneObject flattens that answer into a single text.
 * No state is kept between calls.
 */
#include "catalogue/object_names.h"

#include <string_view>

#include "catalogue/catalogue_fields.h"
#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {
namespace {

// Without the blanks and tabs around it, as names are compared.
std::string Trimmed(std::string_view text) { return std::string(TrimBlanks(text)); }

// "; did you mean Ceres?", "; did you mean Ceres, Ceraunia or Cerberus?";
// nothing without names near the query.
std::string DidYouMean(const FoundObjects& found) {
  std::string names;
  for (std::size_t i = 0; i < found.closest.size(); ++i) {
    // The test for the first name comes before the one for the last, so a single name gets no " or
    // ".
    names += (i == 0 ? "" : i + 1 == found.closest.size() ? " or " : ", ") + found.closest[i];
  }
  return names.empty() ? std::string() : "; did you mean " + names + "?";
}

}  // namespace

std::string LineObject(const std::string& line) {
  if (IsCometLine(line)) {
    if (const ParsedComet parsed = ParseCometLine(line); parsed.orbit) {
      return parsed.orbit->Readable();
    }
    // Offset 102 is column 103. The length is tested first because substr throws when it starts
    // past the end; a line ending within the 56 characters just gives a shorter text.
    return line.size() > 102 ? Trimmed(std::string_view(line).substr(102, 56))
                             : Trimmed(CometPackedKey(line).view());
  }
  if (const ParsedOrbit parsed = ParseMpcorbLine(line); parsed.orbit) {
    return parsed.orbit->Readable();
  }
  // Offset 166 and 28 characters are columns 167 to 194, the field kReadable of mpcorb_line.h.
  return line.size() > 166 ? Trimmed(std::string_view(line).substr(166, 28))
                           : Trimmed(MpcorbPackedKey(line));
}

NotOne WhyNotOneObject(const FoundObjects& found, const std::string& catalogueName) {
  if (found.objects.empty()) return {"not found in " + catalogueName + DidYouMean(found), {}};
  if (found.objects.size() == 1) return {};
  const std::string names = "names " + std::string(found.more ? "more than " : "") +
                            std::to_string(found.objects.size()) + " objects in " + catalogueName;
  const std::string give = "; give the designation of one";
  if (found.objects.size() <= kListedObjects && !found.more) {
    std::string list;
    for (const FoundObject& object : found.objects) {
      list += (list.empty() ? "" : ", ") + LineObject(object.line.text);
    }
    return {names + " (" + list + ")" + give, {}};
  }
  // Reached with more than 20 objects, or with found.more set; the loop below then needs at least
  // 20 in found.objects.
  NotOne problem{names + " (the first " + std::to_string(kListedObjects) + " below)" + give, {}};
  for (std::size_t i = 0; i < kListedObjects; ++i) {
    problem.list.push_back(LineObject(found.objects[i].line.text));
  }
  problem.list.push_back("and " + std::string(found.more ? "more than " : "") +
                         std::to_string(found.objects.size() - kListedObjects) + " more");
  return problem;
}

std::string NotOneObject(const FoundObjects& found, const std::string& catalogueName) {
  const NotOne problem = WhyNotOneObject(found, catalogueName);
  std::string text = problem.why;
  for (const std::string& item : problem.list) text += "\n  " + item;
  return text;
}

}  // namespace catalogue
