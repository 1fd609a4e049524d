// The field map.
#include "platform/forms/FORMMAPA.h"

#include "platform/forms/FORMULARZ.h"

namespace platform {

void FORMMAPA::Polacz(int pozycja, FORMULARZ& strona, int pole) { pola_[{pozycja, 0}] = strona.Pole[pole]; }

void FORMMAPA::PolaczSub(int pozycja, int sub, FORMULARZ& strona, int pole) {
  pola_[{pozycja, sub}] = strona.Pole[pole];
}

PoleFormularza* FORMMAPA::WezCPole(int pozycja, int sub) const {
  const auto it = pola_.find({pozycja, sub});
  return it == pola_.end() ? nullptr : it->second;
}

void FORMMAPA::P(int pozycja, const Value& wartosc) { PSub(pozycja, 0, wartosc); }

void FORMMAPA::PSub(int pozycja, int sub, const Value& wartosc) {
  if (PoleFormularza* pole = WezCPole(pozycja, sub)) pole->ustaw(wartosc);
}

Value FORMMAPA::W(int pozycja) const { return WSub(pozycja, 0); }

Value FORMMAPA::WSub(int pozycja, int sub) const {
  const PoleFormularza* pole = WezCPole(pozycja, sub);
  return pole ? pole->wartosc() : Value();
}

std::string FORMMAPA::T(int pozycja) const { return TSub(pozycja, 0); }

std::string FORMMAPA::TSub(int pozycja, int sub) const {
  const PoleFormularza* pole = WezCPole(pozycja, sub);
  return pole ? pole->tresc() : std::string();
}

}  // namespace platform
