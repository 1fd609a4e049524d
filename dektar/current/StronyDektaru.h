// The nine pages of an IFT-1/IFT-1R form of version 17 or 18: each a page of the frame on its tab, with
// the fields of its page template ("DEKTAR-18-1" ...), the block that paints its background from the
// same template, and the block that hands a field's change to the page's change handler.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace platform {
class FORMULARZ;
class GRUPAZAKLADEK;
class Rysunek;
class Zakladka;
}  // namespace platform

namespace dektar {

class StronyDektaru {
 public:
  // ZROBDEKTARSnV18: page n (1 to 9) on tab zakladka of grupa.
  static platform::FORMULARZ& zrob(const WersjaDektaru& w, int strona, platform::GRUPAZAKLADEK& grupa,
                                   platform::Zakladka& zakladka);
  // RYSUJDEKTARSnV18: page n's background onto the target, by a new template reader.
  static void rysuj(const WersjaDektaru& w, int strona, platform::Rysunek& cel);
};

}  // namespace dektar
