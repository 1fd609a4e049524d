// The module hooks of the deliverables: what the hosting program tells each loaded library when it has
// loaded them all (start), when a company or year opens (inicjalizuj) and when it ends (zakoncz).
#pragma once

#include <functional>
#include <string>

namespace platform {

class Modul {
 public:
  struct Zaczepy {
    std::function<void()> start;
    std::function<void()> inicjalizuj;
    std::function<void()> zakoncz;
  };
  // The host's calls: every registered module in the order it registered. A hook that throws is
  // reported to the diagnostics and the others still run.
  static void start();
  static void inicjalizuj();
  static void zakoncz();
};

// Registers a module's hooks for the registrar's lifetime (a static object of the library).
class ModulRegistrar {
 public:
  ModulRegistrar(std::string nazwa, Modul::Zaczepy zaczepy);
  ~ModulRegistrar();
  ModulRegistrar(const ModulRegistrar&) = delete;
  ModulRegistrar& operator=(const ModulRegistrar&) = delete;

 private:
  std::string nazwa_;
};

}  // namespace platform
