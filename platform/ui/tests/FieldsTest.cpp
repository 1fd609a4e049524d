// How fields take a user's input and when their blocks run: typed text per field kind, refused
// input, change blocks on leaving, programmatic values, lists, check boxes, catalogue fields, and the
// press of a button committing the field being edited.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/CatalogueField.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEGODZINY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEOBROTOWE.h"
#include "platform/ui/POLEOPISU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEWYBIORCZE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleMiesiaca.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class FieldsTest : public ::testing::Test {
 protected:
  Window window{nullptr, {400, 300}, "Formularz"};
  DrawingArea& area = window.drawingArea();
};

struct TypedCase {
  const char* name;
  std::function<Field&(DrawingArea&)> make;
  std::string typed;
  Value expected;  // Nil: the text is refused, its message quoting it short
};

class TypedTextTest : public FieldsTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedTextTest, TakesOrRefusesWithoutChangingTheValue) {
  const TypedCase& c = GetParam();
  Field& field = c.make(area);
  const Value before = field.PobierzDana();
  if (c.expected.isNil()) {
    try {
      field.type(c.typed);
      ADD_FAILURE() << "taken";
    } catch (const UiError& e) {
      EXPECT_LT(std::string_view(e.what()).size(), 200u) << "the input quoted whole: " << e.what();
    }
    EXPECT_EQ(field.PobierzDana(), before);
  } else {
    field.enter(c.typed);
    EXPECT_EQ(field.PobierzDana(), c.expected) << field.PobierzDana().debugString();
  }
}

