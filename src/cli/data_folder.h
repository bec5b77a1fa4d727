#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cli {

// The user's home directory: $HOME, or the password database when HOME is
// unset or empty; empty when neither tells.
std::filesystem::path HomeFolder();

// A folder of element data files: daten/<kind> in the home directory
// ("klein" for minor planets, "komet" for comets); empty without a home.
std::filesystem::path DataFolder(std::string_view kind);

// `path` as a user would write it: the home directory abbreviated as "~"
// ("~/daten/klein/ceres.dat"); other paths as they are.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace cli
