/*
 * Turns parsed options into one complete run: it settles the instant to compute for, scans the
 * catalogues, reports their faults, narrows the rows to what a site sees, and writes the list and
 * an optional chart. Everything hangs on `scanDay`, which the scan, the site's rows and the check
 * for distant epochs share. Complaints about catalogues come before any output, because an
 * unusable one ends the run with nothing listed. Meanwhile a progress line may stand on the
 * terminal, and a global descriptor lets a signal handler erase it. That line has to be gone
 * before the first message is printed.
 */
#include "mpcfind/run.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/epoch_distance.h"
#include "cli/write_whole.h"
#include "mpcfind/catalogue_source.h"
#include "mpcfind/night_rows.h"
#include "mpcfind/report.h"
#include "mpcfind/scan.h"
#include "observer/chart.h"
#include "observer/night.h"
#include "observer/sighting.h"
#include "observer/sun_moon.h"
#include "precise/time_scale.h"

namespace mpcfind {
namespace {

void Say(std::FILE* err, const std::string& what, const std::string& why) {
  std::fprintf(err, "mpcfind: %s: %s\n", what.c_str(), why.c_str());
}

// The descriptor a progress line is shown on, for the signal handler; -1
// while none is.
volatile std::sig_atomic_t progressFd = -1;

// A signal that ends the run while the progress line is shown: the line is
// erased first, then the signal takes its usual course.
extern "C" void EraseProgressAndDie(int signal) {
  // Only write, signal and raise are called here, since stdio is not allowed in a signal handler.
  // The length leaves out the terminating NUL: kErase takes 5 bytes, of which 4 are sent.
  if (progressFd >= 0) {
    static constexpr char kErase[] = "\r\033[K";
    [[maybe_unused]] const ssize_t written = ::write(progressFd, kErase, sizeof kErase - 1);
  }
  // With the default action back in place, the raised signal ends the process as if it had never
  // been caught, so the caller sees a death by signal and not an ordinary exit status.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The progress line on a terminal: shown once a run has taken a second,
// redrawn a few times a second, erased at the end and when a signal (Ctrl-C)
// ends the run.
class ProgressLine {
 public:
  ProgressLine(std::FILE* err, bool enabled, int afterMs)
      : err_(err), enabled_(enabled), after_(afterMs) {}

  // A null `progress` gives a share of -1, as does a source of unknown size if it reports a
  // negative one: the line then shows no percentage.
  void Update(std::size_t file, std::size_t files, const SourceProgress* progress) {
    if (!enabled_) return;
    const auto now = Clock::now();
    // Nothing is drawn until `after_` has passed since construction, so short runs stay silent.
    // After that at least 200 ms lie between two drawings, however often blocks finish.
    if (now - start_ < after_ || (shown_ && now - last_ < std::chrono::milliseconds(200))) {
      return;
    }
    last_ = now;
    const double share = progress != nullptr ? progress->Share() : -1;
    std::string text = "mpcfind: reading";
    if (files > 1)
      text += " catalogue " + std::to_string(file + 1) + " of " + std::to_string(files);
    if (share >= 0) {
      char percent[16];
      std::snprintf(percent, sizeof percent, " %3.0f%%", share > 1 ? 100.0 : share * 100.0);
      text += percent;
    }
    // The handlers go in before the first drawing, so that a signal arriving right after it still
    // finds the line erased.
    if (!shown_) CatchSignals();
    std::fprintf(err_, "\r%s\033[K", text.c_str());
    std::fflush(err_);
    shown_ = true;
  }

  void Erase() {
    // A line never drawn has caught no signals, so there is nothing to erase or to give back.
    if (!shown_) return;
    std::fputs("\r\033[K", err_);
    std::fflush(err_);
    shown_ = false;
    ReleaseSignals();
  }

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

  void CatchSignals() {
    // Set before any handler is installed, because the handler reads it to know where to write.
    progressFd = ::fileno(err_);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      struct sigaction action {};
      action.sa_handler = EraseProgressAndDie;
      sigemptyset(&action.sa_mask);
      // A signal ignored by the caller (nohup) stays ignored.
      if (::sigaction(kSignals[i], nullptr, &before_[i]) == 0 && before_[i].sa_handler != SIG_IGN) {
        ::sigaction(kSignals[i], &action, nullptr);
      }
    }
  }

  void ReleaseSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
      // Mirrors CatchSignals: a signal that was ignored was never replaced, so it is left alone.
      if (before_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &before_[i], nullptr);
    }
    progressFd = -1;
  }

