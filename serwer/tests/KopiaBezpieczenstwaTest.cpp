// Backup and restore on both backends: a copy put back gives every row and file byte for byte; a
// damaged, altered or foreign archive is refused before anything changes; a failed copy is never
// reported as made; a restore stopped past its mark is finished, one stopped before it changes nothing.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/Crypto.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ZnacznikPrzywracania.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/PelnyDysk.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/ServerConnection.h"
#include "platform/testing/TempFolder.h"
#include "serwer/ArchiwumKopii.h"
#include "serwer/BackDown.h"
#include "serwer/BackUp.h"
#include "serwer/KopiaDanych.h"
#include "serwer/PrzywracanieKopii.h"
#include "serwer/TrybAdministracyjny.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/Wersja.h"
#include "serwer/tests/dictionary/TKOPIA.h"
#include "serwer/tests/dictionary/TKOPIAROK.h"

namespace fs = std::filesystem;

namespace serwer {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::testing::ChildLink;
using platform::testing::ChildProcess;
using platform::testing::DopiszWiersz;
using platform::testing::n;
namespace r = kolumny::TKOPIA;
namespace y = kolumny::TKOPIAROK;

std::string Czytaj(const std::string& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Zapisz(const std::string& sciezka, const std::string& bajty) {
  fs::create_directories(fs::path(sciezka).parent_path());
  std::ofstream(sciezka, std::ios::binary) << bajty;
}

class KopiaBezpieczenstwaTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    company().createYear(2024);
    archiwum_ = kopie_.file("kopia.zip");
  }
  void TearDown() override {
    if (!IsSkipped()) TrybAdministracyjny::opusc();
    DataTest::TearDown();
  }

  // Rows of both tables and the company's own files (the databases' rows are compared by stan()).
  void wypelnij() {
    DopiszWiersz("TKOPIA", {{r::NAZWA, "ALFA"}, {r::KWOTA, n("12.50")}, {r::UWAGI, "zażółć gęślą jaźń"}});
    DopiszWiersz("TKOPIA", {{r::NAZWA, "BETA"}, {r::KWOTA, n("-3.01")}});
    for (int i = 1; i <= 40; ++i)
      DopiszWiersz("TKOPIAROK", {{y::NUMER, "FA/" + std::to_string(i)}, {y::KWOTA, n("100.01")}}, 2024);
    Zapisz(root() + "Wydruki/Dziennik.pdf", std::string("%PDF-1.4\n\0\xff binary", 18));
    Zapisz(root() + "Certyfikaty/Jan.key", "klucz");
  }

  // What the company holds: each table's rows as text, and each file outside the databases.
  std::map<std::string, std::string> stan() {
    std::map<std::string, std::string> wynik;
    const struct {
      const char* tabela;
      const char* zapytanie;
      std::vector<const char*> kolumny;
    } tabele[] = {
        {"TKOPIA", "SELECT * FROM TKOPIA ORDER BY NAZWA", {"NAZWA", "KWOTA", "UWAGI"}},
        {"TKOPIAROK", "SELECT * FROM TKOPIAROK WHERE ROK=2024 ORDER BY NUMER", {"NUMER", "KWOTA"}},
    };
    for (const auto& t : tabele) {
      std::string wiersze;
      if (platform::Xql(t.zapytanie)) {
        do {
          for (const char* kolumna : t.kolumny) wiersze += platform::FieldGet(kolumna).toText() + "|";
          wiersze += "\n";
        } while (platform::XqlNext());
        platform::XqlClose();
      }
      wynik[t.tabela] = wiersze;
    }
    for (const char* plik : {"Wydruki/Dziennik.pdf", "Certyfikaty/Jan.key", "Wydruki/Nowy.pdf"}) {
      std::error_code ec;
      wynik[plik] = fs::exists(root() + plik, ec) ? Czytaj(root() + plik) : "(brak)";
    }
    return wynik;
  }

