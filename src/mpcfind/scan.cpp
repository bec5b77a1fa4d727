#include "mpcfind/scan.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "astro/arith.h"
#include "catalogue/line_kind.h"
#include "catalogue/line_splitter.h"
#include "mpcfind/magnitude_bound.h"
#include "precise/integrator.h"

namespace mpcfind {
namespace {

// Blocks of input handed to the threads: large enough to keep them busy,
// small enough to stay in the processor's cache.
constexpr std::size_t kBlockSize = std::size_t{1} << 19;
// Row orders: the block's number above, the line within it below.
constexpr int kLineBits = 24;

// An object that passes the limits, before it is read whole.
struct Candidate {
  Candidate(SkyObject&& object, const SkyPlace& place, std::uint64_t order, std::uint64_t line,
            std::string_view text, bool named, bool ofDate)
      : object(std::move(object)),
        place(place),
        order(order),
        line(line),
        text(text),
        named(named),
        ofDate(ofDate) {}

  SkyObject object;  // without names where they are still to be read
  SkyPlace place;    // without the motion
  std::uint64_t order = 0;
  std::uint64_t line = 0;               // within the block
  std::string_view text;                // the line, within the block's data
  bool named = false;                   // with its names already
  bool ofDate = false;                  // RA and Dec still of the date's equinox
  std::optional<precise::State> state;  // integrated to the moment, by the precise model
};

// What the lines of one block came to.
struct BlockResult {
  std::size_t file = 0;
  std::uint64_t lines = 0;  // lines in the block, header lines skipped before it included
  std::uint64_t objects = 0;
  std::uint64_t passedOver = 0;
  std::uint64_t broken = 0;
  bool tooLong = false;  // a line too long for a catalogue starts in it: the file ends there
  std::vector<BrokenLine> firstBroken;  // line numbers within the block, 1-based
  bool anyOrbitLine = false;
  std::vector<Row> rows;
};

struct Block {
  std::vector<char> data;
  std::size_t begin = 0, end = 0;  // the lines to be read; the last ends with '\n'
  std::uint64_t id = 0;
  BlockResult* result = nullptr;
};

bool Passes(const SkyPlace& p, const Limits& limits) {
  return p.magnitude < limits.brighter && p.elongation >= limits.elongationMin &&
         p.declination >= limits.decMin && p.declination <= limits.decMax;
}

double KeyOf(const SkyPlace& place, SortKey key) {
  switch (key) {
    case SortKey::kMagnitude:
      return place.magnitude;
    case SortKey::kRightAscension:
      return place.rightAscension;
    case SortKey::kDeclination:
      return -place.declination;
    case SortKey::kElongation:
      return -place.elongation;
    case SortKey::kDistance:
      return place.distanceEarth;
    case SortKey::kBest:
    case SortKey::kHours:
      break;  // the night's keys: the rows are ordered after the night (night_rows.h)
  }
  return 0;
}

template <class T>
bool Before(const T& a, const T& b, SortKey key) {
  const double ka = KeyOf(a.place, key), kb = KeyOf(b.place, key);
  if (ka != kb) return ka < kb;
  return a.order < b.order;
}

void KeepFirst(std::vector<Row>& rows, const ScanSettings& settings) {
  const auto before = [&](const Row& a, const Row& b) { return Before(a, b, settings.sort); };
  if (settings.limit && rows.size() > static_cast<std::size_t>(*settings.limit)) {
    const auto keep = static_cast<std::ptrdiff_t>(*settings.limit);
    std::nth_element(rows.begin(), rows.begin() + keep - 1, rows.end(), before);
    rows.resize(static_cast<std::size_t>(keep));
  }
}

// The rows in the order of `key`: their keys sorted, then the rows moved
// into that order once each, rather than moved about by the sort.
void SortRows(std::vector<Row>& rows, SortKey key) {
  // The comparisons of Before, on the key alone.
  struct Key {
    double key;
    std::uint64_t order;
    std::size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    keys.push_back({KeyOf(rows[i].place, key), rows[i].order, i});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.key != b.key) return a.key < b.key;
    return a.order < b.order;
  });
  // In place, cycle by cycle (a second list of rows would double the
  // memory): position j takes the row keys[j].index, and is then marked done
  // by pointing to itself.
  for (std::size_t start = 0; start < keys.size(); ++start) {
    if (keys[start].index == start) continue;
    Row held = std::move(rows[start]);
    std::size_t at = start;
    while (keys[at].index != start) {
      const std::size_t from = keys[at].index;
      rows[at] = std::move(rows[from]);
      keys[at].index = at;
      at = from;
    }
    rows[at] = std::move(held);
    keys[at].index = at;
  }
}

