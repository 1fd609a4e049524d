// The proof editor's item list: the edit cells and the Delete, Insert, Tab and Shift+Tab keys.
#include "ksiegi/proofs/PrzegladarkaDowodowWewnetrznych.h"

#include "platform/core/Text.h"
#include "platform/ui/KOMORKALICZBY.h"
#include "platform/ui/KOMORKATEKSTOWA.h"

namespace ksiegi {

using platform::Value;

PrzegladarkaDowodowWewnetrznych::PrzegladarkaDowodowWewnetrznych(platform::Control& parent,
                                                                 platform::Point position,
                                                                 std::optional<platform::Size> size)
    : PrzegladarkaEdytowalna(parent, position, size) {
  cursorMode = 2;
  itemMarked = [this] { oznacz(); };
}

bool PrzegladarkaDowodowWewnetrznych::oznacz() {
  zamknijKomorke();
  if (colPos < Lp || colPos > WartoscPln) return false;
  if (nPos < 1 || nPos > static_cast<int>(aArray.size())) return true;
  const platform::Point miejsce{0, 0};
  const int wierszNr = nPos;
  const Value w = wiersz();
  const bool bezNazwy = pusty(w);
  const auto poZapisie = [this] {
    if (poZmianie) poZmianie();
  };
  // A cell that only shows its value.
  const auto pokaz = [&](int cyfry, int miejsca, const Value& wartosc) {
    auto& k = add<platform::KOMORKALICZBY>(miejsce);
    k.editable = false;
    k.create();
    k.ustaw(cyfry, miejsca, miejsca > 0);
    k.UstawDana(wartosc);
    k.disable();
    oXbp_ = &k;
  };
  // A cell of the row's element; none to type while the row has no name.
  const auto element = [&](platform::Control& k, platform::BrowserCell& c, int el, const Value& wartosc) {
    if (bezNazwy) {
      c.editable = false;
      k.disable();
      k.create();
      k.UstawDana(Value(""));
    } else {
      c.ustawZwrot(wierszNr, el);
      k.create();
      k.UstawDana(wartosc);
    }
    oXbp_ = &k;
  };
  switch (colPos) {
    case Lp:
      pokaz(3, 0, Value(wierszNr));
      break;
    case Nazwa: {
      auto& k = add<platform::KOMORKATEKSTOWA>(miejsce, 100);
      k.create();
      k.UstawDana(Value(platform::RTrim(nazwa(w))));
      k.ustawZwrot(wierszNr, 1);
      k.bZmiana = [poZapisie](const Value&, const Value&) { poZapisie(); };
      oXbp_ = &k;
      break;
    }
    case Ilosc:
    case Cena: {
      // As many decimals as the column keeps: a unit price of 0.333 is a price a bookkeeper types.
      auto& k = add<platform::KOMORKALICZBY>(miejsce);
      k.ustaw(9, colPos == Ilosc ? 3 : 4, true);
      element(k, k, colPos == Ilosc ? 2 : 4, Value(colPos == Ilosc ? ilosc(w) : cena(w)));
      if (!bezNazwy) k.bZmiana = [poZapisie](const Value&, const Value&) { poZapisie(); };
      break;
    }
    case Jm: {
      auto& k = add<platform::KOMORKATEKSTOWA>(miejsce, 10);
      element(k, k, 3, Value(platform::RTrim(jm(w))));
      if (!bezNazwy) k.bZmiana = [poZapisie](const Value&, const Value&) { poZapisie(); };
      break;
    }
    case Wartosc:
      pokaz(10, 2, Value(ilosc(w) * cena(w)));
      break;
    default:
      pokaz(10, 2, Value(wartoscPln(w)));
      break;
  }
  return true;
}

void PrzegladarkaDowodowWewnetrznych::keyboard(int code) {
  const int wiersze = static_cast<int>(aArray.size());
  switch (code) {
    case kUsun:
      usunWiersz();
      break;
    case kWstaw:
      wstawWiersz(Nazwa);
      break;
    case kTab:
      if (colPos < colCount()) {
        ++colPos;
      } else if (nPos < wiersze) {
        colPos = Lp;
        down();
      }
      oznacz();
      break;
    case kShiftTab:
      if (colPos > Lp) {
        --colPos;
      } else if (nPos > 1) {
        colPos = colCount();
        up();
      }
      oznacz();
      break;
    default:
      break;
  }
}

}  // namespace ksiegi
