/*
 * Turns sampled altitudes into the text of one SVG document. ChartOfNight takes the times, the
 * Sun's altitudes and the local clock from a night and leaves the curves and the Moon to the
 * caller. ChartSvg appends elements to a single string in painting order (shading, altitude lines,
 * frame, ticks, Moon, objects), so later ones lie over earlier ones. Scale maps days and degrees
 * to pixels for the drawing helpers, and PartsAbove cuts a curve at the horizon before Polyline
 * writes it.
 */
#include "observer/chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace observer {
namespace {

constexpr double kWidth = 960, kHeight = 540;
// Margins around the plot in pixels; the wide right one holds the legend. They leave a plot of 724
// by 420, so a degree of altitude is about 4.7 pixels high.
constexpr double kLeft = 56, kRight = 180, kTop = 64, kBottom = 56;
constexpr double kPlotWidth = kWidth - kLeft - kRight;
constexpr double kPlotHeight = kHeight - kTop - kBottom;

// Ten colours that tell the curves apart on the shading.
constexpr const char* kColours[] = {"#c0392b", "#1f5fbf", "#1e8449", "#8e44ad", "#d35400",
                                    "#117a8b", "#7d6608", "#b03a6f", "#2c3e50", "#6e2c00"};

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
      // negative, fail the comparison and be dropped. Line breaks are left out too.
      default:
        // Control characters are not allowed in XML 1.0 text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Maps Julian days across and degrees up to pixels. The end must differ from the begin, or X
// divides by zero; ChartSvg checks this before it makes one. SVG's y grows downwards, so 90 deg
// gives 64, 45 gives 274 and 0 gives 484.
struct Scale {
  double begin, end;
  double X(double t) const { return kLeft + (t - begin) / (end - begin) * kPlotWidth; }
  static double Y(double altitude) { return kTop + (90 - altitude) / 90 * kPlotHeight; }
};

// The shade of the sky for the Sun's altitude: day, civil, nautical and
// astronomical twilight, night.
int Band(double sunAltitude) {
  // A value on a boundary belongs to the lighter band: -6 gives 1, -6.1 gives 2.
  if (sunAltitude >= 0) return 0;
  if (sunAltitude >= -6) return 1;
  if (sunAltitude >= -12) return 2;
  if (sunAltitude >= -18) return 3;
  return 4;
}
// Indexed by the result of Band, so the order and the length must follow it.
constexpr const char* kShades[] = {"#ffffff", "#e6ebf5", "#ccd5e8", "#b1bedb", "#97a8cd"};

// The parts of a curve above the horizon, as lists of points, the ends
// cut at altitude 0.
std::vector<std::vector<std::pair<double, double>>> PartsAbove(const std::vector<double>& times,
                                                               const std::vector<double>& alt) {
  std::vector<std::vector<std::pair<double, double>>> parts;
  std::vector<std::pair<double, double>> part;
  // Lists of unequal length are read up to the end of the shorter.
  const std::size_t n = std::min(times.size(), alt.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Refraction can lift an altitude slightly past 90, which would be drawn above the frame.
    const double a = std::min(alt[i], 90.0);
    // Zero counts as above, here and in the test below, so a sample lies on exactly one side and
    // the division is never by zero.
    if (i > 0 && (alt[i - 1] >= 0) != (a >= 0)) {
      // The share of the step at which the straight line between the samples meets 0: from -2 to 6
      // it is -2 / -8 = 0.25, a quarter of the way.
      const double f = alt[i - 1] / (alt[i - 1] - a);
      part.emplace_back(times[i - 1] + f * (times[i] - times[i - 1]), 0);
      if (a < 0) {
        parts.push_back(std::move(part));
        // A moved-from vector has no guaranteed content, so it is emptied before the next part
        // uses it.
        part.clear();
      }
    }
    if (a >= 0) part.emplace_back(times[i], a);
  }
  // The curve may end above the horizon with its part still open. A lone point, left when there is
  // just one sample, makes no line.
  if (part.size() > 1) parts.push_back(std::move(part));
  return parts;
}

void Polyline(std::string& svg, const Scale& scale,
              const std::vector<std::pair<double, double>>& points, const std::string& style) {
  svg += "<polyline fill=\"none\" " + style + " points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) svg += ' ';
    svg += Number(scale.X(points[i].first)) + "," + Number(Scale::Y(points[i].second));
  }
  svg += "\"/>\n";
}

// Only the text is escaped. The anchor and the extra attributes go in as they are, so they must be
// valid XML, and extra has to begin with a space.
void Text(std::string& svg, double x, double y, const std::string& anchor, const std::string& text,
          const std::string& extra = "") {
  svg += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\"" +
         extra + ">" + Escaped(text) + "</text>\n";
}

