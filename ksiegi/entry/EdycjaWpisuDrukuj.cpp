// Printing the open entry: the document as the form holds it, saved or not, with the amounts after
// deductions (the "po odliczeniach" view is switched on for the printout and back after it).
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLEREJESTRU.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

// Prints in three stages: switch the form to the view after deductions if it is not there yet,
// write the report row by row from the fields, then put the view back as it was found. The rows go
// out in the order of the calls, and rows with an empty value are left out. The values come from
// the form's fields and not from the table, so the fields must be filled before the call.
EdycjaWpisu& EdycjaWpisu::drukuj() {
  auto& poOdliczeniach = *Pole[27];
  const bool bylo = poOdliczeniach.PobierzDana().toLogical();
  const auto przelacz = [&](bool stan) {
    poOdliczeniach.UstawDana(stan);
    // A read-only preview's box has no view to switch.
    if (!poOdliczeniach.isEnabled()) return;
    PoleKolumn->pokazOdliczenia(stan);
    PoleStawekVAT->pokazOdliczenia(stan);
  };
  // A view that is already on is left alone, and then the comparison after printing finds nothing
  // to restore either.
  if (!bylo) przelacz(true);

  platform::Raport r;
  r.tytul = "Dokument księgowy " + platform::AllTrim(numerDokumentu());
  r.kolumny = {{"Pole", 30}, {"Wartość", 70}};
  platform::WydrukRaportu wydruk(r);
  const auto wiersz = [&](const std::string& nazwa, const Value& wartosc) {
    const bool pusta = wartosc.isNil() || (wartosc.isText() && platform::AllTrim(wartosc.toText()).empty()) ||
                       (wartosc.isDate() && wartosc.toDate().isEmpty());
    // Only nil, blank text and an empty date count as empty. A number that must not print as 0
    // therefore needs its own test before the call, as the account and the column have.
    if (!pusta) wydruk.wiersz({Value(nazwa), wartosc});
  };
  const auto kwota = [](const Decimal& k) { return Value(platform::FormatujKwote(k)); };
  wiersz("Kontrahent", platform::AllTrim(kontrahent() + " " + Pole[11]->PobierzDana().toText()));
  wiersz("Adres", Pole[12]->PobierzDana().toText());
  wiersz("NIP", nip());
  wiersz("Numer dokumentu", numerDokumentu());
  wiersz("Data dokumentu", platform::FormatujDate(dataDokumentu(), "DD.MM.RRRR"));
  wiersz("Data zdarzenia gospodarczego", platform::FormatujDate(dataZdarzeniaGospodarczego(), "DD.MM.RRRR"));
  wiersz("Data księgowania", platform::FormatujDate(dataKsiegowania(), "DD.MM.RRRR"));
  wiersz("Opis zdarzenia gospodarczego", opis());
  if (konto() != 0) wiersz("Konto księgowe", std::to_string(konto()));
  if (rodzajRejestru() != 0) {
    wiersz("Rejestr VAT", platform::POLEREJESTRU::opis(rodzajRejestru()));
    wiersz("Netto", kwota(PoleStawekVAT->PobierzNetto()));
    wiersz("VAT", kwota(PoleStawekVAT->RazemVat()));
  }
  // Column 0 means that none was chosen, and a lump-sum book gets no column row even when the
  // field holds a number.
  if (!lRyczalt && Pole[2]->PobierzDana().toInt() != 0) {
    wiersz("Kolumna księgi", std::to_string(Pole[2]->PobierzDana().toInt()));
  }
  wiersz("Razem", kwota(razem()));
  if (!platform::AllTrim(waluta()).empty()) wiersz("Waluta", waluta());
  wiersz("Uwagi", Pole[9]->PobierzDana().toText());
  wydruk.zakoncz();

  if (poOdliczeniach.PobierzDana().toLogical() != bylo) przelacz(bylo);
  return *this;
}

}  // namespace ksiegi
