// The reader of the INI import format on both backends: the same invoices written in UTF-8 (with and
// without the byte order mark) and in Windows-1250 staged alike, Polish letters intact, then entered
// into the books; the format's edge cases as sections of their own; a failing section dropped whole
// with a message naming file and section; a file staged twice staging nothing the second time.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;

// Path of a ready sample file under the test data directory. Cases with contents of their own
// write them through plik() instead.
std::string probka(const std::string& nazwa) { return std::string(KSIEGI_TESTDATA) + "/ini/" + nazwa; }

// Adds nothing to FirmaImportu: a type of its own gives these tests their suite name and lets them
// be instantiated apart from the other readers' tests.
class CzytnikIniTest : public FirmaImportu {};

TEST_P(CzytnikIniTest, TheSameInvoicesInEveryCodePageStageAlikeAndEnterTheBooks) {
  auto okno = std::make_shared<PlanImportowania>();
  plan_ = okno;
  struct Probka {
    const char* plik;
    const char* seria;  // the numbers' series of that file
  };
  // Nothing is cleared between the files, so each needs its own number series: a shared one would
  // make the second file look staged already. Three files of two invoices give the 6 counted after
  // the loop.
  for (const Probka& p :
       {Probka{"faktury.ini", "FS"}, Probka{"faktury-bom.ini", "FB"}, Probka{"faktury-cp1250.ini", "FC"}}) {
    SCOPED_TRACE(p.plik);
    const std::string s = p.seria;
    ScriptedDialogs dialogi;
    EXPECT_EQ(okno->importuj(probka(p.plik), true), 2);
    const std::string n1 = s + "/1/2024";
    const std::string n2 = s + "/2/2024";
    // The expected texts are the same UTF-8 literals for every file, so the Windows-1250 one
    // passes only if its letters were converted on reading.
    EXPECT_EQ(tekst(n1, k::NAZWA_SKR), "ŻABKA");
    EXPECT_EQ(tekst(n1, k::NAZWA_PEL), "Żabka Polska sp. z o.o.");
    EXPECT_EQ(tekst(n1, k::ADRES), "ul. Świętokrzyska 12");
    EXPECT_EQ(tekst(n1, k::MIASTO), "Łódź");
    EXPECT_EQ(tekst(n1, k::NIP), "1234563218");
    EXPECT_EQ(tekst(n1, k::NIP_KOD), "PL");
    // Parsed and formatted again, so the check does not hang on the layout in which the staged
    // date comes back as text.
    EXPECT_EQ(platform::FormatujDate(platform::ParsujDate(tekst(n1, k::TERMIN_P)), "RRRR-MM-DD"),
              "2024-03-19");
    // The 23 % rate sits in the fields named 22: 1000 net and 230 VAT make the gross 1230, and the
    // net stands once more in K_7.
    EXPECT_EQ(kwota(n1, k::KWOTA), d("1230"));
    EXPECT_EQ(kwota(n1, k::NETTO22), d("1000"));
    EXPECT_EQ(kwota(n1, k::VAT22), d("230"));
    EXPECT_EQ(kwota(n1, k::K_7), d("1000"));
    EXPECT_EQ(kwota(n1, k::REJESTR), d("1"));
    // The second: gross under BRUTTO, the 8 % rate under its two-digit key, an exempt net.
    EXPECT_EQ(kwota(n2, k::KWOTA), d("216"));
    EXPECT_EQ(kwota(n2, k::NETTO07), d("100"));
    EXPECT_EQ(kwota(n2, k::VAT07), d("8"));
    EXPECT_EQ(kwota(n2, k::NETTOZWOL), d("100"));
    // Logical fields read as text give ".T." or ".F.".
    EXPECT_EQ(tekst(n2, k::GTU_05), ".T.");
    EXPECT_EQ(tekst(n2, k::KOREKTA), ".T.");
    // Staged again, the file stages nothing.
    EXPECT_EQ(okno->importuj(probka(p.plik), true), 0);
  }
  EXPECT_EQ(staged(), 6);
  // Entered hidden: each invoice in the journal with its gross; ŻABKA added to the catalogue.
  const long long przed = posted();
  ScriptedDialogs dialogi;
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  // Queued before the entry starts, because the question about unknown contractors comes up while
  // wprowadzWszystkie() is still running.
  okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
  const auto wynik = okno->wprowadzWszystkie();
  EXPECT_EQ(wynik.wprowadzone, 6) << PlanImportowania::komunikat(wynik);
  EXPECT_EQ(posted() - przed, 6);
  EXPECT_EQ(staged(), 0);
  EXPECT_EQ(
      ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} AND BRUTTO={3}", {2024, "FC/1/2024", d("1230")}), 1);
  // The first invoice of each of the three files names ŻABKA, yet the catalogue must gain it once,
  // not three times.
  EXPECT_EQ(ile("FROM KLIENT WHERE NAZWA_SKR={1}", {"ŻABKA"}), 1);
  // Entered, the file still stages nothing.
  ScriptedDialogs ponownie;
  // No staged rows are left by now, so this zero cannot come from finding the invoices still
  // waiting there.
  EXPECT_EQ(okno->importuj(probka("faktury.ini"), true), 0);
  EXPECT_EQ(staged(), 0);
}

