// The tax-scale field: its controls, loading and saving a ROK row, the year's published defaults, the
// formulas of the brackets and the check of the values before they are saved.
#include "ksiegi/entry/PoleSkaliPodatkowej.h"

#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEOBROTOWE.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "podstawy/owners/PodatekDochodowy.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

namespace R = kolumny::ROK;

// The slots of bracket k (1 to 4).
int slotOd(int k) { return 5 * k - 3; }
// Valid as a control only for k up to 3. For bracket 4 it gives 18, where Pole holds nullptr, so
// loops over the brackets must test k < 4 before they use it.
int slotDo(int k) { return 5 * k - 2; }
int slotStawki(int k) { return 5 * k - 1; }
int slotKwotyWolnej(int k) { return 5 * k; }
int slotWzoru(int k) { return 5 * k + 1; }

// These arrays count from 0 while the brackets count from 1, hence the k - 1 at each use.
const platform::Column* const kProgi[] = {&R::PROG_POD1, &R::PROG_POD2, &R::PROG_POD3};
const platform::Column* const kStawki[] = {&R::STAWKA1, &R::STAWKA2, &R::STAWKA3, &R::STAWKA4};
const platform::Column* const kRup[] = {&R::PROG_RUP1, &R::PROG_RUP2, &R::PROG_RUP3, &R::PROG_RUP4};

// The slots the default rows' amounts and rates go to (the boxes and the count apart).
struct SlotDomyslny {
  const platform::Column* kolumna;
  int slot;
};
// The slots must agree with the functions above: 3, 8 and 13 are slotDo, and 4, 9, 14 and 19 are
// slotStawki. Only values that go into a control unchanged belong here; the boxes are stored
// inverted and the count with an offset, so pobierz treats them separately.
const SlotDomyslny kSlotyDomyslne[] = {{&R::PROG_POD1, 3}, {&R::STAWKA1, 4},  {&R::ULGA_POD, 1},
                                       {&R::PROG_POD2, 8}, {&R::STAWKA2, 9},  {&R::PROG_POD3, 13},
                                       {&R::STAWKA3, 14},  {&R::STAWKA4, 19}, {&R::KW_ZM_POD, 23}};

// A rate as the formulas show it: no trailing zeros, a decimal comma ("17,75", "32").
std::string Stawka(const Decimal& stawka) { return stawka.toString(-1, ','); }

}  // namespace

PoleSkaliPodatkowej::PoleSkaliPodatkowej(platform::Control& parent, Point position, std::optional<Size> size)
    : XbpStaticScalable(parent, position, size), bRok([] { return platform::host().RokKsiegowy; }) {}

