// Correction notes on both backends: the next number (the year's highest plus 1), a new note saved and
// printed, the refusals (each empty field, number 0, a number taken before or after the check), a
// failed commit keeping no one from numbering, a stored note without its recipient or buyer, a row
// another user holds, and the list: its columns, cloning, deleting, printing, and doing nothing when
// empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/notes/EdycjaNotyKorygujacej.h"
#include "ksiegi/notes/NumeracjaNotKorygujacych.h"
#include "ksiegi/notes/PlanNotKorygujacych.h"
#include "ksiegi/notes/dictionary/NOTY.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Wydruki.h"
#include "platform/testing/ZatwierdzenieNieudane.h"
#include "platform/ui/CatalogueField.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using E = EdycjaNotyKorygujacej;
namespace k = kolumny::NOTY;

// Ok() asks this after a successful save, so a test that saves a note has to script an answer. The
// answer true goes on to the printout, while false ends with the note saved.
constexpr const char* kPytanieODruk = "Czy chcesz teraz wydrukować notę korygującą?";

class NotyKorygujaceTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // A skip in the base SetUp returns from that function alone, so this one has to leave by
    // itself. Otherwise the clients would be written for a test that is not going to run.
    if (IsSkipped()) return;
    for (const char* skrot : {"ALFA", "BETA", "GAMMA"}) {
      // The full name is built from the short one, which is how the print test can expect "BETA
      // (BETA sp. z o.o.)".
      DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, skrot},
                              {kolumny::KLIENT::NAZWA_PEL, std::string(skrot) + " sp. z o.o."}});
    }
  }
  void TearDown() override {
    // Windows adopted by the main window are closed first, while the company they work on is still
    // set up. The base takes that down next.
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  // A stored note; answers its record number, its NOTY area left selected on it.
  static long long nota(int numer, const char* odbiorca = "ALFA", const char* nabywca = "GAMMA",
                        bool miesiac = false) {
    // The seller is BETA in each stored note, unlike the default recipient ALFA and buyer GAMMA,
    // so a value filled in from the seller can be told apart. The invoice follows the number: 3
    // gives "FV/3". The delivery date of 28 February reads as a month or as a full day, depending
    // on miesiac.
    return platform::testing::DopiszWierszBiezacy("NOTY", {{k::NUMER, numer},
                                                           {k::DATA, Date::fromYmd(2024, 3, 12)},
                                                           {k::ODBIORCA, odbiorca},
                                                           {k::NAZWA_SKR, "BETA"},
                                                           {k::NABYWCA, nabywca},
                                                           {k::KOREKTA, true},
                                                           {k::FAKTURA, "FV/" + std::to_string(numer)},
                                                           {k::DATA_F, Date::fromYmd(2024, 3, 1)},
                                                           {k::DATA_SP, Date::fromYmd(2024, 2, 28)},
                                                           {k::TRESC_KOR, "Nabywca: Gama"},
                                                           {k::TRESC_PR, "Nabywca: GAMMA sp. z o.o."},
                                                           {k::MIESIAC, miesiac}});
  }
  // The notes of the year as "number ODBIORCA/NAZWA_SKR/NABYWCA", in the table's order.
  static std::vector<std::string> noty() {
    std::vector<std::string> out;
    platform::KontekstZbioru q;
    // The query takes the year 2024 alone, so a note stored under 2023 does not show up here.
    // Trimming makes a blank column an empty text: a row holding nothing but number 1 reads "1
    // //".
    if (q.zapytanie("FROM NOTY WHERE ROK={1}", {2024})) {
      const auto t = [](const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); };
      while (q.nastepny()) {
        out.push_back(std::to_string(platform::FieldN(k::NUMER).toLongLong()) + " " + t(k::ODBIORCA) + "/" +
                      t(k::NAZWA_SKR) + "/" + t(k::NABYWCA));
      }
    }
    return out;
  }
  // Fills what a note needs to be saved, as a user types it: the recipient chosen fills the seller.
  static void wypelnij(E& e) {
    // The seller is not picked here. Choosing ALFA as recipient fills it, so a note saved straight
    // after this call reads "1 ALFA/ALFA/GAMMA".
    e.Pole.get<platform::CatalogueField>(E::Odbiorca).pick(Value("ALFA"));
    e.Pole.get<platform::CatalogueField>(E::Nabywca).pick(Value("GAMMA"));
    e.Pole.get<platform::Field>(E::Faktura).enter("FV/77/2024");
    e.Pole.get<platform::Field>(E::TrescKorygowana).enter("Cena: 100,00");
    e.Pole.get<platform::Field>(E::TrescPrawidlowa).enter("Cena: 10,00");
  }
  std::shared_ptr<PlanNotKorygujacych> lista() {
    // Tests store their notes before calling this, as the list is initialised here. The main
    // window then adopts it, and TearDown closes it with the other windows.
    auto l = std::make_shared<PlanNotKorygujacych>();
    EXPECT_TRUE(l->init());
    platform::GOkno().adopt(l);
    return l;
  }
  static int numer(E& e) { return static_cast<int>(e.Pole[E::Numer]->PobierzDana().toInt()); }
};