// One section per case, its keys after the kind: the staged field it must give.
TEST_P(CzytnikIniTest, TheFormatsEdgeCases) {
  struct Przypadek {
    const char* nazwa;
    const char* klucze;
    const platform::Column* pole;
    const char* oczekiwane;  // the staged field as text; nullptr: nothing staged
  };
  // Some results are not what the key suggests: the two spellings of the exempt net add up, 100 +
  // 50 = 150; KOREKTA takes "Tak" but not "1"; book column 12 lands in K_13.
  const std::vector<Przypadek> przypadki = {
      {"NUMER DORV before DORV_REF", "NUMER DORV=1111111111-20240305-AAAAAA-AA\nDORV_REF=X", &k::DORV_REF,
       "1111111111-20240305-AAAAAA-AA"},
      {"DORV_REF alone", "DORV_REF=2222222222-20240305-BBBBBB-BB", &k::DORV_REF,
       "2222222222-20240305-BBBBBB-BB"},
      {"gross from BRUTTO", "BRUTTO=12,50", &k::KWOTA, "12.5"},
      {"exempt nets added", "NETTO ZWOLNIONE=100\nNETTO-ZWOLNIONE=50", &k::NETTOZWOL, "150"},
      {"deduction trimmed", "ODLICZENIE VAT= 50 ", &k::ODL_P, "50"},
      {"GTU under its underscore key", "GTU_05=TAK", &k::GTU_05, ".T."},
      {"correction Tak", "KOREKTA=Tak", &k::KOREKTA, ".T."},
      {"correction 1", "KOREKTA=1", &k::KOREKTA, ".F."},
      {"book column 12 in K_13", "KOLUMNA 12=10", &k::K_13, "10"},
      {"month and day without a booking date", "MIESIĄC KSIĘGOWANIA=3\nDZIEŃ ZDARZENIA=15", &k::DZIEN, "15"},
      {"incidental contractor", "IMPORT KONTRAHENTA=INCYDENTALNY", &k::IMP_KLIENT, "2"},
      {"synchronised already", "UID=SYNC3\nUID_SYNC=3", &k::NUMER_DOK, nullptr},
      {"kind in lower case", "", &k::NUMER_DOK, nullptr},
  };
  int i = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    // Each case starts from an empty import, which the staged() check of the cases expecting
    // nothing relies on.
    wyczyscImport();
    // The counter goes up here and is used again for the file name, so case 3 has document E/3 in
    // e3.ini.
    const std::string numer = "E/" + std::to_string(++i);
    // This case adds no keys; the small first letter of the kind is all that keeps it from being
    // staged.
    const std::string typ =
        std::string(p.nazwa) == "kind in lower case" ? "dokument księgowy" : "Dokument księgowy";
    // The common keys give no amount, so in the BRUTTO case the gross can come from that key
    // alone.
    std::string tresc = "[Dokument]\nTYP=";
    tresc.append(typ).append("\nNUMER DOKUMENTU=").append(numer);
    tresc.append("\nKONTRAHENT=NOWAK\nDATA=2024-03-05\nKONTO=201\n").append(p.klucze).append("\n");
    ScriptedDialogs dialogi;
    const int ile = plan_->importuj(plik("e" + std::to_string(i) + ".ini", tresc), true);
    // Handled before the comparison below, since a std::string must not be compared with a null
    // pointer.
    if (!p.oczekiwane) {
      EXPECT_EQ(ile, 0);
      EXPECT_EQ(staged(), 0);
      continue;
    }
    EXPECT_EQ(ile, 1);
    EXPECT_EQ(tekst(numer, *p.pole), p.oczekiwane);
  }
}

