// The change of the accounting month and year.
#include "ksiegi/periods/ZmienMiesiac.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "ksiegi/periods/ZamknijOkres.h"
#include "platform/core/Date.h"
#include "platform/core/Words.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/common/DaneRoczne.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;

namespace {

// Moves the program to another accounting period, taking the year and month either from the two
// lists or from a quick button that carries both. Both routes end in zmien, which sets the month
// itself but leaves the year to a function of the main program evaluated by name, and puts the
// month back if the year did not move. The buttons for closing and reopening work through
// ZamknijOkres and then call setInputFocus, which reads the closing date again and refreshes the
// line and the buttons beside it. Given a year, the constructor itself carries out the change.
struct Okres {
  int rok;
  int miesiac;
  bool operator==(const Okres&) const = default;
};

// The three months before today's and today's, oldest first; December of the year before takes the
// oldest place when it is not among them, so the last month of the previous year is always at hand.
std::array<Okres, 4> szybkieMiesiace(const Date& dzis) {
  std::array<Okres, 4> okresy{};
  for (int i = 0; i < 4; ++i) {
    // In February 2025 the months come out as -1, 0, 1 and 2, which become November and December
    // 2024, January and February 2025. The lowest possible value is -2, in January, so adding 12
    // once is enough.
    Okres o{dzis.year(), dzis.month() - (3 - i)};
    if (o.miesiac < 1) {
      o.miesiac += 12;
      o.rok -= 1;
    }
    okresy[i] = o;
  }
  const Okres grudzien{dzis.year() - 1, 12};
  // From April on, December has dropped out of the four: in May 2025 February gives way to
  // December 2024, followed by March, April and May, still oldest first.
  if (std::find(okresy.begin(), okresy.end(), grudzien) == okresy.end()) okresy[0] = grudzien;
  return okresy;
}

}  // namespace

