// The open company as the books ask about it (the host's oFirma): tax form, VAT status, book layout and
// the per-month settings; filled by the host when a company is opened, and by tests directly.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace platform {

// A partner (owner) of the company, by whose PESEL document amounts are assigned.
struct Wspolnik {
  std::string pesel;
  std::string nazwisko;
  std::string imie;
};

// The tax book's layout (1 to 4) the regulations prescribe for a year: 1 with the representation and
// advertising column, 2 without it, 3 adding research and development, 4 naming materials first.
int RodzajPKPiRWRoku(int rok);

// Months count from 1 to 12 in every per-month question; any other month answers false.
class Firma {
 public:
  std::string nazwa;  // as printouts head it: the full name, or the short one when there is none
  std::string adres;  // in one line: street, number, postal code and town
  std::string NIP;
  bool kartaPodatkowa = false;  // income tax by the tax card
  int eppIMPP = 2;              // decimal places of the mileage logs' amounts
  bool ryczalt = false;         // lump-sum income records instead of the tax book
  bool pkpir = true;            // the tax book of revenue and expenses
  bool powrotNaPkpir = false;   // a lump-sum company that returned to the tax book during 2022
  bool ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = false;  // revenue register for private rental
  bool zaokraglajSumyRyczaltu = false;                 // lump-sum bases and the tax to pay in whole złoty
  bool ewidencjaPrzychoduKontrolujLimitNajmu = false;  // rental income above the yearly limit moves to 12.5 %
  bool wVat = false;                                   // registered for VAT now
  bool wVatWogole = false;                             // a VAT payer at all (any period)
  bool KPiRwedlugDatyDokumentu = false;                // costs booked by document date this year
  bool KPiRwedlugDatyDokumentuWczesniej = false;       // the same rule for earlier years
  bool KPiRsortowanieWCiaguDniaJakJest = false;  // within a booking day the book keeps the order of entry
  bool koloGospodynWiejskich = false;            // a rural housewives' association (the book's form)
  int dataUzyskaniaPrzychodu = 0;  // revenue date: 0 event date, 1 document date, 2 booking date
  int dataSprzedazy = 0;           // sale date of the VAT register: 1 the event date, else the sale date
  bool gospodarkaMagazynowa = false;
  bool KsiegujPrzyUzyciuSchematowKsiegowych = false;  // stock documents are posted by posting schemes
  // How an invoice from stock is numbered in the books: 1 symbol, blank, number; 2 symbol and number;
  // otherwise the number alone.
  int nSposobKsiegowaniaFakturyZMagazynu = 0;
  bool SprzedazWedlugOstatniejCenyKontrahenta = false;  // propose the contractor's last sale price
  bool drukujRabat = false;                             // invoices print the rebate information ...
  bool drukujRabatNiezerowy = false;                    // ... only when a line has a discount
  bool ksiegowanieAutomatyczne = false;
  bool rozrachunkiAutomatyczne = false;
  bool vatPodlegaRozrachunkowi = false;  // reverse-charge VAT is settled with the contractor ...
  Date vatPodlegaRozrachunkowiDoDnia;    // ... for documents dated up to this day
  std::vector<Wspolnik> aWspolnik;
  std::string telefon;  // the company's telephone and e-mail, and the e-mail it gives the tax office
  std::string email;
  std::string emailUS;
  bool kasowyPIT = false;  // income tax by the cash method: documents carry the KAS_PIT box
  int sposobNumeracjiDowodowWewnetrznych = 1;  // internal proofs numbered: 1 per month, 0 per year
  int sposobNumeracjiNotKsiegowych = 1;        // accounting notes numbered: 1 per month, 0 per year
  bool KsiegujRozrachunki = false;             // the company keeps settlements (receivables and payables)
  // A sale taken from a stock document is booked, and its event dated, by the invoice's date (else by
  // the stock document's).
  bool ksiegowanieSprzedazyDataKsiegowaniaWgDatyWystFaktury = false;
  bool ksiegowanieSprzedazyDataZdarzeniaWgDatyWystFaktury = false;

