// A field of a tax-form page: its text (tresc) in the kind the page template gives it (text, a date as
// eight digits DDMMYYYY, an amount with two places, a choice code of digits), its display kind typ (0
// shown, -2 hidden, 4 shown as a date) and background colour. A change the user makes is reported to its
// page, which hands it to the form's change handler.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/forms/FormHost.h"
#include "platform/ui/Field.h"

namespace platform {

class FORMULARZ;

// A field as a page template describes it.
struct OpisPola {
  enum class Rodzaj { Tekst, Data, Kwota, Wybor };
  Rodzaj rodzaj = Rodzaj::Tekst;
  int dlugosc = 0;                // the most characters a text (or a choice's digits) takes; 0 unlimited
  std::vector<std::string> kody;  // the codes a choice takes; none: any digits up to dlugosc
  std::string etykieta;           // the field's caption, unique on its form
};

class Napis;

// Where a page's fields stand, from the page's foot: field n at the left edge, kGoraPol - 30 n high.
constexpr int kLewyBrzeg = 10, kGoraPol = 2900;

class PoleFormularza : public Field {
 public:
  PoleFormularza(Control& strona, int numer, OpisPola opis);  // strona: its FORMULARZ
  std::string className() const override { return "PoleFormularza"; }

  int numer() const { return numer_; }  // its place in the page's Pole, from 1
  OpisPola::Rodzaj rodzaj() const { return opis_.rodzaj; }

  const std::string& tresc() const { return value_.asText(); }
  void ustawTresc(std::string tekst);  // the text as it stands, unchecked
  // The value in the field's kind: a date, a number (amounts and choices; 0 when empty) or the text.
  Value wartosc() const;
  // Puts a value as the field's kind writes it: a date as DDMMYYYY, a number with two places in an
  // amount and whole in a choice, texts as they come (a date text in any of the books' forms is read).
  void ustaw(const Value& wartosc);
  void UstawDana(const Value& wartosc) override { ustaw(wartosc); }

  int typ() const { return typ_; }
  void ustawTyp(int typ);  // -2 hides the field (and its caption), any other kind shows it
  void ustawEtykiete(Napis& etykieta) { etykieta_ = &etykieta; }  // the caption its page shows beside it
  Kolor kolorTla;

 protected:
  Value parse(std::string_view text) const override;
  void changedByUser(const Value& previous, const Value& current) override;
  void describeOwn(std::ostream& out) const override;

 private:
  std::string tekstWartosci(const Value& wartosc) const;
  FORMULARZ& strona_;
  int numer_;
  OpisPola opis_;
  int typ_ = 0;
  Napis* etykieta_ = nullptr;
};

}  // namespace platform
