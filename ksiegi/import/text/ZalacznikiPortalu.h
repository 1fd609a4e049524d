// The attachments a document section of the import format lists by pairs of keys ("ZALACZNIK-n-PLIK",
// the file's name, and "ZALACZNIK-n-SKROT", the portal's key of its content), fetched from the portal
// into a folder of their own. An accounting document the portal holds without recognised data has its
// attachment recognised instead: the document OCR stages takes the place of the section. An attachment
// that fails to download or to be recognised is left out, and the section is staged from its keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/IniFile.h"

namespace ksiegi {

class PlanImportowania;

class ZalacznikiPortalu {
 public:
  struct Para {
    std::string plik;
    std::string skrot;
  };
  // The section's pairs, at most a hundred, up to the first one with an empty or absent value.
  static std::vector<Para> pary(const platform::IniFile& dane, const std::string& sekcja);
  // The name made safe for the file system; in an accounting document cut to 128 characters before its
  // extension.
  static std::string bezpiecznaNazwa(const std::string& nazwa, bool skroc);

  // Fetches the section's attachments (the document's UID given); an accounting document's that goes
  // to OCR is recognised at once.
  ZalacznikiPortalu(PlanImportowania& okno, const platform::IniFile& dane, const std::string& sekcja,
                    std::string uid, std::string numer, const std::string& notatki, bool ksiegowy);
  ~ZalacznikiPortalu();
  ZalacznikiPortalu(const ZalacznikiPortalu&) = delete;
  ZalacznikiPortalu& operator=(const ZalacznikiPortalu&) = delete;

  // Whether OCR staged the document (the section stages nothing of its own then) and how many rows.
  bool zOcr() const { return zOcr_; }
  int zOcrWierszy() const { return wierszy_; }
  // Whether an attachment is there to store with the document.
  bool sa() const { return !pliki_.empty(); }
  // Stores them with the staged document (OCR's number when it staged it, else the section's).
  void zapisz();

 private:
  std::string pobierz(const Para& para, bool skroc);

  std::string uid_;
  std::string numer_;
  std::string katalog_;
  std::vector<std::pair<std::string, std::string>> pliki_;  // the file fetched and its name
  bool zOcr_ = false;
  int wierszy_ = 0;
  int pobrane_ = 0;
};

}  // namespace ksiegi
