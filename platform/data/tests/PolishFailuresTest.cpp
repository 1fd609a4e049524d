// Every failure of an outside library or the system, fed through the place that wraps it: the user
// reads Polish, the library's own (English) words go to the log only.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/SystemError.h"
#include "platform/data/EngineFailure.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HttpClient.h"
#include "platform/services/XmlDocument.h"

namespace platform::data::tests {
namespace {

// Words of the libraries' and the system's messages that a Polish text never holds.
const char* const kEnglish[] = {"error",         "Error",        "file",     "No such", "denied", "exists",
                                "Extra content", "document",     "expected", "connect", "server", "closed",
                                "Too many",      "ENGINE WORDS", "Couldn't", "refused", "not "};

// Both halves are substring searches that respect case. An empty message fails the first, so it
// can't pass merely by holding no English. The second lets "serwer" through while "server" fails,
// and a listed word fails even inside a longer one: "file" is found in "profile".
void ExpectPolish(const std::string& message, const std::string& polishPart) {
  EXPECT_NE(message.find(polishPart), std::string::npos) << message;
  for (const char* words : kEnglish) EXPECT_EQ(message.find(words), std::string::npos) << message;
}

// Looks through entries the whole process shares, so a test clears them before its first failing
// call; otherwise a line left by an earlier test could answer for it.
bool Logged(const std::string& words) {
  for (const std::string& line : Diagnostyka::ostatnieWpisy())
    if (line.find(words) != std::string::npos) return true;
  return false;
}

TEST(PolishFailures, SystemErrorsOfFilesAreNeverTheSystemsWords) {
  // Each text is a fragment, so the rest of the wording may change freely. The last case expects
  // only the general form that gives the number.
  const struct {
    int errnum;
    const char* polish;
  } cases[] = {{EEXIST, "już istnieje"},
               {ELOOP, "dowiązaniach symbolicznych"},
               {ENOSPC, "brak miejsca na dysku"},
               {EACCES, "brak uprawnień"},
               {ENOENT, "brak pliku albo folderu"},
               {EISDIR, "folder, nie plik"},
               {ENAMETOOLONG, "za długa"},
               {EXDEV, "na inny dysk"},
               {ENOTEMPTY, "nie jest pusty"},
               {EHWPOISON, "błąd systemu nr"}};
  for (const auto& c : cases) ExpectPolish(SystemErrorText(c.errnum), c.polish);
  // On Linux the range ends at 133, EHWPOISON, and takes in numbers with no meaning such as 41,
  // for which strerror still has words ("Unknown error 41").
  for (int errnum = 1; errnum < 134; ++errnum)
    EXPECT_NE(SystemErrorText(errnum), std::strerror(errnum)) << "errno " << errnum;
}

TEST(PolishFailures, EnginesFailuresAreDescribedAndTheirWordsLogged) {
  // Must stay above the table: the failures are built as it is initialised, and clearing
  // afterwards would drop whatever building them had logged.
  Diagnostyka::wyczyscWpisy();
  // The context passed in opens the message, and an empty one is replaced: XX000 with "" has to
  // read "Błąd serwera SQL: nieoczekiwany błąd".
  const struct {
    DataError error;
    const char* polish;
  } cases[] = {
      {SqliteFailure(SQLITE_NOTADB, "ENGINE WORDS 1", "/d/2024/dane.db", "Nie można otworzyć bazy danych"),
       "nie jest bazą danych programu"},
      {SqliteFailure(SQLITE_FULL, "ENGINE WORDS 2", "/d/2024/dane.db", "Nie można zapisać zmian"),
       "brak miejsca na dysku"},
      {SqliteFailure(SQLITE_ERROR, "ENGINE WORDS 3", "/d/2024/dane.db", "Błąd odczytu", "SELECT 1"),
       "Błąd odczytu (/d/2024/dane.db): nieoczekiwany błąd bazy danych"},
      {ServerFailure("08006", "server closed the connection unexpectedly", "Błąd serwera SQL",
                     "SET enable_sort = off"),
       "połączenie z serwerem SQL zostało przerwane"},
      {ServerFailure("3F000", "ENGINE WORDS 4: schema does not exist", "Błąd serwera SQL (schemat pg)"),
       "nieoczekiwany błąd bazy danych"},
      {ServerFailure("XX000", "ENGINE WORDS 5", ""), "Błąd serwera SQL: nieoczekiwany błąd"},
      {ServerFailure("22012", "division by zero", "Błąd odczytu"), "Błąd odczytu: dzielenie przez zero"},
      {ConnectionFailure("could not connect: Connection refused", "(127.0.0.1:1)"), "nie przyjmuje połączeń"},
      {ConnectionFailure("ENGINE WORDS 6", "(127.0.0.1:1)"), "nieoczekiwany błąd bazy danych"},
  };
  for (const auto& c : cases) ExpectPolish(c.error.what(), c.polish);
  // Samples both engines. "SET enable_sort = off" is the statement passed as the last argument,
  // not the engine's words, so it shows that the failing SQL is logged as well.
  for (const char* words : {"ENGINE WORDS 1", "ENGINE WORDS 3", "SET enable_sort = off", "ENGINE WORDS 4"})
    EXPECT_TRUE(Logged(words)) << words;
}

TEST(PolishFailures, MalformedXmlIsToldInPolishWithItsLine) {
  Diagnostyka::wyczyscWpisy();
  const struct {
    const char* text;
    const char* polish;
  } cases[] = {{"<a/><b/>", "za końcem dokumentu jest dalszy tekst (wiersz 1)"},
               {"<a></b>", "znacznik zamykający nie pasuje do otwierającego (wiersz 1)"},
               {"<a>\n<b></a>", "(wiersz 2)"},
               {"<a><b>", "niedomknięty znacznik"},
               {"<a>\x01</a>", "niedozwolony znak"},
               {"<a>&nic;</a>", "nieznana albo niedokończona encja"},
               {"", "pusty"}};
  for (const auto& c : cases) {
    // A new document for each text, so an error kept from the previous one can't satisfy the
    // check.
    XmlDocument document;
    EXPECT_FALSE(document.load(c.text)) << c.text;
    ExpectPolish(document.error(), c.polish);
  }
  // Comes from the first text, `<a/><b/>`, whose second root element libxml2 reports this way.
  EXPECT_TRUE(Logged("Extra content")) << "libxml2's words in the log";

  // The process number keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ksiegi-xsd-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The stream is a temporary, closed at the end of this statement, so the schema is wholly on
  // disk before validation reads it.
  std::ofstream(folder / "a.xsd") << R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
<xs:element name="a"><xs:complexType><xs:sequence><xs:element name="b" type="xs:int"/></xs:sequence>
</xs:complexType></xs:element></xs:schema>)";
  XmlDocument invoice;
  ASSERT_TRUE(invoice.load("<a>\n<c/></a>"));
  EXPECT_FALSE(invoice.schemaValidate((folder / "a.xsd").string()));
  ASSERT_FALSE(invoice.validationErrors().empty());
  ExpectPolish(invoice.validationErrors()[0], "wiersz 2: element c niezgodny ze schematem");
  std::filesystem::remove_all(folder);
}

TEST(PolishFailures, AConnectionThatFailsIsToldInPolish) {
  Diagnostyka::wyczyscWpisy();
  HttpClient client;
  client.setTimeouts(std::chrono::milliseconds(2000), std::chrono::milliseconds(4000));
  // Port 1 of the local machine normally has no listener, so the refusal comes at once and needs
  // no network. The body is empty on failure; the reason is in error().
  EXPECT_EQ(client.get("http://127.0.0.1:1/kursy"), "");
  ExpectPolish(client.error(), "serwer nie przyjmuje połączeń");
  EXPECT_TRUE(Logged("127.0.0.1:1")) << "curl's words in the log";
  // The scheme is unknown to curl, so this fails before any connection. The client is the same
  // one, so its error must replace the refusal above.
  client.get("nieznany://adres");
  ExpectPolish(client.error(), "niepoprawny adres");
}

}  // namespace
}  // namespace platform::data::tests
