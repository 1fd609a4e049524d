// The stocktakings of a year on both backends: the entry list written into INWENT's 13 rows and read
// back, the carry-over into the neighbouring years, what is refused with nothing written; the simplified
// view's shape and fields; the window's editor with its date rule, questions and deletion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/dictionary/INWENT.h"
#include "ksiegi/lists/tax-book/InwentaryzacjeOkresu.h"
#include "ksiegi/side-registers/Inwentaryzacja.h"
#include "ksiegi/side-registers/InwentaryzacjaWidokUproszczony.h"
#include "ksiegi/side-registers/InwentaryzacjeRoku.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Przegladarka.h"
#include "podstawy/owners/Wspolnik.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::n;
namespace I = kolumny::INWENT;

Date d(int rok, int miesiac, int dzien) { return Date::fromYmd(rok, miesiac, dzien); }

// An entry list written as the tests read it: "DD.MM=value" with "!" for an entry without the flag.
std::string tekst(const ListaInwentaryzacji& lista) {
  std::string t;
  for (const WpisInwentaryzacji& e : lista) {
    if (!t.empty()) t += " ";
    t += platform::FormatujDate(e.data, "DD.MM") + "=" + e.wartosc.toString() + (e.podlega ? "" : "!");
  }
  return t;
}

const char* kPoprzedni = "Czy chcesz zaktualizować także inwentaryzację końcową w roku poprzednim?";
const char* kNastepny = "Czy chcesz zaktualizować także inwentaryzację początkową w roku następnym?";

class InwentaryzacjaTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!IsSkipped()) company().createCompanyRecord();
  }
  void TearDown() override {
    if (!IsSkipped()) platform::GOkno().closeAll();
    DataTest::TearDown();
  }
  // A year's table with its empty rows, as a new year has them.
  static void pustyRok(int rok, int wierszy = InwentaryzacjeRoku::kWierszy) {
    for (int i = 1; i <= wierszy; ++i) platform::testing::DopiszWiersz("INWENT", {{I::MIESIAC, i - 1}}, rok);
  }
  // The rows of a year that hold anything, "row:MIESIAC|WARTOSC|PODLEGA|PIERWSZA|ZMIANA".
  static std::vector<std::string> wiersze(int rok = 2024) {
    std::vector<std::string> w;
    platform::KontekstZbioru inwent;
    if (!inwent.otworz("INWENT", 0, rok)) return w;
    int i = 0;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      ++i;
      const bool pusty = platform::FieldN(I::WARTOSC).isZero() && !platform::FieldL(I::PODLEGA) &&
                         !platform::FieldL(I::PIERWSZA) &&
                         platform::AllTrim(platform::FieldC(I::ZMIANA)).empty();
      if (pusty && platform::FieldN(I::MIESIAC).toLongLong() == i - 1) continue;
      w.push_back(std::to_string(i) + ":" + platform::FieldN(I::MIESIAC).toString() + "|" +
                  platform::FieldN(I::WARTOSC).toString() + "|" + (platform::FieldL(I::PODLEGA) ? "T" : "F") +
                  "|" + (platform::FieldL(I::PIERWSZA) ? "T" : "F") + "|" +
                  platform::AllTrim(platform::FieldC(I::ZMIANA)));
    }
    return w;
  }
  static int liczbaWierszy(int rok = 2024) {
    platform::KontekstZbioru inwent;
    if (!inwent.otworz("INWENT", 0, rok)) return 0;
    int i = 0;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) ++i;
    return i;
  }
  static void jedenWlasciciel(bool grudzien = false) {
    platform::testing::DopiszWiersz(
        "WSPOLNIK", {{kolumny::WSPOLNIK::NAZWISKO, "Nowak"}, {kolumny::WSPOLNIK::INWENT12, grudzien}});
    platform::host().oFirma->aWspolnik = {{}};
  }
};

