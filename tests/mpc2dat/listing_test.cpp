// mpc2dat --list: one line for each object asked for, as the lines go by.

#include "mpc2dat/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_lines.h"
#include "comet_lines.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;
std::string List(const std::string& text, const std::vector<std::string>& patterns) {
  return ListText(text, patterns);
}

TEST(Listing, DesignationNameEpochHAndFileName) {
  EXPECT_EQ(ListingLine(kCeres),
            "(1)           Ceres                     2020-05-31   3.34  ceres.dat\n");
  EXPECT_EQ(ListingLine(kProvisional),
            "2019 AB       -                         2020-05-31  18.50  2019 ab.dat\n");
  EXPECT_EQ(ListingLine(kHalley),
            "1P            Halley                    1986-02-19    4.0  halley.dat\n");
  EXPECT_EQ(ListingLine(kAtlas),
            "C/2023 A3     Tsuchinshan-ATLAS         2024-08-08    4.9  c2023 a3.dat\n");
  // No epoch, no magnitudes: no file that mpc2dat would write.
  EXPECT_EQ(ListingLine(kNoMagnitudes),
            "C/2019 Y4-B   ATLAS                     2020-04-09      -  -\n");
  EXPECT_EQ(ListingLine(kNoEpoch),
            "C/2020 F3     NEOWISE                   -             7.0  neowise.dat\n");
}

TEST(Listing, AllObjectsWithoutAPatternAndTheHeaderLeftOut) {
  const std::string text = kHeader + kCeres + "\n\n" + kPallas + "\n" + kHalley + "\n";
  EXPECT_EQ(List(text, {}), ListingLine(kCeres) + ListingLine(kPallas) + ListingLine(kHalley));
}

TEST(Listing, APatternMatchesAnyPartOfADesignationOrName) {
  const std::string text = kCeres + "\n" + kPallas + "\n" + kHalley + "\n" + kAtlas + "\n" +
                           kProvisionalPeriodic + "\n" + kNoMagnitudes + "\n" + kProvisional + "\n";
  const struct {
    std::vector<std::string> patterns;
    std::string listed;
  } cases[] = {
      // Whole names, words of names, parts of words, in any case.
      {{"atlas"},
       ListingLine(kAtlas) + ListingLine(kProvisionalPeriodic) + ListingLine(kNoMagnitudes)},
      {{"Tsuchin"}, ListingLine(kAtlas)},
      {{"ALLE"}, ListingLine(kHalley)},
      {{"er", "Vesta"}, ListingLine(kCeres)},
      {{"shan at"}, ListingLine(kAtlas)},  // blanks and hyphens aside
      // Designations written out or packed, and parts of them.
      {{"1p/halley"}, ListingLine(kHalley)},
      {{"(2)"}, ListingLine(kPallas)},
      {{"2019 a"}, ListingLine(kProvisional)},
      {{"K19A00B"}, ListingLine(kProvisional)},
      {{"00001"}, ListingLine(kCeres)},
      {{"2023"}, ListingLine(kAtlas)},
      {{"Vesta"}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(List(text, c.patterns), c.listed) << c.patterns[0];
}

// What --list shows of a name with two blanks or a tab before it is the
// name that finds it.
TEST(Listing, ANameIsShownWithoutTheBlanksAndTabsBeforeIt) {
  for (const std::string gap : {"  ", "\t"}) {
    std::string line = kPallas;
    line.replace(174, 8, gap + "Pallas" + std::string(7 - gap.size(), ' '));
    EXPECT_EQ(ListingLine(line), ListingLine(kPallas)) << line;
    EXPECT_EQ(List(line + "\n", {"Pallas"}), ListingLine(kPallas));
  }
}

}  // namespace
}  // namespace mpc2dat
