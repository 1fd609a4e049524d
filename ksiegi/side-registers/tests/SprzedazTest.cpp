// The sales record on both backends: the item editor's year rule and sub-register, the list's filter by
// days, month, amounts and sub-register (the rows listed, the sum posted and its description), the
// posting saved in the entry editor, and deletion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleWpisu.h"
#include "ksiegi/side-registers/EdycjaSprzedazy.h"
#include "ksiegi/side-registers/EwidencjaSprzedazy.h"
#include "ksiegi/side-registers/dictionary/ESPRZED.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::n;
namespace k = kolumny::ESPRZED;

// Month comes first, then the day: d(3, 5) is 5 March. The year is fixed at 2024, the one the
// tests query as ROK.
Date d(int m, int dzien) { return Date::fromYmd(2024, m, dzien); }

// Rows are written straight to the tables, then the tests work through the list window and the
// editors it opens. The sub-register settings are static, so SetUp saves them and TearDown puts
// them back; otherwise one test's choice would reach the next.
class SprzedazTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    platform::host().oFirma->wVat = true;
    platform::host().oFirma->wVatWogole = true;
    // The posting test expects this short name in the Kontrahent field of the entry editor.
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "Księg. sprzedaży"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Księgowanie sprzedaży"}});
    // Both settings are saved before anything changes them. Only the switch is turned off here; a
    // test that needs sub-registers turns it on and picks the one shown before it opens the list.
    aktywne_ = podstawy::Ewidencje::EwidencjeAktywne;
    pokaz_ = podstawy::Ewidencje::PokazNumerEwidencji;
    podstawy::Ewidencje::EwidencjeAktywne = false;
  }
  void TearDown() override {
    // Windows a test left open are closed before the base class tears down the company they work
    // on.
    if (!IsSkipped()) platform::GOkno().closeAll();
    podstawy::Ewidencje::EwidencjeAktywne = aktywne_;
    podstawy::Ewidencje::PokazNumerEwidencji = pokaz_;
    FirmaTestowa::TearDown();
  }
  // Writes the row without the editor, so a test can store what the editor would not, such as a
  // sub-register number while sub-registers are off. The returned number serves both GoTo and a
  // query by ID.
  static long long wpis(const Date& data, const char* nu, const char* u, int ewidencja = 0) {
    return platform::testing::DopiszWiersz("ESPRZED", {{k::DATA, data},
                                                       {k::KWOTA_NU, n(nu)},
                                                       {k::KWOTA_U, n(u)},
                                                       {k::UWAGI, "kasa"},
                                                       {k::NR_EWID, ewidencja}});
  }
  // A failed init throws, so no test goes on with a window that did not open. The local pointer
  // ends with this method, so the returned reference relies on the main window keeping the window.
  EwidencjaSprzedazy& lista() {
    auto okno = std::make_shared<EwidencjaSprzedazy>();
    if (!okno->init()) throw std::runtime_error("nie otwarto ewidencji sprzedaży");
    return platform::GOkno().adopt(okno);
  }
  // The rows the list shows, as their dates.
  static std::vector<std::string> pokazane(EwidencjaSprzedazy& l) {
    // Walks the list's own work area, so the result follows its filter and order. Each row becomes
    // day, month and sub-register: 5 March in none is "05.03/0".
    std::vector<std::string> w;
    platform::KontekstZbioru keep;
    platform::Wybierz(l.WorkSpace);
    const long long biezacy = platform::RecNo();
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      w.push_back(platform::FormatujDate(platform::FieldD(k::DATA), "DD.MM") + "/" +
                  platform::FieldN(k::NR_EWID).toString());
    // The walk leaves the cursor past the last row, while the list's buttons act on the current
    // one, so it goes back to where it was. A record number of 0 means there is no row to return
    // to.
    if (biezacy != 0) platform::GoTo(biezacy);
    return w;
  }
  // Returns the first entry editor still open, or null when there is none. A closed one is passed
  // over, so an editor from an earlier case is not taken for a new one.
  static EdycjaWpisu* edytorWpisu() {
    for (platform::Window* w : platform::GOkno().windows())
      if (auto* e = dynamic_cast<EdycjaWpisu*>(w); e && e->isOpen()) return e;
    return nullptr;
  }

 private:
  bool aktywne_ = true;
  podstawy::SelektorEwidencji pokaz_;
};

