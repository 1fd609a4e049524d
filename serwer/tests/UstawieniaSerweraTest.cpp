// The server settings page on both backends: what it shows of the store, its enabling rules, what it
// stores, and how it applies a renamed instance: the new service registered, then the old one removed,
// the server's files repaired and the console restarted last.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/services/Aplikacja.h"
#include "platform/services/HostContext.h"
#include "platform/services/KontrolerUslug.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/UiError.h"
#include "serwer/KontrolerSerwera.h"
#include "serwer/Okno.h"
#include "serwer/OpcjeUstawieniaSerwera.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

// The registrations asked for, in order, among the other steps of a save.
class RejestracjeTestowe : public platform::KontrolerUslug {
 public:
  explicit RejestracjeTestowe(std::vector<std::string>& kroki) : kroki_(kroki) {}
  std::map<std::string, platform::UstawieniaUslugi> zarejestrowane;
  bool odmawiaj = false;
  std::optional<std::string> stan(const std::string& nazwa) override {
    return zarejestrowane.contains(nazwa) ? std::optional<std::string>("SERVICE_STOPPED") : std::nullopt;
  }
  std::string typUruchomienia(const std::string&) override { return {}; }
  bool start(const std::string&) override { return true; }
  bool stop(const std::string&) override { return true; }
  bool zainstaluj(const std::string& nazwa, const platform::UstawieniaUslugi& u) override {
    if (odmawiaj) return false;
    kroki_.push_back("zainstaluj " + nazwa);
    zarejestrowane[nazwa] = u;
    return true;
  }
  bool usun(const std::string& nazwa) override {
    kroki_.push_back("usun " + nazwa);
    zarejestrowane.erase(nazwa);
    return true;
  }

 private:
  std::vector<std::string>& kroki_;
};

class UstawieniaSerweraTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    uslugi_ = std::make_shared<RejestracjeTestowe>(kroki_);
    platform::KontrolerUslug::ustaw(uslugi_);
    // The server program of the folder: its repair leaves a mark the restart then finds.
    platform::host().KatalogProgramu = root() + "program/";
    std::filesystem::create_directories(platform::host().KatalogProgramu);
    const std::string program = platform::host().KatalogProgramu + "Pellam";
    std::ofstream(program) << "#!/bin/sh\n[ \"$1\" = -nr ] && touch \"$(dirname \"$0\")/naprawiono\"\n";
    ::chmod(program.c_str(), 0755);
    platform::Aplikacja::ustawZakonczenie([this] {
      kroki_.push_back(std::filesystem::exists(platform::host().KatalogProgramu + "naprawiono")
                           ? "naprawa, restart"
                           : "restart");
    });
    okno_ = std::make_shared<Okno>("KOMPUTER");
  }
  void TearDown() override {
    if (!IsSkipped()) {
      okno_.reset();
      platform::GOkno().closeAll();
      platform::Aplikacja::ustawZakonczenie({});
      platform::KontrolerUslug::ustaw(nullptr);
    }
    DataTest::TearDown();
  }
  static void wiersz(const std::string& nazwa, const std::string& wartosc) {
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw(nazwa, wartosc));
  }
  OpcjeUstawieniaSerwera& otworz() {
    okno_opcji_ = platform::OKNOEDYCJIOPCJI::Stworz(kGrupaUstawienSerwera);
    if (okno_opcji_ == nullptr) throw std::runtime_error("brak strony ustawień serwera");
    return dynamic_cast<OpcjeUstawieniaSerwera&>(*okno_opcji_->strony().at(0));
  }
  void ok() { okno_opcji_->button("OK").press(); }

  std::vector<std::string> kroki_;
  std::shared_ptr<RejestracjeTestowe> uslugi_;
  std::shared_ptr<Okno> okno_;
  platform::OKNOEDYCJIOPCJI* okno_opcji_ = nullptr;
};

TEST_P(UstawieniaSerweraTest, NasModeDisablesTheServicesFieldsAndStoresThemOff) {
  for (const auto& [klucz, wartosc] :
       std::map<std::string, std::string>{{"NAS", "T"},
                                          {"TYP URUCHOMIENIA", "Automatyczny"},
                                          {"UŻYTKOWNIK USŁUGI", "Usługa sieciowa"},
                                          {"OPÓŹNIONY START", "30"},
                                          {"DRUKARKA FISKALNA", "T"}})
    wiersz(klucz, wartosc);
  OpcjeUstawieniaSerwera& strona = otworz();
  EXPECT_EQ(strona.oTypUruchomienia->text(), "Wyłączony");
  EXPECT_EQ(strona.oUzytkownikUslugi->text(), "Usługa sieciowa");
  EXPECT_EQ(strona.oOpoznienie->PobierzDana(), platform::Value(0));
  EXPECT_FALSE(strona.oDrukarkaFiskalna->checked());
  for (const platform::Control* pole : std::initializer_list<const platform::Control*>{
           strona.oTypUruchomienia, strona.oUzytkownikUslugi, strona.oOpoznienie, strona.oDrukarkaFiskalna})
    EXPECT_FALSE(pole->isEnabled()) << pole->className();
  ok();
  EXPECT_FALSE(okno_opcji_->isOpen());
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("TYP URUCHOMIENIA"), "Wyłączony");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("OPÓŹNIONY START"), "0");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("DRUKARKA FISKALNA"), "N");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAS"), "T");

  // NAS switched off gives the fields back as they are: the start type stays off until chosen.
  OpcjeUstawieniaSerwera& znowu = otworz();
  znowu.oTrybNAS->check(false);
  EXPECT_TRUE(znowu.oTypUruchomienia->isEnabled());
  EXPECT_EQ(znowu.oTypUruchomienia->text(), "Wyłączony");
}

