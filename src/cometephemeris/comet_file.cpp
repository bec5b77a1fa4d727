#include "comet_file.h"

#include "console/errors.h"
#include "ephemeris/dialogue.h"
#include "ephemeris/element_file.h"

namespace cometephemeris {
namespace {

constexpr const char* kWhere = "ReadCometFile";

}  // namespace

void ReadCometElements(console::TextFile& file, astro::CometElements& elements) {
  double* const fields[] = {&elements.perihelionYear,     &elements.perihelionMonth,
                            &elements.perihelionDay,      &elements.eccentricity,
                            &elements.perihelionDistance, &elements.inclination,
                            &elements.ascendingNode,      &elements.argPerihelion,
                            &elements.magnitudeSlope,     &elements.absMagnitude};
  const std::string where = file.name().empty() ? std::string(kWhere) : file.name();
  for (double* field : fields) {
    // The reader gives 0 for a value beyond the end of the data; here such a
    // zero would be taken for an element, so a short file is refused.
    if (file.AtEndOfData()) {
      throw console::RunTimeError{console::kInputEnded, where, "fewer than ten numbers"};
    }
    *field = file.ReadReal(where);
  }
}

void ReadCometFile(console::Console& console, const std::filesystem::path& folder,
                   std::string& cometName, astro::CometElements& elements) {
  ephemeris::Say(console, "\n          Geben Sie den Namen des Kometen ein            : ");
  cometName = console.ReadString(ephemeris::kMaxPlanetName);
  console.DiscardLine();
  console::TextFile file = ephemeris::OpenElementFile(folder, cometName);
  ReadCometElements(file, elements);
  file.Close();
}

}  // namespace cometephemeris