// The editor takes dates of the accounting year only; without sub-registers it writes 0, over a number
// stored before too, and finds such a row changed before anything is typed.
TEST_P(SprzedazTest, EdytorTylkoRokKsiegowyIBezEwidencjiZero) {
  // SetUp turned sub-registers off, so only a direct write can store the 7 here.
  const long long zNumerem = wpis(d(3, 5), "10", "0", 7);
  EwidencjaSprzedazy& l = lista();
  const struct {
    const char* data;
    bool przyjeta;
  } przypadki[] = {{"31.12.2023", false}, {"", false}, {"01.01.2024", true}, {"31.12.2024", true}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.data);
    l.button("Nowy").press();
    auto* e = dynamic_cast<EdycjaSprzedazy*>(platform::GOkno().active());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->title(), "Wprowadzanie nowej sprzedaży");
    e->field("Data").enter(p.data);
    e->field("Kwota przychodu").enter("12,34");
    std::vector<ScriptedDialogs::Step> kroki;
    // An accepted date leaves the script empty, as no dialog is expected; a refused one, the empty
    // date included, expects this message.
    if (!p.przyjeta)
      kroki.push_back({DialogKind::Niepowodzenie, "Sprzedaż można wprowadzić jedynie w obecnym roku"});
    {
      ScriptedDialogs dialogi(kroki);
      dialogi.strict();
      e->button("OK").press();
    }
    EXPECT_EQ(e->isOpen(), !p.przyjeta);
    // A refused editor stays open and has to go before the next "Nowy", whose editor is looked up
    // as the active window.
    if (e->isOpen()) e->close();
  }
  {
    platform::KontekstZbioru keep;
    platform::Wybierz(l.WorkSpace);
    // The accepted dates have added rows, so the list is moved to the numbered row explicitly
    // before "Edytuj".
    ASSERT_TRUE(platform::GoTo(zNumerem));
  }
  l.button("Edytuj").press();
  auto* e = dynamic_cast<EdycjaSprzedazy*>(platform::GOkno().active());
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->SaZmiany()) << "the stored sub-register 7 is not the editor's 0";
  e->button("OK").press();
  platform::KontekstZbioru keep;
  // A query returns true when it finds a row. False means that no 2024 row keeps a number, so
  // saving the untouched editor replaced the 7 with 0.
  ASSERT_TRUE(keep.zapytanie("FROM ESPRZED WHERE ROK={1} AND NR_EWID<>0", {2024}) == false);
}

// A new entry with sub-registers starts with none and the plain title, whatever the list shows.
TEST_P(SprzedazTest, NowyWpisBezEwidencjiMimoPokazanej) {
  podstawy::Ewidencje::EwidencjeAktywne = true;
  // 0 selects the rows without a sub-register; an empty selector would select all of them.
  podstawy::Ewidencje::PokazNumerEwidencji = 0;
  EwidencjaSprzedazy& l = lista();
  EXPECT_EQ(l.title(), "Ewidencja sprzedaży [<Brak ewidencji>]");
  l.button("Nowy").press();
  auto* e = dynamic_cast<EdycjaSprzedazy*>(platform::GOkno().active());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->title(), "Wprowadzanie nowej sprzedaży");
  EXPECT_EQ(e->numerEwidencji(), podstawy::SelektorEwidencji(0));
}

