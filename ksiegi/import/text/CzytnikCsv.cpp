// The generic CSV format: the alias table, the rate columns named after today's rates, and each value
// converted by its staged field's type before the writer takes it.
#include "ksiegi/import/text/CzytnikCsv.h"

#include <exception>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/text/KwotaZeStawek.h"
#include "ksiegi/import/text/RaportySprzedazy.h"
#include "platform/core/Text.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

namespace {

using Aliasy = std::vector<std::pair<std::string, std::vector<std::string>>>;

const Aliasy& stale() {
  static const Aliasy a = {
      {"DORV_TYP", {"DORV_TYP"}},
      {"DORV_REF", {"DORV_REF"}},
      {"DORV_DATA", {"DORV_DATA"}},
      {"NAZWA_SKR", {"NAZWA_SKR", "NAZWA_SKROCONA", "BIZ_NAME"}},
      {"NAZWA_PEL",
       {"NAZWA_PEL", "FIRMA_NAZWA", "NAZWA_PELNA", "BIZ_NAME", "LASTNAME", "LAST_NAME", "FIRSTNAME",
        "FIRST_NAME", "KONTRAHENT NAZWA"}},
      {"ADRES", {"ADRES", "FIRMA_ADRES", "ADDRESS", "ADDRESS1", "KONTRAHENT ADRES"}},
      {"KRAJ", {"KRAJ", "COUNTRY", "KONTRAHENT KRAJ"}},
      {"KOD",
       {"KOD", "KOD_POCZTOWY", "FIRMA_KOD_POCZTOWY", "POSTAL_CODE", "POSTAL_CODE_1",
        "KONTRAHENT KOD POCZTOWY"}},
      {"MIASTO", {"MIASTO", "MIEJSCOWOSC", "MIASTO_NAZWA", "CITY", "KONTRAHENT MIASTO"}},
      {"NIP_KOD", {"NIP_KOD"}},
      {"NIP", {"NIP", "FIRMA_NIP", "C_NIP", "KONTRAHENT NIP"}},
      {"DATA", {"DATA", "DOKUMENT_DATA", "DATA_DOKUMENTU", "ISSUE_DATE", "DATA WYSTAWIENIA"}},
      {"NUMER_DOK", {"NUMER_DOK", "DOKUMENT_NUMER", "NUMER_DOKUMENTU", "INVOICE_NUMBER", "NUMER FAKTURY"}},
      {"OPIS", {"OPIS", "SERVICE"}},
      {"KWOTA", {"KWOTA", "BRUTTO", "GROSS_VALUE", "GROSS", "RAZEM BRUTTO"}},
      {"KOLUMNA", {"KOLUMNA", "KOLUMNA_PKPIR", "PKPIR"}},
      {"REJESTR", {"REJESTR", "REJESTR_VAT"}},
      {"KONTO", {"KONTO", "KONTO_KSIEGOWE"}},
      {"UWAGI", {"UWAGI"}},
  };
  return a;
}

const Aliasy& dalsze() {
  static const Aliasy a = [] {
    Aliasy d = {
        {"NETTO0", {"NETTO_0", "NETTO0"}},
        {"NETTOZWOL", {"NETTOZWOL", "NETTO_ZWOLNIONE"}},
        {"BEZODL", {"BEZODL", "BEZ_ODLICZEŃ"}},
        {"NETTO_NP", {"NETTO_NP", "NETTO_NIE_PODLEGA"}},
        {"K_7", {"KOLUMNA 7"}},
        {"K_8", {"KOLUMNA 8"}},
        {"K_10", {"KOLUMNA 10"}},
        {"K_11", {"KOLUMNA 11"}},
        {"K_13", {"KOLUMNA 12"}},
        {"K_14", {"KOLUMNA 13"}},
        {"KUP_P", {"KUP_P", "KUP %"}},
        {"DATA_OTRZ", {"DATA_OTRZ", "DATA_OTRZYMANIA", "DATA_WPLYWU", "ISSUE_DATE"}},
        {"DATA_SPRZ", {"DATA_SPRZEDAZY", "DATA_DOSTAWY", "DATA_OTRZYMANIA", "DATA SPRZEDAŻY"}},
        {"WARTOSC_Z", {"WARTOSC_Z", "ZAPLACONO", "ZAPŁACONO"}},
        {"FORMA_P", {"FORMA_P", "FORMA_Z", "FORMA_PLATNOSCI", "SPOSÓB PŁATNOŚCI"}},
        {"TERMIN_P", {"TERMIN_P", "TERMIN_Z", "TERMIN_ZAPLATY", "ISSUE_DATE"}},
        {"TYP_FAKT", {"TYP_FAKT", "TRANSAKCJA"}},
        {"NOTATKI", {"NOTATKI"}},
        {"KOREKTA", {"KOREKTA"}},
        {"DATA_DOST", {"DATA_SPRZEDAZY", "DATA_DOSTAWY", "DATA_OTRZYMANIA", "ISSUE_DATE"}},
        {"DATA_KS", {"DATA_KSIEGOWANIA", "DATA_KSIĘGOWANIA"}},
        {"MIES_KS", {"MIES_KS", "MIESIAC_KSIEGOWANIA", "MIESIAC_KSIEGOWY"}},
        {"DZIEN", {"DZIEN", "DZIEN_KSIEGOWANIA", "DZIEN_KSIEGOWY"}},
        {"ODL_P", {"ODL_P", "ODLICZENIE VAT"}},
        {"DATA_ZDAR", {"DATA_ZDAR", "DATA_ZDARZENIA"}},
        {"OZN_VAT", {"OZN_VAT", "OZNACZENIE_DOKUMENTU"}},
    };
    for (int n = 1; n <= 13; ++n) {
      const std::string nr = (n < 10 ? "0" : "") + std::to_string(n);
      d.push_back({"GTU_" + nr, {"GTU_" + nr, "GTU-" + nr}});
    }
    const Aliasy oznaczenia = {{"SW", {"SW", "SPRZEDAŻ_WYSYŁKOWA"}},
                               {"EE", {"EE"}},
                               {"WSTO_EE", {"WSTO_EE"}},
                               {"IED", {"IED"}},
                               {"TP", {"TP"}},
                               {"TT_WNT", {"TT_WNT"}},
                               {"TT_D", {"TT_D"}},
                               {"MR_T", {"MR_T", "VAT_MARŻA_-_TURYSTYKA"}},
                               {"MR_UZ", {"MR_UZ", "VAR_MARŻA_-_TOWARY_UŻYWANE"}},
                               {"I_42", {"I_42", "IMPORT_PROCEDURA_42"}},
                               {"I_63", {"I_63", "IMPORT_PROCEDURA_63"}},
                               {"B_SPV", {"B_SPV", "B-SPV"}},
                               {"B_SPV_DOST", {"B_SPV_DOST", "B-SPV-DOST"}},
                               {"B_MPV_PROW", {"B_SPV_PROW", "B-SPV-PROW"}}};
    d.insert(d.end(), oznaczenia.begin(), oznaczenia.end());
    return d;
  }();
  return a;
}

bool logiczna(const std::string& t) {
  const std::string m = platform::Lower(t);
  return m == "tak" || m == "t" || m == ".t." || m == "1" || m == "true" || m == "x";
}

}  // namespace

