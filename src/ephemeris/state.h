#pragma once

#include <cstdint>
#include <string>

#include "astro/elements.h"

namespace ephemeris {

// One calculation's request: the date of the first table row and the step.
struct ObservationRequest {
  double year = 0;
  double month = 0;
  double day = 0;
  std::int16_t stepDays = 0;
};

// The program-wide state, owned by the main loop for the whole run and never
// reset between calculations.
struct ProgramState {
  ObservationRequest request;
  astro::ElementSet elements{};
  std::string planetName;            // code page 437, at most 15 characters
  unsigned char continueAnswer = 0;  // the first character of the final answer
};

}  // namespace ephemeris
