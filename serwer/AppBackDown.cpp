// The restore run.
#include "serwer/AppBackDown.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "platform/core/LocalTime.h"
#include "platform/data/DataSession.h"
#include "platform/services/Dialogs.h"
#include "serwer/AppBackUp.h"
#include "serwer/ArchiwumKopii.h"
#include "serwer/KopiaDanych.h"
#include "serwer/PrzywracanieKopii.h"
#include "serwer/Sciezki.h"
#include "serwer/Wersja.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

std::vector<long long> Czesci(const std::string& wersja) {
  std::vector<long long> czesci;
  std::istringstream in(wersja);
  std::string czesc;
  while (std::getline(in, czesc, '.')) czesci.push_back(std::atoll(czesc.c_str()));
  return czesci;
}

// The newest change of the data the copy would replace, as the copy's time is written; "" when none is
// as late as it. The root database is left out: administrative mode writes it on entering.
std::string ZmianaPoKopii(const std::string& root, const std::string& czasKopii) {
  std::string najnowsza;
  const auto zmiana = [&](const std::string& sciezka) {
    struct stat opis {};
    if (::stat(sciezka.c_str(), &opis) != 0) return;
    const std::string tekst = platform::LocalTimeText(std::chrono::system_clock::from_time_t(opis.st_mtime));
    // A change within the copy's second counts as later: asking once too often loses nothing.
    if (tekst >= czasKopii && tekst > najnowsza) najnowsza = tekst;
  };
  PlikiDanych(root, [&](const std::string& wzgledna, const std::string& sciezka) {
    if (wzgledna == platform::kDatabaseFileName || wzgledna == "Identyfikator") return;
    zmiana(sciezka);
    // A database's latest writes may wait in its write-ahead log, the database file itself untouched.
    zmiana(sciezka + "-wal");
  });
  return najnowsza;
}

}  // namespace

bool NowszaWersja(const std::string& wersjaKopii, const std::string& nasza) {
  return Czesci(wersjaKopii) > Czesci(nasza);
}

std::string AppBackDown::wykonaj(const std::string& plik) {
  if (!cBlad.empty()) return Zakoncz(cBlad, {});
  std::string wynik;
  bool przywrocono = false;
  std::string czasKopii;
  try {
    if (bWarunek && !bWarunek()) throw BladKopii("Warunek przywrócenia kopii nie jest spełniony.");
    const std::string root = platform::NormalizeFolder(cKatalogArchiwizacji);
    PrzywracanieKopii przywracanie(root, platform::CompanyBackend(root));
    przywracanie.dokoncz();
    const OdczytArchiwum archiwum(plik);
    const Manifest& m = archiwum.manifest();
    czasKopii = m.czas;
    if (NowszaWersja(m.wersja, kNumerWersji)) {
      throw BladKopii("Kopię wykonała nowsza wersja programu (" + m.wersja + ") niż ta (" + kNumerWersji +
                      "). Niczego nie przywrócono.");
    }
    const std::string firma = IdentyfikatorFirmy(root, false);
    if (firma.empty() ? JestFolderRoku(root) : firma != m.firma)
      throw BladKopii("Kopia pochodzi z innej firmy niż dane programu. Niczego nie przywrócono.");
    przywracanie.przygotuj(archiwum);
    // The server keeps no time of the schema's last change: there the user is always asked.
    const bool serwerSQL = platform::CompanyBackend(root).kind == platform::DataBackend::Kind::Sql;
    const std::string zmiana = ZmianaPoKopii(root, m.czas);
    if (JestFolderRoku(root) && (serwerSQL || !zmiana.empty())) {
      const std::string pytanie =
          (zmiana.empty() ? "Dane na serwerze SQL mogły zmienić się po wykonaniu kopii z " + m.czas + ". "
                          : "Dane zmieniono po wykonaniu kopii: kopia pochodzi z " + m.czas +
                                ", ostatnia zmiana danych z " + zmiana + ". ") +
          "Czy przywrócić kopię? Zmiany wprowadzone po jej wykonaniu zostaną utracone.";
      if (!platform::Pytanie(pytanie)) {
        przywracanie.porzuc();
        return {};
      }
    }
    przygotowanieDoPrzywroceniaKopiiBezpieczenstwa();
    przywrocono = true;
    przywracanie.przywroc(m);
  } catch (const std::exception& e) {
    wynik = std::string("Kopia bezpieczeństwa nie została przywrócona: ") + e.what();
  }
  if (przywrocono) poZakonczeniu();
  return Zakoncz(wynik, "Przywrócono kopię bezpieczeństwa z " + czasKopii + ".");
}

}  // namespace serwer
