// The expression language on one in-memory row: every operator, the text comparison rules, every
// function, class-method and registered-function calls, and the errors a malformed or failing text gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/Clock.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/expr/MemoryRow.h"
#include "platform/services/Diagnostyka.h"

namespace platform {
namespace {

Value N(const char* text) { return Decimal::parse(text); }
Value D(int y, int m, int d) { return Date::fromYmd(y, m, d); }

// Matched with kRow by position: a name added here needs its value at the same index there, and
// both lists now hold eleven entries.
const std::vector<std::string> kColumns = {"NAZWA_SKR", "OZN_VAT", "KONTO", "KWOTA", "DATA", "PUSTA_D",
                                           "ZLY_DLUG",  "N_ZDROW", "OPIS",  "NIP",   "NIC"};
// The padding is deliberate. NAZWA_SKR ends in spaces, so it equals 'ABC' under = but not under
// ==, and OZN_VAT has spaces on both sides for AllTrim. PUSTA_D is an empty date while NIC is NIL,
// and the cases treat the two differently.
const std::vector<Value> kRow = {"ABC       ",    " FP  ",         401,    N("12.50"),
                                 D(2020, 10, 15), Date(),          true,   false,
                                 "Zakup paliwa",  "123-456-78-90", Value()};

// A class and a function of a "deliverable", registered for these tests.
const ClassRegistrar kKalkulator{
    ClassDef("Kalkulator")
        .classMethod("dodaj", [](const Args& a) -> Value { return a[0].asNumber() + a[1].asNumber(); })
        .classMethod("stala", [](const Args&) -> Value { return 42; })
        .classMethod(
            "ile",
            [](const Args& a) -> Value { return static_cast<long long>(a.size()) * 10 + a[0].isNil(); })
        .classMethod("blad", [](const Args&) -> Value { throw std::runtime_error("brak danych"); })};
// The lambda reads a[0] without looking at the size, so the Calls case Podwoj() expects a call
// with 0 arguments to be refused by name before it gets here.
const FunctionRegistrar kPodwoj{{
    {"Podwoj", 1, 1, [](const Args& a) -> Value { return a[0].asNumber() * 2; }},
}};

// When error is set, expected is not compared at all; when it is null, the text must evaluate to
// exactly expected.
struct Case {
  const char* text;
  Value expected;
  const char* error = nullptr;  // a piece of the message when the text must fail
};

// GoogleTest prints a parameter through this operator, so a failing case is shown by its
// expression text and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.text; }

// The NIL put in expected is only a filler, because the test takes its error branch as soon as
// error is not null.
Case Fails(const char* text, const char* error) { return {text, Value(), error}; }

// An empty fixture shared by all the suites below; each INSTANTIATE_TEST_SUITE_P needs a prefix of
// its own, since the prefix is what tells their cases apart.
class ExpressionCase : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionCase, EvaluatesOnTheRow) {
  const Case& c = GetParam();
  // The second argument is the alias of the row: it lets wpisy->konto resolve, in any letter case,
  // while INNA->KONTO stays an unknown field.
  MemoryScope scope(kColumns, "WPISY");
  MemoryRow row(kRow);
  if (c.error == nullptr) {
    // Compiled outside any try block, so an unexpected ExpressionError leaves the test body and
    // GoogleTest reports it as a failure of this case.
    const Expression e = Expression::compile(c.text, scope);
    const Value result = e.evaluate(row);
    EXPECT_EQ(result, c.expected) << result.debugString() << " instead of " << c.expected.debugString();
    return;
  }
  try {
    // Both stages run in one try block, so a failing case passes whether compile or evaluate
    // refuses the text; TypedCallTest.cpp is where the stages are told apart.
    Expression::compile(c.text, scope).evaluate(row);
    ADD_FAILURE() << "no error";
  } catch (const ExpressionError& e) {
    // Another exception type is not caught here and fails the case. That is how the blad case
    // proves that a std::runtime_error thrown inside a class method comes out as an
    // ExpressionError.
    const std::string message = e.what();
    EXPECT_NE(message.find(c.error), std::string::npos) << message;
    // For the empty text this check holds by itself, since find of an empty string answers 0;
    // there only the check above has weight.
    EXPECT_NE(message.find(c.text), std::string::npos) << "the message names the expression: " << message;
  }
}

// Rules worth knowing before touching the parser: unary minus binds tighter than **, so -2 ** 2 is
// 4; % takes the sign of the left side, so -7 % 3 is -1; equal operators group from the left, so 7
// - 2 - 1 is 4. Text minus text moves the trailing spaces of the left side to the end. .AND. and
// .OR. skip the right side once the left decides, which is why 1/0 there gives no error. An empty
// text is not contained in any text by $, and an empty date sorts before year 1.
INSTANTIATE_TEST_SUITE_P(
    Operators, ExpressionCase,
    ::testing::Values(
        Case{"1 + 2", 3}, Case{"KWOTA * 2", 25}, Case{"10 / 4", N("2.5")}, Case{"10 % 3", 1},
        Case{"-7 % 3", -1}, Case{"2 ** 10", 1024}, Case{"2 ** -1", N("0.5")}, Case{"-2 ** 2", 4},
        Case{"7 - 2 - 1", 4}, Case{"2 + 3 * 4", 14}, Case{"(2 + 3) * 4", 20}, Case{"0.1 + 0.2 == 0.3", true},
        Case{"'ab' + 'cd'", "abcd"}, Case{"'ab  ' - 'cd'", "abcd  "}, Case{"DATA + 17", D(2020, 11, 1)},
        Case{"17 + DATA", D(2020, 11, 1)}, Case{"DATA - 15", D(2020, 9, 30)}, Case{"DATA - 0d20200101", 288},
        Case{"+KWOTA", N("12.5")}, Case{"-KWOTA", N("-12.5")}, Case{"KONTO = 401", true},
        Case{"KONTO == 401", true}, Case{"KONTO != 400", true}, Case{"KONTO <> 401", false},
        Case{"KONTO # 401", false}, Case{"KONTO < 500", true}, Case{"KONTO <= 401", true},
        Case{"KONTO > 401", false}, Case{"KONTO >= 401", true},
        Case{"KONTO % 100 >= 0 .AND. KONTO % 10 < 2", true}, Case{"'Zak' $ OPIS", true},
        Case{"'zak' $ OPIS", false}, Case{"'' $ OPIS", false}, Case{".T. .AND. .F.", false},
        Case{".T. .OR. .F.", true}, Case{".NOT. .T.", false}, Case{"!ZLY_DLUG", false},
        Case{".t. .and. .y.", true}, Case{".NOT. KONTO == 400", true}, Case{".F. .AND. 1/0 == 1", false},
        Case{".T. .OR. 1/0 == 1", true}, Case{"FIELD->KONTO == 401", true}, Case{"wpisy->konto == 401", true},
        Case{"KONTO==401.AND.ZLY_DLUG", true}, Case{"ZLY_DLUG.AND..NOT.N_ZDROW", true},
        Case{"(ZLY_DLUG==.T.)", true}, Case{"NIC == NIL", true}, Case{"NIC = 1", false},
        Case{"NIC != 1", true}, Case{".F. < .T.", true}, Case{"DATA > 0d20201001", true},
        Case{"PUSTA_D < 0d00010101", true}, Case{"PUSTA_D == 0d00000000", true}, Case{"NIL", Value()}));

// A single = compares only as far as the right side reaches: 'abc' = 'ab' is true, 'ab' = 'abc' is
// false, and everything equals ''. != and # negate that form, so 'abc' != 'ab' is false, and >
// follows it too, so 'abc' > 'ab' is false while >= is true. Only == compares whole texts,
// trailing spaces included. Capital letters sort before small ones, as 'B' < 'a' shows.
INSTANTIATE_TEST_SUITE_P(
    TextComparison, ExpressionCase,
    ::testing::Values(Case{"'abc' = 'ab'", true}, Case{"'ab' = 'abc'", false}, Case{"'abc' = ''", true},
                      Case{"'' = 'abc'", false}, Case{"'abc' == 'ab'", false}, Case{"'abc' == 'abc'", true},
                      Case{"'abc ' == 'abc'", false}, Case{"'abc' != 'ab'", false},
                      Case{"'abc' # 'abd'", true}, Case{"'abc' < 'abd'", true}, Case{"'abc' > 'ab'", false},
                      Case{"'abc' >= 'ab'", true}, Case{"'ab' < 'abc'", true}, Case{"'B' < 'a'", true},
                      Case{"NAZWA_SKR = 'ABC'", true}, Case{"NAZWA_SKR == 'ABC'", false},
                      Case{"AllTrim(NAZWA_SKR) == 'ABC'", true}, Case{"AllTrim(OZN_VAT) # 'FP'", false},
                      Case{"\"it's\" == 'it' + \"'s\"", true}));

// Positions and lengths count characters, not bytes: Len('zażółć') is 6 and At('ó', 'zażółć') is
// 4. Positions start at 1, 0 means not found, and a negative start in SubStr counts from the end.
// A number too wide for Str or StrZero becomes asterisks instead of being cut. Halves round away
// from zero, so Round(-2.345, 2) is -2.35 and Round(1250, -2) is 1300. IIf evaluates only the
// branch it picks, so IIf(.T., 1, 1/0) is 1, and IF may leave a branch empty, which gives NIL.
INSTANTIATE_TEST_SUITE_P(
    Functions, ExpressionCase,
    ::testing::Values(
        Case{"AllTrim('  a b  ')", "a b"}, Case{"Trim('  a  ')", "  a"}, Case{"RTrim('  a  ')", "  a"},
        Case{"LTrim('  a  ')", "a  "}, Case{"Upper('łódź')", "ŁÓDŹ"}, Case{"Lower('ABĆ')", "abć"},
        Case{"SubStr('abcdef', 2, 3)", "bcd"}, Case{"SubStr('abcdef', 4)", "def"},
        Case{"SubStr('abcdef', -2)", "ef"}, Case{"SubStr('abc', 5)", ""},
        Case{"SubStr('zażółć', 3, 2)", "żó"}, Case{"Left('abc', 2)", "ab"}, Case{"Left('abc', 0)", ""},
        Case{"Right('abcdef', 2)", "ef"}, Case{"Right('ab', 5)", "ab"}, Case{"Len('zażółć')", 6},
        Case{"Len('')", 0}, Case{"Empty('   ')", true}, Case{"Empty(0)", true}, Case{"Empty(PUSTA_D)", true},
        Case{"Empty(.F.)", true}, Case{"Empty(NIC)", true}, Case{"Empty('a')", false},
        Case{"StrZero(7, 3)", "007"}, Case{"StrZero(-5, 3)", "-05"}, Case{"StrZero(1234, 3)", "***"},
        Case{"StrZero(12.5, 6, 2)", "012.50"}, Case{"Str(12.5, 6, 2)", " 12.50"},
        Case{"Str(7)", "         7"}, Case{"Str(1234, 3)", "***"}, Case{"Str(2.5, 3)", "  3"},
        Case{"Val('12.5abc')", N("12.5")}, Case{"Val('  -3')", -3}, Case{"Val('abc')", 0},
        Case{"DToS(DATA)", "20201015"}, Case{"DToS(PUSTA_D)", "        "},
        Case{"SToD('20201015') == DATA", true}, Case{"Empty(SToD(''))", true},
        Case{"CToD('15.10.2020')", D(2020, 10, 15)}, Case{"DToC(DATA)", "15.10.2020"},
        Case{"CToD(DToC(DATA)) == DATA", true}, Case{"Year(DATA)", 2020}, Case{"Month(DATA)", 10},
        Case{"Day(DATA)", 15}, Case{"Year(PUSTA_D)", 0}, Case{"IIf(KONTO > 400, 'tak', 'nie')", "tak"},
        Case{"IF(.F., 1, )", Value()}, Case{"IIf(.T., 1, 1/0)", 1}, Case{"At('b', 'abc')", 2},
        Case{"At('x', 'abc')", 0}, Case{"At('', 'abc')", 0}, Case{"At('ó', 'zażółć')", 4},
        Case{"Round(2.345, 2)", N("2.35")}, Case{"Round(-2.345, 2)", N("-2.35")},
        Case{"Round(1250, -2)", 1300}, Case{"Abs(-3)", 3}, Case{"Int(-3.7)", -3}, Case{"Int(3.7)", 3},
        Case{"Max(1, 2)", 2}, Case{"Min(1, 2)", 1}, Case{"Max(DATA, 0d20210101)", D(2021, 1, 1)},
        Case{"StrTran(NIP, '-', '')", "1234567890"}, Case{"StrTran('aXbX', 'X')", "ab"},
        Case{"Empty(StrTran(NIP,'-',''))", false}, Case{"alltrim(' x ')", "x"}));

// ile answers ten times the argument count plus 1 when the first argument is NIL. Empty places
// between commas count as NIL arguments, so ile(,,3) is 3 * 10 + 1 = 31. ile() passes none and
// still gives 1, because reading a[0] beyond the end answers NIL. Class, method and function names
// match in any letter case, and a method without arguments may drop its parentheses.
INSTANTIATE_TEST_SUITE_P(Calls, ExpressionCase,
                         ::testing::Values(Case{"Kalkulator():dodaj(2, 3)", 5},
                                           Case{"kalkulator():DODAJ(KONTO, 1)", 402},
                                           Case{"Kalkulator():stala", 42}, Case{"Kalkulator():ile(,,3)", 31},
                                           Case{"Kalkulator():ile()", 1}, Case{"Podwoj(KONTO)", 802},
                                           Fails("Kalkulator():brak()", "nie ma metody klasy brak"),
                                           Fails("Nieznana():x()", "Nieznana klasa Nieznana"),
                                           Fails("Kalkulator()", "tylko z metodą"),
                                           Fails("Kalkulator():blad()", "Kalkulator:blad: brak danych"),
                                           Fails("Podwoj()", "Podwoj nie przyjmuje 0"),
                                           Fails("Brak(1)", "Nieznana funkcja Brak"),
                                           Fails("Podwoj(1):x()", "tylko na obiekcie")));

// Only pieces of each message are checked, but the order of the types matters: 'a' + 1 reports
// text and number, KONTO = '401' number and text. Mixed types are an error and never a silent
// false, except that NIL may be tested with = and !=. The last two cases cover the number range:
// one literal too long to parse, and one product whose factors parse but whose result does not
// fit, so the message names the operator.
INSTANTIATE_TEST_SUITE_P(
    Errors, ExpressionCase,
    ::testing::Values(Fails("", "Puste"), Fails("1 +", "Niedokończone"), Fails("(1", "Oczekiwano ')'"),
                      Fails("'abc", "Niezamknięty"), Fails("1 2", "Nieoczekiwany element"),
                      Fails("KONTO ==", "Niedokończone"), Fails("a->", "nazwy pola"),
                      Fails("NIEZNANE > 1", "Nieznane pole NIEZNANE"),
                      Fails("INNA->KONTO", "Nieznane pole INNA->KONTO"), Fails("1/0", "Dzielenie przez zero"),
                      Fails("10 % 0", "Dzielenie przez zero"), Fails("2 ** 0.5", "wykładnika całkowitego"),
                      Fails("KONTO @ 1", "Nieoczekiwany znak '@'"), Fails("0d20230229", "Niepoprawna data"),
                      Fails("KONTO = '401'", "'=' nie działa dla: liczba i tekst"),
                      Fails("'a' + 1", "nie działa dla: tekst i liczba"),
                      Fails("DATA + DATA", "nie działa dla: data i data"),
                      Fails("'a' .AND. .T.", "Oczekiwano wartości logicznej"),
                      Fails("DATA < 5", "nie działa"), Fails("NIC < 1", "nie działa dla: NIL"),
                      Fails("-'a'", "'-' nie działa"), Fails("IIf(KONTO, 1, 2)", "logicznej"),
                      Fails("IIf(.T.)", "warunek i dwie"), Fails("Max(1, 'a')", "Max: argument 2"),
                      Fails("AllTrim(KONTO)", "AllTrim: argument 1 powinien być tekstem, jest liczba"),
                      Fails("'a' $ 1", "'$' nie działa"), Fails("1 .OR. .T.", "logicznej"),
                      Fails("KONTO := 1", "nazwy metody"),
                      Fails("99999999999999999999999999999999999999999", "Niepoprawna liczba"),
                      Fails("9999999999999999999 * 99999999999999999999", "'*'")));

// A hostile text must give an error, not exhaust the stack.
TEST(ExpressionLimits, DeepTextsAreRefused) {
  MemoryScope scope(kColumns);
  const std::string nested = std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_THROW(Expression::compile(nested, scope), ExpressionError);
  // A flat text can nest too: grouping from the left makes every +1 wrap the sum before it, so
  // 5000 terms go as deep as 5000 parentheses.
  std::string chain = "1";
  for (int i = 0; i < 5000; ++i) chain += "+1";
  EXPECT_THROW(Expression::compile(chain, scope), ExpressionError);
  // Prefix operators are the third way to go deep, with neither parentheses nor a left operand.
  std::string nots(5000, '!');
  EXPECT_THROW(Expression::compile(nots + ".T.", scope), ExpressionError);
  // The other side of the limit: a hundred additions must still compile, and 1 plus a hundred ones
  // is 101. A tighter depth limit has to leave room for this.
  std::string ok = "1";
  for (int i = 0; i < 100; ++i) ok += "+1";
  MemoryRow row(kRow);
  EXPECT_EQ(Expression::compile(ok, scope).evaluate(row), Value(101));
}

// Texts the language builds stop at 16 MB, refused before they are made: a hostile filter once took
// minutes and gigabytes.
// The process's peak resident memory so far, in kilobytes.
long long PeakKb() {
  // Linux only: the kernel publishes the peak as a line VmHWM: followed by spaces, a number and
  // kB.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The offset 6 skips the label VmHWM:, and atoll then passes over the spaces before the digits
    // and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
  }
  // Reached when the file or the line is absent; the caller asserts a value above 0, so a missing
  // reading cannot pass for zero growth.
  return 0;
}

