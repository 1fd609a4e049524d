// Each attachment is fetched into a folder made for the section (never a fixed name in the shared
// temporary folder) and stored only once its document is staged; the folder goes with the object.
#include "ksiegi/import/text/ZalacznikiPortalu.h"

#include <stdlib.h>

#include <filesystem>

#include "ksiegi/import/KlientPortalu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"

namespace ksiegi {

namespace fs = std::filesystem;

namespace {

constexpr int kPar = 100;
constexpr size_t kDlugoscNazwy = 128;

}  // namespace

std::vector<ZalacznikiPortalu::Para> ZalacznikiPortalu::pary(const platform::IniFile& dane,
                                                             const std::string& sekcja) {
  std::vector<Para> wynik;
  for (int n = 1; n <= kPar; ++n) {
    const std::string klucz = "ZALACZNIK-" + std::to_string(n) + "-";
    const auto plik = dane.find(sekcja, klucz + "PLIK");
    const auto skrot = dane.find(sekcja, klucz + "SKROT");
    if (!plik || !skrot || plik->empty() || skrot->empty()) break;
    wynik.push_back({*plik, *skrot});
  }
  return wynik;
}

std::string ZalacznikiPortalu::bezpiecznaNazwa(const std::string& nazwa, bool skroc) {
  std::string t;
  for (const char c : nazwa) {
    const bool zly = static_cast<unsigned char>(c) < 0x20 ||
                     std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    t += zly ? '_' : c;
  }
  t = platform::AllTrim(t);
  if (t.empty() || t == "." || t == "..") t = "zalacznik";
  if (skroc && platform::Utf8Length(t) > kDlugoscNazwy) {
    const fs::path p(t);
    const std::string rozszerzenie = p.extension().string();
    t = platform::Utf8Substr(p.stem().string(), 0, kDlugoscNazwy) + rozszerzenie;
  }
  return t;
}

ZalacznikiPortalu::ZalacznikiPortalu(PlanImportowania& okno, const platform::IniFile& dane,
                                     const std::string& sekcja, std::string uid, std::string numer,
                                     const std::string& notatki, bool ksiegowy)
    : uid_(std::move(uid)), numer_(std::move(numer)) {
  const std::vector<Para> lista = pary(dane, sekcja);
  if (lista.empty()) return;
  std::string wzor = (fs::temp_directory_path() / "ksiegi-zalaczniki.XXXXXX").string();
  if (mkdtemp(wzor.data()) == nullptr) return;  // nothing fetched: the section is staged from its keys
  katalog_ = wzor;
  const bool bladOcr = platform::AllTrim(notatki) == "Błąd w trakcie przetwarzania OCR";
  for (size_t i = 0; i < lista.size(); ++i) {
    const Para& para = lista[i];
    const bool ocr = ksiegowy && (bladOcr || (i == 0 && (platform::AllTrim(numer_).empty() ||
                                                         platform::AllTrim(numer_) == para.plik)));
    const std::string plik = pobierz(para, ksiegowy);
    if (plik.empty()) continue;
    if (ocr) {
      const int n = okno.importujOcr(plik, uid_, 1, "*");
      if (n > 0) {
        wierszy_ += n;
        zOcr_ = true;
        platform::KontekstZbioru powrot;
        okno.wybierz();
        numer_ = platform::AllTrim(platform::FieldC(kolumny::IMPORT::NUMER_DOK));
        continue;
      }
    }
    // Not recognised, it is kept as a plain attachment: nothing fetched is lost.
    pliki_.emplace_back(plik, fs::path(plik).filename().string());
  }
}

ZalacznikiPortalu::~ZalacznikiPortalu() {
  if (katalog_.empty()) return;
  std::error_code bez;
  fs::remove_all(katalog_, bez);
}

std::string ZalacznikiPortalu::pobierz(const Para& para, bool skroc) {
  const auto klient = KlientPortalu::biezacy();
  if (!klient) return {};
  // A folder of its own per attachment: two of one name both kept.
  const fs::path katalog = fs::path(katalog_) / std::to_string(++pobrane_);
  std::error_code blad;
  fs::create_directories(katalog, blad);
  std::string plik = (katalog / bezpiecznaNazwa(para.plik, skroc)).string();
  if (blad || !klient->GetBinaryData(plik, para.skrot) || !fs::is_regular_file(plik, blad)) {
    fs::remove(plik, blad);
    return {};
  }
  return plik;
}

void ZalacznikiPortalu::zapisz() {
  for (const auto& [plik, nazwa] : pliki_) ZalacznikiDokumentow::dolaczZalacznik(plik, numer_, uid_, nazwa);
  pliki_.clear();
}

}  // namespace ksiegi
