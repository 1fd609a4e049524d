// Services as detached programs with pid files.
#include "platform/services/NadzorcaUslug.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/services/IniFile.h"
#include "platform/services/Proces.h"
#include "platform/services/ZapisPliku.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// The process's start time in clock ticks since boot; none when it is gone or a zombie.
std::optional<unsigned long long> CzasStartu(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string tekst((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program's name stands in parentheses and may hold blanks: the fields count from the last ')'.
  const size_t koniec = tekst.rfind(')');
  if (koniec == std::string::npos) return std::nullopt;
  std::istringstream pola(tekst.substr(koniec + 1));
  std::string pole;
  pola >> pole;  // field 3, the state
  if (pole == "Z" || pole == "X") return std::nullopt;
  for (int numer = 4; numer <= 22 && pola >> pole; ++numer) {
    if (numer == 22) return std::stoull(pole);
  }
  return std::nullopt;
}

}  // namespace

NadzorcaUslug::NadzorcaUslug(std::string katalogPidow, std::chrono::milliseconds czasNaZakonczenie)
    : katalog_(std::move(katalogPidow)), czasNaZakonczenie_(czasNaZakonczenie) {
  if (!katalog_.empty() && katalog_.back() != '/') katalog_ += '/';
  std::error_code ec;
  for (fs::directory_iterator it(katalog_, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    if (it->path().extension() != ".usluga") continue;
    IniFile plik(it->path().string());
    if (!plik.load() || plik.get("Usluga", "Program").empty()) continue;
    Usluga usluga{plik.get("Usluga", "Program"), {}};
    for (int n = 1; plik.has("Usluga", "Argument" + std::to_string(n)); ++n)
      usluga.argumenty.push_back(plik.get("Usluga", "Argument" + std::to_string(n)));
    const std::string nazwa = it->path().stem().string();
    uslugi_[nazwa] = std::move(usluga);
    zarejestrowane_[nazwa] = {plik.get("Usluga", "TypUruchomienia"), plik.get("Usluga", "Uzytkownik"),
                              std::atoi(plik.get("Usluga", "Opoznienie").c_str())};
  }
}

void NadzorcaUslug::dodaj(const std::string& nazwa, Usluga usluga) { uslugi_[nazwa] = std::move(usluga); }

int NadzorcaUslug::pid(const std::string& nazwa) const {
  std::ifstream in(plikPid(nazwa));
  int numer = 0;
  unsigned long long start = 0;
  if (!(in >> numer >> start) || numer <= 0) return 0;
  const auto teraz = CzasStartu(numer);
  return teraz && *teraz == start ? numer : 0;
}

std::optional<std::string> NadzorcaUslug::stan(const std::string& nazwa) {
  if (!zna(nazwa)) return std::nullopt;
  return pid(nazwa) != 0 ? "SERVICE_RUNNING" : "SERVICE_STOPPED";
}

std::string NadzorcaUslug::typUruchomienia(const std::string& nazwa) {
  if (!zna(nazwa)) return {};
  const auto it = zarejestrowane_.find(nazwa);
  return it == zarejestrowane_.end() || it->second.typUruchomienia.empty() ? "Ręczny"
                                                                           : it->second.typUruchomienia;
}

bool NadzorcaUslug::start(const std::string& nazwa) {
  const auto usluga = uslugi_.find(nazwa);
  if (usluga == uslugi_.end() || typUruchomienia(nazwa) == "Wyłączony") return false;
  if (pid(nazwa) != 0) return true;
  int nowy = 0;
  if (!UruchomOdlaczony(usluga->second.program, usluga->second.argumenty, nullptr, &nowy) || nowy <= 0)
    return false;
  const auto start = CzasStartu(nowy);
  if (!start) return false;  // ended at once
  std::error_code ec;
  fs::create_directories(katalog_, ec);
  std::string blad;
  if (ZapiszPlikWCalosci(plikPid(nazwa), std::to_string(nowy) + " " + std::to_string(*start) + "\n", blad))
    return true;
  // A program the supervisor cannot find again would run out of its reach.
  ::kill(nowy, SIGKILL);
  return false;
}

bool NadzorcaUslug::stop(const std::string& nazwa) {
  if (!zna(nazwa)) return false;
  const int numer = pid(nazwa);
  std::error_code ec;
  if (numer == 0) {
    fs::remove(plikPid(nazwa), ec);
    return true;
  }
  const auto dzialaDalej = [this, &nazwa] { return pid(nazwa) != 0; };
  const auto czekaj = [&](std::chrono::milliseconds ile) {
    const auto koniec = std::chrono::steady_clock::now() + ile;
    while (dzialaDalej() && std::chrono::steady_clock::now() < koniec)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !dzialaDalej();
  };
  ::kill(numer, SIGTERM);
  if (!czekaj(czasNaZakonczenie_)) {
    ::kill(numer, SIGKILL);
    if (!czekaj(std::chrono::seconds(10))) return false;
  }
  fs::remove(plikPid(nazwa), ec);
  return true;
}

bool NadzorcaUslug::zainstaluj(const std::string& nazwa, const UstawieniaUslugi& ustawienia) {
  const auto usluga = uslugi_.find(nazwa);
  if (usluga == uslugi_.end()) return false;
  std::error_code ec;
  fs::create_directories(katalog_, ec);
  IniFile plik(plikRejestracji(nazwa));
  plik.set("Usluga", "Program", usluga->second.program);
  for (size_t n = 0; n < usluga->second.argumenty.size(); ++n)
    plik.set("Usluga", "Argument" + std::to_string(n + 1), usluga->second.argumenty[n]);
  plik.set("Usluga", "TypUruchomienia", ustawienia.typUruchomienia);
  plik.set("Usluga", "Uzytkownik", ustawienia.uzytkownik);
  plik.set("Usluga", "Opoznienie", std::to_string(ustawienia.opoznienie));
  if (!plik.save()) return false;
  zarejestrowane_[nazwa] = ustawienia;
  return true;
}

bool NadzorcaUslug::usun(const std::string& nazwa) {
  if (!zna(nazwa)) return true;
  if (!stop(nazwa)) return false;
  std::error_code ec;
  fs::remove(plikRejestracji(nazwa), ec);
  if (ec) return false;
  uslugi_.erase(nazwa);
  zarejestrowane_.erase(nazwa);
  return true;
}

}  // namespace platform
