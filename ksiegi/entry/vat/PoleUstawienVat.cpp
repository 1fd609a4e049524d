// The VAT settings field: sides, date rules, getters and the check before 2017.
#include "ksiegi/entry/vat/PoleUstawienVat.h"

#include "platform/services/Dialogs.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"

namespace ksiegi {

using platform::Date;

namespace {

Date pierwszyDzien(const Date& d) { return d.isEmpty() ? Date() : Date::fromYmd(d.year(), d.month(), 1); }

// The label built right before the input, shown and hidden with it.
platform::Control* napisPrzed(const platform::Control& pole) {
  const platform::Control* rodzic = pole.parent();
  if (!rodzic) return nullptr;
  const auto& dzieci = rodzic->children();
  for (size_t i = 1; i < dzieci.size(); ++i) {
    if (dzieci[i].get() == &pole) return dynamic_cast<platform::Napis*>(dzieci[i - 1].get());
  }
  return nullptr;
}

void pokaz(platform::Control& pole, bool widoczne, bool wlaczone) {
  platform::Control* napis = napisPrzed(pole);
  if (widoczne) {
    pole.show();
    if (napis) napis->show();
  } else {
    pole.hide();
    if (napis) napis->hide();
  }
  pole.setEnabled(widoczne && wlaczone);
}

}  // namespace

PoleUstawienVat::PoleUstawienVat(platform::Control& rodzic, platform::Point polozenie, platform::Size rozmiar)
    : UstawieniaVat(rodzic, polozenie, rozmiar) {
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

void PoleUstawienVat::ustawWidocznosc() {
  const bool z = zlyDlugPrzechowywany();
  if (ostatniZlyDlug_ == z) return;
  ostatniZlyDlug_ = z;
  // The bad-debt date only where it is kept; a date the document cannot keep is not shown as if it were.
  pokaz(*oDataZlegoDlugu, z, true);
  if (!z) UstawieniaVat::ustawDateDoZlegoDlugu(Date());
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
  if (platform::Pytanie("Ustawienie różnych dat miesiąca zaliczenia do VAT do ewidencji VAT zakupów oraz sprzedaży "
                        "jest możliwe jedynie od stycznia 2017. Dla wcześniejszych dat należy wprowadzić oddzielne "
                        "dokumenty.\r\n\r\nCzy na pewno chcesz kontynuować?")) {
    return true;
  }
  oMiesiacZaliczeniaDoVatDostawy->setInputFocus();
  return false;
}

}  // namespace ksiegi
