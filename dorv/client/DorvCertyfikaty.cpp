// The certificate store on the file system.
#include "dorv/client/DorvCertyfikaty.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Biuro.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

namespace dorv {

namespace fs = std::filesystem;

namespace {

// Keeps certificate and key files in a folder "Certyfikaty" under the root or the office folder.
// Every operation gets its path from sciezkaCertyfikatu, so storing, finding and removing agree on
// the name. zapisz hands an empty source to usun, wczytaj looks in one exact place, and pobierz
// tries several places in order. Nothing is remembered between calls: the files themselves are the
// state.
std::string folder(bool biuro) {
  std::string katalog = biuro ? platform::biuro().KatalogBiura : platform::host().KatalogKorzenia;
  if (!katalog.empty() && katalog.back() != '/') katalog += '/';
  return katalog + "Certyfikaty";
}

// The error_code overload turns a path that cannot be examined into false instead of an exception.
// A folder of that name also counts as not existing.
bool istnieje(const std::string& sciezka) {
  std::error_code blad;
  return fs::is_regular_file(sciezka, blad);
}

}  // namespace

// The user name is trimmed, and a blank one gives the shared file: user " anna ", kind "Offline"
// and extension ".key" end in "Certyfikaty/anna-Offline.key", without a user in
// "Certyfikaty/Offline.key".
std::string DorvCertyfikaty::sciezkaCertyfikatu(const std::optional<std::string>& rodzaj,
                                                const std::optional<std::string>& rozszerzenie,
                                                const std::optional<std::string>& uzytkownik,
                                                const std::optional<bool>& biuro) {
  const std::string r = rodzaj.value_or("Uwierzytelnienie");
  std::string e = rozszerzenie.value_or("crt");
  if (e.starts_with('.')) e.erase(0, 1);
  const std::string u = platform::AllTrim(uzytkownik.value_or(""));
  return folder(biuro.value_or(false)) + "/" + (u.empty() ? "" : u + "-") + r + "." + e;
}

bool DorvCertyfikaty::zapisz(const std::optional<std::string>& rodzaj,
                             const std::optional<std::string>& rozszerzenie,
                             const std::optional<std::string>& uzytkownik, const std::optional<bool>& biuro,
                             const std::string& zrodlo) {
  const std::string cel = sciezkaCertyfikatu(rodzaj, rozszerzenie, uzytkownik, biuro);
  if (zrodlo.empty()) return usun(rodzaj, rozszerzenie, uzytkownik, biuro);
  // Comes before the existence check, so the stored path answers true without the file being
  // looked at, and it is never copied over itself.
  if (zrodlo == cel) return true;
  if (!istnieje(zrodlo)) {
    platform::Niepowodzenie("Nie można zapisać certyfikatu - plik źródłowy nie istnieje: " + zrodlo);
    return false;
  }
  const std::string katalog = folder(biuro.value_or(false));
  std::error_code blad;
  if (!fs::is_directory(katalog, blad)) {
    fs::create_directories(katalog, blad);
    ::chmod(katalog.c_str(), S_IRWXU);
  }
  // The folder is tested again instead of trusting the error code, so one made by another process
  // in the meantime is accepted.
  if (!fs::is_directory(katalog, blad)) {
    platform::Niepowodzenie("Nie można utworzyć folderu: " + katalog);
    return false;
  }
  // The temporary copy lies beside its target, which keeps the rename inside one folder. Its mode
  // is narrowed before the rename, so the final name never shows a more widely readable file.
  const std::string tymczasowy = cel + ".tmp";
  fs::copy_file(zrodlo, tymczasowy, fs::copy_options::overwrite_existing, blad);
  if (!blad) {
    ::chmod(tymczasowy.c_str(), S_IRUSR | S_IWUSR);
    fs::rename(tymczasowy, cel, blad);
  }
  if (blad) {
    std::error_code pominiety;
    fs::remove(tymczasowy, pominiety);
    platform::Niepowodzenie("Nie udało się skopiować certyfikatu do " + cel);
    return false;
  }
  return true;
}

bool DorvCertyfikaty::usun(const std::optional<std::string>& rodzaj,
                           const std::optional<std::string>& rozszerzenie,
                           const std::optional<std::string>& uzytkownik, const std::optional<bool>& biuro) {
  const std::string sciezka = sciezkaCertyfikatu(rodzaj, rozszerzenie, uzytkownik, biuro);
  // A file that is not there counts as removed, so the call can be repeated.
  if (!istnieje(sciezka)) return true;
  std::error_code blad;
  if (!fs::remove(sciezka, blad) || blad) {
    platform::Niepowodzenie("Nie można usunąć certyfikatu " + sciezka);
    return false;
  }
  return true;
}

std::string DorvCertyfikaty::wczytaj(const std::optional<std::string>& rodzaj,
                                     const std::optional<std::string>& rozszerzenie,
                                     const std::optional<std::string>& uzytkownik,
                                     const std::optional<bool>& biuro) {
  std::string sciezka = sciezkaCertyfikatu(rodzaj, rozszerzenie, uzytkownik, biuro);
  return istnieje(sciezka) ? sciezka : std::string();
}

// A user's own file wins over the shared one, and the root folder wins over the office folder. The
// office is searched only when gFirmaZrodlo is set, and without a logged-in user just the shared
// files are candidates.
std::string DorvCertyfikaty::pobierz(const std::string& rodzaj, const std::string& rozszerzenie) {
  const auto& h = platform::biuro();
  std::vector<std::string> kandydaci;
  if (!h.cUzytkownik.empty())
    kandydaci.push_back(sciezkaCertyfikatu(rodzaj, rozszerzenie, h.cUzytkownik, false));
  kandydaci.push_back(sciezkaCertyfikatu(rodzaj, rozszerzenie, std::nullopt, false));
  if (!h.gFirmaZrodlo.empty()) {
    if (!h.cUzytkownik.empty())
      kandydaci.push_back(sciezkaCertyfikatu(rodzaj, rozszerzenie, h.cUzytkownik, true));
    kandydaci.push_back(sciezkaCertyfikatu(rodzaj, rozszerzenie, std::nullopt, true));
  }
  for (const auto& sciezka : kandydaci) {
    if (istnieje(sciezka)) return sciezka;
  }
  return {};
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("DorvCertyfikaty")
        .classMethod("sciezkaCertyfikatu", &DorvCertyfikaty::sciezkaCertyfikatu)
        .classMethod("zapisz", &DorvCertyfikaty::zapisz)
        .classMethod("usun", &DorvCertyfikaty::usun)
        .classMethod("wczytaj", &DorvCertyfikaty::wczytaj)
        .classMethod("pobierz", &DorvCertyfikaty::pobierz)};

}  // namespace

}  // namespace dorv
