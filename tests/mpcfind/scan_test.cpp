#include "mpcfind/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "mpcfind/report.h"
#include "sample_lines.h"
#include "support/test_numbers.h"

namespace mpcfind {
namespace {

using namespace testing;

constexpr double kDec25 = 2461399.5;

Source FromText(std::string text, std::string name = "test") {
  auto bytes = std::make_shared<std::string>(std::move(text));
  auto at = std::make_shared<std::size_t>(0);
  return Source{std::move(name), [bytes, at](char* into, std::size_t size) {
                  const std::size_t n = std::min(size, bytes->size() - *at);
                  std::memcpy(into, bytes->data() + *at, n);
                  *at += n;
                  return n;
                }};
}

ScanSettings Settings(double brighter, int jobs) {
  ScanSettings s;
  s.moment = MomentAt(kDec25, false);
  s.limits.brighter = brighter;
  s.jobs = jobs;
  return s;
}

ScanOutcome ScanText(const std::string& text, const ScanSettings& settings) {
  std::vector<Source> sources{FromText(text)};
  return Scan(sources, settings);
}

// A made-up catalogue of `lines` minor planets with the spread of the real
// one (mostly faint main-belt objects, some near-Earth orbits, Trojans and
// distant ones), the real lines of the samples among them, over several of
// the scan's blocks.
std::string Catalogue(int lines) {
  test_support::TestNumbers numbers(88172645463325252ull);
  const auto uniform = [&](double low, double high) { return numbers.Uniform(low, high); };
  std::string text =
      "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\nMade up.\n\n" + std::string(202, '-') + "\n";
  for (int i = 0; i < lines; ++i) {
    if (i % 1000 == 500) {
      for (const char* real : {kCeres, kPallas, kJuno, kVesta, kEncke, kHalley, kPonsBrooks,
                               kSchwassmannWachmann, kTsuchinshanAtlas}) {
        text += real;
        text += '\n';
      }
    }
    const double kind = uniform(0, 100);
    double a = uniform(2.1, 3.3), e = uniform(0, 0.3), h = uniform(11, 19);
    if (kind < 3) {
      a = uniform(0.7, 2.0), e = uniform(0.1, 0.7), h = uniform(15, 25);  // near the Earth
    } else if (kind < 5) {
      a = uniform(5.1, 5.3), e = uniform(0, 0.15), h = uniform(9, 15);  // Trojans
    } else if (kind < 7) {
      a = uniform(30, 50), e = uniform(0, 0.3), h = uniform(4, 9);  // far out
    } else if (kind < 10) {
      h = uniform(5, 11);  // the bright end
    }
    char packed[16];
    std::snprintf(packed, sizeof packed, "%05d", 10000 + i);
    std::string line =
        MinorPlanetLine(packed, h, e, a, uniform(0, 360), uniform(0, 360), uniform(0, 360),
                        uniform(0, 40), "(" + std::to_string(10000 + i) + ")");
    // Some broken lines: in a column the bound reads (H), in one it does not
    // (the blanks after the mean anomaly, the mean daily motion), faint and
    // bright.
    if (i % 97 == 3) line[10] = ',';
    if (i % 97 == 40) line[35] = 'x';
    if (i % 97 == 70) line.replace(80, 11, " 0.10000000");
    text += line + "\r\n";
  }
  return text;
}

// The rows and the counts, as text to compare.
std::string Seen(const ScanOutcome& outcome) {
  std::string out = CsvText(outcome.rows);
  for (const FileTally& t : outcome.files) {
    out += t.name + " " + std::to_string(t.objects) + " " + std::to_string(t.broken) +
           (t.anyOrbitLine ? " orbits" : " none") + " " + t.error + "\n";
    for (const BrokenLine& b : t.firstBroken) out += std::to_string(b.number) + " " + b.why + "\n";
  }
  return out;
}

class ScanOfACatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { text_ = new std::string(Catalogue(6000)); }
  static void TearDownTestSuite() { delete text_; }
  static const std::string& Text() { return *text_; }

