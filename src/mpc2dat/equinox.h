#pragma once

// The equinox that the written angles refer to, as given with --equinox.

#include <optional>
#include <string>
#include <string_view>

#include "astro/element_precession.h"
#include "catalogue/packed.h"

namespace mpc2dat {

using namespace catalogue;
using astro::kJ2000;
using astro::OrbitOrientation;
using astro::PrecessFromJ2000;

struct EquinoxChoice {
  enum class Kind {
    kEpoch,  // the epoch of each object's elements
    kJ2000,  // as in the catalogue, unchanged
    kDate,   // a fixed moment
  };
  Kind kind = Kind::kEpoch;
  double julianDay = 0;  // TT, for kDate
  std::string label;     // how the user wrote it, for kDate ("2027-03-15", "J2027.5")
};

// The precession is used from 1800-01-01 0h up to (not including)
// 2201-01-01 0h.
inline constexpr double kFirstEquinoxDay = 2378496.5;
inline constexpr double kEndEquinoxDay = 2524958.5;

// "epoch", "J2000", a Julian epoch year ("2027.5" or "J2027.5") or a date
// ("2027-03-15", 0h); nothing when `text` is none of these or lies outside
// 1800 to 2200.
std::optional<EquinoxChoice> ReadEquinox(std::string_view text);

}  // namespace mpc2dat
