#include "element_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "cli/data_folder.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "dialogue.h"

namespace calculation {
namespace {

// Case folding of code page 437 letters that have two cases.
unsigned char Fold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A' + 'a');
  switch (c) {
    case 0x8E:
      return 0x84;  // Ä
    case 0x99:
      return 0x94;  // Ö
    case 0x9A:
      return 0x81;  // Ü
    case 0x80:
      return 0x87;  // Ç
    case 0x90:
      return 0x82;  // É
    case 0x8F:
      return 0x86;  // Å
    case 0x92:
      return 0x91;  // Æ
    case 0xA5:
      return 0xA4;  // Ñ
    default:
      return c;
  }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The one directory entry whose name matches `wanted` (code page 437) but for
// case; none when there is no such entry or more than one.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& folder,
                                                      std::string_view wanted) {
  std::optional<std::filesystem::path> found;
  std::error_code error;
  // Error codes rather than exceptions: a folder that cannot be listed simply
  // holds no match.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    const std::string cp437 = console::Utf8ToCp437(name);
    // Names that are not plain UTF-8 of code page 437 characters cannot be typed.
    if (console::Cp437ToUtf8(cp437) != name || !SameIgnoringCase(cp437, wanted)) continue;
    if (found) return std::nullopt;
    found = it->path();
  }
  return found;
}

}  // namespace

std::filesystem::path ElementFolder(const BodyDescription& body) {
  return cli::DataFolder(body.dataFolder);
}

console::TextFile OpenElementFile(const std::filesystem::path& folder, std::string_view name) {
  // The reports name the folder or the file, as the user would write it.
  const auto shown = [](const std::filesystem::path& path) {
    return console::Utf8ToCp437(cli::ShownPath(path));
  };
  struct stat info {};
  if (folder.empty()) {
    throw console::RunTimeError{console::kPathNotFound, "~", "no home directory"};
  }
  const bool exists = ::stat(folder.c_str(), &info) == 0;
  if (!exists || !S_ISDIR(info.st_mode)) {
    const int error = exists ? ENOTDIR : errno;
    throw console::RunTimeError{console::kPathNotFound, shown(folder), std::strerror(error)};
  }
  const std::string fileName = std::string(name) + ".dat";
  const std::filesystem::path path = folder / console::Cp437ToUtf8(fileName);
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    throw console::RunTimeError{console::kFileNotFound, shown(folder) + "/" + fileName,
                                "a name with '/' or '\\' names no file in the folder"};
  }
  try {
    return console::TextFile::Open(path, shown(path));
  } catch (const console::RunTimeError& error) {
    if (error.code != console::kFileNotFound) throw;
    const auto match = FindIgnoringCase(folder, fileName);
    if (!match) throw;
    return console::TextFile::Open(*match, shown(*match));
  }
}

void ReadElementValues(console::TextFile& file, const ElementFields& fields,
                       const ElementFileRules& rules) {
  const bool refuseShort = rules.shortFile == ShortFile::kRefused;
  if (!refuseShort && file.Eof()) return;
  const std::string where = file.name().empty() ? std::string(rules.where) : file.name();
  for (double* field : fields) {
    // The reader gives 0 for a value beyond the end of the data; where such a
    // zero would be taken for an element, a short file is refused.
    if (refuseShort && file.AtEndOfData()) {
      throw console::RunTimeError{console::kInputEnded, where, "fewer than ten numbers"};
    }
    *field = file.ReadReal(where);
  }
}

void ReadElementFile(console::Console& console, const BodyDescription& body,
                     const std::filesystem::path& folder, std::string& name,
                     const ElementFields& fields) {
  Say(console, body.namePrompt);
  name = console.ReadString(kMaxBodyName);
  console.DiscardLine();
  console::TextFile file = OpenElementFile(folder, name);
  ReadElementValues(file, fields, body.file);
  file.Close();
}

}  // namespace calculation
