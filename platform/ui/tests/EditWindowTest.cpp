// The edit-window protocol against a real table on both backends: a small editor with a field of
// every kind, declared with its columns (bindings), over a new row, a stored row, a change told
// against the stored row, a refused validation that focuses the bad field, a validation that cannot read the
// table, a save the subclass declines, a write the table refuses, the hooks after a save that commits or does
// not, a row another user holds, cancel, preview and the next entry; and values bound over several columns,
// shown otherwise than stored, or compared only at times.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/UiError.h"
#include "platform/ui/tests/dictionary/TOKNO.h"

namespace platform {
namespace {

// The test editors' fields by their slots.
enum PoleTestowe { kNumer = 1, kKwota, kData, kZaplacony, kRodzaj, kUwagi, kKlient };
// The slots of EdycjaWiazana, counted from 1 like those above. They are fewer than its columns,
// since kNaglowek stands for both NUMER and KLIENT.
enum PoleWiazane { kNaglowek = 1, kDataWiazana, kKwotaWiazana };

// An editor of a TOKNO row with a field of each kind, as a subsystem's editor is written: each field
// bound once to its column, the list by its position (RODZAJ 0 is the first item).
class EdycjaTestowa : public OknoEdycji {
 public:
  // Init runs while the object is still an EdycjaTestowa, so virtual calls made from it reach this
  // class's overrides and not those of a class derived from it. A test's own switches in such a
  // class therefore act only after construction.
  EdycjaTestowa(std::string title, int workArea, long long recNo, bool askBeforeSave = false)
      : askBeforeSave_(askBeforeSave) {
    Init(std::move(title), workArea, recNo);
  }

  void TworzPola() override {
    // Given neither a work area nor a table, the editor names TOKNO itself and starts a new row,
    // Rekord 0. This is the path of the tests that pass 0, 0; those that pass area_ edit a row of
    // the open table.
    if (WorkSpace == 0 && WewnetrznyZbior.empty()) {
      WewnetrznyZbior = "TOKNO";
      Rekord = 0;
    }
    Rozmiar = {500, 400};
    PierwszePole = kNumer;
    // One slot for each of kNumer to kKlient, 1 to 7; each is filled below before its field is
    // reached through Pole.
    Pole.resize(7);
    auto& area = drawingArea();
    area.add<Napis>(Point{10, 350}, "Numer");
    auto& numer = area.add<POLETEKSTOWE>(Point{140, 350}, Size{200, 20}, 20);
    numer.create(6);
    numer.wymagane();
    area.add<Napis>(Point{10, 320}, "Kwota");
    auto& kwota = area.add<POLEZLOTOWKI>(Point{140, 320}, Size{100, 20}, "zł");
    kwota.Ustaw(8, 2, true);
    // Notes the amount's text at each run of the change block, so a test can count the runs. The
    // field is looked up when the block runs, as its slot is filled only further down.
    kwota.bZmiana = [this] { zmianyKwoty.push_back(Pole.get<POLEZLOTOWKI>(kKwota).text()); };
    area.add<Napis>(Point{10, 290}, "Data");
    auto& data = area.add<POLEDATY>(Point{140, 290});
    auto& zaplacony = area.add<POLEZAZNACZENIA>(Point{10, 260}, "Zapłacony");
    area.add<Napis>(Point{10, 230}, "Rodzaj");
    // The frame is 200 high from y 50, so its top edge, 250, is level with that of a 20-high field
    // on the label's row at 230.
    auto& rodzaj = area.add<PoleZwijane>(Point{140, 50}, Size{200, 200});
    for (const char* item : {"Brak", "Należność", "Zobowiązanie"}) rodzaj.addItem(item);
    // Puts a new form on the first item, "Brak", which the binding below stores as 0.
    rodzaj.UstawDana(1);
    area.add<Napis>(Point{10, 200}, "Uwagi");
    auto& uwagi = area.add<POLEOPISU>(Point{140, 180}, Size{300, 40}, 2);
    area.add<Napis>(Point{10, 130}, "Kontrahent");
    auto& klient = area.add<POLEKLIENTA>(Point{140, 130}, Size{200, 20});
    Pole[kNumer] = &numer;
    Pole[kKwota] = &kwota;
    Pole[kData] = &data;
    Pole[kZaplacony] = &zaplacony;
    Pole[kRodzaj] = &rodzaj;
    Pole[kUwagi] = &uwagi;
    Pole[kKlient] = &klient;
    // The column's text comes padded, so the field gets it without its trailing blanks. The empty
    // second block means the number has no conversion of its own on the way back.
    powiaz(numer, kolumny::TOKNO::NUMER,
           {[](const Value& v) -> Value { return RTrim(v.toText()); }, {}, true});
    powiaz(kwota, kolumny::TOKNO::KWOTA);
    powiaz(data, kolumny::TOKNO::DATA);
    powiaz(zaplacony, kolumny::TOKNO::ZAPLACONY);
    // Items count from 1 and the column from 0: a stored 2 shows item 3, "Zobowiązanie", and
    // saving item 3 writes 2 again. The two blocks must stay each other's inverse, or loading a
    // row would already look like a change.
    powiaz(rodzaj, kolumny::TOKNO::RODZAJ,
           {[](const Value& v) -> Value { return v.toNumber() + 1; },
            [](const Value& v) -> Value { return v.toNumber() - 1; }});
    powiaz(uwagi, kolumny::TOKNO::UWAGI);
    powiaz(klient, kolumny::TOKNO::KLIENT);
  }

