// The per-month and per-year answers of the company object.
#include "platform/services/Firma.h"

#include <algorithm>

#include "platform/services/HostContext.h"

namespace platform {
namespace {

bool wMiesiacu(const std::array<bool, 12>& miesiace, int miesiac) {
  return miesiac >= 1 && miesiac <= 12 && miesiace[static_cast<size_t>(miesiac - 1)];
}

}  // namespace

int RodzajPKPiRWRoku(int rok) {
  // Rozporządzenie Ministra Finansów z 26 sierpnia 2003 r. w sprawie prowadzenia podatkowej księgi
  // przychodów i rozchodów (Dz. U. Nr 152, poz. 1475), from 2004: the book without the representation
  // and advertising column; before it the book had that column and its limit.
  if (rok < 2004) return 1;
  // Its amendment for the research-and-development relief, from 2016: the column of research and
  // development costs, kept by the regulation of 23 December 2019 (Dz. U. poz. 2544) from 2020.
  if (rok < 2016) return 2;
  if (rok < 2025) return 3;
  // The regulation in force from 1 January 2025: the e-invoice number and the contractor's NIP, the
  // purchase column naming materials first.
  return 4;
}

int Firma::PobierzRodzajPKPiR(const Value& okres, const Value& rok) const {
  // The regulations change the book at the turn of a year, so the year of the period decides.
  int r = rok.isNumber() ? static_cast<int>(rok.toInt()) : host().RokKsiegowy;
  const Value* koniec = &okres;
  if (okres.isArray() && !okres.asArray().empty()) koniec = &okres.asArray().back();
  if (koniec->isDate() && !koniec->asDate().isEmpty()) r = koniec->asDate().year();
  if (r <= 0) r = Date::today().year();
  auto it = rodzajPKPiRWRoku.find(r);
  if (it != rodzajPKPiRWRoku.end()) return it->second;
  return rodzajPKPiR ? *rodzajPKPiR : RodzajPKPiRWRoku(r);
}

int Firma::PobierzRodzajEwidencjiVAT() const { return host().RokKsiegowy >= 2026 ? 2 : 1; }

int Firma::PobierzRodzajEwidencjiPrzychodow() const { return PobierzRodzajEwidencjiVAT(); }

bool Firma::ZAWIESZONA() const {
  return std::any_of(zawieszona.begin(), zawieszona.end(), [](bool m) { return m; });
}

bool Firma::ZAWIESZONA(int miesiac) const { return wMiesiacu(zawieszona, miesiac); }

bool Firma::metodaKasowaW(int miesiac) const { return wMiesiacu(MetodaKasowa, miesiac); }

bool Firma::metodaKasowaNaPodstawieRozrachunkowW(int miesiac) const {
  return wMiesiacu(MetodaKasowaNaPodstawieRozrachunkow, miesiac);
}

}  // namespace platform
