#pragma once

#include <string>

#include "astro/arith.h"

namespace astro_test {

// The ArithmeticError that `body` throws, or code 0 and an empty place when it
// returns.
struct Failure {
  int code = 0;
  std::string where;
};

template <typename Body>
Failure FailureOf(Body&& body) {
  try {
    body();
  } catch (const astro::ArithmeticError& error) {
    return {error.code, error.where};
  }
  return {};
}

}  // namespace astro_test