// Refused before the text is built: the peak memory grows by about the one text of the limit that the
// refused cases build, never by the gigabytes the texts asked for (which would also take minutes).
TEST(ExpressionLimits, LongTextsAreRefusedAtOnce) {
  MemoryScope scope(kColumns);
  MemoryRow row(kRow);
  // The peak only ever rises, so it is read before the first case and the difference below counts
  // only what the cases added.
  const long long before = PeakKb();
  ASSERT_GT(before, 0);
  // 16777216 is 16 * 1024 * 1024, a text of exactly the limit, so one more character must be
  // refused, by + as well as by -. In the StrTran case Str gives 9999999 spaces and a digit;
  // doubling each space would make 19999999 characters, over the limit although the source text is
  // under it.
  for (const char* text : {"Len(Str(1, 1000000000) + Str(1, 1000000000))", "StrZero(1, 1000000000)",
                           "Len(Str(1, 16777216) + 'x')", "Len(Str(1, 16777216) - 'x')",
                           "Len(StrTran(Str(1, 10000000), ' ', 'ab'))"}) {
    SCOPED_TRACE(text);
    try {
      Expression::compile(text, scope).evaluate(row);
      ADD_FAILURE() << "not refused";
    } catch (const ExpressionError& e) {
      EXPECT_NE(std::string(e.what()).find("dłuższy niż 16 MB"), std::string::npos) << e.what();
    }
  }
  constexpr long long kMostKb = 160LL * 1024;  // ten texts of the limit, well under the gigabyte asked for
  // Measured before the accepted cases below, because those really build texts of the full length
  // and would raise the peak themselves.
  EXPECT_LT(PeakKb() - before, kMostKb);
  // The limit itself is allowed: two halves of 8388608 make exactly 16777216 characters.
  EXPECT_EQ(Expression::compile("Len(Str(1, 8388608) + Str(1, 8388608))", scope).evaluate(row),
            Value(16777216));
  // Str gives 8388607 spaces and one digit, so the result has 2 * 8388607 + 1 = 16777215
  // characters, one below the limit.
  EXPECT_EQ(Expression::compile("Len(StrTran(Str(1, 8388608), ' ', 'ab'))", scope).evaluate(row),
            Value(16777215));
}

