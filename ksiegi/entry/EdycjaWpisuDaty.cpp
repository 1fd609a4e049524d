// The entry editor's date setters: document, event and booking dates, the VAT dates and months of
// field 26. Setting a date from code runs no handler but the booking date's, where the caller asks.
#include <algorithm>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Date.h"

namespace ksiegi {

using platform::Date;

EdycjaWpisu& EdycjaWpisu::ustawDate(const Date& data) {
  if (data.isEmpty()) return *this;
  Pole[PoleWpisu::DataDokumentu]->UstawDana(data);
  dDorvDataFaktury = data;
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDateZdarzeniaGospodarczego(const Date& data) {
  Pole[PoleWpisu::DataZdarzenia]->UstawDana(data);
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDateKsiegowania(const Date& data, std::optional<bool> tylkoPoprawnosc) {
  Pole[PoleWpisu::DataKsiegowania]->UstawDana(data);
  if (tylkoPoprawnosc.value_or(false)) {
    poprawnoscDaty();
  } else {
    zmianaDatyKsiegowania();
  }
  return *this;
}

// The field keeps whole dates, so a day past the month's end cannot be held; what remains is a date
// rebuilt from its parts, clamped into its month.
EdycjaWpisu& EdycjaWpisu::poprawnoscDaty() {
  const Date d = dataKsiegowania();
  if (d.isEmpty()) return *this;
  const int ostatni = platform::OstatniDzienMiesiaca(d.year(), d.month()).day();
  const Date poprawna = Date::fromYmd(d.year(), d.month(), std::clamp(d.day(), 1, ostatni));
  if (poprawna != d) Pole[PoleWpisu::DataKsiegowania]->UstawDana(poprawna);
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDateSprzedazy(const Date& data) {
  if (!data.isEmpty()) oUstawieniaVat->UstawDateSprzedazy(data);
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDateObowiazkuPodatkowego(const Date& data) {
  if (!data.isEmpty()) oUstawieniaVat->UstawDateObowiazkuPodatkowego(data);
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawDateOtrzymania(const Date& data) {
  if (!data.isEmpty()) oUstawieniaVat->UstawDateOtrzymania(data);
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawMiesiacZaliczeniaDoVAT(int miesiac, const std::optional<std::string>& strona) {
  const std::string rodzaj = strona.value_or("");
  // A month outside the year gives no date: the side is left without a VAT month.
  const Date data = miesiac >= 1 && miesiac <= 12 ? Date::fromYmd(rokKsiegowy(), miesiac, 1) : Date();
  const bool zakup = rodzaj == "Z" || rodzaj == "O";
  const bool sprzedaz = rodzaj == "S" || rodzaj == "D";
  if (!sprzedaz) oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(data);
  if (!zakup) oUstawieniaVat->UstawDateZaliczeniaDoVatSprzedazy(data);
  return *this;
}

}  // namespace ksiegi
