// The console's services.
#include "serwer/UslugiKonsoli.h"

#include <filesystem>

#include "platform/services/KlasterPostgreSQL.h"
#include "serwer/KontrolerSerwera.h"
#include "serwer/UstawieniaSystemu.h"

namespace serwer {

UslugiKonsoli::UslugiKonsoli(std::shared_ptr<platform::KontrolerUslug> system,
                             std::shared_ptr<platform::NadzorcaUslug> nadzorca, std::string programSerwera)
    : system_(std::move(system)),
      nadzorca_(std::move(nadzorca)),
      programSerwera_(std::move(programSerwera)) {}

void UslugiKonsoli::dodaj(const std::string& nazwa, std::shared_ptr<platform::KontrolerUslug> kontroler) {
  wlasne_[nazwa] = std::move(kontroler);
}

platform::KontrolerUslug& UslugiKonsoli::wlasciwy(const std::string& nazwa) {
  if (system_->stan(nazwa)) return *system_;
  if (const auto wlasny = wlasne_.find(nazwa); wlasny != wlasne_.end()) return *wlasny->second;
  if (nadzorca_->zna(nazwa)) return *nadzorca_;
  return *system_;
}

std::optional<std::string> UslugiKonsoli::stan(const std::string& nazwa) {
  return wlasciwy(nazwa).stan(nazwa);
}

std::string UslugiKonsoli::typUruchomienia(const std::string& nazwa) {
  return wlasciwy(nazwa).typUruchomienia(nazwa);
}

bool UslugiKonsoli::start(const std::string& nazwa) { return wlasciwy(nazwa).start(nazwa); }

bool UslugiKonsoli::stop(const std::string& nazwa) { return wlasciwy(nazwa).stop(nazwa); }

bool UslugiKonsoli::zainstaluj(const std::string& nazwa, const platform::UstawieniaUslugi& ustawienia) {
  if (system_->stan(nazwa)) return system_->zainstaluj(nazwa, ustawienia);
  if (!nadzorca_->zna(nazwa)) {
    if (programSerwera_.empty()) return false;
    nadzorca_->dodaj(nazwa, {programSerwera_, {}});
  }
  return nadzorca_->zainstaluj(nazwa, ustawienia);
}

bool UslugiKonsoli::usun(const std::string& nazwa) { return wlasciwy(nazwa).usun(nazwa); }

void UslugiKonsoli::zainstaluj(const std::string& katalogProgramu) {
  const UstawieniaSystemu system = UstawieniaSystemu::wczytaj();
  auto nadzorca = std::make_shared<platform::NadzorcaUslug>(katalogProgramu + "Uslugi/");
  std::error_code ec;
  std::string programSerwera = katalogProgramu + "Pellam";
  if (std::filesystem::is_regular_file(programSerwera, ec)) {
    const std::string usluga = KontrolerSerwera::nazwaUslugi();
    if (!nadzorca->zna(usluga)) nadzorca->dodaj(usluga, {programSerwera, {}});
  } else {
    programSerwera.clear();
  }
  const std::string programWeb = katalogProgramu + "Web/Korvane.TQ.Service";
  if (std::filesystem::is_regular_file(programWeb, ec)) nadzorca->dodaj(system.uslugaWeb, {programWeb, {}});
  auto uslugi = std::make_shared<UslugiKonsoli>(platform::KontrolerUslug::systemowy(), std::move(nadzorca),
                                                std::move(programSerwera));
  const std::string klaster = katalogProgramu + "PostgreSQL/";
  if (platform::KlasterPostgreSQL::jestKlastrem(klaster))
    uslugi->dodaj(system.uslugaSQL, std::make_shared<platform::KlasterPostgreSQL>(system.uslugaSQL, klaster));
  platform::KontrolerUslug::ustaw(std::move(uslugi));
}

}  // namespace serwer
