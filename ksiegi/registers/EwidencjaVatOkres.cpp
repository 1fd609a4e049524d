// The VAT period of a document row: its VAT year, month and date for the sales or purchase side, and
// the month pairs of a register row made to agree with its register.
#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace k = kolumny::EWIDVAT;

namespace {

// A column the row doesn't have reads as 0, so callers can't tell it from a stored 0; both mean
// "no value" below.
int liczba(const platform::Column& c) {
  return platform::IsFieldVar(c) ? static_cast<int>(platform::FieldN(c).toLongLong()) : 0;
}
platform::Date data(const platform::Column& c) { return platform::IsFieldVar(c) ? platform::FieldD(c) : platform::Date(); }
bool sprzedaz(const std::optional<std::string>& s) { return s && (*s == "D" || *s == "S"); }
bool zakup(const std::optional<std::string>& s) { return s && (*s == "O" || *s == "Z"); }

}  // namespace

// The side's own month wins when it isn't 0; otherwise the general MIES_VAT is returned, which may
// itself be 0.
int EwidencjaVat::miesiacVAT(const std::optional<std::string>& strona) {
  if (sprzedaz(strona)) {
    if (const int m = liczba(k::MIES_VAT_D)) return m;
  } else if (zakup(strona)) {
    if (const int m = liczba(k::MIES_VAT_O)) return m;
  }
  return liczba(k::MIES_VAT);
}

// When the side's own date is empty the other one stands in: a sale without DATA_DOST gets
// DATA_OTRZ, a purchase without DATA_OTRZ gets DATA_DOST. With no side given, receipt comes before
// delivery.
platform::Date EwidencjaVat::dataVAT(const std::optional<std::string>& strona) {
  const platform::Date dostawa = data(k::DATA_DOST);
  const platform::Date otrzymanie = data(k::DATA_OTRZ);
  if (sprzedaz(strona) && !dostawa.isEmpty()) return dostawa;
  if (zakup(strona) && !otrzymanie.isEmpty()) return otrzymanie;
  return otrzymanie.isEmpty() ? dostawa : otrzymanie;
}

// A stored year ends the search, the side's before the general one. Only a row with neither has
// its year worked out from the months and dates.
int EwidencjaVat::rokVat(std::optional<int> rok, const std::optional<std::string>& strona) {
  int zapisany = 0;
  if (sprzedaz(strona)) zapisany = liczba(k::ROK_VAT_D);
  else if (zakup(strona)) zapisany = liczba(k::ROK_VAT_O);
  if (zapisany == 0) zapisany = liczba(k::ROK_VAT);
  if (zapisany != 0) return zapisany;

  const platform::Date dokument = data(k::DATA);
  const int Yd = dokument.isEmpty() ? 0 : dokument.year();
  const int Md = dokument.isEmpty() ? 0 : dokument.month();
  int Mv = 0;
  platform::Date dataVat;
  if (sprzedaz(strona) && liczba(k::MIES_VAT_D) != 0) {
    Mv = liczba(k::MIES_VAT_D);
    dataVat = data(k::DATA_DOST);
  } else if (zakup(strona) && liczba(k::MIES_VAT_O) != 0) {
    Mv = liczba(k::MIES_VAT_O);
    dataVat = data(k::DATA_OTRZ);
  } else {
    Mv = liczba(k::MIES_VAT);
    dataVat = data(k::DATA_OTRZ);
  }
  const int Yv = dataVat.isEmpty() ? 0 : dataVat.year();
  const int Ya = rok.value_or(platform::host().RokKsiegowy);
  const int Mb = liczba(k::MIES_KS);
  // A VAT month well below the document and booking months, with all years equal, is taken as next
  // year's. VAT month 1, document and booking month 12, all in 2023: 1 <= 6 holds twice, so the
  // year is 2024.
  if (Mv <= Md - 6 && Yd == Yv && Mv <= Mb - 6 && Ya == Yv) return Yv + 1;
  if (Mv <= Md - 1 && (Ya > Yv || Yd > Yv)) return Yv + 1;
  return Yv;
}

// Passes no booked year, so a year that has to be worked out is measured against the host's
// RokKsiegowy.
platform::Date EwidencjaVat::dataZaliczeniaDoVAT(const std::optional<std::string>& strona) {
  const int miesiac = miesiacVAT(strona);
  const int rok = rokVat(std::nullopt, strona);
  // A row without a VAT month or year has no such day: the empty date.
  if (miesiac < 1 || miesiac > 12 || rok < 1) return {};
  return platform::PierwszyDzienMiesiaca(rok, miesiac);
}

// The register's own pair wins: with a month in it, it overwrites the general pair, otherwise a
// general month fills it. Year and month are copied together so a pair never mixes two periods.
// With both months 0, or another type of register, nothing is written.
void EwidencjaVat::ustalMiesiacVAT() {
  const platform::Column* miesiacStrony = nullptr;
  const platform::Column* rokStrony = nullptr;
  if (typ == kSprzedazy) {
    miesiacStrony = &k::MIES_VAT_D;
    rokStrony = &k::ROK_VAT_D;
  } else if (typ == kZakupow) {
    miesiacStrony = &k::MIES_VAT_O;
    rokStrony = &k::ROK_VAT_O;
  } else {
    return;
  }
  if (liczba(*miesiacStrony) != 0) {
    platform::FieldPut(k::MIES_VAT, platform::FieldN(*miesiacStrony));
    platform::FieldPut(k::ROK_VAT, platform::FieldN(*rokStrony));
  }
  if (liczba(*miesiacStrony) == 0 && liczba(k::MIES_VAT) != 0) {
    platform::FieldPut(*miesiacStrony, platform::FieldN(k::MIES_VAT));
    platform::FieldPut(*rokStrony, platform::FieldN(k::ROK_VAT));
  }
}

}  // namespace ksiegi
