// What the data layer does with damage and with the engines' failures, on both backends (a company
// kept on the server still keeps its local tables in year-folder files): a year file cut to nothing,
// another program's file, a damaged or read-only one is refused with a Polish message and left as it
// was, never made again empty; a text that is not UTF-8 is refused before either engine sees it; a
// server out of reach or a connection cut says so in Polish.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/PostgresDatabase.h"
#include "platform/testing/ChildProcess.h"

namespace platform::data::tests {
namespace {

namespace fs = std::filesystem;
using platform::testing::ChildLink;
using platform::testing::ChildProcess;

// The engines' own words, which a message to the user never carries.
const char* const kEngineWords[] = {"file is not a database", "malformed",          "readonly",
                                    "read-only database",     "Connection refused", "terminating connection",
                                    "invalid byte sequence",  "server closed",      "no such table"};

void ExpectPolishOnly(const std::string& message) {
  for (const char* words : kEngineWords) EXPECT_EQ(message.find(words), std::string::npos) << message;
  EXPECT_EQ(message.find("Nie można otworzyć tabeli"), message.rfind("Nie można otworzyć tabeli")) << message;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DamageTest : public DaneTest {
 protected:
  // The year's file of local tables, with a row in it, written out whole and closed.
  std::string yearFile() {
    {
      KontekstZbioru keep;
      EXPECT_GT(OtworzZbior("TLOKALNA"), 0) << OstatniBladDanych();
      EXPECT_TRUE(RecAppend());
      FieldPut("OPIS", "dokument");
      RecUnlock();
      ZamknijZbior();
    }
    CloseCompanyData(root());  // the last connection writes the journal into the file
    return root() + "2024/" + kDatabaseFileName;
  }
  // Opening the table now fails: the message, checked to be Polish only.
  static std::string refusal(const char* table) {
    EXPECT_LT(OtworzZbior(table), 0);
    std::string message = OstatniBladDanych();
    ExpectPolishOnly(message);
    return message;
  }
};

TEST_P(DamageTest, AYearFileCutToNothingIsRefusedAndKept) {
  const std::string file = yearFile();
  fs::resize_file(file, 0);
  const std::string message = refusal("TLOKALNA");
  EXPECT_NE(message.find("jest pusty (0 bajtów)"), std::string::npos) << message;
  EXPECT_NE(message.find(file), std::string::npos) << message;
  EXPECT_EQ(fs::file_size(file), 0u) << "never made again as an empty year";
  EXPECT_LT(OtworzZbior("TLOKALNA"), 0) << "and not on the next try either";
}

TEST_P(DamageTest, AFileThatIsNoDatabaseOrHoldsNoTableIsRefusedAndKept) {
  const std::string file = yearFile();
  const std::string notADatabase = "Zestawienie z innego programu\n" + std::string(5000, 'x');
  std::ofstream(file, std::ios::binary | std::ios::trunc) << notADatabase;
  EXPECT_NE(refusal("TLOKALNA").find("nie jest bazą danych programu"), std::string::npos);
  EXPECT_EQ(Bytes(file), notADatabase);
  // a database of another program, without a table of ours or anyone's
  fs::remove(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_NE(refusal("TLOKALNA").find("nie zawiera żadnej tabeli"), std::string::npos);
}

TEST_P(DamageTest, ADamagedFileIsReportedAsDamaged) {
  const std::string file = yearFile();
  {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096);  // the table's first page, after the file's header page
    const std::string garbage(4096, '\xFF');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  std::string message;
  if (OtworzZbior("TLOKALNA") < 0) {
    message = OstatniBladDanych();
  } else {
    try {
      GoTop();
      FieldC("OPIS");
    } catch (const DataError& e) {
      message = e.what();
    }
  }
  EXPECT_NE(message.find("jest uszkodzona"), std::string::npos) << message;
  ExpectPolishOnly(message);
}

TEST_P(DamageTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
  const std::string file = yearFile();
  const std::string report = root() + "powod.txt";
  std::ofstream(report).close();
  ::chmod(report.c_str(), 0666);  // the other user writes the message here
  ChildProcess reader([&](ChildLink&) {
    // another user, who may read the company but not write to it
    for (const fs::path& p :
         {fs::path(root()).parent_path().parent_path(), fs::path(root()), fs::path(root() + "2024")})
      ::chmod(p.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
      if (entry.is_regular_file() && entry.path() != report) ::chmod(entry.path().c_str(), 0644);
    }
    if (::geteuid() == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 2;
    } else {
      ::chmod(file.c_str(), 0444);
      ::chmod((root() + "2024").c_str(), 0555);
    }
    const bool opened = OtworzZbior("TLOKALNA") > 0;
    std::ofstream(report) << OstatniBladDanych();
    return opened ? 1 : 0;
  });
  EXPECT_EQ(reader.wait(), 0);
  const std::string message = Bytes(report);
  EXPECT_NE(message.find("jest tylko do odczytu"), std::string::npos) << message;
  ExpectPolishOnly(message);
}

TEST_P(DamageTest, ATextThatIsNotUtf8IsRefusedInAQueryOnBothBackends) {
  const std::string windows1250 =
      "\xA3\xF3"
      "d\x9F";  // "Łódź" in Windows-1250
  for (const char* query :
       {"FROM TKLIENT WHERE NAZWA={1}", "@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA={1}"}) {
    try {
      Xql(query, {windows1250});
      ADD_FAILURE() << query << " przyjęło tekst spoza UTF-8";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("parametru {1} zapytania nie jest zapisany w UTF-8"),
                std::string::npos)
          << e.what();
      ExpectPolishOnly(e.what());
    }
  }
}

TEST_P(DamageTest, AServerOutOfReachOrACutConnectionIsSaidInPolish) {
  if (!isSql()) {
    // the year-folder form: a folder where the year's folder should be
    fs::remove_all(root() + "2024");
    std::ofstream(root() + "2024") << "plik";
    const std::string message = refusal("TLOKALNA");
    EXPECT_NE(message.find("Nie można utworzyć katalogu danych"), std::string::npos) << message;
    return;
  }
  try {
    PostgresDatabase nowhere("host=127.0.0.1 port=1 dbname=ksiegi connect_timeout=5", "firma");
    ADD_FAILURE() << "połączono z portem 1";
  } catch (const DataError& e) {
    EXPECT_NE(
        std::string(e.what()).find("Nie można połączyć się z serwerem SQL (127.0.0.1:1, baza ksiegi): serwer "
                                   "nie przyjmuje połączeń"),
        std::string::npos)
        << e.what();
    ExpectPolishOnly(e.what());
  }
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  const long long backend = XqlValue("@SELECT pg_backend_pid()").toInt();
  PGconn* admin = PQconnectdb(platform::testing::TestCompany::pgConninfo());
  PQclear(PQexec(admin, ("SELECT pg_terminate_backend(" + std::to_string(backend) + ")").c_str()));
  PQfinish(admin);
  try {
    XqlValue("@SELECT COUNT(*) FROM TKLIENT");
    ADD_FAILURE() << "zapytanie po zerwaniu połączenia się udało";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("połączenie z serwerem SQL zostało przerwane"), std::string::npos)
        << e.what();
    ExpectPolishOnly(e.what());
  }
}

KSIEGI_BOTH_BACKENDS(DamageTest);

}  // namespace
}  // namespace platform::data::tests
