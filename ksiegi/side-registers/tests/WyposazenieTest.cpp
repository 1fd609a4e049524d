// The equipment register on both backends: items entered, copied, changed, disposed of and deleted from
// its list window as a bookkeeper does, with the question for an item below 1,500 zł, each refusal's
// message and field, the disposed rows' colour, and a row another user holds, or disposed of meanwhile, left
// as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/side-registers/EdycjaWyposazenia.h"
#include "ksiegi/side-registers/EdycjaWyposazeniaLikwiduj.h"
#include "ksiegi/side-registers/PlanWyposazenia.h"
#include "ksiegi/side-registers/dictionary/WYPOSAZ.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::n;
namespace k = kolumny::WYPOSAZ;

constexpr const char* kPytanieOWartosc = "Czy jesteś pewien, że chcesz wprowadzić to wyposażenie?";

class WyposazenieTest : public platform::testing::DataTest {
 protected:
  void TearDown() override {
    if (!IsSkipped()) platform::GOkno().closeAll();
    DataTest::TearDown();
  }
  PlanWyposazenia& lista() {
    auto okno = std::make_shared<PlanWyposazenia>();
    if (!okno->init()) throw std::runtime_error("nie otwarto ewidencji wyposażenia");
    return platform::GOkno().adopt(okno);
  }
  static platform::OknoEdycji& edytor() {
    auto* e = dynamic_cast<platform::OknoEdycji*>(platform::GOkno().active());
    if (!e) throw std::runtime_error("nie otwarto okna edycji");
    return *e;
  }
  // Types the disposal's date and reason and confirms: the window stays open on the refusal, if any,
  // and closes without one.
  static void likwiduj(platform::OknoEdycji& e, const char* data, const char* powod, const char* odmowa) {
    e.field("Data likwidacji").enter(data);
    e.field("Przyczyna likwidacji").enter(powod);
    std::vector<ScriptedDialogs::Step> kroki;
    if (odmowa) kroki.push_back({DialogKind::Niepowodzenie, odmowa});
    {
      ScriptedDialogs d(kroki);
      d.strict();
      e.button("OK").press();
    }
    EXPECT_EQ(e.isOpen(), odmowa != nullptr);
    if (e.isOpen()) e.close();
  }
  static long long pozycja(const char* nazwa, const Date& zakup, const char* cena,
                           const Date& likwidacja = {}, const char* powod = "") {
    return platform::testing::DopiszWiersz("WYPOSAZ", {{k::DATA_ZAK, zakup},
                                                       {k::NUMER, "FZ 1"},
                                                       {k::NAZWA, nazwa},
                                                       {k::CENA, n(cena)},
                                                       {k::PKPR, "12"},
                                                       {k::DATA_LIK, likwidacja},
                                                       {k::POWOD, powod}});
  }
  // The register's rows as text: name, disposal date and reason.
  static std::vector<std::string> wiersze() {
    std::vector<std::string> w;
    platform::KontekstZbioru keep;
    if (!keep.otworz("WYPOSAZ")) return w;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      w.push_back(platform::AllTrim(platform::FieldC(k::NAZWA)) + "|" +
                  platform::FormatujDate(platform::FieldD(k::DATA_LIK), "DD.MM.RRRR") + "|" +
                  platform::AllTrim(platform::FieldC(k::POWOD)));
    return w;
  }
  static void wybierz(PlanWyposazenia& l, long long rekord) {
    platform::KontekstZbioru keep;
    platform::Wybierz(l.WorkSpace);
    ASSERT_TRUE(platform::GoTo(rekord));
  }
};

const Date kZakup = Date::fromYmd(2024, 3, 10);

