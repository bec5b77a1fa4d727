#include "comet_file.h"

#include <fstream>
#include <iterator>

#include "console/cp437.h"
#include "console/errors.h"
#include "console/text_file.h"
#include "ephemeris/dialogue.h"
#include "ephemeris/element_file.h"

namespace cometephemeris {
namespace {

constexpr const char* kWhere = "ReadCometFile";
constexpr int kFields = 10;

}  // namespace

int CountFileNumbers(std::string_view contents) {
  int count = 0;
  bool inNumber = false;
  for (const char ch : contents) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 26) break;
    if (c <= 32) {
      inNumber = false;
    } else if (!inNumber) {
      inNumber = true;
      ++count;
    }
  }
  return count;
}

void ReadCometElements(std::string_view contents, std::string_view fileName,
                       astro::CometElements& elements) {
  console::TextFile file = console::TextFile::FromString(std::string(contents));
  double* const fields[kFields] = {&elements.perihelionYear,     &elements.perihelionMonth,
                                   &elements.perihelionDay,      &elements.eccentricity,
                                   &elements.perihelionDistance, &elements.inclination,
                                   &elements.ascendingNode,      &elements.argPerihelion,
                                   &elements.magnitudeSlope,     &elements.absMagnitude};
  for (double* field : fields) *field = file.ReadReal(kWhere);
  // The reader gives 0 for a number beyond the end of the data; here such a
  // zero would be taken for an element, so a short file is refused.
  if (CountFileNumbers(contents) < kFields) {
    throw console::RunTimeError{console::kInputEnded, std::string(fileName)};
  }
}

void ReadCometFile(console::Console& console, const std::filesystem::path& folder,
                   std::string& cometName, astro::CometElements& elements) {
  ephemeris::Say(console, "\n          Geben Sie den Namen des Kometen ein            : ");
  cometName = console.ReadString(ephemeris::kMaxPlanetName);
  console.DiscardLine();
  std::filesystem::path opened;
  // Opened by the rules of the element files, then its data read whole, so
  // that a file short of ten numbers can be told from one with zeros.
  ephemeris::OpenElementFile(folder, cometName, &opened).Close();
  const std::string shownName = console::Utf8ToCp437(opened.string());
  std::ifstream in(opened, std::ios::binary);
  const std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw console::RunTimeError{console::kInputEnded, shownName};
  ReadCometElements(contents, shownName, elements);
}

}  // namespace cometephemeris
