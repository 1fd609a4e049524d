// The backup run.
#include "serwer/AppBackUp.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Clock.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Text.h"
#include "platform/data/DataSession.h"
#include "platform/services/Crypto.h"
#include "platform/services/ZapisPliku.h"
#include "serwer/ArchiwumKopii.h"
#include "serwer/KopiaDanych.h"
#include "serwer/PrzywracanieKopii.h"
#include "serwer/Wersja.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

constexpr const char* kPlikIdentyfikatora = "Identyfikator";

// Removes the work folder however the run ends.
struct KatalogRoboczy {
  std::string sciezka;
  ~KatalogRoboczy() {
    std::error_code ec;
    fs::remove_all(sciezka, ec);
  }
};

// The folder as the disk resolves it: "..", or a link, may name the data folder otherwise.
std::string KatalogRzeczywisty(const fs::path& katalog) {
  std::error_code ec;
  const fs::path rzeczywisty = fs::weakly_canonical(katalog, ec);
  return platform::NormalizeFolder((ec ? katalog.lexically_normal() : rzeczywisty).string());
}

}  // namespace

std::string IdentyfikatorFirmy(const std::string& root, bool utworz) {
  const std::string sciezka = platform::NormalizeFolder(root) + kPlikIdentyfikatora;
  std::ifstream in(sciezka, std::ios::binary);
  std::string id;
  if (in) std::getline(in, id);
  if (!id.empty() || !utworz) return id;
  const std::string bajty = platform::crypto::RandomBytes(16);
  static constexpr char kCyfry[] = "0123456789abcdef";
  for (const unsigned char c : bajty) {
    id += kCyfry[c >> 4];
    id += kCyfry[c & 15];
  }
  std::string blad;
  if (!platform::ZapiszPlikWCalosci(sciezka, id + "\n", blad)) throw BladKopii(blad);
  return id;
}

std::string AppBackUp::wykonaj(const std::string& plik) {
  if (!cBlad.empty()) return Zakoncz(cBlad, {});
  std::string wynik;
  try {
    if (bWarunek && !bWarunek()) throw BladKopii("Warunek wykonania kopii nie jest spełniony.");
    const std::string root = fs::path(cKatalogArchiwizacji).parent_path().string() + "/";
    // An empty name is refused before the path is made absolute, which would fail in English.
    const fs::path cel = plik.empty() ? fs::path() : fs::absolute(plik);
    const std::string katalogCelu = platform::NormalizeFolder(cel.parent_path().string());
    if (plik.empty() || KatalogRzeczywisty(katalogCelu).starts_with(KatalogRzeczywisty(root)))
      throw BladKopii("Kopii nie można zapisać w katalogu danych " + root + ".");
    const platform::DataBackend dane = platform::CompanyBackend(root);
    // A restore left unfinished is finished first: never a copy of half a company.
    PrzywracanieKopii(root, dane).dokoncz();
    przedRozpoczeciem();
    std::error_code ec;
    fs::create_directories(katalogCelu, ec);
    Manifest manifest;
    manifest.opis = cOpis;
    manifest.wersja = kNumerWersji;
    manifest.czas = platform::LocalTimeText(platform::Clock::now());
    manifest.firma = IdentyfikatorFirmy(root, true);
    manifest.dane = dane.kind == platform::DataBackend::Kind::Sql ? "PostgreSQL" : "FolderyLat";
    ZapisArchiwum archiwum(cel.string());
    KatalogRoboczy robocze{cel.string() + ".robocze"};
    fs::remove_all(robocze.sciezka, ec);
    fs::create_directories(robocze.sciezka, ec);
    DodajDaneDoKopii(root, dane, archiwum, robocze.sciezka);
    archiwum.zakoncz(manifest);
  } catch (const std::exception& e) {
    wynik = std::string("Kopia bezpieczeństwa nie została wykonana: ") + e.what();
  }
  poZakonczeniu();
  return Zakoncz(wynik, "Kopia bezpieczeństwa została zapisana w pliku " + plik + ".");
}

}  // namespace serwer
