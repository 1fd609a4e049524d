// Stock documents for the invoice tests.
#include "FakturaTestowa.h"

#include <stdexcept>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KRAJ.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace dorv::testy {

using platform::Decimal;

// Gives the code that Linia::kod expects, looked up in the database for the given day. The result
// is dereferenced directly, so the percentage must have a rate on that day: the tests ask for 22,
// 7 and 3 with a day in March 2010, and for 23, 8 and 5 with the default day in 2024.
int kodStawki(int procent, const platform::Date& dzien) {
  return *podstawy::StawkiVAT::StawkaWBazieDanych(Decimal(procent), podstawy::ArgumentyStawek::dnia(dzien));
}

void kraje() {
  namespace K = kolumny::KRAJ;
  // Columns: two-letter code, three-letter code, Polish name, English name. KLIENT rows give their
  // country by the Polish name and must spell it as here, while the FIRMA row uses the two-letter
  // code.
  const char* const kraje[][4] = {{"PL", "POL", "Polska", "Poland"},
                                  {"DE", "DEU", "Niemcy", "Germany"},
                                  {"BE", "BEL", "Belgia", "Belgium"},
                                  {"US", "USA", "Stany Zjednoczone", "United States"}};
  for (const auto& k : kraje)
    platform::testing::DopiszWiersz("KRAJ",
                                    {{K::KRAJ, k[0]}, {K::ALPHA3, k[1]}, {K::NAZWA, k[2]}, {K::EN, k[3]}});
}

// Needs platform::host().oFirma to be set beforehand, as the test fixture does. It appends the
// countries too, so osobyFizyczne, which adds none, can follow it and still find "Polska".
void firmaIKontrahenci() {
  kraje();
  namespace F = kolumny::FIRMA;
  // The values are chosen for how the invoice reshapes them: "#" in the full name becomes a line
  // break, the NIP loses its dashes, and the street and two numbers join as "Kwiatowa 1/2". The
  // telephone list mixes separators and holds four numbers, one more than the three contact
  // elements the tests expect.
  platform::testing::DopiszWiersz("FIRMA", {{F::NAZWA, "Firma"},
                                            {F::NAZWAPELNA, "Przedsiębiorstwo Testowe#Spółka z o.o."},
                                            {F::NIP, "526-587-76-35"},
                                            {F::KRAJ, "PL"},
                                            {F::ULICA, "Kwiatowa"},
                                            {F::NRDOMU, "1"},
                                            {F::NRLOKALU, "2"},
                                            {F::MIEJSCOWOS, "Warszawa"},
                                            {F::KOD, "00-001"},
                                            {F::REGON, "999999999"},
                                            {F::EMAIL, "biuro@firma.pl"},
                                            {F::TELEFON, "111, 222;333;444"}});
  // The company object in memory is filled separately from the FIRMA row, so both must carry the
  // same number; here it is digits only.
  platform::host().oFirma->NIP = "5265877635";
  platform::host().oFirma->wVat = true;
  namespace K = kolumny::KLIENT;
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "ALFA"},
                                             {K::NAZWA_PEL, "ALFA Handel Sp. z o.o."},
                                             {K::ADRES, "Polna 7"},
                                             {K::KOD, "30-001"},
                                             {K::MIASTO, "Kraków"},
                                             {K::KRAJ, "Polska"},
                                             {K::NIP, "1111111111"},
                                             {K::UMOWA_NR, "U/1/2024"}});
  // The DE prefix makes this buyer identified by an EU VAT number; ALFA, without a prefix, is
  // identified by its NIP.
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "BETA"},
                                             {K::NAZWA_PEL, "BETA GmbH"},
                                             {K::ADRES, "Hauptstraße 1"},
                                             {K::KOD, "10115"},
                                             {K::MIASTO, "Berlin"},
                                             {K::KRAJ, "Niemcy"},
                                             {K::NIP_KOD, "DE"},
                                             {K::NIP, "123456789"}});
  // A prefix from outside the EU leads to a country code and a plain number. There is no postal
  // code, which kopia repeats as an empty text.
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "GAMMA"},
                                             {K::NAZWA_PEL, "GAMMA Inc."},
                                             {K::ADRES, "1 Main St"},
                                             {K::MIASTO, "Boston"},
                                             {K::KRAJ, "Stany Zjednoczone"},
                                             {K::NIP_KOD, "US"},
                                             {K::NIP, "987654321"}});
}

