// The walk over the employee records whose payouts a tax form of one employee sums: the record itself,
// or with lWszyscy every record of the same person (same NIP or PESEL, failing both the same first name
// and surname) in the accounting year and the years the payroll's look-back reaches, and with
// lWszystkieDzialalnosci the same in the other businesses of the company's NIP (the company folders
// beside this one, on the year-folder backend).
//
//   ENUMERATORPRACOWNIKA e;
//   e.lWszyscy = true; e.nPracownikID = id; e.cNIP = nip; ...
//   e.Otworz();
//   while (e.Nastepny()) { ... PLACA::dlaPracownika(FieldN("ID"), m, e.Rok, "DEKTAR") ... }
//   e.zamknij();
//
// While it stands on a record, that record's PRACOW row is the current row of the selected work area,
// and, for a record of another business, that business is the current company (host().KatalogKorzenia),
// so the payroll's lookups reach its payouts; the next Nastepny or zamknij puts everything back.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ENUMERATORPRACOWNIKA {
 public:
  ENUMERATORPRACOWNIKA();
  ~ENUMERATORPRACOWNIKA();
  ENUMERATORPRACOWNIKA(const ENUMERATORPRACOWNIKA&) = delete;
  ENUMERATORPRACOWNIKA& operator=(const ENUMERATORPRACOWNIKA&) = delete;

  bool lWszyscy = false;
  long long nPracownikID = 0;  // the employee record (ID of the accounting year's PRACOW)
  std::string cNIP, cPESEL, cImie, cNazwisko;
  int nWyplataWNastepnymMiesiacu = 1;  // 1: payouts by the payroll's rule (with its look-back)
  bool lWszystkieDzialalnosci = false;

  // Finds the records to walk: one indexed query per business and year, none per employee.
  bool Otworz();
  bool Nastepny();
  int Rok = 0;  // the year of the record it stands on
  void zamknij();

 private:
  struct Rekord {
    std::string katalog;  // the business's root data folder
    int rok = 0;
    long long id = 0;
  };
  void zejdz();  // leaves the record it stands on
  std::vector<Rekord> rekordy_;
  size_t nastepny_ = 0;
  struct Stoi;
  std::unique_ptr<Stoi> stoi_;
};

}  // namespace platform