// The base needs the height before the body runs, so nowyRokOferowany is static and can be asked
// here. The extra 33 makes room for the new-year button, which the body adds on the same
// condition.
ZmienMiesiac::ZmienMiesiac(std::optional<int> rok, std::optional<int> miesiac)
    : OknoModalne(Size{480, nowyRokOferowany() ? 195 + 33 : 195}, "Zmiana okresu księgowego") {
  const auto& h = platform::host();
  const int domyslnyRok = rok.value_or(h.RokKsiegowy);
  const int domyslnyMiesiac = miesiac.value_or(h.MiesiacKsiegowy);
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  const Date dzis = Date::today();
  const bool nowyRok = nowyRokOferowany();
  // Rows are measured down from the top, while OK and Anuluj stay at 10 from the bottom. At 228
  // high the closed-period line is at 78 and the new-year button at 43; at 195 the line is at 45,
  // just above OK.
  const int wysokosc = currentSize().height;

  create();
  auto& obszar = drawingArea();
  const int w = drawingAreaCurrentSize().width;
  obszar.add<platform::Napis>(Point{10, wysokosc - 30}, "Szybka zmiana");
  // Each button takes a quarter of the width less a gap of 10: a width of 480 gives 107, and the
  // fourth button ends at 468.
  const int b = (w - 10) / 4 - 10;
  const auto szybkie = szybkieMiesiace(dzis);
  for (int i = 0; i < 4; ++i) {
    const Okres o = szybkie[i];
    auto& przycisk =
        obszar.add<platform::PROSTYPRZYCISK>(Point{10 + i * (b + 10), wysokosc - 60}, Size{b, 25},
                                             platform::MiesiacE(o.miesiac) + " " + std::to_string(o.rok));
    przycisk.cargo = platform::Array{o.rok, o.miesiac};
    // The reference captured is to the button held by the drawing area, not to a loop variable, so
    // it stays valid after the loop.
    przycisk.activate = [this, &przycisk] { zmien(&przycisk); };
    przycisk.create();
    // A month in a year without data is greyed out, not left out, so aMiesiac_ has four buttons
    // whatever the date.
    if (std::find(lata.begin(), lata.end(), o.rok) == lata.end()) przycisk.disable();
    aMiesiac_[i] = &przycisk;
  }

  obszar.add<platform::Napis>(Point{10, wysokosc - 90}, "Rok księgowy");
  aPole.rok = &obszar.add<platform::PoleZwijane>(Point{150, wysokosc - 90 - 200}, Size{w - 160, 220});
  aPole.rok->create();
  ZamknijOkres::wypelnijLata(*aPole.rok, lata, domyslnyRok);
  aPole.rok->itemSelected = [this] { zmianaRoku(); };
  obszar.add<platform::Napis>(Point{10, wysokosc - 120}, "Miesiąc księgowy");
  aPole.miesiac = &obszar.add<platform::POLEWYBORUMIESIACA>(Point{150, wysokosc - 120}, Size{w - 160, 20});
  aPole.miesiac->create(312);
  aPole.miesiac->UstawDana(domyslnyMiesiac);

  // Starts empty so that the first setInputFocus finds a different caption and places the buttons
  // after the real text.
  oZamkniety_ = &obszar.add<platform::Napis>(Point{10, wysokosc - 150}, "");
  Point p = platform::flowPos(*oZamkniety_);
  oZamknijOkres_ = &obszar.add<platform::PrzyciskZIkona>(Point{p.x, p.y - 3}, Size{100, 25}, "Zamknij", 127);
  oZamknijOkres_->activate = [this] {
    ZamknijOkres::pokaz();
    setInputFocus();  // the focus comes back here when the closing window ends
  };
  oZamknijOkres_->create();
  oOtworzOkres_ =
      &obszar.add<platform::PrzyciskZIkona>(platform::flowPos(*oZamknijOkres_), Size{100, 25}, "Otwórz", 135);
  // No window opens here that could bring the focus back, so setInputFocus is called directly to
  // refresh the line and disable this button.
  oOtworzOkres_->activate = [this] {
    ZamknijOkres::otworz();
    setInputFocus();
  };
  oOtworzOkres_->create();

  if (nowyRok) {
    auto& zaloz = obszar.add<platform::PrzyciskZIkona>(Point{(w - 360) / 2, wysokosc - 185}, Size{360, 25},
                                                       "Załóż nowy rok", 82);
    zaloz.activate = [this] { zalozNowyRok(); };
    zaloz.create();
  }
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [this] { zmien(); };
  ok.create(313);
  auto& anuluj =
      obszar.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [this] { destroy(); };
  anuluj.create(314);

  // Only a year triggers the change; a month alone is just a preset. zmien reads the lists filled
  // above, so a missing month means the current accounting month. bZmianaOkresu cannot have been
  // set yet and does not run on this route.
  if (rok) {
    zmien();
    return;
  }
  focus(aPole.rok);
}

// With 2024 as the latest year, November 2024 gives false, December 2024 and January 2025 give
// true. The last element counts as the latest year, so the years must be ascending.
bool ZmienMiesiac::nowyRokOferowany() {
  const std::vector<int> lata = podstawy::DaneRoczne::dostepneLata();
  const int rokKsiegowy = platform::host().RokKsiegowy;
  const int ostatni = lata.empty() ? rokKsiegowy : std::max(lata.back(), rokKsiegowy);
  const Date dzis = Date::today();
  return ostatni < dzis.year() || (ostatni == dzis.year() && dzis.month() == 12);
}

