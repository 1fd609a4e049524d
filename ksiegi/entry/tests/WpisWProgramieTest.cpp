// A bookkeeper's sessions in the host program, on either backend: a purchase entered in the entry
// editor meets the refusal of its empty number, focused on that field, is corrected and saved, and
// opens again as it was stored; a purchase whose total is given as a poster gives it is offered
// posting, accepted, found in the journal, opened there in the preview that can un-post it, and
// un-posted back into the documents being entered. The host runs as the README runs it, a separate
// process on the test's company.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/WierszeTekstem.h"

namespace ksiegi::testy {
namespace {

class WpisWProgramie : public platform::testing::DataTest {
 protected:
  platform::testing::HostRun program(const std::string& scenariusz) {
    return hostScript(scenariusz, 2024, 3);
  }

  // A company keeping VAT registers (the register can be chosen) with the contractor HURTOWNIA; the
  // company's data closed, for the host to open.
  void firmaZHurtownia() {
    namespace kk = kolumny::KLIENT;
    std::filesystem::create_directories(root() + "2024");
    platform::testing::DopiszWiersz("FIRMA", {{kolumny::FIRMA::REJ_NVAT, true}});
    platform::testing::DopiszWiersz("KLIENT", {{kk::NAZWA_SKR, "HURTOWNIA"},
                                               {kk::NAZWA_PEL, "Hurtownia Papieru sp. z o.o."},
                                               {kk::MIASTO, "Łódź"},
                                               {kk::NIP, "7251801126"}});
    platform::CloseCompanyData(root());
  }

  int ile(const std::string& tabela) {
    platform::KontekstZbioru q;
    int n = 0;
    if (q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {2024, "FZ/8/2024"})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }

  std::map<std::string, std::string> wiersz() {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1}", {2024})) return {};
    return platform::testing::WierszDoslownie("WPISY");
  }
};

TEST_P(WpisWProgramie, PurchaseIsRefusedCorrectedSavedAndOpensAsStored) {
  firmaZHurtownia();

  const platform::testing::HostRun p = program(
      "start EdycjaWpisu\n"
      "field Kontrahent = HURTOWNIA\n"
      "field Konto księgowe = 402\n"
      "field Data dokumentu = 12.03.2024\n"
      "field Rejestr VAT = Zakupy pozostałe związane ze sprzedażą opodatkowaną\n"
      "field Stawka 23% = 1 000,00\n"
      "press OK\n"
      "show\n"
      "expect POLETEKSTOWE @140,430 230x20 [wymagane] [fokus]\n"
      "field Numer dokumentu = FZ/7/2024\n"
      "press OK\n"
      "table WPISY\n"
      "? NUMER_DOK\n"
      "expect FZ/7/2024\n"
      "? BRUTTO\n"
      "expect = 1 230\n"
      "start EdycjaWpisu \"Edycja dokumentu\", Select(), RecNo()\n"
      "show\n"
      "expect Hurtownia Papieru sp. z o.o.\n"
      "press OK\n");
  EXPECT_EQ(p.status, 0) << p.output;
  EXPECT_NE(p.output.find("! Pole numer dokumentu nie zostało wypełnione"), std::string::npos) << p.output;
  platform::CloseCompanyData(root());
  const auto zapisany = wiersz();
  ASSERT_FALSE(zapisany.empty());
  EXPECT_EQ(zapisany.at("REJESTR"), platform::Value(platform::Decimal(5)).debugString());

  const platform::testing::HostRun znowu = program(
      "table WPISY\n"
      "start EdycjaWpisu \"Edycja dokumentu\", Select(), RecNo()\n"
      "press OK\n");
  EXPECT_EQ(znowu.status, 0) << znowu.output;
  platform::CloseCompanyData(root());
  EXPECT_EQ(wiersz(), zapisany) << "opened and confirmed, the stored document is unchanged";
}

TEST_P(WpisWProgramie, PurchaseIsPostedOnSavingThenUnpostedFromThePreview) {
  firmaZHurtownia();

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

KSIEGI_BOTH_BACKENDS(WpisWProgramie);

}  // namespace
}  // namespace ksiegi::testy