// The sub-register shown decides the title and the rows: none, all of them, one.
TEST_P(SprzedazTest, TytulIWierszeWedlugPokazanejEwidencji) {
  wpis(d(3, 5), "1", "0");
  wpis(d(3, 6), "2", "0", 2);
  // The title takes the description from this row: number 2 appears as "2 - Sklep".
  platform::testing::DopiszWiersz("EWID", {{kolumny::EWID::NR_EWID, 2}, {kolumny::EWID::OPIS, "Sklep"}});
  podstawy::Ewidencje::EwidencjeAktywne = true;
  const struct {
    podstawy::SelektorEwidencji pokaz;
    const char* tytul;
    std::vector<std::string> wiersze;
  } przypadki[] = {
      {0, "Ewidencja sprzedaży [<Brak ewidencji>]", {"05.03/0"}},
      {std::nullopt, "Ewidencja sprzedaży", {"05.03/0", "06.03/2"}},
      {2, "Ewidencja sprzedaży [2 - Sklep]", {"06.03/2"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tytul);
    podstawy::Ewidencje::PokazNumerEwidencji = p.pokaz;
    // A new window is opened for each case, after the selector is set, and closed at the end of
    // the case.
    EwidencjaSprzedazy& l = lista();
    EXPECT_EQ(l.title(), p.tytul);
    EXPECT_EQ(pokazane(l), p.wiersze);
    l.close();
  }
}

// Each filter: the rows listed and the document posted for them (its description and total).
TEST_P(SprzedazTest, FiltrIKsiegowanie) {
  // Both amounts of a row count towards the posted sum: 100 + 130 + 1000 + 50.10 = 1280.10, of
  // which March is 1230.00. The 999 belongs to sub-register 2 and must not appear in any case.
  wpis(d(3, 5), "100", "130");
  wpis(d(3, 5), "0", "1000");
  wpis(d(4, 20), "50.10", "0");
  wpis(d(3, 10), "999", "0", 2);  // another sub-register
  podstawy::Ewidencje::EwidencjeAktywne = true;
  podstawy::Ewidencje::PokazNumerEwidencji = 0;
  using W = EwidencjaSprzedazy;
  const struct {
    // The flags switch on the conditions whose values stand at the same positions in filtr: 0 is
    // the first day, 1 the last day, 2 the KWOTA_NU amount and 4 the month. Position 3 stays off
    // in these cases. The amount at position 2 is compared by the first sign: "> 0" drops the row
    // with 0 and 1000, leaving 230 + 50.10 = 280.10.
    std::array<bool, W::kWarunkow> zaznacznik;
    std::array<Value, W::kWarunkow> filtr;
    std::array<std::string, 2> znak;
    std::vector<std::string> wiersze;
    // The description follows the days and the month: equal first and last days give "z dnia", a
    // last day alone gives "do", and a month with a first day gives both parts. A condition on the
    // amount adds nothing.
    const char* opis;
    const char* suma;
  } przypadki[] = {
      {{}, {}, {"<", "<"}, {"05.03/0", "05.03/0", "20.04/0"}, "Sprzedaż", "1280.10"},
      {{false, false, false, false, true},
       {Value(), Value(), Value(), Value(), Value(3)},
       {"<", "<"},
       {"05.03/0", "05.03/0"},
       "Sprzedaż za miesiąc marzec",
       "1230.00"},
      {{true, true, false, false, false},
       {Value(d(3, 5)), Value(d(3, 5)), Value(), Value(), Value()},
       {"<", "<"},
       {"05.03/0", "05.03/0"},
       "Sprzedaż z dnia 05.03.2024",
       "1230.00"},
      {{false, true, false, false, false},
       {Value(), Value(d(3, 31)), Value(), Value(), Value()},
       {"<", "<"},
       {"05.03/0", "05.03/0"},
       "Sprzedaż do 31.03.2024",
       "1230.00"},
      {{true, false, false, false, true},
       {Value(d(4, 1)), Value(), Value(), Value(), Value(4)},
       {"<", "<"},
       {"20.04/0"},
       "Sprzedaż za miesiąc kwiecień od 01.04.2024",
       "50.10"},
      {{false, false, true, false, false},
       {Value(), Value(), Value(n("0")), Value(), Value()},
       {">", "<"},
       {"05.03/0", "20.04/0"},
       "Sprzedaż",
       "280.10"},
  };
  EwidencjaSprzedazy& l = lista();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // One list serves all the cases, so each call passes the full set of conditions and nothing
    // from the case before may linger.
    l.aktualizujFiltr(p.zaznacznik, p.filtr, p.znak);
    EXPECT_EQ(pokazane(l), p.wiersze);
    EXPECT_EQ(l.opis(), p.opis);
    l.button("Księguj").press();
    EdycjaWpisu* e = edytorWpisu();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->title(), "Wprowadzanie sprzedaży");
    EXPECT_EQ(platform::AllTrim(e->Pole.get<platform::Field>(PoleWpisu::Opis).PobierzDana().toText()),
              p.opis);
    EXPECT_EQ(e->Pole.get<platform::Field>(PoleWpisu::Razem).PobierzDana().toNumber(), n(p.suma));
    EXPECT_EQ(platform::AllTrim(e->Pole.get<platform::Field>(PoleWpisu::Kontrahent).PobierzDana().toText()),
              "Księg. sprzedaży");
    // Closed without saving. Left open, this editor would be the first one edytorWpisu finds in
    // the next case, and the null check at the end would fail.
    e->close();
  }
  // Nothing shown, nothing posted and nothing said.
  l.aktualizujFiltr(std::array<bool, W::kWarunkow>{false, false, false, false, true},
                    std::array<Value, W::kWarunkow>{Value(), Value(), Value(), Value(), Value(7)});
  {
    // July has no rows, so the empty script stands for no message at all.
    ScriptedDialogs dialogi;
    dialogi.strict();
    l.button("Księguj").press();
  }
  EXPECT_EQ(edytorWpisu(), nullptr);
}

