// The country field: names from the country table, the code of the chosen one.
#include "ksiegi/trips/POLEKRAJU.h"

#include <set>

#include "platform/core/Text.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/KrajRekord.h"

namespace ksiegi {

using platform::Value;

POLEKRAJU::POLEKRAJU(platform::Control& parent, platform::Point position, std::optional<platform::Size> size)
    : PoleZwijane(parent, position, size) {
  addItem("", std::string());
  std::set<std::string> dodane{"Polska"};
  addItem("Polska", std::string("Polska"));
  auto dodaj = [this, &dodane](const std::string& nazwa) {
    if (!nazwa.empty() && dodane.insert(nazwa).second) addItem(nazwa, nazwa);
  };
  for (const auto& wpis : podstawy::KodKraju::aKod()) dodaj(platform::AllTrim(wpis.nazwa));
  for (const podstawy::KrajRekord& k : podstawy::KodKraju::aKraj()) dodaj(platform::AllTrim(k.NAZWA));
  PoleZwijane::UstawDana(Value(std::string()));
}

Value POLEKRAJU::PobierzDana() const {
  const Value v = PoleZwijane::PobierzDana();
  return v.isNil() ? Value(std::string()) : Value(platform::AllTrim(v.toText()));
}

std::string POLEKRAJU::cKod() const {
  const std::string nazwa = PobierzDana().toText();
  if (nazwa.empty() || nazwa == "Polska") return "PL";
  for (const podstawy::KrajRekord& k : podstawy::KodKraju::aKraj())
    if (platform::AllTrim(k.NAZWA) == nazwa) return platform::AllTrim(k.KRAJ);
  // A foreign country the books do not know takes the rates of the countries not listed, never Poland's.
  const std::string kod = platform::AllTrim(podstawy::KodKraju::kod(nazwa));
  return kod.empty() ? "**" : kod;
}

}  // namespace ksiegi
