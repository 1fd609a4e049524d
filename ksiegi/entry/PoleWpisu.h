// The slots of the entry editor's form (EdycjaWpisu::Pole), named after what each field holds. The
// numbers are the form's own and never change: the host's script line "field #N" reaches a field by
// its number, and the slots between them (1, 19 to 24, 38 to 49) stay empty.
#pragma once

namespace ksiegi::PoleWpisu {

enum Numer : int {
  Ksiega = 2,                  // KSIEGA: a tax-book column or a lump-sum rate code
  Konto = 3,                   // KONTO, the account of the chart
  Kontrahent = 4,              // NAZWA_SKR, with the contractor's data
  NumerDokumentu = 5,          // NUMER_DOK
  DataDokumentu = 6,           // DATA
  DataZdarzenia = 7,           // DATA_ZDAR
  Opis = 8,                    // OPIS
  Uwagi = 9,                   // UWAGI
  Rejestr = 10,                // REJESTR, the VAT register
  NazwaKontrahenta = 11,       // NAZWA_PEL, read-only
  AdresKontrahenta = 12,       // ADRES, KOD, MIASTO shown on one line
  Waluta = 13,                 // WALUTA
  NapisKursu = 14,             // the label "Kurs"
  Kurs = 15,                   // KURS, TABELA, TABELA_D
  DataKsiegowania = 16,        // DZIEN, MIES_KS (and the year of the row)
  Notatki = 17,                // NOTATKI
  OpisKDBR = 18,               // OPIS_KDBR, the research and development costs' description
  Razem = 25,                  // BRUTTO
  UstawieniaVat = 26,          // the VAT settings field (dates, VAT months, deduction)
  PoOdliczeniach = 27,         // the box "po odliczeniach": amounts after deductions, no column
  Korekta = 28,                // KOREKTA
  RodzajRozrachunku = 29,      // ROZL_TYP
  FormaPlatnosci = 30,         // FORMA_P
  TerminPlatnosci = 31,        // TERMIN_P
  Zaplacono = 32,              // WARTOSC_Z
  RozliczCalosc = 33,          // the box "Rozlicz całość", no column
  TypTransakcji = 34,          // TYP_FAKT
  Nip = 35,                    // NIP_KOD and NIP
  DoZaplaty = 36,              // WARTOSC_R
  UdzialKosztow = 37,          // 100 - BEZKUP_P
  OznaczenieVat = 50,          // OZN_VAT
  OznaczeniaDodatkowe = 51,    // the additional VAT marks' columns (GTU_nn, TP, ...)
  NieZdrowotne = 52,           // N_ZDROW
  NumerDorv = 53,              // DORV_REF
  WlasnaKwotaZdrowotnej = 54,  // the box "Własna kwota": ZDROW is not 0
  Zdrowotne = 55,              // ZDROW
  NapisKursuVat = 56,          // the label "Kurs VAT"
  KursVat = 57,                // KURSV, TABELAV, TABELA_DV
  KasowyPIT = 58,              // KAS_PIT, only for a company under the cash-method income tax
  OstrzezenieKasowe = 59,      // the cash-method warning beside it
  TypDorv = 60,                // DORV_TYP
};

// The year part of a date field's own slots (POLEDATY::Pole: 1 day, 2 month, 3 year), which the booking
// date locks.
inline constexpr int RokDaty = 3;

}  // namespace ksiegi::PoleWpisu