TEST_P(NotyKorygujaceTest, ANewNoteIsOfferedTheYearsHighestNumberPlusOne) {
  {
    E e("Wprowadzanie nowej noty korygującej", 0, 0);
    EXPECT_EQ(numer(e), 1) << "no notes";
  }
  // Number 12 is stored before 7 and 40 goes to another year, so wrong ways of counting give
  // themselves away: the last row would lead to 8 and all years together to 41, where 12 + 1 = 13
  // is expected.
  nota(12);
  nota(7);
  platform::testing::DopiszWiersz("NOTY", {{k::NUMER, 40}}, 2023);
  E e("Wprowadzanie nowej noty korygującej", 0, 0);
  EXPECT_EQ(numer(e), 13) << "the highest, not the last row's, and of this year only";
}

TEST_P(NotyKorygujaceTest, ANewNoteIsSavedAndPrintedWhenTheUserAsks) {
  E e("Wprowadzanie nowej noty korygującej", 0, 0);
  e.show();
  wypelnij(e);
  EXPECT_EQ(e.Pole[E::Sprzedawca]->PobierzDana(), Value("ALFA")) << "the recipient fills an empty seller";
  // The seller is changed before the recipient is picked again. With BETA already there, picking
  // GAMMA must leave it alone, and the three different roles then show in the saved row.
  e.Pole.get<platform::CatalogueField>(E::Sprzedawca).pick(Value("BETA"));
  e.Pole.get<platform::CatalogueField>(E::Odbiorca).pick(Value("GAMMA"));
  EXPECT_EQ(e.Pole[E::Sprzedawca]->PobierzDana(), Value("BETA")) << "a seller given stays";
  {
    // Answering yes brings a second dialog, the notice about the printout, so both are scripted in
    // the order they appear.
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kPytanieODruk, true}, {DialogKind::Powiadomienie, "Wydruk"}});
    ASSERT_TRUE(e.Ok());
  }
  EXPECT_EQ(noty(), (std::vector<std::string>{"1 GAMMA/BETA/GAMMA"}));
  // The list is opened after the save and holds this one note, which makes it the current row that
  // drukujn prints to the file.
  auto l = lista();
  const std::string pdf = katalog() + "nota.pdf";
  ASSERT_TRUE(l->drukujn(pdf));
  const std::string tekst = platform::testing::PdfText(pdf);
  for (const char* czesc : {"Nota korygująca nr 1/2024", "BETA (BETA sp. z o.o.)", "FV/77/2024",
                            "Treść korygowana:", "Cena: 100,00", "Treść prawidłowa:", "Cena: 10,00"}) {
    EXPECT_NE(tekst.find(czesc), std::string::npos) << czesc << "\n" << tekst;
  }
}

