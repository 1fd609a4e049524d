// The transaction types: codes 0 to 24 and their names on the sales and the purchase side.
#include "platform/ui/PoleTypuTransakcji.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

struct Typ {
  std::string_view nazwa;     // with no side told
  std::string_view sprzedaz;  // register 1; empty: as nazwa
  std::string_view zakup;     // registers 2 and more; empty: as nazwa
};

// The code is the position in the list.
constexpr std::array<Typ, 25> kTypy{{
    {"Krajowa", "", ""},
    {"Wewnątrzwspólnotowa dostawa lub nabycie towarów", "Wewnątrzwspólnotowa dostawa towarów",
     "Wewnątrzwspólnotowe nabycie towarów"},
    {"Podatnikiem jest nabywca (art. 17 ust. 1 pkt 5)", "", ""},
    {"Eksport lub import towarów", "Eksport towarów", "Import towarów"},
    {"Dostawa towarów i usług poza terytorium kraju", "", ""},
    {"Wewnątrzwspólnotowe nabycie środków transportu", "", ""},
    {"Świadczenie usług poza terytorium kraju (art. 100 ust. 1 pkt 4)", "", ""},
    {"Import usług", "", ""},
    {"Krajowa, podatek rozlicza nabywca", "", ""},
    {"Podatnikiem jest nabywca (art. 17 ust. 1 pkt 7 lub 8)", "", ""},
    {"Wewnątrzwspólnotowe nabycie paliw silnikowych", "", ""},
    {"Krajowa, pozostała", "", ""},
    {"Podatek należny od spisu z natury", "", ""},
    {"Zwrot odliczonej kwoty wydatkowanej na zakup kasy rejestrującej", "", ""},
    {"Korekta podatku naliczonego od nabycia środków trwałych", "", ""},
    {"Korekta podatku naliczonego od pozostałych nabyć", "", ""},
    {"Import towarów rozliczany zgodnie z art. 33a", "", ""},
    {"Korekta podatku naliczonego (art. 89b ust. 1)", "", ""},
    {"Korekta podatku naliczonego (art. 89b ust. 4)", "", ""},
    {"Import usług zgodnie z art. 28b", "", ""},
    {"Mechanizm podzielonej płatności", "", ""},
    {"Wewnątrzwspólnotowa sprzedaż towarów na odległość (OSS)", "", ""},
    {"Sprzedaż na odległość towarów importowanych (IOSS)", "", ""},
    {"Wewnątrzwspólnotowe świadczenie usług na odległość (OSS)", "", ""},
    {"Sprzedaż zwolniona w innym państwie członkowskim (SME)", "", ""},
}};

}  // namespace

PoleTypuTransakcji::PoleTypuTransakcji(Control& parent, Point position, std::optional<Size> size)
    : PoleZwijane(&parent, position, size) {
  ustawRodzajRejestru(0);
}

void PoleTypuTransakcji::ustawRodzajRejestru(int rejestr) {
  rejestr_ = rejestr;
  const Value wybrany = carriesValues() ? PobierzDana() : Value();
  clear();
  for (int kod = 0; kod <= ostatniKod(); ++kod) addItem(typTransakcji(kod, rejestr), kod);
  if (!wybrany.isNil()) UstawDana(wybrany);
}

std::string PoleTypuTransakcji::typTransakcji(int kod, std::optional<int> rejestr) {
  if (kod < 0 || kod > ostatniKod()) return {};
  const Typ& typ = kTypy[static_cast<size_t>(kod)];
  std::string_view nazwa = typ.nazwa;
  if (rejestr == 1 && !typ.sprzedaz.empty()) nazwa = typ.sprzedaz;
  if (rejestr && *rejestr >= 2 && !typ.zakup.empty()) nazwa = typ.zakup;
  return std::string(nazwa);
}

// Supplies of services outside the country (art. 100), import of services (both codes), the buyer
// as the taxpayer of listed goods and services, and distance services of the one-stop shop.
bool PoleTypuTransakcji::nazwaUslugi(int kod) {
  return kod == 6 || kod == 7 || kod == 9 || kod == 19 || kod == 23;
}

void PoleTypuTransakcji::zmianaTypuTransakcji() {
  if (!oNazwaUsl) return;
  const Value kod = PobierzDana();
  if (kod.isNumber() && nazwaUslugi(static_cast<int>(kod.toInt()))) {
    oNazwaUsl->show();
    oNazwaUsl->enable();
  } else {
    oNazwaUsl->hide();
    oNazwaUsl->disable();
  }
}

void PoleTypuTransakcji::UstawDana(const Value& value) {
  PoleZwijane::UstawDana(value);
  zmianaTypuTransakcji();
}

int PoleTypuTransakcji::ostatniKod() { return static_cast<int>(kTypy.size()) - 1; }

}  // namespace platform