  // Every later change a restore must undo: rows added, changed and deleted, files changed and added.
  void zmien() {
    DopiszWiersz("TKOPIA", {{r::NAZWA, "GAMMA"}});
    ASSERT_TRUE(platform::Xql("FROM TKOPIAROK WHERE ROK=2024 AND NUMER={1}", {platform::Value("FA/7")}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut("KWOTA", platform::Value(n("1")));
    platform::RecUnlock();
    platform::XqlClose();
    ASSERT_TRUE(platform::Xql("FROM TKOPIA WHERE NAZWA={1}", {platform::Value("BETA")}));
    ASSERT_TRUE(platform::XqlDeleteRecord("TKOPIA"));
    platform::XqlClose();
    Zapisz(root() + "Wydruki/Dziennik.pdf", "inny");
    Zapisz(root() + "Wydruki/Nowy.pdf", "nowy");
  }

  std::string zrobKopie() {
    BackUp kopia;
    return kopia.uruchom(archiwum_);
  }
  std::string przywroc(const std::string& plik) {
    BackDown przywracanie;
    return przywracanie.uruchom(plik);
  }

  platform::TempFolder kopie_;
  std::string archiwum_;
};

TEST_P(KopiaBezpieczenstwaTest, ARestoredCopyGivesBackEveryRowAndFile) {
  wypelnij();
  const auto przed = stan();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Kopia bezpieczeństwa została zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  EXPECT_TRUE(fs::exists(archiwum_));
  EXPECT_FALSE(fs::exists(archiwum_ + ".part"));
  EXPECT_FALSE(TrybAdministracyjny::wlaczony());
  zmien();
  ASSERT_NE(stan(), przed);
  {
    // the year's data changed after the copy: asked first, and no changes nothing
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Dane zmieniono po wykonaniu kopii", false}});
    EXPECT_EQ(przywroc(archiwum_), "");
  }
  EXPECT_NE(stan(), przed);
  platform::host().KatalogRdzenia = root() + "inny rdzeń/";
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy przywrócić kopię?", true},
                             {DialogKind::Powiadomienie, "Przywrócono kopię bezpieczeństwa"}});
    ASSERT_EQ(przywroc(archiwum_), "");
  }
  EXPECT_EQ(stan(), przed);
  EXPECT_FALSE(TrybAdministracyjny::wlaczony());
  EXPECT_EQ(platform::host().KatalogRdzenia, platform::host().KatalogProgramu + "Reror/Serwer/")
      << "whatever it was before the run";
  EXPECT_FALSE(fs::exists(PrzywracanieKopii(root(), platform::CompanyBackend(root())).katalogPrzywracania()));
}

