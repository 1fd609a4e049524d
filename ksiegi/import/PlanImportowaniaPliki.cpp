// Importing files: the one-file import with its dispatch by extension, archives, the text readers in
// turn, the sources (files chosen, dropped, a folder) and the finish of an import: its own rows
// cleaned, the window closed and the documents counted.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/RozpakowanieZip.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/OknoWyboruPliku.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {

namespace fs = std::filesystem;
namespace k = kolumny::IMPORT;
namespace cz = ports::CzytnikiImportu;

namespace {

std::vector<std::string> nazwyPlikow(const std::vector<std::string>& pliki) {
  std::vector<std::string> nazwy;
  nazwy.reserve(pliki.size());
  for (const auto& p : pliki) nazwy.push_back(fs::path(p).filename().string());
  return nazwy;
}

constexpr std::array<std::string_view, 12> kRodzaje = {"INI", "CSV", "TXT",  "EPP", "XML",  "PDF",
                                                       "BMP", "JPG", "HEIC", "PNG", "JPEG", "ZIP"};
// Archives inside archives are unpacked this deep, no deeper.
constexpr int kZaglebienieArchiwow = 3;

}  // namespace

std::string PlanImportowania::rozszerzenie(const std::string& plik) {
  const std::string r = fs::path(plik).extension().string();
  return platform::Upper(r.empty() ? r : r.substr(1));
}

bool PlanImportowania::obslugiwanyRodzaj(const std::string& plik) {
  const std::string r = rozszerzenie(plik);
  return std::find(kRodzaje.begin(), kRodzaje.end(), r) != kRodzaje.end();
}

int PlanImportowania::importuj(const std::string& plik, bool cicho) {
  std::error_code blad;
  if (!fs::is_regular_file(plik, blad)) {
    platform::Niepowodzenie("Nie mogę odnaleźć pliku danych\r\n\r\n" + plik + "\r\n\r\ndo importowania.");
    return 0;
  }
  if (!obslugiwanyRodzaj(plik)) {
    platform::Niepowodzenie("Nierozpoznany typ importowanego pliku.\r\n\r\n" + plik);
    return 0;
  }
  std::unique_ptr<platform::OknoOczekiwania> czekaj;
  if (!cicho) czekaj = std::make_unique<platform::OknoOczekiwania>("Trwa importowanie danych");
  const size_t przed = zaimportowane_.size();
  int ile = 0;
  try {
    ile = importujPlik(plik);
  } catch (const std::exception& e) {
    // The document being staged goes whole; the documents before it stay and are counted.
    const std::string numer = numer_;
    porzuc();
    platform::Diagnostyka::raportujBlad(e);
    ile = static_cast<int>(zaimportowane_.size() - przed);
    const auto* archiwum = dynamic_cast<const RozpakowanieZip::BladArchiwum*>(&e);
    platform::Niepowodzenie(archiwum
                                ? std::string(e.what())
                                : "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku.\r\n\r\n" +
                                      plik + (numer.empty() ? std::string() : "\r\n\r\nDokument: " + numer) +
                                      "\r\n\r\n" + e.what() + "\r\n\r\nPlik może być nieprawidłowy.");
  }
  if (czekaj) zakonczImportowanie(ile, czekaj.release());
  return ile;
}

int PlanImportowania::importujPlik(const std::string& plik) {
  const std::string r = rozszerzenie(plik);
  const auto czytnik = [&](const cz::Czytnik& c) {
    // A reader not in this build takes no file.
    if (!platform::ClassRegistry::hasClassMethod(c.className(), c.method())) return 0;
    return c(shared_from_this(), plik);
  };
  if (r == "TXT") return importujTxt(plik);
  if (r == "CSV") return czytnik(cz::importujCsv);
  if (r == "INI") return czytnik(cz::importujIni);
  if (r == "EPP") return czytnik(cz::importujEpp);
  if (r == "XML") return czytnik(cz::importujXml);
  if (r == "PDF" || r == "BMP" || r == "JPG" || r == "JPEG" || r == "PNG") return importujOcr(plik);
  if (r == "ZIP") return importujZip(plik);
  if (r == "HEIC") return importujHeic(plik);
  return 0;
}

