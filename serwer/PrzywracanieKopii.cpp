// The restore's steps and its mark.
#include "serwer/PrzywracanieKopii.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/services/Proces.h"
#include "platform/services/ZapisPliku.h"
#include "platform/services/ZnacznikPrzywracania.h"
#include "serwer/KopiaDanych.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

void UsunPlikBazy(const fs::path& baza) {
  std::error_code ec;
  for (const char* koncowka : {"-wal", "-shm"}) fs::remove(baza.string() + koncowka, ec);
  fs::remove(baza, ec);
}

// Makes way for a file of the copy: a folder standing at its name (its data files, none in the copy,
// already removed), or a link to no folder at the name of one of its folders, would fail the move each
// time the console starts and keep the company locked.
void ZrobMiejsce(const std::string& root, const std::string& wzgledna) {
  const fs::path w(wzgledna);
  fs::path sciezka(root);
  for (auto czesc = w.begin(); czesc != w.end(); ++czesc) {
    sciezka /= *czesc;
    std::error_code ec;
    const fs::file_status wlasny = fs::symlink_status(sciezka, ec);
    if (ec || !fs::exists(wlasny)) return;
    if (std::next(czesc) == w.end()) {
      if (fs::is_directory(wlasny)) fs::remove_all(sciezka, ec);
      return;
    }
    if (!fs::is_directory(fs::status(sciezka, ec))) fs::remove(sciezka, ec);
  }
}

}  // namespace

PrzywracanieKopii::PrzywracanieKopii(std::string root, platform::DataBackend dane)
    : root_(platform::NormalizeFolder(std::move(root))), dane_(std::move(dane)) {}

std::string PrzywracanieKopii::katalogPrzywracania() const { return platform::KatalogPrzywracania(root_); }

Manifest PrzywracanieKopii::sprawdz(const std::string& plik) const { return OdczytArchiwum(plik).manifest(); }

void PrzywracanieKopii::przygotuj(const OdczytArchiwum& archiwum) const {
  const std::string katalog = katalogPrzywracania();
  std::error_code ec;
  fs::remove_all(katalog, ec);
  if (ec) throw BladKopii("Nie można usunąć katalogu " + katalog + ". Niczego nie przywrócono.");
  const Manifest& manifest = archiwum.manifest();
  if ((manifest.dane == "PostgreSQL") != (dane_.kind == platform::DataBackend::Kind::Sql)) {
    throw BladKopii(manifest.dane == "PostgreSQL"
                        ? "Kopia zawiera dane serwera SQL, a dane programu są zapisane w folderach lat. "
                          "Niczego nie przywrócono."
                        : "Kopia zawiera dane z folderów lat, a dane programu są zapisane na serwerze SQL. "
                          "Niczego nie przywrócono.");
  }
  try {
    archiwum.rozpakuj(katalog);
  } catch (...) {
    porzuc();
    throw;
  }
}

void PrzywracanieKopii::porzuc() const {
  std::error_code ec;
  fs::remove_all(katalogPrzywracania(), ec);
}

void PrzywracanieKopii::oznacz(const Manifest& manifest) const {
  // On the disk whole before it takes its name: after a power cut the mark is either missing (nothing
  // was changed yet) or whole, never an empty file that dokoncz would take for a restore stopped before
  // its mark while the company is half restored.
  const std::string znacznik = platform::ZnacznikPrzywracania(root_);
  const std::string zapisywany = znacznik + ".zapis";
  try {
    std::string blad;
    if (!platform::ZapiszPlikWCalosci(zapisywany, manifest.tekst(), blad)) throw BladKopii(blad);
    Utrwal(zapisywany);
    if (::rename(zapisywany.c_str(), znacznik.c_str()) != 0)
      throw BladKopii("Nie można zapisać pliku " + znacznik + ".");
    Utrwal(katalogPrzywracania());
  } catch (const BladKopii& e) {
    porzuc();
    throw BladKopii(std::string(e.what()) + " Niczego nie przywrócono.");
  }
}

