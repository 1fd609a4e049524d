// "Vorlen <year>": the dialog that hands the company's owners to the annual-settlement program of a
// tax year. One tree: the entry that starts the program, every row of WSPOLNIK (a new statement for the
// person) and every statement of the year, grouped by person; an entry is opened, a statement deleted
// with all its copies. Everything done with the program and its files goes through Vorlen.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class POLEROZGALEZIONE;
class PrzyciskZIkona;
}  // namespace platform

namespace podstawy {

class VorlenLauncher : public platform::OknoModalne {
 public:
  // The entries' kinds (element 1 of each).
  enum Rodzaj { Uruchomienie = 1, Osoba = 2, Zestawienie = 3 };
  // An owner entry's elements after the kind: the key "surname first name", the name shown twice, the
  // first name, surname, NIP and PESEL, each trimmed.
  enum ElementOsoby {
    KluczOsoby = 1,
    NazwaOsoby,
    NazwaOsoby2,
    ImieOsoby,
    NazwiskoOsoby,
    NipOsoby,
    PeselOsoby
  };

  explicit VorlenLauncher(std::optional<int> rok = {});
  std::string className() const override { return "VorlenLauncher"; }

  // Opens the entry under the cursor and closes the window; a branch's heading opens nothing.
  void uruchom();
  // Deletes the statement under the cursor with all its copies, when the user confirms.
  void usun();
  void uaktualnijPrzyciski();  // "Usuń" only for a statement
  void uzupelnijPozycje();     // the entries read again and the tree rebuilt
  const platform::Array& pozycje() const { return aPozycje_; }

  static bool SortPozycje(const platform::Array& a, const platform::Array& b);
  // Today "yyyymmdd", now "hhmmss" and five random digits.
  static std::string utworzUID();

 private:
  enum Przycisk { Otworz = 0, Usun, Anuluj };

  void tworzPola();

  int nRok_;
  platform::POLEROZGALEZIONE* oLista_ = nullptr;
  std::array<platform::PrzyciskZIkona*, 3> aPrzyciski_{};
  platform::Array aPozycje_;
};

}  // namespace podstawy
