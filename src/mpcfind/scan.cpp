#include "mpcfind/scan.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "astro/arith.h"

namespace mpcfind {
namespace {

// Blocks of input handed to the threads: large enough to keep them busy,
// small enough to stay in the processor's cache.
constexpr std::size_t kBlockSize = std::size_t{1} << 19;
// Row orders: the block's number above, the line within it below.
constexpr int kLineBits = 24;

// What the lines of one block came to.
struct BlockResult {
  std::size_t file = 0;
  std::uint64_t lines = 0;  // lines in the block, header lines skipped before it included
  std::uint64_t objects = 0;
  std::uint64_t broken = 0;
  std::vector<BrokenLine> firstBroken;  // line numbers within the block, 1-based
  bool anyOrbitLine = false;
  std::vector<Row> rows;
};

struct Block {
  std::vector<char> data;
  std::size_t begin = 0, end = 0;  // the lines to be read
  std::uint64_t id = 0;
  BlockResult* result = nullptr;
};

bool Passes(const SkyPlace& p, const Limits& limits) {
  return p.magnitude < limits.brighter && p.elongation >= limits.elongationMin &&
         p.declination >= limits.decMin && p.declination <= limits.decMax;
}

double KeyOf(const Row& row, SortKey key) {
  switch (key) {
    case SortKey::kMagnitude:
      return row.place.magnitude;
    case SortKey::kRightAscension:
      return row.place.rightAscension;
    case SortKey::kDeclination:
      return -row.place.declination;
    case SortKey::kElongation:
      return -row.place.elongation;
    case SortKey::kDistance:
      return row.place.distanceEarth;
  }
  return 0;
}

void KeepFirst(std::vector<Row>& rows, const ScanSettings& settings) {
  const auto before = [&](const Row& a, const Row& b) { return RowBefore(a, b, settings.sort); };
  if (settings.limit && rows.size() > static_cast<std::size_t>(*settings.limit)) {
    const auto keep = static_cast<std::ptrdiff_t>(*settings.limit);
    std::nth_element(rows.begin(), rows.begin() + keep - 1, rows.end(), before);
    rows.resize(static_cast<std::size_t>(keep));
  }
}

void NoteBroken(BlockResult& result, std::uint64_t line, std::string why) {
  ++result.broken;
  if (result.firstBroken.size() < kBrokenListed)
    result.firstBroken.push_back({line, std::move(why)});
}

// One line after the header.
void ReadLine(std::string_view line, std::uint64_t lineInBlock, std::uint64_t blockId,
              const ScanSettings& settings, BlockResult& result) {
  const LineKind kind = KindOfLine(line);
  if (kind == LineKind::kBlank) return;
  const ObjectKind objectKind =
      kind == LineKind::kComet ? ObjectKind::kComet : ObjectKind::kMinorPlanet;
  const Moment& moment = settings.moment;
  if (settings.useBound && objectKind == ObjectKind::kMinorPlanet) {
    if (const auto fields = ReadBoundFields(line, objectKind)) {
      if (MinorPlanetMagnitudeFloor(*fields, moment) >= settings.limits.brighter) {
        ++result.objects;
        result.anyOrbitLine = true;
        return;
      }
    }
  }
  ReadObjectResult read = ReadObject(line, objectKind);
  if (!read.object) {
    if (!result.anyOrbitLine && LooksLikeOrbitLine(line)) result.anyOrbitLine = true;
    NoteBroken(result, lineInBlock, std::move(read.fault));
    return;
  }
  ++result.objects;
  result.anyOrbitLine = true;
  const SkyObject& object = *read.object;
  if (settings.useBound && objectKind == ObjectKind::kComet &&
      CometMagnitudeFloor(object.comet, moment) >= settings.limits.brighter) {
    return;
  }
  SkyPlace place;
  try {
    place = PlaceOf(object, moment);
  } catch (const astro::ArithmeticError& error) {
    --result.objects;
    NoteBroken(result, lineInBlock,
               std::string("cannot be computed: error ") + std::to_string(error.code) + " in " +
                   error.where);
    return;
  }
  if (!Passes(place, settings.limits)) return;
  Row row;
  row.designation = object.designation;
  row.name = object.name;
  row.fileName = object.fileName;
  row.place = place;
  row.order = (blockId << kLineBits) | lineInBlock;
  result.rows.push_back(std::move(row));
}

void ReadBlock(const Block& block, const ScanSettings& settings) {
  BlockResult& result = *block.result;
  const char* p = block.data.data() + block.begin;
  const char* const end = block.data.data() + block.end;
  std::uint64_t line = result.lines;  // the header lines before
  while (p < end) {
    const char* newline = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* lineEnd = newline ? newline : end;
    std::size_t length = static_cast<std::size_t>(lineEnd - p);
    if (length > 0 && p[length - 1] == '\r') --length;
    ++line;
    ReadLine(std::string_view(p, length), line, block.id, settings, result);
    p = newline ? newline + 1 : end;
  }
  result.lines = line;
  KeepFirst(result.rows, settings);
}

// Hands blocks to the threads and takes them back.
class Pool {
 public:
  Pool(int threads, const ScanSettings& settings) : settings_(settings) {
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
      ReadBlock(*block, settings_);
      {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(block));
      }
      returned_.notify_one();
    }
  }

