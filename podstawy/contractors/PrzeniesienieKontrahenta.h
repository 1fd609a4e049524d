// Moving a contractor's records to another (reserved) contractor: every row of every dependent table and
// year that names the old short name is rewritten to the new one, its copy of the contractor's data
// cleared or completed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace podstawy {

// The dependent tables come from the project's list (data/tabele_zalezne.inc). The whole move is one
// transaction: it lands whole, or (cancelled, or a write refused) nothing of it does.
class PrzeniesienieKontrahenta {
 public:
  static std::vector<std::string> tabele();
  static std::vector<std::string> tabeleTylkoNazwaSkr();
  static std::vector<std::string> tabeleNieTylkoNazwaSkr();

  enum class Wynik {
    Przeniesiono,     // done (also when no row named the contractor)
    BrakKontrahenta,  // the old short name is not in KLIENT: nothing to move
    TaSamaNazwa,      // the new short name is the old one: nothing to move
    Przerwano,        // the user cancelled; everything is as it was
  };
  // Called after each table; answers false when the user cancelled.
  using Postep = std::function<bool()>;
  // A refused write ends the move with platform::DataError (everything rolled back), its message saying
  // which table and contractor it was working on.
  static Wynik przenies(std::string_view stary, std::string_view nowy, bool wyczysc, const Postep& postep);
};

}  // namespace podstawy
