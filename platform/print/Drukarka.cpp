// Handing printouts over: the print command run with the file as its last argument (never through
// the file's name pasted into a shell line), or the file kept under a name of its title and time.
#include "platform/print/Drukarka.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/print/PdfPages.h"
#include "platform/print/Raport.h"
#include "platform/print/UstawieniaDrukarki.h"
#include "platform/print/ZbiorczyWydrukPlikow.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"

extern char** environ;

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr size_t kOutputShown = 500;  // of the command's messages, in a failure box

// The command's exit status (127: not found, -1: not started); its output and errors in `output`.
int runCommand(const std::string& command, const std::string& file, std::string& output) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  const std::string line = command + " \"$1\"";
  const char* argv[] = {"sh", "-c", line.c_str(), "sh", file.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return -1;
  }
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (output.size() < kOutputShown) output.append(buffer, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string commandFailure(std::string_view tytul, const std::string& command, int status,
                           std::string output) {
  std::string text =
      "Nie udało się wydrukować „" + std::string(tytul) + "”: polecenie drukowania „" + command + "” ";
  if (status == 127) {
    text += "nie zostało znalezione.";
  } else if (status < 0) {
    text += "nie dało się uruchomić.";
  } else {
    text += "zakończyło się kodem " + std::to_string(status) + ".";
  }
  output = AllTrim(Utf8Substr(output, 0, kOutputShown));
  if (!output.empty()) text += " " + output;
  return text;
}

// The title as a file name: no path separators or characters other systems refuse.
std::string safeName(std::string_view title) {
  std::string name;
  for (char c : title) {
    const bool bad = static_cast<unsigned char>(c) < 0x20 ||
                     std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    name += bad ? '_' : c;
  }
  name = AllTrim(Utf8Substr(name, 0, 80));
  while (!name.empty() && name.back() == '.') name.pop_back();
  return name.empty() ? "Wydruk" : name;
}

std::string timeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(Clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &local);
  return text;
}

// A path in the folder that does not exist yet: "name ext", "name (2) ext" ...
fs::path freePath(const fs::path& folder, const std::string& name, const std::string& ext) {
  fs::path path = folder / (name + ext);
  for (int n = 2; fs::exists(path); ++n) {
    std::string numbered = name;
    path = folder / numbered.append(" (").append(std::to_string(n)).append(")").append(ext);
  }
  return path;
}

// A printout's temporary file bears its process's number: "ksiegi-wydruk-<pid>-XXXXXX.pdf".
constexpr std::string_view kTemporaryPrefix = "ksiegi-wydruk-";