// An archive damaged or made to harm: refused with a message before anything of the company changes,
// and nothing written outside the data.
TEST_P(KopiaBezpieczenstwaTest, ADamagedOrForeignArchiveIsRefusedAndNothingChanges) {
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const std::string dobre = Czytaj(archiwum_);
  const Manifest manifest = OdczytArchiwum(archiwum_).manifest();
  zmien();
  const auto przed = stan();
  // An archive of the given entries (name, bytes), with the server's part where the copy has one, and
  // a manifest of its own, made as a hand-made archive would be (the console's writer makes none such).
  auto spreparuj = [&](std::vector<std::pair<std::string, std::string>> wpisy, Manifest m) {
    std::string plik = kopie_.file("spreparowana.zip");
    fs::remove(plik);
    if (m.dane == "PostgreSQL") wpisy.emplace_back(kZrzutSQL, "SELECT 1;\n");
    m.pliki.clear();
    for (const auto& [nazwa, bajty] : wpisy) {
      std::string hex;
      for (const unsigned char c : platform::crypto::Sha256(bajty)) {
        static constexpr char kCyfry[] = "0123456789abcdef";
        hex += kCyfry[c >> 4];
        hex += kCyfry[c & 15];
      }
      m.pliki.push_back({nazwa, hex, bajty.size()});
    }
    wpisy.emplace_back(kNazwaManifestu, m.tekst());
    int blad = 0;
    zip_t* zip = zip_open(plik.c_str(), ZIP_CREATE, &blad);
    EXPECT_NE(zip, nullptr);
    for (const auto& [nazwa, bajty] : wpisy)
      zip_file_add(zip, nazwa.c_str(), zip_source_buffer(zip, bajty.data(), bajty.size(), 0), 0);
    EXPECT_EQ(zip_close(zip), 0);
    return plik;
  };
  Manifest nowsza = manifest;
  nowsza.wersja = "2999.1.0.1";
  Manifest obca = manifest;
  obca.firma = "0123456789abcdef0123456789abcdef";
  const size_t polowa = dobre.size() / 2;
  std::string zmieniony = dobre;
  zmieniony[polowa] = static_cast<char>(zmieniony[polowa] ^ 0x55);
  const struct {
    const char* nazwa;
    std::function<std::string()> archiwum;
    const char* komunikat;
  } przypadki[] = {
      {"obcięte",
       [&] {
         Zapisz(kopie_.file("obciete.zip"), dobre.substr(0, polowa));
         return kopie_.file("obciete.zip");
       },
       "nie jest poprawną kopią"},
      {"zmieniony bajt",
       [&] {
         Zapisz(kopie_.file("zmienione.zip"), zmieniony);
         return kopie_.file("zmienione.zip");
       },
       "nie jest poprawną kopią"},
      {"nie archiwum",
       [&] {
         Zapisz(kopie_.file("tekst.zip"), "to nie jest archiwum");
         return kopie_.file("tekst.zip");
       },
       "nie jest poprawną kopią"},
      {"wyjście poza katalog",
       [&] {
         return spreparuj({{"Dane/../../wyszedl", "x"}}, manifest);
       },
       "niedozwolona nazwa wpisu"},
      {"ścieżka bezwzględna",
       [&] {
         return spreparuj({{"/tmp/wyszedl", "x"}}, manifest);
       },
       "niedozwolona nazwa wpisu"},
      {"wpis spoza danych",
       [&] {
         return spreparuj({{"Inne/plik", "x"}}, manifest);
       },
       "niedozwolona nazwa wpisu"},
      {"nowsza wersja",
       [&] {
         return spreparuj({{"Dane/plik", "x"}}, nowsza);
       },
       "nowsza wersja programu"},
      {"inna firma",
       [&] {
         return spreparuj({{"Dane/plik", "x"}}, obca);
       },
       "z innej firmy"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string plik = p.archiwum();
    std::string komunikat;
    {
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
      komunikat = przywroc(plik);
    }
    EXPECT_TRUE(komunikat.starts_with("Kopia bezpieczeństwa nie została przywrócona: ")) << komunikat;
    EXPECT_NE(komunikat.find(p.komunikat), std::string::npos) << komunikat;
    EXPECT_EQ(stan(), przed);
    EXPECT_FALSE(fs::exists("/tmp/wyszedl"));
    EXPECT_FALSE(fs::exists(root() + "plik"));
    EXPECT_FALSE(TrybAdministracyjny::wlaczony());
  }
}

// A backup whose disk fills up at the moment the limit gives.
class KopiaNaPelnyDysk : public BackUp {
 public:
  explicit KopiaNaPelnyDysk(rlim_t bajty) : bajty_(bajty) {}
  void przedRozpoczeciem() override {
    BackUp::przedRozpoczeciem();
    dysk_.emplace(bajty_);
  }
  void poZakonczeniu() override { dysk_.reset(); }

 private:
  rlim_t bajty_;
  std::optional<platform::testing::PelnyDysk> dysk_;
};

// A backup that cannot be written whole is reported as failed and leaves no file under either name.
TEST_P(KopiaBezpieczenstwaTest, AFailedCopyIsNeverReportedAsMade) {
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const auto rozmiar = static_cast<rlim_t>(fs::file_size(archiwum_));
  fs::remove(archiwum_);
  Zapisz(kopie_.file("plik"), "x");
  // The data folder reached by another name: through "..", and through a link outside it.
  const fs::path obok = kopie_.file("obok");
  fs::create_directories(obok);
  std::string przezObok = obok.string() + "/";
  for (const auto& czesc : obok.relative_path()) {
    if (!czesc.empty()) przezObok += "../";
  }
  przezObok += fs::path(root()).relative_path().string() + "kopia.zip";
  fs::create_directory_symlink(fs::path(root()).parent_path(), kopie_.file("dane"));
  const struct {
    const char* nazwa;
    std::string plik;
    rlim_t dysk;  // 0: no limit
    const char* komunikat;
  } przypadki[] = {
      {"w katalogu danych", root() + "kopia.zip", 0, "w katalogu danych"},
      {"w katalogu danych przez ..", przezObok, 0, "w katalogu danych"},
      {"w katalogu danych przez dowiązanie", kopie_.file("dane/Wydruki/kopia.zip"), 0, "w katalogu danych"},
      {"katalog jest plikiem", kopie_.file("plik/kopia.zip"), 0, "nie została wykonana"},
      {"dysk pełny od razu", archiwum_, 8192, "nie została wykonana"},
      {"dysk pełny przy ostatnim bajcie", archiwum_, rozmiar - 1, "nie została wykonana"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    std::string komunikat;
    {
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
      std::unique_ptr<BackUp> kopia =
          p.dysk ? std::make_unique<KopiaNaPelnyDysk>(p.dysk) : std::make_unique<BackUp>();
      komunikat = kopia->uruchom(p.plik);
    }
    EXPECT_TRUE(komunikat.starts_with("Kopia bezpieczeństwa nie została wykonana: ")) << komunikat;
    EXPECT_FALSE(fs::exists(p.plik));
    EXPECT_FALSE(fs::exists(p.plik + ".part"));
    EXPECT_FALSE(TrybAdministracyjny::wlaczony());
  }
}

// A folder of the data moved elsewhere and reached through a link is not walked into: a copy without its
// files is reported as failed, never as made. A link that leads back into the data folder loses nothing.
TEST_P(KopiaBezpieczenstwaTest, ACopyMissingAFolderBehindALinkIsNotReportedAsMade) {
  wypelnij();
  const platform::TempFolder gdzieIndziej;
  Zapisz(gdzieIndziej.file("2019/Deklaracje/VAT-7.xml"), "deklaracja");
  fs::create_directory_symlink(gdzieIndziej.file("2019"), root() + "2019");
  std::string komunikat;
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "dowiązanie"}});
    komunikat = zrobKopie();
  }
  EXPECT_TRUE(komunikat.starts_with("Kopia bezpieczeństwa nie została wykonana: ")) << komunikat;
  EXPECT_NE(komunikat.find(root() + "2019"), std::string::npos) << komunikat;
  EXPECT_FALSE(fs::exists(archiwum_));
  EXPECT_FALSE(TrybAdministracyjny::wlaczony());

  fs::remove(root() + "2019");
  fs::create_directory_symlink(root() + "Wydruki", root() + "Skrót");
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const Manifest m = OdczytArchiwum(archiwum_).manifest();
  bool jest = false;
  for (const auto& p : m.pliki) jest = jest || p.nazwa == "Dane/Wydruki/Dziennik.pdf";
  EXPECT_TRUE(jest);
}

