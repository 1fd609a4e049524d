// The host program run as the README runs it: a company opened (and made on first use) on either
// backend, the demo library loaded, scripts driving its windows and printing expressions, and the
// exit status telling whether the whole scenario went through.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostProgram.h"
#include "platform/testing/Wydruki.h"

namespace {

using platform::testing::HostRun;
using platform::testing::PdfText;
using platform::testing::PrintoutsNamed;
using platform::testing::WithoutPrintoutNames;

class HostScriptTest : public platform::testing::HostProgramTest {
 protected:
  static std::string testdata(const std::string& name) { return std::string(KSIEGI_TESTDATA) + "/" + name; }
  // Runs the host on the test's company with the demo library.
  HostRun host(const std::vector<std::string>& arguments) {
    return HostProgramTest::host("firma", arguments);
  }
};

TEST_P(HostScriptTest, WholeScenarioRunsFromTheCommandLine) {
  const HostRun run = host({"--script", testdata("scenariusz.script")});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Założono nową firmę"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("BŁĄD"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[okno modalne „Pytanie”]"), std::string::npos) << run.output;
}

TEST_P(HostScriptTest, CompanyKeepsItsDataBetweenRuns) {
  ASSERT_EQ(host({"--script", testdata("scenariusz.script")}).status, 0);
  const std::string script = dir_ + "/suma.script";
  std::ofstream(script) << "? Demo():suma()\nexpect = 400,25\n";
  const HostRun second = host({"--script", script});
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(second.output.find("Założono"), std::string::npos) << "the company exists: nothing is made again";
}

TEST_P(HostScriptTest, ARowLineWritesItsWholeRowOrNothing) {
  const std::string script = dir_ + "/wiersze.script";
  std::ofstream(script) << "row TDEMO NUMER = \"FV 1\", DATA = 0d20240305, KWOTA = 10.5\n"
                        << "row TDEMO NUMER = \"FV 2\", KWOTA = 7, BRAK = 1\n";
  const HostRun run = host({"--script", script});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("+ TDEMO"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("wiersz 2): Tabela TDEMO nie ma kolumny BRAK"), std::string::npos) << run.output;
  std::ofstream(script) << "row TDEMO NUMER = \"FV 3\", KWOTA = 7 +\n";  // a value that is no expression
  EXPECT_EQ(host({"--script", script}).status, 1);
  std::ofstream(script) << "? Demo():suma()\nexpect = 10,50\n";
  const HostRun sum = host({"--script", script});
  EXPECT_EQ(sum.status, 0) << "only the first row was written:\n" << sum.output;
}

TEST_P(HostScriptTest, NewCompanyHasItsCountries) {
  const std::string script = dir_ + "/kraje.script";
  std::ofstream(script) << "? Len(KrajRekord():inicjalizujRepozytorium()) > 200\nexpect = tak\n"
                        << "? KodKraju():kod(\"Wybrzeże Kości Słoniowej\")\nexpect = \"CI\"\n";
  const HostRun run = host({"--script", script});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Założono nową firmę"), std::string::npos) << run.output;
}

TEST_P(HostScriptTest, BookkeeperSetsTheImportAndCompanyOptions) {
  const HostRun run = host({"--script", testdata("opcje.script")});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("BŁĄD"), std::string::npos) << run.output;
  std::ifstream ini(dir_ + "/firma/Ustawienia.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_NE(text.str().find("ImportujPKPIR=nie"), std::string::npos) << text.str();
}

// An expression names a file beside its script as the script's lines do: a relative name from the
// script's folder, an absolute one as it is; the command line's start has no script folder.
TEST_P(HostScriptTest, ExpressionNamesAFileBesideItsScript) {
  const std::string script = dir_ + "/pliki.script";
  std::ofstream(script) << "? PlikSkryptu(\"faktury/fa.xml\")\n"
                        << "? PlikSkryptu(\"/tmp/inny.xml\")\n";
  const HostRun run = host({"--script", script});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("= \"" + dir_ + "/faktury/fa.xml\"\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("= \"/tmp/inny.xml\"\n"), std::string::npos) << run.output;
  const HostRun bezSkryptu = host({"PlikSkryptu", "\"fa.xml\""});
  EXPECT_NE(bezSkryptu.output.find("= \"fa.xml\"\n"), std::string::npos) << bezSkryptu.output;
}

