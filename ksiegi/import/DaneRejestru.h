// What the public registers (REGON, the list of VAT taxpayers) say of a contractor by its tax number,
// and where they are reached: the public services unless the program's settings "Ustawienia.ini",
// section "Rejestry", name others (AdresRegon, KluczRegon, AdresWykazPodatnikow).
#pragma once

#include <string>

namespace ksiegi {

struct DaneRejestru {
  std::string nazwa;
  std::string Adres;  // street, house and flat number
  std::string Miejscowosc;
  std::string KodPocztowy;
  bool puste() const { return nazwa.empty() && Adres.empty() && Miejscowosc.empty() && KodPocztowy.empty(); }
};

// The setting of section "Rejestry", or the default when it is not set.
std::string UstawienieRejestru(const char* klucz, const char* domyslne);

}  // namespace ksiegi