// A file whose name the archive cannot hold (bytes of another code page than UTF-8, as a file copied
// from an old system has, a control character, a backslash) fails the copy with its name and what to
// do, never with a copy said not to match the data.
TEST_P(KopiaBezpieczenstwaTest, AFileNameTheArchiveCannotHoldIsNamedInTheMessage) {
  wypelnij();
  const struct {
    const char* nazwa;
    std::string plik;      // under the data folder
    std::string pokazany;  // as the message gives it
  } przypadki[] = {
      {"Windows-1250", "Wydruki/Zesta\xb3.pdf", "Wydruki/Zestał.pdf"},
      {"znak sterujący", "Wydruki/a\tb.pdf", "Wydruki/a\tb.pdf"},
      {"ukośnik wsteczny", "Wydruki/a\\b.pdf", "Wydruki/a\\b.pdf"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Zapisz(root() + p.plik, "x");
    std::string komunikat;
    {
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie została wykonana"}});
      komunikat = zrobKopie();
    }
    EXPECT_TRUE(komunikat.starts_with("Kopia bezpieczeństwa nie została wykonana: ")) << komunikat;
    EXPECT_NE(komunikat.find("Nazwa pliku " + root() + p.pokazany), std::string::npos) << komunikat;
    EXPECT_EQ(komunikat.find("nie zgadza się z danymi"), std::string::npos) << komunikat;
    EXPECT_FALSE(fs::exists(archiwum_));
    EXPECT_TRUE(fs::exists(root() + p.plik)) << "the file stays";
    fs::remove(root() + p.plik);
  }
}

// pg_dump's own reason reaches the message: its exit code alone tells the bookkeeper nothing.
TEST(KopiaDanychTest, AServerCopyThatFailsSaysWhyInPgDumpsWords) {
  const platform::TempFolder dane, robocze;
  ZapisArchiwum archiwum(robocze.file("kopia.zip"));
  const platform::DataBackend nieczynny{platform::DataBackend::Kind::Sql,
                                        "host=127.0.0.1 port=1 user=postgres dbname=postgres", "firma"};
  try {
    DodajDaneDoKopii(dane.path(), nieczynny, archiwum, robocze.path());
    FAIL() << "a copy without the server's data was made";
  } catch (const BladKopii& e) {
    const std::string komunikat = e.what();
    EXPECT_TRUE(
        komunikat.starts_with("Nie można skopiować danych z serwera SQL (schemat firma, pg_dump "
                              "zakończył się kodem 1: pg_dump: "))
        << komunikat;
    EXPECT_NE(komunikat.find("127.0.0.1"), std::string::npos) << komunikat;
  }
}

// Either run while another program holds the company: refused with the run's words and the mode's
// reason, the mode left off.
TEST_P(KopiaBezpieczenstwaTest, BothRunsAreRefusedWhileAnotherProgramHoldsTheCompany) {
  ChildProcess inny([](ChildLink& link) {
    if (!platform::ZablokujTabele("KONTROLA", false)) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  const std::string powod = "Baza danych jest w użyciu przez inny program.";
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, powod}});
    BackUp kopia;
    EXPECT_EQ(kopia.uruchom(archiwum_), "Nie można wykonać kopii bezpieczeństwa: \r\n" + powod);
  }
  EXPECT_FALSE(fs::exists(archiwum_));
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, powod}});
    BackDown przywracanie;
    EXPECT_EQ(przywracanie.uruchom(archiwum_), "Nie można przywrócić kopii bezpieczeństwa: \r\n" + powod);
  }
  EXPECT_FALSE(TrybAdministracyjny::wlaczony());
}

