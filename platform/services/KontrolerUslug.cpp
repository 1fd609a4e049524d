// The service controller over systemd's units (systemctl, started by path from PATH, never a shell).
#include "platform/services/KontrolerUslug.h"

#include <mutex>
#include <sstream>
#include <vector>

#include "platform/services/Proces.h"

namespace platform {

namespace {

class KontrolerSystemd : public KontrolerUslug {
 public:
  std::optional<std::string> stan(const std::string& nazwa) override {
    const auto pola = pokaz(nazwa, "LoadState,ActiveState");
    if (pola.size() < 2 || pola[0] != "loaded") return std::nullopt;
    const std::string& s = pola[1];
    if (s == "active" || s == "reloading") return "SERVICE_RUNNING";
    if (s == "inactive" || s == "failed") return "SERVICE_STOPPED";
    if (s == "activating") return "SERVICE_START_PENDING";
    if (s == "deactivating") return "SERVICE_STOP_PENDING";
    return s;
  }
  std::string typUruchomienia(const std::string& nazwa) override {
    const auto pola = pokaz(nazwa, "UnitFileState");
    if (pola.empty()) return {};
    if (pola[0] == "enabled") return "Automatyczny";
    if (pola[0] == "disabled") return "Ręczny";
    if (pola[0] == "masked") return "Wyłączony";
    return {};
  }
  bool start(const std::string& nazwa) override {
    return WykonajProgram("systemctl", {"start", "--no-block", nazwa}).kod == 0;
  }
  bool stop(const std::string& nazwa) override {
    return WykonajProgram("systemctl", {"stop", "--no-block", nazwa}).kod == 0;
  }

 private:
  // The properties' values, a line each; none when systemctl is missing or fails.
  static std::vector<std::string> pokaz(const std::string& nazwa, const std::string& wlasnosci) {
    const WynikProgramu w = WykonajProgram("systemctl", {"show", "-p", wlasnosci, "--value", "--", nazwa});
    std::vector<std::string> pola;
    if (w.kod != 0) return pola;
    std::istringstream linie(w.wyjscie);
    for (std::string linia; std::getline(linie, linia);) pola.push_back(linia);
    return pola;
  }
};

std::mutex gMutex;
std::shared_ptr<KontrolerUslug> gKontroler;

}  // namespace

bool KontrolerUslug::zainstaluj(const std::string&, const UstawieniaUslugi&) { return false; }

bool KontrolerUslug::usun(const std::string& nazwa) { return !stan(nazwa).has_value(); }

std::shared_ptr<KontrolerUslug> KontrolerUslug::systemowy() { return std::make_shared<KontrolerSystemd>(); }

KontrolerUslug& KontrolerUslug::biezacy() {
  std::lock_guard lock(gMutex);
  if (!gKontroler) gKontroler = systemowy();
  return *gKontroler;
}

void KontrolerUslug::ustaw(std::shared_ptr<KontrolerUslug> kontroler) {
  std::lock_guard lock(gMutex);
  gKontroler = std::move(kontroler);
}

}  // namespace platform
