// What the main program offers the libraries by name, in place of the suite's: the change of the
// accounting year ("ZmianaRokuKsiegowego(2025)"), reopening the company for the chosen month
// ("WybierzTaFirme()"), the new-year wizard (the class NowyRok with its kreator) and the options window
// of a group of option pages (the class OKNOEDYCJIOPCJI made with the group's name), and the count of a
// table's rows, a script's check of what a step wrote ("LiczbaWierszy("WPISY")").
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/Modul.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"

namespace platform {
namespace {

// The latest year that has a folder of its own, or the accounting year when that is later.
int ostatniRok() {
  int rok = host().RokKsiegowy;
  std::error_code blad;
  for (const auto& wpis : std::filesystem::directory_iterator(host().KatalogKorzenia, blad)) {
    const std::string nazwa = wpis.path().filename().string();
    const bool lata = nazwa.size() == 4 && nazwa[0] != '0' &&
                      std::all_of(nazwa.begin(), nazwa.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!lata || !wpis.is_directory()) continue;
    rok = std::max(rok, std::stoi(nazwa));
  }
  return rok;
}

// Makes the year after the latest one as the host makes a year on first use: its folder, whose
// tables come with their first use. The accounting year stays; the period window changes it.
class NowyRok : public Object {
 public:
  std::string className() const override { return "NowyRok"; }
  void kreator() {
    const int rok = ostatniRok() + 1;
    if (!Pytanie("Czy założyć nowy rok księgowy " + std::to_string(rok) + "?")) return;
    const std::string katalog = host().KatalogKorzenia + std::to_string(rok);
    std::error_code blad;
    std::filesystem::create_directories(katalog, blad);
    if (blad) {
      Niepowodzenie("Nie można założyć roku księgowego " + std::to_string(rok) + ": " +
                    SystemErrorText(blad.value()));
      return;
    }
    Powiadomienie("Założono rok księgowy " + std::to_string(rok) + ".");
  }
};

const FunctionRegistrar kFunkcje{{
    {"ZmianaRokuKsiegowego",
     [](int rok) {
       UstawRokKsiegowy(rok);
       Modul::inicjalizuj();
       GOkno().Aktualizuj();
       return true;
     }},
    // The active window as an object a script's expression sends messages to (the setters of an entry
    // editor: "? AktywneOkno():ustawKwote(1230)"); none when no adopted window is active.
    {"AktywneOkno",
     []() -> Value { return Value(std::static_pointer_cast<Object>(GOkno().adopted(GOkno().active()))); }},
    // The suite's callers may pass a flag; reopening is the same either way.
    // A year table's rows of the accounting year; a known table's name only (the dictionary says).
    {"LiczbaWierszy",
     [](const std::string& nazwa) {
       const std::string tabela = Upper(AllTrim(nazwa));
       const bool roczna = XdlTable(tabela).home == TableHome::YearFolder;
       return roczna ? XqlValue("@SELECT COUNT(*) FROM " + tabela + " WHERE ROK={1}", {host().RokKsiegowy})
                           .toInt()
                     : XqlValue("@SELECT COUNT(*) FROM " + tabela).toInt();
     }},
    {"WybierzTaFirme",
     [](std::optional<bool>) {
       WczytajDaneFirmy();
       Modul::inicjalizuj();
       GOkno().Aktualizuj();
       return true;
     }},
}};

// An unknown group is told to the user and makes no window.
const ClassRegistrar kOknoOpcji{ClassDef("OKNOEDYCJIOPCJI").creates([](const std::string& grupa) {
  return std::shared_ptr<OKNOEDYCJIOPCJI>(OKNOEDYCJIOPCJI::utworz(grupa));
})};

const ClassRegistrar kNowyRok{ClassDef("NowyRok")
                                  .creates([] { return std::make_shared<NowyRok>(); })
                                  .method("kreator", &NowyRok::kreator)};

}  // namespace
}  // namespace platform
