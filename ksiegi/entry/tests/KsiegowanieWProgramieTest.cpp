// A bookkeeper's posting in the host program, on either backend: a purchase entered in the entry editor
// with its total given as a poster gives it is offered posting, accepted, found in the journal, opened
// there in the preview that can un-post it, and un-posted back into the documents being entered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/testing/DataTest.h"

namespace ksiegi::testy {
namespace {

// Puts two host scripts on one company directory, the first posting a purchase and the second
// un-posting it, and counts the document's rows in WPISY and DZIENNIK after each. The order
// matters, as the second script works on the journal row the first one leaves. The company's data
// is closed on the test's side before each script and again before the counting. The counts go 0
// and 1 after posting, then 1 and 0 after un-posting, so a copy left behind in either table fails
// the test.
class KsiegowanieWProgramie : public platform::testing::DataTest {
 protected:
  // Counts the rows of the one document both scripts work on. The table name is joined into the
  // query text, while year and number go in as parameters. A query that returns false counts as
  // zero rows.
  int ile(const std::string& tabela) {
    platform::KontekstZbioru q;
    int n = 0;
    if (q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {2024, "FZ/8/2024"})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
};

TEST_P(KsiegowanieWProgramie, PurchaseIsPostedOnSavingThenUnpostedFromThePreview) {
  std::filesystem::create_directories(root() + "2024");
  ASSERT_GT(platform::OtworzZbior("FIRMA"), 0);
  ASSERT_TRUE(platform::RecAppend());
  // Written while the row RecAppend has just added is current. The KLIENT row below follows the
  // same order: append, fill, unlock, close.
  platform::FieldPut(kolumny::FIRMA::REJ_NVAT, true);
  platform::RecUnlock();
  platform::ZamknijZbior();
  ASSERT_GT(platform::OtworzZbior("KLIENT"), 0);
  ASSERT_TRUE(platform::RecAppend());
  platform::FieldPut(kolumny::KLIENT::NAZWA_SKR, "HURTOWNIA");
  platform::FieldPut(kolumny::KLIENT::NAZWA_PEL, "Hurtownia Papieru sp. z o.o.");
  platform::FieldPut(kolumny::KLIENT::NIP, "7251801126");
  platform::RecUnlock();
  platform::ZamknijZbior();
  platform::CloseCompanyData(root());

  // The amounts must agree: 1 000,00 net at 23% gives 230 of VAT and 1 230 in all, the figure
  // passed to ustawKwote. The "answer tak" after OK accepts the posting question, whose text is
  // looked for in the output below.
  const platform::testing::HostRun p = hostScript(
      "start EdycjaWpisu\n"
      "field Kontrahent = HURTOWNIA\n"
      "field Konto księgowe = 402\n"
      "field Numer dokumentu = FZ/8/2024\n"
      "field Data dokumentu = 12.03.2024\n"
      "field Rejestr VAT = Zakupy pozostałe związane ze sprzedażą opodatkowaną\n"
      "field Stawka 23% = 1 000,00\n"
      "? AktywneOkno():ustawKwote(1230)\n"
      "press OK\n"
      "answer tak\n"
      "table DZIENNIK\n"
      "? NUMER_DOK\n"
      "expect FZ/8/2024\n"
      "? VAT22\n"
      "expect = 230\n"
      "? BRUTTO\n"
      "expect = 1 230\n",
      2024, 3);
  EXPECT_EQ(p.status, 0) << p.output;
  EXPECT_NE(p.output.find("Czy chcesz od razu zaksięgować dokument?"), std::string::npos) << p.output;
  platform::CloseCompanyData(root());
  EXPECT_EQ(ile("WPISY"), 0) << p.output;
  EXPECT_EQ(ile("DZIENNIK"), 1);

  platform::CloseCompanyData(root());
  const platform::testing::HostRun odksiegowanie = hostScript(
      "start PlanDziennika\n"
      "press Podgląd\n"
      "show\n"
      "expect Hurtownia Papieru sp. z o.o.\n"
      "press Odksięguj dokument\n"
      "answer tak\n"
      "table WPISY\n"
      "? NUMER_DOK\n"
      "expect FZ/8/2024\n",
      2024, 3);
  EXPECT_EQ(odksiegowanie.status, 0) << odksiegowanie.output;
  platform::CloseCompanyData(root());
  EXPECT_EQ(ile("WPISY"), 1) << odksiegowanie.output;
  EXPECT_EQ(ile("DZIENNIK"), 0);
}

KSIEGI_BOTH_BACKENDS(KsiegowanieWProgramie);

}  // namespace
}  // namespace ksiegi::testy
