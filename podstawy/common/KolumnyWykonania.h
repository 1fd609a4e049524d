// Columns Podstawy reaches by a name the build cannot check: names made of a stem and a number, and
// columns of tables no dictionary file declares yet. Each is tested for presence where a
// row may lack it; podstawy/tests/KolumnyWykonaniaTest checks every name here against the dictionary.
#pragma once

#include <string>
#include <string_view>

namespace podstawy::kolumnyWykonania {

// The tax book's columns K_7 ... K_16 of WPISY and DZIENNIK; with "_WSP", the owners' share of them in
// the register builders' work tables.
inline std::string kolumnaKsiazki(int numer, std::string_view przyrostek = {}) {
  return "K_" + std::to_string(numer) + std::string(przyrostek);
}
inline constexpr int kPierwszaKolumnaKsiazki = 7;
inline constexpr int kOstatniaKolumnaKsiazki = 16;
inline constexpr std::string_view kPrzyrostekWspolnika = "_WSP";

// A rate slot's column of a VAT register row: "NETTO" or "VAT" and the rate's code in two digits, "00"
// written "0" (NETTO22, VAT07, NETTO0); codes below 0 have no numbered column, code 0 no VAT column.
inline std::string kolumnaStawki(std::string_view rodzaj, int kod) {
  return std::string(rodzaj) + (kod == 0 ? "0" : (kod < 10 ? "0" : "") + std::to_string(kod));
}

// Columns of Ksiegi's register work tables, whose handles Podstawy cannot include: VAT_NIEODA of
// EWIDVAT, the owners' share columns (kolumnaKsiazki with kPrzyrostekWspolnika) of EP.
inline constexpr std::string_view VAT_NIEODA = "VAT_NIEODA";
// Declared in no dictionary file yet: rows of other modules' tables carry VAT beside BRUTTO; the work
// tables of settlement lists carry OPOZNIENIE, the days a payment came late.
inline constexpr std::string_view VAT = "VAT";
inline constexpr std::string_view OPOZNIENIE = "OPOZNIENIE";

}  // namespace podstawy::kolumnyWykonania