  // A book layout (1 to 4) kept for every period instead of the one the regulations give; none: by
  // the period.
  std::optional<int> rodzajPKPiR;
  std::map<int, int> rodzajPKPiRWRoku;  // layouts of single years, when they differ
  std::array<bool, 12> MetodaKasowa{};  // months of the VAT cash method
  std::array<bool, 12> MetodaKasowaNaPodstawieRozrachunkow{};
  std::array<bool, 12> zawieszona{};  // months of suspension of the accounting year
  // What the fixed-asset module knows of the company's assets: some in earlier years, those of their
  // last year all liquidated there, some in later years.
  bool srodkiTrwaleWPoprzednichLatach = false;
  bool srodkiTrwaleWOstatnimRokuWystepowaniaZlikwidowane = false;
  bool srodkiTrwaleWNastepnychLatach = false;

  // Non-deductible VAT of a purchase: from the VAT month BezOdliczenNajpierwVATMiesiac (2017 on) the
  // deductible part is rounded first; NettoProcentOdliczeniaVAT takes the non-deductible percent of the
  // net amount too.
  bool BezOdliczenNajpierwVAT = false;
  int BezOdliczenNajpierwVATMiesiac = 0;
  bool NettoProcentOdliczeniaVAT = false;
  // The VAT registers follow the JPK_VAT file: marks of its sales and purchase parts (VatJPK_0ZW: every
  // row the rules place in a part counts there).
  bool VatJPK = false;
  bool VatJPK_0ZW = false;
  bool MetodaKasowaTylkoDlaSprzedazy = false;            // the VAT cash method of months is for sales only
  bool VatOdliczenie0UjmowanyWEwidencjiZakupow = false;  // a purchase with nothing deductible is listed
  // Sales both taxed and exempt from VAT (FIRMA SP_ZWOL), and the taxed-sales share: one of WSP_SPVAT and
  // WSP_SPVATA carries it, the other holds 100.
  bool sprzedazZwolniona = false;
  Decimal WSP_SPVAT{100};
  Decimal WSP_SPVATA{100};
  bool NettoNiePodlegaVAT = false;         // the SME limit leaves out the amounts not subject to VAT
  bool NettoZwolnioneVAT = false;          // ... and the exempt amounts
  std::array<bool, 12> ryczaltMiesiace{};  // months taxed by lump sum when they differ from `ryczalt`
  bool ryczaltMiesiaceUstawione = false;

  bool CzyWVAT() const { return wVat; }
  bool CzyWVATWogole() const { return wVatWogole; }
  // The book layout in force in a period: the second argument a month (of the year given as the third,
  // else of the accounting year), a date, or a period {from, to} (its end counts); the third a year.
  // Neither: the accounting period's. A layout set for the company or the year wins.
  int PobierzRodzajPKPiR(const Value& okres = {}, const Value& rok = {}) const;
  // The layout of the VAT registers in the accounting year: 2 from 2026, when the records name each
  // document's number in the e-invoice system, 1 before.
  int PobierzRodzajEwidencjiVAT() const;
  // The layout of the lump-sum income register, by the same rule: 2 (the e-invoice number and the tax
  // identifier) from 2026.
  int PobierzRodzajEwidencjiPrzychodow() const;
  bool ZAWIESZONA() const;  // suspended in any month
  bool ZAWIESZONA(int miesiac) const;
  bool metodaKasowaW(int miesiac) const;
  bool metodaKasowaNaPodstawieRozrachunkowW(int miesiac) const;
  // Lump-sum taxation in the month of the accounting year: `ryczalt`, unless months are set apart.
  bool ryczaltWMiesiacu(int miesiac) const {
    if (!ryczaltMiesiaceUstawione) return ryczalt;
    return miesiac >= 1 && miesiac <= 12 && ryczaltMiesiace[miesiac - 1];
  }
};

}  // namespace platform
