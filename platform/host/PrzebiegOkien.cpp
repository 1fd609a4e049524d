// The two ways a program's windows run.
#include "platform/host/PrzebiegOkien.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Dialogs.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/Modul.h"
#include "platform/ui/MainWindow.h"

namespace fs = std::filesystem;

namespace platform {

int UruchomScenariusz(const PrzebiegOkien& przebieg) {
  std::ifstream file;
  std::istringstream none;
  std::istream* in = &none;
  std::string name = "start";
  std::string folder;  // a relative path in the script starts from its folder
  if (przebieg.script == "-") {
    in = &std::cin;
    name = "stdin";
  } else if (!przebieg.script.empty()) {
    file.open(przebieg.script);
    if (!file) {
      std::cerr << "Nie można otworzyć scenariusza " << przebieg.script << '\n';
      return 2;
    }
    in = &file;
    name = fs::path(przebieg.script).filename().string();
    folder = fs::absolute(przebieg.script).parent_path().string();
  }
  przebieg.prepare();
  auto runner = std::make_shared<ScriptRunner>(*in, std::cout, name, folder);
  bool ok = false;
  {
    FrontEndScope scope(runner);
    ok = przebieg.start.empty() || runner->runCommand("start " + przebieg.start);
    if (ok) ok = runner->runScript();
    GOkno().closeAll();
    Modul::zakoncz();
  }
  if (przebieg.finish) przebieg.finish();
  return ok ? 0 : 1;
}

int UruchomPulpit(const PrzebiegOkien& przebieg, char* program) {
  if (!Desktop::displayAvailable()) {
    std::cerr << "Brak ekranu do pokazania okien (zmienne DISPLAY i WAYLAND_DISPLAY są puste); "
                 "bez --gui okna prowadzi scenariusz (--script)\n";
    return 2;
  }
  // Qt reads no options of the program's command line.
  static int qtArgc = 1;
  static char* qtArgv[] = {program, nullptr};
  Desktop desktop(qtArgc, qtArgv);
  GOkno().addMenuItem("~Program", "~Zakończ", [&desktop] { desktop.quit(); });
  try {
    przebieg.prepare();
  } catch (const std::exception& e) {
    // Started from the desktop, the user may have no terminal to read it in.
    std::cerr << "Błąd: " << e.what() << '\n';
    Niepowodzenie(e.what());
    return 1;
  }
  // Shown before the start, so that the windows started open inside it.
  desktop.frontEnd().showMainWindow();
  bool started = true;
  if (!przebieg.start.empty()) {
    std::istringstream none;
    ScriptRunner starter(none, std::cout, "start");
    started = starter.runCommand("start " + przebieg.start);
  }
  const int code = desktop.exec();
  GOkno().closeAll();
  Modul::zakoncz();
  if (przebieg.finish) przebieg.finish();
  return started ? code : 1;
}

}  // namespace platform
