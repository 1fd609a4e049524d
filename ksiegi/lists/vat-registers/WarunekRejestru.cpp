// The two forms of a register work table's condition.
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"

#include "platform/expr/Literal.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {

WarunekRejestru::WarunekRejestru(std::string wyrazenie, std::string sql)
    : wyrazenie_(std::move(wyrazenie)), sql_(std::move(sql)) {}

WarunekRejestru& WarunekRejestru::dodaj(std::string_view wyrazenie, std::string_view sql) {
  wyrazenie_.append(".AND.").append(wyrazenie);
  sql_.append(" AND ").append(sql);
  return *this;
}

std::string WarunekRejestru::dlaTabeli(std::string_view alias, const platform::Params& parametry) const {
  return platform::XdlIsSqlTable(alias) ? platform::XqlParse(sql_, parametry)
                                        : platform::XqlDbfParse(wyrazenie_, parametry);
}

std::string WarunekRejestru::zastosuj(platform::PROSTAPRZEGLADARKA& przegladarka,
                                      const platform::Params& parametry) const {
  std::string sql = platform::XqlParse(sql_, parametry);
  if (przegladarka.workArea() <= 0) return sql;
  platform::KontekstZbioru obszar;
  platform::Wybierz(przegladarka.workArea());
  const std::string tekst = dlaTabeli(przegladarka.table(), parametry);
  platform::UstawFiltr(tekst);
  // On the server the condition goes with the browser's reads; in the year folders the area has it.
  przegladarka.RefreshAll(platform::XdlIsSqlTable(przegladarka.table()) ? tekst : std::string());
  return sql;
}

}  // namespace ksiegi
