// The console's own rules that need no data: the web application's address, the year-folder names,
// the SQL service's state words and where the program folder comes from.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/HostContext.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "serwer/KontrolerSQL.h"
#include "serwer/Okno.h"
#include "serwer/Opcje.h"
#include "serwer/PlikiSerwera.h"
#include "serwer/Sciezki.h"

namespace serwer {
namespace {

using platform::TempFolder;

// Checks the console's rules for the web address, the stored options, year-folder names, service
// state words, the program folder and the repair offer. Most tests run a table of inputs and
// expected results, naming the input when one fails. Several work on state the whole process
// shares: the public options object, the host's folders, the current folder and an environment
// variable. What a test changes there has to be undone, or the tests after it would start from
// different settings.
TEST(OpcjeTest, TheWebAddressLeavesOutOnlyTheSchemesOwnPort) {
  // The port is left out only on an exact match of scheme and port: "http" with 80 drops it, while
  // "Http" with 80 and "https" with 80 keep it.
  const struct {
    const char* scheme;
    int port;
    const char* adres;
  } przypadki[] = {{"http", 8091, "http://serwer-biuro:8091"}, {"http", 80, "http://serwer-biuro"},
                   {"https", 443, "https://serwer-biuro"},     {"HTTPS", 443, "HTTPS://serwer-biuro:443"},
                   {"https", 80, "https://serwer-biuro:80"},   {"http", 443, "http://serwer-biuro:443"},
                   {"Http", 80, "Http://serwer-biuro:80"},     {"http", 0, "http://serwer-biuro:0"}};
  for (const auto& p : przypadki) {
    Opcje o;
    o.httpScheme = p.scheme;
    o.httpPort = p.port;
    // The host name comes out in lower case, but the scheme keeps the case it was stored in.
    EXPECT_EQ(o.webApp("Serwer-BIURO"), p.adres) << p.scheme << " " << p.port;
  }
}

TEST(OpcjeTest, StoredSchemeAndPortReplaceTheDefaultsOnlyWhenGiven) {
  // A blank value, even one of spaces, keeps the default, but text that is no number still
  // replaces it: "abc" gives 0, not 8091. Leading digits count, so "8092x" gives 8092.
  const struct {
    const char* ini;
    const char* scheme;
    int port;
  } przypadki[] = {{"", "http", 8091},
                   {"[HTTP]\r\nScheme=https\r\nPort=443\r\n", "https", 443},
                   {"[HTTP]\r\nScheme=\r\nPort= \r\n", "http", 8091},
                   {"[HTTP]\r\nScheme=HTTPS\r\nPort=443\r\n", "HTTPS", 443},
                   {"[HTTP]\r\nPort=abc\r\n", "http", 0},
                   {"[HTTP]\r\nPort=8092x\r\n", "http", 8092}};
  for (const auto& p : przypadki) {
    TempFolder rdzen;
    rdzen.write("Ustawienia.ini", p.ini);
    Opcje o;
    // Set to true first, so that the false expected below shows that reading the settings writes
    // this field even when the file does not mention it.
    o.uzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = true;
    o.wczytaj(rdzen.path());
    EXPECT_EQ(o.httpScheme, p.scheme) << p.ini;
    EXPECT_EQ(o.httpPort, p.port) << p.ini;
    EXPECT_FALSE(o.uzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow);
  }
}

// A stored port no connection can have is told with where it is kept, before any browser is started.
TEST(OpcjeTest, TheWebApplicationIsNotOpenedOnAPortOutOfRange) {
  // uruchomWeb takes no arguments and reads the port from this shared object, so the test has to
  // change it there.
  Opcje& opcje = *Opcje::publiczne();
  const int byl = opcje.httpPort;
  // 0 and 65536 lie just outside the usable range of 1 to 65535.
  for (const int port : {0, -1, 65536, 70000}) {
    opcje.httpPort = port;
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Niepowodzenie,
          "Nie można otworzyć aplikacji internetowej: port " + std::to_string(port) +
              " zapisany w pliku Ustawienia.ini (sekcja HTTP, klucz Port)"}});
    dialogi.strict();
    Okno::uruchomWeb();
  }
  // Later tests in the same process would otherwise find 70000 here.
  opcje.httpPort = byl;
}

