// The company option pages on both backends: the numbering page's one-of-three boxes and start numbers
// (months or quarters), kept with the company's year so that they survive the program; the taxed-sales
// share page's encodings in FIRMA, its rules by year and box, the refused share, the computation from
// the previous year through the share calculator, and a company record another user holds.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/options/OpcjeNumeracji.h"
#include "ksiegi/options/OpcjeUdzialuSprzedazyOpodatkowanej.h"
#include "ksiegi/ports/SprzedazMieszana.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"

namespace ksiegi {
namespace {

using platform::Decimal;
using platform::DialogKind;
using platform::host;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;

// The share calculator of the registers, standing in: it answers a share set by the test and records
// the year and the choice it was made with.
class SprzedazMieszanaTestowa : public platform::Object {
 public:
  std::string className() const override { return "SprzedazMieszana"; }
  // Both registered methods, the computation and the reading of its result, are bound to this one
  // function, so the answer is 73 whatever year or choice was passed. The 73 expected in the
  // dialogs and in the share field comes from here.
  Decimal udzial() const { return Decimal(73); }
};

// Tests open an options window, work it through captions or page members, press OK and then
// compare three places: the page, the open company in host() and the stored FIRMA record. SetUp
// registers the two groups with one page apiece, which is why the accessors below take page 0.
class StronyFirmyTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // When the base skips the test, nothing below is set up. TearDown repeats the check, so the
    // main window is left alone in that case, and resetting an empty zakres_ does nothing.
    if (IsSkipped()) return;
    // An optional, because the scope may begin only once the base is set up and must end before
    // the base is torn down. A plain member would last from the constructor to the destructor and
    // overlap both.
    zakres_.emplace(okna_);
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe("Numeracja", [](platform::OKNOEDYCJIOPCJI& o) {
      // Count() is evaluated when this lambda runs, not at registration, so it follows whatever
      // company and year the test has set by then.
      o.dodaj<OpcjeNumeracji>("Numeracja", OpcjeNumeracji::Count());
    });
    platform::OKNOEDYCJIOPCJI::zarejestrujGrupe("Udział", [](platform::OKNOEDYCJIOPCJI& o) {
      o.dodaj<OpcjeUdzialuSprzedazyOpodatkowanej>("Sprzedaż", OpcjeUdzialuSprzedazyOpodatkowanej::Count());
    });
  }
  void TearDown() override {
    // The reverse of SetUp: windows are closed while the front end and the company data are still
    // in place, then the front end goes, then the base.
    if (!IsSkipped()) platform::GOkno().closeAll();
    zakres_.reset();
    FirmaTestowa::TearDown();
  }