// Each list as written into the rows, and as read back.
TEST_P(InwentaryzacjaTest, ListaZapisanaWWierszachIOdczytana) {
  const struct {
    const char* opis;
    ListaInwentaryzacji lista;
    std::vector<std::string> wiersze;
    const char* odczyt;
  } przypadki[] = {
      {"otwarcie i dwie w maju",
       {{d(2024, 1, 1), n("1000"), true},
        {d(2024, 5, 5), n("1200"), true},
        {d(2024, 5, 20), n("950.5"), true}},
       {"1:1|1000|T|T|", "6:5|0|F|F|05=1200.00;20=950.50"},
       "01.01=1000 05.05=1200 20.05=950.5"},
      {"31 maja bez Podlega",
       {{d(2024, 1, 1), n("1"), true}, {d(2024, 5, 31), n("700"), false}},
       {"1:1|1|T|T|", "6:5|700|F|F|"},
       "01.01=1 31.05=700!"},
      {"30 maja",
       {{d(2024, 1, 1), n("1"), true}, {d(2024, 5, 30), n("700"), false}},
       {"1:1|1|T|T|", "6:5|0|F|F|30=700.00"},
       "01.01=1 30.05=700"},
      {"10 i 31 maja",
       {{d(2024, 1, 1), n("1"), true}, {d(2024, 5, 10), n("5"), true}, {d(2024, 5, 31), n("6"), true}},
       {"1:1|1|T|T|", "6:5|0|F|F|10=5.00;31=6.00"},
       "01.01=1 10.05=5 31.05=6"},
      {"15 marca jako otwarcie", {{d(2024, 3, 15), n("300"), true}}, {"1:3|300|T|T|"}, "01.03=300"},
      {"1 czerwca po otwarciu",
       {{d(2024, 1, 1), n("1"), true}, {d(2024, 6, 1), n("80"), false}},
       {"1:1|1|T|T|", "7:6|0|F|F|01=80.00"},
       "01.01=1 01.06=80"},
      {"wpis innego roku",
       {{d(2024, 1, 1), n("1"), true}, {d(2019, 12, 31), n("9"), true}},
       {"1:1|1|T|T|", "13:12|9|T|F|"},
       "01.01=1 31.12=9"},
      {"pusta lista", {}, {}, ""},
  };
  pustyRok(2024);
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    {
      ScriptedDialogs dialogi;
      dialogi.strict();
      ASSERT_TRUE(InwentaryzacjeRoku::zapisz(p.lista));
    }
    EXPECT_EQ(wiersze(), p.wiersze);
    EXPECT_EQ(liczbaWierszy(), InwentaryzacjeRoku::kWierszy);
    const auto odczyt = InwentaryzacjeRoku::wczytaj();
    ASSERT_TRUE(odczyt);
    EXPECT_EQ(tekst(*odczyt), p.odczyt);
  }
}

// A year holding fewer rows is completed in order; the tax book's period reads what was saved; a list
// equal to the table writes nothing new and asks nothing.
TEST_P(InwentaryzacjaTest, RokUzupelnionyIKsiegaCzytaZapisane) {
  pustyRok(2024, 4);
  const ListaInwentaryzacji lista{{d(2024, 1, 1), n("1000"), true}, {d(2024, 12, 31), n("1500.25"), true}};
  ASSERT_TRUE(InwentaryzacjeRoku::zapisz(lista));
  EXPECT_EQ(liczbaWierszy(), InwentaryzacjeRoku::kWierszy);
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"1:1|1000|T|T|", "13:12|1500.25|T|F|"}));
  const auto okres = InwentaryzacjeOkresu::odczytaj(1, 12);
  ASSERT_TRUE(okres);
  EXPECT_EQ(okres->poczatkowa, n("1000"));
  EXPECT_EQ(okres->koncowa, n("1500.25"));
  company().createYear(2023);
  ScriptedDialogs dialogi;
  dialogi.strict();
  ASSERT_TRUE(InwentaryzacjeRoku::zapisz(*InwentaryzacjeRoku::wczytaj()));
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"1:1|1000|T|T|", "13:12|1500.25|T|F|"}));
}

// A year saved with an opening of 0 that does not count (a business with no opening stock) and a closing
// stocktaking: read back, the list keeps that opening, so a later change of the closing one leaves it
// December's closing stocktaking, not the year's opening.
TEST_P(InwentaryzacjaTest, PustaInwentaryzacjaPoczatkowaZostajeNaLiscie) {
  pustyRok(2024);
  ASSERT_TRUE(
      InwentaryzacjeRoku::zapisz({{d(2024, 1, 1), n("0"), false}, {d(2024, 12, 31), n("5000"), true}}));
  auto wczytana = InwentaryzacjeRoku::wczytaj();
  ASSERT_TRUE(wczytana);
  EXPECT_EQ(tekst(*wczytana), "01.01=0! 31.12=5000");
  ListaInwentaryzacji lista = *wczytana;
  lista.back().wartosc = n("6000");
  {
    ScriptedDialogs dialogi;
    dialogi.strict();
    ASSERT_TRUE(InwentaryzacjeRoku::zapisz(lista, &*wczytana));
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"1:1|0|F|T|", "13:12|6000|T|F|"}));
  const auto okres = InwentaryzacjeOkresu::odczytaj(1, 12);
  ASSERT_TRUE(okres);
  EXPECT_EQ(okres->koncowa, n("6000"));
}