  const ScanSettings& settings_;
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
    std::memcpy(data.data(), carry_.data(), have);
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
      // The rest of a line longer than a block: read with its start.
      const void* newline = std::memchr(data.data(), '\n', have);
      if (newline == nullptr) {
        if (ended_) return false;
        block.begin = block.end = 0;
        return true;
      }
      begin = static_cast<std::size_t>(static_cast<const char*>(newline) - data.data()) + 1;
      skipping_ = false;
    }
    std::size_t end = have;
    if (!ended_) {
      const char* last = static_cast<const char*>(memrchr(data.data() + begin, '\n', have - begin));
      if (last == nullptr) {
        skipping_ = true;  // a line longer than a block: read its start only
      } else {
        end = static_cast<std::size_t>(last - data.data()) + 1;
        carry_.assign(data.data() + end, data.data() + have);
      }
    }
    block.begin = begin;
    block.end = end;
    if (inHeader_) SkipHeader(block, result);
    return true;
  }

 private:
  // Text before the first orbit line, or up to a line of dashes, and blank
  // lines there, are the catalogue's header.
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
      ++result.lines;
      at = newline ? lineEnd + 1 : block.end;
      if (IsDashes(line)) {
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
  bool inHeader_ = true;
};

}  // namespace

bool RowBefore(const Row& a, const Row& b, SortKey key) {
  const double ka = KeyOf(a, key), kb = KeyOf(b, key);
  if (ka != kb) return ka < kb;
  return a.order < b.order;
}

ScanOutcome Scan(std::vector<Source>& sources, const ScanSettings& settings,
                 const std::function<void()>& afterBlock) {
  ScanOutcome outcome;
  std::deque<BlockResult> results;  // by block number; stable addresses
  const int threads = settings.jobs > 1 ? settings.jobs : 0;
  {
    std::optional<Pool> pool;
    if (threads > 0) pool.emplace(threads, settings);
    Block inline_;
    for (std::size_t f = 0; f < sources.size(); ++f) {
      outcome.files.push_back(FileTally{sources[f].name, 0, 0, {}, false, {}});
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
          ReadBlock(block, settings);
        }
        if (!more) break;
        if (afterBlock) afterBlock();
      }
    }
  }  // the threads are done

  std::vector<std::uint64_t> lineBase(sources.size(), 0);
  for (BlockResult& result : results) {
    FileTally& tally = outcome.files[result.file];
    tally.objects += result.objects;
    tally.broken += result.broken;
    tally.anyOrbitLine = tally.anyOrbitLine || result.anyOrbitLine;
    for (BrokenLine& broken : result.firstBroken) {
      if (tally.firstBroken.size() >= kBrokenListed) break;
      broken.number += lineBase[result.file];
      tally.firstBroken.push_back(std::move(broken));
    }
    lineBase[result.file] += result.lines;
    for (Row& row : result.rows) outcome.rows.push_back(std::move(row));
    KeepFirst(outcome.rows, settings);
  }
  std::sort(outcome.rows.begin(), outcome.rows.end(),
            [&](const Row& a, const Row& b) { return RowBefore(a, b, settings.sort); });
  return outcome;
}

}  // namespace mpcfind
