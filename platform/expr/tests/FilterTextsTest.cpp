// Filter and column texts as the list windows build them (dotted operators glued to numbers and
// parentheses, FIELD->, CToD of the date format, contained texts), on one document row.
#include <gtest/gtest.h>

#include "platform/expr/Expression.h"
#include "platform/expr/MemoryRow.h"

namespace platform {
namespace {

// ExpressionTest.cpp has a struct of the same name in the same namespace; the unnamed namespace in
// each file keeps the two apart.
struct Case {
  const char* text;
  bool expected;
};

TEST(FilterTexts, EvaluateAsBuilt) {
  // Names and values pair by position, fifteen of each, so an entry inserted in one list must go
  // to the same place in the other.
  MemoryScope scope({"REJESTR", "TYP_FAKT", "SYMBOL", "DATA_FAKT", "LFAKT", "LFAKT_SF", "FAKTURA", "NR_EWID",
                     "KONTO", "DATA_ZDAR", "OPIS", "DORV_REF", "NIP", "KRAJ", "MIES_VAT"});
  const std::vector<Value> values = {2,
                                     3,
                                     "FA+",
                                     Date::fromYmd(2024, 10, 5),
                                     false,
                                     true,
                                     "FV/10/2024",
                                     0,
                                     401,
                                     Date::fromYmd(2024, 10, 31),
                                     "Zakup PALIWA",
                                     "",
                                     "123-45",
                                     "DE ",
                                     11};
  MemoryRow row(values);
  // In 2.AND. the dot belongs to the operator, not to the number, so the number reader must not
  // swallow it. The KONTO cases trace 401: 401 % 10 is 1, inside 1 to 2, while 401 % 100 is also 1
  // and so fails >=10. The SYMBOL case looks the field up in a list of codes joined by bars, where
  // FA+ is found.
  const Case cases[] = {
      {"FIELD->REJESTR>=2.AND.FIELD->REJESTR<=13.AND.(FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16)", true},
      {"FIELD->REJESTR==1.AND.(FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16)", false},
      {"(FIELD->SYMBOL$\"FA |FA+|KFA|KWZ|WZ |WZ+|FZ |KFZ\") .AND. FIELD->DATA_FAKT>=0d20240101"
       ".AND.((FIELD->LFAKT.OR.FIELD->LFAKT_SF).AND..NOT.Empty(FIELD->FAKTURA))",
       true},
      {"(FIELD->NR_EWID==0).AND. (FIELD->DATA_FAKT>=SToD(\"20241001\"))", true},
      {"((KONTO>=400).AND.(KONTO<500)).AND.((KONTO % 10>=1).AND.(KONTO % 10<2))", true},
      {"((KONTO % 100>=10).AND.(KONTO % 100<20))", false},
      {"DATA_ZDAR >= CToD(\"01.10.2024\") .AND. DATA_ZDAR <= CToD(\"31.10.2024\")", true},
      {"(Upper(\"paliwa\") $ Upper(FIELD->OPIS))", true},
      {"(At(\"/10/\",FIELD->FAKTURA)#0)", true},
      {"(.NOT. Empty(FIELD->DORV_REF))", false},
      {"(\"12345\" $ StrTran(NIP,'-',''))", true},
      {"\"DE\" $ KRAJ", true},
      {"(MIES_VAT>=10).AND.(MIES_VAT<=12)", true},
  };
  for (const Case& c : cases) {
    // Uses test, not evaluate, since a filter needs a plain yes or no; a text that fails to
    // compile throws and ends the whole loop, not just its own case.
    EXPECT_EQ(Expression::compile(c.text, scope).test(row), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace platform