// A changed opening is offered to the previous year's December, a changed December to the next year's
// opening; only value and flag (and the opening's month) follow, into a year that has a folder.
TEST_P(InwentaryzacjaTest, PrzeniesienieDoSasiedniegoRoku) {
  company().createYear(2023);
  company().createYear(2025);
  pustyRok(2024);
  pustyRok(2023);
  pustyRok(2025, 3);
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kPoprzedni, true}, {DialogKind::Pytanie, kNastepny, true}});
    dialogi.strict();
    ASSERT_TRUE(
        InwentaryzacjeRoku::zapisz({{d(2024, 1, 1), n("100"), true}, {d(2024, 12, 31), n("200"), false}}));
  }
  EXPECT_EQ(wiersze(2023), (std::vector<std::string>{"13:12|100|T|F|"}));
  EXPECT_EQ(wiersze(2025), (std::vector<std::string>{"1:1|200|F|F|"})) << "month 1, PIERWSZA as it was";
  EXPECT_EQ(liczbaWierszy(2025), 3);
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, kPoprzedni, false}, {DialogKind::Pytanie, kNastepny, false, true}});
    dialogi.strict();
    ASSERT_TRUE(
        InwentaryzacjeRoku::zapisz({{d(2024, 2, 1), n("101"), true}, {d(2024, 12, 31), n("201"), true}}));
  }
  EXPECT_EQ(wiersze(2023), (std::vector<std::string>{"13:12|100|T|F|"})) << "a no leaves the year as it was";
  {
    // The next year's question hidden with its no; a December on two days asks nothing of it.
    ScriptedDialogs dialogi({{DialogKind::Pytanie, kPoprzedni, false}});
    dialogi.strict();
    ASSERT_TRUE(InwentaryzacjeRoku::zapisz({{d(2024, 3, 1), n("1"), true}, {d(2024, 12, 31), n("5"), true}}));
    ASSERT_TRUE(InwentaryzacjeRoku::zapisz(
        {{d(2024, 3, 1), n("1"), true}, {d(2024, 12, 10), n("5"), true}, {d(2024, 12, 31), n("6"), true}}));
  }
  EXPECT_EQ(wiersze(2025), (std::vector<std::string>{"1:1|200|F|F|"}));
}

// Nothing is written, and the user is told, when a month's stocktakings do not fit, or another station
// holds a row of the year; no neighbouring year is asked about.
TEST_P(InwentaryzacjaTest, OdmowaBezZapisu) {
  pustyRok(2024);
  ASSERT_TRUE(InwentaryzacjeRoku::zapisz({{d(2024, 1, 1), n("1"), true}}));
  ListaInwentaryzacji zaDuzo{{d(2024, 1, 1), n("2"), true}};
  for (int dzien = 1; dzien <= 8; ++dzien) zaDuzo.push_back({d(2024, 4, dzien), n("1234567.89"), true});
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "inwentaryzacje miesiąca kwiecień nie mieszczą się"}});
    dialogi.strict();
    EXPECT_FALSE(InwentaryzacjeRoku::zapisz(zaDuzo));
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"1:1|1|T|T|"}));
  platform::testing::ChildProcess inny([](platform::testing::ChildLink& link) {
    if (platform::OtworzZbior("INWENT") <= 0) return 2;
    platform::GoTop();
    platform::Skip(12);
    if (!platform::RecLock()) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "zmienia w tej chwili inny użytkownik"}});
    dialogi.strict();
    EXPECT_FALSE(
        InwentaryzacjeRoku::zapisz({{d(2024, 2, 1), n("7"), true}, {d(2024, 12, 31), n("8"), true}}));
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"1:1|1|T|T|"})) << "row 1 not written either";
  inny.release();
  EXPECT_EQ(inny.wait(), 0);
}

