// The fixed texts of two printouts (RW and RN: title, header, footer) and one signature text, kept in
// Szablony.xml in the company's root data folder.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace podstawy {

// The texts are open to the object's user, who reads and sets them; they hold nothing until load().
class Szablony : public platform::Object {
 public:
  // The file's folder, ending in a path separator; the company's root data folder when left out.
  explicit Szablony(std::optional<std::string> katalog = {});
  std::string className() const override { return "Szablony"; }

  // Fills the seven texts from the file; a missing file or element leaves its text empty.
  void load();
  // Writes the seven texts, trimmed, replacing the file; false (traced) when it cannot be written.
  bool save() const;

  std::string cKatalog;
  std::string RWTytul;
  std::string RWNaglowek;
  std::string RWStopka;
  std::string RNTytul;
  std::string RNNaglowek;
  std::string RNStopka;
  std::string RPodpis;
};

}  // namespace podstawy
