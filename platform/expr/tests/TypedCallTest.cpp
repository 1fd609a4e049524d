// Methods registered by their C++ signature: the one conversion of arguments and results, the Polish
// error naming class, method and argument, instance members reached from an expression, "new", and
// ports called and provided through one declaration.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/expr/MemoryRow.h"
#include "platform/expr/Port.h"

namespace platform {
namespace {

Value N(const char* text) { return Decimal::parse(text); }

// An interface an argument object is seen through, as Podstawy takes the entry editor's contractor data.
class Opisowy {
 public:
  // Virtual because objects are handled through this interface, which has no link to Object.
  virtual ~Opisowy() = default;
  virtual std::string opis() const = 0;
};

// Two unrelated bases: the registry handles the object as Object, while Opisz asks for Opisowy, so
// passing one as an argument has to cross from one base to the other.
class Towar : public Object, public Opisowy {
 public:
  explicit Towar(std::string nazwa = {}, Decimal cena = {}) : nazwa(std::move(nazwa)), cena(cena) {}
  std::string className() const override { return "Towar"; }
  std::string opis() const override { return nazwa + " " + cena.toString(2); }
  // Multiplies before dividing and rounds once at the end: a price of 10 at a rate of 23 gives 10
  // * 123 / 100 = 12.30.
  Decimal brutto(const Decimal& stawka) const { return (cena * (Decimal(100) + stawka) / 100).rounded(2); }
  // Changes the object in place and answers nothing, so the test has to read cena afterwards to
  // see the effect.
  void przecen(int procent) { cena = (cena * (100 - procent) / 100).rounded(2); }

