#include "observer/chart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "observer/sun_moon.h"
#include "support/xml_reader.h"

namespace observer {
namespace {

using testsupport::Element;
using testsupport::XmlReader;

Chart ChartOfB01() {
  const Night night = MakeNight(*SiteFromGeodetic(50.22, 8.45, 800).site, {2027, 1, 15});
  Chart chart = ChartOfNight(night, "Taunus & friends, 2027-01-15");
  const Vec3 stars[] = {FromDirection(152.09, 11.97, 1e7), FromDirection(80, 40, 1e7),
                        FromDirection(300, -70, 1e7)};  // the last never rises at 50 N
  const char* names[] = {"Regulus", "(433) Eros <A&M>", "Deep south"};
  for (int i = 0; i < 3; ++i) {
    const Vec3 star = stars[i];
    chart.curves.push_back(
        {names[i], Observe(night, SampleBody(night, [&](double) { return star; })).altitude});
  }
  chart.moonAltitude = Observe(night, MoonTrack(night)).altitude;
  return chart;
}

std::vector<const Element*> Named(const XmlReader& xml, const std::string& name) {
  std::vector<const Element*> found;
  for (const Element& e : xml.elements) {
    if (e.name == name) found.push_back(&e);
  }
  return found;
}

TEST(Chart, IsWellFormedSvg11) {
  const std::string svg = ChartSvg(ChartOfB01());
  XmlReader xml(svg);
  ASSERT_EQ(xml.Read(), "");
  const Element& root = xml.elements.at(0);
  EXPECT_EQ(root.name, "svg");
  EXPECT_EQ(root.attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(root.attributes.at("version"), "1.1");
  EXPECT_EQ(Named(xml, "title").at(0)->text, "Taunus & friends, 2027-01-15");
}

TEST(Chart, HasTheCurvesTheMoonAndTheirLabels) {
  XmlReader xml(ChartSvg(ChartOfB01()));
  ASSERT_EQ(xml.Read(), "");
  std::map<std::string, int> texts;
  for (const Element* t : Named(xml, "text")) ++texts[t->text];
  // Each label at its curve's top and in the legend; the one that never
  // rises only in the legend.
  EXPECT_EQ(texts["Regulus"], 2);
  EXPECT_EQ(texts["(433) Eros <A&M>"], 2);
  EXPECT_EQ(texts["Deep south"], 1);
  EXPECT_EQ(texts["Moon"], 2);
  EXPECT_EQ(texts["UTC"], 1);
  EXPECT_EQ(texts["local mean solar time (UTC+0.6 h)"], 1);
  EXPECT_EQ(texts["90\u00b0"], 1);
  // The hours, every second one: UTC below from 12 to 10 (the window starts
  // at 11:26 UTC), local time above from 12 to 12.
  int hours = 0;
  for (const auto& [text, count] : texts) {
    if (text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0]))) hours += count;
  }
  EXPECT_EQ(hours, 12 + 13);
  EXPECT_EQ(texts["11"], 0);
  EXPECT_EQ(texts["12"], 3);
  int dashed = 0, solid = 0;
  for (const Element* p : Named(xml, "polyline")) {
    (p->attributes.count("stroke-dasharray") ? dashed : solid)++;
    EXPECT_GE(std::count(p->attributes.at("points").begin(), p->attributes.at("points").end(), ','),
              2);
  }
  EXPECT_GE(dashed, 1);  // the Moon
  EXPECT_GE(solid, 2);   // Regulus and the other, above the horizon part of the night
  // Every point of a curve is inside the plot: altitude 0-90.
  for (const Element* p : Named(xml, "polyline")) {
    std::string points = p->attributes.at("points");
    for (std::size_t k = 0; k < points.size();) {
      const double x = std::stod(points.substr(k));
      const std::size_t comma = points.find(',', k);
      const double y = std::stod(points.substr(comma + 1));
      EXPECT_GE(x, 56 - 0.05);
      EXPECT_LE(x, 960 - 180 + 0.05);
      EXPECT_GE(y, 64 - 0.05);
      EXPECT_LE(y, 540 - 56 + 0.05);
      const std::size_t space = points.find(' ', comma);
      k = space == std::string::npos ? points.size() : space + 1;
    }
  }
}

TEST(Chart, ShadesTheTwilights) {
  XmlReader xml(ChartSvg(ChartOfB01()));
  ASSERT_EQ(xml.Read(), "");
  std::map<std::string, int> shades;
  for (const Element* r : Named(xml, "rect")) {
    if (!r->path.empty() && r->path.back() == "g") ++shades[r->attributes.at("fill")];
  }
  // Civil, nautical and astronomical twilight in the evening and the
  // morning, and the night between.
  EXPECT_EQ(shades.size(), 4u);
  for (const auto& [fill, count] : shades) {
    EXPECT_EQ(count, fill == "#97a8cd" ? 1 : 2) << fill;
  }
}

TEST(Chart, ASpanOfNothingIsStillADocument) {
  Chart chart;
  chart.title = "empty";
  XmlReader xml(ChartSvg(chart));
  EXPECT_EQ(xml.Read(), "");
  EXPECT_EQ(Named(xml, "polyline").size(), 0u);
}

TEST(Chart, ALongSpanIsMarkedByDates) {
  // A year of daily rows (as mpceph draws them): the axes carry dates, a
  // dozen or so, not thousands of hours.
  Chart chart;
  chart.title = "a year";
  const double start = JulianDayOf({2027, 1, 1});
  for (int d = 0; d < 366; ++d) {
    chart.times.push_back(start + d);
    chart.sunAltitude.push_back(-30);
  }
  chart.curves.push_back({"Ceres", std::vector<double>(366, 40.0)});
  XmlReader xml(ChartSvg(chart));
  ASSERT_EQ(xml.Read(), "");
  std::vector<std::string> dates;
  for (const Element* text : Named(xml, "text")) {
    const std::string& t = text->text;
    if (t.size() == 5 && t[2] == '-') dates.push_back(t);
  }
  EXPECT_GE(dates.size(), 2 * 6u);
  EXPECT_LE(dates.size(), 2 * 14u);
  EXPECT_EQ(dates.front(), "01-01");  // UTC's first midnight is the first row
  // A span of three days or less keeps the hours.
  chart.times.resize(3);
  chart.sunAltitude.resize(3);
  XmlReader hours(ChartSvg(chart));
  ASSERT_EQ(hours.Read(), "");
  for (const Element* text : Named(hours, "text")) {
    EXPECT_FALSE(text->text.size() == 5 && text->text[2] == '-') << text->text;
  }
}

}  // namespace
}  // namespace observer
