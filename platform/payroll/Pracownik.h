// An employee record of the payroll (a row of the year's PRACOW) as the tax forms read it, and the form
// kept in it (column DEKTAR). Texts are as stored (padded), so that the same-person rules compare them
// as the payroll keeps them; the forms trim what they show.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace platform {

struct Pracownik {
  long long rekord = 0;  // the record number (ID) in the year's PRACOW
  std::string nazwisko, imie, imieOjca, imieMatki, nip, pesel, miejsceUrodzenia;
  Date dataUrodzenia, dataZatrudnienia, dataZwolnienia;
  std::string urzadSkarbowy;     // US
  std::string numerZagraniczny;  // ZAGRNUMID
  int rodzajNumeru = 0;          // RODZZNI, 1 to 6
  std::string krajWydania;       // KRAJZNI
  std::string kraj, miejscowosc, kodPocztowy, ulica, nrDomu, nrLokalu;
  std::string rodzajPrzychodu;  // RODZ_PRZ

  // The record of the current year's PRACOW; nothing when the number names no row.
  static std::optional<Pracownik> wczytaj(long long rekord);
  // The first record, in record order, employed at some time during the year: hired on or before its
  // last day (or with no hiring date) and not gone before its first day; 0 when there is none.
  static long long pierwszyZatrudnionyWRoku(int rok);
  // Whether the current year's PRACOW holds any row.
  static bool saPracownicy();
};

// The stored form of an employee record: read, and written under the row's lock.
class FormularzPracownika {
 public:
  enum class Zapis { Zapisano, BrakPracownika, Zablokowany };
  // The text of DEKTAR; nothing when the record number names no row.
  static std::optional<std::string> odczytaj(long long rekord);
  // Writes DEKTAR under the row lock (one try). A data-layer error is thrown (the lock released).
  static Zapis zapisz(long long rekord, const std::string& tekst);
};

}  // namespace platform
