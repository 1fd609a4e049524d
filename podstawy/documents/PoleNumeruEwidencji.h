// The drop-down field in which the user picks a sub-register: its items are the entries of
// Ewidencje::OdczytajEwidencje, its value the number a document gets or, in shown-selection mode, the
// selector the lists filter on.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/PoleZwijane.h"
#include "podstawy/documents/Ewidencje.h"

namespace podstawy {

// The entries are read once, when the field is made. An invalid selection reads as the empty answers
// (0, no entry's flag, the empty text); a selector that matches no entry leaves the selection as it is.
class PoleNumeruEwidencji : public platform::PoleZwijane {
 public:
  // The box is enlarged downward by 180 for the open list: the caller's position and size are changed
  // in place, so the field's upper edge stays where the caller put it.
  PoleNumeruEwidencji(platform::Control& parent, platform::Point& pozycja, platform::Size& rozmiar,
                      bool lPokazywanieEwidencji = false);
  std::string className() const override { return "PoleNumeruEwidencji"; }

  PoleNumeruEwidencji& create();  // the control and one item per entry
  PoleNumeruEwidencji& ustawDana(SelektorEwidencji selektor);
  SelektorEwidencji pobierzDana() const;
  int pobierzNumerEwidencji() const;
  SelektorEwidencji pobierzPokazNumerEwidencji() const;
  bool domyslna() const;
  std::string opis() const;

 private:
  static platform::Point obnizona(platform::Point& pozycja);
  static platform::Size wydluzony(platform::Size& rozmiar);
  const PozycjaEwidencji* wybrana() const;

  std::vector<PozycjaEwidencji> aEwidencje;
  bool lPokazywanieEwidencji;
};

}  // namespace podstawy
