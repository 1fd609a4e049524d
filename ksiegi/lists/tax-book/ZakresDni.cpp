// The range dialog of the book views.
#include "ksiegi/lists/tax-book/ZakresDni.h"

#include "platform/core/Value.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {

using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;

// The button handlers refer to this function's local variables, which holds because the modal
// show() at the end returns only after the window is closed.
void ZakresDni::wybierz(platform::Window& wlasciciel,
                        const std::function<void(const Date&, const Date&)>& wybor) {
  const int rok = platform::host().RokKsiegowy;
  platform::OknoModalne okno(Size{280, 105}, "Wybierz parametry", &wlasciciel);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 75}, "Od").create();
  auto& od = o.add<platform::POLEDATY>(Point{130, 75});
  od.create();
  od.UstawDana(Value(Date::fromYmd(rok, 1, 1)));
  o.add<platform::Napis>(Point{10, 45}, "Do").create();
  auto& doDnia = o.add<platform::POLEDATY>(Point{130, 45});
  doDnia.create();
  doDnia.UstawDana(Value(Date::fromYmd(rok, 12, 31)));
  // 210 is two buttons of 100 with a gap of 10. In an area 280 wide x is 35, so the buttons span
  // 35 to 135 and 145 to 245.
  const int x = (okno.drawingAreaCurrentSize().width - 210) / 2;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.activate = [&] {
    const Date a = od.date(), b = doDnia.date();
    if (a.isEmpty() || b.isEmpty()) {
      platform::Niepowodzenie("Podaj obie daty okresu.");
      return;
    }
    // Equal days pass, giving a period of one day.
    if (b < a) {
      platform::Niepowodzenie("Data końcowa okresu nie może być wcześniejsza niż data początkowa.");
      return;
    }
    // The dialog closes before the view rebuilds itself. The days were copied into a and b
    // beforehand, since the date fields belong to the window being destroyed.
    okno.destroy();
    wybor(a, b);
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

}  // namespace ksiegi
