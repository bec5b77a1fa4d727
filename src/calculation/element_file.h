#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "body.h"
#include "console/console.h"
#include "console/text_file.h"

namespace calculation {

// The name of a body, as typed at the name prompt, holds at most this many
// characters.
inline constexpr std::size_t kMaxBodyName = 15;

// The folder of the element data files of `body`: daten/<kind> in the user's
// home directory ($HOME, or the password database when HOME is unset).
std::filesystem::path ElementFolder(const BodyDescription& body);

// Opens "<name>.dat" in `folder`: the exact name first, then, as file names
// were once case-blind, a unique match that differs only in case. The name is
// one file-name component: a name holding '/' or '\' opens nothing (error 2).
// A missing folder is error 3, a missing file error 2. The errors, also those
// of reading the file, name the folder or the file (the home directory as
// "~") and give the reason in words.
console::TextFile OpenElementFile(const std::filesystem::path& folder, std::string_view name);

// Reads the ten values of an element data file into `fields` by `rules`: a
// value that is no number is error 106, reported at the file's name.
void ReadElementValues(console::TextFile& file, const ElementFields& fields,
                       const ElementFileRules& rules);

// Asks for the body's name with the prompt of `body` (row 22), reads it (at
// most 15 characters, blanks kept), opens its file in `folder` and reads the
// ten values into `fields`.
void ReadElementFile(console::Console& console, const BodyDescription& body,
                     const std::filesystem::path& folder, std::string& name,
                     const ElementFields& fields);

}  // namespace calculation
