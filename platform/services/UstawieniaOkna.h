// The store of windows' positions and sizes between runs, by a name of the window ("GlowneOknoProgramu"):
// read from the user's own settings file "Okna.ini" when first asked, kept in memory while the program
// runs, and written back by zakoncz at its end.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct PolozenieOkna {
  int x = 0, y = 0, szerokosc = 0, wysokosc = 0;
  bool operator==(const PolozenieOkna&) const = default;
};

class UstawieniaOkna {
 public:
  static std::optional<PolozenieOkna> odczytaj(const std::string& nazwa);
  static void zapamietaj(const std::string& nazwa, const PolozenieOkna& polozenie);
  // Writes what was remembered since the last write; std::runtime_error (in Polish, naming the file)
  // when the file cannot be written, the positions then kept for another try.
  static void zakoncz();
};

}  // namespace platform