void osobyFizyczne() {
  namespace K = kolumny::KLIENT;
  // The header written by dopiszDokument has no PESEL, so the number stands only in this row, tied
  // to the document by the short name.
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "OSOBA"},
                                             {K::NAZWA_PEL, "Jan Osoba"},
                                             {K::ADRES, "Leśna 3"},
                                             {K::KOD, "00-950"},
                                             {K::MIASTO, "Warszawa"},
                                             {K::KRAJ, "Polska"},
                                             {K::PESEL, "44051401359"}});
  // With neither NIP nor PESEL, the invoice has to state that the buyer has no identifier.
  platform::testing::DopiszWiersz("KLIENT", {{K::NAZWA_SKR, "ANONIM"},
                                             {K::NAZWA_PEL, "Anna Anonim"},
                                             {K::ADRES, "Łąkowa 9"},
                                             {K::KOD, "00-950"},
                                             {K::MIASTO, "Warszawa"},
                                             {K::KRAJ, "Polska"}});
}

namespace {
// The customer's data the stock module copies into a document's header.
struct Kopia {
  // The initialisers in kopia follow this order, and all six members have the same type, so
  // swapped values would still compile. The pointers refer to string literals and need no freeing.
  const char *nazwa, *adres, *kod, *miasto, *nipKod, *nip;
};
// Repeats the KLIENT rows above by hand, so a change there must be made here too. Any other short
// name gets ALFA's data: a document for "DELTA" keeps that short name in its header but carries
// ALFA's name, address and NIP.
Kopia kopia(const std::string& skrot) {
  if (skrot == "BETA") return {"BETA GmbH", "Hauptstraße 1", "10115", "Berlin", "DE", "123456789"};
  if (skrot == "GAMMA") return {"GAMMA Inc.", "1 Main St", "", "Boston", "US", "987654321"};
  if (skrot == "OSOBA") return {"Jan Osoba", "Leśna 3", "00-950", "Warszawa", "", ""};
  if (skrot == "ANONIM") return {"Anna Anonim", "Łąkowa 9", "00-950", "Warszawa", "", ""};
  return {"ALFA Handel Sp. z o.o.", "Polna 7", "30-001", "Kraków", "", "1111111111"};
}
}  // namespace