// March posted: 1230.00 split at the basic rate into 1000.00 and 230.00, the document saved outside the
// VAT registers; the rows stay as they were, and deleting one asks first.
TEST_P(SprzedazTest, KsiegowanieZapisaneIUsuwanie) {
  wpis(d(3, 5), "100", "130");
  wpis(d(3, 5), "0", "1000");
  EwidencjaSprzedazy& l = lista();
  l.aktualizujFiltr(std::array<bool, 5>{false, false, false, false, true},
                    std::array<Value, 5>{Value(), Value(), Value(), Value(), Value(3)});
  l.button("Księguj").press();
  EdycjaWpisu* e = edytorWpisu();
  ASSERT_NE(e, nullptr);
  // Checked first because front() on an empty container is undefined.
  ASSERT_TRUE(e->aKwoty && !e->aKwoty->empty());
  // The code is not the percentage: 230.00 on 1000.00 is 23 per cent, under code 22.
  EXPECT_EQ(e->aKwoty->front().kod, 22);
  EXPECT_EQ(e->aKwoty->front().kwota, n("1000"));
  EXPECT_EQ(e->aKwoty->front().vat, n("230"));
  {
    // The answer no saves the document without posting it at once.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz od razu zaksięgować dokument?", false}});
    e->Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter("S 03/2024");
    e->Pole.get<platform::Field>(PoleWpisu::Konto).enter("201");
    e->button("OK").press();
  }
  // Stops the test here if the save failed, before the query looks for the document by the number
  // typed above.
  ASSERT_EQ(e->status(), 0) << "saved";
  platform::KontekstZbioru wpisy;
  ASSERT_TRUE(
      wpisy.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("S 03/2024")}));
  EXPECT_EQ(platform::AllTrim(platform::FieldC("OPIS")), "Sprzedaż za miesiąc marzec");
  EXPECT_EQ(platform::FieldN("BRUTTO"), n("1230"));
  EXPECT_EQ(platform::FieldN("REJESTR"), n("0"));
  // The context lives until the end of the test, so the query is closed by hand before the list is
  // used again.
  wpisy.zamknij();
  EXPECT_EQ(pokazane(l).size(), 2U);
  // No comes first, then yes. One row left of two shows that exactly one of the answers deleted.
  for (const bool tak : {false, true}) {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?", tak}});
    dialogi.strict();
    l.button("Usuń").press();
  }
  EXPECT_EQ(pokazane(l).size(), 1U);
}

// The list shows 5 March's takings of 100.00 when another station corrects them to 500.00: "Usuń" on the
// row as shown keeps the correction and says why; the list read again deletes it.
TEST_P(SprzedazTest, UsuwanieWierszaZmienionegoPrzezInnegoUzytkownika) {
  const long long r = wpis(d(3, 5), "100", "0");
  wpis(d(3, 6), "7", "0");
  EwidencjaSprzedazy& l = lista();
  {
    platform::KontekstZbioru keep;
    platform::Wybierz(l.WorkSpace);
    ASSERT_TRUE(platform::GoTo(r));
  }
  {
    // A second opening of the same table plays the other station, leaving the list with the 100.00
    // it has already read.
    platform::KontekstZbioru inny;
    ASSERT_TRUE(inny.otworz("ESPRZED"));
    ASSERT_TRUE(platform::GoTo(r));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(k::KWOTA_NU, Value(n("500")));
    // The lock is released before "Usuń", so the refusal comes from the changed content and not
    // from a row still held.
    platform::RecUnlock();
  }
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?", true},
         {DialogKind::Niepowodzenie, "w międzyczasie inny użytkownik zmienił"}});
    dialogi.strict();
    l.button("Usuń").press();
  }
  // Asks the table anew on each call instead of reading through the list, so it shows the stored
  // amount, or "usunięty" when the row is gone.
  const auto kwota = [r] {
    platform::KontekstZbioru q;
    return q.zapytanie("FROM ESPRZED WHERE ID={1}", {r}) ? platform::FieldN(k::KWOTA_NU).toString()
                                                         : std::string("usunięty");
  };
  EXPECT_EQ(kwota(), "500");
  {
    platform::KontekstZbioru keep;
    platform::Wybierz(l.WorkSpace);
    // Selects the same row again, since the second attempt has to hit the corrected row and not 6
    // March.
    ASSERT_TRUE(platform::GoTo(r));
  }
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?", true}});
    dialogi.strict();
    l.button("Usuń").press();
  }
  EXPECT_EQ(kwota(), "usunięty");
  // Only the chosen row went; the one of 6 March is still listed.
  EXPECT_EQ(pokazane(l), std::vector<std::string>{"06.03/0"});
}

// TEST_P only defines the tests; this line is what runs them, once for each backend.
KSIEGI_BOTH_BACKENDS(SprzedazTest);

}  // namespace
}  // namespace ksiegi