void PoleSkaliPodatkowej::onCreate() {
  using namespace platform;
  int y = 160;
  add<Napis>(Point{0, y}, "Liczba progów");
  progi_ = &add<POLEOBROTOWE>(Point{140, y}, Size{50, 20}, 1, 4);
  progi_->Ustaw(1, 0, false);
  // One bracket until WypelnijPola or pobierz brings the real count. The value is set before the
  // callbacks are attached.
  progi_->UstawDana(Decimal(1));
  progi_->poObrocie = [this] { zmianaIlosciStawek(); };
  progi_->bZmiana = [this] { zmianaIlosciStawek(); };
  progi_->create(77);
  Pole[LiczbaProgow] = progi_;

  y -= 30;
  add<Napis>(Point{0, y}, "Kwota wolna od podatku");
  auto& wolna = add<POLEZLOTOWKI>(Point{140, y}, Size{60, 20});
  wolna.Ustaw(10, 2, false);
  // The formulas are recomputed when the user leaves the field, not while an amount is half typed.
  wolna.killInputFocus = [this] { Obliczenia(); };
  wolna.create(70);
  Pole[KwotaWolna] = &wolna;
  add<Napis>(Point{370, y + 10}, "Kwota zmniejszająca");
  add<Napis>(Point{370, y - 5}, "podatek");
  auto& zmniejszajaca = add<POLEZLOTOWKI>(Point{510, y}, Size{60, 20});
  zmniejszajaca.Ustaw(10, 2, false);
  zmniejszajaca.killInputFocus = [this] { Obliczenia(); };
  zmniejszajaca.create(70);
  Pole[KwotaZmniejszajaca] = &zmniejszajaca;

  y -= 30;
  add<Napis>(Point{0, y}, "Progi podatkowe");
  add<Napis>(Point{200, y}, "Stawka");
  add<Napis>(Point{370, y}, "Podatek");

  static constexpr int kPomocDo[] = {68, 71, 73};
  static constexpr int kPomocStawki[] = {69, 72, 74, 76};
  static constexpr int kPomocKwotyWolnej[] = {1822, 1823, 1824, 1825};
  for (int k = 1; k <= 4; ++k) {
    y -= 30;
    auto& od = add<POLELICZBY>(Point{20, y}, Size{70, 20});
    od.Ustaw(10, 2, false);
    od.create();
    // The lower bound is never typed: Obliczenia copies it from the upper bound of the bracket
    // before.
    od.disable();
    Pole[slotOd(k)] = &od;
    etykiety_[slotOd(k)] = &add<Napis>(Point{0, y}, "Od");
    if (k < 4) {
      auto& doo = add<POLELICZBY>(Point{115, y}, Size{70, 20});
      doo.Ustaw(10, 2, false);
      doo.killInputFocus = [this] { Obliczenia(); };
      doo.create(kPomocDo[k - 1]);
      Pole[slotDo(k)] = &doo;
      etykiety_[slotDo(k)] = &add<Napis>(Point{95, y}, "do");
    }
    auto& stawka = add<POLEZLOTOWKI>(Point{200, y}, Size{40, 20}, "%");
    stawka.Ustaw(2, 2, false);
    stawka.killInputFocus = [this] { Obliczenia(); };
    stawka.create(kPomocStawki[k - 1]);
    Pole[slotStawki(k)] = &stawka;
    auto& kwotaWolna = add<POLEZAZNACZENIA>(Point{260, y}, "Kwota wolna");
    // A separate constant for each pass, so that every box hands its own slot to Obliczenia, which
    // needs to know which box started the change.
    const int slot = slotKwotyWolnej(k);
    kwotaWolna.selected = [this, slot] { Obliczenia(slot); };
    kwotaWolna.create(kPomocKwotyWolnej[k - 1]);
    Pole[slot] = &kwotaWolna;
    auto& wzor = add<POLETEKSTOWE>(Point{370, y}, Size{220, 20}, 50);
    wzor.alignment = 2;
    wzor.create();
    wzor.disable();
    Pole[slotWzoru(k)] = &wzor;
  }
  // Needs all the slots in place, so it comes after the loop; it hides the brackets beyond the
  // starting count.
  zmianaIlosciStawek();
}

// These three helpers do not test the slot. They need a control in it, so they must not be called
// before onCreate, nor for slots 0 and 18.
Decimal PoleSkaliPodatkowej::liczba(int slot) const { return Pole[slot]->PobierzDana().toNumber(); }
bool PoleSkaliPodatkowej::zaznaczony(int slot) const { return Pole[slot]->PobierzDana().toLogical(); }
void PoleSkaliPodatkowej::ustaw(int slot, const Value& wartosc) { Pole[slot]->UstawDana(wartosc); }

int PoleSkaliPodatkowej::rok() const { return bRok ? bRok() : platform::host().RokKsiegowy; }

int PoleSkaliPodatkowej::iloscStawek() const {
  const long long n = progi_ ? progi_->PobierzDana().toInt() : 1;
  // Clamped, so that an out-of-range count loaded from the table cannot lead the loops past
  // bracket 4. Before the control exists the answer is 1.
  return static_cast<int>(n < 1 ? 1 : (n > 4 ? 4 : n));
}

