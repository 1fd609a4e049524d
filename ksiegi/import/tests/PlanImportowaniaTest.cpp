// The import on both backends: the writer's field rules, a document dropped whole when it fails, is
// known already or its staged row is held by another user, the completed dates, the amounts per rate, and
// entering staged rows into the books once, also when two processes enter the same rows at the same time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/FrontEnd.h"
#include "platform/services/Opcje.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WierszInnejStacji.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Window.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::testy {
namespace {

using platform::testing::DopiszWiersz;

namespace k = kolumny::IMPORT;

// Tests drive one import plan, plan_, in two ways. Some write a row by hand, with recAppend,
// fieldPut, the completing steps and recUnlock, and read its fields back through pole. Others
// stage whole documents with stage and count what staged, posted and ile find before and after a
// run. The table-driven tests that write rows by hand delete a case's row before the next case
// begins. Where another user matters, a second holder locks a row first and the test waits for its
// ready signal before the plan runs.
class PlanImportowaniaTest : public FirmaImportu {};

TEST_P(PlanImportowaniaTest, FieldPutRules) {
  struct Przypadek {
    const char* opis;
    // An ordered list, not a map: the same field may be written twice, and the order of the writes
    // decides the result.
    std::vector<std::pair<const char*, Value>> zapisy;
    const char* pole;
    Value oczekiwana;
  };
  // The forint rate 0.0123 is below the point where it counts as a rate per 1 HUF, so it is stored
  // times 100, as 1.23; 0.1 is already taken as it stands, and the euro never scales here. The 13
  // characters given to OZN_VAT are cut to 10. The expected country name is computed through
  // KodKraju, so the case does not depend on its spelling.
  const std::vector<Przypadek> przypadki = {
      {"an amount written twice adds up",
       {{"NETTO22", d("100")}, {"NETTO22", d("100")}},
       "NETTO22",
       d("200")},
      {"the total is not added", {{"KWOTA", d("100")}, {"KWOTA", d("100")}}, "KWOTA", d("100")},
      {"a forint rate per 1 HUF becomes per 100",
       {{"WALUTA", "HUF"}, {"KURS", d("0.0123")}},
       "KURS",
       d("1.23")},
      {"a rate of 0.1 HUF stays", {{"WALUTA", "HUF"}, {"KURS", d("0.1")}}, "KURS", d("0.1")},
      {"a small euro rate stays", {{"WALUTA", "EUR"}, {"KURS", d("0.0123")}}, "KURS", d("0.0123")},
      {"a prefixed tax number is split", {{"NIP", "DE123456789"}}, "NIP", "123456789"},
      {"its prefix is kept apart", {{"NIP", "DE123456789"}}, "NIP_KOD", "DE"},
      {"the prefix names the country",
       {{"NIP", "DE123456789"}},
       "KRAJ",
       podstawy::KodKraju::NormalizujNazweKraju(podstawy::KodKraju::kraj("DE"))},
      {"an empty prefix does not clear one", {{"NIP_KOD", "DE"}, {"NIP_KOD", ""}}, "NIP_KOD", "DE"},
      {"a text too long keeps its first characters", {{"OZN_VAT", "ABCDEFGHIJKLM"}}, "OZN_VAT", "ABCDEFGHIJ"},
      {"a field the table lacks is dropped", {{"NIEMA", "x"}, {"OPIS", "ok"}}, "OPIS", "ok"},
      {"the not-set fields start at -1", {}, "KUP_P", d("-1")},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    plan_->recAppend("", "");
    for (const auto& [n, w] : p.zapisy) plan_->fieldPut(n, w);
    plan_->recUnlock(nullptr);
    Value v = pole(p.pole);
    // Text is trimmed before the comparison, so padding to the field's width does not count as a
    // difference; numbers are compared as read.
    if (v.isText()) v = Value(platform::AllTrim(v.asText()));
    EXPECT_EQ(v, p.oczekiwana) << v.debugString();
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    // Deleting needs the row locked first. ASSERT leaves the test at once, so no later case runs
    // beside a row that could not be removed.
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
}

TEST_P(PlanImportowaniaTest, TaxNumberSplitAndTheEInvoiceMark) {
  struct Przypadek {
    const char* opis;
    int rok;
    std::vector<std::pair<const char*, Value>> zapisy;
    std::vector<std::pair<const char*, const char*>> oczekiwane;
  };
  // The same two letters end differently by the field they arrive in: DE written to NIP becomes
  // the code and leaves the number empty, while DE written to NIP_KOD with no number is cleared.
  // The years 2025 and 2026 stand on the two sides of the boundary from which a document without a
  // number gets BFK.
  const std::vector<Przypadek> przypadki = {
      {"a tax number that is a country code", 2024, {{"NIP", "DE"}}, {{"NIP_KOD", "DE"}, {"NIP", ""}}},
      {"a code without a number is dropped", 2024, {{"NIP_KOD", "DE"}}, {{"NIP_KOD", ""}, {"NIP", ""}}},
      {"a number with its prefix", 2024, {{"NIP_KOD", ""}, {"NIP", "7010005518"}}, {{"NIP", "7010005518"}}},
      {"from 2026 a document without a number is outside the system", 2026, {}, {{"DORV_TYP", "BFK"}}},
      {"before 2026 it is not marked", 2025, {}, {{"DORV_TYP", ""}}},
      {"a mark clears a number", 2024, {{"DORV_REF", "1234-KSEF"}, {"DORV_TYP", "DI"}}, {{"DORV_REF", ""}}},
  };
  // The accounting year is shared by the whole process, so it is kept here and put back after each
  // case, before the ASSERT lines that can end the test early.
  const int rok = platform::host().RokKsiegowy;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::host().RokKsiegowy = p.rok;
    plan_->recAppend("", "");
    for (const auto& [n, w] : p.zapisy) plan_->fieldPut(n, w);
    // Both corrections work on the row still being written, so they come after the last fieldPut
    // and before recUnlock.
    plan_->uzupelnijLubPoprawDorv();
    plan_->rozbijNIP();
    plan_->recUnlock(nullptr);
    platform::host().RokKsiegowy = rok;
    for (const auto& [n, w] : p.oczekiwane) EXPECT_EQ(platform::AllTrim(pole(n).toText()), w) << n;
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
}

TEST_P(PlanImportowaniaTest, PaymentFormsAndContractorModes) {
  DopiszWiersz("FZAPLATY", {{kolumny::FZAPLATY::NAZWA, "gotówka"}});
  // Only the form gotówka is added to the dictionary here. An inflected form is replaced by the
  // entry it matches, the match minds the case of letters, and a form that finds no entry comes
  // back unchanged.
  const std::vector<std::pair<const char*, const char*>> formy = {
      {"gotówką", "gotówka"}, {"Gotówką", "Gotówką"}, {"przelewem", "przelewem"}, {"gotówka", "gotówka"}};
  for (const auto& [podana, oczekiwana] : formy)
    EXPECT_EQ(PlanImportowania::formaPlatnosci(Value(podana)), Value(oczekiwana)) << podana;
  // 1 stands for the normal mode, 2 for the incidental one and 0 for a text not recognised. Letter
  // case is ignored, but a leading space is not trimmed, so it makes the word unknown.
  const std::vector<std::pair<const char*, int>> tryby = {
      {"normalny", 1}, {"Normalny", 1}, {" normalny", 0}, {"INCYDENTALNY", 2}, {"", 0}};
  for (const auto& [tryb, oczekiwany] : tryby)
    EXPECT_EQ(PlanImportowania::TlumaczImportKontrahenta(tryb), oczekiwany) << tryb;
}

TEST_P(PlanImportowaniaTest, ANumberTooWideRefusesTheDocumentAndLeavesNoRow) {
  ASSERT_TRUE(stage({.numer = "FV/1"}));
  // The source name given here is the one the refusal message quotes.
  plan_->zrodlo("faktury.txt", "treść");
  plan_->recAppend("FV/2", "NOWAK");
  plan_->fieldPut("NUMER_DOK", Value("FV/2"));
  try {
    // With its two decimals the number takes 20 characters, 17 digits, a point and 2 more, against
    // the 15 the field has. It is refused with an exception instead of being cut as a text would
    // be.
    plan_->fieldPut("KWOTA", Value(d("12345678901234567")));
    FAIL() << "a number wider than its field was taken";
  } catch (const BladImportu& blad) {
    EXPECT_EQ(std::string(blad.what()),
              "Plik „faktury.txt”, dokument „FV/2”: liczba 12345678901234567.00 nie mieści się w polu KWOTA "
              "(15 znaków). Dokumentu nie zaimportowano.");
  }
  // No recUnlock is called after the exception: the plan itself must have closed the failed
  // document.
  EXPECT_FALSE(plan_->wToku());
  EXPECT_EQ(staged(), 1) << "the earlier document stays, the failed one leaves nothing";
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.otworz("IMPORT"));
  // Opening the table stands on the remaining row, FV/1. The lock is taken only to prove it is
  // free, and so is released at once.
  EXPECT_TRUE(platform::RecLock()) << "no row is left locked";
  platform::RecUnlock();
}

TEST_P(PlanImportowaniaTest, AKnownDocumentIsNotStagedAgain) {
  // The text serves as the source's content only; the documents themselves come from the two stage
  // calls below, with matching totals, such as 200 + 46 = 246 for FV/2.
  const std::string plik = "FV/1;NOWAK;123.00\nFV/2;NOWAK;246.00\n";
  const auto zPliku = [&] {
    plan_->zrodlo("faktury.csv", plik);
    int n = 0;
    // The result of stage counts as 1 for a staged document and 0 for a refused one, so the sum is
    // the number staged from the file.
    n += stage({.numer = "FV/1"});
    n += stage({.numer = "FV/2", .netto = d("200"), .vat = d("46")});
    return n;
  };
  EXPECT_EQ(zPliku(), 2);
  EXPECT_EQ(zPliku(), 0) << "the same file stages nothing the second time";
  EXPECT_EQ(staged(), 2);
  // With the same document's rows reused, a file staged again adds nothing to them either.
  plan_->oOpcjeWpisu.lImportujTenSamDokument = true;
  EXPECT_EQ(zPliku(), 0);
  // fieldPut adds amounts up, so a second pass over the reused row of FV/1 would have made its 100
  // into 200, and this count would fall to 0.
  EXPECT_EQ(ile("FROM IMPORT WHERE NETTO22={1}", {d("100")}), 1);
  // A UID of a posted document is not staged by any source.
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "POSTED0001"}, {kolumny::DZIENNIK::NUMER_DOK, "FV/9"}},
               2024);
  EXPECT_FALSE(stage({.numer = "FV/9", .uid = "POSTED0001"}));
  EXPECT_EQ(staged(), 2);
}