  // The first fault found ends the check, so the order here is the order in which the user hears
  // of them: number, amount, date. The number and amount are pointed out by slot, 1 and 2, which
  // must agree with PoleTestowe; the date is given as the control itself.
  bool PolaWypelnione() override {
    if (Pole[kNumer]->PobierzDana().toText().empty())
      return NieprawidlowePole("Pole numeru nie zostało wypełnione", 1);
    if (Pole[kKwota]->PobierzDana().toNumber().sign() < 0)
      return NieprawidlowePole("Kwota nie może być ujemna", 2);
    if (Pole[kData]->PobierzDana().toDate().isEmpty()) return NieprawidlowePole("Podaj datę", *Pole[kData]);
    return true;
  }

  // Counts each call, even one the user then declines, so zapisy tells whether the save was
  // reached and not whether it wrote. A declined question answers false before the base class
  // writes the fields.
  bool ZapiszZmiany() override {
    ++zapisy;
    if (askBeforeSave_ && !Pytanie("Czy zapisać dokument?")) return false;
    return OknoEdycji::ZapiszZmiany();
  }

  std::vector<std::string> zmianyKwoty;
  int zapisy = 0;

 private:
  bool askBeforeSave_;
};

// An editor whose bindings go beyond one field per column: the number and the contractor shown in one
// field and bound together, a date the row may lack shown as 01.01.2024, and an amount the change test
// takes only while its switch is on.
class EdycjaWiazana : public OknoEdycji {
 public:
  EdycjaWiazana(int workArea, long long recNo) { Init("Edycja", workArea, recNo); }

  void TworzPola() override {
    Pole.resize(3);
    auto& area = drawingArea();
    auto& naglowek = area.add<POLETEKSTOWE>(Point{140, 350}, Size{200, 20}, 40);
    auto& data = area.add<POLEDATY>(Point{140, 320});
    auto& kwota = area.add<POLEZLOTOWKI>(Point{140, 290}, Size{100, 20}, "zł");
    Pole[kNaglowek] = &naglowek;
    Pole[kDataWiazana] = &data;
    Pole[kKwotaWiazana] = &kwota;
    // Cuts the joint text at its first blank: "FV/2 NOWAK" gives "FV/2" for 0 and "NOWAK" for 1.
    // Without a blank the whole text is part 0 and part 1 is empty. The number must hold no blank
    // of its own, or its tail would go to the contractor. The captured reference is to the
    // control, so the copies kept in the bindings read its current text.
    const auto czesc = [&naglowek](size_t i) {
      const std::string tekst = naglowek.PobierzDana().toText();
      const size_t spacja = tekst.find(' ');
      return i == 0 ? tekst.substr(0, spacja) : spacja == std::string::npos ? "" : tekst.substr(spacja + 1);
    };
    // A binding of three blocks in place of a column: the first loads the field, the second
    // answers whether it differs from the row, the third writes it. All work on the fields of the
    // selected row. The second trims the columns as the first does, since padded text would
    // otherwise differ from what was just loaded.
    powiaz({[&naglowek] {
              naglowek.UstawDana(RTrim(FieldC(kolumny::TOKNO::NUMER)) + " " +
                                 RTrim(FieldC(kolumny::TOKNO::KLIENT)));
            },
            [czesc] {
              return RTrim(FieldC(kolumny::TOKNO::NUMER)) != czesc(0) ||
                     RTrim(FieldC(kolumny::TOKNO::KLIENT)) != czesc(1);
            },
            [czesc] {
              FieldPut(kolumny::TOKNO::NUMER, czesc(0));
              FieldPut(kolumny::TOKNO::KLIENT, czesc(1));
            }});
    // An empty DATA is shown as 1 January 2024, another date as it is. With no conversion back, a
    // save writes the date shown, even where the row had none.
    Przeliczenie zastepcza{
        [](const Value& v) -> Value { return v.toDate().isEmpty() ? Value(Date::fromYmd(2024, 1, 1)) : v; },
        {}};
    zastepcza.jakPole = true;
    powiaz(data, kolumny::TOKNO::DATA, zastepcza);
    Przeliczenie wlaczana;
    // Asked when the change test runs, not when the binding is made, so a test can flip
    // porownujKwote on a form already open.
    wlaczana.porownuj = [this] { return porownujKwote; };
    powiaz(kwota, kolumny::TOKNO::KWOTA, wlaczana);
  }
  bool PolaWypelnione() override { return true; }

  bool porownujKwote = true;
};

// The test editor whose save ends as the test says, counting the hooks that follow it.
class EdycjaZakonczenia : public EdycjaTestowa {
 public:
  // The ways a save can end: it commits, answers false, throws, or answers true and then fails to
  // commit.
  enum class Zapis { Udany, Odmowa, Wyjatek, NieudaneZatwierdzenie };
  using EdycjaTestowa::EdycjaTestowa;