  // A group that cannot be made throws and fails the test at once instead of handing out a null
  // pointer. The test does not own the window; what it leaves open is closed in TearDown.
  platform::OKNOEDYCJIOPCJI& otworz(const char* grupa) {
    platform::OKNOEDYCJIOPCJI* okno = platform::OKNOEDYCJIOPCJI::Stworz(grupa);
    if (!okno) throw std::runtime_error("brak grupy opcji");
    return *okno;
  }
  static OpcjeNumeracji& numeracja(platform::OKNOEDYCJIOPCJI& okno) {
    // The cast is to a reference, so a page of another type throws std::bad_cast, and a window
    // without pages throws from at().
    return dynamic_cast<OpcjeNumeracji&>(*okno.strony().at(0));
  }
  static OpcjeUdzialuSprzedazyOpodatkowanej& udzial(platform::OKNOEDYCJIOPCJI& okno) {
    return dynamic_cast<OpcjeUdzialuSprzedazyOpodatkowanej&>(*okno.strony().at(0));
  }
  // Adds a row and leaves those already there, so a test that loops must delete the previous
  // record first. PKPIR is stored as true every time; a test of a lump-sum company changes the
  // open company in memory instead.
  void rekordFirmy(const std::string& spZwol, const std::string& wspSpVpps, int wspSpVat, int wspSpVatA) {
    DopiszWiersz("FIRMA", {{kolumny::FIRMA::PKPIR, true},
                           {kolumny::FIRMA::SP_ZWOL, spZwol},
                           {kolumny::FIRMA::WSP_SPVPPS, wspSpVpps},
                           {kolumny::FIRMA::WSP_SPVAT, wspSpVat},
                           {kolumny::FIRMA::WSP_SPVATA, wspSpVatA}});
  }
  // Reads what is stored, independently of host() and of the page, so it shows whether a save
  // really reached the record. A table that does not open and a table without a row both give an
  // empty Value. The value is taken before the table is closed.
  Value pole(const platform::Column& kolumna) {
    platform::KontekstZbioru obszar;
    if (platform::OtworzZbior("FIRMA") <= 0) return {};
    Value wartosc = platform::Eof() ? Value() : platform::FieldGet(kolumna);
    platform::ZamknijZbior();
    return wartosc;
  }
  // Another user's store into the company record while a page is open.
  static void innyUzytkownik(const std::vector<std::pair<const platform::Column*, Value>>& pola) {
    std::string blad;
    // Runs in the test's own process and puts just the listed columns. A refused store throws with
    // its message, so a test cannot go on as if the other user's change had happened.
    const bool zapisano = platform::ZapiszRekordFirmy(
        [&] {
          for (const auto& [kolumna, wartosc] : pola) platform::FieldPut(*kolumna, wartosc);
        },
        blad);
    if (!zapisano) throw std::runtime_error(blad);
  }
  // Holds the company record's lock in another process until the returned child is released.
  static std::unique_ptr<platform::testing::ChildProcess> blokadaFirmy() {
    auto drugi = std::make_unique<platform::testing::ChildProcess>([](platform::testing::ChildLink& lacze) {
      // Leaving with 1 before ready() makes waitReady() fail in the parent, which then throws. A
      // test therefore does not continue without the lock it is about.
      if (platform::OtworzZbior("FIRMA") <= 0 || !platform::RecLock()) return 1;
      // Reported after RecLock() succeeded, so once the parent goes on the record is already held.
      // The caller has to call release() and then wait(); a result of 0 means the child unlocked
      // and ended normally.
      lacze.ready();
      lacze.waitForParent();
      // Let go before the end: a server frees a dead holder's lock only when it notices, a moment later.
      platform::RecUnlock();
      return 0;
    });
    if (!drugi->waitReady()) throw std::runtime_error("drugi proces nie zablokował FIRMA");
    return drugi;
  }

  platform::ModalScript& okna() { return *okna_; }
  // The calculator's creations: the year and the choice of what counts as sales.
  std::vector<std::pair<std::optional<int>, std::optional<bool>>> obliczenia;

 private:
  std::shared_ptr<platform::ModalScript> okna_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
  // The creating lambda captures this and writes to obliczenia, so the tests count creations of
  // the calculator. An empty list means that the page stopped before reaching it.
  platform::ClassRegistrar kalkulator_{
      platform::ClassDef(ports::SprzedazMieszana::klasa)
          .creates(ports::SprzedazMieszana::nowy,
                   [this](std::optional<int> rok, std::optional<bool> tylkoTowaryIUslugi) {
                     obliczenia.emplace_back(rok, tylkoTowaryIUslugi);
                     return std::static_pointer_cast<platform::Object>(
                         std::make_shared<SprzedazMieszanaTestowa>());
                   })
          .method(ports::SprzedazMieszana::obliczUdzial, &SprzedazMieszanaTestowa::udzial)
          .method(ports::SprzedazMieszana::nUdzialSprzedazyOpodatkowanejWSprzedazyOgolem,
                  &SprzedazMieszanaTestowa::udzial)};
};

// --- The numbering page --------------------------------------------------------------------------