TEST(InwentaryzacjaWidokUproszczonyKsztalt, TylkoOtwarcieIZamkniecieMiesiecy) {
  platform::HostScope h;
  platform::host().RokKsiegowy = 2024;
  const struct {
    ListaInwentaryzacji lista;
    bool mozna;
  } przypadki[] = {
      {{}, true},
      {{{d(2024, 4, 1), n("1"), true}}, true},
      {{{d(2024, 4, 30), n("1"), true}}, false},
      {{{d(2024, 1, 1), n("1"), true}, {d(2024, 12, 31), n("1"), true}}, true},
      {{{d(2024, 1, 1), n("1"), true}, {d(2024, 12, 30), n("1"), true}}, false},
      {{{d(2024, 1, 1), n("1"), true}, {d(2023, 12, 31), n("1"), true}}, false},
      {{{d(2024, 1, 1), n("1"), true}, {d(2024, 5, 31), n("1"), true}, {d(2024, 12, 31), n("1"), true}},
       false},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(p.lista), p.mozna)
        << tekst(p.lista);
}

// The window opens in the view its list allows; the simplified view's OK writes its two entries and the
// owner's December switch, and a switch to the full view writes them too.
TEST_P(InwentaryzacjaTest, WidokUproszczonyZapisujePanel) {
  pustyRok(2024);
  jedenWlasciciel();
  auto okno = std::make_shared<Inwentaryzacja>();
  ASSERT_TRUE(okno->init(nullptr, nullptr));
  platform::GOkno().adopt(okno);
  ASSERT_TRUE(okno->widokUproszczony()) << "an empty year opens simplified";
  EXPECT_EQ(okno->przyciskWidoku()->icon(), Inwentaryzacja::kIkonaUproszczonego);
  auto& w = *okno->widok();
  EXPECT_FALSE(w.aPole[InwentaryzacjaWidokUproszczony::kPoczatkowaWartosc]->isEnabled());
  EXPECT_TRUE(w.aPole[InwentaryzacjaWidokUproszczony::kGrudzien]->isEnabled()) << "one owner";
  okno->field("Inwentaryzacja początkowa").enter("tak");
  w.aPole[InwentaryzacjaWidokUproszczony::kPoczatkowaWartosc]->UstawDana(Value(n("1000")));
  okno->field("Inwentaryzacja końcowa").enter("tak");
  w.aPole[InwentaryzacjaWidokUproszczony::kKoncowaWartosc]->UstawDana(Value(n("1250.5")));
  okno->field("W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia").enter("tak");
  w.aPole[InwentaryzacjaWidokUproszczony::kPoczatkowaMiesiac]->UstawDana(Value(6));
  w.aPole[InwentaryzacjaWidokUproszczony::kKoncowaMiesiac]->UstawDana(Value(3));
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie, "nie może być późniejszy niż miesiąc inwentaryzacji"}});
    dialogi.strict();
    okno->button("OK").press();
  }
  EXPECT_TRUE(okno->isOpen());
  EXPECT_EQ(wiersze(), std::vector<std::string>{}) << "nothing written";
  EXPECT_FALSE(podstawy::Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
  w.aPole[InwentaryzacjaWidokUproszczony::kPoczatkowaMiesiac]->UstawDana(Value(1));
  w.aPole[InwentaryzacjaWidokUproszczony::kKoncowaMiesiac]->UstawDana(Value(12));
  okno->przyciskWidoku()->press();
  EXPECT_FALSE(okno->widokUproszczony());
  EXPECT_EQ(okno->przyciskWidoku()->icon(), Inwentaryzacja::kIkonaPelnego);
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"1:1|1000|T|T|", "13:12|1250.5|T|F|"}));
  EXPECT_TRUE(podstawy::Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
  EXPECT_EQ(okno->Przegladarka->aArray.size(), 2U);
  // Three entries cannot be shown simplified: refused, the full view as it was.
  okno->Przegladarka->aArray.push_back(
      InwentaryzacjeRoku::doTablicy({{d(2024, 6, 30), n("5"), true}}).front());
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie można przełączyć do widoku uproszczonego"}});
    dialogi.strict();
    okno->przyciskWidoku()->press();
  }
  EXPECT_FALSE(okno->widokUproszczony());
}

