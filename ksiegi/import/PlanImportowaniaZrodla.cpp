// The online sources of the import window: the e-commerce shops (their invoices written field by field
// through the writer) and the portal (its data handed to the import format's reader), each behind its
// range dialog; and marking a portal document as not to be posted.
#include <memory>

#include "ksiegi/import/KlientPortalu.h"
#include "ksiegi/import/KlientSklepu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/Kontrahent.h"

namespace ksiegi {

namespace k = kolumny::IMPORT;
using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

// The transaction types the shop's foreign buyers get.

Date pierwszyDzien() {
  // The first day of the host's booking month, offered as the start of the range. It takes the
  // booking year and month, not today's date.
  const auto& h = platform::host();
  return Date::fromYmd(h.RokKsiegowy, h.MiesiacKsiegowy, 1);
}

// Takes the first day of the following month and steps one day back, so month lengths and leap
// years need no table. For month 12 of 2024 the year becomes 2025 and 12 % 12 + 1 gives 1:
// 2025-01-01 less a day is 2024-12-31. For month 2 it is 2024-03-01 less a day, 2024-02-29.
Date ostatniDzien() {
  const auto& h = platform::host();
  return Date::fromYmd(h.MiesiacKsiegowy == 12 ? h.RokKsiegowy + 1 : h.RokKsiegowy,
                       h.MiesiacKsiegowy % 12 + 1, 1) +
         -1;
}

// The range dialog "Wybierz zakres": its notes above the two dates, OK running the import with them.
void zakres(platform::Window* wlasciciel, int wysokosc, const std::vector<std::string>& uwagi,
            const std::function<void(Date, Date)>& importuj) {
  // The height must fit the rows, each 30 lower than the last. 135 puts the title and the dates at
  // 105, 75 and 45, above the buttons at 10; three notes need 90 more, hence the portal's 225.
  platform::OknoModalne okno(Size{340, wysokosc}, "Wybierz zakres", wlasciciel);
  okno.create();
  auto& o = okno.drawingArea();
  int y = wysokosc - 30;
  o.add<platform::Napis>(Point{10, y}, "Data faktur").create();
  y -= 30;
  o.add<platform::Napis>(Point{10, y}, "Od").create();
  auto& od = o.add<platform::POLEDATY>(Point{130, y});
  od.create();
  od.UstawDana(Value(pierwszyDzien()));
  y -= 30;
  o.add<platform::Napis>(Point{10, y}, "Do").create();
  auto& doDnia = o.add<platform::POLEDATY>(Point{130, y});
  doDnia.create();
  doDnia.UstawDana(Value(ostatniDzien()));
  for (const auto& u : uwagi) {
    y -= 30;
    o.add<platform::Napis>(Point{10, y}, u).create();
  }
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{65, 10}, Size{100, 25}, "OK", 9);
  // Captures the fields, the window and the import by reference, so it may run only while this
  // function is still in show(). The dates are read before the window is destroyed, since the
  // fields belong to it, and the import runs with the dialog still there.
  ok.activate = [&] {
    importuj(od.PobierzDana().toDate(), doDnia.PobierzDana().toDate());
    okno.destroy();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{175, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

}  // namespace

void PlanImportowania::importujZSklepu() {
  const auto klient = KlientSklepu::biezacy();
  // Without a client there is no shop integration and the user is told so; a client not logged in
  // ends the command here with no message of its own.
  if (!klient) {
    platform::Niepowodzenie("Integracja ze sklepem E-Commerce nie jest dostępna w tej instalacji programu.");
    return;
  }
  if (!klient->jestZalogowany()) return;
  zakres(this, 135, {}, [this](Date od, Date doDnia) { importujECommerce(od, doDnia); });
}

int PlanImportowania::importujECommerce(Date od, Date doDnia) {
  const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
  // No file of a former import names these invoices: their UIDs come from their content, as in a window
  // that imported no file, so the shop's invoices fetched again are known whenever they come.
  zrodloSkrotu({}, {});
  // Held by a unique_ptr so that an exception leaving this function closes the wait window; at the
  // end release() hands it over to zakonczImportowanie.
  auto czekaj = std::make_unique<platform::OknoOczekiwania>("Trwa importowanie danych");
  int ile = 0;
  std::vector<FakturaSklepu> faktury;
  try {
    // When the fetch throws, the list stays empty: the loop below does nothing, and the import
    // still ends through zakonczImportowanie with a count of 0.
    faktury = KlientSklepu::biezacy()->GetInvoices(od, doDnia);
  } catch (const std::exception& e) {
    platform::Diagnostyka::raportujBlad(e);
    platform::Niepowodzenie(std::string("Nie udało się pobrać faktur ze sklepu: ") + e.what());
  }
  const size_t szerokosc = static_cast<size_t>(platform::XdlLength("IMPORT", "NAZWA_SKR"));
  for (const FakturaSklepu& f : faktury) {
    // The range is checked again on the invoice's own date, both ends included, whatever the shop
    // returned.
    if (f.dDate < od || f.dDate > doDnia) continue;
    try {
      wybierz();
      // Takes the first address that names a company or a person. With a blank address followed by
      // a named one, the second is used. When none has a name, the last address serves for its
      // street and tax number, and an invoice with no addresses gets an empty one.
      const AdresSklepu* adres = nullptr;
      for (const AdresSklepu& a : f.adresy) {
        if (!platform::AllTrim(a.cCompany).empty() || !platform::AllTrim(a.cName).empty()) {
          adres = &a;
          break;
        }
      }
      // Declared in the same scope as the pointer's uses, as adres may point to it until the end
      // of this invoice.
      const AdresSklepu pusty;
      if (!adres) adres = f.adresy.empty() ? &pusty : &f.adresy.back();
      // Trimmed after joining, so an address with only a company or only a name keeps no stray
      // space from the separator.
      const std::string pelna = platform::AllTrim(adres->cCompany + " " + adres->cName);
      // Cut to the short name's width in the dictionary, as the catalogue keeps it.
      const std::string skrot = platform::RTrim(
          platform::Utf8Substr(podstawy::Kontrahent::uproscNazweSkrocona(pelna), 0, szerokosc));
      const std::string& forma = f.cPaymentForm;
      wybierz();
      // The row has to exist before the fields are put, and an exception from here on makes
      // porzuc() give it up.
      recAppend(f.cInvoiceNumber, skrot);
      // Splits a leading country code from the tax number. "de123456789" gives the code DE and the
      // number 123456789; "5261234567" starts with 52, which is no country, so the number stays
      // whole and the code is empty. The size check also keeps substr(2) within the text.
      std::string nip = platform::AllTrim(adres->cTaxIdentificationNumber);
      std::string kod = platform::Upper(nip.substr(0, std::min<size_t>(2, nip.size())));
      if (kod.size() == 2 && (kod == "PL" || podstawy::KodKraju::uniaEuropejska(kod))) {
        nip = nip.substr(2);
      } else {
        kod.clear();
      }
      // A vector keeps the fields in the order written here, which is the order they are put in.
      // The sale date fills both DATA_ZDAR and DATA_SPRZ, and the tax number goes in already
      // without its prefix.
      const std::vector<std::pair<const char*, Value>> pola = {{"TYP", Value(0)},
                                                               {"NUMER_DOK", Value(f.cInvoiceNumber)},
                                                               {"DORV_TYP", Value("")},
                                                               {"DORV_REF", Value(f.cGovernmentNumber)},
                                                               {"DORV_DATA", Value(f.cGovernmentDate)},
                                                               {"NAZWA_SKR", Value(skrot)},
                                                               {"KOREKTA", Value(f.lIsCorrection)},
                                                               {"DATA", Value(f.dDate)},
                                                               {"DATA_ZDAR", Value(f.dSaleDate)},
                                                               {"KWOTA", Value(f.nTotal)},
                                                               {"DATA_SPRZ", Value(f.dSaleDate)},
                                                               {"NAZWA_PEL", Value(pelna)},
                                                               {"ADRES", Value(adres->cStreet)},
                                                               {"MIASTO", Value(adres->cCity)},
                                                               {"KOD", Value(adres->cPostcode)},
                                                               {"KRAJ", Value(adres->cCountry)},
                                                               {"NIP", Value(nip)},
                                                               {"NIP_KOD", Value(kod)},
                                                               {"FORMA_P", Value(forma)},
                                                               {"TERMIN_P", Value(f.dPaymentDue)},
                                                               {"WALUTA", Value(f.cCurrency)},
                                                               {"KURS", Value(f.nExchangeRate)},
                                                               {"TABELA", Value(f.cExchangeRateTable)},
                                                               {"TABELA_D", Value(f.dExchangeRateTable)}};
      for (const auto& [nazwa, wartosc] : pola) fieldPut(nazwa, wartosc);
      // Both the register and the column depend on two things at once: the firm keeps that kind of
      // record and the user's options ask for its import. Otherwise the field is left as the new
      // row has it.
      if (platform::host().oFirma->CzyWVAT() && opcje.lImportujVAT) fieldPut("REJESTR", Value(1));
      if (pkpir() && opcje.lImportujPKPIR) fieldPut("KOLUMNA", Value(7));
      uzupelnijBrakujaceDaty();
      // Must come before the type is chosen below, which compares the row's total with its net
      // amounts.
      pobierzKwoty(f.aTaxSummaryLines);
      // FieldN reads the current work area, so the staged rows' area is selected again after the
      // calls above.
      wybierz();
      // Only a type still at 0 or -1 is replaced, and only for a buyer whose tax number has the
      // code of an EU country other than Poland.
      const long long typ = platform::FieldN(k::TYP_FAKT).toLongLong();
      if ((typ == 0 || typ == -1) && !podstawy::KodKraju::toPolska(kod) &&
          podstawy::KodKraju::uniaEuropejska(kod)) {
        const platform::Decimal kwota = platform::FieldN(k::KWOTA);
        // The whole total has to sit in one net amount. With DE and a total of 100, NETTO0 of 100
        // gives type 1 and NETTO_NP of 100 gives type 6; NETTO0 of 60 with the rest elsewhere
        // leaves the type alone.
        if (kwota == platform::FieldN(k::NETTO0)) {
          fieldPut("TYP_FAKT", Value(transakcje::kWewnatrzwspolnotowa));
        } else if (kwota == platform::FieldN(k::NETTO_NP)) {
          fieldPut("TYP_FAKT", Value(transakcje::kPozaTerytoriumKrajuArt100));
        }
      }
      uzupelnijBrakujaceKonto();
      uzupelnijLubPoprawDorv();
      rozbijNIP();
      // Closes the row with the options read once at the start, so all invoices of one run follow
      // the same settings. Only a row it accepts is counted.
      if (recUnlock(&opcje)) ++ile;
    } catch (const std::exception& e) {
      // The invoice goes whole; the others are staged.
      porzuc();
      platform::Diagnostyka::raportujBlad(e);
      platform::Niepowodzenie("Wystąpił błąd w trakcie importowania faktury " + f.cInvoiceNumber +
                              ".\r\n\r\n" + e.what());
    }
  }
  zakonczImportowanie(ile, czekaj.release());
  return ile;
}

void PlanImportowania::importujZPortalu() {
  const auto klient = KlientPortalu::biezacy();
  if (!klient) {
    platform::Niepowodzenie("Integracja z portalem nie jest dostępna w tej instalacji programu.");
    return;
  }
  if (!klient->jestZalogowany()) return;
  // The notes warn that the dates bind only the invoices: importujPortal asks for the ledger
  // entries without any range.
  zakres(this, 225,
         {"Zakres dat dotyczy tylko faktur wystawianych w portalu.",
          "Wszystkie dokumenty wprowadzane w oknie \"Wprowadzanie",
          "dokumentów\" będą zaimportowane zgodnie z opcjami."},
         [this](Date od, Date doDnia) { importujPortal(od, doDnia); });
}

int PlanImportowania::importujPortal(Date od, Date doDnia) {
  const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
  auto czekaj = std::make_unique<platform::OknoOczekiwania>("Trwa importowanie danych");
  int ile = 0;
  const auto& czytnik = ports::CzytnikiImportu::importujIniDane;
  try {
    const auto klient = KlientPortalu::biezacy();
    // Documents are asked for from 90 days before the chosen start: a range from 2024-04-01 asks
    // from 2024-01-02. Both fetches finish before anything is read in, so a failure of either
    // stages nothing.
    const std::string faktury = klient->GetDocuments(od + -90, doDnia);
    const std::string wpisy = klient->GetLedgerEntries();
    // The reader is found by its class and method name at run time, so its presence is checked
    // before the first call.
    if (!platform::ClassRegistry::hasClassMethod(czytnik.className(), czytnik.method())) {
      platform::Niepowodzenie("Czytnik danych portalu nie jest dostępny w tej instalacji programu.");
    } else {
      // Entered documents first, without the tax-book column the invoices get.
      if (!platform::AllTrim(wpisy).empty())
        ile += czytnik(shared_from_this(), wpisy, "[*]\r\nOCR=tak\r\n", true);
      // Default settings handed to the reader along with the data. KSIEGA is added under the same
      // condition as KOLUMNA for the shop's invoices.
      const std::string domyslne =
          std::string("[*]\r\nOCR=tak\r\n") + (pkpir() && opcje.lImportujPKPIR ? "KSIEGA=7\r\n" : "");
      // The count is kept per call: if this one throws, the documents already counted from the
      // entries are still reported at the end.
      if (!platform::AllTrim(faktury).empty()) ile += czytnik(shared_from_this(), faktury, domyslne, true);
    }
  } catch (const std::exception& e) {
    porzuc();
    platform::Diagnostyka::raportujBlad(e);
    platform::Niepowodzenie(std::string("Wystąpił błąd w trakcie importowania danych z portalu: ") +
                            e.what());
  }
  zakonczImportowanie(ile, czekaj.release());
  return ile;
}

// Returns true only when the row was removed. A row without a portal identifier, or an
// installation without the portal's client, is left alone silently.
bool PlanImportowania::pomin() {
  wybierz();
  if (platform::Eof()) return false;
  const long long uidSync = platform::FieldN(k::UID_SYNC).toLongLong();
  const auto klient = KlientPortalu::biezacy();
  if (uidSync == 0 || !klient) return false;
  // The portal would be told of a row its open editor may still enter.
  if (otwartyWEdytorze(platform::RecNo())) {
    platform::Niepowodzenie("Nie można zmienić statusu importowanego dokumentu " +
                            platform::AllTrim(platform::FieldC(k::NUMER_DOK)) +
                            ": jest otwarty w oknie dokumentu.");
    return false;
  }
  platform::OknoModalne okno(Size{420, 105}, "Zmiana statusu na \"Nie podlegający księgowaniu\"", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 75}, "Notatki").create();
  // The row's notes are offered to edit: what the field holds is all the portal gets.
  auto& notatki = o.add<platform::POLEOPISU>(Point{90, 45}, Size{310, 50});
  notatki.create();
  notatki.UstawDana(Value(platform::RTrim(platform::FieldC(k::NOTATKI))));
  // Set by the OK handler and read after show(), so cancelling or closing the window leaves it
  // false.
  bool usuniety = false;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{100, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    // The row goes only once the portal took the new status.
    if (!klient->oznaczNiePodlegajacyKsiegowaniu(uidSync,
                                                 platform::AllTrim(notatki.PobierzDana().toText()))) {
      // The window stays open after a refusal, with the notes as typed, so the user can try again
      // or cancel.
      platform::Niepowodzenie("Portal nie przyjął zmiany statusu dokumentu.");
      return;
    }
    usuniety = usun(true, false);
    okno.destroy();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{210, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
  // The browser is refreshed only after the dialog is gone and a row really went; it may also not
  // exist.
  if (usuniety && Przegladarka) Przegladarka->RefreshAll();
  return usuniety;
}

}  // namespace ksiegi
