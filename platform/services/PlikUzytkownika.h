// The user's own settings files, which belong to the user and not to a company: kept in
// $XDG_CONFIG_HOME/ksiegi/ ($HOME/.config/ksiegi/ when XDG_CONFIG_HOME is unset).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The path of the user's settings file of that name ("Drukarka.ini").
std::string PlikUzytkownika(std::string_view nazwa);

}  // namespace platform