// The editor's date rule: the "Podlega" box is free only on a month's first or last day, the December
// box only in December with one owner.
TEST_P(InwentaryzacjaTest, RegulaDatyEdytora) {
  // Years of three entries, so that the window opens in the full view.
  for (const int rok : {2024, 2023}) {
    company().createYear(rok);
    setYear(rok);
    pustyRok(rok);
    ASSERT_TRUE(InwentaryzacjeRoku::zapisz(
        {{d(rok, 1, 1), n("1"), true}, {d(rok, 3, 10), n("2"), true}, {d(rok, 5, 31), n("3"), true}}));
  }
  for (const bool jeden : {true, false}) {
    if (jeden)
      jedenWlasciciel();
    else
      platform::host().oFirma->aWspolnik = {{}, {}};
    for (const int rok : {2024, 2023}) {
      setYear(rok);  // the date's year is the accounting year's
      const struct {
        const char* data;
        bool podlegaWolne, grudzien;
      } przypadki[] = {
          {"15.05", false, false},
          {"01.05", true, false},
          {rok == 2024 ? "29.02" : "28.02", true, false},  // the last day of February, leap year or not
          {rok == 2024 ? "28.02" : "27.02", false, false},
          {"31.12", true, jeden},
          {"10.12", false, jeden},
      };
      auto okno = std::make_shared<Inwentaryzacja>();
      ASSERT_TRUE(okno->init(nullptr, nullptr));
      platform::GOkno().adopt(okno);
      ASSERT_FALSE(okno->widokUproszczony());
      auto okna = std::make_shared<platform::ModalScript>();
      platform::FrontEndScope scope(okna);
      okna->then("Nowa inwentaryzacja", [&](platform::Window& edytor) {
        for (const auto& p : przypadki) {
          SCOPED_TRACE(std::string(p.data) + " " + std::to_string(rok) + (jeden ? " jeden" : " dwóch"));
          edytor.field("Data").enter(std::string(p.data) + "." + std::to_string(rok));
          EXPECT_EQ(okno->aPole[Inwentaryzacja::kPodlega]->isEnabled(), p.podlegaWolne);
          if (!p.podlegaWolne) {
            EXPECT_TRUE(okno->aPole[Inwentaryzacja::kPodlega]->PobierzDana().toLogical());
          }
          EXPECT_EQ(okno->aPole[Inwentaryzacja::kGrudzien]->isEnabled(), p.grudzien);
        }
        edytor.close();
      });
      okno->button("Dodaj").press();
      EXPECT_TRUE(okna->finished());
      platform::GOkno().closeAll();
    }
  }
}

