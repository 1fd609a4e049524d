// JSON documents: paths through objects and arrays, exact numbers, broken texts.
#include <gtest/gtest.h>

#include "platform/services/JsonDocument.h"

namespace platform {
namespace {

// The central bank's answer for one currency and day.
constexpr std::string_view kRates = R"json({"table":"A","currency":"jen (Japonia)","code":"JPY",
  "rates":[{"no":"021/A/NBP/2024","effectiveDate":"2024-01-31","mid":0.027149},
           {"no":"022/A/NBP/2024","effectiveDate":"2024-02-01","mid":2.7e-2}]})json";

TEST(JsonDocumentTest, PathsGoThroughObjectsAndArrays) {
  JsonDocument json;
  ASSERT_TRUE(json.load(kRates)) << json.error();
  EXPECT_EQ(json.selectValue("/code"), Value("JPY"));
  EXPECT_EQ(json.selectValue("/rates/no"), Value("021/A/NBP/2024"));  // the first entry's
  const auto mids = json.select("/rates/mid");
  ASSERT_EQ(mids.size(), 2u);
  EXPECT_EQ(mids[1].getText(), "2.7e-2");

  const JsonNode rates = json.selectSingleNode("/rates");
  ASSERT_TRUE(rates.isArray());
  const auto entries = rates.getChildList();
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_TRUE(entries[0].isObject());
  EXPECT_EQ(entries[0].selectValue("/effectiveDate"), Value("2024-01-31"));
  std::vector<std::string> names;
  for (const JsonNode& member : entries[0].getChildList()) names.push_back(member.getName());
  EXPECT_EQ(names, (std::vector<std::string>{"no", "effectiveDate", "mid"}));

  EXPECT_TRUE(json.selectValue("/rates/brak").isNil());
  EXPECT_FALSE(json.selectSingleNode("/Code"));  // names keep their case
  EXPECT_TRUE(json.selectSingleNode("/brak").select("/x").empty());
}

TEST(JsonDocumentTest, NumbersKeepTheirExactDigits) {
  struct Case {
    const char* text;
    Value expected;
  };
  const Case cases[] = {
      {"0.027149", Value(Decimal::fromUnits(27149, 6))},
      {"2.7e-2", Value(Decimal::fromUnits(27, 3))},
      {"-12.50", Value(Decimal::fromUnits(-125, 1))},
      {"4E2", Value(400)},
      {"9007199254740993", Value(9007199254740993LL)},  // beyond a double's exact integers
      {"true", Value(true)},
      {"null", Value()},
      {"\"tekst ąę\"", Value("tekst ąę")},
  };
  for (const Case& c : cases) {
    JsonDocument json;
    ASSERT_TRUE(json.load(std::string(R"({"x":)") + c.text + "}")) << c.text;
    EXPECT_EQ(json.selectValue("/x"), c.expected) << c.text;
  }
}

TEST(JsonDocumentTest, ArraysOfArraysAndObjectsOfObjects) {
  JsonDocument json;
  ASSERT_TRUE(json.load(R"([[{"a":{"b":1}}],[{"a":{"b":2}},{"c":3}]])"));
  const auto found = json.select("/a/b");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].getValue(), Value(2));
  EXPECT_EQ(json.getRoot().getChildList().size(), 2u);
  EXPECT_TRUE(json.getRoot().getValue().isNil());
}

TEST(JsonDocumentTest, BrokenTextIsRefused) {
  JsonDocument json;
  ASSERT_TRUE(json.load(R"({"a":1})"));
  EXPECT_FALSE(json.load(R"({"a":)"));
  EXPECT_NE(json.error().find("Niepoprawny dokument JSON"), std::string::npos);
  EXPECT_FALSE(json.getRoot());  // the earlier document is gone
  EXPECT_FALSE(json.load(""));
  EXPECT_FALSE(json.load("<html>Service unavailable</html>"));
}

}  // namespace
}  // namespace platform