TEST_P(StronyFirmyTest, NumberingBoxesAreOneChoice) {
  // The scheme codes, as the tests of this page pair them with the boxes: 0 is the monthly box, 1
  // the continuous one, 2 the user's own. The twelve start numbers can be edited under 2 and are
  // disabled under the other two.
  host().TypNumeracji = 0;
  auto& okno = otworz("Numeracja");
  OpcjeNumeracji& strona = numeracja(okno);
  EXPECT_TRUE(strona.oMiesieczna->checked());
  EXPECT_FALSE(strona.aMiesiac[0]->isEnabled());
  strona.oCiagla->check(true);
  EXPECT_FALSE(strona.oMiesieczna->checked());
  EXPECT_TRUE(strona.oCiagla->checked());
  strona.oCiagla->check(false);
  EXPECT_TRUE(strona.oCiagla->checked()) << "unticking the ticked box ticks it again";
  strona.oWlasna->check(true);
  EXPECT_FALSE(strona.oCiagla->checked());
  for (platform::POLELICZBY* pole : strona.aMiesiac) EXPECT_TRUE(pole->isEnabled());
  // Index 3 is April, as the array counts from 0. The number is typed while the field is enabled
  // and the scheme is then put back to monthly, so the save has to take 120 from a field that is
  // disabled by then.
  strona.aMiesiac[3]->enter("120");
  strona.oMiesieczna->check(true);
  for (platform::POLELICZBY* pole : strona.aMiesiac) EXPECT_FALSE(pole->isEnabled());
  okno.button("OK").press();
  EXPECT_EQ(host().TypNumeracji, 0);
  EXPECT_EQ(host().NumeracjaMiesiaca[3], 120) << "a disabled start number is still saved";
}

TEST_P(StronyFirmyTest, NumberingIsKeptWithTheCompanysYear) {
  // The scheme starts at 1 and is changed to 2, so the stored 2 can come only from the box ticked
  // below. No record is added first: OK has to create one and fill PKPIR and WVAT from the open
  // company.
  host().TypNumeracji = 1;
  host().oFirma->wVat = true;
  auto& okno = otworz("Numeracja");
  okno.field("Numeracja według użytkownika").enter("tak");
  // July is month 7 in the caption, NUMER_M07 in the record and index 6 in the host's array; the
  // three must stay in step.
  okno.field(platform::MiesiacE(7)).enter("501");
  okno.button("OK").press();
  ASSERT_FALSE(okno.isOpen());
  EXPECT_EQ(pole(kolumny::FIRMA::TYP_NUMER), Value(2));
  EXPECT_EQ(pole(kolumny::FIRMA::NUMER_M07), Value(501));
  EXPECT_EQ(pole(kolumny::FIRMA::PKPIR), Value(true)) << "the new record keeps the company a tax-book one";
  EXPECT_EQ(pole(kolumny::FIRMA::WVAT), Value(true)) << "... and a VAT payer";

  // The memory is set to values other than the stored 2 and 501, so the expectations after the
  // reload can be met only from the record.
  host().TypNumeracji = 0;
  host().NumeracjaMiesiaca = {};
  platform::WczytajDaneFirmy();  // the company opened again, as by the next run
  EXPECT_EQ(host().TypNumeracji, 2);
  EXPECT_EQ(host().NumeracjaMiesiaca[6], 501);
  EXPECT_TRUE(host().oFirma->pkpir);
  EXPECT_TRUE(host().oFirma->CzyWVAT());
}

TEST_P(StronyFirmyTest, QuartersSettledAsOnePeriodShowOneStartNumberEach) {
  // With all four quarters settled as one period, the fields of months 1, 4, 7 and 10 stay visible
  // and take the quarters' captions.
  host().Ryczalt_KW = {true, true, true, true};
  host().TypNumeracji = 2;
  // Every month gets its own value, so a field tied to the wrong month would show. Quarter 3
  // starts in month 7 and must read 70; quarter 2 starts in month 4, so the 400 typed below lands
  // at index 3.
  for (int i = 0; i < 12; ++i) host().NumeracjaMiesiaca[static_cast<size_t>(i)] = (i + 1) * 10;
  auto& okno = otworz("Numeracja");
  OpcjeNumeracji& strona = numeracja(okno);
  std::vector<int> widoczne;
  for (int i = 0; i < 12; ++i) {
    if (strona.aMiesiac[static_cast<size_t>(i)]->isVisible()) widoczne.push_back(i + 1);
  }
  EXPECT_EQ(widoczne, (std::vector<int>{1, 4, 7, 10}));
  EXPECT_EQ(okno.field(platform::Kwartaly(3)).PobierzDana(), Value(70));
  okno.field(platform::Kwartaly(2)).enter("400");
  okno.button("OK").press();
  EXPECT_EQ(host().NumeracjaMiesiaca,
            (std::array<int, 12>{10, 20, 30, 400, 50, 60, 70, 80, 90, 100, 110, 120}))
      << "the hidden months' values ride along";
}