TEST(SciezkiTest, OnlyAYearWrittenAsANumberCountsAsAYearFolder) {
  // Spaces around the number are accepted, but the digits must be as the number is normally
  // written: "0" passes, while "007" and "-0" fail.
  const struct {
    const char* nazwa;
    bool rok;
  } przypadki[] = {{"2024", true}, {" 2025 ", true}, {"0", true},      {"007", false}, {"Serwer", false},
                   {".", false},   {"..", false},    {"2024a", false}, {"", false},    {"-0", false}};
  for (const auto& p : przypadki) EXPECT_EQ(NazwaRoku(p.nazwa), p.rok) << '"' << p.nazwa << '"';
}

TEST(SciezkiTest, ADataRootWithoutAYearFolderHasNoYear) {
  TempFolder dane;
  std::filesystem::create_directories(dane.file("Serwer"));
  std::filesystem::create_directories(dane.file("Temp"));
  // Shows that the folder search follows the same rule as NazwaRoku; merely converting the name to
  // a number would take this for year 7.
  std::filesystem::create_directories(dane.file("007"));
  EXPECT_FALSE(JestFolderRoku(dane.path()));
  std::filesystem::create_directories(dane.file("2024"));
  EXPECT_TRUE(JestFolderRoku(dane.path()));
}

TEST(KontrolerSQLTest, EachServiceStateHasItsWords) {
  // No value means the service is not installed, which differs from one that cannot be reached.
  // States are matched with their case, and an unknown one is shown in brackets as received.
  const struct {
    std::optional<std::string> stan;
    const char* tekst;
  } przypadki[] = {{"SERVICE_STOPPED", "USŁUGA ZATRZYMANA"},
                   {"SERVICE_RUNNING", "USŁUGA URUCHOMIONA"},
                   {"SERVICE_START_PENDING", "USŁUGA OCZEKUJE NA URUCHOMIENIE"},
                   {"SERVICE_STOP_PENDING", "USŁUGA OCZEKUJE NA ZATRZYMANIE"},
                   {"SERVICE_UNAVAILABLE", "USŁUGA NIEOSIĄGALNA"},
                   {std::nullopt, "USŁUGA NIE ZAINSTALOWANA"},
                   {"SERVICE_PAUSED", "STAN USŁUGI NIEZNANY (SERVICE_PAUSED)"},
                   {"service_running", "STAN USŁUGI NIEZNANY (service_running)"}};
  for (const auto& p : przypadki) EXPECT_EQ(KontrolerSQL::Opis(p.stan), p.tekst) << p.stan.value_or("brak");
}

// Where the program folder comes from: the current folder when the program lies there, else the
// system settings; with neither the console has no folders at all.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    poprzedni_ = std::filesystem::current_path();
    const char* ustawienia = std::getenv("KSIEGI_USTAWIENIA_SYSTEMU");
    // Copied before setenv below, which may make the pointer from getenv invalid.
    if (ustawienia) staryPlik_ = ustawienia;
    ::setenv("KSIEGI_USTAWIENIA_SYSTEMU", folder_.file("serwer.ini").c_str(), 1);
    std::filesystem::create_directories(folder_.file("biezacy"));
    std::filesystem::create_directories(folder_.file("program"));
    // The new current folder is empty, so each test decides whether the program lies there.
    std::filesystem::current_path(folder_.file("biezacy"));
  }
  void TearDown() override {
    // Done before folder_ is destroyed: with its current folder deleted, the process could not ask
    // for its path in the next SetUp.
    std::filesystem::current_path(poprzedni_);
    if (staryPlik_)
      ::setenv("KSIEGI_USTAWIENIA_SYSTEMU", staryPlik_->c_str(), 1);
    else
      ::unsetenv("KSIEGI_USTAWIENIA_SYSTEMU");
  }
  TempFolder folder_;
  platform::HostScope host_;
  std::filesystem::path poprzedni_;
  // Empty when the variable was not set, in which case TearDown removes it instead of leaving it
  // blank.
  std::optional<std::string> staryPlik_;
};

TEST_F(ProgramFolderTest, TheCurrentFolderHoldingTheProgramWinsOverTheSettings) {
  // An empty file of this name is enough to mark the folder. The settings name another folder that
  // also exists, so the result shows which source won.
  folder_.write("biezacy/Serwer", "");
  folder_.write("serwer.ini", "[Tirnel Brasko]\nSerwer=" + folder_.file("program") + "\n");
  ASSERT_TRUE(DEFINICJE());
  // The system reports the current folder with links resolved, so the expected path is resolved
  // too.
  const std::string biezacy = std::filesystem::canonical(folder_.file("biezacy")).string() + "/";
  EXPECT_EQ(platform::host().KatalogProgramu, biezacy);
  EXPECT_EQ(platform::host().KatalogKorzenia, biezacy + "Dane/");
  EXPECT_EQ(platform::host().KatalogRdzenia, biezacy + "Reror/Serwer/");
  EXPECT_EQ(platform::host().KatalogDanych, biezacy + "Dane/Serwer/");
}

