#pragma once

#include <cstdint>

namespace calculation {

// One calculation's request: the date of the first table row and the step.
struct ObservationRequest {
  double year = 0;
  double month = 0;
  double day = 0;
  std::int16_t stepDays = 0;
};

}  // namespace calculation
