// The import on both backends: the writer's field rules, a document dropped whole when it fails or is
// known already, the completed dates, the amounts per rate, and entering staged rows into the books
// once, also when two processes enter the same rows at the same time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/Opcje.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Window.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/tests/FirmaTestowa.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::IMPORT;

Decimal d(const char* t) { return Decimal::parse(t); }

class PlanImportowaniaTest : public podstawy::testy::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    firma().wVat = true;
    firma().wVatWogole = true;
    firma().pkpir = true;
    firma().NIP = "5260250274";
    podstawy::Ewidencje::EwidencjeAktywne = false;
    wstaw("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"},
                     {kolumny::KLIENT::NAZWA_PEL, "Jan Nowak Handel"},
                     {kolumny::KLIENT::ADRES, "ul. Polna 1"},
                     {kolumny::KLIENT::KOD, "00-950"},
                     {kolumny::KLIENT::MIASTO, "Warszawa"},
                     {kolumny::KLIENT::NIP, "7010005518"}});
    platform::ZamknijZbior();
    wstaw("KONTA", {{kolumny::KONTA::KONTO, 201}, {kolumny::KONTA::NAZWA, "Sprzedaż"}, {kolumny::KONTA::REJESTR, 1}},
          2024);
    platform::ZamknijZbior();
    plan_ = std::make_unique<PlanImportowania>();
  }
  void TearDown() override {
    plan_.reset();
    if (!IsSkipped()) platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }

  struct Dokument {
    std::string numer;
    std::string kontrahent = "NOWAK";
    std::string nip = "7010005518";
    std::string pelna{};
    Decimal netto = d("100");
    Decimal vat = d("23");
    std::string waluta{};
    Decimal kurs{};
    std::string uid{};
    int konto = 201;
  };
  // A sales invoice staged as a reader stages it; whether it was staged.
  bool stage(const Dokument& dok) {
    PlanImportowania& p = *plan_;
    p.recAppend(dok.numer, dok.kontrahent);
    p.fieldPut("NUMER_DOK", Value(dok.numer));
    p.fieldPut("NAZWA_SKR", Value(dok.kontrahent));
    if (!dok.pelna.empty()) p.fieldPut("NAZWA_PEL", Value(dok.pelna));
    p.fieldPut("NIP", Value(dok.nip));
    if (!dok.uid.empty()) p.fieldPut("UID", Value(dok.uid));
    p.fieldPut("DATA", Value(Date::fromYmd(2024, 3, 10)));
    p.fieldPut("WALUTA", Value(dok.waluta));
    if (!dok.kurs.isZero()) p.fieldPut("KURS", Value(dok.kurs));
    p.fieldPut("KWOTA", Value(dok.netto + dok.vat));
    p.fieldPut("NETTO22", Value(dok.netto));
    p.fieldPut("VAT22", Value(dok.vat));
    p.fieldPut("REJESTR", Value(1));
    p.fieldPut("KOLUMNA", Value(7));
    p.fieldPut("K_7", Value(dok.netto));
    p.fieldPut("KONTO", Value(dok.konto));
    p.uzupelnijBrakujaceDaty();
    p.uzupelnijLubPoprawDorv();
    p.rozbijNIP();
    return p.recUnlock(&p.oOpcjeWpisu);
  }
  static long long ile(const std::string& zapytanie, const platform::Params& parametry = {}) {
    platform::KontekstZbioru q;
    long long n = 0;
    if (q.zapytanie(zapytanie, parametry)) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
  static long long staged() { return ile("FROM IMPORT"); }
  static long long posted() { return ile("FROM DZIENNIK WHERE ROK={1}", {2024}); }
  // A field of the only staged row.
  static Value pole(const std::string& nazwa) {
    platform::KontekstZbioru q;
    if (!q.otworz("IMPORT")) return Value("<brak IMPORT>");
    return platform::FieldGet(nazwa);
  }

  std::unique_ptr<PlanImportowania> plan_;
};

TEST_P(PlanImportowaniaTest, FieldPutRules) {
  struct Przypadek {
    const char* opis;
    std::vector<std::pair<const char*, Value>> zapisy;
    const char* pole;
    Value oczekiwana;
  };
  const std::vector<Przypadek> przypadki = {
      {"an amount written twice adds up", {{"NETTO22", d("100")}, {"NETTO22", d("100")}}, "NETTO22", d("200")},
      {"the total is not added", {{"KWOTA", d("100")}, {"KWOTA", d("100")}}, "KWOTA", d("100")},
      {"a forint rate per 1 HUF becomes per 100", {{"WALUTA", "HUF"}, {"KURS", d("0.0123")}}, "KURS", d("1.23")},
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
    if (v.isText()) v = Value(platform::AllTrim(v.asText()));
    EXPECT_EQ(v, p.oczekiwana) << v.debugString();
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("IMPORT"));
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
}

