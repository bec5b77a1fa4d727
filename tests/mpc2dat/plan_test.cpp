// The plan of a run, made from catalogue text without touching a file.

#include "mpc2dat/plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_scan.h"
#include "catalogue/selection.h"
#include "catalogue_lines.h"
#include "comet_lines.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;

constexpr double kJune2020 = 2459001.5;  // 2020-06-01, days after the epoch of kCeres

Options For(std::vector<std::string> objects) {
  Options options;
  options.catalogue = "cat";
  options.objects = std::move(objects);
  return options;
}

Plan PlanOf(const Options& options, const std::string& text, double today = kJune2020) {
  std::vector<ObjectQuery> queries;
  for (const std::string& object : options.objects) queries.push_back(ReadObject(object));
  return MakePlan(options, ScanText(text, Selection(queries), CatalogueFormat()), "cat", today);
}

// Every message of a plan, "what: why", one a line, in their order.
std::string Messages(const Plan& plan) {
  std::string out;
  for (const PlanStep& step : plan.steps) {
    for (const Message& m : step.notes) out += m.what + ": " + m.why + "\n";
    for (const Message& m : step.refusals) {
      out += "refused " + m.what + ": " + m.why + "\n";
      for (const std::string& item : m.list) out += "  " + item + "\n";
    }
  }
  return out;
}

// The files of a plan, "kind/name object;".
std::string Files(const Plan& plan) {
  std::string out;
  for (const PlanStep& step : plan.steps) {
    for (const PlannedFile& f : step.files) {
      out += std::string(f.kind) + "/" + f.fileName + " " + f.object + ";";
    }
  }
  return out;
}

std::string Renamed(const std::string& line, const std::string& name) {
  std::string out = line;
  out.replace(175, 19, (name + std::string(19, ' ')).substr(0, 19));
  return out;
}

TEST(Plan, OneFileForEachObjectInItsFolder) {
  const Plan plan = PlanOf(For({"Ceres", "halley", "1", "2"}),
                           kCeres + "\n" + kHalley + "\n" + kPallas + "\n", 2446480.5);
  EXPECT_EQ(Files(plan),
            "klein/ceres.dat (1) Ceres;komet/halley.dat 1P/Halley;"
            "klein/pallas.dat (2) Pallas;");
  ASSERT_EQ(plan.steps[0].files.size(), 1u);
  EXPECT_EQ(plan.steps[0].files[0].contents.substr(0, 13), "2020\n5\n31.0\n0");
  // "1" is Ceres again: no step of its own.
  EXPECT_EQ(plan.steps.size(), 3u);
}

TEST(Plan, ANameOfSeveralObjectsIsRefusedWithAllOfThem) {
  const std::string text = Renamed(kPallas, "Halley") + "\n" + kHalley + "\n";
  const Plan plan = PlanOf(For({"Halley", "2", "1P"}), text);
  EXPECT_EQ(Messages(plan).substr(0, Messages(plan).find('\n') + 1),
            "refused Halley: names 2 objects in cat ((2) Halley, 1P/Halley); give the designation "
            "of one; nothing written\n");
  // Asked for by their designations they are written; in one folder given
  // the second is refused.
  EXPECT_EQ(Files(plan), "klein/halley.dat (2) Halley;komet/halley.dat 1P/Halley;");
  Options together = For({"2", "1P"});
  together.folder = "/x";
  EXPECT_EQ(Files(PlanOf(together, text)), "klein/halley.dat (2) Halley;");
  EXPECT_NE(Messages(PlanOf(together, text))
                .find("refused 1P: file name 'halley.dat' is that of 2 already; nothing written"),
            std::string::npos);
}

TEST(Plan, OtherLinesOfTheObjectAreNamedAndTheLatestIsTaken) {
  std::string newer = kCeres;
  newer.replace(20, 5, "K2669");  // 2026-06-09
  const Plan plan = PlanOf(For({"ceres"}), kCeres + "\n" + newer + "\n", 2461200.5);
  EXPECT_EQ(Messages(plan),
            "cat:2: (1) Ceres: 1 more line of this object, epoch 2020-05-31; this line (epoch "
            "2026-06-09) is taken\n");
  // Told once for all other lines, with the range of their epochs.
  std::string older = kCeres;
  older.replace(20, 5, "K239D");  // 2023-09-13
  EXPECT_EQ(
      Messages(PlanOf(For({"ceres"}), older + "\n" + kCeres + "\n" + newer + "\n" + kCeres + "\n",
                      2461200.5)),
      "cat:3: (1) Ceres: 3 more lines of this object, epochs from 2020-05-31 to 2023-09-13; "
      "this line (epoch 2026-06-09) is taken\n");
  ASSERT_EQ(plan.steps.size(), 1u);
  ASSERT_EQ(plan.steps[0].files.size(), 1u);
  EXPECT_EQ(plan.steps[0].files[0].contents.substr(0, 11), "2026\n6\n9.0\n");
}

TEST(Plan, ElementsMoreThanAYearFromTodayAreWarnedOfAndWritten) {
  const std::string warning =
      "(1) Ceres: the epoch of its elements (2020-05-31) is %s years from today; positions far "
      "from the epoch drift (about a degree in ten years for main-belt objects); a current "
      "catalogue has this year's elements\n";
  const struct {
    double today;
    const char* years;  // empty: no warning
  } cases[] = {
      {2459000.5, ""},              // the epoch itself
      {2459000.5 + 365.0, ""},      // within a year
      {2459000.5 - 365.0, ""},      // within a year before
      {2459000.5 + 366.0, "1.0"},   // just over
      {2459000.5 - 400.0, "1.1"},   // before the epoch too
      {2459000.5 + 2405.0, "6.6"},  // the end of 2026
  };
  for (const auto& c : cases) {
    const Plan plan = PlanOf(For({"1"}), kCeres + "\n", c.today);
    std::string expected;
    if (*c.years != '\0') {
      char text[512];
      std::snprintf(text, sizeof text, warning.c_str(), c.years);
      expected = text;
    }
    EXPECT_EQ(Messages(plan), expected) << c.today;
    EXPECT_EQ(Files(plan), "klein/ceres.dat (1) Ceres;");
  }
}

