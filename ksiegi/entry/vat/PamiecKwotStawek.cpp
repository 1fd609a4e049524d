// Keeping and giving back the amounts of the VAT-rate lines by code.
#include "ksiegi/entry/vat/PamiecKwotStawek.h"

#include "ksiegi/entry/vat/PozycjaPolaStawek.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;

namespace {

bool Niezerowe(const Value& v) {
  if (v.isNumber()) return !v.asNumber().isZero();
  if (v.isArray()) {
    // Nested arrays are searched too; one nonzero number is enough, and a value that is neither
    // number nor array counts as empty.
    for (const Value& x : v.asArray()) {
      if (Niezerowe(x)) return true;
    }
  }
  return false;
}

std::string Kwota(const Value& v) { return v.toNumber().toString(2, ','); }

// "netto 100,00, VAT 23,00" for amounts, the number itself for the euro rate.
std::string Opis(const Value& dane) {
  if (dane.isArray() && dane.asArray().size() >= 2) {
    const platform::Array& a = dane.asArray();
    std::string tekst = "netto " + Kwota(a[0]);
    if (!a[1].toNumber().isZero()) tekst += ", VAT " + Kwota(a[1]);
    return tekst;
  }
  return dane.toNumber().toString(-1, ',');
}

}  // namespace

void PamiecKwotStawek::zapamietaj(const Linie& stare) {
  // Only the codes of the lines passed in are touched: amounts already waiting under another code
  // stay as they are, through as many rebuilds as it takes.
  for (const auto& [kod, linia] : stare) {
    const Value dane = linia->PobierzDana();
    if (Niezerowe(dane))
      kwoty_[kod] = {dane, linia->Opis()};
    else
      kwoty_.erase(kod);
  }
}

std::string PamiecKwotStawek::oddaj(const Linie& nowe) {
  for (const auto& [kod, linia] : nowe) {
    auto it = kwoty_.find(kod);
    if (it == kwoty_.end()) continue;
    // The amounts move to the line and leave the map, so what remains after the loop is exactly
    // what no new line took.
    linia->UstawDana(it->second.dane);
    kwoty_.erase(it);
  }
  if (kwoty_.empty()) return "";
  std::string tekst =
      "Tych kwot nie można wpisać przy stawkach VAT dostępnych teraz w dokumencie; zostały zachowane i "
      "wrócą, "
      "gdy ich stawki znów będą dostępne:";
  // The map runs by ascending code, so the same waiting amounts give the same text, which the
  // field compares with its last message.
  for (const auto& [kod, k] : kwoty_) tekst += "\r\n" + k.opis + ": " + Opis(k.dane);
  return tekst;
}

}  // namespace ksiegi
