/*
 * Settles on one site for a run and words the error when that fails. ChooseSiteOfRun first applies
 * the list override, lets ChooseSite go through the sources in order, then checks the outcome
 * against any option that needs a horizon. A result with neither site nor error means that no site
 * applies, so callers have to test the error first.
 */
#include "observer/site_choice.h"

#include <fstream>
#include <sstream>

namespace observer {

SiteChoice ChooseSite(const SiteRequest& request, const SiteConfigFile& config,
                      const std::filesystem::path& defaultCodes, const CodeListReader& codes) {
  if (request.coordinates && request.observatory) {
    return {std::nullopt, "--site and --observatory: give one of them"};
  }
  // A list named in the configuration file, relative to the file's folder.
  std::filesystem::path list = defaultCodes;
  if (!config.config.obscodes.empty()) {
    // An absolute path in obscodes replaces the folder altogether, since operator/ drops its left
    // side then.
    list = config.path.parent_path() / config.config.obscodes;
  }
  const auto byCode = [&](const std::string& code, const std::string& where) -> SiteChoice {
    const ObservatoryList read = codes(list);
    // The test is for codes, not for the error: a list that has both is still searched.
    if (read.codes.empty()) {
      return {std::nullopt, where + ": no observatory codes in " + list.string() +
                                (read.error.empty() ? "" : ": " + read.error)};
    }
    SiteResult site = SiteFromObservatory(read, code);
    if (!site.site) return {std::nullopt, where + ": " + site.error};
    return {std::move(site.site), ""};
  };
  if (request.coordinates) {
    SiteResult site = ParseSiteCoordinates(*request.coordinates);
    if (!site.site) return {std::nullopt, "--site: " + site.error};
    return {std::move(site.site), ""};
  }
  if (request.observatory) return byCode(*request.observatory, "--observatory");
  if (!config.found) return {};
  const std::string where = config.path.string();
  // Reached only when the command line names no site, so a broken configuration file does not stop
  // --site or --observatory.
  if (!config.config.error.empty()) return {std::nullopt, where + ": " + config.config.error};
  if (config.config.site) return {config.config.site, ""};
  if (!config.config.observatory.empty()) return byCode(config.config.observatory, where);
  return {};
}

ObservatoryList ReadObservatoryCodes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    ObservatoryList none;
    none.error = "cannot be read";
    return none;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Only bad() counts as a failure here; an empty file passes on to the parser as empty text.
  if (in.bad()) {
    ObservatoryList none;
    none.error = "cannot be read";
    return none;
  }
  return ParseObservatoryCodes(text.str());
}

SiteChoice ChooseSiteOfRun(const SiteOptions& options, const SiteConfigFile& config,
                           const std::filesystem::path& codes, const CodeListReader& reader) {
  SiteConfigFile file = config;
  std::filesystem::path list = codes;
  if (options.obscodes) {
    // The option's list, not the configuration file's.
    list = *options.obscodes;
    // Cleared in the copy, because ChooseSite would otherwise put the configuration's path before
    // the list passed to it.
    file.config.obscodes.clear();
  }
  SiteChoice choice =
      ChooseSite(SiteRequest{options.coordinates, options.observatory}, file, list, reader);
  if (!choice.error.empty()) return {std::nullopt, choice.error};
  const char* needing = options.needing;
  if (choice.site && choice.site->atGeocentre) {
    // The centre of the Earth (code 500): the geocentric places, no sky.
    if (needing != nullptr) {
      return {std::nullopt, std::string(needing) + ": " + choice.site->name + " has no horizon"};
    }
    // Drops the site, so that the caller sees the same result as when none was given.
    return {};
  }
  if (!choice.site && needing != nullptr) {
    return {std::nullopt, std::string(needing) +
                              ": needs a site (--site, --observatory or the configuration file " +
                              (config.path.empty() ? "ephemeris/site" : config.path.string()) +
                              ")"};
  }
  return choice;
}

}  // namespace observer