  bool ZapiszZmiany() override {
    switch (zapis) {
      case Zapis::Odmowa:
        return false;
      case Zapis::Wyjatek:
        throw DataError("Nie można zapisać pozycji.");
      case Zapis::NieudaneZatwierdzenie: {
        // The row is written and the answer taken before the inner transaction ends, so the method
        // still answers true. The failure shows only when the outer transaction tries to commit,
        // which is what sets this case apart from Odmowa and Wyjatek.
        const bool zapisany = EdycjaTestowa::ZapiszZmiany();
        Transakcja niedokonczona;  // a part of the save ends without its commit: the outer one fails
        return zapisany;
      }
      case Zapis::Udany:
        break;
    }
    return EdycjaTestowa::ZapiszZmiany();
  }

  Zapis zapis = Zapis::Udany;
  int udane = 0;
  int nieudane = 0;
  // Run inside the failure hook, so a test can look at the table and the dialogs at that very
  // moment; may be left empty.
  std::function<void()> przyNieudanym;

 protected:
  void poZapisie() override { ++udane; }
  void poNieudanymZapisie() override {
    ++nieudane;
    if (przyNieudanym) przyNieudanym();
  }
};

class EditWindowTest : public testing::DataTest {
 protected:
  void TearDown() override {
    // Windows a test left listed are closed before the base class takes its own set-up down.
    GOkno().closeAll();
    DataTest::TearDown();
  }

  // A stored row, the table's area left open and selected.
  long long storeRow(const char* numer, int kwota) {
    // The area stays in area_ for the editor under test. The checks here are EXPECT and not ASSERT
    // because a fatal assertion can only stand in a function that returns void.
    area_ = OtworzZbior("TOKNO");
    EXPECT_GT(area_, 0);
    EXPECT_TRUE(RecAppend(true));
    FieldPut(kolumny::TOKNO::NUMER, numer);
    FieldPut(kolumny::TOKNO::KWOTA, kwota);
    FieldPut(kolumny::TOKNO::DATA, Date::fromYmd(2024, 1, 15));
    FieldPut(kolumny::TOKNO::ZAPLACONY, true);
    FieldPut(kolumny::TOKNO::RODZAJ, 2);
    FieldPut(kolumny::TOKNO::UWAGI, "pierwsza\r\ndruga");
    FieldPut(kolumny::TOKNO::KLIENT, "NOWAK");
    const long long recno = RecNo();
    // The row is let go before the editor opens on it; the tests of a held row take the lock in
    // another process instead.
    RecUnlock();
    return recno;
  }

  // Counts by walking the table from top to end through an opening of its own, which it closes
  // again, so the area a test keeps in area_ stays open.
  long long rows() {
    KontekstZbioru keep;
    OtworzZbior("TOKNO");
    long long n = 0;
    for (GoTop(); !Eof(); Skip(1)) ++n;
    ZamknijZbior();
    return n;
  }

