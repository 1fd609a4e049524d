// The recognition service of the import tests: each document it "finds" a copy of its fields; with
// parts, each document's part of the file written to a temporary file of its own, as the service cuts
// them out.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/services/UslugaOCR.h"

namespace ksiegi::testy {

inline void zapisz(const std::string& plik, const std::string& tresc) {
  std::ofstream(plik, std::ios::binary) << tresc;
}

class UslugaTestowa : public platform::UslugaOCR {
 public:
  bool jestZainicjalizowany() const override { return true; }
  std::vector<platform::RozpoznanyDokument> recognize(const std::string& plik, const std::string&,
                                                      const std::string&) override {
    std::vector<platform::RozpoznanyDokument> wynik;
    for (size_t i = 0; i < dokumenty.size(); ++i) {
      platform::RozpoznanyDokument r;
      r.pola = dokumenty[i];
      if (czesci) {
        const std::string czesc =
            std::filesystem::path(plik).parent_path().string() + "/czesc" + std::to_string(i) + ".pdf";
        zapisz(czesc, "%PDF część " + std::to_string(i));
        r.pola["TEMPFILE"] = platform::Value(czesc);
      }
      wynik.push_back(r);
    }
    return wynik;
  }
  std::vector<std::map<std::string, platform::Value>> dokumenty;
  bool czesci = true;
};

}  // namespace ksiegi::testy
