// Stock documents made for the invoice tests: the company, its customers and goods, and a document of
// any symbol, transaction type and lines, its stored values worked out as the stock module stores them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace dorv::testy {

inline const platform::Date kDzien = platform::Date::fromYmd(2024, 3, 5);

// The rate code of a percentage on the documents' day (or on another).
int kodStawki(int procent, const platform::Date& dzien = kDzien);

struct Linia {
  std::string nazwa{};
  const char* ilosc = "1";
  const char* cena = "100";
  int kod = 0;  // a rate code (kodStawki), -1 exempt, -2 not subject
  int gtu = 0;
  std::string indeks{};
  // The line before a correction; no name, quantity and price: a line the correction added.
  std::string nazwaRz{};
  const char* iloscRz = "0";
  const char* cenaRz = "0";
  int kodRz = 0;
  int gtuRz = 0;
  std::string opis{};  // the line's description, written after its name
};

struct Dokument {
  std::string symbol = "FA ";
  long long numer = 1;
  int rok = 2024;
  platform::Date data = kDzien;          // of the document and its invoice, in month 3 of `rok`
  std::optional<platform::Date> termin;  // of payment; two weeks after `data` when not given
  std::string faktura;                   // the invoice number; "FA/<numer>/2024" when not given
  int typ = 0;
  int rejestr = 1;
  std::string kontrahent = "ALFA";
  std::string waluta = "PLN";
  const char* kurs = "1";
  bool cenyBrutto = false;
  std::string zaplata = "przelew 14 dni";
  std::string fakturaT;  // a margin procedure's label
  std::string opis;
  std::string paragon;
  std::string transport;
  // The corrected document of a correction (symbol, number), and its reason.
  std::string ksymbol;
  long long knumer = 0;
  std::string powod;
  std::string dorvRef;
  platform::Date dataDostawy;
  bool samofakturowanie = false;
  bool osobaFizyczna = false;  // the seller is its owner
  std::string kontoVat;        // the split-payment account printed beside the document's own
  std::vector<Linia> linie;
};

// The countries of the company's country table: Polska, Niemcy, Belgia, Stany Zjednoczone.
void kraje();
// The company (FIRMA of 2024, NIP 5265877635) and contractors ALFA (Poland), BETA (Germany), GAMMA (USA).
void firmaIKontrahenci();
// Two natural persons without a tax number: OSOBA with a PESEL, ANONIM without.
void osobyFizyczne();
// Appends the header and lines; WARTOSC_F and WARTOSC_D are the lines' gross and net values.
void dopiszDokument(const Dokument& d);

}  // namespace dorv::testy