// New entries: saved after "Czy chcesz zapisać zmiany?", without the "Podlega" warning, sorted into the
// list; edits: the warning for a value without the flag, no question without a change; deletion.
TEST_P(InwentaryzacjaTest, EdycjaIUsuwanieWpisow) {
  pustyRok(2024);
  ASSERT_TRUE(InwentaryzacjeRoku::zapisz(
      {{d(2024, 2, 1), n("100"), true}, {d(2024, 3, 10), n("2"), true}, {d(2024, 5, 31), n("3"), true}}));
  auto okno = std::make_shared<Inwentaryzacja>();
  ASSERT_TRUE(okno->init(nullptr, nullptr));
  platform::GOkno().adopt(okno);
  const auto lista = [&okno] { return tekst(InwentaryzacjeRoku::zTablicy(okno->Przegladarka->aArray)); };
  const auto zDialogami = [](platform::Window& w, std::vector<ScriptedDialogs::Step> kroki) {
    ScriptedDialogs dialogi(std::move(kroki));
    dialogi.strict();
    w.button("OK").press();
  };
  auto okna = std::make_shared<platform::ModalScript>();
  platform::FrontEndScope scope(okna);

  okna->then("Nowa inwentaryzacja", [&](platform::Window& e) {
    EXPECT_EQ(e.field("Data").PobierzDana().toDate().year(), 2024);
    e.field("Data").enter("31.01.2024");
    e.field("Wartość").enter("50");
    e.field("Podlega").enter("nie");
    zDialogami(e, {{DialogKind::Pytanie, "Czy chcesz zapisać zmiany?", false}});
    EXPECT_TRUE(e.isOpen()) << "a no keeps the editor";
    zDialogami(e, {{DialogKind::Pytanie, "Czy chcesz zapisać zmiany?", true}});
  });
  okno->button("Dodaj").press();
  EXPECT_EQ(lista(), "31.01=50! 01.02=100 10.03=2 31.05=3") << "no warning for a new entry";
  EXPECT_EQ(InwentaryzacjeRoku::wczytaj()->front().data, d(2024, 1, 1))
      << "the new first entry opens the year";

  okno->Przegladarka->idzDoPozycji(4);
  okna->then("Edycja inwentaryzacji", [&](platform::Window& e) { zDialogami(e, {}); });
  okno->button("Edytuj").press();
  okna->then("Edycja inwentaryzacji", [&](platform::Window& e) {
    e.field("Podlega").enter("nie");
    zDialogami(e, {{DialogKind::Pytanie, "bez zaznaczenia opcji \"Podlega\"", false}});
    EXPECT_TRUE(e.isOpen());
    zDialogami(e, {{DialogKind::Pytanie, "bez zaznaczenia opcji \"Podlega\"", true},
                   {DialogKind::Pytanie, "Czy chcesz zapisać zmiany?", true}});
  });
  okno->button("Edytuj").press();
  EXPECT_TRUE(okna->finished());
  EXPECT_EQ(lista(), "31.01=50! 01.02=100 10.03=2 31.05=3!");
  EXPECT_EQ(wiersze().back(), "6:5|3|F|F|");

  okno->Przegladarka->goBottom();
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy na pewno chcesz usunąć wpis z dnia 31.05.2024?", true}});
    dialogi.strict();
    EXPECT_TRUE(okno->usun());
  }
  EXPECT_EQ(okno->Przegladarka->nPos, 3) << "the current row moves to the new last one";
  EXPECT_EQ(lista(), "31.01=50! 01.02=100 10.03=2");
  EXPECT_EQ(tekst(*InwentaryzacjeRoku::wczytaj()), "01.01=50! 01.02=100 10.03=2");
}

// Another station saved the year's stocktakings while this window was open: this window's change is
// refused and the other station's entries stay; the user is told. Read again, the window saves.
TEST_P(InwentaryzacjaTest, ZmianaInnegoUzytkownikaNieNadpisana) {
  pustyRok(2024);
  const ListaInwentaryzacji trzy{
      {d(2024, 1, 1), n("100"), true}, {d(2024, 3, 10), n("2"), true}, {d(2024, 5, 31), n("3"), true}};
  ASSERT_TRUE(InwentaryzacjeRoku::zapisz(trzy));
  auto okno = std::make_shared<Inwentaryzacja>();
  ASSERT_TRUE(okno->init(nullptr, nullptr));
  platform::GOkno().adopt(okno);
  ListaInwentaryzacji inne = trzy;
  inne.push_back({d(2024, 12, 31), n("900"), true});
  ASSERT_TRUE(InwentaryzacjeRoku::zapisz(inne));  // the other station's closing stocktaking
  okno->Przegladarka->goBottom();
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy na pewno chcesz usunąć wpis z dnia 31.05.2024?", true},
         {DialogKind::Niepowodzenie, "zmienione przez innego użytkownika"}});
    dialogi.strict();
    EXPECT_FALSE(okno->usun());
  }
  EXPECT_EQ(tekst(*InwentaryzacjeRoku::wczytaj()), "01.01=100 10.03=2 31.05=3 31.12=900");
  EXPECT_EQ(tekst(InwentaryzacjeRoku::zTablicy(okno->Przegladarka->aArray)), "01.01=100 10.03=2 31.05=3");
  okno->close();
  auto nowe = std::make_shared<Inwentaryzacja>();
  ASSERT_TRUE(nowe->init(nullptr, nullptr));
  platform::GOkno().adopt(nowe);
  nowe->Przegladarka->idzDoPozycji(3);
  for (const char* dzien : {"31.05.2024", "31.12.2024"}) {
    ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, std::string("Czy na pewno chcesz usunąć wpis z dnia ") + dzien + "?", true}});
    dialogi.strict();
    EXPECT_TRUE(nowe->usun()) << "each save of the window knows the table as it left it";
  }
  EXPECT_EQ(tekst(*InwentaryzacjeRoku::wczytaj()), "01.01=100 10.03=2");
}

KSIEGI_BOTH_BACKENDS(InwentaryzacjaTest);

}  // namespace
}  // namespace ksiegi