// A new item: the document number and the name are required (with both empty only the number is
// reported); below 1,500 zł the bookkeeper is asked outside lump-sum mode, and a no keeps the window.
TEST_P(WyposazenieTest, NowaPozycjaSprawdzonaIZapisana) {
  const struct {
    const char* numer;
    const char* nazwa;
    const char* cena;
    bool ryczalt;
    std::vector<ScriptedDialogs::Step> dialogi;
    bool zapisana;
  } przypadki[] = {
      {"", "", "2000", false, {{DialogKind::Niepowodzenie, "Pole numeru dokumentu wyposażenia"}}, false},
      {"FZ 1", "", "2000", false, {{DialogKind::Niepowodzenie, "Pole nazwy wyposażenia"}}, false},
      {"FZ 1", "Biurko", "1500", false, {}, true},
      {"FZ 1",
       "Biurko",
       "1499,99",
       false,
       {{DialogKind::Pytanie, "wynosi 1499.99 zł. Czy jesteś", false}},
       false},
      {"FZ 1", "Biurko", "1499,99", false, {{DialogKind::Pytanie, kPytanieOWartosc, true}}, true},
      {"FZ 1",
       "Biurko",
       "0",
       false,
       {{DialogKind::Pytanie, "przekracza 1500 zł.\". Wprowadzona", true}},
       true},
      {"FZ 1", "Biurko", "10", true, {}, true},
  };
  PlanWyposazenia& l = lista();
  int zapisane = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.numer) + "/" + p.nazwa + "/" + p.cena + (p.ryczalt ? " ryczałt" : ""));
    platform::host().Ryczalt = p.ryczalt;
    l.button("Nowy").press();
    platform::OknoEdycji& e = edytor();
    EXPECT_EQ(e.title(), "Wprowadzanie nowego wyposażenia");
    EXPECT_FALSE(e.field("Data likwidacji").isEnabled());
    EXPECT_FALSE(e.field("Przyczyna likwidacji").isEnabled());
    e.field("Data nabycia").enter("10.03.2024");
    e.field("Numer dokumentu").enter(p.numer);
    e.field("Nazwa wyposażenia").enter(p.nazwa);
    e.field("Wartość początkowa").enter(p.cena);
    {
      ScriptedDialogs d(p.dialogi);
      d.strict();
      e.button("OK").press();
    }
    EXPECT_EQ(!e.isOpen(), p.zapisana);
    if (e.isOpen()) e.close();
    zapisane += p.zapisana ? 1 : 0;
    EXPECT_EQ(wiersze().size(), static_cast<size_t>(zapisane));
  }
  platform::KontekstZbioru keep;
  ASSERT_TRUE(keep.otworz("WYPOSAZ"));
  EXPECT_EQ(platform::FieldD(k::DATA_ZAK), kZakup);
  EXPECT_EQ(platform::FieldN(k::CENA), n("1500"));
  EXPECT_TRUE(platform::FieldD(k::DATA_LIK).isEmpty()) << "a new item is entered in use";
  EXPECT_EQ(platform::AllTrim(platform::FieldC(k::POWOD)), "");
}

// The item editor over a stored item: one in use keeps its disposal untouched; a disposed one has its
// date and reason editable, under the date and reason checks.
TEST_P(WyposazenieTest, ZmianaPozycjiWUzyciuIZlikwidowanej) {
  const long long wUzyciu = pozycja("Szafa", kZakup, "2000");
  const long long zlikwidowana = pozycja("Regał", kZakup, "3000", Date::fromYmd(2024, 6, 1), "sprzedany");
  PlanWyposazenia& l = lista();

  wybierz(l, wUzyciu);
  l.button("Edytuj").press();
  platform::OknoEdycji& e = edytor();
  EXPECT_EQ(e.title(), "Edycja wprowadzonego wyposażenia");
  EXPECT_FALSE(e.field("Data likwidacji").isEnabled());
  e.field("Nazwa wyposażenia").enter("Szafa biurowa");
  e.button("OK").press();
  EXPECT_FALSE(e.isOpen());

  const struct {
    const char* data;
    const char* powod;
    const char* odmowa;  // nullptr: saved
  } przypadki[] = {
      {"09.03.2024", "sprzedany", kDataLikwidacjiPrzedZakupem},
      {"", "sprzedany", kDataLikwidacjiPrzedZakupem},  // an empty date is earlier than any set one
      {"10.03.2024", "", kBrakPrzyczynyLikwidacji},
      {"09.03.2024", "", kDataLikwidacjiPrzedZakupem},  // both wrong: the date is reported
      {"10.03.2024", "zniszczony", nullptr},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.data) + "/" + p.powod);
    wybierz(l, zlikwidowana);
    l.button("Edytuj").press();
    platform::OknoEdycji& z = edytor();
    ASSERT_TRUE(z.field("Data likwidacji").isEnabled());
    likwiduj(z, p.data, p.powod, p.odmowa);
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Szafa biurowa||", "Regał|10.03.2024|zniszczony"}));
}