// The temporary folder's files go before a copy; a folder inside it and its files stay.
TEST_P(KopiaBezpieczenstwaTest, TheTemporaryFilesAreDeletedBeforeACopy) {
  Zapisz(root() + "Temp/stary.tmp", "x");
  Zapisz(root() + "Temp/Podkatalog/zostaje.tmp", "y");
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  EXPECT_FALSE(fs::exists(root() + "Temp/stary.tmp"));
  EXPECT_TRUE(fs::exists(root() + "Temp/Podkatalog/zostaje.tmp"));
  const Manifest m = OdczytArchiwum(archiwum_).manifest();
  bool jest = false;
  for (const auto& p : m.pliki) jest = jest || p.nazwa == "Dane/Temp/Podkatalog/zostaje.tmp";
  EXPECT_TRUE(jest);
}

// Killed at any moment, a backup leaves either a whole copy under its name or none; a restore leaves the
// company as it was, or as the copy, once the console has finished what it left.
TEST_P(KopiaBezpieczenstwaTest, AKilledRunLeavesNothingHalfDone) {
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const auto wKopii = stan();
  zmien();
  const auto poZmianie = stan();
  const std::string przerwana = kopie_.file("przerwana.zip");
  for (const int opoznienieUs : {0, 2000, 10000, 40000, 150000}) {
    SCOPED_TRACE(opoznienieUs);
    {
      ChildProcess kopia([&](ChildLink& link) {
        link.ready();
        BackUp run;
        run.uruchom(przerwana);
        return 0;
      });
      ASSERT_TRUE(kopia.waitReady());
      usleep(static_cast<useconds_t>(opoznienieUs));
      kopia.kill();
    }
    if (fs::exists(przerwana)) {
      EXPECT_NO_THROW(OdczytArchiwum{przerwana});
      fs::remove(przerwana);
    }
    EXPECT_FALSE(fs::exists(przerwana + ".part") && fs::exists(przerwana));
    {
      ChildProcess przywracanie([&](ChildLink& link) {
        ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy przywrócić kopię?", true}});
        link.ready();
        BackDown run;
        run.uruchom(archiwum_);
        return 0;
      });
      ASSERT_TRUE(przywracanie.waitReady());
      usleep(static_cast<useconds_t>(opoznienieUs));
      przywracanie.kill();
    }
    platform::CloseCompanyData(root());
    PrzywracanieKopii(root(), platform::CompanyBackend(root())).dokoncz();
    const auto teraz = stan();
    EXPECT_TRUE(teraz == wKopii || teraz == poZmianie);
    if (teraz == wKopii) zmien();
  }
  // What the killed backups left (their work folder, a half-written archive, libzip's temporary file
  // when killed while it wrote) goes with the next one; the user's own files stay.
  Zapisz(przerwana + ".part.x3ijyd", "PK");
  Zapisz(przerwana + ".part.stara", "moja");
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    BackUp run;
    ASSERT_EQ(run.uruchom(przerwana), "");
  }
  std::vector<std::string> pliki;
  for (const auto& wpis : fs::directory_iterator(fs::path(archiwum_).parent_path()))
    pliki.push_back(wpis.path().filename().string());
  std::sort(pliki.begin(), pliki.end());
  EXPECT_EQ(pliki, (std::vector<std::string>{"kopia.zip", "przerwana.zip", "przerwana.zip.part.stara"}));
}

