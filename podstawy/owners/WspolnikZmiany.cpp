// The partners' monthly change lists ("day=share;...") and the December stocktaking switch kept in
// WSPOLNIK, the one column of it this system writes.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/owners/OsobaWspolpracujaca.h"
#include "podstawy/owners/Wspolnik.h"

namespace podstawy {

using platform::Decimal;
using platform::Value;
namespace W = kolumny::WSPOLNIK;

namespace {

Decimal liczba(std::string_view tekst) {
  return Decimal::tryParse(platform::AllTrim(tekst)).value_or(Decimal(0));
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
    const Decimal dzien = liczba(czesci[0]);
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

Decimal Wspolnik::udzialNaDzien(const platform::Date& dzien, std::string_view zmiany, const Decimal& udzial) {
  Decimal wynik = udzial;
  if (dzien.isEmpty()) return wynik;
  for (const Value& p : ParsujZmiany(zmiany)) {
    const platform::Array& para = p.asArray();
    // A day before the first counts from the month's start, one past its end never comes.
    const long long numer = para[0].toNumber().toLongLong();
    if (numer > dzien.day()) {
      const auto data = platform::Date::tryFromYmd(dzien.year(), dzien.month(), static_cast<int>(numer));
      if (!data || *data > dzien) break;
    }
    wynik = para[1].toNumber();
  }
  return wynik;
}

Decimal Wspolnik::maksymalnyUdzial(std::string_view zmiany, const Decimal& udzial) {
  Decimal wynik = udzial;
  for (const Value& p : ParsujZmiany(zmiany)) wynik = std::max(wynik, p.asArray()[1].toNumber());
  return wynik;
}

platform::Array Wspolnik::przeczytajZmianyZDBDoTablicy() {
  static const std::array<const platform::Column*, 12> kZmiany{
      &W::ZMIANA01, &W::ZMIANA02, &W::ZMIANA03, &W::ZMIANA04, &W::ZMIANA05, &W::ZMIANA06,
      &W::ZMIANA07, &W::ZMIANA08, &W::ZMIANA09, &W::ZMIANA10, &W::ZMIANA11, &W::ZMIANA12};
  const bool sa = platform::IsFieldVar(W::ZMIANA01);
  platform::Array zmiany;
  for (const platform::Column* kolumna : kZmiany)
    zmiany.push_back(Value(sa ? platform::FieldC(*kolumna) : ""));
  return zmiany;
}

int Wspolnik::liczbaWspolnikow() {
  platform::KontekstZbioru t;
  if (!t.otworz("WSPOLNIK")) return 0;
  int n = 0;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) ++n;
  return n;
}

bool Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(std::optional<bool> wartosc) {
  platform::KontekstZbioru keep;
  if (!keep.otworz("WSPOLNIK")) return false;
  if (liczbaWlascicieli() == 1) {
    // The owner's row: a cooperating person's row may come first and is no owner's.
    while (!platform::Eof() && OsobaWspolpracujaca::toOsobaWspolpracujaca()) platform::Skip(1);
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

}  // namespace podstawy
