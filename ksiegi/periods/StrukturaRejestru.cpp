// The window of the sales structure of the VAT register.
#include "ksiegi/periods/StrukturaRejestru.h"

#include <memory>

#include "ksiegi/periods/DrukujStrukture.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Size;

namespace {

// Builds a modal window around one computation object and shows one of its twelve month tables at
// a time. The constructor lays out the controls and ends by selecting January, which at that point
// shows zeros; the first show() runs the real computation. Month buttons, recomputation and the
// typed gross amount all end in wybierz(), which copes with title, table and totals together. The
// month on display is kept across recomputations, and printing uses the same tables.
constexpr int kSzerokosc = 790;
constexpr int kEsc = 27;

// Vat_KW is indexed from 0 by quarter: May is in quarter 2 and reads element 1.
bool kwartalnie(int miesiac) {
  return platform::host().Vat_KW[podstawy::RozliczenieKwartalne::Kwartal(miesiac) - 1];
}

}  // namespace

StrukturaRejestru::StrukturaRejestru() : OknoModalne(Size{kSzerokosc, 330}, "") {
  create();
  auto& obszar = drawingArea();

  // The month strip: a quarter settled quarterly has one button, at its first month.
  ramka_ = &obszar.add<platform::RAMKA>(Point{}, Size{});
  // Counts buttons placed, not months, so the strip has no gaps: with a quarterly first quarter,
  // April is the second button, at x = 69.
  int n = 0;
  for (int i = 1; i <= 12; ++i) {
    // The handler and the array slot need the quarter's first month, and i is moved on below,
    // hence the copy.
    const int miesiac = i;
    std::string podpis;
    if (kwartalnie(i)) {
      podpis = "Kwartał " + platform::Liczby_Rzymskie(podstawy::RozliczenieKwartalne::Kwartal(i));
      // With the loop's own increment this goes from month 1 to 4; the two skipped months keep
      // their null button pointers.
      i += 2;
    } else {
      podpis = platform::MiesiacE(i);
    }
    auto& p = ramka_->add<platform::PROSTYPRZYCISK>(Point{7 + 62 * n, 10}, Size{62, 25}, podpis);
    p.activate = [this, miesiac] { wybierz(miesiac); };
    p.create(268);
    przycisk_[miesiac - 1] = &p;
    ++n;
  }
  // Twelve buttons make a frame 758 wide, placed at x = 16; four quarterly ones make it 262 wide,
  // at x = 264.
  const int szerokoscRamki = 14 + 62 * n;
  ramka_->setSize(Size{szerokoscRamki, 40});
  ramka_->setPos(Point{(kSzerokosc - szerokoscRamki) / 2, 280});
  ramka_->create();

  const struct {
    const char* napis;
    int x;
    int pomoc;
  } razem[] = {{"Razem brutto", 160, 270}, {"Razem netto", 360, 271}, {"Razem VAT", 560, 272}};
  for (int i = 0; i < 3; ++i) {
    obszar.add<platform::Napis>(Point{razem[i].x, 40}, razem[i].napis);
    auto& pole = obszar.add<platform::POLELICZBY>(Point{razem[i].x + 90, 40}, Size{100, 20});
    pole.Ustaw(13, 2, true);
    pole.create(razem[i].pomoc);
    pole.disable();
    pole_[i] = &pole;
  }

  const struct {
    const char* podpis;
    int x;
    int szerokosc;
    int ikona;
    int klawisz;
    int pomoc;
  } przyciski[] = {{"OK", 75, 100, 9, kEsc, 273},
                   {"Drukuj", 185, 100, 4, platform::KlawiszF(5), 274},
                   {"Struktura według kwoty brutto", 295, 200, 21, platform::KlawiszF(6), 337},
                   {"Struktura według rejestrów VAT", 505, 200, 21, platform::KlawiszF(7), 338}};
  for (int i = 0; i < 4; ++i) {
    const auto& d = przyciski[i];
    auto& p = obszar.add<platform::PrzyciskZIkona>(Point{d.x, 10}, Size{d.szerokosc, 25}, d.podpis, d.ikona);
    p.skrotKlawiszowy(d.klawisz);
    p.create(d.pomoc);
    // Slots 0 to 11 belong to the months, so the action buttons start at 12 and the handlers below
    // rely on this order.
    przycisk_[12 + i] = &p;
  }
  przycisk_[12]->activate = [this] { destroy(); };
  przycisk_[13]->activate = [this] {
    DrukujStrukture(miesiac_, obliczenia_.Tabela(), obliczenia_.Wartosc());
  };
  przycisk_[14]->activate = [this] { wedlugbrutto(); };
  przycisk_[15]->activate = [this] { obliczenia(); };

  przegladarka_ = &obszar.add<platform::Przegladarka>(Point{10, 70}, Size{770, 200});
  przegladarka_->addColumn([this] { return przegladarka_->wiersz().asArray().at(0); }, 18, "", "N");
  for (int kolumna = 3; kolumna <= 12; ++kolumna) {
    // The column number is captured by value because the browser calls this after the loop has
    // ended; column 3 reads cell index 2.
    przegladarka_->addColumn([this, kolumna] { return przegladarka_->wiersz().asArray().at(kolumna - 1); },
                             13, StrukturaRejestruObliczenia::naglowek(kolumna), "Z");
  }
  przegladarka_->setLeftFrozen(1);
  przegladarka_->create();
  // Has to come last: it writes to the browser and the three total fields created above.
  wybierz(1);
}

