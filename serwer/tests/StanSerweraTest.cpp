// The main window's state panel on both backends: the server's state as SERWER holds it (a row no
// running server holds is a stale one and is emptied), NAS mode, the instance name and the services.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "DzialajacySerwer.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/SERWER.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/services/KontrolerUslug.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Field.h"
#include "serwer/Okno.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {
namespace {

using platform::testing::ChildProcess;
using platform::testing::DopiszWiersz;

// The services of a machine the test makes up: a state per name, the starts and stops asked for.
class UslugiTestowe : public platform::KontrolerUslug {
 public:
  std::map<std::string, std::string> stany;
  std::vector<std::string> polecenia;
  std::optional<std::string> stan(const std::string& nazwa) override {
    const auto it = stany.find(nazwa);
    return it == stany.end() ? std::nullopt : std::optional(it->second);
  }
  std::string typUruchomienia(const std::string&) override { return "Automatyczny"; }
  bool start(const std::string& nazwa) override {
    polecenia.push_back("start " + nazwa);
    return true;
  }
  bool stop(const std::string& nazwa) override {
    polecenia.push_back("stop " + nazwa);
    return true;
  }
};

class StanSerweraTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    uslugi_ = std::make_shared<UslugiTestowe>();
    platform::KontrolerUslug::ustaw(uslugi_);
    okno_ = std::make_shared<Okno>("KOMPUTER");
  }
  void TearDown() override {
    okno_.reset();
    platform::KontrolerUslug::ustaw(nullptr);
    DataTest::TearDown();
  }
  std::string pole(const char* etykieta) { return okno_->field(etykieta).PobierzDana().toText(); }
  static void wiersz(const std::string& nazwa, const std::string& wartosc) {
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw(nazwa, wartosc));
  }

  std::shared_ptr<UslugiTestowe> uslugi_;
  std::shared_ptr<Okno> okno_;
};

TEST_P(StanSerweraTest, TheStateRowAsNoRunningServerHoldsIt) {
  const struct {
    const char* opis;
    std::optional<std::string> stan;  // the "STAN" row, none when missing
    const char* nas;
    const char* pokazany;
    const char* poAktualizacji;  // the row afterwards
  } przypadki[] = {
      {"no row", std::nullopt, "", "WYŁĄCZONY", nullptr},
      {"empty row", "", "N", "WYŁĄCZONY", ""},
      {"stale row", "ADMINISTRACJA", "", "WYŁĄCZONY", ""},
      {"stale row in NAS mode", "ADMINISTRACJA", "T", "ADMINISTRACJA (NAS)", "ADMINISTRACJA"},
      {"NAS with blanks", "PRACA", " T ", "PRACA (NAS)", "PRACA"},
      {"empty in NAS mode", "", "T", "WYŁĄCZONY (NAS)", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::KontekstZbioru().zapytanie("DELETE FROM SERWER");
    if (p.stan) wiersz("STAN", *p.stan);
    wiersz("NAS", p.nas);
    okno_->AktualizujStanSerwera();
    EXPECT_EQ(pole("Stan serwera"), p.pokazany);
    EXPECT_EQ(Okno::lNAS, platform::AllTrim(p.nas) == "T");
    if (p.poAktualizacji) {
      EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), p.poAktualizacji);
    }
    okno_->ZamknijPliki();
  }
}

TEST_P(StanSerweraTest, ARowTheRunningServerHoldsIsShownAsItIs) {
  wiersz("STAN", "URUCHOMIONY");
  ChildProcess serwer(TrzymajStanSerwera);
  ASSERT_TRUE(serwer.waitReady());
  okno_->AktualizujStanSerwera();
  EXPECT_EQ(pole("Stan serwera"), "URUCHOMIONY");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "URUCHOMIONY");
  serwer.kill();
}

TEST_P(StanSerweraTest, TheServersNameShowsAnInstanceOtherThanTheDefault) {
  const struct {
    const char* instancja;
    const char* nazwa;
  } przypadki[] = {{"", "KOMPUTER"}, {"TQ", "KOMPUTER"}, {"tq", "KOMPUTER"}, {"Biuro", "KOMPUTER\\Biuro"}};
  for (const auto& p : przypadki) {
    wiersz("NAZWA INSTANCJI", p.instancja);
    okno_->AktualizujStanSerwera();
    EXPECT_EQ(pole("Nazwa serwera"), p.nazwa) << p.instancja;
  }
}

TEST_P(StanSerweraTest, ServicesShowTheirStateAndAMissingOneIsNotInstalled) {
  okno_->AktualizujStanSerwera();
  EXPECT_EQ(pole("Stan usługi"), "USŁUGA NIE ZAINSTALOWANA");
  EXPECT_EQ(pole("Stan usługi Web"), "USŁUGA NIE ZAINSTALOWANA");
  uslugi_->stany["pellam"] = "SERVICE_RUNNING";
  okno_->AktualizujStanSerwera();
  EXPECT_EQ(pole("Stan usługi"), "USŁUGA URUCHOMIONA (AUTOMATYCZNY)");
}

TEST_P(StanSerweraTest, InAdministrativeModeThePanelKeepsItsValuesAndTheRowIsNotTouched) {
  wiersz("STAN", "WYŁĄCZONY");
  okno_->AktualizujStanSerwera();
  wiersz("STAN", "ADMINISTRACJA");
  okno_->lTrybAdministracyjny = true;
  okno_->AktualizujStanSerwera();
  EXPECT_EQ(pole("Stan serwera"), "WYŁĄCZONY");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "ADMINISTRACJA");
}

