// The host program: in place of the suite's main program, it opens a company's data, loads the
// deliverables, starts a class or function by name and runs windows headless, driven by a script, or
// (--gui) on the desktop, in the main window with the deliverables' menu.
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/data/DataSession.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/host/CompanyData.h"
#include "platform/host/Deliverables.h"
#include "platform/host/HostOptions.h"
#include "platform/host/MenuGlowne.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/HostContext.h"
#include "platform/services/Modul.h"
#include "platform/services/Opcje.h"
#include "platform/ui/MainWindow.h"

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// The program's folder and options, the deliverables loaded, the company opened.
void Prepare(const platform::HostOptions& options) {
  using namespace platform;
  const fs::path bin = ProgramFolder();
  host().KatalogProgramu = NormalizeFolder(bin.parent_path().string());
  Diagnostyka::wlaczona = options.diagnostics;
  host().opcje = std::make_shared<Opcje>();
  LoadDeliverables(options.libFolder.empty() ? (bin.parent_path() / "lib").string() : options.libFolder,
                   options.load, std::cerr);
  Modul::start();
  OpenCompany(options, std::cout);
  Modul::inicjalizuj();
  DodajMenuGlowne();
  std::cout << "Firma " << host().KatalogKorzenia << ", rok " << host().RokKsiegowy << ", miesiąc "
            << host().MiesiacKsiegowy << '\n';
}

// The desktop: the main window with the menu, the class or function named started in it, until the
// user closes the main window.
int RunDesktop(const platform::HostOptions& options, char* program) {
  using namespace platform;
  if (!Desktop::displayAvailable()) {
    std::cerr << "Brak ekranu do pokazania okien (zmienne DISPLAY i WAYLAND_DISPLAY są puste); "
                 "bez --gui host prowadzi okna według scenariusza (--script)\n";
    return 2;
  }
  // Qt reads no options of the host's command line.
  static int qtArgc = 1;
  static char* qtArgv[] = {program, nullptr};
  Desktop desktop(qtArgc, qtArgv);
  GOkno().addMenuItem("~Program", "~Zakończ", [&desktop] { desktop.quit(); });
  try {
    Prepare(options);
  } catch (const std::exception& e) {
    // Started from the desktop, the user may have no terminal to read it in.
    std::cerr << "Błąd: " << e.what() << '\n';
    Niepowodzenie(e.what());
    return 1;
  }
  // Shown before the start, so that the windows started open inside it.
  desktop.frontEnd().showMainWindow();
  bool started = true;
  if (!options.start.empty()) {
    std::istringstream none;
    ScriptRunner starter(none, std::cout, "start");
    started = starter.runCommand("start " + options.start);
  }
  const int code = desktop.exec();
  GOkno().closeAll();
  Modul::zakoncz();
  CloseCompanyData();
  return started ? code : 1;
}

int Run(const platform::HostOptions& options) {
  using namespace platform;
  Prepare(options);

  std::ifstream file;
  std::istringstream none;
  std::istream* in = &none;
  std::string name = "start";
  std::string folder;
  if (options.script == "-") {
    in = &std::cin;
    name = "stdin";
  } else if (!options.script.empty()) {
    file.open(options.script);
    if (!file) {
      std::cerr << "Nie można otworzyć scenariusza " << options.script << '\n';
      return 2;
    }
    in = &file;
    name = fs::path(options.script).filename().string();
    folder = fs::absolute(options.script).parent_path().string();
  }
  auto runner = std::make_shared<ScriptRunner>(*in, std::cout, name, folder);
  bool ok = false;
  {
    FrontEndScope scope(runner);
    ok = options.start.empty() || runner->runCommand("start " + options.start);
    if (ok) ok = runner->runScript();
    GOkno().closeAll();
    Modul::zakoncz();
  }
  CloseCompanyData();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // glibc's heap trimming pinned, as the print benchmark pins it: past a few hundred pages a long printout
  // would hand its per-page buffers back to the system and fault them in again on every page.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  std::string error;
  auto options = platform::HostOptions::parse(argc, argv, error);
  if (!options) {
    std::cerr << error << '\n' << platform::HostOptions::usage();
    return 2;
  }
  if (options->help) {
    std::cout << platform::HostOptions::usage();
    return 0;
  }
  try {
    return options->gui ? RunDesktop(*options, argv[0]) : Run(*options);
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
    return 1;
  }
}
