// Classes and functions by name: creating with arguments, class and instance methods, inheritance,
// initClass once, shadowing by a newer registration, and clear errors for what is not registered.
#include <gtest/gtest.h>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"

namespace platform {
namespace {

class Rachunek : public Object {
 public:
  explicit Rachunek(Decimal rok) : rok_(rok) {}
  std::string className() const override { return "RachunekRoczny"; }
  Decimal przygotuj() { return rok_ * 10; }

 private:
  Decimal rok_;
};

int initCount = 0;

ClassDef rachunekDef() {
  return ClassDef("Rachunek")
      .creates([](const Args& a) { return std::make_shared<Rachunek>(a[0].asNumber()); })
      .classMethod("opis", [](const Args&) -> Value { return "rachunek"; })
      .method<Rachunek>("przygotuj", [](Rachunek& r, const Args&) -> Value { return r.przygotuj(); });
}

const ClassRegistrar kRachunek{rachunekDef()};
// The instances name their class "RachunekRoczny": a subclass registered by name, inheriting by name.
const ClassRegistrar kRoczny{
    ClassDef("RachunekRoczny").inherits("Rachunek").onInitClass([] { ++initCount; })};

TEST(ClassRegistry, CreatesByNameAndCallsMethods) {
  ASSERT_TRUE(ClassRegistry::hasClass("rachunek"));
  auto object = ClassRegistry::create("Rachunek", {2024});
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(ClassRegistry::callMethod(*object, "PRZYGOTUJ"), Value(20240));
  EXPECT_EQ(ClassRegistry::callClassMethod("RachunekRoczny", "opis"), Value("rachunek"));
  EXPECT_TRUE(ClassRegistry::hasClassMethod("RachunekRoczny", "Opis"));
  EXPECT_FALSE(ClassRegistry::hasClassMethod("RachunekRoczny", "brak"));
  auto typed = ClassRegistry::createAs<Rachunek>("Rachunek", {1});
  EXPECT_EQ(typed->przygotuj(), Decimal(10));
}

TEST(ClassRegistry, InitClassRunsOnceWhenTheClassIsFirstNamed) {
  ClassRegistry::callClassMethod("RachunekRoczny", "opis");
  ClassRegistry::callClassMethod("RachunekRoczny", "opis");
  EXPECT_EQ(initCount, 1);
}

int selfNamingInits = 0;
const ClassRegistrar kSamoOpis{
    ClassDef("SamoOpis").classMethod("opis", [](const Args&) -> Value { return "samo"; }).onInitClass([] {
      ++selfNamingInits;
      ClassRegistry::callClassMethod("SamoOpis", "opis");
    })};

TEST(ClassRegistry, InitClassThatNamesItsOwnClassDoesNotDeadlock) {
  EXPECT_EQ(ClassRegistry::callClassMethod("SamoOpis", "opis"), Value("samo"));
  EXPECT_EQ(ClassRegistry::callClassMethod("SamoOpis", "opis"), Value("samo"));
  EXPECT_EQ(selfNamingInits, 1);
}

struct Unknown {
  const char* what;
  std::function<void()> call;
  const char* message;
};

TEST(ClassRegistry, WhatIsNotRegisteredIsAClearError) {
  auto object = ClassRegistry::create("Rachunek", {1});
  const Unknown cases[] = {
      {"class", [] { ClassRegistry::create("PlanDziennika"); }, "Nieznana klasa: PlanDziennika"},
      {"class method", [] { ClassRegistry::callClassMethod("Rachunek", "rokVat"); },
       "nie ma metody klasy rokVat"},
      {"instance method", [&] { ClassRegistry::callMethod(*object, "zapisz"); }, "nie ma metody zapisz"},
      {"library", [] { ClassRegistry::create("RachunekRoczny"); }, "nie tworzy obiektów"},
      {"function", [] { FunctionRegistry::call("NipKod", {"x"}); }, "Nieznana funkcja: NipKod"},
      {"arguments", [] { FunctionRegistry::call("AllTrim"); }, "AllTrim nie przyjmuje 0"},
      {"failing factory", [] { ClassRegistry::create("Rachunek", {"tekst"}); }, "Podczas tworzenia obiektu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const ExpressionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(ClassRegistry::tryCreate("PlanDziennika"), nullptr);
  EXPECT_EQ(ClassRegistry::tryCallClassMethod("PlanDziennika", "x", {}, 7), Value(7));
  EXPECT_EQ(ClassRegistry::tryCallMethod(*object, "zapisz", {}, false), Value(false));
  EXPECT_EQ(FunctionRegistry::tryCall("NipKod", {}, ""), Value(""));
}

TEST(ClassRegistry, ANewerRegistrationShadowsUntilItEnds) {
  {
    const ClassRegistrar standIn{
        ClassDef("Rachunek").classMethod("opis", [](const Args&) -> Value { return "zastępca"; })};
    EXPECT_EQ(ClassRegistry::callClassMethod("Rachunek", "opis"), Value("zastępca"));
    const FunctionRegistrar fn{{{"Rachunkowa", 0, 0, [](const Args&) -> Value { return 1; }}}};
    EXPECT_TRUE(FunctionRegistry::hasFunction("RACHUNKOWA"));
  }
  EXPECT_EQ(ClassRegistry::callClassMethod("Rachunek", "opis"), Value("rachunek"));
  EXPECT_FALSE(FunctionRegistry::hasFunction("Rachunkowa"));
  {
    auto temporary = std::make_unique<ClassRegistrar>(ClassDef("Chwilowa"));
    EXPECT_TRUE(ClassRegistry::hasClass("Chwilowa"));
  }
  EXPECT_FALSE(ClassRegistry::hasClass("Chwilowa"));
}

TEST(ClassRegistry, TypedMethodRefusesAnObjectOfAnotherClass) {
  class Inny : public Object {
   public:
    std::string className() const override { return "Rachunek"; }
  };
  Inny inny;
  EXPECT_THROW(ClassRegistry::callMethod(inny, "przygotuj"), ExpressionError);
}

}  // namespace
}  // namespace platform
