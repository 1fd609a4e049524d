// The VAT settings field of the entry form.
#include "ksiegi/entry/UstawieniaVat.h"

#include <utility>

#include "platform/services/Dialogs.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleMiesiaca.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;

namespace {
// An empty date is passed on as empty, since it has no year and month to build a first day from.
Date pierwszyDzien(const Date& d) { return d.isEmpty() ? Date() : Date::fromYmd(d.year(), d.month(), 1); }
}  // namespace

UstawieniaVat::UstawieniaVat(platform::Control& rodzic, Point polozenie, Size rozmiar)
    : platform::RAMKA(rodzic, polozenie, rozmiar) {}

// Builds the inputs when the control is created, not in the constructor. The setters and getters
// below use the pointers stored here without a null test, so they may be called after creation and
// not before.
void UstawieniaVat::onCreate() {
  // The vertical position counts from the bottom edge, so lines go down by subtracting 22. At a
  // height of 122 the five lines stand at 100, 78, 56, 34 and 12.
  int y = currentSize().height - 22;
  // Both helpers capture y by reference and so place their label and input on the line that is
  // current when they are called; the input starts 100 to the right of its label.
  const auto data = [&](const char* napis, int x) -> platform::POLEDATY& {
    add<platform::Napis>(Point{x, y}, napis);
    auto& pole = add<platform::POLEDATY>(Point{x + 100, y});
    pole.create();
    return pole;
  };
  // The month input is handled as a date field, so a VAT month travels through this class as a
  // date.
  const auto miesiac = [&](const char* napis, int x) -> platform::POLEDATY& {
    add<platform::Napis>(Point{x, y}, napis);
    auto& pole = add<platform::PoleMiesiaca>(Point{x + 100, y}, Size{60, 20});
    pole.create();
    return pole;
  };
  oDataSprzedazy = &data("Data sprzedaży", 2);
  oMiesiacZaliczeniaDoVatDostawy = &miesiac("Msc VAT należny", 195);
  y -= 22;
  oDataObowiazkuPodatkowego = &data("Data obowiązku", 2);
  oMiesiacZaliczeniaDoVatOtrzymania = &miesiac("Msc VAT naliczony", 195);
  y -= 22;
  oDataOtrzymania = &data("Data otrzymania", 2);
  oDataZlyDlug = &data("Data złego długu", 195);
  y -= 22;
  add<platform::Napis>(Point{2, y}, "Nazwa usługi");
  oNazwaUslugi = &add<platform::POLETEKSTOWE>(Point{102, y}, Size{100, 20}, 100);
  oNazwaUslugi->create();
  add<platform::Napis>(Point{215, y}, "Odliczenie VAT");
  oOdliczenieVAT = &add<platform::POLEZLOTOWKI>(Point{315, y}, Size{60, 20}, "%");
  oOdliczenieVAT->Ustaw(3, 2, false);
  oOdliczenieVAT->create();
  // A new form starts with full deduction.
  oOdliczenieVAT->UstawDana(100);
  y -= 22;
  oNieZaliczajDoKup = &add<platform::POLEZAZNACZENIA>(Point{2, y}, "Nie zaliczaj do KUP");
  oNieZaliczajDoKup->create();
  oUwzgledniajWSprzedazyOgolem =
      &add<platform::POLEZAZNACZENIA>(Point{150, y}, "Uwzględniaj w sprzedaży opodatkowanej i ogółem");
  oUwzgledniajWSprzedazyOgolem->create();
  // Starts checked, unlike the costs box before it, which is given no starting value here.
  oUwzgledniajWSprzedazyOgolem->UstawDana(true);
}

// One date seeds the three day fields and the two VAT months: 15 March fills the days with 15
// March and both months with 1 March. The bad-debt date is left alone, and a value that is not a
// date changes nothing.
void UstawieniaVat::ustawDana(const platform::Value& data) {
  if (!data.isDate()) return;
  const Date d = data.toDate();
  UstawDateSprzedazy(d);
  UstawDateObowiazkuPodatkowego(d);
  UstawDateZaliczeniaDoVatSprzedazy(d);
  UstawDateOtrzymania(d);
  UstawDateZaliczeniaDoVatZakupow(d);
}

void UstawieniaVat::UstawDateSprzedazy(const Date& d) { oDataSprzedazy->UstawDana(d); }
void UstawieniaVat::UstawDateObowiazkuPodatkowego(const Date& d) { oDataObowiazkuPodatkowego->UstawDana(d); }
void UstawieniaVat::UstawDateOtrzymania(const Date& d) { oDataOtrzymania->UstawDana(d); }
// A VAT month is stored as its first day, so the day of the date passed in is lost on purpose.
void UstawieniaVat::UstawDateZaliczeniaDoVatSprzedazy(const Date& d) {
  oMiesiacZaliczeniaDoVatDostawy->UstawDana(pierwszyDzien(d));
}
void UstawieniaVat::UstawDateZaliczeniaDoVatZakupow(const Date& d) {
  oMiesiacZaliczeniaDoVatOtrzymania->UstawDana(pierwszyDzien(d));
}
void UstawieniaVat::ustawDateDoZlegoDlugu(const Date& d) { oDataZlyDlug->UstawDana(d); }

