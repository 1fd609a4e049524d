// The annual-settlement program's bridge, reachable by name as Vorlen().
#include "podstawy/owners/Vorlen.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/ZapisWartosci.h"
#include "platform/data/DataSession.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/OpenWeb.h"
#include "platform/services/Proces.h"
#include "platform/services/Rejestr.h"
#include "podstawy/owners/VQBinEksport.h"
#include "podstawy/owners/VQZestawFormularzy.h"

namespace fs = std::filesystem;

namespace podstawy {

using platform::Array;
using platform::Value;

namespace {

constexpr const char* kStronaPobrania = "https://www.korvane.pl/vorlen";

std::string tekst(const Array& wpis, Vorlen::Element e) {
  return wpis.size() > static_cast<size_t>(e) && wpis[e].isText() ? wpis[e].asText() : std::string();
}

fs::file_time_type czasPliku(const std::string& plik) {
  std::error_code blad;
  return fs::last_write_time(plik, blad);
}

// The data folder as the program takes it, and "-d" first while diagnostics are on.
std::vector<std::string> poczatekArgumentow() {
  std::vector<std::string> argumenty;
  if (platform::Diagnostyka::wlaczona) argumenty.emplace_back("-d");
  argumenty.emplace_back("-f");
  argumenty.push_back(platform::NormalizeFolder(platform::host().KatalogKorzenia));
  return argumenty;
}

bool brakProgramu(int rok, const std::string& program) {
  std::error_code blad;
  if (!program.empty() && fs::is_regular_file(program, blad)) return false;
  platform::Niepowodzenie("Program Vorlen " + std::to_string(rok) + " nie jest zainstalowany" +
                          (program.empty() ? std::string(".") : " (brak pliku " + program + ")."));
  return true;
}

}  // namespace

std::string Vorlen::instPath(std::optional<int> rok) {
  const int r = rok.value_or(platform::Date::today().year() - 1);
  return platform::QUERYREGISTRY("HKEY_CURRENT_USER", "Software\\Vorlen " + std::to_string(r), "InstPath");
}

bool Vorlen::pobierz(std::optional<int> /*rok*/) { return platform::OpenWeb(kStronaPobrania); }

std::string Vorlen::program(int rok) {
  if (rok >= kPierwszyRokWFolderzeProgramu)
    return platform::host().KatalogProgramu + "Vq" + std::to_string(rok) + ".exe";
  const std::string folder = instPath(rok);
  return folder.empty() ? std::string() : folder + "/Rok.exe";
}

bool Vorlen::jestZainstalowane(int rok) {
  const std::string plik = program(rok);
  std::error_code blad;
  return !plik.empty() && fs::is_regular_file(plik, blad);
}

bool Vorlen::uruchom(int rok, const Array& argumenty) {
  const std::string plik = program(rok);
  if (brakProgramu(rok, plik)) return false;
  std::vector<std::string> wiersz;
  if (rok >= kPierwszyRokWFolderzeProgramu) {
    wiersz = poczatekArgumentow();
    for (const Value& a : argumenty) {
      if (a.isText()) {
        wiersz.push_back(a.asText());
      } else if (a.isArray() && a.asArray().size() == 2 && a.asArray()[0].isText() &&
                 a.asArray()[1].isText()) {
        wiersz.push_back("-" + a.asArray()[0].asText());
        wiersz.push_back(a.asArray()[1].asText());
      } else {
        platform::Diagnostyka::asercja(false, "Vorlen:uruchom: argument ani tekst, ani para tekstów");
      }
    }
  }
  std::string blad;
  if (platform::UruchomOdlaczony(plik, wiersz, &blad)) return true;
  platform::Niepowodzenie("Nie można uruchomić programu Vorlen " + std::to_string(rok) + ": " + blad);
  return false;
}

std::string Vorlen::folderZestawien(int rok) {
  return platform::host().KatalogKorzenia + std::to_string(rok) + "/Vorlen";
}

Array Vorlen::WczytajInformacjeOZestawieniach(int rok, std::optional<bool> wszystkieKopie) {
  const std::string folder = folderZestawien(rok);
  std::vector<std::string> nazwy;
  std::error_code blad;
  for (fs::directory_iterator it(folder, blad), koniec; !blad && it != koniec; it.increment(blad)) {
    const std::string nazwa = it->path().filename().string();
    if (platform::Lower(it->path().extension().string()) == ".pit") nazwy.push_back(nazwa);
  }
  std::sort(nazwy.begin(), nazwy.end());
  std::vector<Array> wpisy;
  for (const std::string& nazwa : nazwy) {
    const Value wpis = WczytajInformacjeOZestawieniu((fs::path(folder) / nazwa).string());
    if (wpis.isArray()) wpisy.push_back(wpis.asArray());
  }
  std::stable_sort(wpisy.begin(), wpisy.end(), przed);
  Array wynik;
  for (const Array& wpis : wpisy) {
    const std::string id = tekst(wpis, Identyfikator);
    // A statement without identifier is no one's copy.
    const bool kopia = !wszystkieKopie.value_or(false) && !id.empty() &&
                       std::any_of(wynik.begin(), wynik.end(),
                                   [&id](const Value& w) { return tekst(w.asArray(), Identyfikator) == id; });
    if (!kopia) wynik.emplace_back(wpis);
  }
  return wynik;
}

Value Vorlen::WczytajInformacjeOZestawieniu(const std::string& plik) {
  std::ifstream wejscie(plik, std::ios::binary);
  if (!wejscie) return {};
  std::ostringstream bajty;
  bajty << wejscie.rdbuf();
  Value zapis;
  try {
    zapis = platform::BIN2VAR(bajty.str());
  } catch (const std::exception&) {
    return {};
  }
  if (!zapis.isArray() || zapis.asArray().size() < 2 || !zapis.asArray()[0].isObject() ||
      !zapis.asArray()[1].isArray())
    return {};
  const auto naglowek = std::dynamic_pointer_cast<VQZestawFormularzy>(zapis.asArray()[0].asObject());
  if (!naglowek) return {};
  VQBinEksport dane(zapis.asArray()[1]);
  if (dane.CzytajC() != "Wersja" || dane.CzytajN() < platform::Decimal(25)) return {};
  dane.CzytajC();
  Array wpis(kElementow);
  wpis[Rodzaj] = Value(3);
  wpis[Plik] = Value(plik);
  wpis[Modyfikacja] = Value(naglowek->dataModyfikacji);
  for (Element e : {Identyfikator, Tekst5, Opis, Tekst7}) wpis[e] = Value(dane.CzytajC());
  dane.CzytajC();
  const std::string imie = dane.CzytajC();
  const std::string nazwisko = dane.CzytajC();
  wpis[Imie] = Value(imie);
  wpis[Nazwisko] = Value(nazwisko);
  wpis[Klucz] = Value(nazwisko + " " + imie);
  wpis[Nazwa] = Value(imie + " " + nazwisko);
  return Value(std::move(wpis));
}

platform::Date Vorlen::ZInfoZestawieniaDataModyfikacji(const Array& wpis) {
  const std::string data = tekst(wpis, Modyfikacja);
  return platform::ParsujDate(data.substr(0, data.find(' ')));
}

std::string Vorlen::ZInfoZestawieniaInformacja(const Array& wpis) { return tekst(wpis, Opis); }

std::string Vorlen::ZInfoZestawieniaPlik(const Array& wpis) { return tekst(wpis, Plik); }

bool Vorlen::przed(const Array& a, const Array& b) {
  if (tekst(a, Klucz) != tekst(b, Klucz)) return tekst(a, Klucz) < tekst(b, Klucz);
  if (tekst(a, Identyfikator) != tekst(b, Identyfikator))
    return tekst(a, Identyfikator) < tekst(b, Identyfikator);
  const std::string pa = tekst(a, Plik);
  const std::string pb = tekst(b, Plik);
  if (pa.size() != pb.size()) {
    const auto ta = czasPliku(pa);
    const auto tb = czasPliku(pb);
    return ta == tb ? pa.size() < pb.size() : ta > tb;
  }
  return tekst(a, Modyfikacja) > tekst(b, Modyfikacja);
}

bool Vorlen::DrukujZestawienieIUPODoPDF(int rok, const std::string& plik, const std::string& pdf) {
  const std::string program = platform::host().KatalogProgramu + "Vq" + std::to_string(rok) + ".exe";
  if (brakProgramu(rok, program)) return false;
  std::vector<std::string> wiersz = poczatekArgumentow();
  wiersz.insert(wiersz.end(), {"-pdf", pdf, plik});
  std::error_code blad;
  const bool byl = fs::exists(pdf, blad);
  const auto dawny = czasPliku(pdf);
  const platform::WynikProgramu wynik = platform::WykonajProgram(program, wiersz);
  if (wynik.kod != 0) {
    platform::Niepowodzenie("Program Vorlen " + std::to_string(rok) +
                            " nie wydrukował zestawienia (kod zakończenia " + std::to_string(wynik.kod) +
                            ").");
    return false;
  }
  // A file left from before and not written again is not the program's answer.
  if (!fs::is_regular_file(pdf, blad) || (byl && czasPliku(pdf) == dawny)) {
    platform::Niepowodzenie("Program Vorlen " + std::to_string(rok) + " nie utworzył pliku " + pdf + ".");
    return false;
  }
  return true;
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Vorlen")
        .classMethod("pobierz", &Vorlen::pobierz)
        .classMethod("uruchom", &Vorlen::uruchom)
        .classMethod("jestZainstalowane", &Vorlen::jestZainstalowane)
        .classMethod("WczytajInformacjeOZestawieniach", &Vorlen::WczytajInformacjeOZestawieniach)
        .classMethod("WczytajInformacjeOZestawieniu", &Vorlen::WczytajInformacjeOZestawieniu)
        .classMethod("ZInfoZestawieniaDataModyfikacji", &Vorlen::ZInfoZestawieniaDataModyfikacji)
        .classMethod("ZInfoZestawieniaInformacja", &Vorlen::ZInfoZestawieniaInformacja)
        .classMethod("ZInfoZestawieniaPlik", &Vorlen::ZInfoZestawieniaPlik)
        .classMethod("DrukujZestawienieIUPODoPDF", &Vorlen::DrukujZestawienieIUPODoPDF)};

}  // namespace

}  // namespace podstawy