// With the same document's rows reused, a staged row another user holds refuses the document at once,
// nothing of it staged: the import once waited for the row without end. The other user lets the row go
// after two seconds, so that an import that waits ends too.
TEST_P(PlanImportowaniaTest, AHeldKnownDocumentIsRefused) {
  ASSERT_TRUE(stage({.numer = "FV/1"}));
  plan_->oOpcjeWpisu.lImportujTenSamDokument = true;
  // The row is found first and locked only if the query succeeded; the result tells the holder
  // whether it really has the lock.
  platform::testing::WierszInnejStacji inny([](platform::KontekstZbioru& q) {
    return q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {"FV/1"}) && platform::RecLock();
  });
  // Without this wait the import could reach the row before the other user locks it, and the
  // refusal would not be tested.
  ASSERT_TRUE(inny.waitReady());
  plan_->zrodlo("faktury.txt", "treść");
  try {
    // The amounts differ from those staged first, so that any write to the held row would show in
    // the check for 100 below.
    stage({.numer = "FV/1", .netto = d("200"), .vat = d("46")});
    // ADD_FAILURE, unlike FAIL, does not leave the test, so the holder is still ended and the
    // remaining checks still run.
    ADD_FAILURE() << "waited for the row and staged the document";
  } catch (const BladImportu& blad) {
    EXPECT_EQ(std::string(blad.what()),
              "Plik „faktury.txt”, dokument „FV/1”: importowany wcześniej dokument o tym numerze jest w tej "
              "chwili edytowany przez innego użytkownika. Dokumentu nie zaimportowano.");
  }
  inny.kill();
  EXPECT_FALSE(plan_->wToku());
  EXPECT_EQ(staged(), 1);
  EXPECT_EQ(ile("FROM IMPORT WHERE NETTO22={1}", {d("100")}), 1) << "the staged row stays as it was";
}

