// Field readers of the transaction type, VAT register and VAT rate of the current row.
#include "podstawy/stock/Pole.h"

#include <string_view>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/common/TypTransakcji.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace podstawy {

using platform::Decimal;

namespace {
// Answers questions about the current row of whichever table is selected, so that one set of calls
// works on a stock header and on an accounting row. TYP_FAKT and REJESTR prefer the caller's value
// and then look at the row; the three rate readers each replace an empty VAT field with its
// general counterpart. The registration at the end adapts the first two to calls with untyped
// values.
constexpr std::string_view kSymboleSprzedazy = "WZ |WZ+|KWZ|FA |FA+|KFA|ZO |PA |KPA|RA |KRA";

// The work area is tested first, so no field is looked up when none is selected.
bool maPole(const platform::Column& kolumna) {
  return platform::Wybrany() != 0 && platform::IsFieldVar(kolumna);
}
}  // namespace

Decimal Pole::TYP_FAKT(const std::optional<Decimal>& typ) {
  if (typ) return *typ;
  return typ_transakcji::zWiersza();
}

// A given register is returned as it is, even 0. The row's own REJESTR goes before SYMBOL, so the
// symbol decides only in a table without that column.
Decimal Pole::REJESTR(const std::optional<Decimal>& rejestr) {
  if (rejestr) return *rejestr;
  if (maPole(kolumny::DZIENNIK::REJESTR)) return platform::FieldN(kolumny::DZIENNIK::REJESTR);
  if (maPole(kolumny::OBROTYD::SYMBOL)) {
    std::string symbol = platform::FieldC(kolumny::OBROTYD::SYMBOL);
    if (symbol.size() > 3) symbol.resize(3);
    // "WZ+" is in the list and gives 1, "PZ " is not and gives 5. The empty test is needed because
    // a search for an empty text succeeds at position 0.
    return !symbol.empty() && kSymboleSprzedazy.find(symbol) != std::string_view::npos ? 1 : 5;
  }
  return 0;
}

// Zero counts as empty; when both rates are zero the result is zero.
Decimal Pole::KURSV() {
  Decimal kursV = platform::FieldN(kolumny::DZIENNIK::KURSV);
  Decimal kurs = platform::FieldN(kolumny::DZIENNIK::KURS);
  return kursV.isZero() && !kurs.isZero() ? kurs : kursV;
}

std::string Pole::TABELAV() {
  const std::string tabelaV = platform::FieldC(kolumny::DZIENNIK::TABELAV);
  const std::string tabela = platform::FieldC(kolumny::DZIENNIK::TABELA);
  // Trimming serves the test alone; the name is returned with its blanks.
  return platform::AllTrim(tabelaV).empty() && !platform::AllTrim(tabela).empty() ? tabela : tabelaV;
}

platform::Date Pole::TABELA_DV() {
  const platform::Date dataV = platform::FieldD(kolumny::DZIENNIK::TABELA_DV);
  const platform::Date data = platform::FieldD(kolumny::DZIENNIK::TABELA_D);
  return dataV.isEmpty() && !data.isEmpty() ? data : dataV;
}

namespace {

// The argument when it is a number, otherwise the current row's.
auto zLiczba(Decimal (*f)(const std::optional<Decimal>&)) {
  // The lambda holds its own copy of the function pointer, so it can be used after zLiczba has
  // returned.
  return
      [f](const platform::Value& v) { return f(v.isNumber() ? std::optional(v.asNumber()) : std::nullopt); };
}

const platform::ClassRegistrar kRejestracja{platform::ClassDef("Pole")
                                                .classMethod("TYP_FAKT", zLiczba(&Pole::TYP_FAKT))
                                                .classMethod("REJESTR", zLiczba(&Pole::REJESTR))
                                                .classMethod("KURSV", &Pole::KURSV)
                                                .classMethod("TABELAV", &Pole::TABELAV)
                                                .classMethod("TABELA_DV", &Pole::TABELA_DV)};
}  // namespace

}  // namespace podstawy