void PrzywracanieKopii::przywroc(const Manifest& manifest) const {
  oznacz(manifest);
  const std::string katalog = katalogPrzywracania();
  if (manifest.dane == "PostgreSQL") {
    try {
      przywrocSchemat(katalog + kZrzutSQL);
    } catch (const BladKopii&) {
      // The schema's transaction was rolled back and no file was touched yet.
      porzuc();
      throw;
    }
  }
  zastosuj(manifest);
}

bool PrzywracanieKopii::dokoncz() const {
  const std::string katalog = katalogPrzywracania();
  std::error_code ec;
  if (!fs::exists(katalog, ec)) return false;
  std::ifstream in(platform::ZnacznikPrzywracania(root_), std::ios::binary);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  const auto manifest = in ? Manifest::czytaj(tekst.str()) : std::nullopt;
  if (!manifest) {
    // Stopped before its mark: the company was not touched.
    fs::remove_all(katalog, ec);
    return true;
  }
  zastosuj(*manifest);
  return true;
}

void PrzywracanieKopii::zastosuj(const Manifest& manifest) const {
  const std::string katalog = katalogPrzywracania();
  std::error_code ec;
  if (manifest.dane == "PostgreSQL") {
    // Written anew whenever the restore goes on: replacing the schema is one transaction.
    if (fs::exists(katalog + kZrzutSQL, ec)) przywrocSchemat(katalog + kZrzutSQL);
  }
  std::set<std::string> wKopii;
  for (const Manifest::Plik& p : manifest.pliki) {
    if (p.nazwa.starts_with("Dane/")) wKopii.insert(p.nazwa.substr(5));
  }
  std::vector<std::string> zbedne;
  PlikiDanych(root_, [&](const std::string& wzgledna, const std::string&) {
    if (!wKopii.contains(wzgledna)) zbedne.push_back(wzgledna);
  });
  for (const std::string& wzgledna : zbedne) {
    const fs::path sciezka = fs::path(root_) / wzgledna;
    if (JestBazaSQLite(sciezka.string())) {
      UsunPlikBazy(sciezka);
    } else {
      fs::remove(sciezka, ec);
    }
    if (fs::exists(sciezka, ec)) throw BladKopii("Nie można usunąć pliku " + sciezka.string() + ".");
  }
  for (const std::string& wzgledna : wKopii) {
    const fs::path z = fs::path(katalog) / "Dane" / wzgledna;
    const fs::path cel = fs::path(root_) / wzgledna;
    if (!fs::exists(z, ec)) continue;  // put in place before the restore was stopped
    ZrobMiejsce(root_, wzgledna);
    fs::create_directories(cel.parent_path(), ec);
    // One the disk damaged beyond reading is replaced whole below: the copy is what mends it.
    if (JestBazaSQLite(cel.string()) && fs::exists(cel, ec) && !BazaNieczytelna(cel.string())) {
      // Written over in place: the file, its locks and the programs' handles stay.
      KopiujBazeSQLite(z.string(), cel.string());
      fs::remove(z, ec);
      continue;
    }
    if (JestBazaSQLite(cel.string())) UsunPlikBazy(cel);
    fs::rename(z, cel, ec);
    if (ec) throw BladKopii("Nie można przenieść pliku " + z.string() + " do " + cel.string() + ".");
  }
  // The mark goes first: a folder without it is removed whole by dokoncz.
  fs::remove(platform::ZnacznikPrzywracania(root_), ec);
  fs::remove_all(katalog, ec);
}

void PrzywracanieKopii::przywrocSchemat(const std::string& zrzut) const {
  const platform::WynikProgramu wynik = platform::WykonajProgram(
      "psql", {"--no-psqlrc", "--quiet", "--single-transaction", "--set=ON_ERROR_STOP=on",
               "--dbname=" + dane_.conninfo,
               // a session that still reads the tables makes the restore fail, never wait for ever
               "--command=SET LOCAL lock_timeout = '60s'",
               "--command=DROP SCHEMA IF EXISTS \"" + dane_.schema + "\" CASCADE", "--file=" + zrzut});
  if (wynik.kod != 0)
    throw BladKopii("Nie można przywrócić danych na serwerze SQL (schemat " + dane_.schema + ", " +
                    platform::OpisZakonczenia("psql", wynik) + ").");
}

}  // namespace serwer