void NoteBroken(BlockResult& result, std::uint64_t line, std::string why) {
  ++result.broken;
  if (result.firstBroken.size() < kBrokenListed)
    result.firstBroken.push_back({line, std::move(why)});
}

std::string ComputingFault(const astro::ArithmeticError& error) {
  return std::string("cannot be computed: error ") + std::to_string(error.code) + " in " +
         error.where;
}

// One line after the header that the bound did not pass over: read whole
// (an object or a broken line) and, where it passes the limits, among the
// candidates. `numbers` are those of the quick reading where the bound took
// them.
void ReadLine(std::string_view line, std::optional<catalogue::MpcorbNumbers>& numbers,
              std::uint64_t lineInBlock, std::uint64_t blockId, const ScanSettings& settings,
              BlockResult& result, std::vector<Candidate>& candidates) {
  const bool comet = catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line);
  if (!numbers && !comet) numbers = catalogue::QuickMpcorbNumbers(line);
  std::optional<SkyObject> object;
  bool named = false;
  if (numbers) {
    // The numbers read quickly; the rest of the line checked as the full
    // reading checks it.
    if (!catalogue::MpcorbLayoutSoundAfterQuickReading(line)) {
      if (std::optional<std::string> fault = LayoutFault(line)) {
        result.anyOrbitLine = true;
        NoteBroken(result, lineInBlock, std::move(*fault));
        return;
      }
    }
    object = ObjectOfNumbers(*numbers);
  } else if (!comet && catalogue::KindOfLine(line) == catalogue::LineKind::kBlank) {
    return;
  }
  if (!object) {
    ReadObjectResult read = ReadObject(line, comet ? ObjectKind::kComet : ObjectKind::kMinorPlanet);
    if (!read.object) {
      if (!result.anyOrbitLine && LooksLikeOrbitLine(line)) result.anyOrbitLine = true;
      NoteBroken(result, lineInBlock, std::move(read.fault));
      return;
    }
    object = std::move(read.object);
    named = true;
  }
  result.anyOrbitLine = true;
  SkyPlace place;
  if (settings.precise) {
    // Placed with the others of the block (PreciseCandidates).
    ++result.objects;
    candidates.emplace_back(std::move(*object), place, (blockId << kLineBits) | lineInBlock,
                            lineInBlock, line, named, false);
    return;
  }
  try {
    place = PlaceOnDate(*object, settings.moment);
    if (!settings.laterEquinox) ReferToEquinox(place, settings.moment);
  } catch (const astro::ArithmeticError& error) {
    NoteBroken(result, lineInBlock, ComputingFault(error));
    return;
  }
  ++result.objects;
  if (!Passes(place, settings.limits)) return;
  candidates.emplace_back(std::move(*object), place, (blockId << kLineBits) | lineInBlock,
                          lineInBlock, line, named, settings.laterEquinox);
}

// Whether the object whose heliocentric state at the moment is `state`
// cannot be brighter than the limit, told before the light time and the
// place (most of the objects the bound reads are faint): the place is that
// of the state moved back by the light time tau <= 1.01 (delta + 0.01) / c,
// so r and delta are each within |v| tau (+ 1e-5 AU for the Sun's own motion
// and the curvature of the path) of those of the state; the phase term of H,
// G never brightens (G from 0 to 1), a comet's 2.5 n log r not for n >= 0.
bool CannotReachFromState(const precise::State& state, const precise::Photometry& photometry,
                          const ScanSettings& settings) {
  constexpr double kLight = 173.1446;  // AU a day
  const bool slopeKnown =
      photometry.comet ? photometry.slope >= 0 : photometry.slope >= 0 && photometry.slope <= 1;
  if (!slopeKnown) return false;
  const precise::Vec3 fromEarth = state.position - settings.seenNow.earth.heliocentric.position;
  const double r = precise::Norm(state.position), delta = precise::Norm(fromEarth);
  const double tau = 1.01 * (delta + 0.01) / kLight;
  const double shift = precise::Norm(state.velocity) * tau + 1e-5;
  const double rLow = r - shift, deltaLow = delta - shift;
  if (!(rLow > 0 && deltaLow > 0)) return false;
  const double floor = photometry.comet ? photometry.absMagnitude + 5 * std::log10(deltaLow) +
                                              2.5 * photometry.slope * std::log10(rLow)
                                        : photometry.absMagnitude + 5 * std::log10(rLow * deltaLow);
  // 1e-6 magnitudes for the rounding of the two computations.
  return floor - 1e-6 >= settings.limits.brighter;
}

