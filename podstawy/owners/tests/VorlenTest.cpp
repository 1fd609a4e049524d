// The annual-settlement bridge and its launcher against a stand-in program of ours (a shell script that
// writes its arguments, one a line, beside itself): where an edition lies, its start with the data
// folder and the caller's arguments unchanged, the statement files listed, read and sorted, the printing
// to PDF and its failures, and the launcher's tree, opening and deletion, on both backends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/core/ZapisWartosci.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/OpenWeb.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wzorzec.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEROZGALEZIONE.h"
#include "podstawy/owners/VQBinEksport.h"
#include "podstawy/owners/VQZestawFormularzy.h"
#include "podstawy/owners/Vorlen.h"
#include "podstawy/owners/VorlenLauncher.h"

namespace podstawy {
namespace {

namespace fs = std::filesystem;
using platform::Array;
using platform::DialogKind;
using platform::Value;
namespace W = kolumny::WSPOLNIK;

// A program that writes its arguments, one a line, into "<itself>.args" (whole, or not at all); then
// runs the rest of its text.
void StandIn(const std::string& sciezka, const std::string& dalej = "") {
  fs::create_directories(fs::path(sciezka).parent_path());
  std::ofstream(sciezka) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"\n"
                            "mv \"$0.tmp\" \"$0.args\"\n"
                         << dalej;
  ::chmod(sciezka.c_str(), 0755);
}

std::string Czytaj(const std::string& plik) {
  std::ifstream in(plik, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// What the detached program wrote; "" when it wrote nothing (ctest's own time-out ends a hang).
std::string Argumenty(const std::string& program) {
  const std::string plik = program + ".args";
  for (int i = 0; i < 6000 && !fs::exists(plik); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return Czytaj(plik);
}

// A statement file of the outside program: the header and the data sequence from "Wersja" on.
void Zestawienie(const std::string& plik, int wersja, const std::string& id, const std::string& opis,
                 const std::string& imie, const std::string& nazwisko, const std::string& zmiana) {
  fs::create_directories(fs::path(plik).parent_path());
  auto naglowek = std::make_shared<VQZestawFormularzy>();
  naglowek->dataModyfikacji = zmiana;
  VQBinEksport dane;
  for (const Value& v : {Value("Wersja"), Value(wersja), Value("x"), Value(id), Value("PIT-37"), Value(opis),
                         Value("2024"), Value("y"), Value(imie), Value(nazwisko), Value("dalej")})
    dane.Zapisz(v);
  std::ofstream(plik, std::ios::binary) << platform::VAR2BIN(
      Value(Array{Value(std::static_pointer_cast<platform::Object>(naglowek)), dane.Dane()}));
}

// The host's folders and the user's settings (the registry's file) in a folder of the test's own.
class VorlenBezDanych : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host().KatalogProgramu = program_.path();
    platform::host().KatalogKorzenia = dane_.path();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config) config_ = config;
    ::setenv("XDG_CONFIG_HOME", program_.file("config").c_str(), 1);
  }
  void TearDown() override {
    if (config_) {
      ::setenv("XDG_CONFIG_HOME", config_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    platform::Clock::reset();
    platform::Diagnostyka::wlaczona = false;
  }
  void rejestr(const std::string& tekst) const {
    fs::create_directories(program_.file("config/ksiegi"));
    program_.write("config/ksiegi/Rejestr.ini", tekst);
  }
  std::string folder2024() const { return dane_.path() + "2024/Vorlen/"; }

  platform::HostScope h_;
  platform::TempFolder program_;
  platform::TempFolder dane_;
  std::optional<std::string> config_;
};

TEST_F(VorlenBezDanych, GdzieLezyWydanieRoku) {
  rejestr("[HKEY_CURRENT_USER\\Software\\Vorlen 2017]\nInstPath=" + program_.file("rok2017") +
          "\n[HKEY_CURRENT_USER\\Software\\Vorlen 2024]\nInstPath=/opt/vorlen\n");
  EXPECT_EQ(Vorlen::instPath(2017), program_.file("rok2017"));
  EXPECT_EQ(Vorlen::instPath(2016), "");
  platform::Clock::set([] { return std::chrono::system_clock::from_time_t(1740000000); });  // 2025
  EXPECT_EQ(Vorlen::instPath(), "/opt/vorlen");

  // 2018 on: the program folder only; before: the registry's folder only.
  EXPECT_FALSE(Vorlen::jestZainstalowane(2018));
  EXPECT_FALSE(Vorlen::jestZainstalowane(2017));
  StandIn(program_.file("Vq2018.exe"));
  StandIn(program_.file("rok2017/Rok.exe"));
  StandIn(program_.file("rok2016/Rok.exe"));
  EXPECT_TRUE(Vorlen::jestZainstalowane(2018));
  EXPECT_TRUE(Vorlen::jestZainstalowane(2017));
  EXPECT_FALSE(Vorlen::jestZainstalowane(2016));
  EXPECT_FALSE(Vorlen::jestZainstalowane(2019));
}

TEST_F(VorlenBezDanych, ArgumentyDochodzaBezZmian) {
  const std::string program = program_.file("Vq2024.exe");
  StandIn(program);
  const Array argumenty{Value("C:\\Zeznania\\Łódź \"stare\".pit"),
                        Value(Array{Value("tqwnazwisko"), Value("Żółć-O'Brien $(ls) `x`")}), Value(7),
                        Value(Array{Value("tylko jeden")})};
  platform::ScriptedDialogs cisza;
  cisza.strict();
  ASSERT_TRUE(Vorlen::uruchom(2024, argumenty));
  EXPECT_EQ(
      Argumenty(program),
      "-f\n" + dane_.path() + "\nC:\\Zeznania\\Łódź \"stare\".pit\n-tqwnazwisko\nŻółć-O'Brien $(ls) `x`\n");
  // Diagnostics put "-d" first; an edition before 2018 gets no arguments at all.
  fs::remove(program + ".args");
  platform::Diagnostyka::wlaczona = true;
  ASSERT_TRUE(Vorlen::uruchom(2024));
  EXPECT_EQ(Argumenty(program), "-d\n-f\n" + dane_.path() + "\n");
  rejestr("[HKEY_CURRENT_USER\\Software\\Vorlen 2017]\nInstPath=" + program_.file("rok2017") + "\n");
  StandIn(program_.file("rok2017/Rok.exe"));
  ASSERT_TRUE(Vorlen::uruchom(2017, argumenty));
  EXPECT_EQ(Argumenty(program_.file("rok2017/Rok.exe")), "");
}

TEST_F(VorlenBezDanych, BrakProgramuIStronaPobrania) {
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "Program Vorlen 2025 nie jest zainstalowany"},
         {DialogKind::Niepowodzenie, "Program Vorlen 2016 nie jest zainstalowany"}});
    dialogi.strict();
    EXPECT_FALSE(Vorlen::uruchom(2025));
    EXPECT_FALSE(Vorlen::uruchom(2016));
  }
  // The page goes to the desktop's opener of PATH.
  const char* path = std::getenv("PATH");
  const std::string dawny = path ? path : "";
  StandIn(program_.file("bin/xdg-open"));
  ::setenv("PATH", (program_.file("bin") + ":" + dawny).c_str(), 1);
  const bool otwarta = Vorlen::pobierz();
  ::setenv("PATH", dawny.c_str(), 1);
  ASSERT_TRUE(otwarta);
  EXPECT_EQ(Argumenty(program_.file("bin/xdg-open")), "https://www.korvane.pl/vorlen\n");
}

