// Window placements in the user's settings file.
#include "platform/ui/USTAWIENIAOKNA.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/IniFile.h"
#include "platform/services/PlikUzytkownika.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr std::string_view kPlik = "Okna.ini";
constexpr int kNajwiekszy = 20000;  // larger than any screen: a stored size beyond it is damage

std::optional<int> liczba(const IniFile& ini, std::string_view sekcja, std::string_view klucz) {
  const std::string tekst = ini.get(sekcja, klucz);
  int wynik = 0;
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), wynik);
  if (blad != std::errc() || koniec != tekst.data() + tekst.size()) return std::nullopt;
  return wynik;
}

}  // namespace

bool USTAWIENIAOKNA::zapisz(const Window& okno, std::string_view nazwa) {
  const std::string sciezka = PlikUzytkownika(kPlik);
  std::error_code blad;
  std::filesystem::create_directories(std::filesystem::path(sciezka).parent_path(), blad);
  IniFile ini(sciezka);
  if (!ini.load() && std::filesystem::exists(sciezka)) return false;
  const Size s = okno.currentSize();
  ini.set(nazwa, "X", std::to_string(okno.position().x));
  ini.set(nazwa, "Y", std::to_string(okno.position().y));
  ini.set(nazwa, "Szerokosc", std::to_string(s.width));
  ini.set(nazwa, "Wysokosc", std::to_string(s.height));
  return ini.save();
}

bool USTAWIENIAOKNA::odczytaj(Window& okno, std::string_view nazwa) {
  IniFile ini(PlikUzytkownika(kPlik));
  if (!ini.load()) return false;
  const auto x = liczba(ini, nazwa, "X");
  const auto y = liczba(ini, nazwa, "Y");
  const auto szerokosc = liczba(ini, nazwa, "Szerokosc");
  const auto wysokosc = liczba(ini, nazwa, "Wysokosc");
  if (!x || !y || !szerokosc || !wysokosc) return false;
  if (*szerokosc <= 0 || *wysokosc <= 0 || *szerokosc > kNajwiekszy || *wysokosc > kNajwiekszy) return false;
  okno.setPos(Point{*x, *y});
  okno.setSize(Size{*szerokosc, *wysokosc});
  okno.drawingArea().setSize(Size{*szerokosc, *wysokosc});
  return true;
}

}  // namespace platform
