// The file and folder chooser of the window model: a modal window in which the user names one or
// several files (or a folder) by path, shown by whoever draws the model and driven headless by tests
// and the host's scripts ("field Plik = /path", "press OK"). Several paths are separated by ";".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/OknoModalne.h"

namespace platform {

class POLETEKSTOWE;

class OknoWyboruPliku : public OknoModalne {
 public:
  enum class Rodzaj { Plik, Pliki, Katalog };
  // Filters as {caption, patterns} ("Pliki PDF", "*.pdf;*.PDF"); shown to the user, checked on OK.
  using Filtry = std::vector<std::pair<std::string, std::string>>;

  OknoWyboruPliku(std::string tytul, Rodzaj rodzaj, Filtry filtry = {}, const std::string& katalog = {},
                  Window* owner = nullptr);
  std::string className() const override { return "OknoWyboruPliku"; }

  // The paths chosen (one for Plik and Katalog); empty when cancelled.
  static std::vector<std::string> wybierz(std::string tytul, Rodzaj rodzaj, Filtry filtry = {},
                                          const std::string& katalog = {}, Window* owner = nullptr);
  const std::vector<std::string>& wybrane() const { return wybrane_; }

  // Whether the file's name matches one of the patterns ("*.pdf", "*.*"; letter case ignored).
  static bool pasuje(const std::string& plik, const std::string& wzorce);

 private:
  void zatwierdz();  // "OK": every path checked; one missing is said and the window stays

  Rodzaj rodzaj_;
  Filtry filtry_;
  std::string katalog_;
  POLETEKSTOWE* sciezka_ = nullptr;
  std::vector<std::string> wybrane_;
};

}  // namespace platform
