#pragma once

// The ephemeris of one object: its catalogue line read into the precise
// model's record, its rows computed, and the rows as a table or as CSV.

#include <optional>
#include <string>
#include <vector>

#include "mpceph/options.h"
#include "observer/refraction.h"
#include "observer/site.h"
#include "precise/integrator.h"
#include "precise/observation.h"
#include "precise/orbit.h"

namespace mpceph {

// An object of the catalogue.
struct Body {
  std::string designation;  // "1", "2019 AB", "1P", "C/2023 A3"
  std::string name;         // "Ceres", "Halley"; empty when none
  std::string readable;     // "(1) Ceres", "1P/Halley"
  std::string epoch;        // of the elements, "2026-06-09"; "none" for a comet without
  precise::OrbitElements elements;
  precise::Photometry photometry;
};

struct ReadBody {
  std::optional<Body> body;
  std::string fault;  // why the line cannot be read, when there is no body
};
// A line of MPCORB or CometEls.
ReadBody BodyOfLine(const std::string& line);

// What the rows are asked for.
struct Request {
  GivenTime from;
  long stepMinutes = 1440;
  long rows = 30;
  precise::Equinox equinox = precise::Equinox::kJ2000;
  bool twoBody = false;
  // Seen from a site: the places topocentric, and each row with the sky.
  std::optional<observer::Site> site;
  observer::Atmosphere atmosphere = observer::kNoAtmosphere;
  bool darkOnly = false;  // only the rows in the dark with the object up
  double sunLimit = -12;  // the Sun's altitude below which it is dark
};

// A row's sky at the site.
struct SkyAtSite {
  double altitude = 0, azimuth = 0;  // degrees; refracted with an atmosphere
  double sunAltitude = 0;            // the Sun's centre, true altitude
  double moonSeparation = 0, moonAltitude = 0;
  double moonIlluminated = 0;  // 0 to 1
};

struct Row {
  long minute = 0;               // after the day of request.from began
  double utc = 0;                // Julian day
  precise::Place place;          // from the site when there is one
  std::optional<SkyAtSite> sky;  // with a site
};

// Whether a row is shown: always, but with request.darkOnly only when the
// Sun is below the limit and the object above the horizon.
bool Shown(const Row& row, const Request& request);

struct Ephemeris {
  std::vector<Row> rows;         // fewer than asked where the computation failed
  std::string failure;           // why it stopped; empty when every row is there
  bool extrapolated = false;     // whether some row's TT - UTC is extrapolated
  double ttMinusUtc = 0;         // seconds, at the first row
  double farthestFromEpoch = 0;  // days between the epoch and the farthest row
};

// The rows of `body`: moved from its epoch to each row by the integration
// (or by its ellipse with request.twoBody) and seen from the Earth.
Ephemeris Compute(const Body& body, const Request& request, const precise::PlanetTable& planets);

// "2027-01-15 21:30", or "2027-01-15T21:30:00Z" in ISO 8601, of a row.
std::string RowTime(const GivenTime& from, long minute, bool iso);

// The table of one object, with its heading; `catalogue` names where its
// line comes from. On a terminal of `terminalWidth` characters (0: not a
// terminal) narrower than the table the columns of least use are left out
// and the heading says which.
std::string TableText(const Body& body, const Ephemeris& ephemeris, const Request& request,
                      const std::string& catalogue, int terminalWidth = 0);

// CSV (RFC 4180, CRLF line ends): the header row and the rows of an object;
// with a site the columns of the sky added.
std::string CsvHead(bool withSite = false);
std::string CsvRows(const Body& body, const Ephemeris& ephemeris, const Request& request);

// The warning for elements far from the rows' dates, without the program's
// name and the object: empty within a year.
std::string EpochWarning(const Body& body, const Ephemeris& ephemeris, const Request& request);

}  // namespace mpceph
