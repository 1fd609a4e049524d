// The dynamic value: type letters, strict and loose conversions, Empty(), equality; the array helpers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/Arrays.h"
#include "platform/core/Value.h"

namespace platform {
namespace {

class Firma : public Object {
 public:
  std::string className() const override { return "Firma"; }
};

Value D(const char* text) { return Decimal::parse(text); }

TEST(Value, TypeLettersAndEmpty) {
  const struct {
    Value value;
    char letter;
    bool empty;
  } cases[] = {
      {Value(), 'U', true},
      {Value(nullptr), 'U', true},
      {Value(true), 'L', false},
      {Value(false), 'L', true},
      {Value(0), 'N', true},
      {D("0.00"), 'N', true},
      {D("-0.01"), 'N', false},
      {Value(""), 'C', true},
      {Value(" \t\r\n "), 'C', true},
      {Value(" x "), 'C', false},
      {Value(Date()), 'D', true},
      {Value(Date::fromYmd(2024, 1, 1)), 'D', false},
      {Value(Array{}), 'A', true},
      {Value(Array{Value()}), 'A', false},
      {Value(std::shared_ptr<Object>(std::make_shared<Firma>())), 'O', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.typeLetter(), c.letter) << c.value;
    EXPECT_EQ(c.value.isEmpty(), c.empty) << c.value;
  }
}

TEST(Value, LooseConversionsNeverThrow) {
  const struct {
    Value value;
    Decimal number;
    std::string text;
    bool logical;
    Date date;
  } cases[] = {
      {Value(), 0, "", false, Date()},
      {Value(true), 1, ".T.", true, Date()},
      {Value(false), 0, ".F.", false, Date()},
      {D("12.50"), Decimal::parse("12.5"), "12.5", true, Date()},
      {Value("1 234,5"), Decimal::parse("1234.5"), "1 234,5", false, Date()},
      {Value("abc"), 0, "abc", false, Date()},
      {Value(" tak "), 0, " tak ", true, Date()},
      {Value(".T."), 0, ".T.", true, Date()},
      {Value("20240305"), 20240305, "20240305", false, Date::fromYmd(2024, 3, 5)},
      {Value("05.03.2024"), 0, "05.03.2024", false, Date::fromYmd(2024, 3, 5)},
      {Value(Date::fromYmd(2024, 3, 5)), 0, "20240305", false, Date::fromYmd(2024, 3, 5)},
      {Value(Date()), 0, "        ", false, Date()},
      {Value(Array{1, 2}), 0, "", false, Date()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.debugString());
    EXPECT_EQ(c.value.toNumber(), c.number);
    EXPECT_EQ(c.value.toText(), c.text);
    EXPECT_EQ(c.value.toLogical(), c.logical);
    EXPECT_EQ(c.value.toDate(), c.date);
  }
  EXPECT_EQ(D("-7.9").toInt(), -7);
}

TEST(Value, StrictAccessorsThrowOnWrongType) {
  const Value number = D("1.5"), text = Value("x");
  EXPECT_EQ(number.asNumber(), Decimal::fromUnits(15, 1));
  EXPECT_EQ(text.asText(), "x");
  EXPECT_THROW(number.asText(), ValueError);
  EXPECT_THROW(text.asNumber(), ValueError);
  EXPECT_THROW(Value().asLogical(), ValueError);
  EXPECT_THROW(text.asDate(), ValueError);
  EXPECT_THROW(text.asArray(), ValueError);
  EXPECT_THROW(number.asObject(), ValueError);
  EXPECT_EQ(Value(std::shared_ptr<Object>(std::make_shared<Firma>())).asObject()->className(), "Firma");
}

TEST(Value, EqualityIsByTypeAndExact) {
  EXPECT_EQ(Value(), Value());
  EXPECT_NE(Value(), Value(0));
  EXPECT_NE(Value(), Value(""));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_EQ(D("1.50"), Value(Decimal::parse("1.5")));
  EXPECT_NE(Value("ab"), Value("ab "));  // trailing blanks count
  EXPECT_EQ(Value(Date::fromYmd(2024, 1, 1)), Value(Date::fromYmd(2024, 1, 1)));
  EXPECT_NE(Value(Date()), Value(Date::fromYmd(2024, 1, 1)));
  EXPECT_EQ(Value(Array{1, "a"}), Value(Array{1, "a"}));
  EXPECT_NE(Value(Array{1, "a"}), Value(Array{1, "b"}));
  auto firma = std::make_shared<Firma>();
  EXPECT_EQ(Value(std::shared_ptr<Object>(firma)), Value(std::shared_ptr<Object>(firma)));
  EXPECT_NE(Value(std::shared_ptr<Object>(firma)), Value(std::shared_ptr<Object>(std::make_shared<Firma>())));
}

TEST(Value, CopiesShareTheArray) {
  Value a(Array{1, 2});
  Value b = a;  // NOLINT(performance-unnecessary-copy-initialization): the copy is what is tested
  b.asArray().push_back(3);
  EXPECT_EQ(a.asArray().size(), 3u);
  EXPECT_EQ(a.arrayPtr(), b.arrayPtr());
}

TEST(Value, DebugStringAndNvl) {
  EXPECT_EQ(Value(Array{D("12.5"), "a", Date::fromYmd(2024, 1, 31), Value(), true, Array{}}).debugString(),
            "{12.5, \"a\", 2024-01-31, NIL, .T., {}}");
  EXPECT_EQ(Value(std::shared_ptr<Object>(std::make_shared<Firma>())).debugString(), "<Firma>");
  EXPECT_EQ(Nvl(Value(), 5), Value(5));
  EXPECT_EQ(Nvl(Value(""), 5), Value(""));
  EXPECT_EQ(Nvl(Value(false), 5), Value(false));
}

TEST(Arrays, PositionsCountFromOne) {
  Array a{10, 20, 30};
  EXPECT_FALSE(AInBound(a, 0));
  EXPECT_TRUE(AInBound(a, 1));
  EXPECT_TRUE(AInBound(a, 3));
  EXPECT_FALSE(AInBound(a, 4));
  AErase(a, 2);
  EXPECT_EQ(a, (Array{10, 30}));
  EXPECT_THROW(AErase(a, 3), std::out_of_range);
  EXPECT_THROW(AErase(a, 0), std::out_of_range);
  EXPECT_EQ(ALast(a), Value(30));
  EXPECT_EQ(ALast(Array{}), Value());
}

TEST(Arrays, SplitJoinAndSearch) {
  const Array parts = ASplit("a;b;;c", ";");
  EXPECT_EQ(parts, (Array{"a", "b", "", "c"}));
  EXPECT_EQ(AJoin(Array{1, D("2.5"), "x", true}, ","), "1,2.5,x,.T.");
  EXPECT_TRUE(AContains(parts, Value("c")));
  EXPECT_FALSE(AContains(parts, Value("d")));
  EXPECT_FALSE(AContains(Array{1}, Value("1")));
  EXPECT_EQ(ADistinct(Array{"b", "a", "b", 1, "a", 1}), (Array{"b", "a", 1}));
  EXPECT_EQ(AConcat(Array{1}, Array{2, 3}), (Array{1, 2, 3}));
}

TEST(Arrays, FillReachesNestedArraysAndCompareIsDeep) {
  Value inner(Array{1, 2});
  Array a{0, inner, "x"};
  AFill(a, Value(0));
  EXPECT_EQ(a, (Array{0, Array{0, 0}, 0}));
  EXPECT_EQ(inner.asArray(), (Array{0, 0}));  // the nested array itself, shared, was filled
  EXPECT_TRUE(ACompare(Array{1, Array{2, "a"}}, Array{1, Array{2, "a"}}));
  EXPECT_FALSE(ACompare(Array{1, Array{2, "a"}}, Array{1, Array{2, "b"}}));
  EXPECT_FALSE(ACompare(Array{1}, Array{1, 1}));
}

TEST(Arrays, EmptyColumn) {
  const Array rows{Array{"a", 0}, Array{"b", ""}, Array{"c"}};
  EXPECT_TRUE(AEmptyColumn(rows, 2));
  EXPECT_FALSE(AEmptyColumn(rows, 1));
  EXPECT_TRUE(AEmptyColumn(rows, 3));
  EXPECT_TRUE(AEmptyColumn(Array{}, 1));
}

}  // namespace
}  // namespace platform
