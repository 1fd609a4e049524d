// The payer of the tax on an employee's income as the tax forms fill it in: the company (its FIRMA row
// of the year) or one of its owners (a row of the year's WSPOLNIK). Texts are as stored.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"

namespace platform {

struct Platnik {
  bool firma = true;  // the company pays; else the owner of record rekordWspolnika
  long long rekordWspolnika = 0;
  std::string nip, regon;
  std::string nazwaPelna;      // the company's full name
  std::string nazwisko, imie;  // the owner's names
  Date dataUrodzenia;          // the owner's birth date
  std::string kraj, wojewodztwo, powiat, gmina, ulica, nrDomu, nrLokalu, miejscowosc, kod, poczta;

  // The company's row of the current year (an empty payer when the table has none).
  static Platnik zFirmy();
  // The owner of that record number in the current year's WSPOLNIK; nothing when it names no row.
  static std::optional<Platnik> zWspolnika(long long rekord);
};

}  // namespace platform
