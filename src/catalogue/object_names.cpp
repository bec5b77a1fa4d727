#include "catalogue/object_names.h"

#include <string_view>

#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {
namespace {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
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

std::string NotOneObject(const FoundObjects& found, const std::string& catalogueName) {
  if (found.objects.empty()) return "not found in " + catalogueName;
  if (found.objects.size() == 1) return {};
  return "names " + std::string(found.more ? "more than " : "") +
         std::to_string(found.objects.size()) + " objects in " + catalogueName + " (" +
         ObjectList(found.objects) + (found.more ? ", ..." : "") + "); give the designation of one";
}

}  // namespace catalogue