// The candidates of a block placed by the precise model, integrated together
// in chunks; those that fail are broken lines naming why, those that do not
// pass the limits are dropped.
void PreciseCandidates(std::vector<Candidate>& candidates, const ScanSettings& settings,
                       BlockResult& result) {
  constexpr std::size_t kChunk = 4096;
  // One table for each thread: its nodes come as the integrations ask.
  thread_local precise::PlanetTable planets;
  const precise::Equinox equinox =
      settings.moment.equinoxOfDate ? precise::Equinox::kDate : precise::Equinox::kJ2000;
  std::vector<precise::OrbitElements> elements;
  std::size_t kept = 0;
  for (std::size_t from = 0; from < candidates.size(); from += kChunk) {
    const std::size_t to = std::min(candidates.size(), from + kChunk);
    elements.clear();
    for (std::size_t i = from; i < to; ++i)
      elements.push_back(PreciseElements(candidates[i].object));
    const std::vector<precise::Propagated> moved =
        precise::PropagateMany(elements, settings.seenNow.instant.tt, planets);
    for (std::size_t i = from; i < to; ++i) {
      Candidate& c = candidates[i];
      const precise::Propagated& p = moved[i - from];
      if (p.state && CannotReachFromState(*p.state, PhotometryOf(c.object), settings)) continue;
      std::optional<precise::Place> place;
      if (p.state) {
        place = precise::Observe(*p.state, settings.seenNow, settings.seenLater,
                                 PhotometryOf(c.object), equinox);
      }
      if (!place) {
        --result.objects;
        NoteBroken(
            result, c.line,
            "cannot be computed: " + (p.state ? std::string("no light time found") : p.error));
        continue;
      }
      c.place.rightAscension = place->rightAscension;
      c.place.declination = place->declination;
      c.place.distanceEarth = place->distanceEarth;
      c.place.distanceSun = place->distanceSun;
      c.place.elongation = place->elongation;
      c.place.phaseAngle = place->phaseAngle;
      c.place.magnitude = place->magnitude;
      c.place.motion = place->motion;
      c.place.positionAngle = place->positionAngle;
      if (!Passes(c.place, settings.limits)) continue;
      if (settings.keepOrbits) c.state = p.state;
      if (kept != i) candidates[kept] = std::move(c);
      ++kept;
    }
  }
  candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(kept), candidates.end());
}

// A candidate read whole and with its motion: a row, or a broken line.
bool Complete(Candidate& c, const ScanSettings& settings, BlockResult& result) {
  if (!c.named) AddMinorPlanetNames(c.text, c.object);
  if (c.ofDate) ReferToEquinox(c.place, settings.moment);
  try {
    if (!settings.precise) AddMotion(c.object, settings.moment, c.place);
  } catch (const astro::ArithmeticError& error) {
    --result.objects;
    NoteBroken(result, c.line, ComputingFault(error));
    return false;
  }
  Row row;
  if (settings.keepOrbits) {
    auto orbit = std::make_shared<RowOrbit>();
    orbit->elements = PreciseElements(c.object);
    orbit->photometry = PhotometryOf(c.object);
    std::optional<precise::State> state = c.state;
    if (!state) {
      // The fixed ellipse to the moment.
      state = precise::StateAtEpoch(orbit->elements);
      if (state) {
        state = precise::TwoBody(
            *state, precise::FromUtc(settings.moment.julianDay).tt - orbit->elements.epoch);
      }
    }
    if (!state) {
      --result.objects;
      NoteBroken(result, c.line, "cannot be computed: its elements give no orbit");
      return false;
    }
    orbit->state = *state;
    row.orbit = std::move(orbit);
  }
  row.designation = std::move(c.object.designation);
  row.name = std::move(c.object.name);
  row.fileName = std::move(c.object.fileName);
  row.place = c.place;
  row.epochJulianDay = c.object.epochJulianDay;
  row.order = c.order;
  result.rows.push_back(std::move(row));
  return true;
}