std::string PoleSkaliPodatkowej::formatuj(const Decimal& kwota) {
  const std::string tekst = kwota.toString(2, ',');
  const bool ujemna = !tekst.empty() && tekst[0] == '-';
  // The sign is taken off before grouping, otherwise it would count as a digit: "-123" has four
  // characters and would become "- 123".
  const std::string cyfry = tekst.substr(ujemna ? 1 : 0, tekst.find(',') - (ujemna ? 1 : 0));
  std::string grupy;
  for (size_t i = 0; i < cyfry.size(); ++i) {
    // A space goes in where the number of digits still to come is a multiple of three. For "14014"
    // that is at i = 2, with three left, giving "14 014".
    if (i > 0 && (cyfry.size() - i) % 3 == 0) grupy += ' ';
    grupy += cyfry[i];
  }
  return (ujemna ? "-" : "") + grupy + tekst.substr(tekst.find(',')) + " zł";
}

// The last bracket in use has no upper limit, so its upper bound is hidden along with all later
// brackets. With n = 2 that hides slot 8 and slots 12 to 21. Hidden controls keep their values,
// and these are still compared and saved.
void PoleSkaliPodatkowej::zmianaIlosciStawek() {
  const int n = iloscStawek();
  for (int slot = 2; slot <= 21; ++slot) {
    if (!Pole[slot]) continue;
    bool widoczny = true;
    if (n < 2 && (slot == 3 || (slot >= 7 && slot <= 11))) widoczny = false;
    if (n < 3 && (slot == 8 || (slot >= 12 && slot <= 16))) widoczny = false;
    if (n < 4 && (slot == 13 || (slot >= 17 && slot <= 21))) widoczny = false;
    if (widoczny) {
      Pole[slot]->show();
      if (etykiety_[slot]) etykiety_[slot]->show();
    } else {
      Pole[slot]->hide();
      if (etykiety_[slot]) etykiety_[slot]->hide();
    }
  }
}

// The order of the steps matters: the boxes are settled first, then the tax-reducing amount, then
// the tax at each bound, and last the texts built from them. It calculates all four brackets
// whatever the count, since the unused ones are merely hidden.
void PoleSkaliPodatkowej::Obliczenia(int zmieniony) {
  // The boxes always tick brackets 1 to m: ticking one ticks those above, clearing one clears those below.
  if ((zmieniony == 10 || zmieniony == 15 || zmieniony == 20) && zaznaczony(zmieniony)) {
    for (int slot = 5; slot < zmieniony; slot += 5) ustaw(slot, true);
  }
  // Runs on loaded data too, not just after a click. If the row has the amount applying in
  // brackets 1 and 3 but not in 2, the box of bracket 3 is cleared here.
  for (int k = 1; k <= 3; ++k) {
    if (!zaznaczony(slotKwotyWolnej(k))) {
      for (int nizej = k + 1; nizej <= 4; ++nizej) ustaw(slotKwotyWolnej(nizej), false);
    }
  }
  // Zero stands for "not given", and only then is the amount derived from the year, the tax-free
  // amount and the first rate. An amount other than zero is kept, even when the tax-free amount
  // changes.
  if (liczba(KwotaZmniejszajaca).isZero()) {
    ustaw(KwotaZmniejszajaca, podstawy::PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(
                                  rok(), liczba(KwotaWolna), liczba(slotStawki(1))));
  }
  Decimal kwota = liczba(KwotaZmniejszajaca);
  const Decimal u[] = {liczba(3), liczba(8), liczba(13)};
  const Decimal s[] = {liczba(slotStawki(1)), liczba(9), liczba(14), liczba(19)};
  Decimal p[3];
  // p[k - 1] is the whole tax due at the upper bound of bracket k. With bounds of 10000 and 30000
  // and rates of 10 and 20, p[0] is 1000 and p[1] is 20000 * 20 / 100 + 1000 = 5000.
  p[0] = u[0] * s[0] / Decimal(100);
  p[1] = (u[1] - u[0]) * s[1] / Decimal(100) + p[0];
  p[2] = (u[2] - u[1]) * s[2] / Decimal(100) + p[1];
  // After the loop above, a cleared first box means that all boxes are clear, so the amount must
  // vanish from the first formula as well.
  if (!zaznaczony(5)) kwota = Decimal(0);
  for (int k = 1; k <= 3; ++k) {
    // p[k - 1] opens the formula of bracket k + 1, so the box of that bracket decides. The amount
    // is subtracted only now, when the sums are already chained; done earlier, it would be carried
    // on into the next brackets and taken off again. With 500, the values 1000 and 5000 become 500
    // and 4500.
    if (zaznaczony(slotKwotyWolnej(k + 1))) p[k - 1] = p[k - 1] - kwota;
    p[k - 1] = platform::Zaokraglij(p[k - 1], 2);
  }
  ustaw(7, liczba(3));
  ustaw(12, liczba(8));
  ustaw(17, liczba(13));
  ustaw(6, Stawka(s[0]) + " %" + (kwota > Decimal(0) ? " - " + formatuj(kwota) : std::string()));
  for (int k = 1; k <= 3; ++k) {
    // For the same numbers bracket 2 reads "500,00 zł + 20% ponad 10 000,00 zł".
    ustaw(slotWzoru(k + 1), formatuj(p[k - 1]) + " + " + Stawka(s[k]) + "% ponad " + formatuj(u[k - 1]));
  }
}