  int area_ = 0;
};

TEST_P(EditWindowTest, NewRowIsTypedValidatedAndSaved) {
  EdycjaTestowa editor("Nowy dokument", 0, 0);
  int saved = 0;
  editor.bNaOk = [&] { ++saved; };
  editor.show();
  EXPECT_EQ(editor.focused(), editor.Pole[kNumer]) << "PierwszePole";
  EXPECT_TRUE(editor.Pole[kNumer]->isRequired());

  editor.field("Numer").enter("FV/1/2024");
  editor.field("Kwota").enter("1 234,56");
  editor.field("Data").enter("31.01.2024");
  editor.Pole.get<POLEZAZNACZENIA>(kZaplacony).check(true);
  editor.Pole.get<PoleZwijane>(kRodzaj).pick("Zobowiązanie");
  editor.field("Uwagi").enter("zapłata przelewem");
  editor.Pole.get<POLEKLIENTA>(kKlient).pick(Value("KOWALSKI"));
  EXPECT_TRUE(editor.SaZmiany());
  editor.button("OK").press();

  // One press of OK runs bNaOk once.
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(editor.status(), 0) << "the window ends after a save";
  // The change block ran once, when the focus left the amount; neither the later fields nor the
  // save ran it again.
  EXPECT_EQ(editor.zmianyKwoty, (std::vector<std::string>{"1 234,56"}));
  platform::KontekstZbioru zapytanie;
  ASSERT_TRUE(zapytanie.zapytanie("FROM TOKNO WHERE NUMER={1}", {"FV/1/2024"}));
  // 123456 units with two decimal places are 1234.56, the amount typed as "1 234,56".
  EXPECT_EQ(FieldN(kolumny::TOKNO::KWOTA), Decimal::fromUnits(123456, 2));
  EXPECT_EQ(FieldD(kolumny::TOKNO::DATA), Date::fromYmd(2024, 1, 31));
  EXPECT_TRUE(FieldL(kolumny::TOKNO::ZAPLACONY));
  // The third item picked, stored as its position less one.
  EXPECT_EQ(FieldN(kolumny::TOKNO::RODZAJ), Decimal(2));
  EXPECT_EQ(RTrim(FieldC(kolumny::TOKNO::UWAGI)), "zapłata przelewem");
  EXPECT_EQ(RTrim(FieldC(kolumny::TOKNO::KLIENT)), "KOWALSKI");
  zapytanie.zamknij();
  EXPECT_EQ(rows(), 1);
}

TEST_P(EditWindowTest, StoredRowIsLoadedAndOnlyAChangeIsWritten) {
  const long long recno = storeRow("FV/2", 100);
  EdycjaTestowa editor("Edycja", area_, recno);
  editor.show();
  EXPECT_EQ(editor.Pole[kNumer]->PobierzDana(), Value("FV/2"));
  EXPECT_EQ(editor.Pole[kKwota]->PobierzDana(), Value(100));
  EXPECT_EQ(editor.Pole[kData]->PobierzDana(), Value(Date::fromYmd(2024, 1, 15)));
  EXPECT_EQ(editor.Pole.get<PoleZwijane>(kRodzaj).text(), "Zobowiązanie");
  EXPECT_EQ(editor.Pole[kUwagi]->PobierzDana(), Value("pierwsza\r\ndruga"));
  EXPECT_FALSE(editor.SaZmiany()) << "loading is no change";

  editor.field("Kwota").enter("250");
  editor.button("OK").press();
  EXPECT_EQ(editor.zapisy, 1);
  // Field reads and GoTo act on the selected area, so the table's area is selected again after the
  // editor has worked.
  Wybierz(area_);
  ASSERT_TRUE(GoTo(recno));
  EXPECT_EQ(FieldN(kolumny::TOKNO::KWOTA), Decimal(250));
  EXPECT_EQ(rows(), 1);

  EdycjaTestowa unchanged("Edycja", area_, recno);
  // An untouched stored row ends the window straight away, without a call of ZapiszZmiany. The
  // editor need not be shown for this.
  unchanged.button("OK").press();
  EXPECT_EQ(unchanged.zapisy, 0) << "nothing changed, nothing written";
  EXPECT_EQ(unchanged.status(), 0);
}

TEST_P(EditWindowTest, ChangeIsToldAgainstTheStoredRowThroughTheBindings) {
  const long long recno = storeRow("FV/2", 100);
  EdycjaTestowa editor("Edycja", area_, recno);
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool changed;
  };
  // Each case is one edit and whether it counts as a change. The first three type or pick
  // something that comes to the stored value: "100,00" is the number 100, the blanks around " FV/2
  // " do not count, and "Zobowiązanie" is item 3, stored as 2. The other four differ from the row.
  const std::vector<Case> cases = {
      {"a number typed again as it was", [&] { editor.field("Kwota").enter("100,00"); }, false},
      {"blanks around the number are no change", [&] { editor.field("Numer").enter(" FV/2 "); }, false},
      {"the list back on its stored item",
       [&] { editor.Pole.get<PoleZwijane>(kRodzaj).pick("Zobowiązanie"); }, false},
      {"another item of the list", [&] { editor.Pole.get<PoleZwijane>(kRodzaj).pick("Należność"); }, true},
      {"an inner character of the number", [&] { editor.field("Numer").enter("FV/3"); }, true},
      {"a line of the memo", [&] { editor.field("Uwagi").enter("pierwsza"); }, true},
      {"the box", [&] { editor.Pole.get<POLEZAZNACZENIA>(kZaplacony).check(false); }, true},
  };
  editor.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the stored values, so an edit of the case before cannot be taken for
    // its own. The list is set to 3 for a stored 2. Date and contractor are not put back, as no
    // case edits them.
    editor.Pole[kNumer]->UstawDana("FV/2");
    editor.Pole[kKwota]->UstawDana(100);
    editor.Pole[kZaplacony]->UstawDana(true);
    editor.Pole[kRodzaj]->UstawDana(3);
    editor.Pole[kUwagi]->UstawDana("pierwsza\r\ndruga");
    // Fatal, because a form that already counts as changed would make the cases below meaningless.
    ASSERT_FALSE(editor.SaZmiany());
    c.edit();
    EXPECT_EQ(editor.SaZmiany(), c.changed);
  }
}

