#include "listing.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/catalogue_scan.h"
#include "catalogue/comet_line.h"
#include "catalogue/file_name.h"
#include "catalogue/line_kind.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < first) return {};
  return Trimmed(line.substr(first - 1, last - first + 1));
}

std::string ShownEpoch(const std::string& key) {
  if (key.size() != 8 || key.find(' ') != std::string::npos) return "-";
  return key.substr(0, 4) + "-" + key.substr(4, 2) + "-" + key.substr(6, 2);
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// Calls `print` with the listing line of each orbit line that is asked for.
template <typename Print>
class Lister {
 public:
  Lister(const Selection& selection, Print print)
      : selection_(selection), format_(CatalogueFormat()), print_(print) {}

  void operator()(std::string_view line) {
    if (IsBlankLine(line)) return;
    if (inHeader_) {
      if (IsDashes(line)) {
        inHeader_ = false;
        return;
      }
      if (!format_.looksLikeData(line)) return;
      inHeader_ = false;
      anyOrbitLine_ = true;
    }
    if (!selection_.queries().empty()) {
      if (!anyOrbitLine_) anyOrbitLine_ = format_.looksLikeData(line);
      selection_.Find(format_.keys(line, true), matches_);
      if (matches_.empty()) return;
    } else if (!format_.looksLikeData(line)) {
      return;
    } else {
      anyOrbitLine_ = true;
    }
    ++listed_;
    print_(ListingLine(line));
  }

  bool anyOrbitLine() const { return anyOrbitLine_; }
  std::uint64_t listed() const { return listed_; }

 private:
  const Selection& selection_;
  LineFormat format_;
  Print print_;
  std::vector<QueryMatch> matches_;
  bool inHeader_ = true;
  bool anyOrbitLine_ = false;
  std::uint64_t listed_ = 0;
};

}  // namespace

std::string ListingLine(std::string_view line) {
  std::string designation, name, h, file = "-";
  if (MayBeCometLine(line) && IsCometLine(line)) {
    const CometNames names = CometReadableNames(line);
    designation = Trimmed(names.designation);
    name = Trimmed(names.name);
    h = Columns(line, 92, 95);
    if (const ParsedComet parsed = ParseCometLine(line); parsed.orbit) {
      file = DefaultFileName(*parsed.orbit) + ".dat";
    }
  } else {
    const std::string readable = Columns(line, 167, 194);
    if (!readable.empty() && readable[0] == '(') {
      const std::size_t close = readable.find(')');
      designation = readable.substr(0, close == std::string::npos ? readable.size() : close + 1);
      name = close == std::string::npos ? std::string() : Trimmed(readable.substr(close + 1));
    } else {
      designation = readable.empty() ? Trimmed(MpcorbPackedKey(line)) : readable;
    }
    h = Columns(line, 9, 13);
    if (const ParsedOrbit parsed = ParseMpcorbLine(line); parsed.orbit) {
      file = DefaultFileName(*parsed.orbit) + ".dat";
    }
  }
  if (h.empty()) h = "-";
  if (name.empty()) name = "-";
  char text[256];
  std::snprintf(text, sizeof text, "%-12s  %-24s  %-10s  %5s  ", designation.c_str(), name.c_str(),
                ShownEpoch(EpochKey(line)).c_str(), h.c_str());
  return text + file + "\n";
}

int ListCatalogue(CatalogueInput& input, const Selection& selection, std::FILE* out,
                  std::FILE* err) {
  bool failed = false;
  const auto print = [&](const std::string& text) {
    if (!failed && std::fwrite(text.data(), 1, text.size(), out) != text.size()) failed = true;
  };
  Lister<decltype(print)> lister(selection, print);
  try {
    ForEachLine([&](char* into, std::size_t size) { return input.Read(into, size); }, lister);
  } catch (const LineTooLong& tooLong) {
    throw CatalogueError{input.name() + ":" + std::to_string(tooLong.line), LineTooLong::Why()};
  }
  if (failed || std::fflush(out) != 0 || std::ferror(out) != 0) {
    std::fprintf(err, "mpc2dat: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return 1;
  }
  if (!lister.anyOrbitLine()) {
    std::fprintf(err, "mpc2dat: %s: no line of the orbit catalogue formats\n",
                 input.name().c_str());
    return 2;
  }
  // As grep does: 1 when patterns were given and no object matched.
  return !selection.queries().empty() && lister.listed() == 0 ? 1 : 0;
}

std::string ListText(std::string_view text, const Selection& selection) {
  std::string out;
  const auto print = [&](const std::string& line) { out += line; };
  Lister<decltype(print)> lister(selection, print);
  ForEachLineOf(text, lister);
  return out;
}

}  // namespace mpc2dat