TEST_P(StronyFirmyTest, MonthsFillTwoColumnsOfSix) {
  auto& okno = otworz("Numeracja");
  OpcjeNumeracji& strona = numeracja(okno);
  const platform::Point styczen = strona.aMiesiac[0]->position();
  const platform::Point lipiec = strona.aMiesiac[6]->position();
  const platform::Point czerwiec = strona.aMiesiac[5]->position();
  // January and July share a row, 200 apart. Downwards y decreases: June is the sixth row, five
  // steps of 30 below January, which makes 150.
  EXPECT_EQ(lipiec.x - styczen.x, 200);
  EXPECT_EQ(lipiec.y, styczen.y);
  EXPECT_EQ(styczen.y - czerwiec.y, 150);
  EXPECT_EQ(okno.field(platform::MiesiacE(12)).position(), strona.aMiesiac[11]->position());
}

TEST_P(StronyFirmyTest, AnUnknownSchemeSurvivesASaveThatDidNotTouchIt) {
  // 5 matches none of the three boxes, so the page has no choice to show. The save must take the
  // lack of a tick as "not changed" and keep 5, rather than fall back to 0.
  host().TypNumeracji = 5;
  auto& okno = otworz("Numeracja");
  OpcjeNumeracji& strona = numeracja(okno);
  EXPECT_FALSE(strona.oMiesieczna->checked() || strona.oCiagla->checked() || strona.oWlasna->checked());
  okno.button("OK").press();
  EXPECT_EQ(host().TypNumeracji, 5);
  EXPECT_EQ(pole(kolumny::FIRMA::TYP_NUMER), Value(5));
}

TEST_P(StronyFirmyTest, ACompanyRecordAnotherUserHoldsIsToldAndTheWindowStays) {
  // The record has to exist beforehand, because the other process locks a row.
  rekordFirmy("N", "T", 100, 100);
  host().TypNumeracji = 0;
  auto& okno = otworz("Numeracja");
  okno.field("Numeracja ciągła od początku roku").enter("tak");
  {
    // The lock and the expected dialog last for this block alone. The first OK meets the held
    // record; the second, after the block, finds it free and stores 1.
    auto drugi = blokadaFirmy();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "zmienia w tej chwili inny użytkownik"}});
    okno.button("OK").press();
    EXPECT_TRUE(okno.isOpen());
    EXPECT_TRUE(numeracja(okno).oCiagla->checked()) << "the user's choice stays in the window";
    // The host may take the new scheme only after the record has accepted it. Otherwise the
    // program would work with 1 while the company's data still said 0.
    EXPECT_EQ(host().TypNumeracji, 0) << "the host keeps what is stored";
    EXPECT_EQ(pole(kolumny::FIRMA::TYP_NUMER), Value(0));
    // The child is waited for, not just released, so the lock is surely gone before OK is pressed
    // again.
    drugi->release();
    EXPECT_EQ(drugi->wait(), 0);
  }
  okno.button("OK").press();
  EXPECT_FALSE(okno.isOpen());
  EXPECT_EQ(pole(kolumny::FIRMA::TYP_NUMER), Value(1));
}

