// The printer set-up in the user's settings file.
#include "platform/print/UstawieniaDrukarki.h"

#include <filesystem>

#include "platform/core/Text.h"
#include "platform/services/IniFile.h"
#include "platform/services/PlikUzytkownika.h"

namespace platform {

namespace {

constexpr std::string_view kSection = "Drukarka";
constexpr std::string_view kCommand = "Polecenie";

}  // namespace

std::string UstawieniaDrukarki::sciezka() { return PlikUzytkownika("Drukarka.ini"); }

UstawieniaDrukarki UstawieniaDrukarki::wczytaj() {
  IniFile ini(sciezka());
  ini.load();
  return {AllTrim(ini.get(kSection, kCommand))};
}

bool UstawieniaDrukarki::zapisz(std::string& blad) const {
  const std::string path = sciezka();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  IniFile ini(path);
  if (!ini.load() && std::filesystem::exists(path)) {
    blad = "Nie można odczytać ustawień drukarki z pliku " + path + ": " + ini.error();
    return false;
  }
  const std::string command = AllTrim(polecenie);
  if (command.find_first_of("\r\n") != std::string::npos) {
    blad = "Polecenie drukowania musi być jednym wierszem";
    return false;
  }
  ini.set(kSection, kCommand, command);
  if (!ini.save()) {
    blad = "Nie można zapisać ustawień drukarki w pliku " + path + ": " + ini.error();
    return false;
  }
  return true;
}

}  // namespace platform
