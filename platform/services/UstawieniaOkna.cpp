// Windows' positions and sizes in the user's Okna.ini.
#include "platform/services/UstawieniaOkna.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/services/IniFile.h"
#include "platform/services/PlikUzytkownika.h"

namespace platform {

namespace {

std::mutex gMutex;
std::map<std::string, PolozenieOkna> gZapamietane;  // remembered and not yet written

}  // namespace

std::optional<PolozenieOkna> UstawieniaOkna::odczytaj(const std::string& nazwa) {
  std::lock_guard lock(gMutex);
  if (const auto it = gZapamietane.find(nazwa); it != gZapamietane.end()) return it->second;
  IniFile plik(PlikUzytkownika("Okna.ini"));
  plik.load();
  const std::string tekst = plik.get("Okna", nazwa);
  PolozenieOkna p;
  char reszta = 0;
  if (std::sscanf(tekst.c_str(), "%d,%d,%d,%d%c", &p.x, &p.y, &p.szerokosc, &p.wysokosc, &reszta) != 4 ||
      p.szerokosc <= 0 || p.wysokosc <= 0)
    return std::nullopt;
  return p;
}

void UstawieniaOkna::zapamietaj(const std::string& nazwa, const PolozenieOkna& polozenie) {
  std::lock_guard lock(gMutex);
  gZapamietane[nazwa] = polozenie;
}

void UstawieniaOkna::zakoncz() {
  std::lock_guard lock(gMutex);
  if (gZapamietane.empty()) return;
  const std::string sciezka = PlikUzytkownika("Okna.ini");
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(sciezka).parent_path(), ec);
  IniFile plik(sciezka);
  plik.load();
  for (const auto& [nazwa, p] : gZapamietane) {
    plik.set("Okna", nazwa,
             std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.szerokosc) + "," +
                 std::to_string(p.wysokosc));
  }
  if (!plik.save())
    throw std::runtime_error("Nie można zapisać położenia okien w pliku " + sciezka + ": " + plik.error());
  gZapamietane.clear();
}

}  // namespace platform
