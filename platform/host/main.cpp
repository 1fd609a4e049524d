// The host program: in place of the suite's main program, it opens a company's data, loads the
// deliverables, starts a class or function by name and runs windows headless, driven by a script.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/data/DataSession.h"
#include "platform/host/CompanyData.h"
#include "platform/host/Deliverables.h"
#include "platform/host/HostOptions.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/ui/MainWindow.h"

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

int Run(const platform::HostOptions& options) {
  using namespace platform;
  const fs::path bin = ProgramFolder();
  host().KatalogProgramu = NormalizeFolder(bin.parent_path().string());
  Diagnostyka::wlaczona = options.diagnostics;
  host().opcje = std::make_shared<Opcje>();
  LoadDeliverables(options.libFolder.empty() ? (bin.parent_path() / "lib").string() : options.libFolder,
                   options.load, std::cerr);
  OpenCompany(options, std::cout);
  std::cout << "Firma " << host().KatalogKorzenia << ", rok " << host().RokKsiegowy << ", miesiąc "
            << host().MiesiacKsiegowy << '\n';

  std::ifstream file;
  std::istringstream none;
  std::istream* in = &none;
  std::string name = "start";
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
  }
  auto runner = std::make_shared<ScriptRunner>(*in, std::cout, name);
  bool ok = false;
  {
    FrontEndScope scope(runner);
    ok = options.start.empty() || runner->runCommand("start " + options.start);
    if (ok) ok = runner->runScript();
    GOkno().closeAll();
  }
  CloseCompanyData();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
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
    return Run(*options);
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
    return 1;
  }
}