// The temporary files a printout killed half-way left behind (their process is gone) are removed; those of
// running processes, of other users among them, are not touched.
void removeFilesOfDeadPrintouts(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kTemporaryPrefix, 0) != 0 || it->path().extension() != ".pdf") continue;
    const size_t digits = name.find('-', kTemporaryPrefix.size());
    if (digits == std::string::npos || digits == kTemporaryPrefix.size()) continue;
    const std::string pid = name.substr(kTemporaryPrefix.size(), digits - kTemporaryPrefix.size());
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
    if (::kill(static_cast<pid_t>(std::stol(pid)), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// A new folder "Wydruki/<name>" (made when missing); "" with the reason when there is none.
std::string printFolder(std::string& error) {
  std::string folder = FolderWydrukow();
  if (folder.empty()) {
    error = "Nie otwarto firmy, w której folderze można zapisać wydruk.";
    return {};
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "Nie można utworzyć folderu wydruków " + folder + ": " + SystemErrorText(ec.value());
    return {};
  }
  return folder;
}

// The file kept in "Wydruki"; "" with the reason when it cannot be.
std::string keep(const std::string& file, std::string_view tytul, bool move, std::string& error) {
  const std::string folder = printFolder(error);
  if (folder.empty()) return {};
  const fs::path target =
      freePath(folder, safeName(tytul) + " " + timeStamp(), fs::path(file).extension().string());
  std::error_code ec;
  if (move) {
    fs::rename(file, target, ec);
    if (!ec) return target.string();
    ec.clear();
  }
  // A copy cut short (a full disk) is no printout: nothing of it is left under the printout's name.
  if (!fs::copy_file(file, target, ec) || ec) {
    std::error_code ignored;
    fs::remove(target, ignored);
    error = "Nie można zapisać wydruku w pliku " + target.string() + ": " + SystemErrorText(ec.value()) + ".";
    return {};
  }
  if (move) fs::remove(file, ec);  // the temporary file: the printout is kept whatever this does
  return target.string();
}

// To the print command, or kept; temporary: the file is the printout's own and goes afterwards.
bool deliver(const std::string& file, std::string_view tytul, bool temporary, std::string_view dopisek) {
  const std::string more = dopisek.empty() ? std::string() : "\n" + std::string(dopisek);
  const UstawieniaDrukarki setup = UstawieniaDrukarki::wczytaj();
  std::string failure;
  if (!setup.polecenie.empty()) {
    std::string output;
    const int status = runCommand(setup.polecenie, file, output);
    if (status == 0) {
      std::error_code ec;
      if (temporary) fs::remove(file, ec);
      if (!dopisek.empty()) Powiadomienie(std::string(dopisek));
      return true;
    }
    failure = commandFailure(tytul, setup.polecenie, status, output) + " ";
  }
  std::string error;
  const std::string kept = keep(file, tytul, temporary, error);
  if (kept.empty()) {
    Niepowodzenie(failure + error + (temporary ? " Wydruk pozostał w pliku " + file + "." : "") + more);
    return false;
  }
  if (!failure.empty()) {
    Niepowodzenie(failure + "Wydruk zapisano w pliku " + kept + "." + more);
    return false;
  }
  Powiadomienie("Wydruk zapisano w pliku " + kept + more);
  return true;
}

}  // namespace

std::string FolderWydrukow() {
  const std::string& root = host().KatalogKorzenia;
  return root.empty() ? std::string() : root + "Wydruki/";
}

std::string PlikTymczasowyWydruku() {
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  removeFilesOfDeadPrintouts(folder);
  std::string path =
      (folder / (std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-XXXXXX.pdf")).string();
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

bool OddajWydruk(const std::string& plikTymczasowy, std::string_view tytul, std::string_view dopisek) {
  return deliver(plikTymczasowy, tytul, true, dopisek);
}

bool DrukujPlik(const std::string& plik, std::string_view tytul) {
  std::error_code ec;
  if (!fs::is_regular_file(plik, ec)) {
    Niepowodzenie("Nie znaleziono pliku do wydrukowania: " + plik);
    return false;
  }
  return deliver(plik, tytul, false, {});
}

bool DrukujPliki(const std::vector<std::string>& pliki, std::string_view tytul) {
  if (pliki.empty()) {
    Powiadomienie("Brak plików do wydrukowania (" + std::string(tytul) + ").");
    return false;
  }
  ZbiorczyWydrukPlikow wydruk;
  const std::string file = PlikTymczasowyWydruku();
  if (file.empty() || !wydruk.zapisz(pliki, file)) {
    Niepowodzenie("Nie udało się przygotować wydruku „" + std::string(tytul) +
                  "”: " + (file.empty() ? "brak miejsca na plik tymczasowy" : wydruk.error()));
    std::error_code ec;
    if (!file.empty()) fs::remove(file, ec);
    return false;
  }
  std::string note;
  for (const ZbiorczyWydrukPlikow::Pominiety& p : wydruk.pominiete()) {
    note += (note.empty() ? "Pominięto pliki, których nie można wydrukować: " : "; ") +
            fs::path(p.plik).filename().string() + " (" + p.powod + ")";
  }
  if (!note.empty()) note += ".";
  return OddajWydruk(file, tytul, note);
}

bool DrukujTekst(std::string_view tekst, std::string_view tytul) {
  const std::string title(tytul);
  PdfPages pages(Orientacja::Pionowa, FirmaNaWydruku::biezaca().nazwa, title, title);
  pages.add({{{title, 0, pages.width(), Wyrownanie::DoLewej, Styl::Pogrubiony}}});
  pages.space(4);
  for (const std::string& line : Split(Replace(std::string(tekst), "\r\n", "\n"), "\n")) {
    pages.add({{{line, 0, pages.width(), Wyrownanie::DoLewej, Styl::StalejSzerokosci}}});
  }
  const std::string file = PlikTymczasowyWydruku();
  if (file.empty() || !pages.finish(file)) {
    Niepowodzenie("Nie udało się przygotować wydruku „" + title +
                  "”: " + (file.empty() ? "brak miejsca na plik tymczasowy" : pages.error()));
    std::error_code ec;
    if (!file.empty()) fs::remove(file, ec);
    return false;
  }
  return OddajWydruk(file, tytul);
}

}  // namespace platform