int PlanImportowania::importujTxt(const std::string& plik) {
  // The first reader that takes the file stages it; no file is staged twice by two readers.
  for (const cz::Czytnik* c : {&cz::ImportujSymfonia, &cz::ImportujKadryIPlace,
                               &cz::ImportujComarchErpKlasyka, &cz::importujSmallBusiness}) {
    if (!platform::ClassRegistry::hasClassMethod(c->className(), c->method())) continue;
    if (const int ile = (*c)(shared_from_this(), plik); ile != 0) return ile;
  }
  return 0;
}

int PlanImportowania::importujZip(const std::string& plik, int zaglebienie) {
  if (zaglebienie >= kZaglebienieArchiwow)
    throw RozpakowanieZip::BladArchiwum("Archiwum " + fs::path(plik).filename().string() +
                                        " nie zostało zaimportowane: zbyt wiele archiwów jedno w drugim.");
  const RozpakowanieZip zip(plik);
  int ile = 0;
  for (const std::string& p : zip.pliki()) {
    if (!obslugiwanyRodzaj(p)) continue;
    ile += rozszerzenie(p) == "ZIP" ? importujZip(p, zaglebienie + 1) : importujPlik(p);
  }
  return ile;
}

std::string PlanImportowania::powiadomienie(int ile) {
  if (ile <= 0) return "Nie zaimportowano żadnego dokumentu";
  if (ile == 1) return "Zaimportowano 1 dokument";
  const int d = ile % 10, s = ile % 100;
  const bool kilka = d >= 2 && d <= 4 && !(s >= 12 && s <= 14);
  return "Zaimportowano " + std::to_string(ile) + (kilka ? " dokumenty" : " dokumentów");
}

std::vector<std::pair<const platform::Column*, std::string>> PlanImportowania::poprawioneNazwy() {
  std::vector<std::pair<const platform::Column*, std::string>> zmiany;
  for (const platform::Column* c : {&k::NAZWA_SKR, &k::NAZWA_PEL, &k::NIP}) {
    const std::string t = platform::FieldC(*c);
    if (t.find_first_of("\r\n") == std::string::npos && platform::Lower(platform::AllTrim(t)) != "brak")
      continue;
    std::string nowy =
        platform::Replace(platform::Replace(platform::Replace(t, "\r\n", " "), "\r", " "), "\n", " ");
    if (platform::Lower(platform::AllTrim(nowy)) == "brak") nowy.clear();
    zmiany.emplace_back(c, std::move(nowy));
  }
  return zmiany;
}

bool PlanImportowania::maTresc() const {
  for (size_t i = 0; i < aStruct_.size(); ++i) {
    const std::string& nazwa = aStruct_[i].first;
    // The row's identity the writer gave it is no content either.
    if (nazwa == "KOLUMNA" || nazwa == "UID" || nazwa == platform::data::kKolumnaId ||
        nazwa == platform::data::kKolumnaRok)
      continue;
    const platform::Value v = platform::FieldGetPos(pozycjePol_[i]);
    // The writer's "not set" mark is no content.
    if (v.isNumber() && v.asNumber() == platform::Decimal(-1) &&
        (nazwa == "REJESTR" || nazwa == "KUP_P" || nazwa == "TYP_FAKT"))
      continue;
    if (!v.isEmpty()) return true;
  }
  return false;
}

void PlanImportowania::zakonczImportowanie(int ile, platform::Window* okno) {
  std::unique_ptr<platform::Window> zamknij(okno);
  zaimportowane_.clear();
  std::vector<long long> wiersze;
  wiersze.swap(doSprzatania_);
  // Only the rows the writer found to need it when it staged them are read again (no query of the
  // import's rows): each is locked, its texts mended, and it goes when nothing is left in it.
  if (ile > 0 && !wiersze.empty()) {
    platform::KontekstZbioru powrot;
    std::sort(wiersze.begin(), wiersze.end());
    wiersze.erase(std::unique(wiersze.begin(), wiersze.end()), wiersze.end());
    wybierz();
    for (const long long rekord : wiersze) {
      if (!platform::GoTo(rekord) || !platform::RecLock()) continue;
      for (const auto& [kolumna, tekst] : poprawioneNazwy())
        platform::FieldPut(*kolumna, platform::Value(tekst));
      if (!maTresc() && platform::UsunRekord()) {
        --ile;
        continue;
      }
      platform::RecUnlock();
    }
  }
  if (zamknij) zamknij->destroy();
  zamknij.reset();
  platform::Powiadomienie(powiadomienie(ile));
  wybierz();
  if (Przegladarka) {
    Przegladarka->RefreshAll();
    Przegladarka->skoczNaPoczatek();
  }
}

