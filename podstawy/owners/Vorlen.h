// The bridge to the separate annual-settlement program Vorlen, one edition per tax year: where the
// edition of a year lies and whether it is there, its download page, its start with the company's data
// folder and the caller's arguments, the statement files of a year (listed, read, sorted) and a
// statement printed to PDF by the program.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace podstawy {

// A statement entry is an array of 11 elements (Element below), kept by the launcher's list and handed
// back to the accessors. The program is started with an argument list, never through a shell, so
// quotes, blanks and Polish letters reach it as given. Every failure to start or print is told in a
// failure box and answered false.
class Vorlen {
 public:
  enum Element {
    Rodzaj = 0,  // 3: a statement
    Klucz,       // "surname first name": the person's group and sort key
    Nazwa,       // "first name surname", as shown
    Tekst5,      // further texts of the statement, kept as read
    Opis,        // the description shown in lists
    Tekst7,
    Plik,           // the file's path as listed
    Identyfikator,  // the copies of one statement share it; empty: the statement is no one's copy
    Modyfikacja,    // "date time" of the last change
    Imie,
    Nazwisko,
    kElementow
  };
  static constexpr int kPierwszyRokWFolderzeProgramu = 2018;

  static std::string instPath(std::optional<int> rok = {});  // last calendar year by default
  static bool pobierz(std::optional<int> rok = {});
  // Each argument a text (passed as it is) or a pair {name, value} (passed as "-name" and the value);
  // anything else is left out. Editions before 2018 get no arguments at all.
  static bool uruchom(int rok, const platform::Array& argumenty = {});
  static bool jestZainstalowane(int rok);
  // Sorted in the statement order; of the copies of one statement only the first unless all are asked.
  static platform::Array WczytajInformacjeOZestawieniach(int rok, std::optional<bool> wszystkieKopie = {});
  // NIL for a file that is no statement this system reads.
  static platform::Value WczytajInformacjeOZestawieniu(const std::string& plik);
  static platform::Date ZInfoZestawieniaDataModyfikacji(const platform::Array& wpis);
  static std::string ZInfoZestawieniaInformacja(const platform::Array& wpis);
  static std::string ZInfoZestawieniaPlik(const platform::Array& wpis);
  // True only when the program ran without an error and wrote the PDF.
  static bool DrukujZestawienieIUPODoPDF(int rok, const std::string& plik, const std::string& pdf);

  // The statement order: a before b.
  static bool przed(const platform::Array& a, const platform::Array& b);
  static std::string folderZestawien(int rok);
  static std::string program(int rok);  // the edition's program file
};

}  // namespace podstawy