TEST_F(VorlenBezDanych, ZestawieniaRoku) {
  const std::string f = folder2024();
  Zestawienie(f + "a.pit", 25, "ID1", "Zeznanie roczne", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(f + "kopia-a.pit", 25, "ID1", "Zeznanie roczne", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(f + "b.PIT", 30, "ID0", "Korekta", "Jan", "Kowalski", "02.04.2025 11:00:00");
  Zestawienie(f + "c.pit", 25, "", "Bez id 1", "Anna", "Nowak", "2025");
  Zestawienie(f + "d.pit", 25, "", "Bez id 2", "Anna", "Nowak", "2025");
  Zestawienie(f + "stara.pit", 24, "ID9", "Stara", "Jan", "Kowalski", "2025-01-01 09:00:00");
  Zestawienie(f + "nie-pit.txt", 25, "ID8", "Inna", "Jan", "Kowalski", "2025-01-01 09:00:00");
  std::ofstream(f + "zepsuta.pit") << "nie jest zapisem";
  // A header of another class and a plain first element are no statements.
  std::ofstream(f + "obca.pit", std::ios::binary) << platform::VAR2BIN(
      Value(Array{Value("VQZestawFormularzy"), Value(Array{Value("Wersja"), Value(25)})}));

  const auto pliki = [](const Array& wpisy) {
    std::string s;
    for (const Value& w : wpisy)
      s += fs::path(Vorlen::ZInfoZestawieniaPlik(w.asArray())).filename().string() + " ";
    return s;
  };
  const Array wszystkie = Vorlen::WczytajInformacjeOZestawieniach(2024, true);
  // Kowalski's copies: paths of different length with the same time, the shorter first.
  for (const std::string& p : {f + "a.pit", f + "kopia-a.pit"}) {
    fs::last_write_time(p, fs::last_write_time(f + "b.PIT"));
  }
  EXPECT_EQ(pliki(Vorlen::WczytajInformacjeOZestawieniach(2024, true)),
            "b.PIT a.pit kopia-a.pit c.pit d.pit ")
      << pliki(wszystkie);
  // Copies of one statement: the first only; statements without identifier are no one's copies.
  EXPECT_EQ(pliki(Vorlen::WczytajInformacjeOZestawieniach(2024)), "b.PIT a.pit c.pit d.pit ");
  // The later file first when the times differ.
  fs::last_write_time(f + "kopia-a.pit", fs::last_write_time(f + "a.pit") + std::chrono::hours(1));
  EXPECT_EQ(pliki(Vorlen::WczytajInformacjeOZestawieniach(2024)), "b.PIT kopia-a.pit c.pit d.pit ");

  // Copies whose paths are of equal length: the greater time of the last change first, whatever the
  // files' own times say.
  const std::string g = dane_.path() + "2025/Vorlen/";
  Zestawienie(g + "x2.pit", 25, "ID5", "Nowsza", "Jan", "Kowalski", "2025-02-01 08:00:00");
  Zestawienie(g + "x1.pit", 25, "ID5", "Starsza", "Jan", "Kowalski", "2025-01-01 08:00:00");
  fs::last_write_time(g + "x1.pit", fs::last_write_time(g + "x2.pit") + std::chrono::hours(1));
  EXPECT_EQ(pliki(Vorlen::WczytajInformacjeOZestawieniach(2025, true)), "x2.pit x1.pit ");

  const Value wpis = Vorlen::WczytajInformacjeOZestawieniu(f + "b.PIT");
  ASSERT_TRUE(wpis.isArray());
  const Array oczekiwany{Value(3),           Value("Kowalski Jan"), Value("Jan Kowalski"),
                         Value("PIT-37"),    Value("Korekta"),      Value("2024"),
                         Value(f + "b.PIT"), Value("ID0"),          Value("02.04.2025 11:00:00"),
                         Value("Jan"),       Value("Kowalski")};
  EXPECT_EQ(wpis, Value(oczekiwany));
  EXPECT_EQ(Vorlen::ZInfoZestawieniaInformacja(wpis.asArray()), "Korekta");
  EXPECT_EQ(Vorlen::ZInfoZestawieniaDataModyfikacji(wpis.asArray()), platform::Date::fromYmd(2025, 4, 2));
  EXPECT_EQ(
      Vorlen::ZInfoZestawieniaDataModyfikacji(Vorlen::WczytajInformacjeOZestawieniu(f + "a.pit").asArray()),
      platform::Date::fromYmd(2025, 3, 1));
  // Without a blank the whole text is read: "2025" is no date.
  EXPECT_TRUE(
      Vorlen::ZInfoZestawieniaDataModyfikacji(Vorlen::WczytajInformacjeOZestawieniu(f + "c.pit").asArray())
          .isEmpty());
  for (const char* zly : {"stara.pit", "zepsuta.pit", "obca.pit", "brak.pit"})
    EXPECT_EQ(Vorlen::WczytajInformacjeOZestawieniu(f + zly), Value()) << zly;
  EXPECT_TRUE(Vorlen::WczytajInformacjeOZestawieniach(2023).empty());
}

TEST_F(VorlenBezDanych, DrukDoPdf) {
  const std::string zestawienie = folder2024() + "a.pit";
  const std::string pdf = dane_.path() + "zeznanie z UPO.pdf";
  const std::string program = program_.file("Vq2024.exe");
  const struct {
    const char* dalej;
    const char* komunikat;  // nullptr: printed
  } przypadki[] = {
      {"while [ \"$1\" != -pdf ]; do shift; done; echo PDF > \"$2\"\n", nullptr},
      {"exit 3\n", "nie wydrukował zestawienia (kod zakończenia 3)"},
      {"exit 0\n", "nie utworzył pliku "},
  };
  for (const auto& p : przypadki) {
    fs::remove(pdf);
    StandIn(program, p.dalej);
    platform::ScriptedDialogs dialogi;
    dialogi.strict();
    if (p.komunikat) dialogi.expect({DialogKind::Niepowodzenie, p.komunikat});
    EXPECT_EQ(Vorlen::DrukujZestawienieIUPODoPDF(2024, zestawienie, pdf), p.komunikat == nullptr) << p.dalej;
    std::string oczekiwane = "-f\n" + dane_.path();
    oczekiwane += "\n-pdf\n" + pdf;
    oczekiwane += "\n" + zestawienie + "\n";
    EXPECT_EQ(Czytaj(program + ".args"), oczekiwane);
  }
  // A PDF left from before that the run does not write again is no answer.
  std::ofstream(pdf) << "stary";
  fs::last_write_time(pdf, fs::last_write_time(pdf) - std::chrono::hours(1));
  platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie utworzył pliku"}});
  EXPECT_FALSE(Vorlen::DrukujZestawienieIUPODoPDF(2024, zestawienie, pdf));
  fs::remove(program);
  platform::ScriptedDialogs brak({{DialogKind::Niepowodzenie, "nie jest zainstalowany"}});
  EXPECT_FALSE(Vorlen::DrukujZestawienieIUPODoPDF(2024, zestawienie, pdf));
}

class VorlenLauncherTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().KatalogProgramu = program_.path();
    StandIn(program_.file("Vq2024.exe"));
  }
  static void osoba(const char* imie, const char* nazwisko) {
    platform::testing::DopiszWiersz(
        "WSPOLNIK",
        {{W::IMIE, imie}, {W::NAZWISKO, nazwisko}, {W::NIP, "526-104-08-28"}, {W::PESEL, "80010112345"}});
  }
  std::string plik(const std::string& nazwa) const { return root() + "2024/Vorlen/" + nazwa; }
  // The tree's items as the window shows them, a line each.
  static std::string drzewo(const VorlenLauncher& okno) {
    std::ostringstream tekst;
    okno.describe(tekst);
    std::istringstream linie(tekst.str());
    std::string wynik;
    for (std::string linia; std::getline(linie, linia);) {
      const size_t od = linia.find_first_not_of(' ');
      if (od != std::string::npos && linia.size() > od + 1 && (linia[od] == '-' || linia[od] == '>') &&
          linia[od + 1] == ' ')
        wynik += linia.substr(6) + "\n";  // the list lies on the drawing area
    }
    return wynik;
  }
  static platform::POLEROZGALEZIONE& lista(const VorlenLauncher& okno) {
    for (const auto& c : okno.drawingArea().children()) {
      if (auto* l = dynamic_cast<platform::POLEROZGALEZIONE*>(c.get())) return *l;
    }
    throw std::logic_error("bez listy");
  }
  static bool usunWlaczone(const VorlenLauncher& okno) {
    std::ostringstream tekst;
    okno.describe(tekst);
    const std::string s = tekst.str();
    const size_t przycisk = s.find("\"Usuń\"");
    return s.substr(przycisk, s.find('\n', przycisk) - przycisk).find("[wyłączone]") == std::string::npos;
  }

  platform::TempFolder program_;
};

