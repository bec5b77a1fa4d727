#pragma once

#include <string>

#include "astro/comet.h"
#include "ephemeris/state.h"

namespace cometephemeris {

// The program-wide state, owned by the main loop for the whole run and never
// reset between calculations.
struct CometState {
  ephemeris::ObservationRequest request;
  astro::CometElements elements{};
  std::string cometName;             // code page 437, at most 15 characters
  unsigned char continueAnswer = 0;  // the first character of the final answer
};

}  // namespace cometephemeris
