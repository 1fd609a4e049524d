// The VAT settings field: its sub-fields, their layout by the document's sides, the date rules, the
// getters and the check before 2017.
#include "ksiegi/entry/vat/PoleUstawienVat.h"

#include <string>
#include <utility>

#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleMiesiaca.h"
#include "platform/ui/PrzyciskInfo.h"

namespace ksiegi {

using platform::Control;
using platform::Date;
using platform::Point;
using platform::Size;

namespace {

Date pierwszyDzien(const Date& d) { return d.isEmpty() ? Date() : Date::fromYmd(d.year(), d.month(), 1); }

void umiesc(Control& c, int x, int y) { c.setPos(Point{x, y}); }

void widoczny(Control& c, bool tak) {
  if (tak) {
    c.show();
  } else {
    c.hide();
  }
}

// A label with its input: both shown, the input enabled as asked; or both hidden, the input disabled.
void pokaz(Control& napis, Control& pole, bool widoczne, bool wlaczone) {
  widoczny(napis, widoczne);
  widoczny(pole, widoczne);
  pole.setEnabled(widoczne && wlaczone);
}

}  // namespace

PoleUstawienVat::PoleUstawienVat(Control& rodzic, Point polozenie, Size rozmiar)
    : UstawieniaVat(rodzic, polozenie, rozmiar) {
  lSprzedaz = true;
  lZakup = true;
}

int PoleUstawienVat::rodzajOdliczenia(int rejestr) {
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rejestr)) return 1;
  if (platform::POLEREJESTRU::nabycieZwiazaneZCzynnosciamiZwolnionymi(rejestr)) return 2;
  return 3;
}

