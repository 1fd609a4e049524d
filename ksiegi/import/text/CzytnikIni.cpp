// The INI import format: the keys of an accounting and of a stock document, each read in its form
// (text, number, amount, date, flag) and handed to the writer in the order its rules rely on (the tax
// number before its prefix, the currency before the rate).
#include "ksiegi/import/text/CzytnikIni.h"

#include <array>
#include <exception>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/text/KwotaZeStawek.h"
#include "ksiegi/import/text/ZalacznikiPortalu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

// The VAT marks of particular transactions: the key and the staged field.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kOznaczenia = {
    {{"SW", "SW"},
     {"EE", "EE"},
     {"WSTO_EE", "WSTO_EE"},
     {"IED", "IED"},
     {"TP", "TP"},
     {"TT_WNT", "TT_WNT"},
     {"TT_D", "TT_D"},
     {"MR_T", "MR_T"},
     {"MR_UZ", "MR_UZ"},
     {"I_42", "I_42"},
     {"I_63", "I_63"},
     {"B_SPV", "B_SPV"},
     {"B_SPV_DOSTAWA", "B_SPV_DOST"},
     {"B_MPV_PROWIZJA", "B_MPV_PROW"},
     {"ZLY_DLUG", "ZLY_DLUG"},
     {"KAS_VAT", "KAS_VAT"}}};

std::string dwieCyfry(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

CzytnikIni::CzytnikIni(PlanImportowania& okno, std::string zrodlo, bool zPortalu)
    : okno_(okno), zrodlo_(std::move(zrodlo)), zPortalu_(zPortalu), opcje_(OpcjeWpisu::wczytaj()) {}

std::optional<std::string> CzytnikIni::wartosc(std::string_view klucz) const {
  return dane_->find(sekcja_, klucz);
}

std::optional<std::string> CzytnikIni::pierwszy(std::string_view klucz, std::string_view inaczej) const {
  auto w = wartosc(klucz);
  return w ? w : wartosc(inaczej);
}

std::string CzytnikIni::tekst(std::string_view klucz) const { return wartosc(klucz).value_or(std::string()); }
int CzytnikIni::liczba(std::string_view klucz) const { return tekst::Liczba(tekst(klucz)); }
Decimal CzytnikIni::kwota(std::string_view klucz) const { return tekst::Valex(tekst(klucz)); }
Date CzytnikIni::data(std::string_view klucz) const {
  return platform::ParsujDate(platform::AllTrim(tekst(klucz)));
}
bool CzytnikIni::flaga(std::string_view klucz) const {
  return platform::Lower(platform::AllTrim(tekst(klucz))) == "tak";
}
bool CzytnikIni::pusty(std::string_view klucz) const { return platform::AllTrim(tekst(klucz)).empty(); }

void CzytnikIni::wybierzPole(std::string_view pole, const std::optional<std::string>& t) {
  // A text without a value keeps the staged field's default.
  if (t) okno_.fieldPut(pole, Value(*t));
}

int CzytnikIni::importuj(const platform::IniFile& dane) {
  dane_ = &dane;
  int ile = 0;
  for (const std::string& sekcja : dane.browse()) {
    if (sekcja.empty()) continue;  // lines before the first section name no document
    sekcja_ = sekcja;
    const std::string typ = tekst("TYP");
    const std::string uid = platform::AllTrim(tekst("UID"));
    const int sync = liczba("UID_SYNC");
    if (sync == 2 || sync == 3) continue;
    if (!uid.empty() && podstawy::FunkcjeKsiegowe::istniejeUID(uid)) continue;
    int miesiac = 0;
    int dzien = 0;
    const Date ksiegowania = data("DATA KSIĘGOWANIA");
    if (ksiegowania.isEmpty()) {
      miesiac = liczba("MIESIĄC KSIĘGOWANIA");
      dzien = liczba("DZIEŃ ZDARZENIA");
    } else {
      miesiac = ksiegowania.month();
      dzien = ksiegowania.day();
      if (ksiegowania.year() != platform::host().RokKsiegowy)
        platform::Powiadomienie("Data księgowania dla dokumentu " + tekst("NUMER DOKUMENTU") +
                                " może nie być ustawiona prawidłowo. Proszę zaimportować dokument w "
                                "odpowiednim roku księgowym.");
    }
    const bool ksiegowy = typ == "Dokument księgowy";
    if (!ksiegowy && typ != "Dokument magazynowy") {
      platform::Niepowodzenie(sekcja +
                              " zawiera nieprawidłowy format danych. Nie odnaleziono poprawnej "
                              "wartości TYP.\r\n\r\nPlik: " +
                              zrodlo_);
      continue;
    }
    if (!ksiegowy && platform::AllTrim(tekst("SYMBOL DOKUMENTU")) == "FP") continue;
    std::optional<ZalacznikiPortalu> zalaczniki;
    if (!uid.empty())
      zalaczniki.emplace(okno_, dane, sekcja, uid, tekst(ksiegowy ? "NUMER DOKUMENTU" : "NUMER FAKTURY"),
                         tekst("NOTATKI"), ksiegowy);
    if (zalaczniki && zalaczniki->zOcr()) {
      // OCR staged the document in the section's place.
      ile += zalaczniki->zOcrWierszy();
      zalaczniki->zapisz();
      continue;
    }
    zalacznik_ = zalaczniki && zalaczniki->sa();
    okno_.wybierz();
    try {
      if (ksiegowy ? dokumentKsiegowy(miesiac, dzien) : dokumentMagazynowy(miesiac, dzien)) {
        ++ile;
        if (zalaczniki) zalaczniki->zapisz();
      }
    } catch (const std::exception& e) {
      // The section goes whole; those before it stay staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      platform::Niepowodzenie("Wystąpił błąd w trakcie importowania " + sekcja +
                              ". Nieprawidłowa wartość oczekiwanej zmiennej.\r\n\r\nPlik: " + zrodlo_ +
                              "\r\n" + e.what());
    }
  }
  dane_ = nullptr;
  return ile;
}