TEST_P(PlanImportowaniaTest, MissingDatesAreCompleted) {
  struct Przypadek {
    const char* opis;
    std::vector<std::pair<const char*, Value>> zapisy;
    std::vector<std::pair<const char*, Value>> oczekiwane;
  };
  const Date d10 = Date::fromYmd(2024, 3, 10);
  const Date d12 = Date::fromYmd(2024, 3, 12);
  const Date d14 = Date::fromYmd(2024, 3, 14);
  // REJESTR 1 is a sale and 2 a purchase. In the purchase case the event on the 12th does not move
  // the booking from the 10th, the document date; only an explicit DATA_KS does, giving day 14.
  // With delivery on the 12th and receipt on the 14th, sale and event both take the 12th.
  const std::vector<Przypadek> przypadki = {
      {"a sale with only its date",
       {{"DATA", d10}, {"REJESTR", 1}},
       {{"DATA_SPRZ", d10},
        {"DATA_OTRZ", d10},
        {"DATA_DOST", d10},
        {"DATA_ZDAR", d10},
        {"MIES_KS", 3},
        {"DZIEN", 10}}},
      {"a purchase is booked on its document date",
       {{"DATA", d10}, {"DATA_ZDAR", d12}, {"REJESTR", 2}},
       {{"MIES_KS", 3}, {"DZIEN", 10}}},
      {"the tax point and receipt differ: the event is the sale date",
       {{"DATA", d10}, {"DATA_DOST", d12}, {"DATA_OTRZ", d14}},
       {{"DATA_SPRZ", d12}, {"DATA_ZDAR", d12}}},
      {"a booking date wins", {{"DATA", d10}, {"DATA_KS", d14}, {"REJESTR", 2}}, {{"DZIEN", 14}}},
      {"the second number fills an empty number", {{"NUMER_D2", "PZ/7"}}, {{"NUMER_DOK", "PZ/7"}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    plan_->recAppend("", "");
    for (const auto& [n, w] : p.zapisy) plan_->fieldPut(n, w);
    // Completing runs after the case's own writes, since it fills from them what is missing, and
    // before recUnlock ends the row.
    plan_->uzupelnijBrakujaceDaty();
    plan_->recUnlock(nullptr);
    for (const auto& [n, w] : p.oczekiwane) {
      Value v = pole(n);
      if (v.isText()) v = Value(platform::AllTrim(v.asText()));
      EXPECT_EQ(v, w) << n << ": " << v.debugString();
    }
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
}

TEST_P(PlanImportowaniaTest, AmountsPerRate) {
  struct Przypadek {
    const char* opis;
    // A line holds the rate, the net amount and the VAT, in that order.
    std::vector<LiniaPodsumowania> linie;
    // The other form of input: text keys naming the amount and the rate, with the value also as
    // text.
    std::vector<std::pair<std::string, std::string>> klucze;
    std::vector<std::pair<const char*, Decimal>> oczekiwane;
  };
  // Rate 23 lands in the fields ending in 22 and rate 8 in those ending in 07. The rates -1 and -2
  // mark exempt and not subject. Lines of one rate add up, 100 + 10 net and 23 + 2.30 VAT. The
  // last four cases spell one rate as 08, 8, 8.0 and 8.00, and their differing amounts show that
  // the value read is the case's own.
  const std::vector<Przypadek> przypadki = {
      {"23 and 8 into their positions",
       {{d("23"), d("100"), d("23")}, {d("8"), d("50"), d("4")}},
       {},
       {{"NETTO22", d("100")},
        {"VAT22", d("23")},
        {"NETTO07", d("50")},
        {"VAT07", d("4")},
        {"NETTO03", d("0")}}},
      {"two lines of one rate are summed",
       {{d("23"), d("100"), d("23")}, {d("23"), d("10"), d("2.30")}},
       {},
       {{"NETTO22", d("110")}, {"VAT22", d("25.30")}}},
      {"exempt and not subject",
       {{d("-1"), d("40"), d("0")}, {d("-2"), d("7"), d("0")}},
       {},
       {{"NETTOZWOL", d("40")}, {"NETTO_NP", d("7")}}},
      {"rate key 08", {}, {{"NETTO-08", "50"}, {"VAT-08", "4"}}, {{"NETTO07", d("50")}, {"VAT07", d("4")}}},
      {"rate key 8", {}, {{"NETTO-8", "51"}, {"VAT-8", "4.08"}}, {{"NETTO07", d("51")}}},
      {"rate key 8.0", {}, {{"NETTO-8.0", "52"}}, {{"NETTO07", d("52")}}},
      {"rate key 8.00", {}, {{"NETTO-8.00", "53"}}, {{"NETTO07", d("53")}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    plan_->recAppend("", "");
    plan_->fieldPut("DATA", Value(Date::fromYmd(2024, 3, 10)));
    plan_->uzupelnijBrakujaceDaty();
    // A case fills one of the two inputs, and the empty keys choose the path through pobierzKwoty.
    if (p.klucze.empty()) {
      plan_->pobierzKwoty(p.linie);
    } else {
      plan_->pobierzKwotyZSekcji(p.klucze);
    }
    plan_->recUnlock(nullptr);
    for (const auto& [n, w] : p.oczekiwane) EXPECT_EQ(pole(n).toNumber(), w) << n;
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
  // A French buyer's 5.5 % given as 5.499: the same rate once rounded, so a distance sale whose amounts
  // stay in the foreign positions.
  plan_->recAppend("", "");
  plan_->fieldPut("DATA", Value(Date::fromYmd(2024, 3, 10)));
  // The buyer's country is written before the amounts are taken, because the same rate is judged
  // against it.
  plan_->fieldPut("KRAJ", Value("Francja"));
  plan_->uzupelnijBrakujaceDaty();
  plan_->pobierzKwoty({{d("5.499"), d("100"), d("5.50")}});
  plan_->recUnlock(nullptr);
  Decimal netto;
  // The sum is checked over four positions together, so the test does not fix which of them holds
  // the amount, only that the 100 is there once.
  for (const char* n : {"NETTO22", "NETTO07", "NETTO12", "NETTO03"}) netto += pole(n).toNumber();
  EXPECT_EQ(netto, d("100"));
  EXPECT_EQ(pole("NETTO0").toNumber(), d("0")) << "no domestic position is read";
  EXPECT_EQ(pole("TYP_FAKT").toNumber(), d("21"));
}

TEST_P(PlanImportowaniaTest, EnteringPostsEachDocumentOnceAndSaysWhichRowsStay) {
  ASSERT_TRUE(stage({.numer = "FV/1"}));
  ASSERT_TRUE(stage({.numer = "FV/2", .netto = d("200"), .vat = d("46")}));
  ASSERT_TRUE(
      stage({.numer = "FV/3", .kontrahent = "KOWALSKI", .nip = "1234563218", .pelna = "Kowalski sp. j."}));
  ASSERT_TRUE(stage({.numer = "FV/4", .waluta = "EUR", .kurs = d("4.30")}));
  // This document must be staged before its UID gets into the books below; afterwards staging
  // itself would refuse it and the entering step would have nothing to reject.
  ASSERT_TRUE(stage({.numer = "FV/5", .uid = "JUZWKSIEGA"}));
  // A document of the same UID was posted meanwhile by another way.
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "JUZWKSIEGA"}, {kolumny::DZIENNIK::NUMER_DOK, "FV/5"}},
               2024);
  // Counted after the row added by hand, so the difference covers the run alone.
  const long long przed = posted();
  platform::ScriptedDialogs dialogi;
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
  // The answer is queued before the run, which opens the question itself. It applies to FV/3,
  // whose contractor is not yet in the card index.
  okna->then("Pytanie", [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
  const auto wynik = plan_->wprowadzWszystkie();
  EXPECT_TRUE(okna->finished());
  EXPECT_EQ(wynik.wprowadzone, 4) << PlanImportowania::komunikat(wynik);
  ASSERT_EQ(wynik.pozostale.size(), 1U);
  EXPECT_EQ(PlanImportowania::komunikat(wynik),
            "Wprowadzono dokumentów: 4.\nW importowanych dokumentach pozostały (1):\n"
            "FV/5: dokument o tym identyfikatorze jest już w księgach");
  EXPECT_EQ(posted() - przed, 4);
  EXPECT_EQ(staged(), 1);
  EXPECT_EQ(ile("FROM KLIENT WHERE NAZWA_SKR={1}", {"KOWALSKI"}), 1) << "the missing contractor was added";
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} AND BRUTTO={3}", {2024, "FV/2", d("246")}), 1);
  // The euro invoice's amounts enter in złoty at its rate.
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} AND BRUTTO={3}", {2024, "FV/4", d("528.90")}),
            1);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.otworz("IMPORT"));
  EXPECT_TRUE(platform::RecLock()) << "the refused row is not left locked";
  platform::RecUnlock();
}

TEST_P(PlanImportowaniaTest, TheContractorQuestionsAnswers) {
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "INCYDENT"},
                          {kolumny::KLIENT::NAZWA_PEL, "Kontrahent incydentalny"}});
  platform::host().cKontrahentIncydentalny = "INCYDENT";
  struct Przypadek {
    const char* odpowiedz;  // the button pressed; none: the window closed
    int wprowadzone;
    std::string pozostale;  // the run's notice after its first line
  };
  // Skipping leaves only the first document behind and the run goes on to the second. Closing the
  // window stops the run, so the second stays too, although its contractor is known. The
  // incidental answer enters both.
  const std::vector<Przypadek> przypadki = {
      {"Pomiń dokument", 1, "A/1: pominięty: kontrahenta nie ma w kartotece"},
      {nullptr, 0, "B/1: wprowadzanie przerwano\nB/2: wprowadzanie przerwano"},
      {"Tak, dodaj jako incydentalnych", 2, ""},
  };
  // Each round has its own letter in the numbers, as documents posted in earlier rounds remain in
  // the books.
  char seria = 'A';
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.odpowiedz ? p.odpowiedz : "closed");
    const std::string n = std::string(1, seria++) + "/";
    wyczyscImport();
    ASSERT_TRUE(
        stage({.numer = n + "1", .kontrahent = "NIEZNANY", .nip = "", .pelna = "Nieznany sp. z o.o."}));
    ASSERT_TRUE(stage({.numer = n + "2"}));
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    okna->then("Pytanie", [&](platform::Window& w) {
      if (p.odpowiedz) {
        w.button(p.odpowiedz).press();
      } else {
        w.destroy();
      }
    });
    // An empty list means that no row is marked, which differs from calling without a list, where
    // all rows are taken. The queued question must not be used up here, since the next call needs
    // it.
    const auto wynik = plan_->wprowadzWszystkie(std::vector<long long>{});
    EXPECT_EQ(wynik.wprowadzone, 0) << "no row marked, none entered";
    const auto wszystkie = plan_->wprowadzWszystkie();
    EXPECT_TRUE(okna->finished());
    EXPECT_EQ(wszystkie.wprowadzone, p.wprowadzone);
    const std::string komunikat = PlanImportowania::komunikat(wszystkie);
    // Drops the first line, the count of entered documents. If there is no line break, find gives
    // npos and adding 1 wraps to 0, so the whole text is kept rather than an error raised.
    const std::string reszta = komunikat.substr(std::min(komunikat.size(), komunikat.find('\n') + 1));
    if (p.pozostale.empty()) {
      EXPECT_EQ(wszystkie.pozostale.size(), 0U) << komunikat;
    } else {
      // The second cut removes the heading with the number of remaining rows, leaving just the
      // rows with their reasons.
      EXPECT_EQ(reszta.substr(reszta.find('\n') + 1), p.pozostale);
    }
  }
  // Over the three rounds only C/1 was entered for the incidental contractor.
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2}", {2024, "INCYDENT"}), 1);
  platform::host().cKontrahentIncydentalny.clear();
}