TEST(Plan, ALongNameGivesTheDesignationsFileNameAndSaysSo) {
  const Plan plan = PlanOf(For({"C/2023 A3"}), kAtlas + "\n", 2460530.5);
  EXPECT_EQ(Files(plan), "komet/c2023 a3.dat C/2023 A3 (Tsuchinshan-ATLAS);");
  EXPECT_EQ(Messages(plan),
            "C/2023 A3 (Tsuchinshan-ATLAS): its name makes no file name of at most 15 characters; "
            "the file is named by its designation: c2023 a3.dat\n");
  // --name says what the file is called.
  Options named = For({"C/2023 A3"});
  named.name = "atlas";
  EXPECT_EQ(Files(PlanOf(named, kAtlas + "\n", 2460530.5)),
            "komet/atlas.dat C/2023 A3 (Tsuchinshan-ATLAS);");
  EXPECT_EQ(Messages(PlanOf(named, kAtlas + "\n", 2460530.5)), "");
}

TEST(Plan, NotFoundAndBrokenLinesAreRefusals) {
  const Plan plan = PlanOf(For({"Vesta", "1"}), kCeres.substr(0, 60) + "\n" + kPallas + "\n");
  EXPECT_EQ(
      Messages(plan),
      "refused Vesta: not found in cat\n"
      "refused cat:1: 1: column 61: inclination (columns 60-68): the line ends before it; nothing "
      "written\n");
  EXPECT_EQ(Files(plan), "");
}

TEST(Plan, WordsOfANameAreEnoughWhenOneObjectHasThem) {
  const std::string text = kAtlas + "\n" + kHalley + "\n" + kProvisionalPeriodic + "\n";
  // "Tsuchinshan" is a word of one name only; "ATLAS" is the whole name of
  // P/2019 LD2 and a word of C/2023 A3's: the whole name is what it names.
  const Plan plan = PlanOf(For({"Tsuchinshan", "ATLAS"}), text, 2460530.5);
  EXPECT_EQ(Files(plan),
            "komet/c2023 a3.dat C/2023 A3 (Tsuchinshan-ATLAS);komet/atlas.dat P/2019 LD2 (ATLAS);");
  // A word that two names have names neither.
  const std::string two = text + Renamed(kPallas, "Tsuchinshan Hill") + "\n";
  EXPECT_EQ(Messages(PlanOf(For({"tsuchinshan"}), two, 2460530.5)),
            "refused tsuchinshan: names 2 objects in cat (C/2023 A3 (Tsuchinshan-ATLAS), (2) "
            "Tsuchinshan Hill); give the designation of one; nothing written\n");
}

TEST(Plan, AQueryOfVeryManyObjectsKeepsAFewAndSaysSo) {
  // Numbered minor planets 1 to 1001, all named "Spring".
  std::string text;
  for (long n = 1; n <= static_cast<long>(kMostObjects) + 1; ++n) {
    std::string line = Renamed(kPallas, "Spring");
    char number[8];
    std::snprintf(number, sizeof number, "%05ld", n);
    line.replace(0, 5, number);
    text += line + "\n";
  }
  std::vector<ObjectQuery> queries{ReadObject("spring")};
  const ScanResult scan = ScanText(text, Selection(queries), CatalogueFormat());
  ASSERT_EQ(scan.found.size(), 1u);
  EXPECT_EQ(scan.found[0].objects.size(), kMostObjects);
  EXPECT_TRUE(scan.found[0].more);
  const std::string messages = Messages(MakePlan(For({"spring"}), scan, "cat", kJune2020));
  // One a line, the first twenty.
  std::string list;
  for (int n = 1; n <= 20; ++n) list += "\n  (" + std::to_string(n) + ") Spring";
  list += "\n";
  EXPECT_EQ(messages,
            "refused spring: names more than 1000 objects in cat (the first 20 below); give the "
            "designation of one; nothing written" +
                list + "  and more than 980 more\n");
  // Of 21 objects, the 21st is counted.
  std::string some;
  for (std::size_t at = 0, n = 0; n < 21; ++n) {
    const std::size_t end = text.find('\n', at) + 1;
    some += text.substr(at, end - at);
    at = end;
  }
  EXPECT_EQ(Messages(PlanOf(For({"spring"}), some)),
            "refused spring: names 21 objects in cat (the first 20 below); give the designation "
            "of one; nothing written" +
                list + "  and 1 more\n");
}

TEST(LineObject, AsTheCatalogueNamesIt) {
  EXPECT_EQ(LineObject(kCeres), "(1) Ceres");
  EXPECT_EQ(LineObject(kAtlas), "C/2023 A3 (Tsuchinshan-ATLAS)");
  EXPECT_EQ(LineObject(kNoMagnitudes), "C/2019 Y4-B (ATLAS)");  // a line that cannot be read
  EXPECT_EQ(LineObject(kCeres.substr(0, 60)), "00001");
}

}  // namespace
}  // namespace mpc2dat