Aliasy CzytnikCsv::aliasy() {
  Aliasy a = stale();
  // The four regular rate slots, named after the rates in force today.
  const std::pair<int, const char*> sloty[] = {{22, "22"}, {12, "12"}, {7, "07"}, {3, "03"}};
  for (const auto& [kod, pole] : sloty) {
    const std::string opis = platform::AllTrim(podstawy::StawkiVAT::opis(kod));
    const Decimal procent = podstawy::StawkiVAT::wartosc(kod);
    const std::string p = procent.rounded(0).toString(0);
    const std::string z = (procent < Decimal(10) ? "0" : "") + p;
    std::vector<std::string> netto = {"NETTO_" + opis, "NETTO" + opis, "NETTO" + p,
                                      "NETTO_" + p,    "NETTO" + z,    "NETTO_" + z};
    std::vector<std::string> vat = {"VAT" + opis, "VAT" + p, "VAT" + z};
    if (kod == 22) {
      netto.push_back("NET_VALUE");
      vat.push_back("VAT_VALUE");
    }
    a.push_back({std::string("NETTO") + pole, netto});
    a.push_back({std::string("VAT") + pole, vat});
  }
  const Aliasy& d = dalsze();
  a.insert(a.end(), d.begin(), d.end());
  return a;
}

CzytnikCsv::CzytnikCsv(PlanImportowania& okno, std::string plik)
    : okno_(okno), plik_(std::move(plik)), opcje_(OpcjeWpisu::wczytaj()) {}

int CzytnikCsv::importuj(PlikDsv& dane) {
  std::vector<std::pair<std::string, size_t>> pola;
  for (const auto& [pole, naglowki] : aliasy()) {
    if (const auto k = dane.kolumna(naglowki)) pola.emplace_back(pole, *k);
  }
  if (pola.empty()) return 0;
  int ile = 0;
  std::string bledy;
  while (dane.nastepny()) {
    okno_.wybierz();
    try {
      if (wiersz(pola, dane.rekord())) ++ile;
    } catch (const std::exception& e) {
      // The record goes whole; the others are staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      bledy += "\r\nwiersz " + std::to_string(dane.linia()) + ": " + e.what();
    }
  }
  if (!bledy.empty())
    platform::Niepowodzenie("Nie zaimportowano niektórych dokumentów z pliku " + plik_ + ":" + bledy);
  return ile;
}

bool CzytnikCsv::wiersz(const std::vector<std::pair<std::string, size_t>>& pola,
                        const std::vector<std::string>& rekord) {
  const auto wartosc = [&rekord](size_t k) {
    return k < rekord.size() ? platform::AllTrim(rekord[k]) : std::string();
  };
  std::string numer;
  std::string skrot;
  for (const auto& [pole, k] : pola) {
    if (pole == "NUMER_DOK") numer = wartosc(k);
    if (pole == "NAZWA_SKR") skrot = wartosc(k);
  }
  PlanImportowania& o = okno_;
  const platform::TableDef& tabela = platform::XdlTable("IMPORT");
  o.recAppend(numer, skrot);
  o.replaceDefault();
  for (const auto& [pole, k] : pola) {
    // Every value is cleaned as the ride-hailing report's are (its exports reach this import too).
    const std::string t = RaportySprzedazy::uberInspector(wartosc(k));
    if (t.empty()) continue;
    const platform::ColumnDef* c = tabela.column(pole);
    if (!c) continue;
    switch (c->type) {
      case 'N':
        o.fieldPut(pole, Value(tekst::Valex(t)));
        break;
      case 'D': {
        const platform::Date d = platform::ParsujDate(t);
        if (d.isEmpty()) {
          std::string blad = "nieprawidłowa data \"";
          blad.append(t).append("\" w kolumnie ").append(pole).append(".");
          throw BladImportu(blad);
        }
        o.fieldPut(pole, Value(d));
        break;
      }
      case 'L':
        o.fieldPut(pole, Value(logiczna(t)));
        break;
      default:
        o.fieldPut(pole, Value(t));
    }
  }
  uzupelnijKwoteZeStawek(o);
  o.rozbijNIP();
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  return o.recUnlock(&opcje_);
}

}  // namespace ksiegi
