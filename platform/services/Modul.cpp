// The registered modules, in registration order.
#include "platform/services/Modul.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/services/Diagnostyka.h"

namespace platform {

namespace {

std::vector<std::pair<std::string, Modul::Zaczepy>>& moduly() {
  static std::vector<std::pair<std::string, Modul::Zaczepy>> lista;
  return lista;
}

void wywolaj(std::function<void()> Modul::Zaczepy::*zaczep) {
  const auto kopia = moduly();  // a hook may load or unload a module
  for (const auto& [nazwa, zaczepy] : kopia) {
    const auto& f = zaczepy.*zaczep;
    if (!f) continue;
    try {
      f();
    } catch (const std::exception& blad) {
      Diagnostyka::raportujBlad("Moduł " + nazwa + ": " + blad.what());
    }
  }
}

}  // namespace

void Modul::start() { wywolaj(&Zaczepy::start); }
void Modul::inicjalizuj() { wywolaj(&Zaczepy::inicjalizuj); }
void Modul::zakoncz() { wywolaj(&Zaczepy::zakoncz); }

ModulRegistrar::ModulRegistrar(std::string nazwa, Modul::Zaczepy zaczepy) : nazwa_(std::move(nazwa)) {
  moduly().emplace_back(nazwa_, std::move(zaczepy));
}

ModulRegistrar::~ModulRegistrar() {
  auto& lista = moduly();
  lista.erase(std::remove_if(lista.begin(), lista.end(), [this](const auto& m) { return m.first == nazwa_; }),
              lista.end());
}

}  // namespace platform