TEST_P(NotyKorygujaceTest, ARefusalNamesTheFirstFieldAtFaultAndWritesNothing) {
  nota(5);
  struct Przypadek {
    int wyczysc;        // the field emptied after a complete form, 0 none
    const char* numer;  // typed into the number, "" leaves the offered one
    const char* komunikat;
  };
  // Each of the first six cases spoils one field of a complete form, so the message can be traced
  // to that field. Note 5 is already stored, so the window offers 6 and these cases do not meet
  // the duplicate check. The last case types 5 and does.
  const std::vector<Przypadek> przypadki = {
      {E::Odbiorca, "", "Pole odbiorcy noty nie zostało wypełnione"},
      {E::Nabywca, "", "Pole nabywcy nie zostało wypełnione"},
      {E::Sprzedawca, "", "Pole sprzedawcy nie zostało wypełnione"},
      {E::TrescKorygowana, "", "Pole treści korygowanej nie zostało wypełnione"},
      {E::TrescPrawidlowa, "", "Pole treści prawidłowej nie zostało wypełnione"},
      {E::Numer, "", "Proszę wprowadzić numer noty korygującej"},
      {0, "5", "Dokument z takim numerem już istnieje"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    // A new window for each case keeps a field emptied in one from affecting the next.
    E e("Wprowadzanie nowej noty korygującej", 0, 0);
    e.show();
    wypelnij(e);
    // Zero is set directly because typing "0" into the number field throws. The other fields are
    // emptied with a blank text.
    if (p.wyczysc) e.Pole[p.wyczysc]->UstawDana(p.wyczysc == E::Numer ? Value(0) : Value(""));
    if (*p.numer) e.Pole.get<platform::Field>(E::Numer).enter(p.numer);
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, p.komunikat}});
    // The strict script holds one message, so a second refusal or a print question would not pass
    // unnoticed.
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
    dialogi.finish();
    EXPECT_FALSE(e.isDestroyed());
    // The count of 1 is note 5 itself. A refused save that still left a row would make it 2.
    EXPECT_EQ(noty().size(), 1U);
  }
}

// Another user saves note 1 between this window's check of the number and its save.
class EdycjaZWyscigiem : public E {
 public:
  using E::E;
  bool PolaWypelnione() override {
    // The order matters: the base check runs while number 1 is still free and its result is kept.
    // The rival row is added after it, so the refusal has to come from the save itself. Each call
    // adds a row, and the test calls Ok() once.
    const bool ok = E::PolaWypelnione();
    DopiszWiersz("NOTY", {{k::NUMER, 1}});
    return ok;
  }
};

TEST_P(NotyKorygujaceTest, ANumberTakenAfterTheCheckIsRefusedAtTheSaveWithNothingWritten) {
  EdycjaZWyscigiem e("Wprowadzanie nowej noty korygującej", 0, 0);
  e.show();
  wypelnij(e);
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Dokument z takim numerem już istnieje"}});
  dialogi.strict();
  EXPECT_FALSE(e.Ok());
  dialogi.finish();
  EXPECT_FALSE(e.isDestroyed());
  // The surviving row has no recipient, seller or buyer, which marks it as the rival's. This
  // window's own note would read "1 ALFA/ALFA/GAMMA".
  EXPECT_EQ(noty(), (std::vector<std::string>{"1 //"})) << "no empty row left";
}

// The commit fails after the number was checked: nothing is saved, and another station can number its
// notes at once, not only once this window saves again or closes.
TEST_P(NotyKorygujaceTest, AFailedCommitLetsGoOfTheNumberingAtOnce) {
  // The wrapper makes the editor's commit fail as long as zawiedz is true, which it is from the
  // start. The rest of the save runs as in E.
  platform::testing::ZatwierdzenieNieudane<E> e("Wprowadzanie nowej noty korygującej", 0, 0);
  e.show();
  wypelnij(e);
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Zmiany wycofano"}});
    dialogi.strict();
    EXPECT_FALSE(e.Ok());
  }
  EXPECT_FALSE(e.isDestroyed()) << "the window keeps what was typed";
  EXPECT_TRUE(noty().empty());
  // Another process tries to enter the numbering section, as a second station would. Its exit code
  // is 0 if it got in and 1 if the section was still held. It runs while the failed window is
  // still open, since closing that window could let go of the section too.
  platform::testing::ChildProcess numerujacy([](platform::testing::ChildLink&) {
    return platform::SekcjaSieciowa::wejdz(NumeracjaNotKorygujacych::kSekcja, false) ? 0 : 1;
  });
  EXPECT_EQ(numerujacy.wait(), 0) << "another station can number its notes right after the failure";

  // The same window saves again with the values typed earlier. It gets number 1, so the failed
  // attempt used up no number.
  e.zawiedz = false;
  ScriptedDialogs dialogi({{DialogKind::Pytanie, kPytanieODruk, false}});
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(noty(), (std::vector<std::string>{"1 ALFA/ALFA/GAMMA"}));
}