// A window opened before another user stored the numbering (or on a company opened before that) writes
// back only what its own user changed.
TEST_P(StronyFirmyTest, NumberingLeftAsShownKeepsAnotherUsersChange) {
  const struct {
    const char* opis;
    bool przedOtwarciem;  // the other user stored before the window opened, after the company did
    const char* marzec;   // typed into March; nullptr: the page is left as it was
    int zapisanyMarzec;
  } przypadki[] = {{"nothing changed on the page", false, nullptr, 0},
                   {"March changed", false, "30", 30},
                   {"a company opened before the other user stored", true, nullptr, 0}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // The record outlives one turn of the loop, so it and the host are put back to the same
    // starting numbering for each case.
    innyUzytkownik(
        {{&kolumny::FIRMA::TYP_NUMER, 2}, {&kolumny::FIRMA::NUMER_M03, 0}, {&kolumny::FIRMA::NUMER_M07, 0}});
    host().TypNumeracji = 2;
    host().NumeracjaMiesiaca = {};
    const auto inny = [] {
      innyUzytkownik({{&kolumny::FIRMA::TYP_NUMER, 1}, {&kolumny::FIRMA::NUMER_M07, 501}});
    };
    // The host still holds 2 and zeros here, so the window opens with outdated values. Left
    // untouched, they must not be taken for this user's changes and written over the newer ones.
    if (p.przedOtwarciem) inny();
    auto& okno = otworz("Numeracja");
    if (p.marzec) okno.field(platform::MiesiacE(3)).enter(p.marzec);
    if (!p.przedOtwarciem) inny();
    okno.button("OK").press();
    ASSERT_FALSE(okno.isOpen());
    EXPECT_EQ(pole(kolumny::FIRMA::TYP_NUMER), Value(1));
    EXPECT_EQ(pole(kolumny::FIRMA::NUMER_M07), Value(501));
    EXPECT_EQ(pole(kolumny::FIRMA::NUMER_M03), Value(p.zapisanyMarzec));
    // The save also brings the other user's values into the host: 1 and 501, though this window
    // showed 2 and 0.
    EXPECT_EQ(host().TypNumeracji, 1) << "the host holds the numbering as stored";
    EXPECT_EQ(host().NumeracjaMiesiaca[6], 501);
    EXPECT_EQ(host().NumeracjaMiesiaca[2], p.zapisanyMarzec);
  }
}

// --- The taxed-sales share page ------------------------------------------------------------------

TEST_P(StronyFirmyTest, ShareEncodingsLoadAndSaveBackTheSameWay) {
  // The share lives in one of two columns: WSP_SPVAT when posted by hand, WSP_SPVATA when posted
  // automatically, with 100 in the other. So 100 and 85 load as 85 "automatycznie", and 100 in
  // both loads as 100 "ręcznie". An empty letter counts as "T" and is written back as "T".
  const struct {
    const char* opis;
    const char* spZwol;
    const char* wspSpVpps;
    int wspSpVat, wspSpVatA;
    bool zaznaczone, pomin;
    int udzial;
    const char* typ;
    const char* zapisaneSpZwol;
    const char* zapisaneWspSpVpps;
  } przypadki[] = {
      {"85 by hand", "T", "N", 85, 100, true, false, 85, "ręcznie", "T", "N"},
      {"85 automatically", "T", "T", 100, 85, true, true, 85, "automatycznie", "T", "T"},
      {"empty letters tick", "", "", 100, 100, true, true, 100, "ręcznie", "T", "T"},
      {"no mixed sales", "N", "T", 100, 100, false, true, 100, "ręcznie", "N", "T"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::KontekstZbioru obszar;
    ASSERT_GT(platform::OtworzZbior("FIRMA"), 0);
    if (!platform::Eof()) {
      // rekordFirmy adds a row, so the one left by the previous case has to go first; otherwise
      // the page could load the old encoding.
      ASSERT_TRUE(platform::UsunRekord());
    }
    platform::ZamknijZbior();
    rekordFirmy(p.spZwol, p.wspSpVpps, p.wspSpVat, p.wspSpVatA);
    auto& okno = otworz("Udział");
    OpcjeUdzialuSprzedazyOpodatkowanej& strona = udzial(okno);
    EXPECT_EQ(strona.oSpZwol->checked(), p.zaznaczone);
    EXPECT_EQ(strona.oPominPozostalaSprzedaz->checked(), p.pomin);
    EXPECT_EQ(strona.oWspSpVat->PobierzDana(), Value(p.udzial));
    EXPECT_EQ(strona.oTyp->text(), p.typ);
    EXPECT_EQ(strona.oWspSpVat->isEnabled(), p.zaznaczone);
    EXPECT_FALSE(strona.oPominPozostalaSprzedaz->isVisible());
    okno.button("OK").press();
    ASSERT_FALSE(okno.isOpen());
    // The letters are compared trimmed, so blanks that pad a text column do not matter.
    EXPECT_EQ(platform::AllTrim(pole(kolumny::FIRMA::SP_ZWOL).toText()), p.zapisaneSpZwol);
    EXPECT_EQ(platform::AllTrim(pole(kolumny::FIRMA::WSP_SPVPPS).toText()), p.zapisaneWspSpVpps);
    EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(p.wspSpVat));
    EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVATA), Value(p.wspSpVatA));
  }
}

