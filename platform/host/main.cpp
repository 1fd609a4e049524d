// The host program: in place of the suite's main program, it opens a company's data, loads the
// deliverables, starts a class or function by name and runs windows headless, driven by a script, or
// (--gui) on the desktop, in the main window with the deliverables' menu.

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "platform/data/DataSession.h"
#include "platform/data/FreeHeap.h"
#include "platform/host/CompanyData.h"
#include "platform/host/Deliverables.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Logowanie.h"
#include "platform/host/MenuGlowne.h"
#include "platform/host/PrzebiegOkien.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/Modul.h"
#include "platform/services/Opcje.h"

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
  if (!options.user.empty()) {
    // Nothing opens for a user the server does not let in.
    const std::string odmowa = Zaloguj(options.user, CzytajHaslo(std::cin));
    if (!odmowa.empty()) throw std::runtime_error(odmowa);
    ZapiszFunkcje(OknaMenuGlownego());
  }
  DodajMenuGlowne();
  std::cout << "Firma " << host().KatalogKorzenia << ", rok " << host().RokKsiegowy << ", miesiąc "
            << host().MiesiacKsiegowy << '\n';
}

platform::PrzebiegOkien Przebieg(const platform::HostOptions& options) {
  return {options.script, options.start, [&options] { Prepare(options); },
          [] { platform::CloseCompanyData(); }};
}

}  // namespace

int main(int argc, char** argv) {
  // glibc's heap trimming pinned, as the print benchmark pins it: past a few hundred pages a long printout
  // would hand its per-page buffers back to the system and fault them in again on every page.
  platform::PinHeapTrimming(size_t{64} << 20);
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
    return options->gui ? platform::UruchomPulpit(Przebieg(*options), argv[0])
                        : platform::UruchomScenariusz(Przebieg(*options));
  } catch (const std::exception& e) {
    std::cerr << "Błąd: " << e.what() << '\n';
    return 1;
  }
}
