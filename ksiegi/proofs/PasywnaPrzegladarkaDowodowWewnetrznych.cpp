// The read-only item list of an internal proof.
#include "ksiegi/proofs/PasywnaPrzegladarkaDowodowWewnetrznych.h"

#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/services/HostContext.h"
#include "podstawy/rates/Kursy.h"

namespace ksiegi {

using platform::Array;
using platform::Decimal;
using platform::Value;
using P = PasywnaPrzegladarkaDowodowWewnetrznych;

namespace {

Value element(const Value& wiersz, size_t i) {
  return wiersz.isArray() && wiersz.asArray().size() > i ? wiersz.asArray()[i] : Value();
}

int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }

}  // namespace

P::PasywnaPrzegladarkaDowodowWewnetrznych(platform::Control& parent, platform::Point position,
                                          std::optional<platform::Size> size)
    : Przegladarka(parent, position, size) {
  cursorMode = 3;
  nWiersze = 2;
  Wiersze = 2;
  aArray = {pustyWiersz()};
  // A row without a name shows blank cells.
  const auto zNazwa = [this](auto pokaz) {
    return [this, pokaz]() -> Value { return pusty(wiersz()) ? Value() : pokaz(wiersz()); };
  };
  addColumn(zNazwa([this](const Value&) { return Value(std::to_string(nPos)); }), 3, "Lp", "N");
  addColumn(zNazwa([](const Value& w) { return Value(platform::AllTrim(nazwa(w))); }), 20,
            "Nazwa towaru, opłaty\rlub tytuł i cel wydatku", "C");
  addColumn(zNazwa([](const Value& w) { return Value(ilosc(w)); }), 12, "Ilość", "N");
  addColumn(zNazwa([](const Value& w) { return Value(platform::AllTrim(jm(w))); }), 10, "Jednostka\rmiary",
            "C");
  addColumn(zNazwa([](const Value& w) { return Value(cena(w)); }), 12, "Cena\rjednostkowa", "Z");
  addColumn(zNazwa([](const Value& w) { return Value(wartosc(w)); }), 16, "Wartość", "Z");
  create();
  refreshAll();
}

Value P::pustyWiersz() {
  return Value(
      Array{Value(std::string(100, ' ')), Value(Decimal()), Value(std::string(10, ' ')), Value(Decimal())});
}

std::string P::nazwa(const Value& w) { return element(w, 0).toText(); }
Decimal P::ilosc(const Value& w) { return element(w, 1).toNumber(); }
std::string P::jm(const Value& w) { return element(w, 2).toText(); }
Decimal P::cena(const Value& w) { return element(w, 3).toNumber(); }
bool P::pusty(const Value& w) { return platform::AllTrim(nazwa(w)).empty(); }
Decimal P::wartosc(const Value& w) { return platform::Zaokraglij(ilosc(w) * cena(w), 2); }

Decimal P::wartoscPln(const Value& w) const {
  return podstawy::Kursy::przelicz(wartosc(w), nKurs_, cWaluta_);
}

const std::string& P::waluta(const std::string& w) {
  const bool obca = !platform::AllTrim(w).empty();
  if (cWaluta_.empty() && obca) {
    addColumn([this]() -> Value { return pusty(wiersz()) ? Value() : Value(wartoscPln(wiersz())); }, 16,
              "Wartość\rw PLN", "Z");
  } else if (!cWaluta_.empty() && !obca) {
    delColumn(WartoscPln);
  }
  cWaluta_ = obca ? platform::AllTrim(w) : std::string();
  return cWaluta_;
}

Array P::odczytajTabele(std::optional<int> miesiac, std::optional<int> numer, bool pustyWiersz) {
  platform::KontekstZbioru keep;
  namespace d = kolumny::DW;
  const int m = miesiac ? *miesiac : liczba(d::MIESIAC);
  const int n = numer ? *numer : liczba(d::NUMER);
  Array wiersze;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}",
                  {platform::host().RokKsiegowy, m, n})) {
    namespace t = kolumny::DWT;
    while (q.nastepny()) {
      wiersze.emplace_back(
          Array{Value(platform::RTrim(platform::FieldC(t::NAZWA))), Value(platform::FieldN(t::ILOSC)),
                Value(platform::RTrim(platform::FieldC(t::JM))), Value(platform::FieldN(t::CENA))});
    }
  }
  if (wiersze.empty() || pustyWiersz) wiersze.push_back(P::pustyWiersz());
  return wiersze;
}

void P::aktualizuj(std::optional<int> miesiac, std::optional<int> numer, bool pustyWiersz) {
  namespace d = kolumny::DW;
  const int m = miesiac ? *miesiac : liczba(d::MIESIAC);
  const int n = numer ? *numer : liczba(d::NUMER);
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}",
                    {platform::host().RokKsiegowy, m, n})) {
      waluta(platform::FieldC(d::WALUTA));
      kurs(platform::FieldN(d::KURS));
    }
  }
  aArray = odczytajTabele(m, n, pustyWiersz);
  refreshAll();
}

}  // namespace ksiegi