TEST_P(VorlenLauncherTest, DrzewoOsobIZestawien) {
  {
    VorlenLauncher puste;
    EXPECT_EQ(puste.title(), "Vorlen 2024");
    EXPECT_EQ(drzewo(puste), "> Uruchom program Vorlen 2024\n");
    EXPECT_FALSE(usunWlaczone(puste));
  }
  osoba("Jan", "Kowalski");
  osoba("Łucja", "Żak");
  osoba("Łucja", "Żak");
  osoba("Ewa", "Bez");
  Zestawienie(plik("a.pit"), 25, "ID1", "Zeznanie", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(plik("kopia-a.pit"), 25, "ID1", "Zeznanie", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(plik("b.pit"), 25, "ID2", "Korekta", "Jan", "Kowalski", "2025-04-01 10:00:00");
  Zestawienie(plik("c.pit"), 25, "", "Bez id", "Jan", "Kowalski", "2025-05-01 10:00:00");
  Zestawienie(plik("obcy.pit"), 25, "ID3", "Obcego", "Piotr", "Obcy", "2025-05-01 10:00:00");
  VorlenLauncher okno(2024);
  EXPECT_EQ(drzewo(okno),
            "> Uruchom program Vorlen 2024\n"
            "- Utwórz nowe zeznanie dla Ewa Bez\n"
            "- Dla Jan Kowalski\n"
            "  - Bez id (2025-05-01 10:00:00)\n"
            "  - Zeznanie (2025-03-01 10:00:00)\n"
            "  - Korekta (2025-04-01 10:00:00)\n"
            "  - Dodaj nowe zeznanie\n"
            "- Dla Piotr Obcy\n"
            "  - Obcego (2025-05-01 10:00:00)\n"
            "- Dla Łucja Żak\n"
            "  - Dodaj nowe zeznanie\n"
            "  - Dodaj nowe zeznanie\n")
      << drzewo(okno);
  // Only a statement may be deleted; a branch's heading opens nothing.
  auto& lista = VorlenLauncherTest::lista(okno);
  lista.mark("Korekta (2025-04-01 10:00:00)");
  EXPECT_TRUE(usunWlaczone(okno));
  lista.mark("Dla Jan Kowalski");
  EXPECT_FALSE(usunWlaczone(okno));
  platform::ScriptedDialogs cisza;
  cisza.strict();
  lista.open();
  EXPECT_TRUE(okno.status() == 1);
  EXPECT_FALSE(fs::exists(program_.file("Vq2024.exe.args")));
}

TEST_P(VorlenLauncherTest, NoweZeznanieOsobyIZestawienie) {
  osoba("Łucja", "Żak");
  Zestawienie(plik("a.pit"), 25, "ID1", "Zeznanie", "Jan", "Kowalski", "2025-03-01 10:00:00");
  platform::ScriptedDialogs cisza;
  cisza.strict();
  {
    VorlenLauncher okno;
    auto& lista = VorlenLauncherTest::lista(okno);
    lista.mark("Utwórz nowe zeznanie dla Łucja Żak");
    lista.open();
    EXPECT_TRUE(okno.isDestroyed());
  }
  const std::string argumenty = Argumenty(program_.file("Vq2024.exe"));
  EXPECT_TRUE(std::regex_match(argumenty, std::regex("-f\n" + root() +
                                                     "\n-tquid\nLucja Zak 20[0-9]{17}\n-tqwimie\nŁucja\n"
                                                     "-tqwnazwisko\nŻak\n-tqwnip\n526-104-08-28\n"
                                                     "-tqwpesel\n80010112345\n")))
      << argumenty;
  fs::remove(program_.file("Vq2024.exe.args"));
  VorlenLauncher okno;
  auto& lista = VorlenLauncherTest::lista(okno);
  lista.mark("Zeznanie (2025-03-01 10:00:00)");
  okno.button("Otwórz").press();
  EXPECT_EQ(Argumenty(program_.file("Vq2024.exe")), "-f\n" + root() + "\n" + plik("a.pit") + "\n");
}

TEST_P(VorlenLauncherTest, UsuniecieWszystkichKopii) {
  Zestawienie(plik("a.pit"), 25, "ID1", "Zeznanie", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(plik("kopia-a.pit"), 25, "ID1", "Zeznanie", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(plik("c.pit"), 25, "", "Bez id", "Jan", "Kowalski", "2025-05-01 10:00:00");
  Zestawienie(plik("d.pit"), 25, "", "Bez id", "Jan", "Kowalski", "2025-05-01 10:00:00");
  VorlenLauncher okno;
  auto& lista = VorlenLauncherTest::lista(okno);
  const std::string pytanie = "Czy jesteś pewien że chcesz usunąć wybrane zestawienie?";
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, pytanie, false}});
    lista.mark("Zeznanie (2025-03-01 10:00:00)");
    okno.button("Usuń").press();
  }
  EXPECT_TRUE(fs::exists(plik("a.pit")) && fs::exists(plik("kopia-a.pit")));
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, pytanie, true}, {DialogKind::Pytanie, pytanie, true}});
    okno.button("Usuń").press();
    EXPECT_FALSE(fs::exists(plik("a.pit")) || fs::exists(plik("kopia-a.pit")));
    // A statement without identifier goes alone.
    lista.mark("Bez id (2025-05-01 10:00:00)");
    okno.button("Usuń").press();
  }
  EXPECT_EQ(fs::exists(plik("c.pit")) + fs::exists(plik("d.pit")), 1);
  EXPECT_EQ(drzewo(okno),
            "> Uruchom program Vorlen 2024\n- Dla Jan Kowalski\n  - Bez id (2025-05-01 10:00:00)\n");
  // A file that stays is named (a folder with a file in it: no one may remove that as a file).
  const std::string zostaje = fs::exists(plik("c.pit")) ? plik("c.pit") : plik("d.pit");
  fs::remove(zostaje);
  fs::create_directories(zostaje + "/w-srodku");
  lista.mark("Bez id (2025-05-01 10:00:00)");
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Pytanie, pytanie, true}, {DialogKind::Niepowodzenie, "Nie usunięto plików zestawienia"}});
  okno.button("Usuń").press();
  dialogi.finish();
  EXPECT_NE(dialogi.asked().back().request.text.find(zostaje), std::string::npos);
}

