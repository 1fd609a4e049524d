// The user's printer set-up: the command a printout is given to. It belongs to the user, not to the
// company, so it lives in the user's own settings file: $XDG_CONFIG_HOME/ksiegi/Drukarka.ini
// ($HOME/.config/ksiegi/Drukarka.ini when XDG_CONFIG_HOME is unset), section "Drukarka".
#pragma once

#include <string>

namespace platform {

struct UstawieniaDrukarki {
  // Run with the file as its last argument ("lp -d BIURO" runs lp -d BIURO FILE); "" keeps printouts
  // as PDF files in the company's folder "Wydruki".
  std::string polecenie;

  // A file that is missing or unreadable gives the default set-up (no command).
  static UstawieniaDrukarki wczytaj();
  // False with the reason in blad when the file cannot be written.
  bool zapisz(std::string& blad) const;
  static std::string sciezka();
};

}  // namespace platform
