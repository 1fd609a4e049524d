/*
 * Works out which parts of the JPK file the current row counts in. The date picks a rule table,
 * the row's document type, register and receipt date go in, and the columns the table requires
 * come back as marks and as amounts to look for. Fields are read from the selected area, so the
 * source row must be selected before the call.
 */
#include "ksiegi/registers/vat/FormularzJpkVat.h"

#include <string>
#include <vector>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/entry/vat/IstotnoscJpk.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

using platform::Date;
namespace k = kolumny::EWIDVAT;

namespace {

int liczba(const platform::Column& c) {
  // A table without the column reads as 0.
  return platform::IsFieldVar(c) ? static_cast<int>(platform::FieldN(c).toLongLong()) : 0;
}

platform::DECISIONMATRIX::Dane dane(int typFakt, int rejestr) {
  const Date otrzymania = platform::IsFieldVar(k::DATA_OTRZ) ? platform::FieldD(k::DATA_OTRZ) : Date();
  return IstotnoscJpk::wejscie(typFakt, rejestr, otrzymania);
}

// Whether the current row holds an amount in a column the rules name (the columns are the rule file's).
bool maKwote(const std::vector<platform::DECISIONMATRIX::Wymaganie>& wymagania) {
  for (const auto& w : wymagania) {
    // These two name a part of the file, not an amount, so they cannot count as one.
    if (w.nazwa == "JPK_SPRZ" || w.nazwa == "JPK_ZAK") continue;
    if (platform::IsFieldVar(w.nazwa) && !platform::FieldN(w.nazwa).isZero()) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<const platform::DECISIONMATRIX> FormularzJpkVat::pobierzDM(const Date& data) {
  if (data.isEmpty() || data.year() < kPierwszyRok) return nullptr;
  const std::pair<int, int> miesiac{data.year(), data.month()};
  const auto it = aDM_.find(miesiac);
  if (it != aDM_.end()) return it->second;
  // Rules are loaded by year but kept by month: March and April 2020 each call macierz(2020).
  auto dm = IstotnoscJpk::macierz(data.year());
  if (dm) aDM_.emplace(miesiac, dm);
  return dm;
}

bool FormularzJpkVat::zaliczycDoSprzedazy(const platform::DECISIONMATRIX& dm, const Date& /*data*/,
                                          int typFakt, int rejestr) {
  return maKwote(dm.whatIsRequired(dane(typFakt, rejestr)));
}

bool FormularzJpkVat::zaliczycDoZakupu(const platform::DECISIONMATRIX& dm, const Date& /*data*/,
                                       int typFakt) {
  return maKwote(dm.whatIsRequired(dane(typFakt, liczba(k::REJESTR))));
}

std::optional<FormularzJpkVat::Znaczniki> FormularzJpkVat::znaczniki(const Date& data, bool wszystkie) {
  const auto dm = pobierzDM(data);
  // None differs from two false marks: kopiujWiersz copies the row unmarked for none, but skips it
  // when its register's mark is false.
  if (!dm) return std::nullopt;
  const int typFakt = liczba(k::TYP_FAKT);
  const int rejestr = liczba(k::REJESTR);
  Znaczniki z;
  const auto wymagania = dm->whatIsRequired(dane(typFakt, rejestr));
  for (const auto& w : wymagania) {
    if (w.nazwa == "JPK_SPRZ") z.sprzedaz = true;
    if (w.nazwa == "JPK_ZAK") z.zakup = true;
  }
  // The component's filters ask the same rules as zaliczycDoSprzedazy and zaliczycDoZakupu.
  const bool kwota = wszystkie || maKwote(wymagania);
  // The amount can only clear a mark: with `wszystkie` set, a part the rules did not name stays
  // false.
  z.sprzedaz = z.sprzedaz && kwota;
  z.zakup = z.zakup && kwota;
  return z;
}

}  // namespace ksiegi
