// The register filter that leaves out invoices to receipts ("FP") from October 2020 on, evaluated as
// its text stands, with the VAT-period class methods it calls standing in for the register builder's.
#include <gtest/gtest.h>

#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/expr/MemoryRow.h"

namespace platform {
namespace {

// The row the stand-in class methods read, as the builder's read the current row: ROK_VAT, MIES_VAT.
const std::vector<Value>* currentRow = nullptr;

const ClassRegistrar kEwidencjaVat{
    ClassDef("EwidencjaVat")
        .classMethod("rokVat", [](const Args&) -> Value { return (*currentRow)[1]; })
        .classMethod("miesiacVAT", [](const Args&) -> Value { return (*currentRow)[2]; })};

const char* const kWarunekFP =
    "(AllTrim(OZN_VAT) # 'FP' .OR. StrZero(EwidencjaVat():rokVat(),4)+StrZero(EwidencjaVat():miesiacVat(),2) "
    "< "
    "'202010')";

struct Case {
  const char* oznaczenie;
  int rok;
  int miesiac;
  bool passes;
};

TEST(WarunekFP, LeavesOutFPFromOctober2020) {
  const Case cases[] = {
      {"FP", 2020, 9, true},       {"FP", 2020, 10, false}, {"  FP  ", 2020, 9, true},
      {"  FP  ", 2020, 10, false}, {"FP", 2020, 12, false}, {"FP", 2021, 1, false},
      {"FP", 2019, 12, true},      {"WEW", 2020, 10, true}, {"", 2020, 10, true},
      {"    ", 2021, 5, true},     {"RO", 2020, 9, true},
  };
  MemoryScope scope({"OZN_VAT", "ROK_VAT", "MIES_VAT"});
  const Expression filter = Expression::compile(kWarunekFP, scope);
  for (const Case& c : cases) {
    const std::vector<Value> values = {c.oznaczenie, c.rok, c.miesiac};
    currentRow = &values;
    MemoryRow row(values);
    EXPECT_EQ(filter.test(row), c.passes) << "'" << c.oznaczenie << "' " << c.rok << "-" << c.miesiac;
  }
}

}  // namespace
}  // namespace platform
