// The console program as an administrator runs it, on both backends: in a program folder of the test's
// own (the program beside its data, Dane/), driven by a script (tests/konsola/NAME.script, its output
// compared with NAME.expected, or NAME.FolderyLat.expected and NAME.Postgres.expected where the
// backends differ; KSIEGI_GOLDEN=write writes them afresh); and the start-ups that end before any
// window: no program folder, no year folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/testing/HostProgram.h"
#include "platform/testing/Wzorzec.h"
#include "serwer/Opcje.h"

namespace serwer {
namespace {

namespace fs = std::filesystem;
using platform::testing::Backend;
using platform::testing::HostProgram;
using platform::testing::HostRun;
using platform::testing::ShellQuote;

std::string Czytaj(const fs::path& sciezka) {
  std::ifstream wejscie(sciezka, std::ios::binary);
  std::stringstream tekst;
  tekst << wejscie.rdbuf();
  return tekst.str();
}

void Zamien(std::string& tekst, const std::string& co, const std::string& na) {
  for (size_t i = 0; !co.empty() && (i = tekst.find(co, i)) != std::string::npos; i += na.size())
    tekst.replace(i, co.size(), na);
}

// A program folder: the console beside its data, and the system settings naming the SQL server.
class KonsolaProgram {
 public:
  explicit KonsolaProgram(Backend backend) : program_(backend) {
    folder_ = program_.dir() + "/program/";
    fs::create_directories(folder_ + "Dane");
    fs::create_symlink(HostProgram::bin() / "Serwer", folder_ + "Serwer");
    std::string ini = "[Uslugi]\nSerwer=ksiegi-test-serwer\nWeb=ksiegi-test-web\n";
    if (program_.isSql()) {
      schemat_ = program_.schemaOfTest();
      ini += "[SQL]\nPolaczenie=" + std::string(platform::testing::TestCompany::pgConninfo()) +
             "\nSchemat=" + schemat_ + "\nUsluga=ksiegi-test-sql\n";
    }
    std::ofstream(ustawienia(), std::ios::binary) << ini;
  }
  const std::string& folder() const { return folder_; }
  std::string ustawienia() const { return program_.dir() + "/serwer.ini"; }
  // The console started in the folder (another, when given), with the arguments.
  HostRun uruchom(const std::vector<std::string>& argumenty, const std::string& biezacy = {},
                  const std::string& program = "Serwer") const {
    std::string polecenie = "cd " + ShellQuote(biezacy.empty() ? folder_ : biezacy) +
                            " && KSIEGI_USTAWIENIA_SYSTEMU=" + ShellQuote(ustawienia()) + " " +
                            ShellQuote((HostProgram::bin() / program).string());
    for (const auto& a : argumenty) polecenie += " " + ShellQuote(a);
    return program_.runShell(polecenie);
  }
  // The main program stand-in: writes the arguments it was started with.
  void glownyProgram() const {
    std::ofstream(folder_ + "TQ", std::ios::binary)
        << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/TQ.tmp\"\n"
           "mv \"$(dirname \"$0\")/TQ.tmp\" \"$(dirname \"$0\")/TQ.log\"\n";
    ::chmod((folder_ + "TQ").c_str(), 0755);
  }
  // The console on the script's lines.
  HostRun skrypt(const std::string& linie) const {
    const std::string plik = program_.dir() + "/linie.script";
    std::ofstream(plik, std::ios::binary) << linie;
    return uruchom({"--script", plik});
  }
  // The host on the console's company (its root data folder, on the server its schema), on the lines.
  HostRun host(const std::string& linie) const {
    const std::string plik = program_.dir() + "/host.script";
    std::ofstream(plik, std::ios::binary) << linie;
    std::vector<std::string> argumenty = {"--company", folder_ + "Dane", "--year", "2024", "--month", "3"};
    if (program_.isSql())
      argumenty.insert(argumenty.end(),
                       {"--pg", platform::testing::TestCompany::pgConninfo(), "--schema", schemat_});
    argumenty.insert(argumenty.end(), {"--script", plik});
    return program_.run(argumenty);
  }
  // The host logged in as the user, the password on its input's first line.
  HostRun hostJako(const std::string& uzytkownik, const std::string& haslo, const std::string& linie) const {
    const std::string plik = program_.dir() + "/host.script";
    std::ofstream(plik, std::ios::binary) << linie;
    std::string host = ShellQuote((HostProgram::bin() / "host").string()) + " --company " +
                       ShellQuote(folder_ + "Dane") + " --year 2024 --month 3 --user " +
                       ShellQuote(uzytkownik) + " --script " + ShellQuote(plik);
    if (program_.isSql())
      host += " --pg " + ShellQuote(platform::testing::TestCompany::pgConninfo()) + " --schema " +
              ShellQuote(schemat_);
    // The pipe inside a shell of its own: the runner gives the command itself no input.
    return program_.runShell("sh -c " + ShellQuote("printf '%s\\n' " + ShellQuote(haslo) + " | " + host));
  }
  const std::string& dir() const { return program_.dir(); }
  // The stand-in server program beside the console: the server's service of the console's supervisor.
  void serwer() const { fs::create_symlink(HostProgram::bin() / "Pellam", folder_ + "Pellam"); }
  std::string dziennik() const { return Czytaj(folder_ + "Raporty/Serwer.log"); }
  bool czekajNaDziennik(const std::string& tekst) const {
    for (int i = 0; i < 1000; ++i) {
      if (dziennik().find(tekst) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::string plikPid() const { return folder_ + "Uslugi/ksiegi-test-serwer.pid"; }
  int pidSerwera() const {
    std::ifstream in(plikPid());
    int pid = 0;
    in >> pid;
    return pid;
  }
  std::optional<std::string> argumentyGlownego() const {
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(folder_ + "TQ.log")) return Czytaj(folder_ + "TQ.log");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

 private:
  HostProgram program_;
  std::string folder_;
  std::string schemat_;
};

class SerwerProgramTest : public ::testing::TestWithParam<Backend> {};

TEST_P(SerwerProgramTest, WithoutAYearFolderTheMainProgramMakesOneAndTheConsoleEnds) {
  KonsolaProgram k(GetParam());
  k.glownyProgram();
  for (const char* nazwa : {"Dane/Serwer", "Dane/Temp", "Dane/007"})
    fs::create_directories(k.folder() + nazwa);
  const HostRun przebieg = k.uruchom({"--script", "/dev/null"});
  EXPECT_EQ(przebieg.status, 0) << przebieg.output;
  EXPECT_EQ(przebieg.output, "");
  EXPECT_EQ(k.argumentyGlownego(), "-u\n");
  fs::create_directories(k.folder() + "Dane/2024");
  const HostRun zRokiem = k.uruchom({"--script", "/dev/null"});
  EXPECT_EQ(zRokiem.status, 0) << zRokiem.output;
}

TEST_P(SerwerProgramTest, WithoutAProgramFolderTheConsoleSaysSoAndEnds) {
  KonsolaProgram k(GetParam());
  const std::string inny = k.folder() + "Dane/";
  const HostRun przebieg = k.uruchom({"--script", "/dev/null"}, inny);
  EXPECT_EQ(przebieg.status, 1) << przebieg.output;
  EXPECT_NE(przebieg.output.find("Nie można ustalić katalogu programu"), std::string::npos)
      << przebieg.output;
  EXPECT_FALSE(fs::exists(inny + "ksiegi.sqlite")) << "nothing is made on empty paths";
}

TEST_P(SerwerProgramTest, OnlyAnExactDashDAsTheFirstArgumentSwitchesDiagnosticsOn) {
  const struct {
    std::vector<std::string> argumenty;
    bool diagnostyka;
  } przypadki[] = {{{"-d"}, true}, {{"-D"}, false}, {{"x", "-d"}, false}, {{}, false}};
  for (const auto& p : przypadki) {
    KonsolaProgram k(GetParam());
    fs::create_directories(k.folder() + "Dane/2024");
    std::vector<std::string> argumenty = p.argumenty;
    argumenty.insert(argumenty.end(), {"--script", "/dev/null"});
    const HostRun przebieg = k.uruchom(argumenty);
    EXPECT_EQ(przebieg.status, 0) << przebieg.output;
    // the start-up's trace line, in the program folder's log
    const std::string log = Czytaj(k.folder() + "Raporty/Ksiegi.log");
    EXPECT_EQ(log.find("Serwer programu") != std::string::npos, p.diagnostyka) << log;
  }
}

constexpr const char* kStan = "? AktywneOkno():AktualizujStanSerwera()\nshow\n";

bool Zawiera(const std::string& tekst, const std::string& czesc) {
  return tekst.find(czesc) != std::string::npos;
}

// Started from the console by its supervisor, the server runs and holds its state; the console shows it
// running and refuses administrative mode; the console's Stop ends it by SIGTERM, its pid file goes, and
// the console shows it off.
TEST_P(SerwerProgramTest, TheSupervisorStartsTheServerAndStopsIt) {
  KonsolaProgram k(GetParam());
  k.serwer();
  fs::create_directories(k.folder() + "Dane/2024");
  const HostRun start = k.skrypt("row UZYTK UZYTK = \"ADMIN\"\n? OknoSerwera():Start()\n");
  ASSERT_EQ(start.status, 0) << start.output;
  ASSERT_TRUE(k.czekajNaDziennik(" - Informacja - Serwer uruchomiony\r\n")) << k.dziennik();
  const int pid = k.pidSerwera();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), 0);

  const HostRun dziala = k.skrypt(std::string(kStan) + "? TrybAdministracyjny():wejdz()\n");
  EXPECT_TRUE(Zawiera(dziala.output, "[wyłączone] = \"PRACA\"")) << dziala.output;
  EXPECT_TRUE(Zawiera(dziala.output, "= \"USŁUGA URUCHOMIONA (RĘCZNY)\"")) << dziala.output;
  EXPECT_TRUE(Zawiera(dziala.output,
                      "= \"Nie można przejść do trybu administracyjnego gdy serwer jest uruchomiony.\""))
      << dziala.output;

  const HostRun stop = k.skrypt("? AktywneOkno():AktualizujStanSerwera()\n? OknoSerwera():Stop()\n");
  EXPECT_EQ(stop.status, 0) << stop.output;
  EXPECT_FALSE(fs::exists(k.plikPid()));
  EXPECT_TRUE(Zawiera(k.dziennik(), " - Informacja - Serwer zatrzymany\r\n")) << k.dziennik();
  const HostRun wylaczony = k.skrypt(kStan);
  EXPECT_TRUE(Zawiera(wylaczony.output, "[wyłączone] = \"WYŁĄCZONY\"")) << wylaczony.output;
  EXPECT_TRUE(Zawiera(wylaczony.output, "= \"USŁUGA ZATRZYMANA (RĘCZNY)\"")) << wylaczony.output;
}

// In NAS mode the server runs as the console's program, not a service: the console's Stop writes
// "WYŁĄCZONY" into its free state row, and the server ends on reading it.
TEST_P(SerwerProgramTest, InNasModeTheConsolesStopEndsTheServer) {
  KonsolaProgram k(GetParam());
  k.serwer();
  fs::create_directories(k.folder() + "Dane/2024");
  const HostRun start = k.skrypt(
      "row UZYTK UZYTK = \"ADMIN\"\nrow SERWER NAZWA = \"NAS\", WARTOSC = \"T\"\n? OknoSerwera():Start()\n");
  ASSERT_EQ(start.status, 0) << start.output;
  ASSERT_TRUE(k.czekajNaDziennik(" - Informacja - Serwer uruchomiony w trybie NAS\r\n")) << k.dziennik();
  EXPECT_FALSE(fs::exists(k.plikPid()));
  const HostRun stop = k.skrypt(std::string(kStan) + "? OknoSerwera():Stop()\n");
  EXPECT_TRUE(Zawiera(stop.output, "[wyłączone] = \"PRACA (NAS)\"")) << stop.output;
  EXPECT_TRUE(Zawiera(stop.output, "Serwer został zatrzymany")) << stop.output;
  EXPECT_TRUE(k.czekajNaDziennik(" - Informacja - Serwer zatrzymany z konsoli\r\n")) << k.dziennik();
}

// A server killed outright leaves its pid file and its state behind: neither is taken for a running
// server once the row's lock has gone with it.
TEST_P(SerwerProgramTest, AKilledServerIsSeenStopped) {
  KonsolaProgram k(GetParam());
  k.serwer();
  fs::create_directories(k.folder() + "Dane/2024");
  ASSERT_EQ(k.skrypt("row UZYTK UZYTK = \"ADMIN\"\n? OknoSerwera():Start()\n").status, 0);
  ASSERT_TRUE(k.czekajNaDziennik("Serwer uruchomiony")) << k.dziennik();
  const int pid = k.pidSerwera();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  // the SQL server frees a killed holder's row lock only when it notices the connection closed
  HostRun stan;
  for (int proba = 0; proba < 20; ++proba) {
    stan = k.skrypt(kStan);
    if (Zawiera(stan.output, "[wyłączone] = \"WYŁĄCZONY\"")) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(Zawiera(stan.output, "[wyłączone] = \"WYŁĄCZONY\"")) << stan.output;
  EXPECT_TRUE(Zawiera(stan.output, "= \"USŁUGA ZATRZYMANA (RĘCZNY)\"")) << stan.output;
  EXPECT_TRUE(fs::exists(k.plikPid()));
}

// An administrator's session: the server off and the services' states; the start refused without a
// user, then the server runs and is stopped; a copy made; a bookkeeper enters a document in the main
// program; the restore asks (the data changed after the copy), and after it the document is gone.
TEST_P(SerwerProgramTest, AnAdministratorsCopyPutBackTakesALaterDocumentAway) {
  KonsolaProgram k(GetParam());
  k.serwer();
  fs::create_directories(k.folder() + "Dane/2024");
  const HostRun poczatek = k.skrypt(std::string(kStan) + "? OknoSerwera():Start()\n");
  EXPECT_TRUE(Zawiera(poczatek.output, "[wyłączone] = \"WYŁĄCZONY\"")) << poczatek.output;
  EXPECT_TRUE(Zawiera(poczatek.output, "= \"USŁUGA ZATRZYMANA (RĘCZNY)\"")) << poczatek.output;
  EXPECT_TRUE(Zawiera(poczatek.output, "Przed uruchomieniem serwera należy utworzyć użytkownika"))
      << poczatek.output;
  EXPECT_FALSE(fs::exists(k.plikPid()));
  ASSERT_EQ(k.skrypt("row UZYTK UZYTK = \"ADMIN\"\n? OknoSerwera():Start()\n").status, 0);
  ASSERT_TRUE(k.czekajNaDziennik(" - Informacja - Serwer uruchomiony\r\n")) << k.dziennik();
  ASSERT_EQ(k.skrypt(std::string(kStan) + "? OknoSerwera():Stop()\n").status, 0);
  ASSERT_FALSE(fs::exists(k.plikPid()));

  const HostRun kopia = k.skrypt("start BackUp \"Kopie/kopia.zip\"\n");
  ASSERT_EQ(kopia.status, 0) << kopia.output;
  ASSERT_TRUE(fs::exists(k.folder() + "Kopie/kopia.zip")) << kopia.output;
  const HostRun dokument =
      k.host("row DZIENNIK NUMER_DOK = \"FV/1/2024\", MIES_KS = 3\n? LiczbaWierszy(\"DZIENNIK\")\n");
  ASSERT_EQ(dokument.status, 0) << dokument.output;
  EXPECT_TRUE(Zawiera(dokument.output, "= 1")) << dokument.output;

  const HostRun przywracanie = k.skrypt("start BackDown \"Kopie/kopia.zip\"\nanswer tak\n");
  ASSERT_EQ(przywracanie.status, 0) << przywracanie.output;
  const HostRun po = k.host("? LiczbaWierszy(\"DZIENNIK\")\n");
  ASSERT_EQ(po.status, 0) << po.output;
  EXPECT_TRUE(Zawiera(po.output, "LiczbaWierszy(\"DZIENNIK\") = 0")) << po.output;
}

// The server program's other switches, and a company it must not work on: each outcome in its log.
TEST_P(SerwerProgramTest, TheServerProgramRepairsReportsAndRefusesAsItsLogSays) {
  const struct {
    std::vector<std::string> argumenty;
    bool przerwanePrzywracanie;
    int status;
    const char* wpis;
  } przypadki[] = {
      {{"-nr"}, false, 0, " - Informacja - Naprawa plików serwera zakończona\r\n"},
      {{"-c"}, false, 0, " - Informacja - Konsola serwera: WYŁĄCZONY\r\n"},
      {{"-x"}, false, 1, " - Błąd - Nieznany przełącznik -x\r\n"},
      {{}, true, 1, " - Błąd - Przywracanie kopii bezpieczeństwa nie zostało dokończone"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wpis);
    KonsolaProgram k(GetParam());
    fs::create_directories(k.folder() + "Dane/2024");
    if (p.przerwanePrzywracanie) {
      fs::create_directories(k.folder() + "Dane.przywracanie");
      std::ofstream(k.folder() + "Dane.przywracanie/MANIFEST") << "opis kopii\n";
    }
    const HostRun przebieg = k.uruchom(p.argumenty, {}, "Pellam");
    EXPECT_EQ(przebieg.status, p.status) << przebieg.output;
    EXPECT_TRUE(Zawiera(k.dziennik(), p.wpis)) << k.dziennik();
  }
}

// An administrator's path: a group allowed one window, a user in it with his certificate pair; the host
// as that user opens the window and is refused another; a wrong password opens nothing; the user
// deleted takes his rows and files.
TEST_P(SerwerProgramTest, AnAdministratorsGroupAndUserDecideWhatTheHostOpens) {
  KonsolaProgram k(GetParam());
  fs::create_directories(k.folder() + "Dane/2024");
  const std::string crt = k.dir() + "/jan.crt";
  const std::string key = k.dir() + "/jan.key";
  std::ofstream(crt) << "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
  std::ofstream(key) << "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n";
  const HostRun admin = k.skrypt(
      "row SERWER NAZWA = \"NADAWAJ UPRAWNIENIA\", WARTOSC = \"T\"\n"
      "row FUNKCJE FUNKCJA = \"ListaKont\"\n"
      "row FUNKCJE FUNKCJA = \"ListaKontrahentow\"\n"
      // a call of the window known from another user's rows
      "row KUZYTKOWNIKOW UZYTK = \"wzor\", FUNKCJA = 'Wywołanie w oknie \"ListaKont\" \"Usuń\"'\n"
      "start EdycjaGrupy\n"
      "field Nazwa = Księgowi\n"
      "field Uprawnienia = Nie zezwalaj na używanie funkcji do których nie zdefiniowano uprawnień\n"
      "list focus Funkcja nadrzędna\n"
      "list cell 2, T\n"
      "list\n"
      "list focus Funkcja podrzędna\n"
      "list cell 2, N\n"
      "list\n"
      "press OK\n"
      "answer tak\n"
      "start EdycjaUzytkownika\n"
      "field Nazwa = jan\n"
      "field Hasło = tajne hasło\n"
      "field Grupa = Księgowi\n"
      "field Certyfikat uwierzytelnienia > Certyfikat = " +
      crt +
      "\n"
      "field Certyfikat uwierzytelnienia > Klucz prywatny = " +
      key +
      "\n"
      "press OK\n"
      "answer tak\n");
  ASSERT_EQ(admin.status, 0) << admin.output;
  EXPECT_TRUE(Zawiera(admin.output, ">| ListaKont | ✓ |  |  |")) << admin.output;
  EXPECT_TRUE(Zawiera(admin.output, ">| Usuń |  |  | ✓ |")) << admin.output;
  EXPECT_FALSE(Zawiera(admin.output, "tajne hasło")) << "no line holds the password";
  EXPECT_TRUE(fs::exists(k.folder() + "Dane/Certyfikaty/jan-Uwierzytelnienie.key"));

  const HostRun jan = k.hostJako("jan", "tajne hasło",
                                 "start ListaKont\npress Usuń\nclose\nstart ListaKontrahentow\n"
                                 "? DorvCertyfikaty():pobierz(\"Uwierzytelnienie\", \"crt\")\n");
  EXPECT_EQ(jan.status, 0) << jan.output;
  EXPECT_TRUE(Zawiera(jan.output, "> ListaKont")) << jan.output;
  // a call inside the window he may open, refused by his group's row
  EXPECT_TRUE(Zawiera(jan.output, "! Brak uprawnień do wywołania „Usuń” w oknie „ListaKont”.")) << jan.output;
  EXPECT_TRUE(Zawiera(jan.output, "! Brak uprawnień do otwarcia okna „ListaKontrahentow”.")) << jan.output;
  EXPECT_FALSE(Zawiera(jan.output, "> ListaKontrahentow")) << jan.output;
  EXPECT_TRUE(Zawiera(jan.output, "jan-Uwierzytelnienie.crt")) << "the user's own file:\n" << jan.output;

  const HostRun zle = k.hostJako("jan", "inne", "start ListaKont\n");
  EXPECT_NE(zle.status, 0) << zle.output;
  EXPECT_TRUE(Zawiera(zle.output, "Nieprawidłowa nazwa użytkownika lub hasło.")) << zle.output;
  EXPECT_FALSE(Zawiera(zle.output, "> ListaKont")) << zle.output;

  const HostRun usun = k.skrypt(
      "? EdycjaUzytkownika():usun(\"jan\")\nanswer tak\n? LiczbaWierszy(\"UZYTK\")\n"
      "? LiczbaWierszy(\"KUZYTKOWNIKOW\")\n");
  EXPECT_EQ(usun.status, 0) << usun.output;
  EXPECT_TRUE(Zawiera(usun.output, "i Użytkownik \"jan\" został usunięty.")) << usun.output;
  EXPECT_TRUE(Zawiera(usun.output, "? LiczbaWierszy(\"UZYTK\") = 0")) << usun.output;
  EXPECT_TRUE(Zawiera(usun.output, "? LiczbaWierszy(\"KUZYTKOWNIKOW\") = 1")) << "the other user's row:\n"
                                                                              << usun.output;
  EXPECT_FALSE(fs::exists(k.folder() + "Dane/Certyfikaty/jan-Uwierzytelnienie.key"));
}

// The scripts of tests/konsola, run by the console on a new program folder of each backend.
class SkryptKonsoli : public ::testing::TestWithParam<std::tuple<std::string, Backend>> {};

TEST_P(SkryptKonsoli, Runs) {
  const auto& [nazwa, backend] = GetParam();
  const fs::path skrypt = fs::path(KSIEGI_TESTDATA).parent_path() / "konsola" / (nazwa + ".script");
  KonsolaProgram k(backend);
  fs::create_directories(k.folder() + "Dane/2024");
  const HostRun przebieg = k.uruchom({"--script", skrypt.string()});
  std::string wypis = przebieg.output;
  Zamien(wypis, k.folder(), "…/");
  // the server's name: this computer's, as the field shows it
  Zamien(wypis, "= \"" + NazwaKomputera(), "= \"KOMPUTER");
  // the time a copy was made or the data changed
  wypis = std::regex_replace(wypis, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"),
                             "RRRR-MM-DD GG:MM:SS");
  EXPECT_EQ(przebieg.status, 0) << przebieg.output;
  platform::testing::PorownajZWzorcem(wypis, platform::testing::PlikWzorca(skrypt, backend));
}

std::vector<std::string> Skrypty() {
  std::vector<std::string> nazwy;
  for (const auto& wpis : fs::directory_iterator(fs::path(KSIEGI_TESTDATA).parent_path() / "konsola")) {
    if (wpis.path().extension() == ".script") nazwy.push_back(wpis.path().stem().string());
  }
  std::sort(nazwy.begin(), nazwy.end());
  return nazwy;
}

std::string NazwaBackendu(Backend b) { return b == Backend::Sql ? "Postgres" : "FolderyLat"; }

INSTANTIATE_TEST_SUITE_P(, SerwerProgramTest, ::testing::Values(Backend::YearFolders, Backend::Sql),
                         [](const auto& info) { return NazwaBackendu(info.param); });
INSTANTIATE_TEST_SUITE_P(, SkryptKonsoli,
                         ::testing::Combine(::testing::ValuesIn(Skrypty()),
                                            ::testing::Values(Backend::YearFolders, Backend::Sql)),
                         [](const auto& info) {
                           return std::get<0>(info.param) + "_" + NazwaBackendu(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace serwer