// Whether another server session waits for a lock in a statement that names the text.
bool CzekaNaBlokade(PGconn* polaczenie, const std::string& tekst) {
  const std::string wzor = "%" + tekst + "%";
  const char* parametry[] = {wzor.c_str()};
  PGresult* r = PQexecParams(polaczenie,
                             "SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
                             "query LIKE $1 AND wait_event_type = 'Lock'",
                             1, nullptr, parametry, nullptr, nullptr, 0);
  const bool czeka = PQresultStatus(r) == PGRES_TUPLES_OK && std::string(PQgetvalue(r, 0, 0)) == "1";
  PQclear(r);
  return czeka;
}

bool CzekajNa(const std::function<bool()>& warunek) {
  for (int proba = 0; proba < 2000; ++proba) {
    if (warunek()) return true;
    usleep(10000);
  }
  return false;
}

// The process still running with the text among its arguments (a zombie has none); 0 when none is.
pid_t ProcesZArgumentem(const std::string& argument) {
  for (const auto& wpis : fs::directory_iterator("/proc")) {
    std::string argumenty = Czytaj(wpis.path().string() + "/cmdline");
    std::replace(argumenty.begin(), argumenty.end(), '\0', '\n');
    if (("\n" + argumenty).find("\n" + argument + "\n") != std::string::npos)
      return static_cast<pid_t>(std::atoi(wpis.path().filename().c_str()));
  }
  return 0;
}

// Its parent's process id.
pid_t Rodzic(pid_t pid) {
  std::istringstream status(Czytaj("/proc/" + std::to_string(pid) + "/status"));
  for (std::string wiersz; std::getline(status, wiersz);) {
    if (wiersz.starts_with("PPid:")) return static_cast<pid_t>(std::atoi(wiersz.c_str() + 5));
  }
  return 0;
}

