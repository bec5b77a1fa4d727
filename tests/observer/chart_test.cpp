#include "observer/chart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "observer/sun_moon.h"

namespace observer {
namespace {

// A small checker of well-formed XML: one root element, tags nested and
// closed, attributes quoted and not repeated, '<' and '&' only as markup
// and entities. It keeps the elements with their attributes and text.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;               // the character data directly inside, entities replaced
  std::vector<std::string> path;  // the names of the enclosing elements
};

class XmlReader {
 public:
  explicit XmlReader(const std::string& text) : s_(text) {}

  // Empty when the document is well-formed, else what is wrong where.
  std::string Read() {
    if (s_.compare(0, 5, "<?xml") == 0) {
      const std::size_t end = s_.find("?>");
      if (end == std::string::npos) return "unclosed declaration";
      i_ = end + 2;
    }
    int roots = 0;
    std::vector<std::size_t> open;  // indices into elements
    while (i_ < s_.size()) {
      if (s_[i_] == '<') {
        if (s_.compare(i_, 2, "</") == 0) {
          i_ += 2;
          const std::string name = Name();
          Spaces();
          if (i_ >= s_.size() || s_[i_] != '>') return "bad end tag at " + std::to_string(i_);
          ++i_;
          if (open.empty() || elements[open.back()].name != name) {
            return "end tag </" + name + "> does not close the open element";
          }
          open.pop_back();
          continue;
        }
        if (open.empty() && ++roots > 1) return "a second root element";
        ++i_;
        Element e;
        e.name = Name();
        if (e.name.empty()) return "a tag without a name at " + std::to_string(i_);
        for (std::size_t k : open) e.path.push_back(elements[k].name);
        for (;;) {
          const bool spaced = Spaces();
          if (i_ >= s_.size()) return "unclosed tag <" + e.name + ">";
          if (s_.compare(i_, 2, "/>") == 0) {
            i_ += 2;
            elements.push_back(e);
            break;
          }
          if (s_[i_] == '>') {
            ++i_;
            elements.push_back(e);
            open.push_back(elements.size() - 1);
            break;
          }
          if (!spaced) return "no space before an attribute of <" + e.name + ">";
          const std::string attribute = Name();
          if (attribute.empty() || s_[i_] != '=') return "bad attribute in <" + e.name + ">";
          ++i_;
          const char quote = s_[i_];
          if (quote != '"' && quote != '\'') return "unquoted attribute " + attribute;
          const std::size_t end = s_.find(quote, i_ + 1);
          if (end == std::string::npos) return "unclosed attribute " + attribute;
          std::string value;
          const std::string error = Unescape(s_.substr(i_ + 1, end - i_ - 1), value);
          if (!error.empty()) return error + " in attribute " + attribute;
          if (!e.attributes.emplace(attribute, value).second) return "repeated " + attribute;
          i_ = end + 1;
        }
      } else {
        const std::size_t end = std::min(s_.find('<', i_), s_.size());
        std::string text;
        const std::string error = Unescape(s_.substr(i_, end - i_), text);
        if (!error.empty()) return error;
        if (open.empty()) {
          if (text.find_first_not_of(" \n\r\t") != std::string::npos)
            return "text outside the root";
        } else {
          elements[open.back()].text += text;
        }
        i_ = end;
      }
    }
    if (!open.empty()) return "<" + elements[open.back()].name + "> is not closed";
    if (roots != 1) return "no root element";
    return "";
  }

  std::vector<Element> elements;

 private:
  std::string Name() {
    const std::size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                              s_[i_] == '_' || s_[i_] == ':' || s_[i_] == '.')) {
      ++i_;
    }
    return s_.substr(start, i_ - start);
  }
  bool Spaces() {
    const std::size_t start = i_;
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    return i_ > start;
  }
  static std::string Unescape(const std::string& in, std::string& out) {
    static const std::map<std::string, char> kEntities = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (std::size_t k = 0; k < in.size(); ++k) {
      if (in[k] == '<') return "a raw '<'";
      if (in[k] != '&') {
        out += in[k];
        continue;
      }
      const std::size_t semi = in.find(';', k);
      if (semi == std::string::npos) return "a raw '&'";
      const auto entity = kEntities.find(in.substr(k + 1, semi - k - 1));
      if (entity == kEntities.end()) return "an unknown entity";
      out += entity->second;
      k = semi;
    }
    return "";
  }

  const std::string s_;
  std::size_t i_ = 0;
};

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

}  // namespace
}  // namespace observer