  std::string nazwa;
  Decimal cena;
};

// One function per conversion, each registered with one line.
int Kwartal(int miesiac) { return (miesiac + 2) / 3; }
// Left out and NIL both arrive as an empty optional and count as polite; only an explicit false
// picks the other greeting.
std::string Powitanie(std::string_view imie, std::optional<bool> grzecznie) {
  return (grzecznie.value_or(true) ? "Dzień dobry, " : "Cześć, ") + std::string(imie);
}
// An empty array is a valid argument and sums to 0; a wrong element is reported with its own
// number, counted from 1.
Decimal Suma(const std::vector<Decimal>& kwoty) {
  Decimal suma;
  for (const auto& k : kwoty) suma += k;
  return suma;
}
// An empty optional comes out as NIL, and the check also keeps an empty date from being asked for
// its year and month.
std::optional<Date> KoniecMiesiaca(const Date& data) {
  if (data.isEmpty()) return std::nullopt;
  return OstatniDzienMiesiaca(data.year(), data.month());
}
// A parameter of type Value takes everything, even nothing: a missing argument arrives as NIL,
// whose letter is U.
std::string Typ(const Value& v) { return std::string(1, v.typeLetter()); }
// A pointer parameter may be left out and is then null, so it has to be tested before use.
std::string Opisz(const Opisowy* obiekt) { return obiekt ? obiekt->opis() : "brak"; }
// Splits at the first space. Without one, find answers npos, so substr takes the whole text as the
// first part and the second stays empty.
std::array<std::string, 2> Podziel(const std::string& tekst) {
  const auto at = tekst.find(' ');
  return {tekst.substr(0, at), at == std::string::npos ? "" : tekst.substr(at + 1)};
}
// Zlicz returns nothing, so this counter is the only proof that the call reached it.
int wywolania = 0;
void Zlicz() { ++wywolania; }

// Each member is given as a plain function, a lambda, a data member or a member function, and its
// argument checks follow from its C++ types. Nothing here states how many arguments a call takes.
const ClassRegistrar kTowar{ClassDef("Towar")
                                .creates([](std::string nazwa, std::optional<Decimal> cena) {
                                  // The price may be omitted, in which case it is zero; the name
                                  // may not, although the C++ constructor has a default for it.
                                  return std::make_shared<Towar>(std::move(nazwa), cena.value_or(Decimal()));
                                })
                                .classMethod("Kwartal", &Kwartal)
                                .classMethod("Powitanie", &Powitanie)
                                .classMethod("Suma", &Suma)
                                .classMethod("KoniecMiesiaca", &KoniecMiesiaca)
                                .classMethod("Typ", &Typ)
                                .classMethod("Opisz", &Opisz)
                                .classMethod("Podziel", &Podziel)
                                .classMethod("Zlicz", &Zlicz)
                                .classMethod("Wzorzec", [] { return std::make_shared<Towar>("wzór", 10); })
                                .method("nazwa", &Towar::nazwa)
                                .method("cena", &Towar::cena)
                                .method("brutto", &Towar::brutto)
                                .method("przecen", &Towar::przecen)
                                .method("opis", [](Towar& t, std::optional<std::string> przed) {
                                  // The first parameter is the object the method is called on and
                                  // is not counted among the arguments; a missing prefix adds
                                  // nothing.
                                  return std::move(przed).value_or("") + t.opis();
                                })};

// Registered in capitals and called below as KwartalTowaru, so the lookup ignores letter case.
const FunctionRegistrar kFunkcje{{{"KWARTALTOWARU", &Kwartal}}};

struct Call {
  const char* method;
  std::vector<Value> args;
  Value expected;
  const char* error = nullptr;  // a piece of the message when the call must fail
};

// As expected is left NIL, a call that wrongly succeeds is reported by the explicit failure in the
// loop.
Call Fails(const char* method, std::vector<Value> args, const char* error) {
  return {method, std::move(args), Value(), error};
}

TEST(TypedCall, ArgumentsAndResultsConvertByOnePolicy) {
  auto towar = std::make_shared<Towar>("kawa", 20);
  // The pointer is turned into one to Object first, the form in which a Value carries an object.
  const Value obiekt(std::static_pointer_cast<Object>(towar));
  // The table checks values as well as types: 2.5 is a number but not whole, and 99999999999 is
  // whole but beyond the range of int. The text "5" is not turned into a number for the caller.
  const Call calls[] = {
      {"Kwartal", {5}, 2},
      {"Powitanie", {"Ala"}, "Dzień dobry, Ala"},
      {"Powitanie", {"Ala", false}, "Cześć, Ala"},
      {"Powitanie", {"Ala", Value()}, "Dzień dobry, Ala"},
      {"Suma", {Array{N("1.5"), N("2.25")}}, N("3.75")},
      {"Suma", {Array{}}, 0},
      {"KoniecMiesiaca", {Date::fromYmd(2024, 2, 3)}, Date::fromYmd(2024, 2, 29)},
      {"KoniecMiesiaca", {Date()}, Value()},
      {"Typ", {}, "U"},
      {"Typ", {"x"}, "C"},
      {"Opisz", {obiekt}, "kawa 20.00"},
      {"Opisz", {}, "brak"},
      {"Podziel", {"ul. Polna"}, Array{"ul.", "Polna"}},
      {"Zlicz", {}, Value()},
      Fails("Kwartal", {}, "Metoda Towar:Kwartal wymaga 1 argument, podano 0"),
      Fails("Kwartal", {Value()}, "Metoda Towar:Kwartal: brak argumentu 1 (liczba całkowita)"),
      Fails("Kwartal", {"5"},
            "Metoda Towar:Kwartal, argument 1: oczekiwano: liczba całkowita, podano tekst \"5\""),
      Fails("Kwartal", {N("2.5")}, "podano liczbę 2.5"),
      Fails("Kwartal", {N("99999999999")}, "liczba całkowita z zakresu typu"),
      Fails("Kwartal", {1, 2}, "Metoda Towar:Kwartal przyjmuje najwyżej 1 argument, podano 2"),
      Fails("Powitanie", {"Ala", "tak"}, "argument 2: oczekiwano: wartość logiczna, podano tekst"),
      Fails("Suma", {Array{1, "2"}}, "argument 1: element 2: oczekiwano: liczba, podano tekst \"2\""),
      Fails("Opisz", {5}, "oczekiwano: obiekt, podano liczbę 5"),
      Fails("Podziel", {Array{}}, "oczekiwano: tekst, podano tablicę"),
  };
  for (const auto& c : calls) {
    SCOPED_TRACE(c.method);
    try {
      // Goes straight to the registry, without a parser, so a conversion error here cannot come
      // from the expression language.
      const Value result = ClassRegistry::callClassMethod("Towar", c.method, c.args);
      if (c.error) ADD_FAILURE() << "no error, answered " << result;
      EXPECT_EQ(result, c.expected) << result;
    } catch (const ExpressionError& e) {
      if (!c.error)
        ADD_FAILURE() << e.what();
      else
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  // The table calls Zlicz once, so a dispatcher that ran a function twice would be noticed here.
  EXPECT_EQ(wywolania, 1);
}

TEST(TypedCall, SignaturesSayWhatMayBeLeftOut) {
  const auto powitanie = ClassRegistry::signature("Towar", "Powitanie", MemberKind::ClassMethod);
  // ASSERT, not EXPECT, because the lines after it dereference the result.
  ASSERT_TRUE(powitanie);
  EXPECT_EQ(powitanie->text(), "tekst(tekst, [wartość logiczna])");
  // Only the name is required; the optional parameter, shown in brackets in the text, is left out
  // of the count.
  EXPECT_EQ(powitanie->required, 1u);
  EXPECT_EQ(ClassRegistry::signature("Towar", "przecen", MemberKind::Method)->text(),
            "nic(liczba całkowita)");
  // A constructor is looked up under the member name new and its own kind, and its result is
  // described as an object.
  EXPECT_EQ(ClassRegistry::signature("Towar", "new", MemberKind::Constructor)->text(),
            "obiekt(tekst, [liczba])");
  // An unknown member and an unknown class both answer empty instead of throwing, so asking for a
  // signature is also a way to test for existence.
  EXPECT_FALSE(ClassRegistry::signature("Towar", "brak", MemberKind::ClassMethod));
  EXPECT_FALSE(ClassRegistry::signature("Brak", "x", MemberKind::ClassMethod));
  EXPECT_EQ(FunctionRegistry::call("KwartalTowaru", {12}), Value(4));
  EXPECT_THROW(FunctionRegistry::call("KwartalTowaru", {}), ExpressionError);
}

TEST(TypedCall, InstanceMembersAreReachedFromAnExpression) {
  MemoryScope scope({"KWOTA"});
  const std::vector<Value> values{N("23")};
  MemoryRow row(values);
  struct Case {
    const char* text;
    Value expected;
  };
  // Every text starts from the class and reaches an object by Wzorzec or new, then calls a member
  // on that result. KWOTA is 23, so brutto gives 12.30 from the price 10; data members are read
  // like methods without arguments.
  const Case cases[] = {
      {"Towar():Wzorzec():nazwa", "wzór"},
      {"Towar():Wzorzec():cena", 10},
      {"Towar():Wzorzec():brutto(KWOTA)", N("12.30")},
      {"Towar():Wzorzec():opis('Towar: ')", "Towar: wzór 10.00"},
      {"Towar():new('herbata', 8):opis()", "herbata 8.00"},
      {"Towar():new('herbata'):cena", 0},
      {"Towar():Opisz(Towar():Wzorzec())", "wzór 10.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Expression::compile(c.text, scope).evaluate(row), c.expected);
  }
  // createAs hands back a Towar pointer, so the test can read the field directly after the call by
  // name: 4 reduced by 25 percent is 3.
  auto towar = ClassRegistry::createAs<Towar>("Towar", {"mąka", 4});
  ClassRegistry::callMethod(*towar, "przecen", {25});
  EXPECT_EQ(towar->cena, Decimal(3));
}

TEST(TypedCall, ExpressionsRefuseWhatTheSignatureCannotTake) {
  MemoryScope scope({"KWOTA"});
  const std::vector<Value> values{N("23")};
  MemoryRow row(values);
  // A text that must fail when compiled (compiled) or when evaluated on the row.
  struct Case {
    const char* text;
    // True means compile itself must throw; false means the text must compile and fail only on the
    // row.
    bool compiled;
    const char* error;
  };
  // Argument counts of class methods and constructors are known from the signature, so they are
  // refused before any row is read. Argument types and members of a returned object depend on
  // values: KWOTA / 2 is 11.5 only on this row, and what Wzorzec answers is known only once it has
  // run.
  const Case cases[] = {
      {"Towar():Kwartal()", true, "Metoda Towar:Kwartal wymaga 1 argument, podano 0"},
      {"Towar():Kwartal(1, 2)", true, "przyjmuje najwyżej 1 argument"},
      {"Towar():new()", true, "Klasa Towar: new wymaga 1 argument"},
      {"Nieznana():x", true, "Nieznana klasa Nieznana"},
      {"Towar():Kwartal(KWOTA / 2)", false, "argument 1: oczekiwano: liczba całkowita, podano liczbę 11.5"},
      {"Towar():Wzorzec():brak()", false, "Klasa Towar nie ma metody brak"},
      {"Towar():Wzorzec():brutto('23')", false, "Metoda Towar:brutto, argument 1: oczekiwano: liczba"},
      {"Towar():Kwartal(1):nazwa", false, "Metodę nazwa można wywołać tylko na obiekcie, a podano liczbę 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      const Expression e = Expression::compile(c.text, scope);
      // Reached only when compile did not throw, so for a case that must fail there the stage was
      // wrong, even if evaluate throws the right message next.
      if (c.compiled) ADD_FAILURE() << "compiled";
      e.evaluate(row);
      ADD_FAILURE() << "no error";
    } catch (const ExpressionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

// A port as a providing deliverable would declare it in its ports/ folder.
namespace porty::Cennik {
inline constexpr std::string_view klasa = "Cennik";
// Defining a port is enough to list it in DeclaredPorts, with or without a provider; inline keeps
// it a single object however many sources include the declaration.
inline const ClassMethodPort<Decimal(std::string, std::optional<Date>)> cena{klasa, "cena"};
// Declared to return a plain Object, so a caller needs no knowledge of the provider's class.
inline const ConstructorPort<std::shared_ptr<Object>(int)> nowy{klasa};
inline const InstanceMethodPort<int()> rok{klasa, "rok"};
}  // namespace porty::Cennik

// className answers Cennik, not the C++ name, to match the class under which the rok method is
// registered.
class RokCennika : public Object {
 public:
  explicit RokCennika(int rok) : rok(rok) {}
  std::string className() const override { return "Cennik"; }
  int rok;
};

// Takes string_view where the port declares std::string; both are the same text type in a
// signature. The two prices, 20 without a date and 21 with one, show whether the optional argument
// arrived.
Decimal CenaZCennika(std::string_view towar, std::optional<Date> dzien) {
  return towar == "kawa" ? Decimal(dzien ? 21 : 20) : Decimal();
}

TEST(Ports, CallerAndProviderShareOneDeclaration) {
  namespace C = porty::Cennik;
  // With no provider registered, a port says it is unavailable, a call throws and tryCreate
  // answers null; these checks must come before the registrar below.
  EXPECT_FALSE(C::cena.available());
  EXPECT_THROW(C::cena("kawa", std::nullopt), ExpressionError);
  EXPECT_EQ(C::nowy.tryCreate(2024), nullptr);
  {
    // Lives only in this block, so its life ends before another class registers under the same
    // name further down.
    const ClassRegistrar cennik{
        ClassDef(C::klasa)
            .classMethod(C::cena, &CenaZCennika)
            .creates(C::nowy, [](int rok) { return std::make_shared<RokCennika>(rok); })
            .method(C::rok, &RokCennika::rok)};
    EXPECT_TRUE(C::cena.available());
    EXPECT_EQ(C::cena("kawa", std::nullopt), Decimal(20));
    EXPECT_EQ(C::cena("kawa", Date::fromYmd(2024, 1, 1)), Decimal(21));
    auto cennik2024 = C::nowy(2024);
    // The object came back as a plain Object; its year is reached through the port, with no cast
    // to RokCennika.
    EXPECT_EQ(C::rok(*cennik2024), 2024);
    MemoryScope scope({"X"});
    const std::vector<Value> values{Value()};
    MemoryRow row(values);
    EXPECT_EQ(Expression::compile("Cennik():cena('kawa')", scope).evaluate(row), Value(20));

    // The provider's own types, string_view and a pointer to RokCennika, must still give the
    // signature each port declares, or caller and provider would disagree.
    for (const auto& port : DeclaredPorts()) {
      // The list covers the whole program, so ports of other classes linked into it are passed
      // over.
      if (port.className != "Cennik") continue;
      SCOPED_TRACE(port.text());
      EXPECT_EQ(ClassRegistry::signature(port.className, port.member, port.kind), port.signature);
    }
  }
  // A stand-in registered by name with other arguments is told apart from the port.
  const ClassRegistrar inny{ClassDef("Cennik").classMethod("cena", [](int) { return Decimal(); })};
  const Signature portu = typed::SignatureFor<Decimal, std::string, std::optional<Date>>();
  EXPECT_NE(ClassRegistry::signature("Cennik", "cena", MemberKind::ClassMethod), portu);
  try {
    // The empty date still counts as an argument, so two are sent to a method that takes one, and
    // the call is refused by count before types are compared.
    C::cena("kawa", std::nullopt);
    ADD_FAILURE() << "no error";
  } catch (const ExpressionError& e) {
    EXPECT_NE(std::string(e.what()).find("Metoda Cennik:cena przyjmuje najwyżej 1 argument"),
              std::string::npos)
        << e.what();
  }
}

TEST(Ports, EveryPortIsDeclaredOnce) {
  int cennik = 0;
  // Each comparison adds 1 when true, so this counts the ports of that class.
  for (const auto& port : DeclaredPorts()) cennik += port.className == "Cennik";
  // One each for cena, nowy and rok; providers registered or gone in the test above do not change
  // the number.
  EXPECT_EQ(cennik, 3);
}

}  // namespace
}  // namespace platform