TEST(ExpressionDate, TodayComesFromTheClock) {
  // Noon UTC on a leap day: a shift to a local time less than twelve hours away still falls on 29
  // February.
  Clock::set([] { return std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + std::chrono::hours{12}; });
  MemoryScope scope(kColumns);
  MemoryRow row(kRow);
  EXPECT_EQ(Expression::compile("Date()", scope).evaluate(row), D(2024, 2, 29));
  // The clock is shared by the whole process, so without this later tests would go on living in
  // 2024. The EXPECT above does not return on a mismatch, so the reset is still reached.
  Clock::reset();
}

// The try variants report to the diagnostics and answer the neutral value instead of throwing.
TEST(ExpressionTry, FailuresAreReportedAndGiveTheNeutralValue) {
  MemoryScope scope(kColumns);
  MemoryRow row(kRow);
  // The log is shared as well; it is emptied first because the comparison at the end expects
  // exactly this test's two entries.
  Diagnostyka::wyczyscWpisy();
  EXPECT_FALSE(Expression::tryCompile("KONTO ==", scope).has_value());
  // Division by a constant zero still compiles; it is refused only when evaluated, which is what
  // separates the two try variants here.
  auto e = Expression::tryCompile("KONTO / 0", scope);
  ASSERT_TRUE(e.has_value());
  // The second argument is the value to answer on failure, so the caller chooses what counts as
  // neutral.
  EXPECT_EQ(e->tryEvaluate(row, -1), Value(-1));
  // The throwing variant leaves reporting to its caller: it adds no third entry to the log checked
  // next.
  EXPECT_THROW(e->evaluate(row), ExpressionError);
  // Entries come oldest first. KONTO == has 8 characters and positions count from 1, so an end
  // reached too early is reported at character 9; the error raised during evaluation carries no
  // position.
  EXPECT_EQ(Diagnostyka::ostatnieWpisy(),
            (std::vector<std::string>{"Błąd: W wyrażeniu \"KONTO ==\": Niedokończone wyrażenie (znak 9)",
                                      "Błąd: W wyrażeniu \"KONTO / 0\": Dzielenie przez zero"}));
}

// One compiled expression over many rows reads each row's own values.
TEST(ExpressionRows, OneCompilationServesEveryRow) {
  MemoryScope scope({"KWOTA", "OPIS"});
  const Expression e = Expression::compile("KWOTA > 100 .AND. 'paliwo' $ OPIS", scope);
  const std::vector<std::vector<Value>> rows = {
      {150, "Zakup: paliwo"}, {50, "paliwo"}, {150, "serwis"}, {Value(101), "paliwo 95"}};
  // The row starts on the first record only to have one; the loop points it anew before every
  // test.
  MemoryRow row(rows[0]);
  std::vector<bool> passed;
  for (const auto& r : rows) {
    row.point(r);
    passed.push_back(e.test(row));
  }
  // The second record fails on the amount alone and the third on the text alone, so an answer kept
  // from an earlier record would show; 101 lies just above the bound.
  EXPECT_EQ(passed, (std::vector<bool>{true, false, false, true}));
}

}  // namespace
}  // namespace platform