// A bookkeeper's session in the host: the program of 2024 is a stand-in in the host's own program
// folder (a copy of the host beside the build's libraries), that of 2025 is missing.
TEST_P(VorlenLauncherTest, WGospodarzu) {
  osoba("Jan", "Kowalski");
  osoba("Anna", "Nowak");
  Zestawienie(plik("zeznanie.pit"), 25, "ID1", "Zeznanie roczne", "Jan", "Kowalski", "2025-03-01 10:00:00");
  Zestawienie(plik("zeznanie-kopia.pit"), 25, "ID1", "Zeznanie roczne", "Jan", "Kowalski",
              "2025-03-01 10:00:00");
  const fs::path bin = platform::testing::HostProgram::bin();
  fs::create_directories(program_.file("bin"));
  fs::copy_file(bin / "host", program_.file("bin/host"));
  fs::create_directory_symlink(bin.parent_path() / "lib", program_.file("lib"));
  const std::string skrypt = root() + "vorlen.script";
  fs::copy_file(std::string(KSIEGI_TESTDATA) + "/vorlen.script", skrypt);
  std::vector<std::string> argumenty{"--company", root(), "--year",   "2024",
                                     "--month",   "3",    "--script", skrypt};
  if (isSql())
    argumenty.insert(argumenty.end(),
                     {"--pg", platform::testing::TestCompany::pgConninfo(), "--schema", schema()});
  const platform::testing::HostRun przebieg =
      platform::testing::HostProgram(GetParam()).run(argumenty, "", program_.file("bin/host"));
  ASSERT_EQ(przebieg.status, 0) << przebieg.output;
  std::string wypis = przebieg.output.substr(przebieg.output.find("> VorlenLauncher"));
  wypis = platform::Replace(platform::Replace(wypis, root(), "@FIRMA@"), program_.path(), "@PROGRAM@");
  platform::testing::PorownajZWzorcem(wypis, std::string(KSIEGI_TESTDATA) + "/vorlen.expected");

  const std::string nowe = Argumenty(program_.file("Vq2024.exe"));
  EXPECT_TRUE(std::regex_match(nowe, std::regex("-f\n" + root() +
                                                "\n-tquid\nJan Kowalski [0-9]{19}\n-tqwimie\nJan\n"
                                                "-tqwnazwisko\nKowalski\n-tqwnip\n526-104-08-28\n"
                                                "-tqwpesel\n80010112345\n")))
      << nowe;
  EXPECT_FALSE(fs::exists(program_.file("Vq2025.exe.args")));
  EXPECT_FALSE(fs::exists(plik("zeznanie.pit")) || fs::exists(plik("zeznanie-kopia.pit")));
}

KSIEGI_BOTH_BACKENDS(VorlenLauncherTest);

}  // namespace
}  // namespace podstawy
