// The console's services.
#include "serwer/UslugiKonsoli.h"

#include <filesystem>

#include "serwer/UstawieniaSystemu.h"

namespace serwer {

UslugiKonsoli::UslugiKonsoli(std::shared_ptr<platform::KontrolerUslug> system,
                             std::shared_ptr<platform::NadzorcaUslug> nadzorca)
    : system_(std::move(system)), nadzorca_(std::move(nadzorca)) {}

platform::KontrolerUslug& UslugiKonsoli::wlasciwy(const std::string& nazwa) {
  if (nadzorca_->zna(nazwa) && !system_->stan(nazwa)) return *nadzorca_;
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

void UslugiKonsoli::zainstaluj(const std::string& katalogProgramu) {
  auto nadzorca = std::make_shared<platform::NadzorcaUslug>(katalogProgramu + "Uslugi/");
  std::error_code ec;
  if (std::filesystem::is_regular_file(katalogProgramu + "Pellam", ec))
    nadzorca->dodaj(UstawieniaSystemu::wczytaj().uslugaSerwera, {katalogProgramu + "Pellam", {}});
  platform::KontrolerUslug::ustaw(
      std::make_shared<UslugiKonsoli>(platform::KontrolerUslug::systemowy(), std::move(nadzorca)));
}

}  // namespace serwer