// The rows of a block's candidates: all of them, or with a limit the first
// ones in the order, read whole in that order until enough are rows (a
// line found broken there makes room for the next).
void MakeRows(std::vector<Candidate>& candidates, const ScanSettings& settings,
              BlockResult& result) {
  if (!settings.limit) {
    result.rows.reserve(result.rows.size() + candidates.size());
    for (Candidate& c : candidates) Complete(c, settings, result);
    return;
  }
  // Ordered by their keys alone: the candidates themselves stay in place.
  struct Key {
    SkyPlace place;
    std::uint64_t order;
    std::size_t index;
  };
  thread_local std::vector<Key> keys;
  keys.clear();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    keys.push_back(Key{candidates[i].place, candidates[i].order, i});
  }
  const auto before = [&](const Key& a, const Key& b) { return Before(a, b, settings.sort); };
  const auto wanted = static_cast<std::size_t>(*settings.limit);
  std::size_t from = 0;  // candidates before it are done
  while (result.rows.size() < wanted && from < keys.size()) {
    const std::size_t take = std::min(wanted - result.rows.size(), keys.size() - from);
    const auto first = keys.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = first + static_cast<std::ptrdiff_t>(take);
    if (last != keys.end()) std::nth_element(first, last - 1, keys.end(), before);
    std::sort(first, last, before);
    for (auto it = first; it != last; ++it) Complete(candidates[it->index], settings, result);
    from += take;
  }
}

// The bounds a line goes through: for the precise model a second one, with
// the wider slack of epochs farther from the date, sees the lines the first
// one reads.
struct Bounds {
  MagnitudeBound first;
  std::optional<MagnitudeBound> second;
};

void ReadBlock(const Block& block, const ScanSettings& settings, const Bounds& bounds) {
  const MagnitudeBound& bound = bounds.first;
  BlockResult& result = *block.result;
  // Kept from block to block: its memory is reused.
  thread_local std::vector<Candidate> candidates;
  candidates.clear();
  const char* const base = block.data.data();
  std::uint64_t line = result.lines;  // the header lines before
  std::size_t start = block.begin;    // of the next line; the block ends with a line end
  const bool useBound = settings.useBound;
  std::uint64_t passedOver = 0;
  std::optional<catalogue::MpcorbNumbers> numbers;
  while (start < block.end) {
    const std::size_t at = static_cast<std::size_t>(
        static_cast<const char*>(std::memchr(base + start, '\n', block.end - start)) - base);
    const std::size_t length = at - start;
    const std::string_view text(base + start,
                                length > 0 && base[at - 1] == '\r' ? length - 1 : length);
    start = at + 1;
    ++line;
    // The bound is the first to see a line, and passes nearly all over.
    if (useBound &&
        (bound.Judge(text, numbers) == Verdict::kPassedOver ||
         (bounds.second && bounds.second->Judge(text, numbers) == Verdict::kPassedOver)))
        [[likely]] {
      ++passedOver;
    } else {
      if (!useBound) numbers.reset();
      ReadLine(text, numbers, line, block.id, settings, result, candidates);
    }
  }
  result.lines = line;
  result.passedOver += passedOver;
  result.anyOrbitLine = result.anyOrbitLine || passedOver > 0;
  if (settings.precise) PreciseCandidates(candidates, settings, result);
  MakeRows(candidates, settings, result);
}

// Hands blocks to the threads and takes them back.
class Pool {
 public:
  Pool(int threads, const ScanSettings& settings, const Bounds& bound)
      : settings_(settings), bound_(bound) {
    for (int i = 0; i < threads + 2; ++i) free_.push_back(std::make_unique<Block>());
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ready_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  std::unique_ptr<Block> Take() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !free_.empty(); });
    std::unique_ptr<Block> block = std::move(free_.back());
    free_.pop_back();
    return block;
  }
  void Give(std::unique_ptr<Block> block) {
    {
      std::lock_guard lock(mutex_);
      work_.push_back(std::move(block));
    }
    ready_.notify_one();
  }

 private:
  void Work() {
    for (;;) {
      std::unique_ptr<Block> block;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return done_ || !work_.empty(); });
        if (work_.empty()) return;
        block = std::move(work_.front());
        work_.pop_front();
      }
      ReadBlock(*block, settings_, bound_);
      {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(block));
      }
      returned_.notify_one();
    }
  }

  const ScanSettings& settings_;
  const Bounds& bound_;
  std::mutex mutex_;
  std::condition_variable ready_, returned_;
  std::deque<std::unique_ptr<Block>> work_;
  std::vector<std::unique_ptr<Block>> free_;
  std::vector<std::thread> workers_;
  bool done_ = false;
};