void ZmienMiesiac::setInputFocus() {
  const Date zamkniete = ZamknijOkres::dataZamkniecia();
  std::string napis;
  if (zamkniete.isEmpty()) {
    napis = "Żaden okres księgowy nie jest zamknięty";
    oZamknijOkres_->enable();
    oOtworzOkres_->disable();
  } else {
    napis = "Zamknięty okres księgowy " + std::to_string(zamkniete.year()) + " " +
            platform::MiesiacE(zamkniete.month());
    oZamknijOkres_->enable();
    oOtworzOkres_->enable();
  }
  // The buttons move only when the text changed. The second is placed from the new position of the
  // first, so the order matters, and the offset of 3 has to match the constructor's.
  if (oZamkniety_->caption() != napis) {
    oZamkniety_->setCaption(napis);
    const Point p = platform::flowPos(*oZamkniety_);
    oZamknijOkres_->setPos(Point{p.x, p.y - 3});
    oOtworzOkres_->setPos(platform::flowPos(*oZamknijOkres_));
  }
  OknoModalne::setInputFocus();
}

bool ZmienMiesiac::zmien(const platform::Button* przycisk) {
  auto& h = platform::host();
  int rok = 0;
  int miesiac = 0;
  if (przycisk) {
    const platform::Array& okres = przycisk->cargo.asArray();
    rok = static_cast<int>(okres[0].toInt());
    miesiac = static_cast<int>(okres[1].toInt());
  } else {
    rok = std::stoi(aPole.rok->text());
    miesiac = static_cast<int>(aPole.miesiac->PobierzDana().toInt());
  }
  // Worked out, like the two previous values, before the branches below overwrite the host's
  // period.
  const bool zmiana = miesiac != h.MiesiacKsiegowy || rok != h.RokKsiegowy;
  const int poprzedniRok = h.RokKsiegowy;
  const int poprzedniMiesiac = h.MiesiacKsiegowy;
  try {
    if (rok != h.RokKsiegowy) {
      // Asked before anything changes: declining leaves both the year and the month as they were.
      if (platform::GOkno().IloscOkien() > 0) {
        if (!platform::Pytanie(
                "Przed zmianą roku księgowego należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?")) {
          destroy();
          return false;
        }
        platform::GOkno().ZamknijOkna();
      }
      // The month goes in first, so the function that changes the year already finds the new one.
      // The year is never assigned here: ZmianaRokuKsiegowego has to do it.
      h.MiesiacKsiegowy = miesiac;
      platform::GOkno().ZamknijOkna();
      platform::EvaluateText("ZmianaRokuKsiegowego(" + std::to_string(rok) + ")");
    } else {
      h.MiesiacKsiegowy = miesiac;
      // Runs whenever the year stays the same, even if the month does too.
      platform::EvaluateText("WybierzTaFirme()");
    }
  } catch (const std::exception& e) {
    // The month set ahead of a change that failed would pair with the year still in use: the
    // program would go on in a period nobody chose.
    if (h.RokKsiegowy == poprzedniRok) h.MiesiacKsiegowy = poprzedniMiesiac;
    destroy();
    platform::Niepowodzenie(std::string("Nie można zmienić okresu księgowego: ") + e.what());
    return false;
  }
  destroy();
  // Outside the try, so an exception from the block is not reported as a failed change and does
  // not put the month back.
  if (zmiana && bZmianaOkresu) bZmianaOkresu();
  return true;
}

void ZmienMiesiac::zalozNowyRok() {
  // Created before the window is destroyed: if the wizard cannot be made, this window stays open.
  std::shared_ptr<platform::Object> kreator = platform::ClassRegistry::create("NowyRok");
  destroy();
  platform::ClassRegistry::callMethod(*kreator, "kreator");
}

void ZmienMiesiac::zmianaRoku() {
  if (auto miesiac = ZamknijOkres::miesiacPoZmianieRoku(std::stoi(aPole.rok->text()))) {
    aPole.miesiac->UstawDana(*miesiac);
  }
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("ZmienMiesiac")
        .creates([](std::optional<int> rok, std::optional<int> miesiac) {
          return std::make_shared<ZmienMiesiac>(rok, miesiac);
        })
        .method("zmien", [](ZmienMiesiac& okno) { return okno.zmien(); })
        .method("zalozNowyRok", &ZmienMiesiac::zalozNowyRok)
        .method("zmianaRoku", &ZmienMiesiac::zmianaRoku)};

}  // namespace

}  // namespace ksiegi