TEST_P(UstawieniaSerweraTest, TheDefaultPermissionIsChosenOnlyWhilePermissionsAreGranted) {
  wiersz("NADAWAJ UPRAWNIENIA", "Tak");  // counts as "T" by its first letter
  wiersz("DOMYŚLNE UPRAWNIENIA", "N");
  OpcjeUstawieniaSerwera& strona = otworz();
  EXPECT_TRUE(strona.oNadawajUprawnienia->checked());
  EXPECT_EQ(strona.oDomyslneUprawnienia->position(), 2);
  EXPECT_FALSE(strona.oDomyslneUprawnienia->isEnabled()) << "loading runs no rule of the box";
  strona.oNadawajUprawnienia->check(false);
  strona.oNadawajUprawnienia->check(true);
  EXPECT_TRUE(strona.oDomyslneUprawnienia->isEnabled());
  EXPECT_EQ(strona.oDomyslneUprawnienia->position(), 1) << "unticking allowed the undefined functions";
  strona.oDomyslneUprawnienia->pick(2);
  strona.oNadawajUprawnienia->check(false);
  ok();
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NADAWAJ UPRAWNIENIA"), "N");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("DOMYŚLNE UPRAWNIENIA"), "T");
}

TEST_P(UstawieniaSerweraTest, TheInstanceNameTakesLowerCaseLettersButVAndDigitsOnly) {
  OpcjeUstawieniaSerwera& strona = otworz();
  for (const char* zly : {"Biuro", "vat", "biuro 2", "biuro-2", "żuraw"})
    EXPECT_THROW(strona.oNazwaInstancji->type(zly), platform::UiError) << zly;
  strona.oNazwaInstancji->type("biuro2");
  EXPECT_EQ(strona.oNazwaInstancji->PobierzDana(), platform::Value("biuro2"));
}

TEST_P(UstawieniaSerweraTest, TheSameNameReregistersTheServiceAndRepairsNothing) {
  wiersz("NAZWA INSTANCJI", "biuro");
  OpcjeUstawieniaSerwera& strona = otworz();
  strona.oTypUruchomienia->pick("Ręczny");
  strona.oOpoznienie->UstawDana(15);
  strona.oNazwaInstancji->UstawDana(" biuro ");  // blanks around count as the same name
  ok();
  EXPECT_EQ(kroki_, std::vector<std::string>{"zainstaluj pellam-biuro"});
  EXPECT_EQ(uslugi_->zarejestrowane["pellam-biuro"].typUruchomienia, "Ręczny");
  EXPECT_EQ(uslugi_->zarejestrowane["pellam-biuro"].opoznienie, 15);
}

TEST_P(UstawieniaSerweraTest, ARenamedInstanceGetsItsServiceBeforeTheOldGoesAndTheRestartComesLast) {
  wiersz("NAZWA INSTANCJI", "biuro");
  uslugi_->zarejestrowane["pellam-biuro"] = {};
  otworz().oNazwaInstancji->UstawDana("ksiegowosc");
  ok();
  EXPECT_EQ(kroki_, (std::vector<std::string>{"zainstaluj pellam-ksiegowosc", "usun pellam-biuro",
                                              "naprawa, restart"}));
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI"), "ksiegowosc");
  EXPECT_EQ(okno_->liczbaWatkow(), 0) << "the timers stay stopped for the restart";
}

TEST_P(UstawieniaSerweraTest, AServiceThatCannotBeRegisteredIsToldAndTheOldOneStays) {
  wiersz("NAZWA INSTANCJI", "biuro");
  uslugi_->zarejestrowane["pellam-biuro"] = {};
  uslugi_->odmawiaj = true;
  otworz().oNazwaInstancji->UstawDana("ksiegowosc");
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Nie można zarejestrować usługi serwera \"pellam-ksiegowosc\""}});
  ok();
  EXPECT_TRUE(okno_opcji_->isOpen()) << "the window keeps what was typed";
  EXPECT_TRUE(kroki_.empty()) << kroki_.front();
  EXPECT_TRUE(uslugi_->zarejestrowane.contains("pellam-biuro"));
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI"), "biuro") << "nothing of the save is kept";

  // Once the service can be registered, the same save renames the instance whole.
  uslugi_->odmawiaj = false;
  ok();
  EXPECT_FALSE(okno_opcji_->isOpen());
  EXPECT_EQ(kroki_, (std::vector<std::string>{"zainstaluj pellam-ksiegowosc", "usun pellam-biuro",
                                              "naprawa, restart"}));
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI"), "ksiegowosc");
}

KSIEGI_BOTH_BACKENDS(UstawieniaSerweraTest);

TEST(KontrolerSerweraTest, TheServiceIsNamedAfterTheInstance) {
  const struct {
    const char* instancja;
    const char* usluga;
  } przypadki[] = {{"", "pellam"},
                   {"tq", "pellam"},
                   {"TQ", "pellam"},
                   {"biuro", "pellam-biuro"},
                   {" biuro2 ", "pellam-biuro2"},
                   {"../Biuro", "pellam-biuro"}};
  for (const auto& p : przypadki)
    EXPECT_EQ(KontrolerSerwera::nazwaUslugi(p.instancja), p.usluga) << p.instancja;
}

}  // namespace
}  // namespace serwer