bool CzytnikIni::dokumentKsiegowy(int miesiac, int dzien) {
  const std::string uid = platform::AllTrim(tekst("UID"));
  const std::string numer = tekst("NUMER DOKUMENTU");
  const std::string kontrahent = tekst("KONTRAHENT");
  PlanImportowania& o = okno_;
  o.recAppend(numer, kontrahent);
  o.fieldPut("TYP", Value(0));
  wybierzPole("NUMER_DOK", wartosc("NUMER DOKUMENTU"));
  wybierzPole("NAZWA_SKR", wartosc("KONTRAHENT"));
  wybierzPole("UID", wartosc("UID"));
  // Attachments count only when fetched; they are stored once the document is staged.
  o.fieldPut("ZALACZNIK", Value(zalacznik_));
  if (!uid.empty()) o.fieldPut("UID_SYNC", Value(zPortalu_ ? 1 : 0));
  wybierzPole("DORV_TYP", pierwszy("TYP DORV", "DORV_TYP"));
  wybierzPole("DORV_REF", pierwszy("NUMER DORV", "DORV_REF"));
  o.fieldPut("DORV_DATA",
             Value(platform::ParsujDate(platform::AllTrim(pierwszy("DATA DORV", "DORV_DATA").value_or("")))));
  o.fieldPut("DATA", Value(data("DATA")));
  o.fieldPut("MIES_KS", Value(miesiac));
  o.fieldPut("DZIEN", Value(dzien));
  o.fieldPut("DATA_KS", Value(data("DATA KSIĘGOWANIA")));
  o.fieldPut("DATA_ZDAR", Value(data("DATA ZDARZENIA")));
  wybierzPole("OPIS", wartosc("OPIS"));
  wybierzPole("UWAGI", wartosc("UWAGI"));
  if (opcje_.lImportujVAT && !pusty("REJESTR")) o.fieldPut("REJESTR", Value(liczba("REJESTR")));
  if (opcje_.lImportujPKPIR) {
    if (!pusty("KOLUMNA")) {
      o.fieldPut("KOLUMNA", Value(liczba("KOLUMNA")));
    } else if (zPortalu_ && PlanImportowania::pkpir()) {
      // The portal leaves the column to the register: a sale's or a cost's column of the options.
      const int rejestr = liczba("REJESTR");
      if (rejestr == 1 || rejestr == 5) {
        const int kolumna = (rejestr == 1 ? opcje_.oPrzychod : opcje_.oKoszt).nKolumna;
        o.fieldPut("KOLUMNA", Value(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(kolumna)));
      }
    }
  }
  o.fieldPut("KONTO", Value(liczba("KONTO")));
  o.fieldPut("NETTOZWOL", Value(kwota("NETTO ZWOLNIONE") + kwota("NETTO-ZWOLNIONE")));
  o.fieldPut("BEZODL", Value(kwota("BEZ ODLICZEN") + kwota("BEZ-ODLICZEN")));
  o.fieldPut("NETTO_NP", Value(kwota("NETTO NIE PODLEGA") + kwota("NETTO-NIE PODLEGA")));
  o.fieldPut("KWOTA", Value(tekst::Valex(pierwszy("KWOTA", "BRUTTO").value_or(""))));
  o.fieldPut("DATA_OTRZ", Value(data("DATA OTRZYMANIA")));
  o.fieldPut("DATA_DOST", Value(data("DATA DOSTAWY")));
  o.fieldPut("DATA_SPRZ", Value(platform::ParsujDate(
                              platform::AllTrim(pierwszy("DATA SPRZEDAZY", "DATA SPRZEDAŻY").value_or("")))));
  wspolne(true);
  for (const auto& [klucz, pole] : {std::pair<std::string_view, std::string_view>{"KOLUMNA 7", "K_7"},
                                    {"KOLUMNA 8", "K_8"},
                                    {"KOLUMNA 10", "K_10"},
                                    {"KOLUMNA 11", "K_11"},
                                    {"KOLUMNA 12", "K_13"},
                                    {"KOLUMNA 13", "K_14"}})
    o.fieldPut(pole, Value(kwota(klucz)));
  o.fieldPut("OCR", Value(flaga("OCR")));
  if (!pusty("KUP %")) o.fieldPut("KUP_P", Value(kwota("KUP %")));
  o.uzupelnijBrakujaceDaty();
  kwotyStawek();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  return o.recUnlock(&opcje_);
}

