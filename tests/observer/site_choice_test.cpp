/*
 * Checks how a site is chosen from command-line options, a configuration file and a list of
 * observatory codes. ChooseSite gets the list through a reader function that it calls with a path,
 * so the tests can see whether the list was needed and where it was looked for. Options win over
 * the file, and an error about a site starts with the option or the file it came from.
 */
#include "observer/site_choice.h"

#include <gtest/gtest.h>

namespace observer {
namespace {

const char* kCodes =
    "<pre>\n"
    "Code  Long.   cos      sin    Name\n"
    "245                           Spitzer Space Telescope\n"
    "B01   8.4464 0.64117 +0.76499 Taunus Observatory, Frankfurt\n"
    "U69 240.5870 0.79904 +0.59962 iTelescope SRO Observatory, Auberry\n"
    "</pre>\n";

// A null text plays a missing file: found is false and the configuration stays at its defaults.
// The path is needed because errors quote it and a relative obscodes is resolved against its
// directory.
SiteConfigFile Config(const char* text) {
  SiteConfigFile file;
  file.path = "/home/u/.config/ephemeris/site";
  file.found = text != nullptr;
  if (text != nullptr) file.config = ParseSiteConfig(text);
  return file;
}

TEST(SiteChoice, OptionsBeforeTheFileAndTheListReadOnlyForACode) {
  struct Case {
    std::optional<std::string> coordinates, observatory;
    const char* config;  // nullptr: no file
    const char* name;    // the site's name; nullptr: no site
    const char* error;
    const char* listRead;  // the path the list was read from; "" none
  } cases[] = {
      {std::nullopt, std::nullopt, nullptr, nullptr, "", ""},
      {"50,8", std::nullopt, "observatory = U69\n", "50.0000 N, 8.0000 E, 0 m", "", ""},
      {std::nullopt, "B01", "site = 1,2\n", "B01 Taunus Observatory, Frankfurt", "", "/share/o"},
      {std::nullopt, std::nullopt, "observatory = U69\n", "U69 iTelescope SRO Observatory, Auberry",
       "", "/share/o"},
      {std::nullopt, std::nullopt, "observatory = U69\nobscodes = /mine\n",
       "U69 iTelescope SRO Observatory, Auberry", "", "/mine"},
      {std::nullopt, "U69", "obscodes = codes.html\n", "U69 iTelescope SRO Observatory, Auberry",
       "", "/home/u/.config/ephemeris/codes.html"},
      {std::nullopt, std::nullopt, "site = -33.5,-70.75,2500\n", "33.5000 S, 70.7500 W, 2500 m", "",
       ""},
      {std::nullopt, std::nullopt, "# nothing yet\n", nullptr, "", ""},
      {"50,8", "B01", nullptr, nullptr, "--site and --observatory: give one of them", ""},
      {"95,8", std::nullopt, nullptr, nullptr, "--site: latitude 95 is out of range (-90 to 90)",
       ""},
      {std::nullopt, "245", nullptr, nullptr,
       "--observatory: observatory code 245 (Spitzer Space Telescope) has no position on the Earth",
       "/share/o"},
      {std::nullopt, std::nullopt, "observatory = Z99\n", nullptr,
       "/home/u/.config/ephemeris/site: observatory code 'Z99' is not in the list", "/share/o"},
      {std::nullopt, std::nullopt, "place = roof\n", nullptr,
       "/home/u/.config/ephemeris/site: line 1: unknown key 'place' (known: observatory, site, "
       "obscodes)",
       ""},
      // A broken file does not matter when the options name the site.
      {"50,8", std::nullopt, "place = roof\n", "50.0000 N, 8.0000 E, 0 m", "", ""},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so it starts empty for each case and stays so unless the reader
    // runs.
    std::string read;
    const SiteChoice choice = ChooseSite({c.coordinates, c.observatory}, Config(c.config),
                                         "/share/o", [&](const std::filesystem::path& path) {
                                           read = path.string();
                                           // The same small list comes back whatever the path; its
                                           // entry 245 has blank position columns.
                                           return ParseObservatoryCodes(kCodes);
                                         });
    SCOPED_TRACE(c.config ? c.config : "no file");
    EXPECT_EQ(choice.error, c.error);
    // A std::string cannot be made from a null pointer, so a missing site becomes (none) on both
    // sides.
    EXPECT_EQ(choice.site ? choice.site->name : "(none)", c.name ? c.name : "(none)");
    EXPECT_EQ(read, c.listRead);
  }
}

TEST(SiteChoice, AnUnreadableListIsNamed) {
  const ObservatoryList none = ReadObservatoryCodes("/nonexistent/ObsCodes.html");
  EXPECT_EQ(none.error, "cannot be read");
  // ReadObservatoryCodes reports failure in the list's error instead of throwing, and ChooseSite
  // puts the option and the path in front.
  const SiteChoice choice = ChooseSite({std::nullopt, "B01"}, Config(nullptr),
                                       "/nonexistent/ObsCodes.html", ReadObservatoryCodes);
  EXPECT_EQ(choice.error,
            "--observatory: no observatory codes in /nonexistent/ObsCodes.html: cannot be read");
  // Ties the test to the shipped list: a list with more or fewer codes needs a new count here.
  EXPECT_EQ(ReadObservatoryCodes(OBSERVATORY_CODES).codes.size(), 2662u);
}

}  // namespace
}  // namespace observer
