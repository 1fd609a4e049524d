// The VAT period rules of a document row, over its columns read once.
#include "ksiegi/registers/OkresVatWiersza.h"

#include "ksiegi/dictionary/EWIDVAT.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace k = kolumny::EWIDVAT;

namespace {

// Indexed by Pole, so the order must match that enum; a column out of place would be read silently
// as another field.
const std::array<const platform::Column*, 7> kLiczby{
    &k::ROK_VAT, &k::MIES_VAT, &k::ROK_VAT_D, &k::MIES_VAT_D, &k::ROK_VAT_O, &k::MIES_VAT_O, &k::MIES_KS};
// Indexed by Data, in the same order as that enum.
const std::array<const platform::Column*, 3> kDaty{&k::DATA, &k::DATA_DOST, &k::DATA_OTRZ};

}  // namespace

OkresVatWiersza::Strona OkresVatWiersza::strona(const std::optional<std::string>& s) {
  if (s && (*s == "D" || *s == "S")) return Strona::Sprzedaz;
  if (s && (*s == "O" || *s == "Z")) return Strona::Zakup;
  return Strona::Ogolna;
}

// A date passed in marks DATA as read, even when it is empty, so the column isn't consulted later.
// Its bit comes after the seven number bits: 7 + 0 = bit 7.
OkresVatWiersza::OkresVatWiersza(std::optional<platform::Date> data) {
  if (data) {
    daty_[kData] = *data;
    wczytane_ |= 1U << (static_cast<unsigned>(kLiczb) + kData);
  }
}

// The bit, not the value, tells whether a field was read, so a stored 0 is kept too and not
// fetched again. The first call for a field reads the area selected at that moment.
int OkresVatWiersza::liczba(Pole pole) const {
  if (!(wczytane_ & (1U << pole))) {
    const platform::Column& c = *kLiczby[pole];
    liczby_[pole] = platform::IsFieldVar(c) ? static_cast<int>(platform::FieldN(c).toLongLong()) : 0;
    wczytane_ |= 1U << pole;
  }
  return liczby_[pole];
}

// Date bits start above the numbers so the two never collide: DATA_OTRZ, index 2, uses bit 7 + 2 =
// 9.
platform::Date OkresVatWiersza::data(Data pole) const {
  const unsigned bit = 1U << (static_cast<unsigned>(kLiczb) + pole);
  if (!(wczytane_ & bit)) {
    const platform::Column& c = *kDaty[pole];
    daty_[pole] = platform::IsFieldVar(c) ? platform::FieldD(c) : platform::Date();
    wczytane_ |= bit;
  }
  return daty_[pole];
}

int OkresVatWiersza::miesiacVAT(Strona strona) const {
  if (strona == Strona::Sprzedaz) {
    if (const int m = liczba(kMiesVatD)) return m;
  } else if (strona == Strona::Zakup) {
    if (const int m = liczba(kMiesVatO)) return m;
  }
  return liczba(kMiesVat);
}

platform::Date OkresVatWiersza::dataVAT(Strona strona) const {
  const platform::Date dostawa = data(kDataDost);
  const platform::Date otrzymanie = data(kDataOtrz);
  if (strona == Strona::Sprzedaz && !dostawa.isEmpty()) return dostawa;
  if (strona == Strona::Zakup && !otrzymanie.isEmpty()) return otrzymanie;
  return otrzymanie.isEmpty() ? dostawa : otrzymanie;
}

// The stored year returns before any date is read; the dates and the booking month are fetched
// only for a row that has no year.
int OkresVatWiersza::rokVat(std::optional<int> rok, Strona strona) const {
  int zapisany = 0;
  if (strona == Strona::Sprzedaz)
    zapisany = liczba(kRokVatD);
  else if (strona == Strona::Zakup)
    zapisany = liczba(kRokVatO);
  if (zapisany == 0) zapisany = liczba(kRokVat);
  if (zapisany != 0) return zapisany;

  const platform::Date dokument = data(kData);
  int Yd = 0;
  int Md = 0;
  int dzien = 0;
  dokument.ymd(Yd, Md, dzien);
  int Mv = 0;
  platform::Date dataVat;
  // Month and date are taken as a pair: the side's date goes with the side's month, and the
  // general month goes with DATA_OTRZ.
  if (strona == Strona::Sprzedaz && liczba(kMiesVatD) != 0) {
    Mv = liczba(kMiesVatD);
    dataVat = data(kDataDost);
  } else if (strona == Strona::Zakup && liczba(kMiesVatO) != 0) {
    Mv = liczba(kMiesVatO);
    dataVat = data(kDataOtrz);
  } else {
    Mv = liczba(kMiesVat);
    dataVat = data(kDataOtrz);
  }
  const int Yv = dataVat.isEmpty() ? 0 : dataVat.year();
  const int Ya = rok.value_or(platform::host().RokKsiegowy);
  const int Mb = liczba(kMiesKs);
  if (Mv <= Md - 6 && Yd == Yv && Mv <= Mb - 6 && Ya == Yv) return Yv + 1;
  // A year turned between the VAT date and the document or the booking. With a VAT date in 2023,
  // VAT month 1, a document of December 2023 and rok 2024, 1 <= 11 and 2024 > 2023 give 2024; VAT
  // month 12 would stay in 2023.
  if (Mv <= Md - 1 && (Ya > Yv || Yd > Yv)) return Yv + 1;
  return Yv;
}

}  // namespace ksiegi