// The fault this pins: a save whose row another user holds wrote nothing, yet answered success, and
// the window closed with the user's input.
TEST_P(EditWindowTest, RowAnotherUserHoldsIsNotSavedAndTheFormStays) {
  const long long recno = storeRow("FV/10", 100);
  ZamknijZbior();
  // The other user. It takes the row's lock, reports ready, holds the lock until the parent
  // releases it, then unlocks. Any step that fails ends it with 1, which the check of wait() below
  // would show.
  testing::ChildProcess other([recno](testing::ChildLink& link) {
    if (OtworzZbior("TOKNO") <= 0 || !GoTo(recno) || !RecLock()) return 1;
    link.ready();
    link.waitForParent();
    RecUnlock();
    return 0;
  });
  // The editor must not save before the lock is held, or the save would simply succeed.
  ASSERT_TRUE(other.waitReady());
  area_ = OtworzZbior("TOKNO");
  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie,
                            "Nie można zapisać zmian: pozycja jest w tej chwili edytowana przez innego"}});
  EdycjaTestowa editor("Edycja", area_, recno);
  editor.show();
  editor.field("Kwota").enter("250");
  editor.button("OK").press();
  dialogs.finish();
  EXPECT_EQ(editor.status(), 1) << "the window stays";
  EXPECT_EQ(editor.Pole[kKwota]->PobierzDana(), Value(250)) << "with the user's input";
  {
    // In a block of its own, so this look at the table is over before the save is tried again.
    KontekstZbioru keep;
    ASSERT_TRUE(keep.zapytanie("FROM TOKNO WHERE NUMER={1}", {"FV/10"}));
    EXPECT_EQ(FieldN(kolumny::TOKNO::KWOTA), Decimal(100)) << "nothing written";
  }

  other.release();
  EXPECT_EQ(other.wait(), 0);
  // The same window is saved again with nothing retyped: the 250 kept in the field is what reaches
  // the row.
  editor.button("OK").press();
  EXPECT_EQ(editor.status(), 0) << "saved once the other user let the row go";
  KontekstZbioru keep;
  ASSERT_TRUE(keep.zapytanie("FROM TOKNO WHERE NUMER={1}", {"FV/10"}));
  EXPECT_EQ(FieldN(kolumny::TOKNO::KWOTA), Decimal(250));
}

// Another user's process saved the row after the form loaded it, in a column the form shows or one it
// does not: the save is refused and the form keeps what was typed; the window's own earlier save is no
// other user's.
TEST_P(EditWindowTest, ARowAnotherUserSavedSinceTheFormLoadedIsNotOverwritten) {
  // KWOTA has a field on the form, OPIS has none. The second shows that the save must notice a
  // change of the row as a whole: comparing the form's own fields would miss it.
  const std::pair<const Column*, Value> zmiany[] = {{&kolumny::TOKNO::KWOTA, Value(2000)},
                                                    {&kolumny::TOKNO::OPIS, Value("spoza formularza")}};
  for (const auto& zmiana : zmiany) {
    const Column* kolumna = zmiana.first;
    const Value& wartosc = zmiana.second;
    SCOPED_TRACE(kolumna->name());
    const long long recno = storeRow("FV/11", 100);
    EdycjaTestowa editor("Edycja", area_, recno);
    editor.show();
    // Runs from start to end between the form's loading and its save, and has let the row go by
    // then. The refusal therefore comes from the changed row and not from a lock.
    testing::ChildProcess other([kolumna, &wartosc, recno](testing::ChildLink&) {
      if (OtworzZbior("TOKNO") <= 0 || !GoTo(recno) || !RecLock()) return 1;
      FieldPut(*kolumna, wartosc);
      RecUnlock();
      return 0;
    });
    ASSERT_EQ(other.wait(), 0);
    editor.field("Kwota").enter("3000");
    {
      ScriptedDialogs dialogs(
          {{DialogKind::Niepowodzenie,
            "Nie można zapisać zmian: pozycja została w międzyczasie zmieniona przez innego "
            "użytkownika."}});
      dialogs.strict();
      editor.button("OK").press();
    }
    EXPECT_EQ(editor.status(), 1) << "the window stays";
    EXPECT_EQ(editor.Pole[kKwota]->PobierzDana(), Value(3000)) << "with the user's input";
    KontekstZbioru keep;
    // Found by its identifier and not its number: both rounds store a row numbered FV/11.
    ASSERT_TRUE(keep.zapytanie("FROM TOKNO WHERE ID={1}", {recno}));
    // A text column is compared without its padding, a numeric one as a number.
    EXPECT_TRUE(wartosc.isText() ? AllTrim(FieldC(*kolumna)) == wartosc.toText()
                                 : FieldN(*kolumna) == wartosc.toNumber())
        << "the other user's save stands";
    // Matters most in the OPIS round, where the amount was left alone by the other user: the
    // refused save must not have written the 3000 either.
    EXPECT_NE(FieldN(kolumny::TOKNO::KWOTA), Decimal(3000));
    // Ends the refused window before the next round stores its row.
    editor.Anuluj();
  }
  // a window that stays after its save saves again over its own write
  const long long recno = storeRow("FV/12", 100);
  EdycjaTestowa editor("Edycja", area_, recno);
  editor.delayDestroy();
  editor.show();
  ScriptedDialogs dialogs;
  dialogs.strict();
  // The second save passes only if the window takes its own write of 200 as the row's new state.
  // Measured against the 100 it loaded first, the row would look changed by someone else and 300
  // would be refused.
  for (const char* kwota : {"200", "300"}) {
    editor.field("Kwota").enter(kwota);
    editor.button("OK").press();
  }
  KontekstZbioru keep;
  ASSERT_TRUE(keep.zapytanie("FROM TOKNO WHERE ID={1}", {recno}));
  EXPECT_EQ(FieldN(kolumny::TOKNO::KWOTA), Decimal(300));
}