TEST_P(CzytnikIniTest, AFailingSectionGoesWholeAndIsNamedWithItsFile) {
  // Good sections stand first and last, so the count of 2 also shows that reading goes on after a
  // failure.
  const std::string tresc =
      "[Pierwszy]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=P/1\nKONTRAHENT=NOWAK\nDATA=2024-03-05\nKWOTA=10\n"
      "[Za duży]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=P/2\nKONTRAHENT=NOWAK\nDATA=2024-03-05\n"
      "KWOTA=123456789012345678\n"
      "[Bez typu]\nNUMER DOKUMENTU=P/3\n"
      "[Trzeci]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=P/4\nKONTRAHENT=NOWAK\nDATA=2024-03-05\nKWOTA=30\n";
  const std::string p = plik("bledy.ini", tresc);
  // Listed in the order of the failing sections. The first text stops short of the file's name,
  // which is looked for separately below.
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "Wystąpił błąd w trakcie importowania Za duży. Nieprawidłowa wartość"},
       {DialogKind::Niepowodzenie, "Bez typu zawiera nieprawidłowy format danych."}});
  EXPECT_EQ(plan_->importuj(p, true), 2);
  dialogi.finish();
  bool nazwanyPlik = false;
  // Both names must stand in one and the same message; finding them spread over two would not do.
  for (const auto& a : dialogi.asked())
    if (a.request.text.find("bledy.ini") != std::string::npos &&
        a.request.text.find("Za duży") != std::string::npos)
      nazwanyPlik = true;
  EXPECT_TRUE(nazwanyPlik) << "the message names the file and the section";
  EXPECT_EQ(staged(), 2);
  // Asked by number, as a total of 2 alone would not tell which sections were staged.
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {"P/2"}), 0) << "nothing half-written";
  sprawdzOdblokowane();
}

TEST_P(CzytnikIniTest, AStockDocumentWithoutGrossTakesItsRatesSum) {
  // This kind is written with other keys, such as NUMER FAKTURY and NETTO-23. No key names the
  // country, so it has to be derived from the DE prefix.
  const std::string tresc =
      "[Magazyn]\nTYP=Dokument magazynowy\nNUMER FAKTURY=M/1\nKONTRAHENT=NOWAK\nDATA FAKTURY=2024-03-05\n"
      "KONTRAHENT-NIP KOD=DE\nNETTO-23=100\nVAT-23=23\nNETTO-ZWOLNIONE=50\n"
      "[Pominięty]\nTYP=Dokument magazynowy\nSYMBOL DOKUMENTU=FP\nNUMER FAKTURY=M/2\nKONTRAHENT=NOWAK\n";
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importuj(plik("magazyn.ini", tresc), true), 1);
  // 100 + 23 = 123; with the exempt 50 it would be 173.
  EXPECT_EQ(kwota("M/1", k::KWOTA), d("123")) << "the exempt net left out";
  EXPECT_EQ(kwota("M/1", k::TYP), d("1"));
  EXPECT_EQ(kwota("M/1", k::REJESTR), d("-1"));
  EXPECT_EQ(tekst("M/1", k::KRAJ), "NIEMCY") << "the country of the tax number's prefix";
  EXPECT_EQ(staged(), 1) << "an FP document is skipped";
}

// TEST_P bodies run only once their suite is instantiated. A new TEST_P of this class is covered
// by this line as well.
KSIEGI_BOTH_BACKENDS(CzytnikIniTest);

}  // namespace
}  // namespace ksiegi::testy
