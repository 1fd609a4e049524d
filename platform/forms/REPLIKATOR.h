// The page-template reader: a tax-form page's background and its input fields come from the page
// template of that name, not from code. Templates are texts a library registers as it loads
// (SzablonStrony); WczytajZmienna gives a template's fields, Wczytaj paints its background.
//
// A template text, one statement a line ('#' starts a comment):
//   TLO <text>                          a line of the page's printed background, in order
//   POLE <kind> <length> <caption>      the next field: kind T text, D date, K amount, W choice code;
//                                       length the most characters of a text (0 unlimited)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/forms/PoleFormularza.h"

namespace platform {

// A drawing target of a page background: the lines painted on it, in order.
class Rysunek : public Object {
 public:
  std::string className() const override { return "Rysunek"; }
  void rysuj(std::string linia) { linie_.push_back(std::move(linia)); }
  const std::vector<std::string>& linie() const { return linie_; }

 private:
  std::vector<std::string> linie_;
};

class REPLIKATOR {
 public:
  // The fields of the template, in its order; std::invalid_argument for a template nobody registered.
  static std::vector<OpisPola> WczytajZmienna(std::string_view szablon);
  // Paints the template's background onto the target.
  void Wczytaj(Rysunek& cel, std::string_view szablon);

  static bool jest(std::string_view szablon);
  // Registers a template text under its name; a malformed text throws std::invalid_argument naming the
  // template and line. Registering a name again replaces the template.
  static void zarejestruj(std::string nazwa, std::string_view tekst);
};

// Registers a template as the library that carries it loads: a static object of that library.
class SzablonStrony {
 public:
  SzablonStrony(std::string nazwa, std::string_view tekst);
};

}  // namespace platform
