// Many files gathered into one PDF printout, in the order given: a PDF's pages as they stand (drawn
// for printing, so text stays text), a PNG or JPEG image on a page of its own scaled to fit, and any
// other file, or one that cannot be read, named on a page of its own so that nothing is left out
// unseen.
#pragma once

#include <string>
#include <vector>

namespace platform {

class ZbiorczyWydrukPlikow {
 public:
  struct Pominiety {
    std::string plik;
    std::string powod;  // in Polish, for the user
  };

  // Writes every file of the list into the PDF `cel`; false with error() when `cel` cannot be written.
  bool zapisz(const std::vector<std::string>& pliki, const std::string& cel);

  const std::vector<Pominiety>& pominiete() const { return pominiete_; }
  int strony() const { return strony_; }
  const std::string& error() const { return error_; }

 private:
  std::vector<Pominiety> pominiete_;
  int strony_ = 0;
  std::string error_;
};

}  // namespace platform
