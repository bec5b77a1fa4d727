// The whole ephemeris program driven by arbitrary keystrokes, with an element
// folder of a few fixed files and one file whose contents come from the input.
//
// Input layout: the keystrokes, then optionally the two bytes FF FF and the
// contents of "f.dat". Without that marker the folder has no "f.dat".
//
// Properties: the program ends (within a number of screen changes bounded by
// the number of keystrokes) with status 0 or a documented error number, and
// the element folder is left exactly as it was.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "console/console.h"
#include "console/program.h"
#include "console/scripted.h"
#include "ephemeris/program.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::Require;

constexpr std::string_view kFileMarker("\xFF\xFF", 2);

// The fixed files: the elements of Ceres, and files that reach the ends of
// the data and the failing steps of the arithmetic.
fs::path MakeFolder(const fs::path& root) {
  fs::path folder = root / "daten" / "klein";
  fs::create_directories(folder);
  const char* ceres =
      "2020\n5\n31.0\n0.0775571\n2.7676569\n10.58862\n80.28698\n73.73161\n162.68631\n3.4\n";
  fuzzing::WriteFile(folder / "ceres.dat", ceres);
  fuzzing::WriteFile(folder / "leer.dat", "");
  fuzzing::WriteFile(folder / "neun.dat",
                     "2020 5 31 0.0775571 2.7676569 10.58862 80.28698 73.73161 162.68631");
  fuzzing::WriteFile(folder / "null.dat",
                     "2020 5 31 0.0775571 0 10.58862 80.28698 73.73161 162.68631 3.4");
  fuzzing::WriteFile(folder / "eins.dat",
                     "2020 5 31 1 2.7676569 10.58862 80.28698 73.73161 162.68631 3.4");
  fuzzing::WriteFile(folder / "hyper.dat",
                     "2020 5 31 1.5 2.7676569 10.58862 80.28698 73.73161 162.68631 3.4");
  fuzzing::WriteFile(folder / "negativ.dat",
                     "2020 5 31 -0.5 -2.7676569 10.58862 80.28698 73.73161 162.68631 3.4");
  fuzzing::WriteFile(folder / "riesig.dat", "1e60 1e60 1e60 1e60 1e60 1e60 1e60 1e60 1e60 1e60");
  fuzzing::WriteFile(folder / "winzig.dat",
                     "2020 5 31 0.0775571 1e-60 10.58862 80.28698 73.73161 162.68631 3.4");
  fuzzing::WriteFile(folder / "komma.dat", "2020 5 31,0 0.0775571");
  fs::create_directory(folder / "ordner.dat");
  Require(::mkfifo((folder / "rohr.dat").c_str(), 0600) == 0, "a FIFO can be made");
  fs::create_symlink("ceres.dat", folder / "verweis.dat");
  return folder;
}

const fs::path& Folder() {
  static const fuzzing::TempFolder root("ephemeris-fuzz-dialogue");
  static const fs::path folder = MakeFolder(root.path());
  return folder;
}

// Counts what the program shows, to bound the work of one run.
class CountingDisplay : public console::Display {
 public:
  void Changed(const console::Screen&) override { ++changes; }
  std::size_t changes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t marker = input.find(kFileMarker);
  const std::string_view keys = input.substr(0, marker);

  const fs::path& folder = Folder();
  if (marker == std::string_view::npos) {
    std::error_code ignored;
    fs::remove(folder / "f.dat", ignored);
  } else {
    fuzzing::WriteFile(folder / "f.dat", input.substr(marker + kFileMarker.size()));
  }
  const auto before = fuzzing::Listing(folder);

  console::ScriptedKeys scripted(keys);
  CountingDisplay display;
  console::Console console(scripted, display);
  const int status = console::RunProgram(
      console, [&](console::Console& c) { ephemeris::RunEphemeris(c, folder); });

  Require(fuzzing::IsDocumentedStatus(status), "the program ends with 0 or a documented error");
  // A calculation takes at least a dozen keystrokes and shows well under a
  // thousand changes; any key is echoed with a few.
  Require(display.changes <= 1000 + 100 * keys.size(), "the work is bounded by the keystrokes");
  Require(fuzzing::Listing(folder) == before, "the element folder is left as it was");
  return 0;
}