TEST_P(HostScriptTest, StartsAFunctionGivenOnTheCommandLine) {
  const HostRun run = host({"KwotaBrutto", "100", "8"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("= 108\n"), std::string::npos) << run.output;
}

TEST_P(HostScriptTest, QuestionWithoutAnAnswerStopsTheScript) {
  const HostRun run = host({"--script", testdata("bez-odpowiedzi.script")});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("? Kwota dokumentu nie jest dodatnia"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("BŁĄD (bez-odpowiedzi.script, wiersz 5): pytanie bez odpowiedzi"),
            std::string::npos)
      << run.output;
}

TEST_P(HostScriptTest, DemoOfTheRunCommandGoesThroughAgainAndAgain) {
  const std::string demo = std::string(KSIEGI_TESTDATA) + "/../../demo/demo.script";
  const HostRun first = host({"--script", demo});
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("? Demo():suma() = 1 845,50\n"), std::string::npos) << first.output;
  const HostRun second = host({"--script", demo});
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(WithoutPrintoutNames(second.output.substr(second.output.find("> ListaDemo"))),
            WithoutPrintoutNames(first.output.substr(first.output.find("> ListaDemo"))));

  // The list's printout holds its rows and their total.
  const std::vector<std::string> printouts = PrintoutsNamed(first.output);
  ASSERT_EQ(printouts.size(), 2u) << first.output;
  const std::string& pdf = printouts[0];
  EXPECT_EQ(pdf.rfind(dir_ + "/firma/Wydruki/Dokumenty demonstracyjne ", 0), 0u) << pdf;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("FV/1/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("FV/2/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("1 845,50"), std::string::npos) << text;
  EXPECT_NE(text.find("Strona 1 z 1"), std::string::npos) << text;

  // The demo company's journal, narrowed to ALFA in March: its printout holds that row, the filter in
  // words and the total; the journal shown whole again totals the quarter.
  const std::string& journalPdf = printouts[1];
  EXPECT_EQ(journalPdf.rfind(dir_ + "/firma/Wydruki/Ewidencja dokumentów zaksięgowanych ", 0), 0u)
      << journalPdf;
  const std::string journal = PdfText(journalPdf);
  EXPECT_NE(journal.find("Biuro Demonstracyjne sp. z o.o."), std::string::npos) << "the company heads it\n"
                                                                                << journal;
  EXPECT_NE(journal.find("Filtr: Miesiąc zaksięgowania - marzec; Kontrahent - ALFA"), std::string::npos)
      << journal;
  EXPECT_NE(journal.find("FV 4/03"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("FV 1/01"), std::string::npos) << journal;
  EXPECT_NE(journal.find("984,00"), std::string::npos) << journal;
  // The quarter as the entry editor saved it for a VAT payer: gross, net and VAT totals; each document in
  // the VAT month and with the tax point of its own date, settled by transfer in 14 days.
  EXPECT_NE(first.output.find("Razem:  |  |  |  |  |  |  |  |  |  | 5904.00 | 4800.00 | 1104.00 |"),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find(
                "| ALFA | FV 1/01 |  |  | 15.01.2024 | 1230 | 1000 | 230 | 1 | 15.01.2024 | 1 | Krajowa |"
                "  |  |  | 29.01.2024 | przelew | 0 | Usługi księgowe |"),
            std::string::npos)
      << first.output;
  EXPECT_NE(
      first.output.find("| BETA | FZ 31/2024 |  |  | 08.03.2024 | 369 | 300 | 69 | 3 | 08.03.2024 | 5 |"),
      std::string::npos)
      << first.output;
}

KSIEGI_HOST_BOTH_BACKENDS(HostScriptTest);

}  // namespace
