#include "comet_program.h"

#include "astro/comet.h"
#include "calculation/calculation.h"
#include "comet.h"

namespace cometephemeris {

void RunCometEphemeris(console::Console& console, const std::filesystem::path& elementFolder) {
  // The program-wide elements: typed or read in one calculation, kept for the
  // next one.
  astro::CometElements elements{};
  calculation::RunCalculations(console, kComet, elementFolder, CometElementStore(elements));
}

}  // namespace cometephemeris