TEST_P(NotyKorygujaceTest, AStoredNoteWithoutItsRecipientOrBuyerShowsItsSellerAndSavesIt) {
  const long long r = nota(3, "", "");
  // Wybrany() passes the NOTY area that nota() left selected, so no other area may be selected
  // between the two calls.
  E e("Edycja noty korygującej", platform::Wybrany(), r);
  EXPECT_EQ(e.Pole[E::Odbiorca]->PobierzDana(), Value("BETA"));
  EXPECT_EQ(e.Pole[E::Nabywca]->PobierzDana(), Value("BETA"));
  // Nothing was typed, yet the window reports a change: the recipient and buyer shown differ from
  // the blanks stored. That is what lets Ok() write BETA into both columns.
  EXPECT_TRUE(e.SaZmiany());
  ScriptedDialogs dialogi({{DialogKind::Pytanie, kPytanieODruk, false}});
  dialogi.strict();
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(noty(), (std::vector<std::string>{"3 BETA/BETA/BETA"}));
}

TEST_P(NotyKorygujaceTest, AnUnchangedNoteIsNoChangeAndNumberZeroCannotBeTyped) {
  const long long r = nota(3);
  E e("Edycja noty korygującej", platform::Wybrany(), r);
  EXPECT_FALSE(e.SaZmiany());
  // The stored note has this flag false, so setting it to true is a real difference.
  e.Pole[E::MiesiacIRok]->UstawDana(Value(true));
  EXPECT_TRUE(e.SaZmiany());
  EXPECT_THROW(e.Pole.get<platform::Field>(E::Numer).enter("0"), platform::UiError);
  // The rejected entry leaves the former number in the field.
  EXPECT_EQ(e.Pole[E::Numer]->PobierzDana().toInt(), 3);
}

TEST_P(NotyKorygujaceTest, ARowAnotherUserHoldsIsNotWrittenNorPrinted) {
  const long long r = nota(3);
  auto e = std::make_shared<E>("Edycja noty korygującej", platform::Wybrany(), r);
  platform::GOkno().adopt(e).show();
  // The change is typed before the other process takes the row, so the lock is met at the save and
  // not on opening.
  e->Pole.get<platform::Field>(E::Faktura).enter("FV/3/2024/K");
  platform::testing::ChildProcess inny([r](platform::testing::ChildLink& link) {
    // The child opens the table and locks the row for itself, then signals ready. It holds the
    // lock until the parent lets it go on. If a step fails it returns 2 without signalling, and
    // the parent's wait for readiness then stops the test.
    if (platform::OtworzZbior("NOTY") <= 0 || !platform::GoTo(r) || !platform::RecLock()) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  {
    // The script holds just the refusal. A print question would be unexpected, which is how the
    // test sees that nothing is printed.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "innego użytkownika"}});
    dialogi.strict();
    EXPECT_FALSE(e->Ok());
  }
  EXPECT_FALSE(e->isDestroyed());
  EXPECT_EQ(e->Pole[E::Faktura]->PobierzDana(), Value("FV/3/2024/K"));
  // The row is read again from the table, because the window still shows the typed "FV/3/2024/K".
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM NOTY WHERE ROK={1} AND NUMER={2}", {2024, 3}));
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::FAKTURA)), "FV/3");
}

