// The period chooser of the filter dialogs.
#include "platform/ui/POMOCNICZEPOLAFILTROW.h"

#include "platform/core/Date.h"
#include "platform/services/HostContext.h"
#include "platform/ui/PoleZwijane.h"

namespace platform {

PoleZwijane& POMOCNICZEPOLAFILTROW::poleOkresuDlaOdDo(Control& parent, Point position, Size size,
                                                      Control& zaznaczOd, Control& poleOd, Control& zaznaczDo,
                                                      Control& poleDo) {
  auto& pole = parent.add<PoleZwijane>(Point{position.x, position.y - 180}, Size{size.width, 200});
  pole.create();
  for (const char* okres :
       {"dowolny okres", "bieżący miesiąc", "poprzedni miesiąc", "bieżący kwartał", "bieżący rok"}) {
    pole.addItem(okres);
  }
  pole.UstawDana(1);
  pole.itemSelected = [&pole, &zaznaczOd, &poleOd, &zaznaczDo, &poleDo] {
    const int rok = host().RokKsiegowy, miesiac = host().MiesiacKsiegowy;
    Date od, doDnia;
    switch (pole.PobierzDana().toInt()) {
      case 2:
        od = PierwszyDzienMiesiaca(rok, miesiac), doDnia = OstatniDzienMiesiaca(rok, miesiac);
        break;
      case 3: {
        const int m = miesiac == 1 ? 12 : miesiac - 1, r = miesiac == 1 ? rok - 1 : rok;
        od = PierwszyDzienMiesiaca(r, m), doDnia = OstatniDzienMiesiaca(r, m);
        break;
      }
      case 4:
        od = PierwszyDzienKwartalu(rok, miesiac), doDnia = OstatniDzienKwartalu(rok, miesiac);
        break;
      case 5:
        od = PierwszyDzienRoku(rok), doDnia = OstatniDzienRoku(rok);
        break;
      default:
        return;
    }
    poleOd.UstawDana(od);
    poleDo.UstawDana(doDnia);
    zaznaczOd.UstawDana(true);
    zaznaczDo.UstawDana(true);
  };
  return pole;
}

}  // namespace platform