TEST_P(EditWindowTest, RefusedValidationFocusesTheBadFieldAndKeepsTheForm) {
  // At the first OK both faults are there, a negative amount and no date, but one message is due:
  // the amount is checked first. The date's message comes with the second OK, once the amount is
  // right.
  ScriptedDialogs dialogs(
      {{DialogKind::Niepowodzenie, "Kwota nie może być ujemna"}, {DialogKind::Niepowodzenie, "Podaj datę"}});
  EdycjaTestowa editor("Nowy dokument", 0, 0);
  editor.show();
  editor.field("Numer").enter("FV/3");
  editor.field("Kwota").enter("-5");
  editor.button("OK").press();
  EXPECT_EQ(editor.focused(), editor.Pole[kKwota]);
  EXPECT_EQ(editor.status(), 1);
  EXPECT_EQ(editor.Pole[kNumer]->PobierzDana(), Value("FV/3")) << "the user's input stays";

  editor.Pole.get<POLEZLOTOWKI>(kKwota).enter("5");
  editor.button("OK").press();
  EXPECT_EQ(editor.focused(), editor.Pole[kData]) << "the date field given as the control itself";
  EXPECT_EQ(rows(), 0) << "refused validation appends nothing";
  // A leap day, valid as 2024 is a leap year; with it the third OK passes and the row is written.
  editor.Pole.get<POLEDATY>(kData).enter("29.02.2024");
  editor.button("OK").press();
  EXPECT_EQ(editor.status(), 0);
  EXPECT_EQ(rows(), 1);
}

TEST_P(EditWindowTest, DeclinedSaveLeavesNoAppendedRow) {
  // The same question is answered no, then yes.
  ScriptedDialogs dialogs({{DialogKind::Pytanie, "Czy zapisać dokument?", false},
                           {DialogKind::Pytanie, "Czy zapisać dokument?", true}});
  EdycjaTestowa editor("Nowy dokument", 0, 0, /*askBeforeSave=*/true);
  editor.show();
  editor.field("Numer").enter("FV/5");
  // The date is typed year first here, while other tests type it day first; the field takes both.
  editor.field("Data").enter("2024-02-01");
  editor.button("OK").press();
  // The question is asked from inside the save, so declining it has to leave both the window open
  // and the table without a new row.
  EXPECT_EQ(editor.status(), 1);
  EXPECT_EQ(rows(), 0);
  editor.button("OK").press();
  EXPECT_EQ(editor.status(), 0);
  EXPECT_EQ(rows(), 1);
}

TEST_P(EditWindowTest, RefusedWriteIsReportedAndLeavesNoRow) {
  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, "Podczas zapisywania „Nowy dokument”"}});
  EdycjaTestowa editor("Nowy dokument", 0, 0);
  editor.show();
  editor.field("Numer").enter("FV/6");
  editor.field("Data").enter("01.03.2024");
  // Typed and not picked. PolaWypelnione does not look at the contractor, so the form passes
  // validation and the refusal comes from the write itself.
  editor.Pole.get<POLEKLIENTA>(kKlient).enter("PRZEDSIĘBIORSTWO HANDLOWE");  // wider than KLIENT
  editor.button("OK").press();
  EXPECT_EQ(editor.status(), 1) << "the form stays with the user's input";
  EXPECT_EQ(rows(), 0) << "neither the appended row nor a half-written one";
}

// The checks before a save may read the tables (whether a stored row changed, a number already taken);
// one that finds a table unreadable is told like a save that failed, not as a bare error out of Ok.
TEST_P(EditWindowTest, ACheckThatCannotReadTheTableIsReportedAndKeepsTheForm) {
  // Lets either check fail on demand, as if the table could not be read. With both switches off it
  // behaves as EdycjaTestowa, so the form can be built, loaded and later saved as usual.
  class EdycjaSprawdzajacaTabele : public EdycjaTestowa {
   public:
    using EdycjaTestowa::EdycjaTestowa;
    bool SaZmiany() override {
      if (zmianyNieczytelne) throw DataError("Nie można odczytać tabeli TOKNO.");
      return EdycjaTestowa::SaZmiany();
    }
    bool PolaWypelnione() override {
      if (tabelaNieczytelna) throw DataError("Nie można odczytać tabeli TOKNO.");
      return EdycjaTestowa::PolaWypelnione();
    }
    bool zmianyNieczytelne = false;
    bool tabelaNieczytelna = false;
  };
  // The first round opens a new row and makes its validation throw; the second opens a stored row
  // and makes its change check throw. Both must end in the same message.
  for (const bool zmiany : {false, true}) {
    SCOPED_TRACE(zmiany ? "the change check of a stored row" : "the validation of a new row");
    const long long recno = zmiany ? storeRow("FV/7", 100) : 0;
    ScriptedDialogs dialogs(
        {{DialogKind::Niepowodzenie, "Podczas zapisywania „Dokument”: Nie można odczytać tabeli TOKNO."}});
    dialogs.strict();
    EdycjaSprawdzajacaTabele editor("Dokument", zmiany ? area_ : 0, recno);
    // The switches go on only after the form is up, so that nothing but Ok can meet the error.
    editor.show();
    (zmiany ? editor.zmianyNieczytelne : editor.tabelaNieczytelna) = true;
    editor.field("Numer").enter("FV/8");
    editor.field("Data").enter("01.03.2024");
    // Called directly and not through the button, so that its answer can be checked; a DataError
    // let out of it would end the test here.
    EXPECT_FALSE(editor.Ok());
    dialogs.finish();
    EXPECT_EQ(editor.status(), 1) << "the form stays";
    EXPECT_EQ(editor.Pole[kNumer]->PobierzDana(), Value("FV/8")) << "with the user's input";
    // The error came before the save was reached.
    EXPECT_EQ(editor.zapisy, 0);

    // With the table readable again the same form saves, which shows that the failed try left it
    // usable.
    editor.zmianyNieczytelne = editor.tabelaNieczytelna = false;
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(editor.zapisy, 1);
  }
}