Field& text45(DrawingArea& a) { return a.add<POLETEKSTOWE>(Point{10, 10}, Size{200, 20}, 5); }
Field& amount(DrawingArea& a) {
  auto& f = a.add<POLEZLOTOWKI>(Point{10, 10}, Size{90, 20}, "zł");
  f.Ustaw(8, 2, true);
  return f;
}
Field& date(DrawingArea& a) { return a.add<POLEDATY>(Point{10, 10}); }
Field& digits(DrawingArea& a) { return a.add<POLEWYBIORCZE>(Point{10, 10}, Size{50, 20}, 5, "1234567890"); }
Field& spin(DrawingArea& a) { return a.add<POLEOBROTOWE>(Point{10, 10}, std::nullopt, 1, 12); }
Field& memo(DrawingArea& a) { return a.add<POLEOPISU>(Point{10, 10}, Size{200, 40}, 2); }
Field& time(DrawingArea& a) { return a.add<POLEGODZINY>(Point{10, 10}); }
Value Time(int hours, int minutes) { return Array{Value(hours), Value(minutes)}; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, TypedTextTest,
    ::testing::Values(
        TypedCase{"TextTrimsTrailingBlanks", text45, "FV/1   ", Value("FV/1")},
        TypedCase{"TextTooLong", text45, "FV/123", Value()},
        TypedCase{"TextCountsCharactersNotBytes", text45, "ŁÓDŹ1", Value("ŁÓDŹ1")},
        TypedCase{"AmountWithComma", amount, "1 234,50", Value(Decimal::fromUnits(123450, 2))},
        TypedCase{"AmountNegative", amount, "-0.01", Value(Decimal::fromUnits(-1, 2))},
        TypedCase{"AmountEmptyIsZero", amount, "", Value(Decimal())},
        TypedCase{"AmountThirdDecimalRefused", amount, "10.005", Value()},
        TypedCase{"AmountTooManyDigits", amount, "123456789", Value()},
        TypedCase{"AmountLetters", amount, "12a", Value()},
        TypedCase{"DateDotted", date, "29.02.2024", Value(Date::fromYmd(2024, 2, 29))},
        TypedCase{"DateIso", date, "2024-03-31", Value(Date::fromYmd(2024, 3, 31))},
        TypedCase{"DateImpossibleDay", date, "30.02.2024", Value()},
        TypedCase{"DateDigitsInTheFieldsOrder", date, "05032025", Value(Date::fromYmd(2025, 3, 5))},
        TypedCase{"DateDigitsImpossible", date, "20250305", Value()},
        TypedCase{"DateEmpty", date, "", Value(Date())},
        TypedCase{"DateFirstYearOfTheBooks", date, "01.01.1990", Value(Date::fromYmd(1990, 1, 1))},
        TypedCase{"DateLastYearOfTheBooks", date, "31.12.2100", Value(Date::fromYmd(2100, 12, 31))},
        TypedCase{"DateBeforeTheBooks", date, "31.12.1989", Value()},
        TypedCase{"DateAfterTheBooks", date, "01.01.2101", Value()},
        TypedCase{"DateServersEmptyMark", date, "01.01.0001", Value()},
        TypedCase{"DateLastCalendarDay", date, "31.12.9999", Value()},
        TypedCase{"DigitsOnly", digits, "00123", Value("00123")},
        TypedCase{"DigitsRefuseLetters", digits, "12a", Value()},
        TypedCase{"SpinWithinRange", spin, "12", Value(12)}, TypedCase{"SpinOutOfRange", spin, "13", Value()},
        TypedCase{"MemoKeepsLines", memo, "pierwsza\r\ndruga", Value("pierwsza\r\ndruga")},
        TypedCase{"TextOfTenThousand", text45, std::string(10000, 'x'), Value()},
        TypedCase{"AmountOfTenThousandDigits", amount, std::string(10000, '9'), Value()},
        TypedCase{"AmountOfTenThousandLetters", amount, std::string(10000, 'a'), Value()},
        TypedCase{"DateOfTenThousand", date, std::string(10000, '1'), Value()},
        TypedCase{"DigitsOfTenThousandLetters", digits, std::string(10000, 'a'), Value()},
        TypedCase{"TimeWithColon", time, "07:05", Time(7, 5)},
        TypedCase{"TimeOneDigitHour", time, "7:05", Time(7, 5)},
        TypedCase{"TimeFourDigits", time, "2359", Time(23, 59)},
        TypedCase{"TimeSecondsDropped", time, "07:05:33", Time(7, 5)},
        TypedCase{"TimeEmptyIsMidnight", time, "", Time(0, 0)},
        TypedCase{"TimeHourPastTheDay", time, "24:00", Value()},
        TypedCase{"TimeMinutePastTheHour", time, "12:60", Value()},
        TypedCase{"TimeOneDigitMinute", time, "12:5", Value()},
        TypedCase{"TimeLetters", time, "12:3a", Value()}, TypedCase{"TimeNegative", time, "-1:00", Value()},
        TypedCase{"TimeOfTenThousand", time, std::string(10000, '1'), Value()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldsTest, ADateOutsideTheYearsOfTheBooksIsRefusedWithTheRange) {
  Field& field = date(area);
  try {
    field.type("31.12.9999");
    ADD_FAILURE() << "taken";
  } catch (const UiError& refused) {
    EXPECT_STREQ(refused.what(), "Data 31.12.9999 jest spoza lat, które obejmują księgi (od 1990 do 2100)");
  }
}

// The program gives a time as the pair or as a table's text; the field shows and the table keeps
// "GG:MM", and only the user's change runs its block.
TEST_F(FieldsTest, TimeFieldTakesThePairOrAStoredTextAndShowsGGMM) {
  auto& field = area.add<POLEGODZINY>(Point{10, 10});
  int runs = 0;
  field.godzinaZmieniona = [&] { ++runs; };
  EXPECT_EQ(field.text(), "00:00") << "a field never set answers midnight";
  const struct {
    Value given;
    const char* shown;
  } cases[] = {{Time(9, 7), "09:07"},  {"07:05:33", "07:05"}, {"23:59", "23:59"},          {"25:00", "00:00"},
               {Time(24, 0), "00:00"}, {"", "00:00"},         {Value(Decimal(7)), "00:00"}};
  for (const auto& c : cases) {
    field.UstawDana(c.given);
    EXPECT_EQ(field.text(), c.shown) << c.given.debugString();
  }
  EXPECT_EQ(runs, 0) << "the program's value is no user's change";
  field.enter("8:30");
  field.enter("08:30");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(field.PobierzDana(), Time(8, 30));
  EXPECT_EQ(field.godziny(), 8);
  EXPECT_EQ(field.minuty(), 30);
}

TEST_F(FieldsTest, ChangeBlockRunsOnLeavingWithAChangedValueOnly) {
  auto& field = area.add<POLETEKSTOWE>(Point{10, 10});
  std::vector<std::string> log;
  field.bZmiana = [&](const Value& previous, const Value& current) {
    log.push_back(previous.toText() + "->" + current.toText());
  };
  field.type("A");
  EXPECT_TRUE(log.empty()) << "typing alone runs nothing";
  field.leave();
  field.enter("A");  // the same value again: no change
  field.enter("B");
  field.UstawDana("C");  // the program's value: no block
  field.enter("C");
  EXPECT_EQ(log, (std::vector<std::string>{"->A", "A->B"}));
}

TEST_F(FieldsTest, ProgramValueOfTheFocusedFieldIsNoUserChange) {
  auto& field = area.add<POLELICZBY>(Point{10, 10});
  int runs = 0;
  field.bZmiana = [&] { ++runs; };
  field.type("5");
  field.UstawDana(7);
  field.leave();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(field.PobierzDana(), Value(7));
}

TEST_F(FieldsTest, DisabledOrHiddenFieldCannotBeTyped) {
  auto& first = area.add<POLETEKSTOWE>(Point{10, 10});
  auto& second = area.add<POLETEKSTOWE>(Point{10, 40});
  first.disable();
  second.hide();
  EXPECT_THROW(first.type("x"), UiError);
  EXPECT_THROW(second.type("x"), UiError);
  area.disable();
  second.show();
  EXPECT_THROW(second.type("x"), UiError) << "a disabled parent disables its fields";
}

TEST_F(FieldsTest, DatePartThatIsDisabledCannotChange) {
  auto& field = area.add<POLEDATY>(Point{10, 10});
  field.UstawDana(Date::fromYmd(2024, 5, 31));
  field.Pole[3]->disable();  // the year
  field.enter("15.06.2024");
  EXPECT_EQ(field.date(), Date::fromYmd(2024, 6, 15));
  EXPECT_THROW(field.type("15.06.2025"), UiError);
  EXPECT_EQ(field.date(), Date::fromYmd(2024, 6, 15));
}

TEST_F(FieldsTest, DateChangedBlockRunsAfterTheChangeBlock) {
  auto& field = area.add<POLEDATY>(Point{10, 10});
  std::vector<std::string> log;
  field.bZmiana = [&] { log.push_back("bZmiana"); };
  field.dataZmieniona = [&] { log.push_back("dataZmieniona " + field.text()); };
  field.enter("01.02.2024");
  EXPECT_EQ(log, (std::vector<std::string>{"bZmiana", "dataZmieniona 01.02.2024"}));
}

TEST_F(FieldsTest, MonthFieldHoldsTheFirstDayOfTheMonthTyped) {
  auto& field = area.add<PoleMiesiaca>(Point{10, 10});
  field.UstawDana(Date::fromYmd(2024, 5, 31));
  EXPECT_EQ(field.date(), Date::fromYmd(2024, 5, 1));
  EXPECT_EQ(field.text(), "05.2024");
  int zmiany = 0;
  field.dataZmieniona = [&] { ++zmiany; };
  for (const char* tekst : {"6.2024", "06/2024", "15.06.2024"}) {
    field.enter(tekst);
    EXPECT_EQ(field.date(), Date::fromYmd(2024, 6, 1)) << tekst;
  }
  EXPECT_EQ(zmiany, 1) << "the same month typed again is no change";
  EXPECT_THROW(field.type("13.2024"), UiError);
  EXPECT_THROW(field.type("maj"), UiError);
  EXPECT_EQ(field.date(), Date::fromYmd(2024, 6, 1));
  field.enter("");
  EXPECT_TRUE(field.date().isEmpty());
}

TEST_F(FieldsTest, DropDownPickRunsItemSelectedAndKeepsThePosition) {
  auto& list = area.add<PoleZwijane>(Point{140, -10}, Size{230, 200});
  for (const char* item : {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"}) list.addItem(item);
  list.UstawDana(1);
  std::vector<int> picked;
  list.itemSelected = [&] { picked.push_back(list.position()); };
  list.pick("Należność");
  list.pick(3);
  list.type("1");
  EXPECT_EQ(picked, (std::vector<int>{2, 3, 1}));
  EXPECT_THROW(list.pick("Gotówka"), UiError);
  EXPECT_THROW(list.pick(4), UiError);
  list.UstawDana(9);  // a position the list does not have reads as none
  EXPECT_EQ(list.position(), 0);
  EXPECT_EQ(list.text(), "");
}

TEST_F(FieldsTest, DropDownOfStoredValuesSelectsAndAnswersByValue) {
  auto& list = area.add<PoleZwijane>(Point{260, -120}, Size{300, 200});
  list.addItem("pytaj, co robić", "pytaj");
  list.addItem("dodawaj niewprowadzonych automatycznie", "dodawaj wszystkich");
  EXPECT_EQ(list.PobierzDana(), Value()) << "nothing set or picked yet";
  list.UstawDana("dodawaj wszystkich");
  EXPECT_EQ(list.position(), 2);
  list.pick("pytaj, co robić");
  EXPECT_EQ(list.PobierzDana(), Value("pytaj"));
  list.type("2");
  EXPECT_EQ(list.PobierzDana(), Value("dodawaj wszystkich"));

  // A stored value no item carries shows no item, yet is answered back until the user picks one.
  list.UstawDana("dodawaj wszystkich jako incydentalnych");
  EXPECT_EQ(list.position(), 0);
  EXPECT_EQ(list.text(), "");
  EXPECT_EQ(list.PobierzDana(), Value("dodawaj wszystkich jako incydentalnych"));
  list.pick(1);
  EXPECT_EQ(list.PobierzDana(), Value("pytaj"));

  auto& numbers = area.add<PoleZwijane>(Point{260, -150}, Size{300, 200});
  numbers.addItem("Sprzedaż", 1);
  numbers.addItem("Zakupy", 5);
  numbers.UstawDana(5);
  EXPECT_EQ(numbers.text(), "Zakupy");
  EXPECT_THROW(numbers.addItem("bez wartości"), std::logic_error)
      << "a list carries values on every item or none";
}

TEST_F(FieldsTest, ARepeatedLabelIsFoundUnderItsHeading) {
  area.add<Napis>(Point{10, 270}, "Dokumenty przychodowe");
  area.add<Napis>(Point{10, 240}, "Preferowana kolumna PKPiR");
  auto& incomeColumn = area.add<POLELICZBY>(Point{260, 240});
  area.add<Napis>(Point{10, 210}, "Dokumenty kosztowe");
  area.add<Napis>(Point{10, 180}, "Preferowana kolumna PKPiR");
  auto& costColumn = area.add<POLELICZBY>(Point{260, 180});
  auto& costBox = area.add<POLEZAZNACZENIA>(Point{260, 150}, "Domyślne konto ważniejsze");
  area.add<POLEZAZNACZENIA>(Point{260, 250}, "Domyślne konto ważniejsze");
  EXPECT_EQ(&window.field("Preferowana kolumna PKPiR"), &incomeColumn) << "unqualified: the first";
  EXPECT_EQ(&window.field("Dokumenty przychodowe > Preferowana kolumna PKPiR"), &incomeColumn);
  EXPECT_EQ(&window.field("Dokumenty kosztowe > Preferowana kolumna PKPiR"), &costColumn);
  EXPECT_EQ(&window.field("Dokumenty kosztowe > Domyślne konto ważniejsze"), &costBox);
  EXPECT_THROW(window.field("Dokumenty kosztowe > Rejestr"), UiError);
  EXPECT_THROW(window.field("Brak nagłówka > Preferowana kolumna PKPiR"), UiError);
}

TEST_F(FieldsTest, CheckBoxRunsSelectedOnEveryChangeOfTheTick) {
  auto& box = area.add<POLEZAZNACZENIA>(Point{10, 10}, "Dok. korygujący");
  int selected = 0;
  int changed = 0;
  box.selected = [&] { ++selected; };
  box.bZmiana = [&] { ++changed; };
  box.check(true);
  box.check(true);  // already ticked: nothing happens
  box.toggle();
  box.type("tak");
  box.leave();
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(changed, 1) << "clear when focused, ticked when left: one change";
  EXPECT_TRUE(box.checked());
  EXPECT_THROW(box.type("może"), UiError);
}

TEST_F(FieldsTest, CatalogueChoiceRunsItemSelectedOncePerNewEntry) {
  auto& contractor = area.add<POLEKLIENTA>(Point{90, 580}, Size{260, 20});
  std::vector<std::string> chosen;
  contractor.itemSelected = [&] { chosen.push_back(contractor.PobierzDana().asText()); };
  contractor.pick(Value("KOWALSKI"));
  contractor.leave();  // chosen already: leaving does not choose it again
  contractor.enter("NOWAK");
  contractor.enter("NOWAK");
  EXPECT_EQ(chosen, (std::vector<std::string>{"KOWALSKI", "NOWAK"}));
  EXPECT_EQ(contractor.catalogue(), "KLIENT");
}

TEST_F(FieldsTest, ButtonPressCommitsTheEditedFieldBeforeItsAction) {
  auto& amountField = area.add<POLEZLOTOWKI>(Point{10, 10});
  auto& button = area.add<PrzyciskZIkona>(Point{10, 50}, Size{100, 25}, "Przelicz", 131);
  std::vector<std::string> log;
  amountField.bZmiana = [&] { log.push_back("zmiana " + amountField.text()); };
  button.activate = [&] { log.push_back("przelicz"); };
  amountField.type("12.5");
  button.press();
  EXPECT_EQ(log, (std::vector<std::string>{"zmiana 12,50", "przelicz"}));
  button.disable();
  EXPECT_THROW(button.press(), UiError);
}

TEST_F(FieldsTest, BlockThatMovesTheFocusKeepsIt) {
  auto& first = area.add<POLETEKSTOWE>(Point{10, 10});
  auto& second = area.add<POLETEKSTOWE>(Point{10, 40});
  auto& third = area.add<POLETEKSTOWE>(Point{10, 70});
  first.bZmiana = [&] { third.setInputFocus(); };
  first.type("x");
  second.setInputFocus();
  EXPECT_EQ(window.focused(), &third);
}

TEST_F(FieldsTest, HotKeyAndLookupByLabel) {
  area.add<Napis>(Point{10, 430}, "Numer dokumentu");
  auto& number = area.add<POLETEKSTOWE>(Point{140, 430}, Size{230, 20}, 45);
  area.add<Napis>(Point{10, 400}, "Data dokumentu");
  auto& date = area.add<POLEDATY>(Point{140, 400});
  auto& print = area.add<PrzyciskZIkona>(Point{10, 10}, Size{100, 25}, "Drukuj", 4);
  int printed = 0;
  print.activate = [&] { ++printed; };
  print.skrotKlawiszowy(KlawiszF(5));
  date.skrotKlawiszowy(KlawiszF(6));

  window.field("Numer dokumentu").enter("FV/7");
  EXPECT_EQ(number.PobierzDana(), Value("FV/7"));
  window.key(KlawiszF(6));
  EXPECT_EQ(window.focused(), &date);
  window.key(65652);  // F5
  EXPECT_EQ(printed, 1);
  window.button("Drukuj").press();
  EXPECT_EQ(printed, 2);
  EXPECT_THROW(window.key(KlawiszF(8)), UiError);
  EXPECT_THROW(window.field("Kontrahent"), UiError);
  // An icon button has no caption: it is found by its tooltip.
  auto& unpost = area.add<PrzyciskZIkona>(Point{120, 10}, Size{20, 20}, "", 10);
  unpost.create("Odksięguj dokument");
  int unposted = 0;
  unpost.activate = [&] { ++unposted; };
  window.button("Odksięguj dokument").press();
  EXPECT_EQ(unposted, 1);
  EXPECT_THROW(window.button("Zaksięguj dokument"), UiError);
}

}  // namespace
}  // namespace platform