  struct sigaction before_[std::size(kSignals)]{};
  using Clock = std::chrono::steady_clock;
  std::FILE* err_;
  bool enabled_;
  std::chrono::milliseconds after_;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now();
  // Looked at only once `shown_` is true, so its initial value does not matter.
  Clock::time_point last_{};
};

std::string DateText(const observer::CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// What the header tells of the site: the night's dark and Moon, or the Sun
// and the Moon at the moment.
SiteSummary SummaryOfSite(const Options& options, const observer::Site& site,
                          const std::optional<observer::Night>& night,
                          const std::optional<observer::NightMoon>& moon, double utc) {
  // Two ways through: with a night, `moon` must hold a value too and `utc` is not used; without
  // one, the Sun and the Moon are computed for `utc`.
  SiteSummary s;
  s.site = site.name;
  s.longitude = site.longitude;
  s.refraction = options.refraction;
  s.altitudeMin = options.altitudeMin ? *options.altitudeMin : 20;
  s.hoursMin = options.hoursMin;
  s.moonMin = options.moonMin;
  if (night) {
    s.nightOf = DateText(night->date);
    s.sunLimit = night->options.sunLimit;
    if (night->dark) {
      s.darkBegin = night->dark->begin;
      s.darkEnd = night->dark->end;
      // True only when both ends of the dark are exactly the ends of the night; a dark that starts
      // even a little later counts as an ordinary interval.
      s.darkAllNight = night->dark->begin == night->begin && night->dark->end == night->end;
    }
    s.moonRise = moon->visibility.rise;
    s.moonSet = moon->visibility.set;
    s.moonIlluminated = moon->illuminated;
    return s;
  }
  s.moment = utc;
  const observer::Frame frame = observer::MakeFrame(
      site, utc, options.refraction ? observer::kStandardAtmosphere : observer::kNoAtmosphere);
  // One sighting of the Sun serves for both bodies, as it carries the Moon's altitude as well.
  const observer::Sighting sky = observer::SightingAt(frame, observer::SunGeocentric(frame));
  s.sunAltitude = sky.horizontal.trueAltitude;
  s.moonAltitude = sky.moonAltitude;
  s.moonIlluminated = observer::MoonIlluminatedFraction(frame);
  return s;
}

}  // namespace