void PoleUstawienVat::onCreate() {
  const platform::HostContext& h = platform::host();
  const int miesiac = bMiesiacKsiegowy ? bMiesiacKsiegowy() : h.MiesiacKsiegowy;
  const Date start = miesiac >= 1 && miesiac <= 12 && h.RokKsiegowy > 0
                         ? platform::PierwszyDzienMiesiaca(h.RokKsiegowy, miesiac)
                         : Date();
  const platform::Firma* firma = h.oFirma.get();
  sprzedazZwolniona_ = firma && firma->sprzedazZwolniona;
  const platform::Decimal udzial =
      firma ? (firma->WSP_SPVAT < firma->WSP_SPVATA ? firma->WSP_SPVAT : firma->WSP_SPVATA)
            : platform::Decimal(100);

  const auto napis = [this](int x, int y, std::string tekst) -> platform::Napis& {
    return add<platform::Napis>(Point{x, y}, std::move(tekst));
  };
  const auto data = [this](int x, int y, int pomoc) -> platform::POLEDATY& {
    auto& pole = add<platform::POLEDATY>(Point{x, y});
    pole.create(pomoc);
    return pole;
  };
  const auto msc = [this](int x, int y, int pomoc, const Date& d) -> platform::POLEDATY& {
    auto& pole = add<platform::PoleMiesiaca>(Point{x, y}, Size{40, 20});
    pole.create(pomoc);
    pole.UstawDana(d);
    return pole;
  };

  oDataSprzedazyNapis = &napis(0, 90, "Data sprzedaży");
  oDataSprzedazy = &data(80, 90, 3);
  oDataObowiazkuPodatkowegoNapis = &napis(0, 60, "Data ob.podat.");
  oDataObowiazkuPodatkowego = &data(80, 60, 27);
  oMiesiacZaliczeniaDoVatDostawyNapis = &napis(0, 30, "Msc VAT należny");
  oMiesiacZaliczeniaDoVatDostawy = &msc(110, 30, 28, start);
  oDataZlyDlugNapis = &napis(0, 0, "Data upływu terminu płatności/Data zapłaty");
  oDataZlyDlug = &add<platform::POLEDATY>(Point{280, 0});
  oDataZlyDlug->create(
      "Data upływu terminu płatności w przypadku korekt dokonanych zgodnie z art. 89a ust. 1 ustawy lub data "
      "uregulowania lub zbycia należności w przypadku korekty dokonanej zgodnie z art. 89a ust. 4 ustawy");
  oDataOtrzymaniaNapis = &napis(200, 60, "Data wpływu");
  oDataOtrzymania = &data(280, 60, 52);
  oMiesiacZaliczeniaDoVatOtrzymaniaNapis = &napis(200, 30, "Msc VAT naliczony");
  oMiesiacZaliczeniaDoVatOtrzymania = &msc(310, 30, 184, start);
  oOdliczenieVATNapis = &napis(0, 0, "Odliczenie VAT");
  oOdliczenieVAT = &add<platform::POLEZLOTOWKI>(Point{80, 0}, Size{50, 20}, "%");
  oOdliczenieVAT->Ustaw(3, 2, false);
  oOdliczenieVAT->create(
      "Wprowadź procent odliczenia VAT dla pozycji. Program automatycznie po zaksięgowaniu, ujmie "
      "odpowiednie "
      "kwoty, w odpowiednich pozycjach zarówno w PKPiR jak i rejestrach VAT. Nie odliczony VAT zostanie "
      "uwzględniony jako koszt.");
  oOdliczenieVAT->UstawDana(100);
  oOdliczenieWspolczynnikVATNapis = &napis(
      0, -30,
      "Odliczenie VAT związane z czynnościami opodatkowanymi " + platform::StrTrim(udzial, 0, 2) + " %");
  oOdliczenieWspolczynnikVATNapis->hide();
  oOdliczenieWspolczynnikVATPrzycisk = &add<platform::PrzyciskInfo>(
      platform::flowPos(*oOdliczenieWspolczynnikVATNapis),
      "Współczynnik udziału sprzedaży opodatkowanej w sprzedaży ogółem można zmienić w opcji "
      "Administracja\\Ustawienia\\Opcje\\Księgowość\\Ewidencja VAT\\Opcje sprzedaży zwolnionej");
  oOdliczenieWspolczynnikVATPrzycisk->create();
  oOdliczenieWspolczynnikVATPrzycisk->hide();
  oBrakOdliczeniaWspolcznnikVATNapis = &napis(0, -30,
                                              "Odliczenie VAT związane z czynnościami zwolnionymi " +
                                                  platform::StrTrim(platform::Decimal(), 0, 2) + " %");
  const Point poProcencie = platform::flowPos(*oOdliczenieVAT);
  oNieZaliczajDoKup = &add<platform::POLEZAZNACZENIA>(Point{poProcencie.x + 15, poProcencie.y},
                                                      "Nie zaliczaj do KUP nieodliczonego VAT");
  oNieZaliczajDoKup->tabStop = false;
  oNieZaliczajDoKup->create(
      "Zaznacz jeżeli nieodliczony VAT, wynikający z zastosowanego odliczenia, ma nie był zaliczony do "
      "Kosztów "
      "Uzyskania Przychodów.");
  oNieZaliczajDoKup->UstawDana(false);
  oNazwaUslugiNapis = &napis(0, 0, "Nazwa usł.");
  oNazwaUslugiNapis->hide();
  oNazwaUslugi = &add<platform::POLETEKSTOWE>(Point{90, 0}, Size{305, 20}, 40);
  oNazwaUslugi->create(1641);
  oNazwaUslugi->disable();
  oNazwaUslugi->hide();
  oUwzgledniajWSprzedazyOgolem =
      &add<platform::POLEZAZNACZENIA>(Point{0, -30}, "Uwzględniaj w sprzedaży opodatkowanej i ogółem");
  oUwzgledniajWSprzedazyOgolem->tabStop = false;
  oUwzgledniajWSprzedazyOgolem->create(
      "Zaznacz jeżeli chcesz uwzględniać zapis księgowy w sprzedaży opodatkowanej oraz sprzedaży ogólem w "
      "celu "
      "wyliczenia proporcji VAT.");
  oUwzgledniajWSprzedazyOgolem->hide();
  oUwzgledniajWSprzedazyOgolem->UstawDana(true);

  oDataSprzedazy->dataZmieniona = [this] { zmianaDatySprzedazy(); };
  oDataObowiazkuPodatkowego->dataZmieniona = [this] { zmianaDatyObowiazkuPodatkowego(); };
  oDataOtrzymania->dataZmieniona = [this] { zmianaDatyOtrzymania(); };
  oMiesiacZaliczeniaDoVatDostawy->dataZmieniona = [this] {
    if (oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
    if (oMiesiacZaliczeniaDoVatOtrzymania->isEnabled())
      UstawDateZaliczeniaDoVatZakupow(pobierzDateZaliczeniaDoVatSprzedazy());
  };
  oMiesiacZaliczeniaDoVatOtrzymania->dataZmieniona = [this] {
    if (oPoleStawekVAT) oPoleStawekVAT->UtworzStawkiVAT();
  };
}

bool PoleUstawienVat::zlyDlugPrzechowywany() const {
  return bRodzajRejestru && bRodzajRejestru() == 1 && zlyDlug();
}

void PoleUstawienVat::ustawDateDoZlegoDlugu(const Date& d) {
  if (zlyDlugPrzechowywany()) UstawieniaVat::ustawDateDoZlegoDlugu(d);
}

Date PoleUstawienVat::pobierzDateDoZlegoDlugu() const {
  return zlyDlugPrzechowywany() ? UstawieniaVat::pobierzDateDoZlegoDlugu() : Date();
}

Date PoleUstawienVat::pobierzDateSprzedazy() const {
  return lSprzedaz ? UstawieniaVat::pobierzDateSprzedazy() : Date();
}
Date PoleUstawienVat::pobierzDateObowiazkuPodatkowego() const {
  return lSprzedaz ? UstawieniaVat::pobierzDateObowiazkuPodatkowego() : Date();
}
Date PoleUstawienVat::pobierzDateOtrzymania() const {
  return lZakup ? UstawieniaVat::pobierzDateOtrzymania() : Date();
}
int PoleUstawienVat::pobierzMiesiacDostawy() const {
  return lSprzedaz ? UstawieniaVat::pobierzMiesiacDostawy() : 0;
}
int PoleUstawienVat::pobierzRokDostawy() const { return lSprzedaz ? UstawieniaVat::pobierzRokDostawy() : 0; }
int PoleUstawienVat::pobierzMiesiacOtrzymania() const {
  return lZakup ? UstawieniaVat::pobierzMiesiacOtrzymania() : 0;
}
int PoleUstawienVat::pobierzRokOtrzymania() const {
  return lZakup ? UstawieniaVat::pobierzRokOtrzymania() : 0;
}
// A sales-register document with both sides (a posting without a window has both) is dated by its
// sales side: taking the purchase side first would give a sale the month of a purchase it has not got.
bool PoleUstawienVat::miesiacSprzedazy() const {
  const bool sprzedazNajpierw = bRodzajRejestru && bRodzajRejestru() == 1;
  const int pierwszy = sprzedazNajpierw ? pobierzMiesiacDostawy() : pobierzMiesiacOtrzymania();
  return pierwszy != 0 ? sprzedazNajpierw : !sprzedazNajpierw;
}
int PoleUstawienVat::pobierzMiesiac() const {
  return miesiacSprzedazy() ? pobierzMiesiacDostawy() : pobierzMiesiacOtrzymania();
}
int PoleUstawienVat::pobierzRok() const {
  return miesiacSprzedazy() ? pobierzRokDostawy() : pobierzRokOtrzymania();
}

void PoleUstawienVat::ustawWidocznosc() {
  const int rejestr = bRodzajRejestru ? bRodzajRejestru() : 0;
  const bool z = zlyDlugPrzechowywany();
  const int c = rodzajOdliczenia(rejestr);
  if (!lOstatniaSprzedaz || !lOstatniZakup || !lOstatniZlyDlug || *lOstatniZakup != lZakup ||
      *lOstatniaSprzedaz != lSprzedaz || *lOstatniZlyDlug != z || nOdliczenieVATRodzaj != c) {
    uklad(c, z);
  }
  lOstatniZakup = lZakup;
  lOstatniaSprzedaz = lSprzedaz;
  lOstatniZlyDlug = z;
}

// Rows 30 apart from the top one at 90, the origin at the frame's lower left.
void PoleUstawienVat::uklad(int c, bool z) {
  ++nUkladow_;
  nOdliczenieVATRodzaj = c;
  const auto wiersz = [](Control& napis, Control& pole, int xNapisu, int xPola, int y) {
    umiesc(napis, xNapisu, y);
    umiesc(pole, xPola, y);
  };
  int y = 90;
  if (lSprzedaz && lZakup) {
    wiersz(*oDataSprzedazyNapis, *oDataSprzedazy, 0, 80, 90);
    wiersz(*oDataOtrzymaniaNapis, *oDataOtrzymania, 200, 280, 90);
    wiersz(*oDataObowiazkuPodatkowegoNapis, *oDataObowiazkuPodatkowego, 0, 80, 60);
    wiersz(*oMiesiacZaliczeniaDoVatDostawyNapis, *oMiesiacZaliczeniaDoVatDostawy, 0, 110, 30);
    wiersz(*oMiesiacZaliczeniaDoVatOtrzymaniaNapis, *oMiesiacZaliczeniaDoVatOtrzymania, 200, 310, 30);
    y = 0;
  } else if (lSprzedaz) {
    wiersz(*oDataSprzedazyNapis, *oDataSprzedazy, 0, 80, 90);
    wiersz(*oDataObowiazkuPodatkowegoNapis, *oDataObowiazkuPodatkowego, 0, 80, 60);
    wiersz(*oMiesiacZaliczeniaDoVatDostawyNapis, *oMiesiacZaliczeniaDoVatDostawy, 0, 110, 30);
    y = 0;
  } else if (lZakup) {
    wiersz(*oDataOtrzymaniaNapis, *oDataOtrzymania, 0, 80, 90);
    wiersz(*oMiesiacZaliczeniaDoVatOtrzymaniaNapis, *oMiesiacZaliczeniaDoVatOtrzymania, 0, 110, 60);
    y = 30;
  }
  // The bad-debt date has a row of its own under the dates, with one side or both: on the row of the
  // percent it would lie over it.
  const bool zlyDlugWidoczny = lSprzedaz && z;
  if (zlyDlugWidoczny) {
    wiersz(*oDataZlyDlugNapis, *oDataZlyDlug, 0, 280, y);
    y -= 30;
  }

  const bool wlaczone = !lDisabled;
  pokaz(*oDataSprzedazyNapis, *oDataSprzedazy, lSprzedaz, wlaczone);
  pokaz(*oDataObowiazkuPodatkowegoNapis, *oDataObowiazkuPodatkowego, lSprzedaz, wlaczone);
  pokaz(*oMiesiacZaliczeniaDoVatDostawyNapis, *oMiesiacZaliczeniaDoVatDostawy, lSprzedaz, wlaczone);
  pokaz(*oDataZlyDlugNapis, *oDataZlyDlug, zlyDlugWidoczny, true);
  // The date is stored only where it is offered, so one the document cannot keep is not kept unseen.
  if (!zlyDlugWidoczny) UstawieniaVat::ustawDateDoZlegoDlugu(Date());
  pokaz(*oDataOtrzymaniaNapis, *oDataOtrzymania, lZakup, wlaczone);
  pokaz(*oMiesiacZaliczeniaDoVatOtrzymaniaNapis, *oMiesiacZaliczeniaDoVatOtrzymania, lZakup, wlaczone);
  pokaz(*oOdliczenieVATNapis, *oOdliczenieVAT, lZakup, wlaczone);
  widoczny(*oNieZaliczajDoKup, lZakup);
  oNieZaliczajDoKup->setEnabled(lZakup && wlaczone);
  if (!lZakup) {
    oOdliczenieVAT->UstawDana(100);
    oNieZaliczajDoKup->UstawDana(false);
  }

  const int wierszProcentu = y;
  umiesc(*oOdliczenieVATNapis, 0, wierszProcentu);
  umiesc(*oOdliczenieVAT, 80, wierszProcentu);
  y = wierszProcentu - 30;
  oOdliczenieWspolczynnikVATNapis->setPos(Point{0, y});
  oOdliczenieWspolczynnikVATPrzycisk->setPos(platform::flowPos(*oOdliczenieWspolczynnikVATNapis));
  oBrakOdliczeniaWspolcznnikVATNapis->setPos(Point{0, y});
  const Point poProcencie = platform::flowPos(*oOdliczenieVAT);
  oNieZaliczajDoKup->setPos(Point{poProcencie.x + 15, poProcencie.y});
  widoczny(*oOdliczenieWspolczynnikVATNapis, c == 1);
  widoczny(*oOdliczenieWspolczynnikVATPrzycisk, c == 1);
  widoczny(*oBrakOdliczeniaWspolcznnikVATNapis, c == 2);
  if (c != 1) y += 30;

  if (sprzedazZwolniona_ && lSprzedaz && !lZakup) {
    umiesc(*oUwzgledniajWSprzedazyOgolem, 0, y);
    oUwzgledniajWSprzedazyOgolem->show();
    y -= 30;
  } else {
    oUwzgledniajWSprzedazyOgolem->hide();
  }
  umiesc(*oNazwaUslugiNapis, 0, y);
  umiesc(*oNazwaUslugi, 80, y);
}

PoleUstawienVat& PoleUstawienVat::disable() {
  for (Control* c : {static_cast<Control*>(oDataSprzedazy), static_cast<Control*>(oDataObowiazkuPodatkowego),
                     static_cast<Control*>(oDataZlyDlug), static_cast<Control*>(oDataOtrzymania)}) {
    if (c->isEnabled()) c->disable();
  }
  oMiesiacZaliczeniaDoVatDostawy->disable();
  oMiesiacZaliczeniaDoVatOtrzymania->disable();
  oOdliczenieVAT->disable();
  oNieZaliczajDoKup->disable();
  lDisabled = true;
  return *this;
}

void PoleUstawienVat::zmianaDatySprzedazy() {
  if (oDataObowiazkuPodatkowego->isEnabled()) {
    UstawDateObowiazkuPodatkowego(oDataSprzedazy->date());
    zmianaDatyObowiazkuPodatkowego();
  }
  if (oDataOtrzymania->isEnabled()) {
    UstawDateOtrzymania(oDataSprzedazy->date());
    zmianaDatyOtrzymania();
  }
}

void PoleUstawienVat::zmianaDatyObowiazkuPodatkowego() {
  if (oMiesiacZaliczeniaDoVatDostawy->isEnabled())
    UstawDateZaliczeniaDoVatSprzedazy(pierwszyDzien(oDataObowiazkuPodatkowego->date()));
}

void PoleUstawienVat::zmianaDatyOtrzymania() {
  if (oMiesiacZaliczeniaDoVatOtrzymania->isEnabled())
    UstawDateZaliczeniaDoVatZakupow(pierwszyDzien(oDataOtrzymania->date()));
}

bool PoleUstawienVat::waliduj() {
  if (!lSprzedaz || !lZakup) return true;
  const Date s = pobierzDateZaliczeniaDoVatSprzedazy();
  const Date z = pobierzDateZaliczeniaDoVatZakupow();
  const auto rok = [](const Date& d) { return d.isEmpty() ? 0 : d.year(); };
  if (s == z || (rok(s) >= 2017 && rok(z) >= 2017)) return true;
  if (platform::Pytanie(
          "Ustawienie różnych dat miesiąca zaliczenia do VAT do ewidencji VAT zakupów oraz sprzedaży "
          "jest możliwe jedynie od stycznia 2017. Dla wcześniejszych dat należy wprowadzić oddzielne "
          "dokumenty.\r\n\r\nCzy na pewno chcesz kontynuować?")) {
    return true;
  }
  oMiesiacZaliczeniaDoVatDostawy->setInputFocus();
  return false;
}

}  // namespace ksiegi