// Fills blocks from one source, each ending at a line end (or the input's
// end), and skips the header.
class BlockReader {
 public:
  BlockReader(Source& source, FileTally& tally) : source_(source), tally_(tally) {}

  // The next block into `block`; false at the end of the input.
  bool Next(Block& block, BlockResult& result) {
    std::vector<char>& data = block.data;
    data.resize(kBlockSize);
    std::size_t have = carry_.size();
    if (have > 0) std::memcpy(data.data(), carry_.data(), have);
    carry_.clear();
    while (!ended_ && have < data.size()) {
      try {
        const std::size_t got = source_.read(data.data() + have, data.size() - have);
        if (got == 0) ended_ = true;
        have += got;
      } catch (const SourceError& error) {
        // What was read before is read all the same; the file ends here.
        tally_.error = error.why;
        ended_ = true;
      }
    }
    if (have == 0) return false;
    std::size_t begin = 0;
    if (skipping_) {
      // The rest of a line longer than a block: read with its start, unless
      // it is too long for any catalogue.
      const void* newline = std::memchr(data.data(), '\n', have);
      const std::size_t rest =
          newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - data.data())
                  : have;
      longLength_ += rest;
      if (longLength_ > catalogue::kLongestAcceptedLine) {
        longStart_->tooLong = true;
        ended_ = true;
        return false;
      }
      if (newline == nullptr) {
        if (ended_) return false;
        block.begin = block.end = 0;
        return true;
      }
      begin = rest + 1;
      skipping_ = false;
    }
    std::size_t end = have;
    if (!ended_) {
      const char* last = static_cast<const char*>(memrchr(data.data() + begin, '\n', have - begin));
      if (last == nullptr) {
        skipping_ = true;  // a line longer than a block: read its start only
        longStart_ = &result;
        longLength_ = have - begin;
      } else {
        end = static_cast<std::size_t>(last - data.data()) + 1;
        carry_.assign(data.data() + end, data.data() + have);
      }
    }
    // The input's last line without a line end, and the start of a line
    // longer than a block, end here all the same.
    if (end > begin && data[end - 1] != '\n') {
      if (end == data.size()) {
        data.push_back('\n');
      } else {
        data[end] = '\n';
      }
      ++end;
    }
    block.begin = begin;
    block.end = end;
    if (inHeader_) SkipHeader(block, result);
    return true;
  }

 private:
  // Text before the first orbit line (a broken one too), or up to a line of
  // dashes, and blank lines there, are the catalogue's header.
  void SkipHeader(Block& block, BlockResult& result) {
    const char* const base = block.data.data();
    std::size_t at = block.begin;
    while (at < block.end) {
      const char* newline = static_cast<const char*>(std::memchr(base + at, '\n', block.end - at));
      const std::size_t lineEnd = newline ? static_cast<std::size_t>(newline - base) : block.end;
      std::size_t length = lineEnd - at;
      if (length > 0 && base[at + length - 1] == '\r') --length;
      const std::string_view line(base + at, length);
      if (LooksLikeOrbitLine(line)) {
        inHeader_ = false;
        tally_.anyOrbitLine = true;
        break;
      }
      // A broken orbit line ends the header too, and is read as one.
      if (MayBeBrokenOrbitLine(line)) {
        inHeader_ = false;
        break;
      }
      ++result.lines;
      at = newline ? lineEnd + 1 : block.end;
      if (catalogue::IsDashes(line)) {
        inHeader_ = false;
        break;
      }
    }
    block.begin = at;
  }

  Source& source_;
  FileTally& tally_;
  std::vector<char> carry_;
  bool ended_ = false;
  bool skipping_ = false;
  BlockResult* longStart_ = nullptr;  // the block where the line being skipped starts
  std::size_t longLength_ = 0;        // its bytes so far
  bool inHeader_ = true;
};

}  // namespace

double PlaceKey(const SkyPlace& place, SortKey key) { return KeyOf(place, key); }

