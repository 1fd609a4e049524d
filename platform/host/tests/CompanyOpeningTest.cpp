// Opening and making a company through the host, on both backends: a company whose making stopped
// half-way is finished by the next run, which says what was missing; one company's data never reach
// another's (two folders of one name, a folder opened on another backend or on another company's
// schema); a company whose database is gone is not made again empty; a folder that cannot be written
// is refused with the reason; a server out of reach is reported as such.
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "platform/services/IniFile.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::HostRun;

class CompanyOpeningTest : public platform::testing::HostProgramTest {
 protected:
  std::string script(const std::string& name, const std::string& text) const {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // The scripts the cases run: a country looked up, one document entered, the documents' sum.
  std::string countriesScript() const {
    return script("kraje.script", "? KodKraju():kod(\"Albania\")\nexpect = \"AL\"\n");
  }
  std::string enterScript() const {
    return script("dopisz.script",
                  "start ListaDemo\npress Nowy\nfield Numer dokumentu = FV/1\n"
                  "field Data dokumentu = 05.03.2024\nfield Kwota = 100\npress OK\nclose\n");
  }
  std::string sumScript() const { return script("suma.script", "? Demo():suma()\n"); }
  std::string markOf(const std::string& company, const char* key) const {
    platform::IniFile mark(dir_ + "/" + company + "/ksiegi-firma.ini");
    mark.load();
    return mark.get("Firma", key);
  }
  void setMark(const std::string& company, const char* key, const std::string& value) const {
    platform::IniFile mark(dir_ + "/" + company + "/ksiegi-firma.ini");
    mark.load();
    mark.set("Firma", key, value);
    ASSERT_TRUE(mark.save());
  }
  // SQL run on the company's own store: its root database, or its schema on the server.
  void onCompanyData(const std::string& company, const std::string& sql) const {
    if (isSql()) {
      PGconn* conn = PQconnectdb(pg());
      const std::string all = "SET client_min_messages TO warning; SET search_path TO \"" +
                              markOf(company, "Schemat") + "\"; " + sql;
      PGresult* r = PQexec(conn, all.c_str());
      EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQresultErrorMessage(r);
      PQclear(r);
      PQfinish(conn);
      return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ + "/" + company + "/ksiegi.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  static bool has(const HostRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
  }
};

TEST_P(CompanyOpeningTest, ACompanyWhoseMakingStoppedIsFinishedByTheNextRun) {
  ASSERT_EQ(host("firma", {}).status, 0);
  const std::string countries = countriesScript();
  // what a run killed half-way leaves: the mark not finished, a table not made, the countries not filled
  setMark("firma", "Zalozona", "nie");
  onCompanyData("firma", "DROP TABLE KURS; DELETE FROM KRAJ;");
  HostRun run = host("firma", {"--script", countries});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(has(run, "Dokończono zakładanie firmy w " + dir_ +
                           "/firma/: założono 1 brakującą tabelę (KURS) i "
                           "listę krajów w tabeli KRAJ"))
      << run.output;
  EXPECT_EQ(markOf("firma", "Zalozona"), "tak");
  // a company made before companies kept a mark, whose country table stayed empty: on the server its
  // schema was named after the folder alone, and must be named now
  onCompanyData("firma", "DELETE FROM KRAJ;");
  const std::vector<std::string> schema{"--schema", markOf("firma", "Schemat")};
  fs::remove(dir_ + "/firma/ksiegi-firma.ini");
  if (isSql()) {
    run = host("firma", {});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(has(run, "nie ma zapisanego schematu serwera SQL: podaj go opcją --schema")) << run.output;
  }
  std::vector<std::string> arguments{"--script", countries};
  if (isSql()) arguments.insert(arguments.end(), schema.begin(), schema.end());
  run = host("firma", arguments);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(has(run, "Dokończono zakładanie firmy")) << run.output;
  EXPECT_TRUE(has(run, "listę krajów w tabeli KRAJ")) << run.output;
  run = host("firma", {"--script", countries});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(has(run, "Dokończono") || has(run, "Założono")) << "finished: nothing more is made\n"
                                                               << run.output;
}

TEST_P(CompanyOpeningTest, AFirstRunThatFailsIsReportedForWhatItWasAndTheNextMakesTheCompany) {
  HostRun run;
  if (isSql()) {
    run = runHost(
        {"--company", dir_ + "/firma", "--pg", "host=127.0.0.1 port=1 dbname=ksiegi connect_timeout=5"});
    EXPECT_TRUE(has(run,
                    "Nie można połączyć się z serwerem SQL (127.0.0.1:1, baza ksiegi): serwer nie przyjmuje "
                    "połączeń"))
        << run.output;
    EXPECT_FALSE(has(run, "Nie można założyć tabeli")) << run.output;
  } else {
    fs::create_directories(dir_ + "/firma");
    std::ofstream(dir_ + "/firma/2024") << "plik w miejscu folderu roku";
    run = host("firma", {});
    EXPECT_TRUE(has(run, "Nie można utworzyć katalogu danych " + dir_ + "/firma/2024/")) << run.output;
    fs::remove(dir_ + "/firma/2024");
  }
  EXPECT_EQ(run.status, 1) << run.output;
  const std::string countries = countriesScript();
  run = host("firma", {"--script", countries});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(has(run, isSql() ? "Założono nową firmę (" : "Dokończono zakładanie firmy")) << run.output;
}

TEST_P(CompanyOpeningTest, TwoFoldersOfOneNameKeepTheirOwnData) {
  const std::string enter = enterScript();
  const std::string sum = sumScript();
  ASSERT_EQ(host("x/firma", {"--script", enter}).status, 0);
  const HostRun other = host("y/inna/firma", {"--script", sum});
  EXPECT_EQ(other.status, 0) << other.output;
  EXPECT_TRUE(has(other, "= 0\n")) << "the other company sees none of the first one's documents\n"
                                   << other.output;
  if (isSql()) {
    EXPECT_NE(markOf("x/firma", "Schemat"), markOf("y/inna/firma", "Schemat"));
  }
}

// The fault this pins: a company whose folder was deleted and made again took over the old company's
// documents on the server while saying it made a new one.
TEST_P(CompanyOpeningTest, AFolderMadeAgainGetsANewCompanyAndTheOldDataAreLeftAlone) {
  const std::string enter = enterScript();
  const std::string sum = sumScript();
  ASSERT_EQ(host("firma", {"--script", enter}).status, 0);
  const std::string old = markOf("firma", "Schemat");
  fs::remove_all(dir_ + "/firma");
  HostRun run = host("firma", {"--script", sum});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(has(run, "Założono nową firmę (")) << run.output;
  EXPECT_TRUE(has(run, "= 0\n")) << "none of the former company's documents\n" << run.output;
  if (isSql()) {
    const std::string made = markOf("firma", "Schemat");
    EXPECT_NE(made, old);
    EXPECT_TRUE(has(run, "Schemat " + old +
                             " serwera SQL zawiera dane innej firmy (na przykład dawnej firmy z tego "
                             "folderu) i pozostał bez zmian; nowa firma ma własny schemat " +
                             made + "."))
        << run.output;
    // the former company's schema is as it was, its document and its claim
    PGconn* conn = PQconnectdb(pg());
    PGresult* r = PQexec(conn, ("SELECT (SELECT COUNT(*) FROM \"" + old +
                                "\".tdemo), obj_description(oid, "
                                "'pg_namespace') FROM pg_namespace WHERE nspname = '" +
                                old + "'")
                                   .c_str());
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "1");
    EXPECT_NE(std::string(PQgetvalue(r, 0, 1)).find(dir_ + "/firma/"), std::string::npos)
        << PQgetvalue(r, 0, 1);
    PQclear(r);
    PQfinish(conn);
  }
  // made again once more: the two schemas taken are passed over
  fs::remove_all(dir_ + "/firma");
  run = host("firma", {"--script", sum});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(has(run, "= 0\n")) << run.output;
  if (isSql()) {
    EXPECT_TRUE(has(run, "Schematy " + old + ", ")) << run.output;
  }
}

// A folder named as the server's own schemas begin ("pg", "pg_..."): the company gets a name the server
// takes.
TEST_P(CompanyOpeningTest, AFolderNamedAsTheServersOwnSchemasOpens) {
  for (const char* folder : {"pg", "pg_dane", "PG_Firma"}) {
    SCOPED_TRACE(folder);
    const HostRun run = host(folder, {});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(has(run, "Założono nową firmę (")) << run.output;
    if (isSql()) {
      EXPECT_EQ(markOf(folder, "Schemat").rfind("firma_pg", 0), 0u) << markOf(folder, "Schemat");
    }
  }
}

TEST_P(CompanyOpeningTest, ACompanyIsRefusedOnAnotherBackendOrAnotherCompanysSchema) {
  ASSERT_EQ(host("firma", {}).status, 0);
  const std::string folder = dir_ + "/firma";
  if (!isSql()) {
    const HostRun run = runHost({"--company", folder, "--pg", pg() ? pg() : "host=127.0.0.1"});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(has(run, "jest zapisana w folderach lat, nie na serwerze SQL")) << run.output;
    return;
  }
  HostRun run = runHost({"--company", folder});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(has(run, "jest zapisana na serwerze SQL (schemat " + markOf("firma", "Schemat") + ")"))
      << run.output;
  const std::string mine = markOf("firma", "Schemat");
  const std::string another = schemaOfTest();
  run = host("firma", {"--schema", another});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(has(run, "ma dane w schemacie " + mine + " serwera SQL, nie w " + another)) << run.output;
  // another folder asking for this company's schema
  run = host("obca", {"--schema", mine});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(has(run, "Schemat " + mine + " serwera SQL należy do innej firmy (" + folder + "/)"))
      << run.output;
  EXPECT_FALSE(fs::exists(dir_ + "/obca/ksiegi-firma.ini")) << "nothing of it is kept";
}

TEST_P(CompanyOpeningTest, ACompanysLostDatabaseIsNotMadeAgainEmpty) {
  ASSERT_EQ(host("firma", {}).status, 0);
  if (isSql()) {
    PGconn* conn = PQconnectdb(pg());
    PQclear(PQexec(conn, "SET client_min_messages TO warning"));
    PQclear(PQexec(conn, ("DROP SCHEMA \"" + markOf("firma", "Schemat") + "\" CASCADE").c_str()));
    PQfinish(conn);
  } else {
    fs::remove(dir_ + "/firma/ksiegi.sqlite");
  }
  const HostRun run = host("firma", {});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_TRUE(
      has(run, isSql() ? "nie zawiera danych firmy w " + dir_ + "/firma/ (został usunięty albo zastąpiony)"
                       : "Brak pliku bazy danych " + dir_ + "/firma/ksiegi.sqlite założonej firmy"))
      << run.output;
  EXPECT_FALSE(has(run, "Założono")) << run.output;
  if (!isSql()) {
    EXPECT_FALSE(fs::exists(dir_ + "/firma/ksiegi.sqlite"));
  }
}

TEST_P(CompanyOpeningTest, AFolderThatCannotBeWrittenIsRefusedWithTheReason) {
  ASSERT_EQ(host("firma", {}).status, 0);
  // another user, who may read the company's folder but not write to it
  std::string prefix;
  if (::geteuid() == 0) {
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    }
    ::chmod(dir_.c_str(), 0755);
  } else {
    ::chmod((dir_ + "/firma").c_str(), 0555);
  }
  const HostRun run = host("firma", {}, prefix);
  if (isSql()) {  // the data are on the server: the company opens
    EXPECT_EQ(run.status, 0) << run.output;
  } else {
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(
        has(run, "Firma w " + dir_ + "/firma/ jest tylko do odczytu (brak prawa zapisu do jej folderu)"))
        << run.output;
  }
  ::chmod((dir_ + "/firma").c_str(), 0755);
}

KSIEGI_HOST_BOTH_BACKENDS(CompanyOpeningTest);

}  // namespace