PoleSkaliPodatkowej& PoleSkaliPodatkowej::WypelnijPola() {
  using namespace platform;
  for (int k = 1; k <= 4; ++k) {
    if (k < 4) ustaw(slotDo(k), FieldN(*kProgi[k - 1]));
    ustaw(slotStawki(k), FieldN(*kStawki[k - 1]));
    ustaw(slotKwotyWolnej(k), FieldN(*kRup[k - 1]).isZero());
  }
  ustaw(1, FieldN(R::ULGA_POD));
  // The stored count is 3 too low by design: -1 in the row means two brackets and 1 means four.
  ustaw(22, FieldN(R::ILOSC_PR) + Decimal(3));
  if (IsFieldVar(R::KW_ZM_POD)) ustaw(KwotaZmniejszajaca, FieldN(R::KW_ZM_POD));
  zmianaIlosciStawek();
  // Must follow the loading of all bounds, rates and boxes, because the formulas use them
  // together. It may also alter what was loaded, by closing gaps in the boxes or filling in a zero
  // tax-reducing amount.
  Obliczenia();
  return *this;
}

// Compares the controls with the row as it stands, so values that Obliczenia adjusted after
// loading count as changes. A stored PROG_RUP other than 0 and 1 differs from both states of the
// box and also reports a change.
bool PoleSkaliPodatkowej::SaZmiany() const {
  using namespace platform;
  for (int k = 1; k <= 4; ++k) {
    if (k < 4 && FieldN(*kProgi[k - 1]) != liczba(slotDo(k))) return true;
    if (FieldN(*kStawki[k - 1]) != liczba(slotStawki(k))) return true;
    if (FieldN(*kRup[k - 1]) != Decimal(zaznaczony(slotKwotyWolnej(k)) ? 0 : 1)) return true;
  }
  if (FieldN(R::ULGA_POD) != liczba(KwotaWolna)) return true;
  if (FieldN(R::ILOSC_PR) + Decimal(3) != liczba(LiczbaProgow)) return true;
  return IsFieldVar(R::KW_ZM_POD) && FieldN(R::KW_ZM_POD) != liczba(KwotaZmniejszajaca);
}

