// The owners' change lists and December stocktaking switch.
#include "podstawy/owners/Wspolnik.h"

#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace podstawy {

using platform::Value;
namespace W = kolumny::WSPOLNIK;

namespace {

platform::Decimal liczba(std::string_view tekst) {
  return platform::Decimal::tryParse(platform::AllTrim(tekst)).value_or(platform::Decimal(0));
}

size_t liczbaWlascicieli() { return platform::host().oFirma ? platform::host().oFirma->aWspolnik.size() : 0; }

}  // namespace

platform::Array Wspolnik::ParsujZmiany(std::string_view tekst, const std::optional<std::string>& typ,
                                       std::optional<int> miesiac) {
  const std::string tryb = typ.value_or("N");
  platform::Array pary;
  if (tryb != "N" && tryb != "D") return pary;
  for (const std::string& wpis : platform::Split(tekst, ";")) {
    const std::vector<std::string> czesci = platform::Split(wpis, "=");
    if (czesci.size() != 2) continue;
    const platform::Decimal dzien = liczba(czesci[0]);
    const Value wartosc(liczba(czesci[1]));
    if (tryb == "N") {
      pary.push_back(Value(platform::Array{Value(dzien), wartosc}));
      continue;
    }
    const auto data = platform::Date::tryFromYmd(platform::host().RokKsiegowy, miesiac.value_or(0),
                                                 static_cast<int>(dzien.toLongLong()));
    if (data) pary.push_back(Value(platform::Array{Value(*data), wartosc}));
  }
  return pary;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(std::optional<bool> wartosc) {
  platform::KontekstZbioru keep;
  if (!keep.otworz("WSPOLNIK")) return false;
  if (liczbaWlascicieli() == 1) {
    if (wartosc && !platform::Eof() && platform::RecLock()) {
      platform::FieldPut(W::INWENT12, Value(*wartosc));
      platform::RecUnlock();
    }
    return !platform::Eof() && platform::FieldL(W::INWENT12);
  }
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
    if (platform::FieldL(W::INWENT12)) return true;
  return false;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne() {
  return liczbaWlascicieli() == 1;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("Wspolnik")
        .classMethod("ParsujZmiany", &Wspolnik::ParsujZmiany)
        .classMethod("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia",
                     &Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia)
        .classMethod("wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne",
                     &Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne)};
}  // namespace

}  // namespace podstawy