TEST_P(PlanImportowaniaTest, RemovingAndClearingStagedRows) {
  for (const char* n : {"U/1", "U/2", "U/3"}) ASSERT_TRUE(stage({.numer = n}));
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Pytanie, "usunąć importowany dokument U/1?", false}});
    platform::KontekstZbioru q;
    // usun works on the current row, so the import table is selected and moved to its first row,
    // U/1, beforehand.
    plan_->wybierz();
    platform::GoTop();
    EXPECT_FALSE(plan_->usun());
    EXPECT_EQ(staged(), 3) << "answered no";
  }
  // Another user holds the second row: clearing stops there and says how many stay.
  platform::testing::ChildProcess inny([](platform::testing::ChildLink& lacze) {
    platform::KontekstZbioru q;
    // A child that cannot take the lock ends with 1 before it reports ready, so the parent does
    // not go on without a held row.
    if (!q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1}", {"U/2"}) || !platform::RecLock()) return 1;
    lacze.ready();
    // The lock lasts as long as the child waits here; the parent decides when it ends.
    lacze.waitForParent();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  {
    platform::ScriptedDialogs dialogi(
        {{platform::DialogKind::Pytanie, "usunąć wszystkie importowane dokument?", true},
         {platform::DialogKind::Niepowodzenie,
          "Nie można usunąć importowanego dokumentu U/2: wprowadza go teraz inny użytkownik. W importowanych "
          "dokumentach pozostało 2 dok."}});
    // U/1 is removed, U/2 is held, and U/3 is not tried after it: one row removed, two left, as
    // the message says.
    EXPECT_EQ(plan_->wyczysc(), 1);
  }
  inny.release();
  // Waiting for the child's end makes sure its lock is gone before the second clearing, which must
  // remove both rows.
  EXPECT_EQ(inny.wait(), 0);
  EXPECT_EQ(staged(), 2);
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Pytanie, "usunąć wszystkie", true}});
    EXPECT_EQ(plan_->wyczysc(), 2);
  }
  EXPECT_EQ(staged(), 0);
}

