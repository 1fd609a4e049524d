// Arguments of calls by name, for this subsystem's class registrations.
#include "podstawy/contractors/ArgumentyKlas.h"

namespace podstawy {

std::optional<std::string> TekstLubBrak(const platform::Value& argument) {
  if (argument.isNil()) return std::nullopt;
  return argument.toText();
}

std::optional<bool> LogicznaLubBrak(const platform::Value& argument) {
  if (argument.isNil()) return std::nullopt;
  return argument.toLogical();
}

platform::Value Tablica(const std::vector<std::string>& teksty) {
  platform::Array tablica;
  for (const auto& tekst : teksty) tablica.emplace_back(tekst);
  return tablica;
}

std::vector<std::string> Teksty(const platform::Value& tablica) {
  std::vector<std::string> teksty;
  if (!tablica.isArray()) return teksty;
  for (const auto& wartosc : tablica.asArray()) teksty.push_back(wartosc.toText());
  return teksty;
}

}  // namespace podstawy
