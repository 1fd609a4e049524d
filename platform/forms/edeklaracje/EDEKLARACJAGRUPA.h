// A group of positions of an e-declaration (an income row "P_E" with typ="G"): its attributes and its
// positions, in the order added.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

struct EDeklaracjaPozycja {
  std::string cNazwa;    // "P_35"
  std::string cWartosc;  // the text written, in the position's format
};

class EDEKLARACJAGRUPA : public Object {
 public:
  explicit EDEKLARACJAGRUPA(std::string nazwa) : cNazwa(std::move(nazwa)) {}
  std::string className() const override { return "EDEKLARACJAGRUPA"; }

  void dodajAtrybut(std::string nazwa, std::string wartosc) {
    atrybuty.emplace_back(std::move(nazwa), std::move(wartosc));
  }

  std::string cNazwa;
  std::vector<std::pair<std::string, std::string>> atrybuty;
  std::vector<EDeklaracjaPozycja> aPozycje;
};

}  // namespace platform
