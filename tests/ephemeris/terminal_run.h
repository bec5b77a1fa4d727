#pragma once

// Shared pieces of the tests that run the real ephemeris program in tmux, on
// a pseudo-terminal and through pipes: a private home folder with the sample
// element files, the program's fixed screen texts, and helpers for looking at
// captured rows and transcripts.

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/process.h"

namespace ephemeris::terminal_test {

using namespace std::chrono_literals;

inline const std::string kEphemeris = EPHEMERIS_PROGRAM;
// An upper bound for anything to show up or end; the waits poll and end
// early, so this only matters when something is wrong (or the machine is
// very busy, as under the sanitizers with all tests running at once).
constexpr auto kLimit = 20s;

// A home folder of its own for one run, with daten/klein/ holding the sample
// element files; removed again at the end of the test.
class TempHome {
 public:
  TempHome() {
    static std::atomic<int> counter{0};
    path_ = (std::filesystem::temp_directory_path() /
             ("ephemeris-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
    const auto folder = std::filesystem::path(path_) / "daten" / "klein";
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(EPHEMERIS_SAMPLE_DATA)) {
      if (entry.path().extension() == ".dat") {
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
      }
    }
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;
  ~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  // The environment entry that points the program at this folder.
  std::string Env() const { return "HOME=" + path_; }

 private:
  std::string path_;
};

// ------------------------------------------------------------ screen texts

inline const std::string kTitleLastRow = "Zum Starten des Programmes Leertaste drücken";
inline const std::string kTableHeader =
    "      Datum      α [h min]     δ [°]     K-E [AE]   K-S [AE]     mag";
inline const std::string kFinalQuestion =
    "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :";

inline const std::string kYearPrompt =
    "          Jahr der Beobachtung                           : ";
inline const std::string kMonthPrompt =
    "          Monat der Beobachtung                          : ";
inline const std::string kDayPrompt = "          Tag der Beobachtung                            : ";
inline const std::string kStepPrompt =
    "          Zeitabstand der Berechnung in Tage             : ";
inline const std::string kFilePrompt =
    "          Wollen Sie die Datei benuzten (J/N) ?          : ";
inline const std::string kNamePrompt =
    "          Geben Sie den Namen des Kleinplaneten ein      : ";

struct FixedRow {
  int row;
  std::string text;
};

// The rows of the title screen whose text is fixed; rows 4 and 20 to 23 carry
// the program's own notice and sign-off.
inline const std::vector<FixedRow>& TitleFixedRows() {
  static const std::vector<FixedRow> rows = {
      {1, "V o r m e l q u a s t b a r o n d i t z a r i  1.0"},
      {2, std::string(50, '_')},
      {3, ""},
      {5, "Mit diesem Programm sind Sie in der Lage alle Kleinplaneten des"},
      {6, "Sonnensystems auf Ihre Position zu berechnen !"},
      {7, "Es werden Ellipsen nur berechnet !"},
      {8, "Alles was Sie dazu brauchen ist a: Das aktuelle Datum"},
      {9, std::string(32, ' ') + "b: Die Bahndaten des Kleinplaneten"},
      {10, "Die berechneten Werte beziehen sich auf das geozentrisch äquatoriale System"},
      {11, "und auf das aktuelle Äquinoktikum."},
      {12, "Die Ausgabe auf dem Bildschirm wird folgendermaßen erscheinen :"},
      {13, "1 1 1993    α = 23 h 30 min    δ = 24.2 °    K-E = 1.358 AE    K-S = 0.985 AE"},
      {14, "Datum = Berrechnetes Datum; α = Rektaszension; K-E = Abstand Planet Erde in AE"},
      {15, " δ = Deklination;  K-S = Abstand Planet Sonne in AE"},
      {16, "Ab dem eingegebenen Datum werden automatisch 24 Berechnungen"},
      {17, "im frei gewähltem Abstand von x Tagen durchgeführt."},
      {18, ""},
      {19, "Nun viel Spaß bei der Ephemeridenberechnung wünscht Euch"},
      {24, ""},
      {25, kTitleLastRow},
  };
  return rows;
}

// ------------------------------------------------------------ helpers

// How many characters a UTF-8 text shows as (one cell each here).
inline int Width(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The first `cells` characters of a UTF-8 text, trailing blanks removed.
inline std::string Cut(std::string_view utf8, int cells) {
  std::size_t end = 0;
  int n = 0;
  while (end < utf8.size()) {
    if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && n++ == cells) break;
    ++end;
  }
  std::string out(utf8.substr(0, end));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

inline std::string Dump(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& row : rows) out += "|" + row + "\n";
  return out;
}

// Row `row` (1-based), empty when there is none.
inline std::string RowOf(const std::vector<std::string>& rows, int row) {
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)]
                                                          : std::string();
}

// The program with `answers` typed through a pipe: the transcript and status.
inline testsupport::CommandResult RunPiped(const TempHome& home, std::string answers) {
  return testsupport::RunCommand(
      {kEphemeris},
      testsupport::CommandOptions().Input(std::move(answers)).Env(home.Env()).Timeout(kLimit));
}

// The 23 rows after the last table header of a transcript (fewer when the
// transcript ends early).
inline std::vector<std::string> LastTable(const std::vector<std::string>& transcript) {
  std::size_t header = transcript.size();
  for (std::size_t i = 0; i < transcript.size(); ++i) {
    if (transcript[i] == kTableHeader) header = i;
  }
  std::vector<std::string> rows;
  for (std::size_t i = header + 1; i < transcript.size() && rows.size() < 23; ++i) {
    rows.push_back(transcript[i]);
  }
  return rows;
}

}  // namespace ephemeris::terminal_test
