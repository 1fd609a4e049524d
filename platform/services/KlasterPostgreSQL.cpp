// A program's own PostgreSQL cluster under pg_ctl.
#include "platform/services/KlasterPostgreSQL.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/services/Proces.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// pg_ctl of the newest PostgreSQL installed (Debian keeps each version's programs apart); "" when none.
std::string ProgramPgCtl() {
  std::vector<fs::path> wersje;
  std::error_code ec;
  for (fs::directory_iterator it("/usr/lib/postgresql", ec), koniec; !ec && it != koniec; it.increment(ec)) {
    if (fs::is_regular_file(it->path() / "bin" / "pg_ctl", ec)) wersje.push_back(it->path());
  }
  if (wersje.empty()) return "pg_ctl";  // sought in PATH
  std::sort(wersje.begin(), wersje.end(), [](const fs::path& a, const fs::path& b) {
    return std::atoi(a.filename().c_str()) < std::atoi(b.filename().c_str());
  });
  return (wersje.back() / "bin" / "pg_ctl").string();
}

}  // namespace

KlasterPostgreSQL::KlasterPostgreSQL(std::string nazwa, std::string katalog)
    : nazwa_(std::move(nazwa)), katalog_(std::move(katalog)) {
  if (!katalog_.empty() && katalog_.back() != '/') katalog_ += '/';
}

bool KlasterPostgreSQL::jestKlastrem(const std::string& katalog) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(katalog) / "data" / "PG_VERSION", ec);
}

WynikProgramu KlasterPostgreSQL::pgCtl(std::vector<std::string> argumenty) const {
  argumenty.insert(argumenty.begin(), {"-D", katalog_ + "data"});
  const std::string pgCtl = ProgramPgCtl();
  struct stat wlasciciel {};
  if (::geteuid() != 0 || ::stat((katalog_ + "data").c_str(), &wlasciciel) != 0 || wlasciciel.st_uid == 0)
    return WykonajProgram(pgCtl, argumenty);
  const passwd* konto = ::getpwuid(wlasciciel.st_uid);
  if (konto == nullptr) return {};
  argumenty.insert(argumenty.begin(), {"-u", konto->pw_name, "--", pgCtl});
  return WykonajProgram("runuser", argumenty);
}

std::optional<std::string> KlasterPostgreSQL::stan(const std::string& nazwa) {
  if (nazwa != nazwa_ || !jestKlastrem(katalog_)) return std::nullopt;
  // pg_ctl status: 0 running, 3 not running; anything else (no access, no pg_ctl) tells nothing sure.
  const int kod = pgCtl({"status"}).kod;
  if (kod == 0) return "SERVICE_RUNNING";
  if (kod == 3) return "SERVICE_STOPPED";
  return "SERVICE_UNAVAILABLE";
}

std::string KlasterPostgreSQL::typUruchomienia(const std::string& nazwa) {
  return nazwa == nazwa_ && jestKlastrem(katalog_) ? "Ręczny" : "";
}

bool KlasterPostgreSQL::start(const std::string& nazwa) {
  if (nazwa != nazwa_ || !jestKlastrem(katalog_)) return false;
  if (stan(nazwa) == "SERVICE_RUNNING") return true;
  return pgCtl({"-l", katalog_ + "serwer.log", "-w", "-t", "60", "start"}).kod == 0;
}

bool KlasterPostgreSQL::stop(const std::string& nazwa) {
  if (nazwa != nazwa_ || !jestKlastrem(katalog_)) return false;
  if (stan(nazwa) == "SERVICE_STOPPED") return true;
  return pgCtl({"-m", "fast", "-w", "-t", "60", "stop"}).kod == 0;
}

}  // namespace platform
