// The four reports share one frame (the options read once, the rows in file order, the completion and
// the count) and differ in their columns, the rows they skip and how the name, date and amounts are
// formed. Every sale is staged as one: rows are never grouped here.
#include "ksiegi/import/text/RaportySprzedazy.h"

#include <array>
#include <exception>

#include "ksiegi/import/Konwersje.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/TypyTransakcji.h"
#include "platform/core/Text.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using platform::Value;

namespace {

// The transaction types the country rule gives.

const std::vector<std::string_view> kUber = {
    "invoice_number", "issue_date", "trip_date",     "driver_uuid",
    "v_firstname",    "v_lastname", "vendor",        "v_nip",
    "vat_exempted",   "address",    "v_postal_code", "v_country",
    "firstname",      "lastname",   "c_role",        "biz_name",
    "c_nip",          "address1",   "address2",      "postal_code",
    "city",           "country",    "service",       "net_value",
    "vat_rate",       "vat_value",  "gross_value",   "sale_confirmation_document"};
const std::vector<std::string_view> kTransport = {"Faktura numer",
                                                  "Kupujący",
                                                  "Data Faktury",
                                                  "Całkowita cena zamówienia",
                                                  "Suma zamówienia bez VAT",
                                                  "Pristatymo šalis",
                                                  "Waluta",
                                                  "Adres kupującego",
                                                  "Numer NIP (dla płatników VAT)",
                                                  "Numer NIP (dla płatników nie VAT)"};
const std::vector<std::string_view> kAllegro = {
    "Type",           "SellerStatus",     "PaymentStatus",   "OrderId",       "InvoiceCompanyName",
    "InvoiceName",    "BuyerCompany",     "BuyerName",       "OrderDate",     "PaymentAmount",
    "InvoiceCountry", "BuyerCountryCode", "PaymentCurrency", "InvoiceStreet", "BuyerAddress",
    "InvoiceZipCode", "BuyerZip",         "InvoiceCity",     "BuyerCity",     "BuyerAddress",
    "InvoiceTaxId"};
const std::vector<std::string_view> kAmazon = {"VAT_INV_NUMBER",
                                               "BUYER_NAME",
                                               "MARKETPLACE",
                                               "TRANSACTION_COMPLETE_DATE",
                                               "TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL",
                                               "TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL",
                                               "TOTAL_ACTIVITY_VALUE_VAT_AMT",
                                               "VAT_CALCULATION_IMPUTATION_COUNTRY",
                                               "BUYER_VAT_NUMBER_COUNTRY",
                                               "TRANSACTION_CURRENCY_CODE",
                                               "ARRIVAL_POST_CODE",
                                               "ARRIVAL_CITY",
                                               "BUYER_VAT_NUMBER",
                                               "INVOICE_URL"};

std::string dwieCyfry(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A date of a report: "RRRR-MM-DD" (a time after it may follow a "T"), "DD.MM.RRRR", "DD-MM-RRRR" or
// "DD/MM/RRRR"; an empty date when it is none of them.
Date dataRaportu(std::string t) {
  if (t.size() > 10 && t[10] == 'T') t.resize(10);
  if (const Date d = platform::ParsujDate(t); !d.isEmpty()) return d;
  if (t.size() == 10 && (t[2] == '-' || t[2] == '/') && t[5] == t[2])
    return platform::ParsujDate(t.substr(0, 2) + "." + t.substr(3, 2) + "." + t.substr(6, 4));
  return {};
}

}  // namespace

RaportySprzedazy::RaportySprzedazy(PlanImportowania& okno, std::string plik)
    : okno_(okno), plik_(std::move(plik)), opcje_(OpcjeWpisu::wczytaj()) {}

std::optional<RaportySprzedazy::Raport> RaportySprzedazy::rozpoznaj(const PlikDsv& plik) {
  if (plik.hasColumns(kUber)) return Raport::Uber;
  if (plik.hasColumns(kTransport)) return Raport::Transport;
  if (plik.hasColumns(kAllegro)) return Raport::Allegro;
  if (plik.hasColumns(kAmazon)) return Raport::Amazon;
  return std::nullopt;
}

int RaportySprzedazy::importuj(Raport raport, PlikDsv& plik) {
  dane_ = &plik;
  kolumnyVat_.clear();
  if (raport == Raport::Transport) {
    for (int n = 0; n <= 99; ++n) {
      if (const auto k = plik.kolumna({"Podatek VAT od zamówienia (" + std::to_string(n) + "%)"}))
        kolumnyVat_.push_back(*k);
    }
  }
  int ile = 0;
  std::string bledy;
  while (plik.nastepny()) {
    okno_.wybierz();
    try {
      bool wziety = false;
      switch (raport) {
        case Raport::Uber:
          wziety = uber();
          break;
        case Raport::Transport:
          wziety = transport();
          break;
        case Raport::Allegro:
          wziety = allegro();
          break;
        case Raport::Amazon:
          wziety = amazon();
          break;
      }
      if (wziety) ++ile;
    } catch (const std::exception& e) {
      // The row goes whole; the others are staged.
      okno_.porzuc();
      platform::Diagnostyka::raportujBlad(e);
      bledy += "\r\nwiersz " + std::to_string(plik.linia()) + ": " + e.what();
    }
  }
  dane_ = nullptr;
  if (!bledy.empty())
    platform::Niepowodzenie("Nie zaimportowano niektórych dokumentów z pliku " + plik_ + ":" + bledy);
  return ile;
}

std::string RaportySprzedazy::uberInspector(std::string t) {
  for (;;) {
    if (const size_t p = t.rfind('\x03'); p != std::string::npos) {
      t.erase(0, p + 1);
    } else if (const size_t q = t.rfind('\x02'); q != std::string::npos) {
      t.erase(0, q + 1);
    } else {
      break;
    }
  }
  return t == "\\N" ? std::string() : t;
}

Value RaportySprzedazy::uberInspector(const Value& wartosc) {
  return wartosc.isText() ? Value(uberInspector(wartosc.asText())) : wartosc;
}

std::optional<std::string> RaportySprzedazy::wartosc(std::string_view kolumna) const {
  const auto k = dane_->kolumna({std::string(kolumna)});
  const auto& rekord = dane_->rekord();
  if (!k || *k >= rekord.size()) return std::nullopt;
  std::string t = platform::AllTrim(rekord[*k]);
  if (t.empty()) return std::nullopt;
  return t;
}

std::string RaportySprzedazy::tekst(std::string_view kolumna) const {
  return wartosc(kolumna).value_or(std::string());
}

std::optional<std::string> RaportySprzedazy::pierwsza(std::initializer_list<std::string_view> kolumny) const {
  for (const auto k : kolumny) {
    if (auto w = wartosc(k)) return w;
  }
  return std::nullopt;
}

Decimal RaportySprzedazy::liczba(std::string_view kolumna) const { return tekst::Valex(tekst(kolumna)); }

Date RaportySprzedazy::data(std::string_view kolumna, bool doSpacji) const {
  std::string t = tekst(kolumna);
  if (doSpacji) t = t.substr(0, t.find(' '));
  const Date d = dataRaportu(t);
  if (d.isEmpty() && !t.empty())
    throw BladImportu("nieprawidłowa data \"" + t.substr(0, 30) + "\" w kolumnie " + std::string(kolumna) +
                      ".");
  return d;
}

std::optional<Decimal> RaportySprzedazy::kurs(const std::string& waluta, const Date& dzien) {
  PlanImportowania& o = okno_;
  o.fieldPut("WALUTA", Value(waluta));
  if (waluta.empty() || !podstawy::Waluta::obca(waluta)) return std::nullopt;
  const podstawy::WynikKursu k = podstawy::Kursy::pobierz(waluta, dzien - 1);
  o.fieldPut("KURS", Value(k.kurs));
  o.fieldPut("TABELA", Value(k.tabela));
  o.fieldPut("TABELA_D", Value(k.data));
  return k.kurs;
}

void RaportySprzedazy::krajIWaluta(const Decimal& netto, const Decimal& vat, const std::string& kraj,
                                   bool przeliczona, const Decimal& bruttoWWalucie) {
  PlanImportowania& o = okno_;
  if (przeliczona) o.fieldPut("WARTOSC_R", Value(bruttoWWalucie));
  // A report without the buyer's country is a home sale.
  const std::string kod = platform::Upper(platform::AllTrim(podstawy::KodKraju::kod(kraj)));
  if (kod == "PL" || platform::AllTrim(kraj).empty()) {
    o.fieldPut("NETTO22", Value(netto));
    o.fieldPut("VAT22", Value(vat));
  } else if (vat.isZero()) {
    o.fieldPut("TYP_FAKT", Value(transakcje::kWewnatrzwspolnotowa));
    o.fieldPut("NETTO0", Value(netto));
  } else {
    o.fieldPut("TYP_FAKT", Value(transakcje::kSprzedazNaOdleglosc));
    o.fieldPut("NETTO22", Value(netto));
    o.fieldPut("VAT22", Value(vat));
  }
}

bool RaportySprzedazy::ogon(const Date& dzien) {
  PlanImportowania& o = okno_;
  o.fieldPut("DATA_OTRZ", Value(dzien));
  o.fieldPut("TERMIN_P", Value(dzien));
  o.fieldPut("DATA_DOST", Value(dzien));
  const auto& firma = platform::host().oFirma;
  if (firma && firma->wVat && opcje_.lImportujVAT) o.fieldPut("REJESTR", Value(1));
  if (PlanImportowania::pkpir() && opcje_.lImportujPKPIR) o.fieldPut("KOLUMNA", Value(7));
  o.uzupelnijBrakujaceDaty();
  o.uzupelnijBrakujaceKonto();
  o.uzupelnijLubPoprawDorv();
  o.rozbijNIP();
  return o.recUnlock(&opcje_);
}

bool RaportySprzedazy::uber() {
  const std::string numer = tekst("INVOICE_NUMBER");
  std::string nazwa = uberInspector(tekst("BIZ_NAME"));
  if (nazwa.empty())
    nazwa = platform::AllTrim(uberInspector(tekst("LASTNAME")) + " " + uberInspector(tekst("FIRSTNAME")));
  PlanImportowania& o = okno_;
  o.recAppend(numer, nazwa);
  const Date dzien = data("ISSUE_DATE", false);
  std::string opis = tekst("SERVICE");
  if (opis == "transportation") opis = "Usługa przewozu";
  if (opis == "fare_adjustment") opis = "Korekta opłaty";
  o.fieldPut("NAZWA_SKR", Value(nazwa));
  o.fieldPut("NAZWA_PEL", Value(nazwa));
  o.fieldPut("ADRES", Value(tekst("ADDRESS1") + " " + tekst("ADDRESS2")));
  if (const std::string kraj = podstawy::KodKraju::Alpha3Nazwa(tekst("COUNTRY")); !kraj.empty())
    o.fieldPut("KRAJ", Value(kraj));
  o.fieldPut("KOD", Value(platform::Replace(tekst("POSTAL_CODE"), " ", "")));
  o.fieldPut("MIASTO", Value(tekst("CITY")));
  o.fieldPut("NIP", Value(uberInspector(tekst("C_NIP"))));
  o.fieldPut("DATA", Value(dzien));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("OPIS", Value(opis));
  o.fieldPut("KWOTA", Value(liczba("GROSS_VALUE")));
  o.fieldPut("WARTOSC_Z", Value(liczba("GROSS_VALUE")));
  const Decimal netto = liczba("NET_VALUE");
  const Decimal vat = liczba("VAT_VALUE");
  if (tekst("VAT_EXEMPTED") == "TRUE") {
    o.fieldPut("NETTOZWOL", Value(netto));
    return ogon(dzien);
  }
  const Decimal procent = (liczba("VAT_RATE") * Decimal(100)).rounded(2);
  std::vector<int> sloty = {22, 12, 7, 3};
  if (podstawy::StawkiVAT::okresPrzejsciowy(dzien)) sloty.insert(sloty.end(), {81, 82, 83, 84});
  const auto argumenty = podstawy::ArgumentyStawek::dnia(dzien);
  bool wziety = false;
  for (const int slot : sloty) {
    if (podstawy::StawkiVAT::wartosc(slot, argumenty).rounded(2) != procent) continue;
    o.fieldPut("NETTO" + dwieCyfry(slot), Value(netto));
    o.fieldPut("VAT" + dwieCyfry(slot), Value(vat));
    wziety = true;
    break;
  }
  // A rate of no slot is named in the remarks, never dropped unseen.
  if (!wziety)
    o.fieldPut("UWAGI", Value("Stawka " + procent.toString() + "% bez pozycji w dniu dokumentu: netto " +
                              netto.toString(2) + ", VAT " + vat.toString(2)));
  return ogon(dzien);
}

bool RaportySprzedazy::transport() {
  std::string numer = tekst("Faktura numer");
  std::string kolumnaDaty = "Data Faktury";
  if (numer.empty() && tekst(kolumnaDaty).empty()) {
    numer = tekst("Nota kredytowa");
    kolumnaDaty = "Data noty kredytowej";
    if (numer.empty() && tekst(kolumnaDaty).empty()) return false;
  }
  const std::string nazwa = tekst("Kupujący");
  PlanImportowania& o = okno_;
  o.recAppend(numer, nazwa);
  const Date dzien = data(kolumnaDaty, true);
  const Decimal brutto = liczba("Całkowita cena zamówienia");
  const Decimal netto = liczba("Suma zamówienia bez VAT");
  Decimal vat;
  const auto& rekord = dane_->rekord();
  for (const size_t k : kolumnyVat_) {
    if (k < rekord.size()) vat += tekst::Valex(rekord[k]);
  }
  const std::string kraj = tekst("Pristatymo šalis");
  o.fieldPut("NAZWA_SKR", Value(nazwa));
  o.fieldPut("NAZWA_PEL", Value(nazwa));
  o.fieldPut("ADRES", Value(tekst("Adres kupującego")));
  if (const std::string k = podstawy::KodKraju::kraj(kraj); !k.empty()) o.fieldPut("KRAJ", Value(k));
  o.fieldPut("KOD", Value(std::string()));
  o.fieldPut("MIASTO", Value(std::string()));
  o.fieldPut("NIP", Value(pierwsza({"Numer NIP (dla płatników VAT)", "Numer NIP (dla płatników nie VAT)"})
                              .value_or(std::string())));
  o.fieldPut("DATA", Value(dzien));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("OPIS", Value(std::string()));
  o.fieldPut("KWOTA", Value(brutto));
  o.fieldPut("WARTOSC_Z", Value(brutto));
  kurs(tekst("Waluta"), dzien);
  krajIWaluta(netto, vat, kraj, false, {});
  return ogon(dzien);
}

bool RaportySprzedazy::allegro() {
  if (tekst("Type") != "order") return false;
  if (tekst("SellerStatus") == "CANCELLED" || tekst("PaymentStatus") != "PAID") return false;
  const std::string numer = tekst("OrderId");
  const std::string nazwa =
      pierwsza({"InvoiceCompanyName", "InvoiceName", "BuyerCompany", "BuyerName"}).value_or(std::string());
  if (numer.empty() && tekst("OrderDate").empty()) return false;
  PlanImportowania& o = okno_;
  o.recAppend(numer, nazwa);
  const Date dzien = data("OrderDate", true);
  const Decimal brutto = liczba("PaymentAmount");
  // In grosze whatever the places of stock prices: the staged row keeps grosze.
  const Decimal vat = podstawy::StawkiVAT::vatZBrutto(brutto, 22, podstawy::ArgumentyStawek::dnia(dzien));
  const std::string kraj = pierwsza({"InvoiceCountry", "BuyerCountryCode"}).value_or(std::string());
  o.fieldPut("NAZWA_SKR", Value(nazwa));
  o.fieldPut("NAZWA_PEL", Value(nazwa));
  o.fieldPut("ADRES", Value(pierwsza({"InvoiceStreet", "BuyerAddress"}).value_or(std::string())));
  if (const std::string k = podstawy::KodKraju::kraj(kraj); !k.empty()) o.fieldPut("KRAJ", Value(k));
  o.fieldPut("KOD", Value(pierwsza({"InvoiceZipCode", "BuyerZip"}).value_or(std::string())));
  o.fieldPut("MIASTO", Value(pierwsza({"InvoiceCity", "BuyerCity"}).value_or(std::string())));
  o.fieldPut("NIP", Value(tekst("InvoiceTaxId")));
  o.fieldPut("DATA", Value(dzien));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("OPIS", Value(std::string()));
  o.fieldPut("KWOTA", Value(brutto));
  o.fieldPut("WARTOSC_Z", Value(brutto));
  kurs(tekst("PaymentCurrency"), dzien);
  krajIWaluta(brutto - vat, vat, kraj, false, {});
  return ogon(dzien);
}

bool RaportySprzedazy::amazon() {
  const std::string numer = tekst("VAT_INV_NUMBER");
  const std::string nazwa = pierwsza({"BUYER_NAME", "MARKETPLACE"}).value_or("amazon");
  if (numer.empty() && tekst("TRANSACTION_COMPLETE_DATE").empty()) return false;
  PlanImportowania& o = okno_;
  o.recAppend(numer, nazwa);
  const Date dzien = data("TRANSACTION_COMPLETE_DATE", false);
  Decimal brutto = liczba("TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL");
  Decimal netto = liczba("TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL");
  Decimal vat = liczba("TOTAL_ACTIVITY_VALUE_VAT_AMT");
  const std::string kraj =
      pierwsza({"VAT_CALCULATION_IMPUTATION_COUNTRY", "BUYER_VAT_NUMBER_COUNTRY"}).value_or(std::string());
  const std::string waluta = tekst("TRANSACTION_CURRENCY_CODE");
  o.fieldPut("NAZWA_SKR", Value(nazwa));
  o.fieldPut("NAZWA_PEL", Value(nazwa));
  o.fieldPut("ADRES", Value(std::string()));
  if (const std::string k = podstawy::KodKraju::kraj(kraj); !k.empty()) o.fieldPut("KRAJ", Value(k));
  o.fieldPut("KOD", Value(tekst("ARRIVAL_POST_CODE")));
  o.fieldPut("MIASTO", Value(tekst("ARRIVAL_CITY")));
  o.fieldPut("NIP", Value(tekst("BUYER_VAT_NUMBER")));
  o.fieldPut("DATA", Value(dzien));
  o.fieldPut("NUMER_DOK", Value(numer));
  o.fieldPut("NOTATKI", Value(tekst("INVOICE_URL")));
  const Decimal bruttoWWalucie = brutto;
  bool przeliczona = false;
  if (const auto k = kurs(waluta, dzien)) {
    const std::string kod = platform::Upper(platform::AllTrim(podstawy::KodKraju::kod(kraj)));
    if (kod == "PL" || platform::AllTrim(kraj).empty() || vat.isZero()) {
      // Converted here into złoty: a rate of 0 would stage nothing but zeros.
      if (k->isZero())
        throw BladImportu("brak kursu waluty " + waluta + " z dnia " +
                          platform::FormatujDate(dzien - 1, "DD.MM.RRRR") + ".");
      netto = podstawy::Kursy::przelicz(netto, *k, waluta);
      brutto = podstawy::Kursy::przelicz(brutto, *k, waluta);
      vat = podstawy::Kursy::przelicz(vat, *k, waluta);
      przeliczona = true;
    }
  }
  o.fieldPut("KWOTA", Value(brutto));
  o.fieldPut("WARTOSC_Z", Value(brutto));
  krajIWaluta(netto, vat, kraj, przeliczona, bruttoWWalucie);
  return ogon(dzien);
}

}  // namespace ksiegi