TEST_F(ProgramFolderTest, WithoutTheProgramHereTheSettingsNameTheFolder) {
  folder_.write("serwer.ini", "[Tirnel Brasko]\nSerwer=" + folder_.file("program") + "\n");
  ASSERT_TRUE(DEFINICJE());
  // Here the path is expected as the settings spell it, with only a slash added.
  EXPECT_EQ(platform::host().KatalogProgramu, folder_.file("program") + "/");
  EXPECT_EQ(platform::host().KatalogKorzenia, folder_.file("program") + "/Dane/");
  // DEFINICJE also moves the process into the folder it found.
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(folder_.file("program")));
}

TEST_F(ProgramFolderTest, WithNeitherTheConsoleHasNoFoldersToWorkOn) {
  // Three ways to have no folder: no entry, an empty entry, and one naming a folder that does not
  // exist.
  for (const char* ini : {"", "[Tirnel Brasko]\nSerwer=\n", "[Tirnel Brasko]\nSerwer=/nie/ma/takiego\n"}) {
    folder_.write("serwer.ini", ini);
    EXPECT_FALSE(DEFINICJE()) << ini;
    EXPECT_EQ(platform::host().KatalogKorzenia, "") << ini;
    EXPECT_EQ(platform::host().KatalogRdzenia, "") << ini;
    EXPECT_EQ(platform::host().KatalogDanych, "") << ini;
  }
}

// Damaged server files: the user is asked whether to repair them, the server program is started with
// "-nr" only on yes, and the console ends either way; whole files ask nothing.
TEST(OfertaNaprawyTest, DamagedFilesAskAndRepairOnlyOnYesAndTheConsoleEndsEitherWay) {
  using platform::DialogKind;
  using Step = platform::ScriptedDialogs::Step;
  // Begins with the end of the damage text, so a match also proves that the question follows the
  // description of the damage.
  const std::string pytanie = "tabeli SERWER\r\n\r\nCzy chcesz spróbować naprawić serwer teraz?";
  const struct {
    const char* opis;
    std::string uszkodzenie;
    bool jestProgram;
    std::vector<Step> dialogi;
    // The expected answer of OfertaNaprawy: true only when the console may go on, so false even
    // after a repair was started.
    bool dalej;
    bool naprawa;
  } przypadki[] = {
      {"whole", "", true, {}, true, false},
      {"yes", "Nie można otworzyć tabeli SERWER", true, {{DialogKind::Pytanie, pytanie, true}}, false, true},
      {"no", "Nie można otworzyć tabeli SERWER", true, {{DialogKind::Pytanie, pytanie, false}}, false, false},
      {"yes, no program",
       "Nie można otworzyć tabeli SERWER",
       false,
       {{DialogKind::Pytanie, pytanie, true}, {DialogKind::Niepowodzenie, "Nie można uruchomić programu "}},
       false,
       false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    TempFolder folder;
    platform::HostScope zakres;
    platform::host().KatalogProgramu = folder.file("");
    if (p.jestProgram) {
      // the server program's stand-in writes the switch it was given
      folder.write("Pellam",
                   "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/x.tmp\"\n"
                   "mv \"$(dirname \"$0\")/x.tmp\" \"$(dirname \"$0\")/Pellam.log\"\n");
      ::chmod(folder.file("Pellam").c_str(), 0755);
    }
    {
      platform::ScriptedDialogs dialogi(p.dialogi);
      EXPECT_EQ(OfertaNaprawy(p.uszkodzenie), p.dalej);
    }
    bool naprawa = false;
    // The program runs on its own after OfertaNaprawy returns, so its log is awaited for up to 500
    // × 10 ms, about 5 seconds.
    for (int i = 0; p.naprawa && i < 500 && !naprawa; ++i) {
      naprawa = std::filesystem::exists(folder.file("Pellam.log"));
      if (!naprawa) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(naprawa, p.naprawa);
    if (naprawa) {
      EXPECT_EQ(folder.read("Pellam.log"), "-nr\n");
    }
  }
}

}  // namespace
}  // namespace serwer