 private:
  static std::string* text_;
};
std::string* ScanOfACatalogue::text_ = nullptr;

TEST_F(ScanOfACatalogue, TheSameForEveryNumberOfThreads) {
  ASSERT_GT(Text().size(), std::size_t{2} << 19);  // several blocks
  for (const double brighter : {13.0, 99.0}) {
    ScanSettings settings = Settings(brighter, 1);
    settings.sort = brighter > 90 ? SortKey::kRightAscension : SortKey::kMagnitude;
    const std::string one = Seen(ScanText(Text(), settings));
    for (int jobs : {2, 3, 8}) {
      settings.jobs = jobs;
      EXPECT_EQ(Seen(ScanText(Text(), settings)), one) << jobs << " threads";
    }
  }
}

TEST_F(ScanOfACatalogue, TheBoundChangesNothing) {
  // On the date 199 days from the lines' epoch (the slack's bounds), and
  // near it (the floors near the date as well): on it, 20 days before, 90
  // days after (the comets' epoch is 69 days before the 25th of December).
  constexpr double kEpoch = 2461200.5;
  struct Case {
    double date, brighter;
  };
  std::vector<Case> cases;
  for (const double brighter : {8.0, 12.0, 14.0, 16.0, 99.0}) cases.push_back({kDec25, brighter});
  for (const double date : {kEpoch, kEpoch - 20, kEpoch + 90}) {
    for (const double brighter : {12.0, 14.0}) cases.push_back({date, brighter});
  }
  for (const auto [date, brighter] : cases) {
    SCOPED_TRACE(std::to_string(date) + " " + std::to_string(brighter));
    ScanSettings settings = Settings(brighter, 2);
    settings.moment = MomentAt(date, false);
    const ScanOutcome bounded = ScanText(Text(), settings);
    settings.useBound = false;
    const ScanOutcome everything = ScanText(Text(), settings);
    EXPECT_EQ(CsvText(bounded.rows), CsvText(everything.rows)) << brighter;
    // Every line is counted once either way; a broken line the bound passes
    // over is one it leaves unread, the others are reported alike.
    ASSERT_EQ(bounded.files.size(), 1u);
    const FileTally& b = bounded.files[0];
    const FileTally& all = everything.files[0];
    EXPECT_EQ(all.passedOver, 0u);
    EXPECT_EQ(b.objects + b.passedOver + b.broken, all.objects + all.broken) << brighter;
    EXPECT_LE(b.objects, all.objects);
    EXPECT_LE(b.broken, all.broken);
    EXPECT_GT(all.broken, 10u);
    if (brighter > 90) {
      EXPECT_EQ(Seen(bounded), Seen(everything));
    }
    // Near the epoch, the floors near the date pass over nearly all (of
    // some 6000 lines; the slack alone, 5200 at most).
    if (date != kDec25) {
      EXPECT_GT(b.passedOver, std::fabs(date - kEpoch) <= 20 ? 5600u : 4900u);
    }
    if (brighter >= 12) {
      EXPECT_FALSE(bounded.rows.empty()) << brighter;
    }
  }
}

TEST_F(ScanOfACatalogue, RaAndDecReferredLaterAreTheSame) {
  // Without a declination limit RA and Dec are referred to J2000 only for the
  // rows; with one, for every object at once. A limit that passes every
  // object must give the same rows.
  for (bool equinoxOfDate : {false, true}) {
    ScanSettings settings = Settings(14, 2);
    settings.moment = MomentAt(kDec25, equinoxOfDate);
    const std::string later = Seen(ScanText(Text(), settings));
    settings.limits.decMax = 89.99999;
    EXPECT_EQ(Seen(ScanText(Text(), settings)), later) << equinoxOfDate;
  }
}

TEST_F(ScanOfACatalogue, EveryLineIsReadAndCounted) {
  const ScanOutcome all = ScanText(Text(), Settings(99, 3));
  ASSERT_EQ(all.files.size(), 1u);
  // The broken lines the catalogue was given.
  std::uint64_t broken = 0;
  for (int i = 0; i < 6000; ++i) broken += i % 97 == 3 || i % 97 == 40 || i % 97 == 70;
  EXPECT_EQ(all.files[0].objects, 6000u + 6 * 9 - broken);
  EXPECT_EQ(all.files[0].broken, broken);
  EXPECT_EQ(all.rows.size(), 6000u + 6 * 9 - broken);
}

TEST_F(ScanOfACatalogue, TheLimitKeepsTheFirstRowsOfTheOrder) {
  for (SortKey key : {SortKey::kMagnitude, SortKey::kRightAscension, SortKey::kDeclination,
                      SortKey::kElongation, SortKey::kDistance}) {
    ScanSettings settings = Settings(16, 3);
    settings.sort = key;
    const ScanOutcome all = ScanText(Text(), settings);
    ASSERT_GT(all.rows.size(), 20u);
    for (std::size_t i = 1; i < all.rows.size(); ++i) {
      ASSERT_TRUE(RowBefore(all.rows[i - 1], all.rows[i], key)) << i;
    }
    settings.limit = 7;
    const ScanOutcome first = ScanText(Text(), settings);
    ASSERT_EQ(first.rows.size(), 7u);
    const std::vector<Row> expected(all.rows.begin(), all.rows.begin() + 7);
    EXPECT_EQ(CsvText(first.rows), CsvText(expected));
  }
}

TEST(Scan, SortOrdersOfTheKeys) {
  // Brightest, west to east, north to south, far from the Sun, near.
  const ScanSettings base = Settings(99, 1);
  std::string text;
  for (const char* line : {kCeres, kPallas, kJuno, kVesta, kEncke})
    text += std::string(line) + "\n";
  struct Case {
    SortKey key;
    const char* first;
    const char* last;
  } cases[] = {
      {SortKey::kMagnitude, "1", "2P"},  {SortKey::kRightAscension, "2", "2P"},
      {SortKey::kDeclination, "1", "2"}, {SortKey::kElongation, "1", "3"},
      {SortKey::kDistance, "2P", "3"},
  };
  for (const Case& c : cases) {
    ScanSettings settings = base;
    settings.sort = c.key;
    const ScanOutcome outcome = ScanText(text, settings);
    ASSERT_EQ(outcome.rows.size(), 5u);
    EXPECT_EQ(outcome.rows.front().designation, c.first);
    EXPECT_EQ(outcome.rows.back().designation, c.last);
  }
}

TEST(Scan, BrokenLinesAreSkippedAndCountedByTheirNumbers) {
  std::string broken = kCeres;
  broken.replace(70, 9, "0.07x6923");
  std::string text = "MPCORB header\n\n" + std::string(20, '-') + "\n";  // lines 1-3
  text += std::string(kCeres) + "\n";                                    // 4
  text += broken + "\r\n";                                               // 5
  text += "\n";                                                          // 6
  text += std::string(kEncke) + "\n";                                    // 7
  for (int i = 0; i < 6; ++i) text += "not a line of the catalogue\n";   // 8-13
  text += kVesta;                                                        // 14, no line end
  const ScanOutcome outcome = ScanText(text, Settings(99, 2));
  const FileTally& t = outcome.files[0];
  EXPECT_EQ(t.objects, 3u);
  EXPECT_EQ(t.broken, 7u);
  ASSERT_EQ(t.firstBroken.size(), kBrokenListed);
  EXPECT_EQ(t.firstBroken[0].number, 5u);
  EXPECT_NE(t.firstBroken[0].why.find("eccentricity"), std::string::npos) << t.firstBroken[0].why;
  EXPECT_EQ(t.firstBroken[1].number, 8u);
  EXPECT_EQ(t.firstBroken[4].number, 11u);
  EXPECT_TRUE(t.anyOrbitLine);
  EXPECT_EQ(outcome.rows.size(), 3u);
}

TEST(Scan, TheCountsMeanTheSameAtEveryLimit) {
  // A faint line broken where the bound does not look (the blanks after
  // the mean anomaly): passed over at one limit, broken at another; every
  // line is counted once at each.
  std::string faint = MinorPlanetLine("K26A00A", 22, 0.1, 2.7, 10, 20, 30, 5, "2026 AA");
  faint[35] = 'x';
  const std::string text = std::string(kCeres) + "\n" + faint + "\n" + kVesta + "\n";
  const FileTally at13 = ScanText(text, Settings(13, 1)).files[0];
  const FileTally at30 = ScanText(text, Settings(30, 1)).files[0];
  EXPECT_EQ(at13.objects, 2u);
  EXPECT_EQ(at13.passedOver, 1u);
  EXPECT_EQ(at13.broken, 0u);
  EXPECT_EQ(at30.objects, 2u);
  EXPECT_EQ(at30.passedOver, 0u);
  EXPECT_EQ(at30.broken, 1u);
}

TEST(Scan, AHeaderWithoutDashesEndsAtTheFirstOrbitLine) {
  const std::string text = "Some title\nmore text\n" + std::string(kPallas) + "\nnonsense\n";
  const ScanOutcome outcome = ScanText(text, Settings(99, 1));
  EXPECT_EQ(outcome.files[0].objects, 1u);
  EXPECT_EQ(outcome.files[0].broken, 1u);
  ASSERT_EQ(outcome.files[0].firstBroken.size(), 1u);
  EXPECT_EQ(outcome.files[0].firstBroken[0].number, 4u);
}

TEST(Scan, TextWithoutAnyOrbitLine) {
  for (const char* text : {"", "\n\n", "Just some text.\nAnd more.\n"}) {
    const ScanOutcome outcome = ScanText(text, Settings(99, 2));
    EXPECT_FALSE(outcome.files[0].anyOrbitLine) << text;
    EXPECT_EQ(outcome.files[0].objects, 0u);
    EXPECT_TRUE(outcome.rows.empty());
  }
}

TEST(Scan, ALineLongerThanABlockIsOneBrokenLine) {
  const std::string text =
      std::string(kCeres) + "\n" + std::string(600000, 'x') + "\n" + std::string(kVesta) + "\n";
  for (int jobs : {1, 4}) {
    const ScanOutcome outcome = ScanText(text, Settings(99, jobs));
    const FileTally& t = outcome.files[0];
    EXPECT_EQ(t.objects, 2u);
    EXPECT_EQ(t.broken, 1u);
    ASSERT_EQ(t.firstBroken.size(), 1u);
    EXPECT_EQ(t.firstBroken[0].number, 2u);
    EXPECT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(t.error, "");
  }
}

TEST(Scan, ALineLongerThanAnyCatalogueLineEndsTheFile) {
  // More than 1 MiB without a line end, after a header and lines: the file
  // ends there, and the line is named. So does an endless input.
  for (const std::size_t length : {std::size_t{1} << 20 | 1, std::size_t{5} << 20}) {
    const std::string text = "Header\n" + std::string(200, '-') + "\n" + std::string(kCeres) +
                             "\n" + std::string(length, '\0') + "\n" + std::string(kVesta) + "\n";
    for (int jobs : {1, 3}) {
      const ScanOutcome outcome = ScanText(text, Settings(99, jobs));
      const FileTally& t = outcome.files[0];
      EXPECT_EQ(t.error, "a line of more than 1048576 bytes: not a catalogue") << length;
      EXPECT_EQ(t.errorLine, 4u) << length;
    }
  }
  // Exactly 1 MiB is still a (broken) line.
  const ScanOutcome outcome =
      ScanText(std::string(kCeres) + "\n" + std::string(std::size_t{1} << 20, 'x') + "\n" +
                   std::string(kVesta) + "\n",
               Settings(99, 1));
  EXPECT_EQ(outcome.files[0].error, "");
  EXPECT_EQ(outcome.files[0].broken, 1u);
}

TEST(Scan, TheLastLineWithoutALineEndAtEveryPlaceAroundABlocksEnd) {
  // Lines of one length up to about the size of a block (512 KiB), the last
  // one without its line end and cut at each place around the block's end:
  // every line is read, the cut one as broken.
  const std::string ceres = std::string(kCeres) + "\n";
  for (std::size_t total : {524288u - 1, 524288u, 524288u + 1, 524288u + 150}) {
    std::string text;
    std::uint64_t whole = 0;
    while (text.size() + ceres.size() < total) {
      text += ceres;
      ++whole;
    }
    text += std::string(total - text.size(), 'x');
    for (int jobs : {1, 3}) {
      const ScanOutcome outcome = ScanText(text, Settings(99, jobs));
      const FileTally& t = outcome.files[0];
      SCOPED_TRACE(std::to_string(total) + " bytes, " + std::to_string(jobs) + " threads");
      EXPECT_EQ(t.objects, whole);
      EXPECT_EQ(t.broken, 1u);
      ASSERT_EQ(t.firstBroken.size(), 1u);
      EXPECT_EQ(t.firstBroken[0].number, whole + 1);
      EXPECT_EQ(outcome.rows.size(), whole);
    }
  }
}

TEST(Scan, SeveralSourcesAndOneThatFails) {
  std::vector<Source> sources{FromText(std::string(kCeres) + "\n", "a")};
  auto calls = std::make_shared<int>(0);
  sources.push_back(Source{"b", [calls](char* into, std::size_t size) -> std::size_t {
                             if (++*calls > 1) throw SourceError{"unexpected end of data"};
                             const std::string line = std::string(kVesta) + "\n";
                             std::memcpy(into, line.data(), std::min(size, line.size()));
                             return line.size();
                           }});
  sources.push_back(FromText(std::string(kEncke) + "\n", "c"));
  const ScanOutcome outcome = Scan(sources, Settings(99, 2));
  ASSERT_EQ(outcome.files.size(), 3u);
  EXPECT_EQ(outcome.files[0].objects, 1u);
  EXPECT_EQ(outcome.files[1].error, "unexpected end of data");
  EXPECT_EQ(outcome.files[2].objects, 1u);
  // Ceres and Encke; what was read of b before it failed is kept.
  EXPECT_EQ(outcome.rows.size(), 3u);
}

TEST(Scan, TheLimitsOfElongationAndDeclination) {
  std::string text;
  for (const char* line : {kCeres, kPallas, kJuno, kVesta}) text += std::string(line) + "\n";
  struct Case {
    double elongationMin, decMin, decMax;
    std::size_t rows;
  } cases[] = {
      {0, -90, 90, 4}, {90, -90, 90, 3},   {100, -90, 90, 2}, {0, -10, 90, 2},
      {0, -90, 0, 3},  {0, 28.5, 28.6, 1}, {162, -90, 90, 0},
  };
  for (const Case& c : cases) {
    ScanSettings settings = Settings(99, 1);
    settings.limits = Limits{99, c.elongationMin, c.decMin, c.decMax};
    EXPECT_EQ(ScanText(text, settings).rows.size(), c.rows)
        << c.elongationMin << " " << c.decMin << " " << c.decMax;
  }
  ScanSettings faint = Settings(9.0, 1);
  EXPECT_EQ(ScanText(text, faint).rows.size(), 2u);  // Ceres 7.04, Vesta 7.98
}

}  // namespace
}  // namespace mpcfind
