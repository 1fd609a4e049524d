// The note editor's item list: loading a note's items, the edit cells and the Delete and Insert keys.
#include "ksiegi/notes/PrzegladarkaNotKsiegowych.h"

#include "ksiegi/notes/dictionary/NKST.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/ui/KOMORKALICZBY.h"
#include "platform/ui/KOMORKAZOPISEM.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Value;

PrzegladarkaNotKsiegowych::PrzegladarkaNotKsiegowych(platform::Control& parent, platform::Point position,
                                                     std::optional<platform::Size> size)
    : PrzegladarkaEdytowalna(parent, position, size) {
  cursorMode = 2;
  aArray = {pustyWiersz()};
  itemMarked = [this] { oznacz(); };
}

Value PrzegladarkaNotKsiegowych::pustyWiersz() {
  return Value(Array{Value(Array{Value(""), Value("")}), Value(Decimal())});
}

std::string PrzegladarkaNotKsiegowych::nazwa(const Value& wiersz) {
  if (!wiersz.isArray() || wiersz.asArray().empty()) return {};
  const Value& para = wiersz.asArray()[0];
  return para.isArray() && !para.asArray().empty() ? para.asArray()[0].toText() : para.toText();
}

std::string PrzegladarkaNotKsiegowych::opis(const Value& wiersz) {
  if (!wiersz.isArray() || wiersz.asArray().empty()) return {};
  const Value& para = wiersz.asArray()[0];
  return para.isArray() && para.asArray().size() > 1 ? para.asArray()[1].toText() : std::string();
}

Decimal PrzegladarkaNotKsiegowych::kwota(const Value& wiersz) {
  return wiersz.isArray() && wiersz.asArray().size() > 1 ? wiersz.asArray()[1].toNumber() : Decimal();
}

PrzegladarkaNotKsiegowych& PrzegladarkaNotKsiegowych::aktualizuj(int miesiac, int numer) {
  zamknijKomorke();
  aArray.clear();
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM NKST WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}",
                  {platform::host().RokKsiegowy, miesiac, numer})) {
    namespace t = kolumny::NKST;
    while (q.nastepny()) {
      aArray.emplace_back(Array{Value(Array{Value(platform::RTrim(platform::FieldC(t::NAZWA))),
                                            Value(platform::RTrim(platform::FieldC(t::OPIS)))}),
                                Value(platform::FieldN(t::CENA))});
    }
  }
  aArray.push_back(pustyWiersz());
  refreshAll();
  return *this;
}

bool PrzegladarkaNotKsiegowych::oznacz() {
  lMark = true;
  zamknijKomorke();
  if (nPos < 1 || nPos > static_cast<int>(aArray.size())) return true;
  const platform::Point miejsce{0, 0};
  const int wierszNr = nPos;
  auto poZapisie = [this] {
    if (poZmianie) poZmianie();
  };
  switch (colPos) {
    case Lp: {
      auto& k = add<platform::KOMORKALICZBY>(miejsce);
      k.editable = false;
      k.create();
      k.ustaw(3, 0, false);
      k.UstawDana(Value(wierszNr));
      k.disable();
      oXbp_ = &k;
      break;
    }
    case Tresc: {
      auto& k = add<platform::KOMORKAZOPISEM>(miejsce, 100);
      k.create();
      k.UstawDana(wiersz().asArray()[0]);
      k.ustawZwrot(wierszNr, 1);
      k.bZmiana = poZapisie;
      oXbp_ = &k;
      break;
    }
    case Kwota: {
      auto& k = add<platform::KOMORKALICZBY>(miejsce);
      k.ustaw(10, 2, true);
      if (nazwa(wiersz()).empty()) {
        // An item without a name takes no amount.
        k.editable = false;
        k.disable();
        k.create();
        k.pokazNapis("");
      } else {
        k.ustawZwrot(wierszNr, 2);
        k.create();
        k.UstawDana(Value(kwota(wiersz())));
        k.bZmiana = poZapisie;
      }
      oXbp_ = &k;
      break;
    }
    default:
      return false;
  }
  return true;
}

void PrzegladarkaNotKsiegowych::keyboard(int code) {
  if (code == kUsun) {
    usunWiersz();
  } else if (code == kWstaw) {
    wstawWiersz(Tresc);
  }
}

}  // namespace ksiegi