int Run(const Options& options, const Surroundings& around, std::FILE* out, std::FILE* err) {
  const GivenDate date = options.date ? *options.date : DayOf(around.now);

  // With a site: the night (or the moment), the scan at its middle.
  const std::optional<observer::Site>& site = around.site;
  std::optional<observer::Night> night;
  // The instant all places are computed for. It stays the date's own Julian day unless a night is
  // found below, which moves it to that night's ScanMoment.
  double scanDay = date.julianDay;
  if (site) {
    observer::NightOptions nightOptions;
    if (options.sunLimit) nightOptions.sunLimit = *options.sunLimit;
    if (options.refraction) nightOptions.atmosphere = observer::kStandardAtmosphere;
    // No date means the night for the present time, and a date without a time the night of that
    // date. A date with a time leaves `night` empty, which from here on stands for a single
    // moment.
    if (!options.date) {
      // 2440587.5 is the Julian day of 1970-01-01 00:00 UTC, where Unix time starts: 43200 seconds
      // later gives 2440588.0.
      night = observer::NightFor(*site, 2440587.5 + static_cast<double>(around.now) / 86400.0,
                                 nightOptions);
    } else if (!options.date->timeGiven) {
      night = observer::MakeNight(*site, observer::DateOf(date.julianDay), nightOptions);
    }
    if (night) scanDay = ScanMoment(*night);
  }

  ScanSettings settings;
  settings.moment = MomentAt(scanDay, options.equinoxOfDate);
  settings.limits = Limits{options.brighter, options.elongationMin, options.decMin, options.decMax};
  settings.sort = options.sort;
  settings.limit = options.limit;
  // With a limit of 15, for instance, the scan keeps what is brighter than 15.1, and the night
  // then applies 15 itself.
  if (site) {
    // Every object that may be bright enough in the night: its limits, the
    // order and the number of rows come after the night.
    settings.limits = Limits{options.brighter + kNightMagnitudeSlack, 0, -90, 90};
    settings.sort = SortKey::kMagnitude;
    // A row limit here would keep the brightest at the scan's instant, and could lose objects that
    // come first once the night has judged them.
    settings.limit.reset();
    // Makes the scan attach elements, photometry and state to each row, for the computations from
    // the site that follow.
    settings.keepOrbits = true;
  }
  // A core count of 0, meaning unknown, still gives one job.
  settings.jobs =
      options.jobs ? *options.jobs : static_cast<int>(around.cores > 0 ? around.cores : 1);
  settings.useBound = around.useBound;
  settings.precise = !options.twoBody;
  if (settings.precise) {
    const precise::Equinox equinox =
        options.equinoxOfDate ? precise::Equinox::kDate : precise::Equinox::kJ2000;
    settings.seenNow = precise::ObserverAt(precise::FromUtc(scanDay), equinox);
    settings.seenLater = precise::ObserverAt(precise::FromUtc(scanDay + 1.0 / 24.0), equinox);
  }

  std::vector<Source> sources;
  // Sized in full beforehand, because the addresses of its elements are handed out in the loop
  // below and growth would move them.
  std::vector<std::shared_ptr<SourceProgress>> progress(options.catalogues.size());
  for (std::size_t i = 0; i < options.catalogues.size(); ++i) {
    sources.push_back(CatalogueSource(options.catalogues[i], &progress[i]));
  }
  ProgressLine line(err, around.progressOnTerminal, around.progressAfterMs);
  std::size_t current = 0;
  std::vector<std::size_t> blocksOf(sources.size(), 0);
  // Which source a block came from: the scan reads them in turn.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    auto read = std::move(sources[i].read);
    // `current` needs no lock: Scan reads the sources and calls the progress callback on the
    // calling thread, while its workers only handle filled blocks.
    sources[i].read = [&current, i, read](char* into, std::size_t size) {
      current = i;
      return read(into, size);
    };
  }
  ScanOutcome outcome = Scan(
      sources, settings, [&] { line.Update(current, sources.size(), progress[current].get()); });
  line.Erase();

  int status = kListed;
  Summary summary;
  summary.dateLabel = date.label;
  summary.julianDay = date.julianDay;
  summary.equinoxOfDate = options.equinoxOfDate;
  summary.twoBody = options.twoBody;
  // The precise chain takes TT (with a site the two-body ellipse too is seen
  // through it).
  summary.timeExtrapolated =
      (settings.precise || site.has_value()) && precise::FromUtc(scanDay).extrapolated;
  // The limits as asked for, without the scan's slack; the night's rows are judged by these too.
  summary.limits = Limits{options.brighter, options.elongationMin, options.decMin, options.decMax};
  summary.sort = options.sort;
  summary.catalogues = outcome.files.size();
  // A failing catalogue does not stop the loop, so one run reports the faults of all of them.
  for (const FileTally& tally : outcome.files) {
    summary.objects += tally.objects;
    summary.passedOver += tally.passedOver;
    summary.broken += tally.broken;
    if (!tally.error.empty()) {
      Say(err,
          tally.errorLine > 0 ? tally.name + ":" + std::to_string(tally.errorLine) : tally.name,
          tally.error);
      status = kCannotRun;
      continue;
    }
    for (const BrokenLine& broken : tally.firstBroken) {
      Say(err, tally.name + ":" + std::to_string(broken.number), broken.why + "; line skipped");
    }
    // The total is given only when some broken lines were left unlisted.
    if (tally.broken > tally.firstBroken.size()) {
      Say(err, tally.name,
          std::to_string(tally.broken) + " broken lines skipped in all (the first " +
              std::to_string(tally.firstBroken.size()) + " listed)");
    }
    if (!tally.anyOrbitLine) {
      Say(err, tally.name, "no line of the orbit catalogue formats");
      status = kCannotRun;
    }
  }

  // Seen from the site: through the night, or at the moment.
  std::optional<observer::NightMoon> moon;
  if (site && status != kCannotRun) {
    NightSettings nightSettings;
    nightSettings.site = *site;
    if (options.refraction) nightSettings.atmosphere = observer::kStandardAtmosphere;
    nightSettings.equinox =
        options.equinoxOfDate ? precise::Equinox::kDate : precise::Equinox::kJ2000;
    nightSettings.twoBody = options.twoBody;
    nightSettings.limits = summary.limits;
    if (options.altitudeMin) nightSettings.altitudeMin = *options.altitudeMin;
    nightSettings.hoursMin = options.hoursMin;
    nightSettings.moonMin = options.moonMin;
    nightSettings.sort = options.sort;
    nightSettings.limit = options.limit;
    nightSettings.rowsWithAltitudes = options.chart ? kChartRows : 0;
    nightSettings.jobs = settings.jobs;
    // The rows are moved out here and come back, filtered and ordered, a few lines below;
    // `outcome.rows` must not be used in between.
    NightOutcome seen = night ? RowsOfNight(std::move(outcome.rows), *night, scanDay, nightSettings)
                              : RowsAtMoment(std::move(outcome.rows), scanDay, nightSettings);
    for (const std::string& failure : seen.failures) {
      // A failure reads "name: reason"; the first ": " divides it, and Say puts the separator
      // back.
      const std::size_t colon = failure.find(": ");
      Say(err, failure.substr(0, colon), failure.substr(colon + 2));
    }
    outcome.rows = std::move(seen.rows);
    if (night) moon = observer::MoonOfNight(*night);
    summary.site = SummaryOfSite(options, *site, night, moon, scanDay);
  }

  // Elements far from their epoch, once for all the rows.
  std::size_t far = 0;
  // Points into `outcome.rows`, which therefore must not change until the message below is made.
  const Row* farthest = nullptr;
  for (const Row& row : outcome.rows) {
    if (!catalogue::FarFromEpoch(row.epochJulianDay, scanDay)) continue;
    ++far;
    if (farthest == nullptr ||
        std::fabs(row.epochJulianDay - scanDay) > std::fabs(farthest->epochJulianDay - scanDay)) {
      farthest = &row;
    }
  }
  if (farthest != nullptr) {
    const std::string name =
        farthest->designation + (farthest->name.empty() ? std::string() : " " + farthest->name);
    Say(err, std::to_string(far) + (far == 1 ? " object" : " objects") + " shown",
        "the epoch of " + std::string(far == 1 ? "its" : "their") +
            " elements is more than a year from the date (" + (far == 1 ? "" : "up to ") +
            catalogue::YearsApart(farthest->epochJulianDay, scanDay) + " years, " + name + "); " +
            (options.twoBody ? std::string(catalogue::kFarFromEpochMeaning)
                             : std::string("positions far from the epoch grow uncertain (the "
                                           "integration follows the planets, not the errors of "
                                           "the elements); a current catalogue has this year's "
                                           "elements")));
  }

  // A catalogue that could not be read leaves nothing on standard output:
  // no list that looks whole and is not.
  if (status == kCannotRun) return status;

  if (options.csv && summary.timeExtrapolated) Say(err, "warning", kExtrapolatedTime);

  // Written as it is made, a few rows at a time.
  const SiteColumns columns =
      !site ? SiteColumns::kNone : (night ? SiteColumns::kNight : SiteColumns::kMoment);
  const TableLayout layout = LayoutOf(outcome.rows, options.csv ? 0 : around.tableWidth, columns);
  const bool withSite = site.has_value();
  std::string text =
      options.csv ? CsvHead(withSite) : TableHead(summary, outcome.rows.size(), layout);
  // Once a write fails this stays false, and later flushes write nothing more.
  bool written = true;
  const auto flush = [&] {
    written = written && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    text.clear();
  };
  for (const Row& row : outcome.rows) {
    text += options.csv ? CsvRecord(row, withSite) : TableRow(row, layout);
    // Flushed at 65536 bytes or just above, as a record is never split, so memory stays small
    // however long the list.
    if (text.size() >= (std::size_t{1} << 16)) flush();
    if (!written) break;
  }
  flush();
  // fwrite may only have filled the stream's buffer, so a full disk can first show in this fflush.
  // EIO stands in when errno tells nothing.
  if (std::fflush(out) != 0 || !written || std::ferror(out) != 0) {
    Say(err, "standard output", std::strerror(errno != 0 ? errno : EIO));
    return kNotWritten;
  }
  if (options.chart && night) {
    observer::Chart chart = observer::ChartOfNight(
        *night, "Altitude seen from " + site->name + ", the night of " + DateText(night->date));
    // The same first rows for which `rowsWithAltitudes` asked the night for altitudes; the others
    // may have none to draw.
    for (std::size_t i = 0; i < outcome.rows.size() && i < kChartRows; ++i) {
      const Row& row = outcome.rows[i];
      chart.curves.push_back(
          {row.designation + (row.name.empty() ? "" : " " + row.name), row.sky->altitudes});
    }
    chart.moonAltitude = moon->visibility.altitude;
    // An empty string means success. The list is already out by now, so a failed chart changes
    // only the exit status and adds a message.
    if (const std::string why = cli::WriteWhole(*options.chart, observer::ChartSvg(chart));
        !why.empty()) {
      Say(err, *options.chart, why);
      return kNotWritten;
    }
  }
  // Still kListed here, as kCannotRun has returned before any output.
  return status;
}

}  // namespace mpcfind