void CzytnikIni::wspolne(bool ksiegowy) {
  PlanImportowania& o = okno_;
  if (ksiegowy) {
    wybierzPole("NAZWA_PEL", wartosc("KONTRAHENT-NAZWA PELNA"));
    wybierzPole("ADRES", wartosc("KONTRAHENT-ULICA"));
    wybierzPole("MIASTO", wartosc("KONTRAHENT-MIEJSCOWOSC"));
    wybierzPole("KOD", wartosc("KONTRAHENT-KOD POCZTOWY"));
    wybierzPole("KRAJ", pierwszy("KONTRAHENT-KRAJ", "KRAJ"));
    wybierzPole("NIP", wartosc("KONTRAHENT-NIP"));
    wybierzPole("NIP_KOD", wartosc("KONTRAHENT-NIP KOD"));
    if (!pusty("TYP FAKTURY")) o.fieldPut("TYP_FAKT", Value(liczba("TYP FAKTURY")));
    wybierzPole("NOTATKI", wartosc("NOTATKI"));
    if (auto f = wartosc("FORMA ZAPŁATY")) o.fieldPut("FORMA_P", PlanImportowania::formaPlatnosci(Value(*f)));
    o.fieldPut("TERMIN_P", Value(data("TERMIN ZAPŁATY")));
    o.fieldPut("NR_EWID", Value(liczba("NUMER EWIDENCJI")));
    if (!pusty("ZAPŁACONO")) o.fieldPut("WARTOSC_Z", Value(kwota("ZAPŁACONO")));
  }
  o.fieldPut("KOREKTA", Value(flaga("KOREKTA")));
  const auto odliczenie = wartosc("ODLICZENIE VAT");
  const auto naliczenie = wartosc("NALICZENIE VAT");
  if (odliczenie || naliczenie)
    o.fieldPut("ODL_P", Value(platform::AllTrim(odliczenie.value_or("")) +
                              platform::AllTrim(naliczenie.value_or(""))));
  wybierzPole("MAXODL", wartosc("MAX ODLICZENIE VAT"));
  wybierzPole("KUP", wartosc("KUP"));
  o.fieldPut("IMP_KLIENT", Value(PlanImportowania::TlumaczImportKontrahenta(tekst("IMPORT KONTRAHENTA"))));
  wybierzPole("WALUTA", wartosc("WALUTA"));
  o.fieldPut("KURS", Value(kwota("KURS")));
  wybierzPole("TABELA", wartosc("KURS TABELA"));
  o.fieldPut("TABELA_D", Value(data("KURS DATA")));
  wybierzPole("OZN_VAT", wartosc("OZNACZENIE DOKUMENTU VAT"));
  for (int n = 1; n <= 13; ++n) {
    const std::string d = dwieCyfry(n);
    // Only an accounting document reads the marks under "GTU_nn" too.
    o.fieldPut("GTU_" + d, Value(flaga("GTU-" + d) || (ksiegowy && flaga("GTU_" + d))));
  }
  for (const auto& [klucz, pole] : kOznaczenia) o.fieldPut(pole, Value(flaga(klucz)));
}

void CzytnikIni::kwotyStawek() {
  std::vector<std::pair<std::string, std::string>> klucze;
  for (const std::string& klucz : dane_->keys(sekcja_)) {
    const std::string duze = platform::Upper(klucz);
    if (duze.rfind("NETTO-", 0) == 0 || duze.rfind("VAT-", 0) == 0)
      klucze.emplace_back(duze, tekst::Valex(tekst(klucz)).toString());
  }
  okno_.pobierzKwotyZSekcji(klucze);
}