// A restore killed while psql replaces the schema takes psql with it: nothing goes on writing the
// company after the console is gone, the schema step's transaction is rolled back, and finishing the
// restore puts the copy back (a psql left running could replay the copy over later work, or hold the
// schema when the console finishes the restore).
TEST_P(KopiaBezpieczenstwaTest, ARestoreKilledInItsSchemaStepLeavesNoProgramWritingTheCompany) {
  if (!isSql()) GTEST_SKIP() << "only the server's data are put back by another program";
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const auto wKopii = stan();
  zmien();
  platform::CloseCompanyData(root());
  // Another session reads a table: the restore's psql waits for it inside its transaction.
  std::unique_ptr<PGconn, decltype(&PQfinish)> czytelnik(
      PQconnectdb(platform::testing::TestCompany::pgConninfo()), &PQfinish);
  ASSERT_EQ(PQstatus(czytelnik.get()), CONNECTION_OK);
  const auto wykonaj = [&](const std::string& sql) {
    PGresult* r = PQexec(czytelnik.get(), sql.c_str());
    const bool dobrze = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return dobrze;
  };
  ASSERT_TRUE(wykonaj("BEGIN"));
  ASSERT_TRUE(wykonaj("LOCK TABLE \"" + schema() + "\".tkopia IN ACCESS SHARE MODE"));
  const std::string usuniecie = "--command=DROP SCHEMA IF EXISTS \"" + schema() + "\" CASCADE";
  {
    ChildProcess przywracanie([&](ChildLink& link) {
      const PrzywracanieKopii p(root(), platform::CompanyBackend(root()));
      const OdczytArchiwum archiwum(archiwum_);
      p.przygotuj(archiwum);
      link.ready();
      p.przywroc(archiwum.manifest());
      return 0;
    });
    ASSERT_TRUE(przywracanie.waitReady());
    PGconn* obserwator = platform::testing::ServerConnection();
    ASSERT_TRUE(CzekajNa([&] { return CzekaNaBlokade(obserwator, usuniecie.substr(10)); }));
    const pid_t psql = ProcesZArgumentem(usuniecie);
    ASSERT_NE(psql, 0);
    // Killed here by hand: ChildProcess::kill waits for the child's sessions, and psql's waits for us.
    const pid_t konsola = Rodzic(psql);
    ASSERT_NE(konsola, 0);
    ::kill(konsola, SIGKILL);
    EXPECT_TRUE(CzekajNa([&] { return ProcesZArgumentem(usuniecie) == 0; })) << "psql outlived the restore";
    ASSERT_TRUE(wykonaj("COMMIT"));
    przywracanie.kill();  // and waits for the server sessions of its programs to end
  }
  ASSERT_TRUE(platform::PrzywracanieNiedokonczone(root()));
  // Nothing of the killed schema step was kept: the company's rows are still the changed ones.
  PGresult* r =
      PQexec(czytelnik.get(),
             ("SELECT string_agg(trim(nazwa), ',' ORDER BY nazwa) FROM \"" + schema() + "\".tkopia").c_str());
  ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK);
  EXPECT_STREQ(PQgetvalue(r, 0, 0), "ALFA,GAMMA");
  PQclear(r);

  ASSERT_TRUE(PrzywracanieKopii(root(), platform::CompanyBackend(root())).dokoncz());
  EXPECT_FALSE(platform::PrzywracanieNiedokonczone(root()));
  EXPECT_EQ(stan(), wKopii);
}