// A save that reached ZapiszZmiany and did not commit (answered false, threw, or its commit failed)
// calls the subclass's hook once, after the rollback and before the user is told; a save that commits
// calls the other one.
TEST_P(EditWindowTest, ASaveThatDoesNotCommitCallsItsHookAfterTheRollbackAndBeforeTheMessage) {
  using Z = EdycjaZakonczenia::Zapis;
  // How the save ends and how many messages the user gets. An answer of false brings none, since
  // the subclass declined by its own choice; an exception and a failed commit bring one each.
  struct Case {
    const char* name;
    Z zapis;
    size_t komunikaty;
  };
  for (const Case& c : {Case{"answered false", Z::Odmowa, 0}, Case{"threw", Z::Wyjatek, 1},
                        Case{"commit failed", Z::NieudaneZatwierdzenie, 1}}) {
    SCOPED_TRACE(c.name);
    ScriptedDialogs dialogs;
    EdycjaZakonczenia editor("Nowy dokument", 0, 0);
    editor.zapis = c.zapis;
    // Starting values that the checks below cannot accept, so a hook that is never run fails the
    // test.
    long long wierszeWHaku = -1;
    size_t komunikatyPrzedHakiem = 99;
    // Takes its readings inside the hook: the rows then in the table and the messages told so far.
    // Both must be 0, the rows because the rollback is done, the messages because the user is told
    // afterwards.
    editor.przyNieudanym = [&] {
      wierszeWHaku = rows();
      komunikatyPrzedHakiem = dialogs.asked().size();
    };
    editor.show();
    editor.field("Numer").enter("FV/7");
    editor.field("Data").enter("01.03.2024");
    EXPECT_FALSE(editor.Ok());
    EXPECT_EQ(editor.nieudane, 1);
    EXPECT_EQ(editor.udane, 0);
    EXPECT_EQ(wierszeWHaku, 0) << "the rollback came first";
    EXPECT_EQ(komunikatyPrzedHakiem, 0U) << "the user is told after the hook";
    EXPECT_EQ(dialogs.asked().size(), c.komunikaty);
    EXPECT_EQ(rows(), 0);

    // The same window then saves for good: the success hook runs once and the count of failures
    // stays at 1.
    editor.zapis = Z::Udany;
    EXPECT_TRUE(editor.Ok());
    EXPECT_EQ(editor.nieudane, 1);
    EXPECT_EQ(editor.udane, 1);
    EXPECT_EQ(rows(), 1);
    KontekstZbioru keep;
    OtworzZbior("TOKNO");
    // The save above left exactly one row, so the first one is the one to delete.
    GoTop();
    EXPECT_TRUE(UsunRekord()) << "the next case starts from no row";
    ZamknijZbior();
  }
}

TEST_P(EditWindowTest, CancelAndCloseBoxSaveNothing) {
  EdycjaTestowa editor("Nowy dokument", 0, 0);
  int cancelled = 0;
  // Set on the first editor only, so the count of 1 below comes from its Anuluj button; the second
  // is ended by its close box.
  editor.naAnuluj = [&] { ++cancelled; };
  editor.show();
  editor.field("Numer").enter("FV/7");
  editor.button("Anuluj").press();
  EdycjaTestowa second("Nowy dokument", 0, 0);
  second.show();
  second.field("Numer").enter("FV/8");
  second.close();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(second.status(), 0);
  EXPECT_EQ(rows(), 0);
  // Both windows have also left the main window's list.
  EXPECT_TRUE(GOkno().windows().empty());
}

TEST_P(EditWindowTest, PreviewShowsTheRowReadOnly) {
  const long long recno = storeRow("FV/9", 10);
  // A negative record number opens the row for viewing only: the fields are filled, but typing
  // into one throws and its button 1 is disabled.
  EdycjaTestowa preview("Podgląd", area_, -recno);
  preview.show();
  EXPECT_EQ(preview.Pole[kNumer]->PobierzDana(), Value("FV/9"));
  EXPECT_THROW(preview.Pole.get<POLETEKSTOWE>(kNumer).type("X"), UiError);
  EXPECT_FALSE(preview.Przycisk[1]->isEnabled());
  preview.close();
  EXPECT_EQ(preview.zapisy, 0);
}