TEST_P(NotyKorygujaceTest, TheListShowsTheRecipientAndTheDeliveryAsTheNotePrintsThem) {
  nota(1, "", "", true);
  nota(2);
  auto l = lista();
  auto& p = *l->Przegladarka;
  ASSERT_EQ(p.rows().size(), 2U);
  EXPECT_EQ(p.current(), p.rows()[1].recno) << "the cursor on the last note";
  // Note 1 has no recipient, so cell 2 falls back on the seller BETA, while cell 4 stays blank.
  // Its month flag turns 28 February 2024 into "Luty 2024" in cell 7. Note 2 has a recipient and
  // no flag, and shows ALFA and the full date.
  EXPECT_EQ(p.rows()[0].cells[2], Value("BETA"));
  EXPECT_EQ(platform::AllTrim(p.rows()[0].cells[4].toText()), "");
  EXPECT_EQ(p.rows()[0].cells[7], Value("Luty 2024"));
  EXPECT_EQ(p.rows()[1].cells[2], Value("ALFA"));
  EXPECT_EQ(p.rows()[1].cells[7], Value("28.02.2024"));
}

TEST_P(NotyKorygujaceTest, ACloneTakesAllButTheNumberAndTheDate) {
  const long long piata = nota(5, "ALFA", "GAMMA");
  nota(9);
  auto l = lista();
  // The list opens on its last note, 9, so the cursor has to be moved for note 5 to be the one
  // cloned.
  ASSERT_TRUE(l->Przegladarka->idzDoRekordu(piata));
  l->klonuj();
  auto* klon = dynamic_cast<E*>(platform::GOkno().active());
  ASSERT_NE(klon, nullptr);
  EXPECT_EQ(klon->title(), "Klonowanie noty korygującej");
  // The number is the year's highest plus one, 9 + 1 = 10, and not the source's 5 + 1. The invoice
  // "FV/5" shows which note was copied.
  EXPECT_EQ(numer(*klon), 10);
  EXPECT_EQ(klon->Pole[E::Faktura]->PobierzDana(), Value("FV/5"));
  EXPECT_EQ(klon->Pole[E::Data]->PobierzDana(), Value(Date::fromYmd(2024, 3, 15))) << "dated today";
  ScriptedDialogs dialogi({{DialogKind::Pytanie, kPytanieODruk, false}});
  dialogi.strict();
  ASSERT_TRUE(klon->Ok());
  EXPECT_EQ(noty(),
            (std::vector<std::string>{"5 ALFA/BETA/GAMMA", "9 ALFA/BETA/GAMMA", "10 ALFA/BETA/GAMMA"}));
}

TEST_P(NotyKorygujaceTest, DeletingAsksWithTheNumberAndANoKeepsTheNote) {
  nota(12);
  auto l = lista();
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć notę korygującą o numerze 12?", false}});
    dialogi.strict();
    l->usun();
  }
  EXPECT_EQ(noty().size(), 1U);
  {
    // The script needs just a part of the question here, as the first round has matched the whole
    // text.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "o numerze 12?", true}});
    dialogi.strict();
    l->usun();
  }
  EXPECT_TRUE(noty().empty());
}

TEST_P(NotyKorygujaceTest, AnEmptyListDoesNothingButOfferNumberOne) {
  auto l = lista();
  {
    // The script is empty and strict, so a question or message from any of these five calls counts
    // as an error.
    ScriptedDialogs dialogi;
    dialogi.strict();
    l->Edytuj();
    l->klonuj();
    l->usun();
    EXPECT_FALSE(l->drukujn());
    EXPECT_FALSE(l->drukuj());
  }
  // The list is still the active window, so neither editing nor cloning has opened an editor
  // without a row to work on.
  EXPECT_EQ(platform::GOkno().active(), l.get());
  l->nowy();
  auto* e = dynamic_cast<E*>(platform::GOkno().active());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(numer(*e), 1);
}

// The TEST_P cases above run through this line, once for each backend.
KSIEGI_BOTH_BACKENDS(NotyKorygujaceTest);

}  // namespace
}  // namespace ksiegi::testy