// Writes every column, including those of hidden brackets, and does not validate; PolaWypelnione
// is a separate call.
PoleSkaliPodatkowej& PoleSkaliPodatkowej::ZapiszZmiany() {
  using namespace platform;
  for (int k = 1; k <= 4; ++k) {
    if (k < 4) FieldPut(*kProgi[k - 1], liczba(slotDo(k)));
    FieldPut(*kStawki[k - 1], liczba(slotStawki(k)));
    FieldPut(*kRup[k - 1], Decimal(zaznaczony(slotKwotyWolnej(k)) ? 0 : 1));
  }
  FieldPut(R::ULGA_POD, liczba(KwotaWolna));
  FieldPut(R::ILOSC_PR, liczba(LiczbaProgow) - Decimal(3));
  if (IsFieldVar(R::KW_ZM_POD)) FieldPut(R::KW_ZM_POD, liczba(KwotaZmniejszajaca));
  return *this;
}

PoleSkaliPodatkowej& PoleSkaliPodatkowej::pobierz() {
  const int r = rok();
  for (const auto& wiersz : platform::XdlData("ROK")) {
    // A row is a list of name and value pairs, and the year may stand anywhere in it. It is
    // therefore read twice: once to recognise the year, then to take the values.
    bool tenRok = false;
    for (const auto& [nazwa, wartosc] : wiersz) {
      if (nazwa == R::ROK_KS.name() && wartosc.isNumber() && wartosc.asNumber() == Decimal(r)) tenRok = true;
    }
    if (!tenRok) continue;
    for (const auto& [nazwa, wartosc] : wiersz) {
      for (const auto& s : kSlotyDomyslne) {
        if (nazwa == s.kolumna->name()) ustaw(s.slot, wartosc);
      }
      for (int k = 1; k <= 4; ++k) {
        if (nazwa == kRup[k - 1]->name()) ustaw(slotKwotyWolnej(k), wartosc.toNumber().isZero());
      }
      if (nazwa == R::ILOSC_PR.name()) {
        ustaw(22, wartosc.toNumber() + Decimal(3));
        zmianaIlosciStawek();
      }
    }
    // Called once after the whole row is in, since a half-filled scale would give wrong bounds and
    // sums. The first row of the year ends the search.
    Obliczenia();
    return *this;
  }
  platform::Niepowodzenie("Nie można było odnaleźć danych roku " + std::to_string(r) +
                          ". Spróbuj uaktualnić program.");
  return *this;
}

bool PoleSkaliPodatkowej::PolaWypelnione() {
  // Each bracket in use begins where the one before it ends: its upper bound must lie above that.
  const int n = iloscStawek();
  Decimal poprzednia(0);
  // Checks only bounds that are visible: with n = 3 those of brackets 1 and 2, and with a single
  // bracket none. Since the comparison starts from zero and refuses equality, a first bound of 0
  // is rejected, and so is a repeated one.
  for (int k = 1; k < n; ++k) {
    const Decimal granica = liczba(slotDo(k));
    if (granica <= poprzednia) {
      platform::Niepowodzenie(
          "Górna granica progu " + std::to_string(k) + " (" + formatuj(granica) + ") musi być wyższa niż " +
          (k == 1 ? std::string("zero")
                  : "górna granica progu " + std::to_string(k - 1) + " (" + formatuj(poprzednia) + ")") +
          ". Popraw granice progów podatkowych.");
      return false;
    }
    poprzednia = granica;
  }
  const Decimal wolna = liczba(KwotaWolna);
  // Catches the exempt tax typed in place of the tax-free amount: 18% of 3000 is 540, which falls
  // in this range. Exactly 0 and 1000 pass without a question. The user's answer becomes the
  // result, so a "yes" accepts the amount.
  if (wolna < Decimal(1000) && wolna > Decimal(0)) {
    return platform::Pytanie(
        "Wprowadzona kwota wolna od podatku jest prawdopodobnie wprowadzona błędnie. Proszę sprawdzić czy "
        "wprowadzona kwota nie jest kwota podatku zwolnionego. Kwota podatku zwolnionego stanowi 18% kwoty "
        "wolnej od podatku.\r\n\r\nCzy kwota jest wprowadzona prawidłowo?");
  }
  return true;
}

}  // namespace ksiegi