void StrukturaRejestru::show() {
  if (!obliczono_) {
    // Only the first show() computes, so showing the window again keeps the figures of a typed
    // gross amount.
    obliczono_ = true;
    obliczenia();
  }
  OknoModalne::show();
}

StrukturaRejestru& StrukturaRejestru::obliczenia(const Decimal& kwotaBrutto) {
  obliczenia_.oblicz(kwotaBrutto);
  return wybierz(miesiac_);
}

// Expects 1 to 12. For a quarterly quarter pass its first month, since the sums are gathered there
// and the tables of the other two stay zero.
StrukturaRejestru& StrukturaRejestru::wybierz(int miesiac) {
  setTitle(StrukturaRejestruObliczenia::tytul(miesiac));
  miesiac_ = miesiac;
  przegladarka_->aArray = obliczenia_.Tabela().at(miesiac - 1).asArray();
  przegladarka_->refreshAll();
  const platform::Array& razem = obliczenia_.Wartosc().at(miesiac - 1).asArray();
  for (int i = 0; i < 3; ++i) pole_[i]->UstawDana(razem.at(i));
  return *this;
}

StrukturaRejestru& StrukturaRejestru::wedlugbrutto() {
  platform::OknoModalne okno(Size{260, 75}, "Wprowadź kwotę brutto", this);
  okno.create();
  auto& obszar = okno.drawingArea();
  obszar.add<platform::Napis>(Point{10, 45}, "Kwota brutto");
  auto& kwota = obszar.add<platform::POLELICZBY>(Point{100, 45}, Size{150, 20});
  kwota.Ustaw(13, 2, true);
  kwota.create(272);
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{25, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [this, &okno, &kwota] {
    // Reads the field before the window is destroyed. An amount of 0 computes from the register,
    // as oblicz() takes zero to mean no amount.
    obliczenia(kwota.PobierzDana().toNumber());
    okno.destroy();
  };
  ok.create();
  auto& anuluj = obszar.add<platform::PrzyciskZIkona>(Point{135, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.focus(&kwota);
  okno.show();
  return *this;
}

namespace {

// Missing arguments fall back to the same defaults as in C++: amount 0, which means the register,
// and month 1.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("StrukturaRejestru")
        .creates([] { return std::make_shared<StrukturaRejestru>(); })
        .method("obliczenia", [](StrukturaRejestru& o,
                                 std::optional<Decimal> kwota) { o.obliczenia(kwota.value_or(Decimal())); })
        .method("wybierz", [](StrukturaRejestru& o, std::optional<int> m) { o.wybierz(m.value_or(1)); })};

}  // namespace

}  // namespace ksiegi