Date UstawieniaVat::pobierzDateSprzedazy() const { return oDataSprzedazy->date(); }
Date UstawieniaVat::pobierzDateObowiazkuPodatkowego() const { return oDataObowiazkuPodatkowego->date(); }
Date UstawieniaVat::pobierzDateOtrzymania() const { return oDataOtrzymania->date(); }
Date UstawieniaVat::pobierzDateDoZlegoDlugu() const { return oDataZlyDlug->date(); }
// Brought to the first day again on reading, because the input may hold another day of the month.
// Comparing two VAT months as dates, as waliduj does, depends on this: 5 March and 20 March must
// come out equal.
Date UstawieniaVat::pobierzDateZaliczeniaDoVatSprzedazy() const {
  return pierwszyDzien(oMiesiacZaliczeniaDoVatDostawy->date());
}
Date UstawieniaVat::pobierzDateZaliczeniaDoVatZakupow() const {
  return pierwszyDzien(oMiesiacZaliczeniaDoVatOtrzymania->date());
}

// Register kind 1 takes the month of the output VAT, another kind that of the input VAT; with no
// bRodzajRejestru set, the input VAT month is used. pobierzRok chooses by the same test, so month
// and year come from the same field.
int UstawieniaVat::pobierzMiesiac() const {
  return bRodzajRejestru && bRodzajRejestru() == 1 ? pobierzMiesiacDostawy() : pobierzMiesiacOtrzymania();
}
int UstawieniaVat::pobierzRok() const {
  return bRodzajRejestru && bRodzajRejestru() == 1 ? pobierzRokDostawy() : pobierzRokOtrzymania();
}
// Answers 0 for an empty month, as the three getters after it do, so callers must treat 0 as "not
// set" and not as a month or year.
int UstawieniaVat::pobierzMiesiacDostawy() const {
  const Date d = pobierzDateZaliczeniaDoVatSprzedazy();
  return d.isEmpty() ? 0 : d.month();
}
int UstawieniaVat::pobierzRokDostawy() const {
  const Date d = pobierzDateZaliczeniaDoVatSprzedazy();
  return d.isEmpty() ? 0 : d.year();
}
int UstawieniaVat::pobierzMiesiacOtrzymania() const {
  const Date d = pobierzDateZaliczeniaDoVatZakupow();
  return d.isEmpty() ? 0 : d.month();
}
int UstawieniaVat::pobierzRokOtrzymania() const {
  const Date d = pobierzDateZaliczeniaDoVatZakupow();
  return d.isEmpty() ? 0 : d.year();
}

namespace {
// The static inside the function is constructed on the first call, so a maker can be installed
// even while other files' globals are still being initialised.
TworcaUstawienVat& tworca() {
  static TworcaUstawienVat t;
  return t;
}
}  // namespace

// An installed maker takes full charge of creating the field and may return a derived class;
// without one the plain field is added to the parent.
UstawieniaVat& UtworzUstawieniaVat(platform::Control& rodzic, Point polozenie, Size rozmiar) {
  if (tworca()) return tworca()(rodzic, polozenie, rozmiar);
  return rodzic.add<UstawieniaVat>(polozenie, rozmiar);
}

// Hands back the maker it replaces, so a caller can put it back afterwards; an empty one restores
// the plain field.
TworcaUstawienVat UstawTworceUstawienVat(TworcaUstawienVat t) {
  return std::exchange(tworca(), std::move(t));
}

// True means the caller may go on. Differing VAT months matter just for a document that enters
// both the sales and the purchase side, so with one side off nothing is asked.
bool UstawieniaVat::waliduj() {
  if (!lSprzedaz || !lZakup) return true;
  const Date d = pobierzDateZaliczeniaDoVatSprzedazy();
  const Date o = pobierzDateZaliczeniaDoVatZakupow();
  // Two empty months are equal as well and pass here; one empty and one filled count as different
  // and go on to the date test.
  if (d == o) return true;
  const Date granica = Date::fromYmd(2017, 1, 1);
  const Date dokument = bDataDokumentu ? bDataDokumentu() : Date();
  // One date before January 2017 is enough to ask: a document of 10 January 2017 with a sales
  // month of December 2016 does so. Empty dates are left out, so a missing date by itself never
  // triggers the question.
  const bool przed = (!dokument.isEmpty() && dokument < granica) || (!d.isEmpty() && d < granica) ||
                     (!o.isEmpty() && o < granica);
  if (!przed) return true;
  // A warning and not a ban: the user's answer becomes the result, and a yes lets the differing
  // months through.
  return platform::Pytanie(
      "Ustawienie różnych dat miesiąca zaliczenia do VAT do ewidencji VAT zakupów oraz sprzedaży jest "
      "możliwe "
      "jedynie od stycznia 2017. Dla wcześniejszych dat należy wprowadzić oddzielne dokumenty.\r\n"
      "Czy na pewno chcesz kontynuować?");
}

}  // namespace ksiegi