void Tick(std::string& svg, double x, bool top, const char* label) {
  // Ticks point out of the frame: up from 64 to 59 at the top, down from 484 to 489 at the bottom,
  // with the label beyond.
  const double y = top ? kTop : kTop + kPlotHeight;
  svg += "<line x1=\"" + Number(x) + "\" y1=\"" + Number(y) + "\" x2=\"" + Number(x) + "\" y2=\"" +
         Number(top ? y - 5 : y + 5) + "\" stroke=\"#333333\"/>\n";
  Text(svg, x, top ? y - 9 : y + 18, "middle", label);
}

// Over more than three days: ticks at the midnights of the clock, some
// fourteen of them at most, labelled with the date (MM-DD).
void DayTicks(std::string& svg, const Scale& scale, double offsetHours, bool top) {
  const double days = scale.end - scale.begin;
  int every = 1;
  // Takes the first step that leaves at most 13 intervals: for 30 days, 1 gives 30 and 2 gives 15,
  // so 5 is chosen with 6. Beyond 13 * 365 days the step stays at 365.
  for (const int step : {1, 2, 5, 7, 10, 15, 30, 61, 91, 183, 365}) {
    every = step;
    if (days / step <= 13) break;
  }
  // Julian days turn at noon; adding this shift makes a whole number fall on a midnight of the
  // clock, so ceil finds the first one in the span.
  const double shift = offsetHours / 24 + 0.5;  // the clock's midnight
  const double first = std::ceil(scale.begin + shift);
  for (double d = first;; d += every) {
    const double t = d - shift;
    // The small allowance keeps a tick that rounding puts just past the right edge.
    if (t > scale.end + 1e-9) break;
    // Taking off the half day gives the Julian day of that midnight by the clock itself, so the
    // label is the local date, not the UTC one.
    const CalendarDate date = DateOf(d - 0.5);
    char label[8];
    std::snprintf(label, sizeof label, "%02d-%02d", date.month, date.day);
    Tick(svg, scale.X(t), top, label);
  }
}

// Hour ticks for a clock shifted by `offsetHours` from UTC.
void HourTicks(std::string& svg, const Scale& scale, double offsetHours, bool top) {
  if (scale.end - scale.begin > 3) {
    DayTicks(svg, scale, offsetHours, top);
    return;
  }
  const double span = (scale.end - scale.begin) * 24;
  // A span of 24 hours gets a tick every 2 hours, one of 48 every 6. These steps divide 24, so the
  // ticks fall on the same clock hours each day.
  const int every = span > 36 ? 6 : span > 18 ? 2 : 1;
  // Counts in hours of the clock from a midnight, hence the 12, so that multiples of the step are
  // round clock hours.
  const double first = std::ceil((scale.begin * 24 + offsetHours + 12) / every) * every;
  for (double h = first;; h += every) {
    const double t = (h - offsetHours - 12) / 24;  // Julian days begin at noon
    if (t > scale.end + 1e-9) break;
    const double x = scale.X(t);
    // The second fmod brings a negative remainder into 0 to 23 as well: -1 becomes 23.
    const int clock = static_cast<int>(std::fmod(std::fmod(h, 24) + 24, 24));
    char label[8];
    std::snprintf(label, sizeof label, "%02d", clock);
    Tick(svg, x, top, label);
  }
}

}  // namespace

Chart ChartOfNight(const Night& night, std::string title) {
  Chart chart;
  chart.title = std::move(title);
  chart.times = night.times;
  chart.sunAltitude = night.sunAltitude;
  // The Earth turns 15 deg an hour, so a site at 30 deg east is 2 hours ahead of UTC.
  chart.localOffsetHours = night.site.longitude / 15;
  chart.localName = "local mean solar time";
  return chart;
}