bool CzytnikIni::dokumentMagazynowy(int miesiac, int dzien) {
  const std::string uid = platform::AllTrim(tekst("UID"));
  std::string kraj = pierwszy("KONTRAHENT-KRAJ", "KRAJ").value_or("");
  const std::string prefiks = platform::AllTrim(tekst("KONTRAHENT-NIP KOD"));
  if (platform::AllTrim(kraj).empty() && !prefiks.empty() && prefiks != "PL")
    kraj = podstawy::KodKraju::kraj(prefiks);
  PlanImportowania& o = okno_;
  o.recAppend(tekst("NUMER FAKTURY"), tekst("KONTRAHENT"));
  o.fieldPut("TYP", Value(1));
  wybierzPole("NUMER_DOK", wartosc("NUMER FAKTURY"));
  wybierzPole("NAZWA_SKR", wartosc("KONTRAHENT"));
  wybierzPole("UID", wartosc("UID"));
  if (!uid.empty()) o.fieldPut("UID_SYNC", Value(zPortalu_ ? 1 : 0));
  wybierzPole("DORV_TYP", pierwszy("TYP DORV", "DORV_TYP"));
  wybierzPole("DORV_REF", pierwszy("NUMER DORV", "DORV_REF"));
  o.fieldPut("DORV_DATA", Value(data("DORV_DATA")));
  wybierzPole("OPIS", wartosc("OPIS"));
  o.fieldPut("DATA", Value(data("DATA FAKTURY")));
  o.fieldPut("MIES_KS", Value(miesiac));
  o.fieldPut("DZIEN", Value(dzien));
  o.fieldPut("DATA_KS", Value(data("DATA KSIĘGOWANIA")));
  o.fieldPut("DATA_DOST", Value(data("DATA DOSTAWY")));
  o.fieldPut("DATA_SPRZ", Value(data("DATA SPRZEDAZY")));
  o.fieldPut("DATA_ZDAR", Value(data("DATA ZDARZENIA")));
  o.fieldPut("NETTOZWOL", Value(kwota("NETTO ZWOLNIONE") + kwota("NETTO-ZWOLNIONE")));
  o.fieldPut("NETTO_NP", Value(kwota("NETTO NIE PODLEGA") + kwota("NETTO-NIE PODLEGA")));
  o.fieldPut("DATA_OTRZ", Value(data("DATA DOKUMENTU")));
  wybierzPole("NAZWA_PEL", wartosc("KONTRAHENT-NAZWA PELNA"));
  wybierzPole("ADRES", wartosc("KONTRAHENT-ULICA"));
  wybierzPole("MIASTO", wartosc("KONTRAHENT-MIEJSCOWOSC"));
  wybierzPole("KOD", wartosc("KONTRAHENT-KOD POCZTOWY"));
  o.fieldPut("KRAJ", Value(kraj));
  wybierzPole("NIP", wartosc("KONTRAHENT-NIP"));
  o.fieldPut("NIP_KOD", Value(prefiks));
  wybierzPole("SYMBOL", wartosc("SYMBOL DOKUMENTU"));
  o.fieldPut("LFAKT", Value(flaga("FAKTURA")));
  wybierzPole("NUMER_D2", wartosc("NUMER DOKUMENTU"));
  o.fieldPut("KWOTA", Value(tekst::Valex(pierwszy("KWOTA", "BRUTTO").value_or(""))));
  o.fieldPut("WARTOSC_Z", Value(kwota("ZAPŁACONO")));
  if (auto f = wartosc("FORMA ZAPŁATY")) o.fieldPut("FORMA_P", PlanImportowania::formaPlatnosci(Value(*f)));
  o.fieldPut("TERMIN_P", Value(data("TERMIN ZAPŁATY")));
  o.fieldPut("TYP_FAKT", Value(pusty("TYP FAKTURY") ? -1 : liczba("TYP FAKTURY")));
  wybierzPole("NOTATKI", wartosc("NOTATKI"));
  o.fieldPut("REJESTR", Value(pusty("REJESTR") ? -1 : liczba("REJESTR")));
  o.fieldPut("KOLUMNA", Value(pusty("KOLUMNA") ? -1 : liczba("KOLUMNA")));
  o.fieldPut("KONTO", Value(liczba("KONTO")));
  wybierzPole("UWAGI", wartosc("UWAGI"));
  o.fieldPut("NR_EWID", Value(liczba("NUMER EWIDENCJI")));
  wspolne(false);
  if (zalacznik_) o.fieldPut("ZALACZNIK", Value(true));
  o.fieldPut("OCR", Value(flaga("OCR")));
  o.uzupelnijBrakujaceDaty();
  kwotyStawek();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  uzupelnijKwoteZeStawek(o);
  return o.recUnlock(&opcje_);
}

}  // namespace ksiegi