// Writes the lines, then the header, and last the totals, which the stock functions work out from
// the stored document. Year, symbol, month 3 and number tie the rows together, so each document of
// a symbol and year needs its own number. The symbol must not be empty.
void dopiszDokument(const Dokument& d) {
  namespace T = kolumny::OBROTYT;
  // The _RZ columns hold the line before a correction and stay empty or zero on other documents.
  // In a correction the quantity is the change: -1 with 2 before is written on the invoice as 2
  // before and 1 after.
  for (const auto& l : d.linie)
    platform::testing::DopiszWiersz("OBROTYT", {{T::ROK, d.rok},
                                                {T::SYMBOL, d.symbol},
                                                {T::MIESIAC, 3},
                                                {T::NUMER, d.numer},
                                                {T::MAGAZYN, "M1"},
                                                {T::INDEX, l.indeks},
                                                {T::NAZWA, l.nazwa},
                                                {T::JM, "szt."},
                                                {T::ILOSC, Decimal::parse(l.ilosc)},
                                                {T::CENA, Decimal::parse(l.cena)},
                                                {T::STAWKAVAT, l.kod},
                                                {T::GTU, l.gtu},
                                                {T::NAZWA_RZ, l.nazwaRz},
                                                {T::ILOSC_RZ, Decimal::parse(l.iloscRz)},
                                                {T::CENA_RZ, Decimal::parse(l.cenaRz)},
                                                {T::STAWKA_RZ, l.kodRz},
                                                {T::GTU_RZ, l.gtuRz},
                                                {T::OPIS, l.opis}});
  namespace D = kolumny::OBROTYD;
  // KFA, KFZ and KWZ count as corrections. The corrected document's year and month are fixed at
  // 2024 and 3, so it must have been added for March 2024.
  const bool korekta = d.symbol.front() == 'K';
  // Keeps the new row's record number for the GoTo below. Without a given invoice number, the
  // symbol's first two characters are used: "FA " with 10 gives "FA/10/2024", and "KFA" with 11
  // gives "KF/11/2024". A missing term becomes 14 days after the date, 5 March giving 19 March,
  // while an empty date passed explicitly is kept and means no term.
  const long long rekord = platform::testing::DopiszWiersz(
      "OBROTYD", {{D::ROK, d.rok},
                  {D::SYMBOL, d.symbol},
                  {D::MIESIAC, 3},
                  {D::NUMER, d.numer},
                  {D::DATA_DOK, d.data},
                  {D::DATA_FAKT, d.data},
                  {D::DATA_DOST, d.dataDostawy},
                  {D::FAKTURA, !d.faktura.empty() ? d.faktura
                                                  : d.symbol.substr(0, 2) + "/" + std::to_string(d.numer) +
                                                        "/" + std::to_string(d.rok)},
                  {D::LFAKT_SF, d.samofakturowanie},
                  {D::W_OS_FIZ, d.osobaFizyczna},
                  {D::VOK_KONTO, d.kontoVat},
                  {D::LFAKT, true},
                  {D::TYP_FAKT, d.typ},
                  {D::NAZWA_SKR, d.kontrahent},
                  {D::NAZWA_PEL, kopia(d.kontrahent).nazwa},
                  {D::ADRES, kopia(d.kontrahent).adres},
                  {D::KOD, kopia(d.kontrahent).kod},
                  {D::MIASTO, kopia(d.kontrahent).miasto},
                  {D::NIP_KOD, kopia(d.kontrahent).nipKod},
                  {D::NIP, kopia(d.kontrahent).nip},
                  {D::WALUTA, d.waluta},
                  {D::KURS, Decimal::parse(d.kurs)},
                  {D::CENA_BRT, d.cenyBrutto},
                  {D::ZAPLATA, d.zaplata},
                  {D::TERMIN, d.termin.value_or(d.data + 14)},
                  {D::KONTO, "12 1020 0000 0000 0000 0000 0000"},
                  {D::FAKTURAT, d.fakturaT},
                  {D::OPIS, d.opis},
                  {D::PARAGON, d.paragon},
                  {D::TRANSPORT, d.transport},
                  {D::KROK, korekta ? 2024 : 0},
                  {D::KSYMBOL, d.ksymbol},
                  {D::KMIESIAC, korekta ? 3 : 0},
                  {D::KNUMER, d.knumer},
                  {D::POWOD_K, d.powod},
                  {D::DORV_REF, d.dorvRef}});
  // The stored totals, as the stock module keeps them.
  using F = podstawy::FunkcjeMagazynu;
  // The functions receive only the document's key, so its rows must be stored by now. Two pieces
  // at 100 with 23 % give 200 net and 246 gross.
  const Decimal netto = F::liczba(F::wartoscDokumentuNetto(d.rok, d.symbol, 3, d.numer));
  const Decimal brutto = F::liczba(F::wartoscDokumentuBrutto(d.rok, d.symbol, 3, d.numer));
  // GoTo, RecLock and FieldPut name no table; they work on the one opened through this object.
  platform::KontekstZbioru naglowek;
  // The order matters: open the table, move to the new row, lock it. Failing any step throws, so a
  // test can't go on with a header lacking its totals.
  if (!naglowek.otworz("OBROTYD") || !platform::GoTo(rekord) || !platform::RecLock())
    throw std::runtime_error("Brak dopisanego dokumentu");
  // WARTOSC_D takes the net total and WARTOSC_F the gross one.
  platform::FieldPut(D::WARTOSC_D, netto);
  platform::FieldPut(D::WARTOSC_F, brutto);
  // Releases the row so that a test can lock the same header again to change it, as zmienNaglowek
  // does.
  platform::RecUnlock();
}

}  // namespace dorv::testy