std::string ChartSvg(const Chart& chart) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      Number(kWidth) + "\" height=\"" + Number(kHeight) + "\" viewBox=\"0 0 " + Number(kWidth) +
      " " + Number(kHeight) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg += "<title>" + Escaped(chart.title) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Number(kWidth) + "\" height=\"" + Number(kHeight) +
         "\" fill=\"#ffffff\"/>\n";
  // The size is tested first because front and back need an element. The negated comparison also
  // catches a NaN, which would otherwise spread into the coordinates.
  if (chart.times.size() < 2 || !(chart.times.back() > chart.times.front())) {
    Text(svg, kWidth / 2, kHeight / 2, "middle", "no span to draw");
    return svg + "</svg>\n";
  }
  const Scale scale{chart.times.front(), chart.times.back()};
  const std::vector<double>& times = chart.times;

  // The sky's shade, in runs of one band; each sample shades up to the
  // midpoints to its neighbours.
  svg += "<g id=\"twilight\" stroke=\"none\">\n";
  const std::size_t n = std::min(times.size(), chart.sunAltitude.size());
  // Here i is the first and j the last sample of a run. Neighbouring runs share a midpoint, so
  // they leave no gap: samples at 0, 10 and 20 minutes with bands 0, 1, 1 give runs from 0 to 5
  // and from 5 to 20.
  for (std::size_t i = 0; i < n;) {
    const int band = Band(chart.sunAltitude[i]);
    std::size_t j = i;
    while (j + 1 < n && Band(chart.sunAltitude[j + 1]) == band) ++j;
    const double from = i == 0 ? times[0] : (times[i - 1] + times[i]) / 2;
    const double to = j + 1 >= n ? times[n - 1] : (times[j] + times[j + 1]) / 2;
    // Daylight needs no rectangle, as the background is already white.
    if (band > 0) {
      svg += "<rect x=\"" + Number(scale.X(from)) + "\" y=\"" + Number(kTop) + "\" width=\"" +
             Number(scale.X(to) - scale.X(from)) + "\" height=\"" + Number(kPlotHeight) +
             "\" fill=\"" + kShades[band] + "\"/>\n";
    }
    i = j + 1;
  }
  svg += "</g>\n";

  // The frame, the altitude lines and their labels.
  svg += "<g id=\"axes\" stroke=\"#999999\" stroke-width=\"0.5\">\n";
  for (int a = 0; a <= 90; a += 15) {
    svg += "<line x1=\"" + Number(kLeft) + "\" y1=\"" + Number(Scale::Y(a)) + "\" x2=\"" +
           Number(kLeft + kPlotWidth) + "\" y2=\"" + Number(Scale::Y(a)) + "\"/>\n";
  }
  svg += "</g>\n";
  svg += "<rect x=\"" + Number(kLeft) + "\" y=\"" + Number(kTop) + "\" width=\"" +
         Number(kPlotWidth) + "\" height=\"" + Number(kPlotHeight) +
         "\" fill=\"none\" stroke=\"#333333\"/>\n";
  // The labels stay outside the axes group, whose stroke they would inherit as an outline. The 4
  // pixels lower the baseline so that a label is centred on its line.
  for (int a = 0; a <= 90; a += 15) {
    Text(svg, kLeft - 6, Scale::Y(a) + 4, "end", std::to_string(a) + "\u00b0");
  }
  // The rotation is about the text's own anchor, so both must use the same point or the word moves
  // away from the axis.
  Text(svg, 14, kTop + kPlotHeight / 2, "middle", "altitude",
       " transform=\"rotate(-90 14 " + Number(kTop + kPlotHeight / 2) + ")\"");
  HourTicks(svg, scale, 0, false);
  HourTicks(svg, scale, chart.localOffsetHours, true);
  Text(svg, kLeft + kPlotWidth / 2, kHeight - 12, "middle", "UTC");
  char offset[48];
  std::snprintf(offset, sizeof offset, " (UTC%+.1f h)", chart.localOffsetHours);
  Text(svg, kLeft + kPlotWidth / 2, kTop - 28, "middle", chart.localName + offset);
  Text(svg, kLeft, 20, "start", chart.title, " font-size=\"14\" font-weight=\"bold\"");

  // The Moon, dashed, then the objects; each labelled at its highest point
  // and in the legend.
  double legendY = kTop + 10;
  const auto legend = [&](const std::string& label, const std::string& style) {
    svg += "<line x1=\"" + Number(kWidth - kRight + 12) + "\" y1=\"" + Number(legendY) +
           "\" x2=\"" + Number(kWidth - kRight + 36) + "\" y2=\"" + Number(legendY) + "\" " +
           style + "/>\n";
    Text(svg, kWidth - kRight + 42, legendY + 4, "start", label);
    legendY += 18;
  };
  const auto curve = [&](const std::string& label, const std::vector<double>& altitude,
                         const std::string& style, const std::string& colour) {
    svg += "<g class=\"curve\">\n";
    for (const auto& part : PartsAbove(times, altitude)) Polyline(svg, scale, part, style);
    const std::size_t m = std::min(times.size(), altitude.size());
    if (m > 0) {
      // The label goes to the highest sample, not to a peak between samples. The search stops at m
      // so that the index is valid in both lists.
      const std::size_t top = static_cast<std::size_t>(
          std::max_element(altitude.begin(), altitude.begin() + static_cast<long>(m)) -
          altitude.begin());
      // A body that stays below the horizon has no label in the plot, but still gets its legend
      // entry.
      if (altitude[top] >= 0) {
        Text(svg, scale.X(times[top]), Scale::Y(std::min(altitude[top], 90.0)) - 5, "middle", label,
             " fill=\"" + colour + "\"");
      }
    }
    svg += "</g>\n";
    legend(label, style);
  };
  if (chart.moonAltitude) {
    curve("Moon", *chart.moonAltitude,
          "stroke=\"#555555\" stroke-width=\"1.5\" stroke-dasharray=\"6,4\"", "#555555");
  }
  for (std::size_t i = 0; i < chart.curves.size(); ++i) {
    // Colours repeat after the tenth curve: the eleventh has the colour of the first.
    const std::string colour = kColours[i % (sizeof kColours / sizeof kColours[0])];
    curve(chart.curves[i].label, chart.curves[i].altitude,
          "stroke=\"" + colour + "\" stroke-width=\"2\"", colour);
  }
  return svg + "</svg>\n";
}

}  // namespace observer