bool PlanImportowania::zgodaNaDodanie(bool zPliku) {
  wybierz();
  platform::GoTop();
  if (platform::Eof()) return true;
  return platform::Pytanie(
      std::string("W zestawieniu importowanych plików znajdują się już dokumenty.\r\n\r\n") +
      (zPliku ? "Jeżeli kontynuujesz dokumenty z pliku zostaną dodane do listy."
              : "Jeżeli kontynuujesz dokumenty z katalogu zostaną dodane do listy.") +
      "\r\n\r\nMożesz usunąć wszystkie dokumenty korzystając z funkcji \"Wyczyść\"."
      "\r\n\r\nCzy chcesz kontynuować?");
}

std::string PlanImportowania::katalogStartowy() const {
  const auto& o = platform::opcje();
  return o.KsiegowoscZapamietujKatalogImportowaniaZPliku == "U" ? std::string()
                                                                : o.KsiegowoscKatalogImportowaniaDokumentow;
}

void PlanImportowania::zapamietajKatalog(const std::string& katalog) {
  auto& o = platform::host().opcje;
  if (!o || o->KsiegowoscZapamietujKatalogImportowaniaZPliku == "U") return;
  o->KsiegowoscKatalogImportowaniaDokumentow = katalog;
}

int PlanImportowania::importujPliki(const std::vector<std::string>& pliki,
                                    const std::vector<std::string>& nazwy) {
  auto postep = std::make_unique<platform::OknoPostepu>(static_cast<long long>(pliki.size()),
                                                        "Trwa importowanie danych");
  int razem = 0;
  for (size_t i = 0; i < pliki.size(); ++i) {
    postep->setCaption("Trwa importowanie " + nazwy[i]);
    razem += importuj(pliki[i], true);
    postep->zrob();
    // The user's cancel: the file in hand is finished, the rest are left.
    if (!postep->isOpen()) break;
  }
  zakonczImportowanie(razem, postep.release());
  return razem;
}

void PlanImportowania::importujZPliku() {
  if (!zgodaNaDodanie(true)) return;
  static const platform::OknoWyboruPliku::Filtry kFiltry = {
      {"Plik importu danych wszystkich dostępnych formatach (*.ini, *.csv, *.txt, *.epp, *.xml, *.pdf, "
       "*.bmp, "
       "*.jpg, *.jpeg, *.png, *.heic *.zip)",
       "*.ini;*.csv;*.txt;*.epp;*.xml;*.pdf;*.bmp;*.jpg;*.jpeg;*.png;*.heic;*.zip"},
      {"Wszystkie pliki (*.*)", "*.*"}};
  const auto pliki = platform::OknoWyboruPliku::wybierz(
      "Importuj dane z pliku...", platform::OknoWyboruPliku::Rodzaj::Pliki, kFiltry, katalogStartowy(), this);
  if (pliki.empty()) return;
  zapamietajKatalog(fs::path(pliki.front()).parent_path().string());
  if (pliki.size() == 1) {
    importuj(pliki.front());
    return;
  }
  importujPliki(pliki, nazwyPlikow(pliki));
}

void PlanImportowania::importujZPlikow(const std::vector<std::string>& pliki) {
  if (!zgodaNaDodanie(false)) return;
  importujPliki(pliki, nazwyPlikow(pliki));
}

void PlanImportowania::importujZKatalogu() {
  if (!zgodaNaDodanie(false)) return;
  const auto wybrany = platform::OknoWyboruPliku::wybierz(
      "Wybierz katalog", platform::OknoWyboruPliku::Rodzaj::Katalog, {}, katalogStartowy(), this);
  if (wybrany.empty()) return;
  zapamietajKatalog(wybrany.front());
  // The folder's own visible files, in name order; nothing below it.
  std::vector<std::string> pliki;
  std::error_code blad;
  for (const auto& w : fs::directory_iterator(wybrany.front(), blad)) {
    const std::string nazwa = w.path().filename().string();
    if (!w.is_regular_file(blad) || nazwa.empty() || nazwa.front() == '.') continue;
    pliki.push_back(w.path().string());
  }
  std::sort(pliki.begin(), pliki.end());
  importujPliki(pliki, nazwyPlikow(pliki));
}

}  // namespace ksiegi
