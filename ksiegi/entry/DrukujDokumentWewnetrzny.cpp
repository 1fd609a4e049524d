// The entry editor's printout: one group of its fields under each heading.
#include "ksiegi/entry/DrukujDokumentWewnetrzny.h"

#include <string>
#include <utility>
#include <vector>

#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/entry/PoleZlozone.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/ui/Field.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
namespace k = kolumny::WPISY;

namespace {

// The field's text as the form shows it; nothing for a field the form hides (the rate of a document in
// the home currency).
std::string tekst(const platform::Slots<platform::Control>& Pole, PoleWpisu::Numer n) {
  // has() comes first because a form may lack the numbered control altogether, and indexing such a
  // slot has to be avoided. The empty text is the signal that pola() below uses to leave the row
  // out.
  if (!Pole.has(n) || !Pole[n]->isVisible()) return {};
  // A Field gives the text it shows; another control, such as a list or a tick box, has only its
  // value to turn into text.
  if (const auto* f = dynamic_cast<const platform::Field*>(Pole[n])) return platform::AllTrim(f->text());
  return platform::AllTrim(Pole[n]->PobierzDana().toText());
}

}  // namespace

bool DrukujDokumentWewnetrzny(bool lRyczalt, const platform::Slots<platform::Control>& Pole,
                              const PoleZlozone& PoleStawekVAT, const PoleZlozone& PoleKolumn) {
  platform::Raport raport;
  const std::string numer = tekst(Pole, PoleWpisu::NumerDokumentu);
  // The space belongs to the number, so a document without one is titled just "Dokument księgowy".
  raport.tytul = "Dokument księgowy" + (numer.empty() ? std::string() : " " + numer);
  // The widths add up to 100 (30 + 50 + 20). The lambda wiersz below fills exactly these three
  // cells in this order, so a new column needs a new cell there.
  raport.kolumny = {{"Pozycja", 30}, {"Wartość", 50}, {"Kwota", 20, platform::FormatKomorki::Kwota}};
  platform::WydrukRaportu wydruk(raport);
  // An omitted kwota is a nil Value, which keeps text rows from carrying an amount of 0.
  const auto wiersz = [&](const std::string& opis, const std::string& wartosc, Value kwota = {}) {
    wydruk.wiersz({Value(opis), Value(wartosc), std::move(kwota)});
  };
  // Prints the fields in list order and skips the blank ones, so the order of rows on paper is set
  // by the lists passed in.
  const auto pola = [&](const std::vector<std::pair<const char*, PoleWpisu::Numer>>& lista) {
    for (const auto& [opis, n] : lista) {
      const std::string t = tekst(Pole, n);
      if (!t.empty()) wiersz(opis, t);
    }
  };
  wydruk.grupa("Dokument");
  pola({{"Numer dokumentu", PoleWpisu::NumerDokumentu},
        {"Data dokumentu", PoleWpisu::DataDokumentu},
        {"Data zdarzenia gosp.", PoleWpisu::DataZdarzenia},
        {"Data księgowania", PoleWpisu::DataKsiegowania},
        {"Kontrahent", PoleWpisu::Kontrahent},
        {"Nazwa", PoleWpisu::NazwaKontrahenta},
        {"Adres", PoleWpisu::AdresKontrahenta},
        {"NIP", PoleWpisu::Nip},
        {"Konto księgowe", PoleWpisu::Konto},
        {"Opis zdarzenia gosp.", PoleWpisu::Opis},
        {"Uwagi", PoleWpisu::Uwagi},
        {"Notatki", PoleWpisu::Notatki},
        {"Rejestr VAT", PoleWpisu::Rejestr},
        {"Transakcja", PoleWpisu::TypTransakcji},
        {"Ozn. dok.", PoleWpisu::OznaczenieVat},
        {"Waluta", PoleWpisu::Waluta},
        {"Kurs", PoleWpisu::Kurs},
        {"Rodzaj rozrachunku", PoleWpisu::RodzajRozrachunku},
        {"Forma płatności", PoleWpisu::FormaPlatnosci},
        {"Termin płatności", PoleWpisu::TerminPlatnosci}});
  // Kind 0 means the document is not settled, and then neither amount is printed. Only the kind is
  // tested with has(): a form that has this field must also have DoZaplaty and Zaplacono, which
  // are read without a check.
  if (Pole.has(PoleWpisu::RodzajRozrachunku) &&
      Pole[PoleWpisu::RodzajRozrachunku]->PobierzDana().toInt() != 0) {
    wiersz("Do zapłaty", tekst(Pole, PoleWpisu::Waluta),
           Pole[PoleWpisu::DoZaplaty]->PobierzDana().toNumber());
    wiersz("Zapłacono", tekst(Pole, PoleWpisu::Waluta), Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber());
  }
  // The total is printed even when it is zero, unlike the amounts by rate and by column below.
  if (Pole.has(PoleWpisu::Razem)) wiersz("Razem", "", Pole[PoleWpisu::Razem]->PobierzDana().toNumber());

  wydruk.grupa("VAT");
  bool saStawki = false;
  // Going through the full list of rates, not the filled ones, gives the rows the order of that
  // list.
  for (int kod : podstawy::StawkiVAT::wszystkieStawki()) {
    const Decimal netto = PoleStawekVAT.PobierzNetto(kod);
    const Decimal brutto = PoleStawekVAT.PobierzBrutto(kod);
    // Both amounts must be zero to skip a rate: with net 0 and gross 23 the row stays, as it holds
    // VAT alone.
    if (netto.isZero() && brutto.isZero()) continue;
    saStawki = true;
    const std::string stawka = podstawy::StawkiVAT::opis(kod);
    wiersz("Netto " + stawka, "", netto);
    // The VAT is the difference and is not computed from the rate, so net and VAT add up to the
    // gross the form holds: 123 - 100 prints 23, and a VAT amount corrected by hand prints as
    // corrected.
    wiersz("VAT " + stawka, "", brutto - netto);
  }
  // The flag, not the total, decides: rates of 100 and -100 that cancel out still get their total
  // of 0.
  if (saStawki) wiersz("Razem brutto", "", PoleStawekVAT.RazemBrutto());

  wydruk.grupa(lRyczalt ? "Ryczałt" : "PKPiR");
  // Each pair joins a dictionary column, used below as the key into PoleKolumn, with its label.
  // The vector type is spelled out in both branches because the conditional operator cannot take
  // bare braced lists. A column missing from the chosen list is not printed even if it holds an
  // amount.
  const std::vector<std::pair<const platform::Column*, const char*>> kolumny =
      lRyczalt ? std::vector<std::pair<const platform::Column*, const char*>>{{&k::K_7, "K_7"},
                                                                              {&k::K_8, "K_8"},
                                                                              {&k::K_9, "K_9"},
                                                                              {&k::K_10, "K_10"},
                                                                              {&k::K_11, "K_11"},
                                                                              {&k::K_12, "K_12"},
                                                                              {&k::K_13, "K_13"},
                                                                              {&k::K_14, "K_14"},
                                                                              {&k::K_15, "K_15"},
                                                                              {&k::K_16, "K_16"}}
               : std::vector<std::pair<const platform::Column*, const char*>>{
                     {&k::K_7, "Kolumna 7"},   {&k::K_8, "Kolumna 8"},   {&k::K_10, "Kolumna 10"},
                     {&k::K_11, "Kolumna 11"}, {&k::K_13, "Kolumna 13"}, {&k::K_14, "Kolumna 14"},
                     {&k::K_16, "Kolumna 16"}};
  const std::string ksiega = tekst(Pole, PoleWpisu::Ksiega);
  // The text "0" stands for no column chosen and is treated like a blank.
  if (!ksiega.empty() && ksiega != "0") wiersz(lRyczalt ? "Stawka" : "Kolumna", ksiega);
  for (const auto& [kolumna, opis] : kolumny) {
    const Value v = PoleKolumn.PobierzDana(*kolumna);
    // Nil is tested before the conversion to a number; an unfilled column and one holding 0 are
    // both left out.
    if (!v.isNil() && !v.toNumber().isZero()) wiersz(opis, "", v.toNumber());
  }
  // The caller gets the outcome of finishing the report, the only result this function passes on.
  return wydruk.zakoncz();
}

}  // namespace ksiegi