TEST_P(EditWindowTest, NextEntryStartsFromTheBuiltForm) {
  EdycjaTestowa editor("Nowy dokument", 0, 0);
  // Keeps the window open after a save and clears it for the next row, so status stays 1 and
  // Rekord is 0 again.
  editor.wprowadzKolejny();
  editor.show();
  // The second round proves that the form put back after the first save can itself be filled in
  // and saved.
  for (const char* numer : {"A/1", "A/2"}) {
    editor.field("Numer").enter(numer);
    editor.field("Data").enter("05.01.2024");
    // Moves the list off its starting item, so that finding it on 1 again after the save shows a
    // real reset.
    editor.Pole.get<PoleZwijane>(kRodzaj).pick(2);
    editor.button("OK").press();
    EXPECT_EQ(editor.status(), 1);
    EXPECT_EQ(editor.Rekord, 0);
    EXPECT_EQ(editor.Pole[kNumer]->PobierzDana(), Value(""));
    EXPECT_EQ(editor.Pole.get<PoleZwijane>(kRodzaj).position(), 1);
  }
  EXPECT_EQ(rows(), 2);
}

TEST_P(EditWindowTest, ValuesBoundOverSeveralColumnsOrShownOtherwiseLoadCompareAndSaveByTheirBindings) {
  long long recno = 0;
  {
    // The row is stored here and not by storeRow, which fills in DATA; this one must lack its date
    // for the substitute to show.
    area_ = OtworzZbior("TOKNO");
    ASSERT_GT(area_, 0);
    ASSERT_TRUE(RecAppend(true));
    FieldPut(kolumny::TOKNO::NUMER, "FV/2");
    FieldPut(kolumny::TOKNO::KLIENT, "NOWAK");
    FieldPut(kolumny::TOKNO::KWOTA, 100);
    recno = RecNo();
    RecUnlock();
  }
  EdycjaWiazana editor(area_, recno);
  editor.show();
  EXPECT_EQ(editor.Pole[kNaglowek]->PobierzDana(), Value("FV/2 NOWAK")) << "two columns in one field";
  EXPECT_EQ(editor.Pole[kDataWiazana]->PobierzDana(), Value(Date::fromYmd(2024, 1, 1)))
      << "the date the row lacks";
  EXPECT_FALSE(editor.SaZmiany()) << "a date shown in place of none is no change";
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool porownuj;
    bool changed;
  };
  // The first two each change one half of the joint field, so both columns must be compared. The
  // last two make the same edit, 250 for a stored 100, and differ only in the switch.
  const std::vector<Case> cases = {
      {"the contractor part of the joint field", [&] { editor.Pole[kNaglowek]->UstawDana("FV/2 KOWAL"); },
       true, true},
      {"the number part of it", [&] { editor.Pole[kNaglowek]->UstawDana("FV/3 NOWAK"); }, true, true},
      {"another date", [&] { editor.Pole[kDataWiazana]->UstawDana(Date::fromYmd(2024, 1, 2)); }, true, true},
      {"the amount while it is compared", [&] { editor.Pole[kKwotaWiazana]->UstawDana(250); }, true, true},
      {"the amount while it is not", [&] { editor.Pole[kKwotaWiazana]->UstawDana(250); }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts back what the form showed after loading, including the substitute date, and not what
    // the row holds.
    editor.Pole[kNaglowek]->UstawDana("FV/2 NOWAK");
    editor.Pole[kDataWiazana]->UstawDana(Date::fromYmd(2024, 1, 1));
    editor.Pole[kKwotaWiazana]->UstawDana(100);
    editor.porownujKwote = c.porownuj;
    ASSERT_FALSE(editor.SaZmiany());
    c.edit();
    EXPECT_EQ(editor.SaZmiany(), c.changed);
  }
  // The last case left the comparison off.
  editor.porownujKwote = true;
  editor.Pole[kNaglowek]->UstawDana("FV/5 KOWAL");
  editor.Pole[kKwotaWiazana]->UstawDana(100);
  // Only the joint field now differs from the row, yet the save writes every binding, so the date
  // shown in place of none reaches DATA as well.
  editor.Pole[kDataWiazana]->UstawDana(Date::fromYmd(2024, 1, 1));
  editor.button("OK").press();
  Wybierz(area_);
  ASSERT_TRUE(GoTo(recno));
  EXPECT_EQ(RTrim(FieldC(kolumny::TOKNO::NUMER)), "FV/5");
  EXPECT_EQ(RTrim(FieldC(kolumny::TOKNO::KLIENT)), "KOWAL");
  EXPECT_EQ(FieldD(kolumny::TOKNO::DATA), Date::fromYmd(2024, 1, 1)) << "saved, the date is the one shown";
}

// A TEST_P body runs only for the parameters its suite is instantiated with; this line supplies
// them for the tests above.
KSIEGI_BOTH_BACKENDS(EditWindowTest);

}  // namespace
}  // namespace platform