TEST_P(StanSerweraTest, TheServerStartsOnlyOnceAUserExistsAndInNasModeAsAProgram) {
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie, "Przed uruchomieniem serwera należy utworzyć użytkownika"},
         {platform::DialogKind::Niepowodzenie, "Przed uruchomieniem serwera należy utworzyć użytkownika"}});
    Okno::Start();
    Okno::StartWeb();
  }
  EXPECT_TRUE(uslugi_->polecenia.empty());
  DopiszWiersz("UZYTK", {{kolumny::UZYTK::UZYTK, "ADMIN"}});
  Okno::Start();
  Okno::StartWeb();
  EXPECT_EQ(uslugi_->polecenia, (std::vector<std::string>{"start pellam", "start korvane-tq-web"}));
  // NAS mode runs the server program from the program folder, which this company has not got
  wiersz("NAS", "T");
  platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "Nie można uruchomić serwera"}});
  Okno::Start();
  EXPECT_EQ(uslugi_->polecenia.size(), 2U);
}

TEST_P(StanSerweraTest, StoppingInNasModeWritesTheRowsAndTellsSo) {
  wiersz("NAS", "T");
  wiersz("STAN", "PRACA");
  okno_->AktualizujStanSerwera();
  ASSERT_TRUE(Okno::lNAS);
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Serwer został zatrzymany"}});
    Okno::Stop();
  }
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "WYŁĄCZONY");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAS"), "");
  EXPECT_TRUE(uslugi_->polecenia.empty());
  okno_->AktualizujStanSerwera();
  Okno::Stop();
  EXPECT_EQ(uslugi_->polecenia, (std::vector<std::string>{"stop pellam"}));
}

// The server in NAS mode stops on reading the state row: one the table lacks is written, never a notice
// of a stop nothing tells the server.
TEST_P(StanSerweraTest, AStopInNasModeWritesTheStateRowTheTableLacks) {
  wiersz("NAS", "T");
  okno_->AktualizujStanSerwera();
  ASSERT_TRUE(Okno::lNAS);
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Powiadomienie, "Serwer został zatrzymany"}});
    Okno::Stop();
  }
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "WYŁĄCZONY");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAS"), "");
  EXPECT_EQ(platform::XqlValue("@SELECT COUNT(*) FROM SERWER").toInt(), 2) << "one row of each";
}

// A state row another program holds at that moment cannot be written: the server in NAS mode never
// learns to stop, so the console says so and leaves NAS mode on, never that the server was stopped.
TEST_P(StanSerweraTest, AStopInNasModeThatCannotWriteTheStateSaysSo) {
  wiersz("NAS", "T");
  wiersz("STAN", "PRACA");
  okno_->AktualizujStanSerwera();
  ASSERT_TRUE(Okno::lNAS);
  ChildProcess inny(TrzymajStanSerwera);
  ASSERT_TRUE(inny.waitReady());
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "Nie można zatrzymać serwera"}});
    Okno::Stop();
  }
  inny.kill();
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "PRACA");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("NAS"), "T");
}

TEST_P(StanSerweraTest, CompanyDataAreEditedOnlyWhileTheServerIsOff) {
  wiersz("STAN", "URUCHOMIONY");
  platform::ScriptedDialogs dialogi(
      {{platform::DialogKind::Niepowodzenie,
        "Dane firmy z poziomu serwera można zmienić jedynie gdy serwer jest wyłączony. Obecny stan to "
        "\"URUCHOMIONY\"."}});
  EXPECT_FALSE(Okno::EdycjaDanychFirmy());
}

// The update runs every second for as long as the console is open: it keeps SERWER open between runs,
// so what a run sends stays the same after a thousand runs and no file is left open behind it.
TEST_P(StanSerweraTest, AThousandUpdatesCostWhatTenDoAndLeaveNoFileOpen) {
  wiersz("STAN", "");
  wiersz("NAZWA INSTANCJI", "Biuro");
  const auto otwartePliki = [] {
    long long ile = 0;
    for ([[maybe_unused]] const auto& wpis : std::filesystem::directory_iterator("/proc/self/fd")) ++ile;
    return ile;
  };
  const auto aktualizuj = [this](int razy) {
    const platform::data::StatementCounts przed = platform::data::CountedStatements();
    for (int i = 0; i < razy; ++i) okno_->AktualizujStanSerwera();
    return platform::data::CountedStatements().since(przed);
  };
  aktualizuj(2);  // the first run opens SERWER
  const long long plikiPo10 = (aktualizuj(10), otwartePliki());
  const platform::data::StatementCounts dziesiec = aktualizuj(10);
  const platform::data::StatementCounts tysiac = aktualizuj(1000);
  EXPECT_EQ(otwartePliki(), plikiPo10);
  // No other table is read, and SERWER's statements per update stay as they were; the data layer's own
  // occasional statement on the SQL server aside, neither does the rest.
  EXPECT_EQ(tysiac.statements.size(), dziesiec.statements.size());
  EXPECT_EQ(tysiac.sent("SERWER"), 100 * dziesiec.sent("SERWER"));
  EXPECT_LE(tysiac.sent(), 101 * dziesiec.sent());
  EXPECT_EQ(pole("Stan serwera"), "WYŁĄCZONY");
}

KSIEGI_BOTH_BACKENDS(StanSerweraTest);

}  // namespace
}  // namespace serwer