// A restore killed right past its mark may have put back only a part of the copy: no host opens the
// company then, whatever the control table's lock, until the console has finished the restore.
TEST_P(KopiaBezpieczenstwaTest, AHostStaysOutOfARestoreKilledPastItsMarkUntilTheConsoleFinishesIt) {
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const auto wKopii = stan();
  zmien();
  {
    ChildProcess przywracanie([&](ChildLink& link) {
      const PrzywracanieKopii p(root(), platform::CompanyBackend(root()));
      const OdczytArchiwum archiwum(archiwum_);
      p.przygotuj(archiwum);
      p.oznacz(archiwum.manifest());
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(przywracanie.waitReady());
    przywracanie.kill();
  }
  ASSERT_TRUE(platform::PrzywracanieNiedokonczone(root()));
  const platform::testing::HostRun odmowa = hostScript("? 1 + 1\n", 2024, 3);
  EXPECT_NE(odmowa.status, 0) << odmowa.output;
  EXPECT_NE(odmowa.output.find("Przywracanie kopii bezpieczeństwa firmy w " + root() + " zostało przerwane"),
            std::string::npos)
      << odmowa.output;
  EXPECT_EQ(odmowa.output.find("= 2"), std::string::npos) << odmowa.output;

  platform::CloseCompanyData(root());
  ASSERT_TRUE(PrzywracanieKopii(root(), platform::CompanyBackend(root())).dokoncz());
  EXPECT_FALSE(platform::PrzywracanieNiedokonczone(root()));
  EXPECT_EQ(stan(), wKopii);
  const platform::testing::HostRun otwarty = hostScript("? 1 + 1\n", 2024, 3);
  EXPECT_EQ(otwarty.status, 0) << otwarty.output;
}

// A restore is how a bookkeeper mends a database the disk damaged: one that is no database any more is
// replaced whole by the copy's, never left to stop the restore past its mark, which would keep the console
// and every program out of the company.
TEST_P(KopiaBezpieczenstwaTest, ARestoreReplacesADatabaseDamagedBeyondReading) {
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const auto wKopii = stan();
  const std::string baza = root() + "2024/" + platform::kDatabaseFileName;
  if (!fs::exists(baza)) GTEST_SKIP() << "the year's rows are on the SQL server, in no database file";
  const struct {
    const char* nazwa;
    std::string bajty;
  } przypadki[] = {
      {"obce bajty", std::string(8192, 'x')},
      {"wyzerowana", std::string(8192, '\0')},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    platform::CloseCompanyData(root());
    for (const char* koncowka : {"-wal", "-shm"}) fs::remove(baza + koncowka);
    Zapisz(baza, p.bajty);
    {
      ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy przywrócić kopię?", true},
                               {DialogKind::Powiadomienie, "Przywrócono kopię bezpieczeństwa"}});
      ASSERT_EQ(przywroc(archiwum_), "");
    }
    EXPECT_FALSE(platform::PrzywracanieNiedokonczone(root()));
    EXPECT_EQ(stan(), wKopii);
  }
}

// A folder made since the copy where the copy has a file, or a file or a link to nothing where it has a
// folder, gives way to the copy: a move that fails there would fail again at every start of the console,
// which would keep it and every program out of the company.
TEST_P(KopiaBezpieczenstwaTest, ARestorePutsTheCopysFilesWhereAFolderOrAFileNowStands) {
  wypelnij();
  {
    ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "zapisana"}});
    ASSERT_EQ(zrobKopie(), "");
  }
  const auto wKopii = stan();
  const struct {
    const char* nazwa;
    std::function<void()> zmiana;
  } przypadki[] = {
      {"katalog w miejscu pliku",
       [&] {
         fs::remove(root() + "Certyfikaty/Jan.key");
         Zapisz(root() + "Certyfikaty/Jan.key/nowy.key", "nowy");
       }},
      {"plik w miejscu katalogu",
       [&] {
         fs::remove_all(root() + "Wydruki");
         Zapisz(root() + "Wydruki", "plik");
       }},
      {"dowiązanie donikąd w miejscu katalogu",
       [&] {
         fs::remove_all(root() + "Certyfikaty");
         fs::create_directory_symlink(root() + "nie ma", root() + "Certyfikaty");
       }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    p.zmiana();
    {
      ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy przywrócić kopię?", true},
                               {DialogKind::Powiadomienie, "Przywrócono kopię bezpieczeństwa"}});
      EXPECT_EQ(przywroc(archiwum_), "");
    }
    EXPECT_FALSE(platform::PrzywracanieNiedokonczone(root()));
    EXPECT_EQ(stan(), wKopii);
    if (platform::PrzywracanieNiedokonczone(root())) return;  // the next case would find it stuck too
  }
}

KSIEGI_BOTH_BACKENDS(KopiaBezpieczenstwaTest);

}  // namespace
}  // namespace serwer
