// The contractor editor over KLIENT as the import makes a contractor: the window in which the user checks
// and saves it ("EdycjaKlienta", shown until saved or cancelled), and the hidden one a run of entering
// fills and stores row after row ("EdycjaKlientaDyskretna"). Both are filled through the same setters.
// A short name is the contractor's key: it is checked free and written in one network section, so two
// users storing the same contractor at once store it once.
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"

namespace podstawy {

class EdycjaKlienta : public platform::OknoEdycji {
 public:
  enum PoleKlienta : int { kNazwaSkr = 1, kNazwaPel, kKraj, kAdres, kKod, kMiasto, kNipKod, kNip };

  // A new contractor; hidden: never shown, stored by zapisz.
  explicit EdycjaKlienta(std::string tytul, bool ukryty = false);
  std::string className() const override { return ukryty_ ? "EdycjaKlientaDyskretna" : "EdycjaKlienta"; }

  void TworzPola() override;
  // The short name given and free, the tax number's country code two letters or none.
  bool PolaWypelnione() override;

  void ustawNazweSkrocona(const std::string& t);
  void ustawNazwePelna(const std::string& t);
  void ustawKraj(const std::string& t);
  void ustawAdres(const std::string& t);
  void ustawKod(const std::string& t);
  void ustawMiejscowosc(const std::string& t);
  void ustawNip(const std::string& nip, const std::string& kodKraju);

  // Stores the contractor (the OK button's work): checked and written in the section; false when
  // refused, the user told why.
  bool zapisz();
  // The window shown until the user saves it (true) or cancels it (false).
  bool wykonaj();

 private:
  void ustaw(int pole, const std::string& t);

  bool ukryty_;
  bool zapisany_ = false;
};

}  // namespace podstawy
