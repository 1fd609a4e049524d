// A page of a tax form on the frame: a tab's contents, with the fields its page template yields (Pole,
// from 1), the blocks the frame runs to paint its background (Tlo) and to report a change of one of its
// fields (Zmiana), and the members the frame and the forms keep with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/PoleFormularza.h"
#include "platform/ui/Control.h"
#include "platform/ui/Slots.h"

namespace platform {

class GRUPAZAKLADEK;
class Rysunek;
class Zakladka;

class FORMULARZ : public Control {
 public:
  // The frame's new: a page of liczba fields on tab zakladka of grupa; the size pairs and the drawing
  // mode are kept as given.
  static FORMULARZ& nowy(int liczba, int szerokosc, int wysokosc, int szerokoscEkranu, int wysokoscEkranu,
                         GRUPAZAKLADEK& grupa, Zakladka& zakladka, std::string tryb);
  FORMULARZ(Control& zakladka, int liczba, GRUPAZAKLADEK& grupa, std::string tryb);
  std::string className() const override { return "FORMULARZ"; }

  int liczba() const { return liczba_; }  // the count the page was made with
  GRUPAZAKLADEK& grupa() const { return grupa_; }

  // The page's fields, made once from its template's descriptions, each with its caption beside it.
  void ustawPole(const std::vector<OpisPola>& opisy);
  Slots<PoleFormularza> Pole;
  int liczbaPol() const { return Pole.size(); }

  std::function<void(Rysunek&)> Tlo;
  // Sets Tlo and shows its lines at the page's top, above its first field, where the screen shows what
  // the printed form holds there.
  void ustawTlo(std::function<void(Rysunek&)> tlo);
  using BlokZmiany = std::function<void(const Value& a, int b, GRUPAZAKLADEK* Z)>;
  BlokZmiany Zmiana;

  int nr = 0, nrmin = 0, nrmax = 0;
  int X = 0, Y = 0, wY = 0;
  int aktPole = 0, aktPoleP = 0;
  bool przerysuj = false;
  int przerysowania = 0;  // how many times its fields were redrawn

  // Redraws the fields (the frame's; the change's field number and the form's fourth value as given).
  void PrzerysujPola(const Value& zz, int pole);
  Value W(int pole) const;                 // field pole's value in its kind
  void p(int pole, const Value& wartosc);  // puts a value into field pole
  // Every field's text emptied.
  void wyczysc();

  // Reported by a field the user changed: runs Zmiana with the field's previous text, its number and
  // the page's tab group.
  void zmienionePole(const Value& poprzednia, int numer);

 private:
  int liczba_;
  GRUPAZAKLADEK& grupa_;
  std::string tryb_;
};

}  // namespace platform
