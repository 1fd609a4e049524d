// The reader of the system's own INI import format (files and the portal's data): every section one
// document, staged through the import window's writer. A section that fails is dropped whole with a
// message naming the file and the section; the sections before and after it are staged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/services/IniFile.h"

namespace ksiegi {

class PlanImportowania;

class CzytnikIni {
 public:
  // zrodlo names the file (or the portal) in messages.
  CzytnikIni(PlanImportowania& okno, std::string zrodlo, bool zPortalu);
  // The number of documents staged from the data.
  int importuj(const platform::IniFile& dane);

 private:
  // The values of the current section, in the forms of the format: an absent key has no value.
  std::optional<std::string> wartosc(std::string_view klucz) const;
  std::optional<std::string> pierwszy(std::string_view klucz, std::string_view inaczej) const;
  std::string tekst(std::string_view klucz) const;
  int liczba(std::string_view klucz) const;
  platform::Decimal kwota(std::string_view klucz) const;
  platform::Date data(std::string_view klucz) const;
  bool flaga(std::string_view klucz) const;
  bool pusty(std::string_view klucz) const;

  // Stages the current section; false when it was known already.
  bool dokumentKsiegowy(int miesiac, int dzien);
  bool dokumentMagazynowy(int miesiac, int dzien);
  void wspolne(bool ksiegowy);  // the marks and the contractor's data both kinds stage
  void kwotyStawek();
  void wybierzPole(std::string_view pole, const std::optional<std::string>& t);

  PlanImportowania& okno_;
  std::string zrodlo_;
  bool zPortalu_;
  OpcjeWpisu opcje_;
  const platform::IniFile* dane_ = nullptr;
  std::string sekcja_;
  bool zalacznik_ = false;  // the section's attachments fetched, to be stored with it
};

}  // namespace ksiegi