// A disposed item without an acquisition date: the item editor keeps its disposal date required, so that
// clearing it cannot put the item back in use with its reason hidden.
TEST_P(WyposazenieTest, ZlikwidowanaBezDatyNabyciaWymagaDatyLikwidacji) {
  const long long lampa = pozycja("Lampa", Date(), "1600", Date::fromYmd(2024, 6, 1), "zużyta");
  PlanWyposazenia& l = lista();
  const struct {
    const char* data;
    const char* odmowa;
  } przypadki[] = {
      {"", kBrakDatyLikwidacji},
      {"02.06.2024", nullptr},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.data);
    wybierz(l, lampa);
    l.button("Edytuj").press();
    likwiduj(edytor(), p.data, "zużyta", p.odmowa);
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Lampa|02.06.2024|zużyta"}));
}

// Disposal from the list: a date equal to the acquisition date is taken, a day before is not; an item
// without an acquisition date still needs a date; a disposed item is refused before any window opens.
TEST_P(WyposazenieTest, LikwidacjaZListy) {
  const long long biurko = pozycja("Biurko", kZakup, "2000");
  const long long bezDaty = pozycja("Lampa", Date(), "1600");
  PlanWyposazenia& l = lista();
  const struct {
    long long rekord;
    const char* data;
    const char* powod;
    const char* odmowa;
  } przypadki[] = {
      {biurko, "09.03.2024", "zużyte", kDataLikwidacjiPrzedZakupem},
      {biurko, "", "zużyte", kDataLikwidacjiPrzedZakupem},
      {biurko, "10.03.2024", "", kBrakPrzyczynyLikwidacji},
      {biurko, "10.03.2024", "zużyte", nullptr},
      {bezDaty, "", "zużyta", "Pole daty likwidacji lub zbycia nie zostało wypełnione"},
      {bezDaty, "01.02.2020", "zużyta", nullptr},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.data) + "/" + p.powod);
    wybierz(l, p.rekord);
    l.button("Likwiduj").press();
    platform::OknoEdycji& e = edytor();
    EXPECT_EQ(e.title(), "Likwidacja wyposażenia");
    EXPECT_EQ(e.field("Data likwidacji").PobierzDana(), Value(Date())) << "nothing loaded";
    likwiduj(e, p.data, p.powod, p.odmowa);
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Biurko|10.03.2024|zużyte", "Lampa|01.02.2020|zużyta"}));
  wybierz(l, biurko);
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "Wybrane wyposażenie zostało już zlikwidowane"}});
    d.strict();
    l.button("Likwiduj").press();
  }
  EXPECT_EQ(platform::GOkno().active(), &l) << "no editor for a disposed item";
}

