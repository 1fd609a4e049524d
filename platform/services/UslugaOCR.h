// The recognition service of the hosting program: it reads a PDF or image of a purchase or sales
// document and answers the documents it found, each with the staged import row's column names. The
// service lies outside the books; the host installs one (ustaw), tests install a stand-in.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// One recognised document: its values by column name, and its additional VAT marks by name.
struct RozpoznanyDokument {
  std::map<std::string, Value> pola;
  std::map<std::string, Value> oznaczenia;
  bool isFieldDefined(const std::string& nazwa) const { return pola.count(nazwa) > 0; }
  // The value of that name; the empty value when the service gave none.
  Value pobierz(const std::string& nazwa) const {
    const auto it = pola.find(nazwa);
    return it == pola.end() ? Value() : it->second;
  }
  Value getNoIVar(const std::string& nazwa) const {
    const auto it = oznaczenia.find(nazwa);
    return it == oznaczenia.end() ? Value() : it->second;
  }
};

class UslugaOCR {
 public:
  virtual ~UslugaOCR() = default;
  virtual bool jestZainicjalizowany() const = 0;
  // The documents of the file; an error of the service is thrown.
  virtual std::vector<RozpoznanyDokument> recognize(const std::string& plik, const std::string& rodzaj,
                                                    const std::string& uid) = 0;

  // The service in use (none: recognition is not offered).
  static std::shared_ptr<UslugaOCR> biezaca() { return biezaca_; }
  static void ustaw(std::shared_ptr<UslugaOCR> usluga) { biezaca_ = std::move(usluga); }

  // The file the user picks to recognise, given the dialog's title and its filters {caption,
  // patterns}; "" when cancelled or when no front end offers a file dialog.
  using WyborPliku = std::function<std::string(
      std::string_view tytul, const std::vector<std::pair<std::string, std::string>>& filtry)>;
  static inline WyborPliku wybierzPlik;

 private:
  static inline std::shared_ptr<UslugaOCR> biezaca_;
};

}  // namespace platform