TEST_P(StronyFirmyTest, AShareTypedAndPostedAutomaticallyIsStoredInTheAutomaticField) {
  rekordFirmy("N", "T", 100, 100);
  auto& okno = otworz("Udział");
  // The box comes first: while it is unticked, the share and the posting method are disabled.
  okno.field("Sprzedaż opodatkowana i zwolniona").enter("tak");
  okno.field("Udział sprzedaży opodatkowanej w sprzedaży ogółem").enter("85");
  okno.field("Księguj nieodliczony VAT").enter("automatycznie");
  okno.button("OK").press();
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(100));
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVATA), Value(85));

  auto& znowu = otworz("Udział");
  // Unticking resets the page as well as locking it: the share goes back to 100 and the method to
  // by hand. The save then writes 100 to both columns, and the 85 stored a moment ago is gone.
  znowu.field("Sprzedaż opodatkowana i zwolniona").enter("nie");
  EXPECT_EQ(udzial(znowu).oWspSpVat->PobierzDana(), Value(100));
  EXPECT_EQ(udzial(znowu).oTyp->text(), "ręcznie");
  EXPECT_FALSE(udzial(znowu).oTyp->isEnabled());
  EXPECT_FALSE(udzial(znowu).oOblicz->isEnabled());
  znowu.button("OK").press();
  EXPECT_EQ(platform::AllTrim(pole(kolumny::FIRMA::SP_ZWOL).toText()), "N");
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(100));
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVATA), Value(100));
}

// The entry of documents reads the share and the mixed-sales box from the open company: a share saved
// reaches it at once, not after the company is opened again.
TEST_P(StronyFirmyTest, ASavedShareReachesTheOpenCompany) {
  rekordFirmy("N", "T", 100, 100);
  // The open company is loaded from the record first, so it starts without mixed sales and with
  // 100. The values checked at the end can then come only from the save.
  platform::WczytajDaneFirmy();
  auto& okno = otworz("Udział");
  okno.field("Sprzedaż opodatkowana i zwolniona").enter("tak");
  okno.field("Udział sprzedaży opodatkowanej w sprzedaży ogółem").enter("85");
  okno.button("OK").press();
  ASSERT_FALSE(okno.isOpen());
  EXPECT_TRUE(host().oFirma->sprzedazZwolniona);
  EXPECT_EQ(host().oFirma->WSP_SPVAT, Decimal(85));
  EXPECT_EQ(host().oFirma->WSP_SPVATA, Decimal(100));
}

TEST_P(StronyFirmyTest, BeforeTwoThousandFifteenTheMethodIsLockedYetAStoredOneIsKept) {
  // The year is set before the window opens, because the page decides by it whether the posting
  // method can be chosen.
  setYear(2014);
  utworzRok(2014);
  rekordFirmy("T", "T", 100, 85);
  auto& okno = otworz("Udział");
  OpcjeUdzialuSprzedazyOpodatkowanej& strona = udzial(okno);
  EXPECT_FALSE(strona.oTyp->isEnabled());
  EXPECT_EQ(strona.oTyp->text(), "automatycznie") << "loaded into the locked list";
  okno.button("OK").press();
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVATA), Value(85));

  auto& znowu = otworz("Udział");
  // Unticking and ticking again loses the stored "automatycznie", and with the list locked the
  // user cannot choose it back. The window is not saved here, so the record keeps its 85.
  znowu.field("Sprzedaż opodatkowana i zwolniona").enter("nie");
  znowu.field("Sprzedaż opodatkowana i zwolniona").enter("tak");
  EXPECT_EQ(udzial(znowu).oTyp->text(), "ręcznie") << "every change of the box sets it by hand";
  EXPECT_FALSE(udzial(znowu).oTyp->isEnabled());
}

TEST_P(StronyFirmyTest, AShareAboveAHundredIsRefused) {
  rekordFirmy("T", "T", 90, 100);
  auto& okno = otworz("Udział");
  // The smallest step above the limit with two decimals. Together with the 100 accepted further
  // down it pins the rule: up to and including 100 is allowed.
  okno.field("Udział sprzedaży opodatkowanej w sprzedaży ogółem").enter("100.01");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "nie może być większy niż 100%"}});
    okno.button("OK").press();
  }
  EXPECT_TRUE(okno.isOpen());
  // After the refusal the focus returns to the field at fault, and the record still holds 90.
  EXPECT_TRUE(udzial(okno).oWspSpVat->hasFocus());
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(90));
  okno.field("Udział sprzedaży opodatkowanej w sprzedaży ogółem").enter("100");
  okno.button("OK").press();
  EXPECT_FALSE(okno.isOpen());
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(100));
}

