// mpc2dat --list: one line for each object asked for, as the lines go by.

#include "mpc2dat/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/selection.h"
#include "catalogue_lines.h"
#include "comet_lines.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;
using catalogue::ObjectQuery;
using catalogue::ReadObject;
using catalogue::Selection;

// Takes the way from typed patterns to the listing: ReadObject makes a query of each, Selection
// holds them all and ListText goes through the text. With no patterns the Selection is empty, and
// that lists every object.
std::string List(const std::string& text, const std::vector<std::string>& patterns) {
  std::vector<ObjectQuery> queries;
  for (const std::string& p : patterns) queries.push_back(ReadObject(p));
  return ListText(text, Selection(queries));
}

TEST(Listing, DesignationNameEpochHAndFileName) {
  // The magnitude keeps the catalogue's decimals, 3.34 here and 4.0 for Halley, set flush right. A
  // "-" fills a column that has nothing to show.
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
  // A comet without an epoch still gets a file name.
  EXPECT_EQ(ListingLine(kNoEpoch),
            "C/2020 F3     NEOWISE                   -             7.0  neowise.dat\n");
}

// Blank lines yield no output, and minor planets and comets may stand in one text.
TEST(Listing, AllObjectsWithoutAPatternAndTheHeaderLeftOut) {
  const std::string text = kHeader + kCeres + "\n\n" + kPallas + "\n" + kHalley + "\n";
  EXPECT_EQ(List(text, {}), ListingLine(kCeres) + ListingLine(kPallas) + ListingLine(kHalley));
}

TEST(Listing, PatternsMatchAsObjectsDo) {
  const std::string text = kCeres + "\n" + kPallas + "\n" + kHalley + "\n" + kAtlas + "\n" +
                           kProvisionalPeriodic + "\n" + kNoMagnitudes + "\n";
  // Whole names and words of names alike: all that a pick may be about.
  EXPECT_EQ(List(text, {"atlas"}),
            ListingLine(kAtlas) + ListingLine(kProvisionalPeriodic) + ListingLine(kNoMagnitudes));
  // The result follows the order of the catalogue, not of the patterns: "tsuchinshan" is asked for
  // first but listed last. The pattern "2" picks Pallas by its number and not the comets with a 2
  // in their designation.
  EXPECT_EQ(List(text, {"tsuchinshan", "2", "1p/halley"}),
            ListingLine(kPallas) + ListingLine(kHalley) + ListingLine(kAtlas));
  // A pattern that fits nothing adds no line and no message to the text.
  EXPECT_EQ(List(text, {"Vesta"}), "");
}

}  // namespace
}  // namespace mpc2dat