bool RowBefore(const Row& a, const Row& b, SortKey key) { return Before(a, b, key); }

ScanOutcome Scan(std::vector<Source>& sources, const ScanSettings& given,
                 const std::function<void()>& afterBlock) {
  // Where neither a limit nor the order looks at RA or Dec, they are referred
  // to the output's equinox for the rows alone.
  ScanSettings settings = given;
  if (settings.precise) {
    const precise::Equinox equinox =
        settings.moment.equinoxOfDate ? precise::Equinox::kDate : precise::Equinox::kJ2000;
    const double utc = settings.moment.julianDay;
    settings.seenNow = precise::ObserverAt(precise::FromUtc(utc), equinox);
    settings.seenLater = precise::ObserverAt(precise::FromUtc(utc + 1.0 / 24.0), equinox);
  }
  settings.laterEquinox = given.limits.decMin <= -90 && given.limits.decMax >= 90 &&
                          given.sort != SortKey::kRightAscension &&
                          given.sort != SortKey::kDeclination;
  ScanOutcome outcome;
  std::deque<BlockResult> results;  // by block number; stable addresses
  const int threads = settings.jobs > 1 ? settings.jobs : 0;
  // The precise model's places may stand off the ellipse the floors are taken
  // from: the bounds then keep a slack, for the epochs within 30 days of the
  // date and within 250 days (the catalogue's shared epoch is within 200 days
  // of the dates asked).
  // The first also judges each line the slack leaves open by its own floor
  // near the date, for epochs within kPreciseViewSpan days of it.
  std::optional<PreciseView> view;
  if (settings.precise) {
    const precise::PlanetTable planets;
    view = PreciseViewAt(settings.seenNow, planets, kPreciseViewSpan);
  }
  Bounds bound{MagnitudeBound(settings.moment, settings.limits.brighter,
                              settings.precise ? NearEpochSlack() : DistanceSlack{}, view),
               std::nullopt};  // outlives the threads
  if (settings.precise)
    bound.second.emplace(settings.moment, settings.limits.brighter, FarEpochSlack());
  {
    std::optional<Pool> pool;
    if (threads > 0) pool.emplace(threads, settings, bound);
    Block inline_;
    for (std::size_t f = 0; f < sources.size(); ++f) {
      outcome.files.push_back(FileTally{sources[f].name, 0, 0, 0, {}, false, {}, 0});
      // Only this thread touches the tally while the file is read.
      FileTally& tally = outcome.files.back();
      BlockReader reader(sources[f], tally);
      for (;;) {
        std::unique_ptr<Block> owned = pool ? pool->Take() : nullptr;
        Block& block = owned ? *owned : inline_;
        results.emplace_back();
        BlockResult& result = results.back();
        result.file = f;
        const bool more = reader.Next(block, result);
        block.id = results.size() - 1;
        block.result = &result;
        if (!more) block.begin = block.end = 0;
        if (owned) {
          pool->Give(std::move(owned));
        } else {
          ReadBlock(block, settings, bound);
        }
        if (!more) break;
        if (afterBlock) afterBlock();
      }
    }
  }  // the threads are done

  std::vector<std::uint64_t> lineBase(sources.size(), 0);
  std::size_t total = 0;
  for (const BlockResult& result : results) total += result.rows.size();
  if (!settings.limit) outcome.rows.reserve(total);
  for (BlockResult& result : results) {
    FileTally& tally = outcome.files[result.file];
    tally.objects += result.objects;
    tally.passedOver += result.passedOver;
    tally.broken += result.broken;
    tally.anyOrbitLine = tally.anyOrbitLine || result.anyOrbitLine;
    for (BrokenLine& broken : result.firstBroken) {
      if (tally.firstBroken.size() >= kBrokenListed) break;
      broken.number += lineBase[result.file];
      tally.firstBroken.push_back(std::move(broken));
    }
    lineBase[result.file] += result.lines;
    // The line too long for a catalogue is the last of its block.
    if (result.tooLong && tally.error.empty()) {
      tally.error = catalogue::LineTooLong::Why();
      tally.errorLine = lineBase[result.file];
    }
    for (Row& row : result.rows) outcome.rows.push_back(std::move(row));
    std::vector<Row>().swap(result.rows);
    KeepFirst(outcome.rows, settings);
  }
  SortRows(outcome.rows, settings.sort);
  return outcome;
}

}  // namespace mpcfind