// The list moves to another item while the disposal window is open: the date is checked against the
// acquisition date of the item being disposed of, not of the one the list shows.
TEST_P(WyposazenieTest, LikwidacjaSprawdzanaWzgledemWlasnejPozycji) {
  const long long biurko = pozycja("Biurko", kZakup, "2000");
  const long long lampa = pozycja("Lampa", Date::fromYmd(2020, 1, 1), "1600");
  PlanWyposazenia& l = lista();
  const struct {
    long long rekord;
    long long pokazany;
    const char* data;
    const char* odmowa;
  } przypadki[] = {
      {biurko, lampa, "09.03.2024", kDataLikwidacjiPrzedZakupem},
      {lampa, biurko, "01.02.2022", nullptr},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.data);
    wybierz(l, p.rekord);
    l.button("Likwiduj").press();
    platform::OknoEdycji& e = edytor();
    wybierz(l, p.pokazany);
    likwiduj(e, p.data, "zużyte", p.odmowa);
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Biurko||", "Lampa|01.02.2022|zużyte"}));
}

// Another station disposes of an item the list still shows in use, before the disposal window opens or
// while it is open: the window's disposal is refused and the other station's date and reason stay.
TEST_P(WyposazenieTest, LikwidacjaPozycjiZlikwidowanejPrzezInnegoUzytkownika) {
  const struct {
    const char* nazwa;
    bool przedOtwarciem;
  } przypadki[] = {{"Biurko", true}, {"Szafa", false}};
  PlanWyposazenia& l = lista();
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const long long rekord = pozycja(p.nazwa, kZakup, "2000");
    wybierz(l, rekord);
    const auto zlikwiduj = [rekord] {
      platform::KontekstZbioru inny;
      ASSERT_TRUE(inny.otworz("WYPOSAZ"));
      ASSERT_TRUE(platform::GoTo(rekord));
      ASSERT_TRUE(platform::RecLock());
      platform::FieldPut(k::DATA_LIK, Value(Date::fromYmd(2024, 6, 1)));
      platform::FieldPut(k::POWOD, Value("sprzedany"));
      platform::RecUnlock();
    };
    if (p.przedOtwarciem) zlikwiduj();
    l.button("Likwiduj").press();
    platform::OknoEdycji& e = edytor();
    if (!p.przedOtwarciem) zlikwiduj();
    likwiduj(e, "10.03.2024", "zużyte", "przez innego użytkownika");
  }
  EXPECT_EQ(wiersze(),
            (std::vector<std::string>{"Biurko|01.06.2024|sprzedany", "Szafa|01.06.2024|sprzedany"}));
}

// The rows as listed: number, the disposal columns only for a disposed item, its background light or
// dark; an empty register lists nothing and its disposal and deletion do nothing.
TEST_P(WyposazenieTest, WierszeKoloryIPustaEwidencja) {
  {
    PlanWyposazenia& pusta = lista();
    ScriptedDialogs d;
    d.strict();
    pusta.button("Likwiduj").press();
    pusta.button("Usuń").press();
    EXPECT_EQ(platform::GOkno().active(), &pusta);
    pusta.close();
  }
  pozycja("Szafa", kZakup, "2000");
  pozycja("Regał", kZakup, "3000", Date::fromYmd(2024, 6, 1), "sprzedany");
  for (const bool ciemny : {false, true}) {
    SCOPED_TRACE(ciemny ? "ciemny" : "jasny");
    auto opcje = std::make_shared<platform::Opcje>();
    opcje->darkMode = ciemny;
    platform::host().opcje = opcje;
    PlanWyposazenia& l = lista();
    const auto& rows = l.Przegladarka->rows();
    ASSERT_GE(rows.size(), 2U);
    EXPECT_EQ(rows[0].cells[0], Value("1"));
    EXPECT_EQ(rows[1].cells[0], Value("2"));
    EXPECT_TRUE(rows[0].cells[6].isEmpty() && rows[0].cells[7].isEmpty()) << "an item in use";
    EXPECT_TRUE(rows[0].colors.isEmpty());
    EXPECT_EQ(rows[1].cells[6], Value(Date::fromYmd(2024, 6, 1)));
    EXPECT_EQ(platform::AllTrim(rows[1].cells[7].toText()), "sprzedany");
    EXPECT_EQ(rows[1].colors,
              Value(platform::Array{Value(), Value(ciemny ? 16777216 + 142 + 256 * 38 + 65536 * 29
                                                          : 16777216 + 217 + 256 * 83 + 65536 * 79)}));
    l.close();
  }
}

