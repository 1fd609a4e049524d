// Diagnostics: what is written when, and where the lines go.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Clock.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

// Drives the static diagnostics and reads back the lines they keep in memory or write to the log.
// Each test starts with no lines, a fixed clock and a temporary program folder. The switch and the
// clock are shared by the whole process, so TearDown resets them, or they would carry over into
// the next test; the host context is put back by the scope member.
class DiagnostykaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host().KatalogProgramu = folder.path();
    Diagnostyka::wyczyscWpisy();
    // This instant is 10:00 UTC, so the 12:00:00 expected in the log is local time two hours
    // ahead, not UTC.
    Clock::set([] { return std::chrono::system_clock::from_time_t(1717236000); });  // 2024-06-01 12:00
  }
  void TearDown() override {
    Diagnostyka::wlaczona = false;
    Clock::reset();
  }
  TempFolder folder;
  HostScope scope;
};

TEST_F(DiagnostykaTest, TracesOnlyWhileSwitchedOn) {
  {
    Diagnostyka::Slad slad("EwidencjaVat", "otworz");
    Diagnostyka::trace("niewidoczne");
  }
  EXPECT_TRUE(Diagnostyka::ostatnieWpisy().empty());

  Diagnostyka::wlaczona = true;
  {
    // Slad writes the "+" line when made and the "-" line when destroyed, so the block must close
    // before the lines are compared.
    Diagnostyka::Slad slad("EwidencjaVat", "otworz");
    Diagnostyka::trace("w środku");
  }
  EXPECT_EQ(Diagnostyka::ostatnieWpisy(),
            (std::vector<std::string>{"+EwidencjaVat:otworz", "w środku", "-EwidencjaVat:otworz"}));
}

TEST_F(DiagnostykaTest, ErrorsAreReportedEvenWhenSwitchedOffWithTheirContext) {
  try {
    try {
      throw std::runtime_error("brak kolumny NETTO22");
    } catch (...) {
      // The new exception carries the caught one inside it; the report walks inwards and joins
      // both messages with a colon, outermost first.
      std::throw_with_nested(std::runtime_error("Podczas księgowania dokumentu FA/1"));
    }
  } catch (const std::exception& error) {
    Diagnostyka::raportujBlad(error);
  }
  Diagnostyka::asercja(false, "niewidoczna, bo diagnostyka wyłączona");
  EXPECT_EQ(Diagnostyka::ostatnieWpisy(),
            (std::vector<std::string>{"Błąd: Podczas księgowania dokumentu FA/1: brak kolumny NETTO22"}));
}

TEST_F(DiagnostykaTest, WritesTheLogOfTheProgramFolderWithTimeStamps) {
  Diagnostyka::wlaczona = true;
  Diagnostyka::trace("pierwszy");
  Diagnostyka::raportujBlad("drugi");
  EXPECT_EQ(Diagnostyka::sciezkaLogu(), folder.path() + "Raporty/Ksiegi.log");
  EXPECT_EQ(folder.read("Raporty/Ksiegi.log"),
            "2024-06-01 12:00:00 pierwszy\n2024-06-01 12:00:00 Błąd: drugi\n");
}

TEST_F(DiagnostykaTest, WithoutAProgramFolderKeepsLinesInMemoryOnly) {
  host().KatalogProgramu.clear();
  Diagnostyka::raportujBlad("tylko w pamięci");
  EXPECT_EQ(Diagnostyka::sciezkaLogu(), "");
  EXPECT_EQ(Diagnostyka::ostatnieWpisy().size(), 1u);
}

TEST_F(DiagnostykaTest, MemoryKeepsOnlyTheLatestLines) {
  host().KatalogProgramu.clear();
  // Writes five lines more than memory holds, numbered from 0, so 0 to 4 drop out and "5" becomes
  // the oldest.
  for (size_t i = 0; i < Diagnostyka::kPamietaneWpisy + 5; ++i) Diagnostyka::zapisz(std::to_string(i));
  const auto lines = Diagnostyka::ostatnieWpisy();
  ASSERT_EQ(lines.size(), Diagnostyka::kPamietaneWpisy);
  EXPECT_EQ(lines.front(), "5");
  EXPECT_EQ(lines.back(), std::to_string(Diagnostyka::kPamietaneWpisy + 4));
}

}  // namespace
}  // namespace platform