TEST_P(StronyFirmyTest, ObliczHandsTheChoiceToTheCalculatorWithTheYear) {
  rekordFirmy("T", "T", 90, 100);
  auto& okno = otworz("Udział");
  // The answer is queued before the button is pressed, because the modal question opens and closes
  // inside press().
  okna().then("Udział sprzedaży opodatkowanej w sprzedaży ogółem", [](platform::Window& w) {
    // WSP_SPVPPS "T" ticks the hidden box and presets item 1; "N" presets item 2, as the next test
    // shows. Item 1 reaches the calculator as true and item 2, chosen here, as false.
    EXPECT_EQ(w.field("Uwzględniaj").PobierzDana(), Value(1)) << "preset from the hidden box";
    w.field("Uwzględniaj").enter("Wartość sprzedanych towarów i usług oraz Pozostałe przychody");
    w.button("OK").press();
  });
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "wyliczony udział sprzedaży opodatkowanej w sprzedaży ogółem 73%", true}});
    okno.button("Oblicz").press();
  }
  ASSERT_EQ(obliczenia.size(), 1u);
  // The computation is for the year before the company's, so the calculator is made with 2023.
  EXPECT_EQ(obliczenia[0].first, std::optional<int>(2023));
  EXPECT_EQ(obliczenia[0].second, std::optional<bool>(false)) << "the user's choice reaches the calculator";
  EXPECT_EQ(udzial(okno).oWspSpVat->PobierzDana(), Value(73));
  // Accepting the result changes two things on the page: the share and the hidden box, which takes
  // over the choice from the question. On OK the box is stored as "N" in place of the earlier "T".
  EXPECT_FALSE(udzial(okno).oPominPozostalaSprzedaz->checked());
  okno.button("OK").press();
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(73));
  EXPECT_EQ(platform::AllTrim(pole(kolumny::FIRMA::WSP_SPVPPS).toText()), "N");
}

TEST_P(StronyFirmyTest, ADeclinedOrCancelledComputationChangesNothing) {
  rekordFirmy("T", "N", 90, 100);
  auto& okno = otworz("Udział");
  okna().then("Udział sprzedaży opodatkowanej w sprzedaży ogółem", [](platform::Window& w) {
    EXPECT_EQ(w.field("Uwzględniaj").PobierzDana(), Value(2));
    w.button("Anuluj").press();
  });
  okno.button("Oblicz").press();
  EXPECT_TRUE(obliczenia.empty()) << "cancelled before the calculator";

  okna().then("Udział sprzedaży opodatkowanej w sprzedaży ogółem",
              [](platform::Window& w) { w.button("OK").press(); });
  {
    // The second attempt gets as far as the result, which is then declined. The calculator has
    // been made once by now, yet the share must stay 90 and not become 73.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz go zastosować?", false}});
    okno.button("Oblicz").press();
  }
  EXPECT_EQ(obliczenia.size(), 1u);
  EXPECT_EQ(udzial(okno).oWspSpVat->PobierzDana(), Value(90));
  EXPECT_FALSE(udzial(okno).oPominPozostalaSprzedaz->checked());
}

TEST_P(StronyFirmyTest, ALumpSumCompanyIsNotAskedAndTheHiddenBoxIsTicked) {
  // Only the open company in memory becomes a lump-sum one; the record added next still says PKPIR
  // true. The page must go by the open company.
  firma().pkpir = false;
  rekordFirmy("T", "N", 90, 100);
  auto& okno = otworz("Udział");
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "73%", true}});
    okno.button("Oblicz").press();
  }
  EXPECT_TRUE(okna().seen().empty()) << "no question of what counts as sales";
  ASSERT_EQ(obliczenia.size(), 1u);
  // The record's "N" leaves the hidden box unticked, but without the question the calculator gets
  // true, and accepting the result ticks the box to match.
  EXPECT_EQ(obliczenia[0].second, std::optional<bool>(true));
  EXPECT_TRUE(udzial(okno).oPominPozostalaSprzedaz->checked());
}