// Deletion asks with the item's name trimmed and in quotes; no keeps the row. A copy saves a new item.
TEST_P(WyposazenieTest, UsuniecieIKlonowanie) {
  const long long szafa = pozycja("  Szafa", kZakup, "2000");
  PlanWyposazenia& l = lista();
  wybierz(l, szafa);
  l.button("Klonuj").press();
  platform::OknoEdycji& e = edytor();
  EXPECT_EQ(e.title(), "Klonowanie nowego wyposażenia");
  e.field("Nazwa wyposażenia").enter("Szafa druga");
  e.button("OK").press();
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Szafa||", "Szafa druga||"}));
  for (const bool tak : {false, true}) {
    wybierz(l, szafa);
    ScriptedDialogs d(
        {{DialogKind::Pytanie,
          "Czy jesteś pewien, że chcesz usunąć wybrane wyposażenie \"Szafa\" z ewidencji wyposażenia?",
          tak}});
    d.strict();
    l.button("Usuń").press();
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Szafa druga||"}));
}

// A copy of a disposed item is entered in use, as a new one is: the window does not offer the source's
// disposal, which the copy would not keep.
TEST_P(WyposazenieTest, KopiaZlikwidowanejWUzyciu) {
  const long long regal = pozycja("Regał", kZakup, "3000", Date::fromYmd(2024, 6, 1), "sprzedany");
  PlanWyposazenia& l = lista();
  wybierz(l, regal);
  l.button("Klonuj").press();
  platform::OknoEdycji& e = edytor();
  for (const char* pole : {"Data likwidacji", "Przyczyna likwidacji"}) {
    SCOPED_TRACE(pole);
    EXPECT_FALSE(e.field(pole).isEnabled());
    EXPECT_TRUE(e.field(pole).PobierzDana().isEmpty());
  }
  e.field("Nazwa wyposażenia").enter("Regał drugi");
  e.button("OK").press();
  EXPECT_FALSE(e.isOpen());
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Regał|01.06.2024|sprzedany", "Regał drugi||"}));
}

// Another station holds the item: the change and the deletion are refused with the reason, the window
// keeps what was typed, the row is as it was; once freed, the same window saves.
TEST_P(WyposazenieTest, PozycjaTrzymanaPrzezInnegoUzytkownika) {
  const long long szafa = pozycja("Szafa", kZakup, "2000");
  PlanWyposazenia& l = lista();
  wybierz(l, szafa);
  l.button("Edytuj").press();
  platform::OknoEdycji& e = edytor();
  e.field("Nazwa wyposażenia").enter("Szafa biurowa");
  platform::testing::ChildProcess inny([szafa](platform::testing::ChildLink& link) {
    if (platform::OtworzZbior("WYPOSAZ") <= 0 || !platform::GoTo(szafa) || !platform::RecLock()) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(inny.waitReady());
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie, "edytowana przez innego użytkownika"}});
    d.strict();
    e.button("OK").press();
  }
  ASSERT_TRUE(e.isOpen());
  EXPECT_EQ(platform::AllTrim(e.field("Nazwa wyposażenia").PobierzDana().toText()), "Szafa biurowa");
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Szafa||"}));
  {
    // Nor is it deleted from under its holder.
    ScriptedDialogs d({{DialogKind::Pytanie, "usunąć wybrane wyposażenie \"Szafa\"", true},
                       {DialogKind::Niepowodzenie, "jest w tej chwili edytowana przez innego użytkownika"}});
    d.strict();
    l.button("Usuń").press();
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Szafa||"}));
  inny.release();
  EXPECT_EQ(inny.wait(), 0);
  e.button("OK").press();
  EXPECT_FALSE(e.isOpen());
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"Szafa biurowa||"}));
}

KSIEGI_BOTH_BACKENDS(WyposazenieTest);

}  // namespace
}  // namespace ksiegi
