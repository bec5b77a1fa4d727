// Element data files with arbitrary contents, read once from memory and once
// from a real file in a temporary folder; both must give the same result.
//
// Input layout: the input is the file's contents, except that an input
// beginning with the byte 0xFE stands for 65536 - (second byte % 128) blanks
// followed by the rest of the input. The file is read in chunks of 64 KiB, so
// such an input puts its numbers across the first chunk boundary.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "calculation/element_file.h"
#include "console/errors.h"
#include "console/text_file.h"
#include "ephemeris/minor_planet.h"
#include "fuzz_support.h"

namespace {

using fuzzing::Require;

struct Outcome {
  int status = 0;  // 0, or the run-time error number
  std::array<double, 10> fields{};
};

Outcome Read(console::TextFile& file) {
  constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
  astro::ElementSet e{kUnset, kUnset, kUnset, kUnset, kUnset,
                      kUnset, kUnset, kUnset, kUnset, kUnset};
  Outcome outcome;
  try {
    ephemeris::ReadElements(file, e);
  } catch (const console::RunTimeError& error) {
    outcome.status = error.code;
  }
  outcome.fields = {e.epochYear,     e.epochMonth,  e.epochDay,      e.eccentricity,
                    e.semiMajorAxis, e.inclination, e.ascendingNode, e.argPerihelion,
                    e.meanAnomaly,   e.absMagnitude};
  return outcome;
}

const std::filesystem::path& Folder() {
  static const fuzzing::TempFolder folder("ephemeris-fuzz-elements");
  return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string contents(reinterpret_cast<const char*>(data), size);
  if (size >= 2 && data[0] == 0xFE) {
    contents = std::string(65536 - data[1] % 128, ' ') + contents.substr(2);
  }

  auto inMemory = console::TextFile::FromString(contents);
  const Outcome fromString = Read(inMemory);
  Require(fromString.status == 0 || fromString.status == console::kInvalidNumber,
          "reading elements ends normally or with error 106");
  if (fromString.status == 0) {
    const bool noData = contents.empty() || contents[0] == '\x1A';
    for (double field : fromString.fields) {
      // No data leaves every field as it was; otherwise all ten are set, to
      // finite values (a missing number reads as 0).
      Require(noData ? std::isnan(field) : std::isfinite(field),
              "all ten fields are set, or none when the file holds no data");
    }
  }

  fuzzing::WriteFile(Folder() / "f.dat", contents);
  console::TextFile onDisk = calculation::OpenElementFile(Folder(), "f");
  const Outcome fromFile = Read(onDisk);
  onDisk.Close();
  Require(fromFile.status == fromString.status, "a real file reads like its contents in memory");
  // Compared bit for bit: the unset fields are NaN on both sides.
  Require(
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are the point.
      std::memcmp(fromFile.fields.data(), fromString.fields.data(), sizeof fromFile.fields) == 0,
      "a real file gives the same fields as its contents in memory");
  return 0;
}