TEST_P(PlanImportowaniaTest, TwoProcessesEnterTheSameRowsOnce) {
  for (int i = 1; i <= 6; ++i) ASSERT_TRUE(stage({.numer = "FV/" + std::to_string(i)}));
  const long long przed = posted();
  // The parent gives up its plan before the children start; each of them builds its own.
  plan_.reset();
  const auto wprowadz = [](platform::testing::ChildLink& lacze) {
    // Both children stop here until the parent has seen both ready, so that their runs overlap
    // instead of one finishing before the other starts.
    lacze.ready();
    lacze.waitForParent();
    platform::ScriptedDialogs dialogi;
    PlanImportowania plan;
    const auto wynik = plan.wprowadzWszystkie();
    // The number of entered documents is handed back as the child's exit result, which wait
    // returns to the parent.
    return wynik.wprowadzone;
  };
  platform::testing::ChildProcess pierwszy(wprowadz);
  platform::testing::ChildProcess drugi(wprowadz);
  ASSERT_TRUE(pierwszy.waitReady());
  ASSERT_TRUE(drugi.waitReady());
  pierwszy.release();
  drugi.release();
  const int a = pierwszy.wait();
  const int b = drugi.wait();
  // How the six rows are shared is left to chance, 6 + 0 being as good as 3 + 3. A sum over 6
  // would mean a row entered by both, a smaller one a row neither took.
  EXPECT_EQ(a + b, 6) << a << " + " << b;
  EXPECT_EQ(posted() - przed, 6) << "each document once in the books";
  EXPECT_EQ(staged(), 0);
}

// TEST_P bodies run only for the parameters an instantiation supplies, so without this line none
// of the tests above would run.
KSIEGI_BOTH_BACKENDS(PlanImportowaniaTest);

}  // namespace
}  // namespace ksiegi::testy
