// The trip window's item list: its columns, the edit cells, the values in PLN and the Delete and
// Insert keys.
#include "ksiegi/trips/PrzegladarkaPodrozySluzbowej.h"

#include "platform/core/Text.h"
#include "platform/ui/KOMORKALICZBY.h"
#include "platform/ui/KOMORKATEKSTOWA.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Value;

PrzegladarkaPodrozySluzbowej::PrzegladarkaPodrozySluzbowej(platform::Control& parent,
                                                           platform::Point position,
                                                           std::optional<platform::Size> size, bool podglad)
    : PrzegladarkaEdytowalna(parent, position, size), lPodglad(podglad) {
  cursorMode = 2;
  aArray = {pustyWiersz()};
  itemMarked = [this] { oznacz(); };
  auto pokaz = [this](auto f) {
    return [this, f]() -> Value { return opis(wiersz()).empty() ? Value("") : Value(f(wiersz())); };
  };
  addColumn(pokaz([this](const Value&) { return std::to_string(nPos); }), 3, "Lp", "N");
  addColumn(pokaz([](const Value& w) { return platform::AllTrim(opis(w)); }), 40, "Opis wydatku", "C");
  addColumn(pokaz([](const Value& w) { return element(w, eWartosc).toNumber().toString(2); }), 15,
            "Wartość w walucie", "N");
  addColumn(pokaz([](const Value& w) { return element(w, eWaluta).toText(); }), 8, "Waluta", "C");
  addColumn(pokaz([](const Value& w) {
              const std::string waluta = element(w, eWaluta).toText();
              return podstawy::Waluta::krajowa(waluta) ? std::string()
                                                       : element(w, eKurs).toNumber().toString(4);
            }),
            8, "Kurs", "N");
  addColumn(pokaz([this](const Value&) { return wartoscWPln(nPos).toString(2); }), 15, "Wartość w PLN", "N");
  addColumn(pokaz([](const Value& w) { return element(w, eProcent).toNumber().toString(2) + "%"; }), 8, "KUP",
            "N");
}

Value PrzegladarkaPodrozySluzbowej::pustyWiersz(const Decimal& procent) {
  return Value(
      Array{Value(std::string(100, ' ')), Value(Decimal()), Value("   "), Value(Decimal()), Value(procent)});
}

Value PrzegladarkaPodrozySluzbowej::element(const Value& wiersz, Element e) {
  return wiersz.isArray() && wiersz.asArray().size() > e ? wiersz.asArray()[e] : Value();
}

std::string PrzegladarkaPodrozySluzbowej::opis(const Value& wiersz) {
  return platform::AllTrim(element(wiersz, eOpis).toText());
}

Decimal PrzegladarkaPodrozySluzbowej::wartoscWPln(int nr) const {
  if (nr < 1 || nr > static_cast<int>(aArray.size())) return {};
  const Value& w = aArray[static_cast<size_t>(nr - 1)];
  return podstawy::Kursy::przelicz(element(w, eWartosc).toNumber(), element(w, eKurs).toNumber(),
                                   platform::AllTrim(element(w, eWaluta).toText()));
}

Decimal PrzegladarkaPodrozySluzbowej::wartoscWPlnKup(int nr) const {
  if (nr < 1 || nr > static_cast<int>(aArray.size())) return {};
  const Value& w = aArray[static_cast<size_t>(nr - 1)];
  return platform::Zaokraglij(wartoscWPln(nr) * element(w, eProcent).toNumber() / Decimal(100), 2);
}

bool PrzegladarkaPodrozySluzbowej::oznacz() {
  lMark = true;
  zamknijKomorke();
  if (colPos < Lp || colPos > Kup) return false;
  if (nPos < 1 || nPos > static_cast<int>(aArray.size())) return true;
  const platform::Point miejsce{0, 0};
  const int nr = nPos;
  const Value w = wiersz();
  auto poZapisie = [this] {
    if (poZmianie) poZmianie();
  };
  auto liczba = [&](int cyfry, int miejsca, bool znak, bool edytowalna, const Value& wartosc, int zwrot) {
    auto& k = add<platform::KOMORKALICZBY>(miejsce);
    k.ustaw(cyfry, miejsca, znak);
    k.editable = edytowalna;
    k.create();
    k.UstawDana(wartosc);
    if (edytowalna) {
      k.ustawZwrot(nr, zwrot);
      k.bZmiana = poZapisie;
    } else {
      k.disable();
    }
    oXbp_ = &k;
  };
  const bool krajowa = podstawy::Waluta::krajowa(platform::AllTrim(element(w, eWaluta).toText()));
  switch (colPos) {
    case Lp:
      liczba(3, 0, false, false, Value(nr), 0);
      break;
    case Opis:
    case Waluta: {
      auto& k = add<platform::KOMORKATEKSTOWA>(miejsce, colPos == Opis ? 100 : 3);
      k.editable = !lPodglad;
      k.create();
      k.UstawDana(element(w, colPos == Opis ? eOpis : eWaluta));
      if (lPodglad) {
        k.disable();
      } else {
        k.ustawZwrot(nr, colPos == Opis ? 1 : 3);
        if (colPos == Waluta) {
          // The trip's own currency typed into a row without a rate takes the trip's rate.
          k.bZmiana = [this, nr, poZapisie](const Value&, const Value& nowa) {
            auto& wiersz = aArray[static_cast<size_t>(nr - 1)];
            if (oWaluta && oKurs && nowa.toText() == oWaluta->PobierzDana().toText() &&
                element(wiersz, eKurs).toNumber().isZero() && wiersz.isArray()) {
              Array a = wiersz.asArray();
              a[eKurs] = oKurs->PobierzDana();
              wiersz = Value(std::move(a));
            }
            poZapisie();
          };
        } else {
          k.bZmiana = poZapisie;
        }
      }
      oXbp_ = &k;
      break;
    }
    case WartoscWWalucie:
      liczba(10, 2, false, !lPodglad, element(w, eWartosc), 2);
      break;
    case Kurs:
      liczba(2, 4, true, !krajowa && !lPodglad, krajowa ? Value(Decimal(1)) : element(w, eKurs), 4);
      break;
    case WartoscWPln:
      liczba(10, 2, true, false, Value(wartoscWPln(nr)), 0);
      break;
    case Kup:
      liczba(10, 2, false, !lPodglad, element(w, eProcent), 5);
      break;
    default:
      return false;
  }
  refreshAll();
  return true;
}

void PrzegladarkaPodrozySluzbowej::keyboard(int code) {
  if (code == kUsun) {
    usunWiersz();
  } else if (code == kWstaw) {
    wstawWiersz(Opis);
  } else {
    Przegladarka::keyboard(code);
  }
}

}  // namespace ksiegi