TEST_P(StronyFirmyTest, ObliczWithoutThePreviousYearSaysSo) {
  // With the year at 2023 the computation would need 2022, for which there is no data. The page
  // reports this before making the calculator, and the share stays 90.
  setYear(2023);
  rekordFirmy("T", "T", 90, 100);
  auto& okno = otworz("Udział");
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie,
          "Nie można obliczyć udział sprzedaży opodatkowanej w sprzedaży ogółem za rok 2022"}});
    okno.button("Oblicz").press();
  }
  EXPECT_TRUE(obliczenia.empty());
  EXPECT_EQ(udzial(okno).oWspSpVat->PobierzDana(), Value(90));
}

TEST_P(StronyFirmyTest, AShareNotSavedForAHeldRecordStaysInTheWindow) {
  rekordFirmy("T", "T", 90, 100);
  auto& okno = otworz("Udział");
  okno.field("Udział sprzedaży opodatkowanej w sprzedaży ogółem").enter("64");
  {
    // The refused save must leave 64 in the field and 90 in the record. Once the child has let go,
    // the same window saves 64 without the user typing it again.
    auto drugi = blokadaFirmy();
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie zapisano udziału sprzedaży opodatkowanej"}});
    okno.button("OK").press();
    EXPECT_TRUE(okno.isOpen());
    EXPECT_EQ(udzial(okno).oWspSpVat->PobierzDana(), Value(64));
    EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(90));
    drugi->release();
    EXPECT_EQ(drugi->wait(), 0);
  }
  okno.button("OK").press();
  EXPECT_FALSE(okno.isOpen());
  EXPECT_EQ(pole(kolumny::FIRMA::WSP_SPVAT), Value(64));
}

// Another user's store while the window is open survives the values this page's user left alone; the
// share and its posting method are one value.
TEST_P(StronyFirmyTest, ShareLeftAsShownKeepsAnotherUsersChange) {
  using kolumny::FIRMA::SP_ZWOL;
  using kolumny::FIRMA::WSP_SPVAT;
  using kolumny::FIRMA::WSP_SPVATA;
  // Share and method are spread over two columns but compared and written together. In the third
  // case the other user unticks mixed sales and 64 is typed here: the result is "N" with 64 and
  // 100. In the last case both users changed the share, and 64 replaces the other's 70.
  const struct {
    const char* opis;
    std::vector<std::pair<const platform::Column*, Value>> inny;
    const char* udzial;  // typed by this page's user; nullptr: left
    const char* spZwol;
    int wspSpVat, wspSpVatA;
  } przypadki[] = {
      {"another share, nothing changed here", {{&WSP_SPVAT, 70}}, nullptr, "T", 70, 100},
      {"posted automatically elsewhere", {{&WSP_SPVAT, 100}, {&WSP_SPVATA, 80}}, nullptr, "T", 100, 80},
      {"mixed sales unticked elsewhere, the share typed here", {{&SP_ZWOL, "N"}}, "64", "N", 64, 100},
      {"both changed the share: the later save wins", {{&WSP_SPVAT, 70}}, "64", "T", 64, 100},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Every case starts from "T", 90 and 100 in the record. The window must open before the other
    // user's store, so that it holds values which are out of date when OK is pressed.
    innyUzytkownik({{&SP_ZWOL, "T"}, {&WSP_SPVAT, 90}, {&WSP_SPVATA, 100}});
    auto& okno = otworz("Udział");
    if (p.udzial) okno.field("Udział sprzedaży opodatkowanej w sprzedaży ogółem").enter(p.udzial);
    innyUzytkownik(p.inny);
    okno.button("OK").press();
    ASSERT_FALSE(okno.isOpen());
    EXPECT_EQ(platform::AllTrim(pole(SP_ZWOL).toText()), p.spZwol);
    EXPECT_EQ(pole(WSP_SPVAT), Value(p.wspSpVat));
    EXPECT_EQ(pole(WSP_SPVATA), Value(p.wspSpVatA));
  }
}

// TEST_P bodies run only when the suite is instantiated with parameters, which is done here, once
// for each backend.
KSIEGI_BOTH_BACKENDS(StronyFirmyTest);

}  // namespace
}  // namespace ksiegi
