#pragma once

// A chart of altitudes over a night (or any span) as a plain SVG 1.1
// document: altitude 0-90 deg up the side, UTC along the bottom and local
// time along the top, the twilights shaded by the Sun's altitude, one curve
// an object with its name beside it, the Moon dashed. Pure: the text is
// returned, writing it is the caller's.

#include <optional>
#include <string>
#include <vector>

#include "observer/night.h"

namespace observer {

struct ChartCurve {
  std::string label;
  std::vector<double> altitude;  // degrees, at the chart's times
};

struct Chart {
  std::string title;
  std::vector<double> times;        // UTC Julian days, increasing
  std::vector<double> sunAltitude;  // degrees, at the times (the shading)
  std::vector<ChartCurve> curves;
  std::optional<std::vector<double>> moonAltitude;
  double localOffsetHours = 0;  // local time less UTC
  std::string localName = "local time";
};

// The chart of a night: its grid times, the Sun's altitude, the local mean
// solar time of the site along the top.
Chart ChartOfNight(const Night& night, std::string title);

// The SVG document.
std::string ChartSvg(const Chart& chart);

}  // namespace observer
