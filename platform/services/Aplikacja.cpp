// The application library's start, exit and restart.
#include "platform/services/Aplikacja.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"

namespace platform {

namespace {

std::vector<std::string> gArgumenty;
std::function<void()> gZakonczenie;
bool gRestart = false;

[[noreturn]] void Niezlapany() {
  if (const std::exception_ptr blad = std::current_exception()) {
    try {
      std::rethrow_exception(blad);
    } catch (const std::exception& e) {
      Diagnostyka::raportujBlad(e);
    } catch (...) {
      Diagnostyka::raportujBlad("Nieznany błąd, którego program nie obsłużył");
    }
  }
  std::abort();
}

}  // namespace

void Aplikacja::APPDBESYS(bool /*odRazu*/) {}

void Aplikacja::APPERRORSYS() { std::set_terminate(Niezlapany); }

void Aplikacja::APPAPPSYS() { ::signal(SIGPIPE, SIG_IGN); }

void Aplikacja::APPAPPEXIT() {
  if (!gRestart || gArgumenty.empty()) return;
  gRestart = false;
  std::vector<char*> argv;
  argv.reserve(gArgumenty.size() + 1);
  for (std::string& a : gArgumenty) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  Diagnostyka::raportujBlad("Nie można ponownie uruchomić programu " + gArgumenty.front());
}

void Aplikacja::ustawArgumenty(std::vector<std::string> argv) { gArgumenty = std::move(argv); }

void Aplikacja::ustawZakonczenie(std::function<void()> zakoncz) { gZakonczenie = std::move(zakoncz); }

bool Aplikacja::restart() {
  if (!gZakonczenie) return false;
  gRestart = true;
  gZakonczenie();
  return true;
}

bool Aplikacja::restartZadany() { return gRestart; }

void Aplikacja::SprawdzWersje() { Niepowodzenie("Internetowa aktualizacja aplikacji nie jest dostępna."); }

void Aplikacja::StronaProgramu() { Niepowodzenie("Strona programu w Internecie nie jest dostępna."); }

void Aplikacja::PomocZdalna() { Niepowodzenie("Pomoc zdalna nie jest dostępna."); }

void Aplikacja::InstrukcjaProgramu() { Niepowodzenie("Instrukcja programu nie jest dostępna."); }

std::string Aplikacja::normalizujNumerWersji(const std::string& tekst, const std::string& format,
                                             int czesci) {
  std::vector<std::string> liczby;
  for (size_t i = 0; i < tekst.size() && static_cast<int>(liczby.size()) < czesci;) {
    if (std::isdigit(static_cast<unsigned char>(tekst[i])) == 0) {
      ++i;
      continue;
    }
    size_t koniec = i;
    while (koniec < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[koniec])) != 0) ++koniec;
    std::string liczba = tekst.substr(i, koniec - i);
    liczba.erase(0, std::min(liczba.find_first_not_of('0'), liczba.size() - 1));
    liczby.push_back(std::move(liczba));
    i = koniec;
  }
  if (liczby.empty()) return {};
  while (static_cast<int>(liczby.size()) < czesci) liczby.emplace_back("0");
  std::string wynik;
  for (size_t n = 0; n < liczby.size(); ++n) {
    if (n > 0) {
      wynik += '.';
      if (format == "C2" && liczby[n].size() < 2) wynik += '0';
    }
    wynik += liczby[n];
  }
  return wynik;
}

}  // namespace platform
