#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "astro/elements.h"
#include "console/console.h"
#include "console/text_file.h"

namespace ephemeris {

inline constexpr std::size_t kMaxPlanetName = 15;

// The folder of the element data files: daten/klein in the user's home
// directory ($HOME, or the password database when HOME is unset).
std::filesystem::path DefaultElementFolder();

// Opens "<name>.dat" in `folder`: the exact name first, then, as file names
// were once case-blind, a unique match that differs only in case. The name is
// one file-name component: a name holding '/' or '\' opens nothing (error 2).
// A missing folder is error 3, a missing file error 2. The errors, also those
// of reading the file, name the folder or the file (the home directory as
// "~") and give the reason in words.
console::TextFile OpenElementFile(const std::filesystem::path& folder, std::string_view name);

// Asks for the planet's name on row 22, reads it (at most 15 characters,
// blanks kept), and reads the ten elements from its file. An empty file
// leaves the elements as they were.
void ReadElementFile(console::Console& console, const std::filesystem::path& folder,
                     std::string& planetName, astro::ElementSet& elements);

// Reads the ten values of an element data file into `elements`; nothing when
// the file holds no data.
void ReadElements(console::TextFile& file, astro::ElementSet& elements);

}  // namespace ephemeris