TEST_P(PlanImportowaniaTest, ANumberTooWideRefusesTheDocumentAndLeavesNoRow) {
  ASSERT_TRUE(stage({.numer = "FV/1"}));
  plan_->zrodlo("faktury.txt", "treść");
  plan_->recAppend("FV/2", "NOWAK");
  plan_->fieldPut("NUMER_DOK", Value("FV/2"));
  try {
    plan_->fieldPut("KWOTA", Value(d("12345678901234567")));
    FAIL() << "a number wider than its field was taken";
  } catch (const BladImportu& blad) {
    EXPECT_EQ(std::string(blad.what()),
              "Plik „faktury.txt”, dokument „FV/2”: liczba 12345678901234567.00 nie mieści się w polu KWOTA "
              "(15 znaków). Dokumentu nie zaimportowano.");
  }
  EXPECT_FALSE(plan_->wToku());
  EXPECT_EQ(staged(), 1) << "the earlier document stays, the failed one leaves nothing";
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.otworz("IMPORT"));
  EXPECT_TRUE(platform::RecLock()) << "no row is left locked";
  platform::RecUnlock();
}

TEST_P(PlanImportowaniaTest, AKnownDocumentIsNotStagedAgain) {
  const std::string plik = "FV/1;NOWAK;123.00\nFV/2;NOWAK;246.00\n";
  const auto zPliku = [&] {
    plan_->zrodlo("faktury.csv", plik);
    int n = 0;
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
  EXPECT_EQ(ile("FROM IMPORT WHERE NETTO22={1}", {d("100")}), 1);
  // A UID of a posted document is not staged by any source.
  wstaw("DZIENNIK", {{kolumny::DZIENNIK::UID, "POSTED0001"}, {kolumny::DZIENNIK::NUMER_DOK, "FV/9"}}, 2024);
  platform::ZamknijZbior();
  EXPECT_FALSE(stage({.numer = "FV/9", .uid = "POSTED0001"}));
  EXPECT_EQ(staged(), 2);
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
  const std::vector<Przypadek> przypadki = {
      {"a sale with only its date",
       {{"DATA", d10}, {"REJESTR", 1}},
       {{"DATA_SPRZ", d10}, {"DATA_OTRZ", d10}, {"DATA_DOST", d10}, {"DATA_ZDAR", d10}, {"MIES_KS", 3}, {"DZIEN", 10}}},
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
    std::vector<LiniaPodsumowania> linie;
    std::vector<std::pair<std::string, std::string>> klucze;
    std::vector<std::pair<const char*, Decimal>> oczekiwane;
  };
  const std::vector<Przypadek> przypadki = {
      {"23 and 8 into their positions",
       {{d("23"), d("100"), d("23")}, {d("8"), d("50"), d("4")}},
       {},
       {{"NETTO22", d("100")}, {"VAT22", d("23")}, {"NETTO07", d("50")}, {"VAT07", d("4")}, {"NETTO03", d("0")}}},
      {"two lines of one rate are summed",
       {{d("23"), d("100"), d("23")}, {d("23"), d("10"), d("2.30")}},
       {},
       {{"NETTO22", d("110")}, {"VAT22", d("25.30")}}},
      {"exempt and not subject", {{d("-1"), d("40"), d("0")}, {d("-2"), d("7"), d("0")}}, {},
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
}

TEST_P(PlanImportowaniaTest, EnteringPostsEachDocumentOnceAndSaysWhichRowsStay) {
  ASSERT_TRUE(stage({.numer = "FV/1"}));
  ASSERT_TRUE(stage({.numer = "FV/2", .netto = d("200"), .vat = d("46")}));
  ASSERT_TRUE(stage({.numer = "FV/3", .kontrahent = "KOWALSKI", .nip = "1234563218", .pelna = "Kowalski sp. j."}));
  ASSERT_TRUE(stage({.numer = "FV/4", .waluta = "EUR", .kurs = d("4.30")}));
  ASSERT_TRUE(stage({.numer = "FV/5", .uid = "JUZWKSIEGA"}));
  // A document of the same UID was posted meanwhile by another way.
  wstaw("DZIENNIK", {{kolumny::DZIENNIK::UID, "JUZWKSIEGA"}, {kolumny::DZIENNIK::NUMER_DOK, "FV/5"}}, 2024);
  platform::ZamknijZbior();
  const long long przed = posted();
  platform::ScriptedDialogs dialogi;
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope zakres(okna);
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
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} AND BRUTTO={3}", {2024, "FV/4", d("528.90")}), 1);
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.otworz("IMPORT"));
  EXPECT_TRUE(platform::RecLock()) << "the refused row is not left locked";
  platform::RecUnlock();
}

TEST_P(PlanImportowaniaTest, TwoProcessesEnterTheSameRowsOnce) {
  for (int i = 1; i <= 6; ++i) ASSERT_TRUE(stage({.numer = "FV/" + std::to_string(i)}));
  const long long przed = posted();
  plan_.reset();
  const auto wprowadz = [](platform::testing::ChildLink& lacze) {
    lacze.ready();
    lacze.waitForParent();
    platform::ScriptedDialogs dialogi;
    PlanImportowania plan;
    const auto wynik = plan.wprowadzWszystkie();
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
  EXPECT_EQ(a + b, 6) << a << " + " << b;
  EXPECT_EQ(posted() - przed, 6) << "each document once in the books";
  EXPECT_EQ(staged(), 0);
}

KSIEGI_BOTH_BACKENDS(PlanImportowaniaTest);

}  // namespace
}  // namespace ksiegi::testy
