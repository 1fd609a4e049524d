// The two forms of a register work table's condition.
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"

#include <string>
#include <vector>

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

WarunekRejestru& WarunekRejestru::dodajEwidencje(const podstawy::SelektorEwidencji& numer) {
  using podstawy::Ewidencje;
  if (Ewidencje::CzyWszystkieEwidencje(numer)) return *this;
  const std::string n = Ewidencje::CzyBrakEwidencji(numer) ? "0" : std::to_string(*numer);
  return dodaj("(FIELD->NR_EWID==" + n + ")", "[NR_EWID]=" + n);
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
  // The area has the condition on either backend (on the server it goes with the browser's reads). The
  // browser starts again at the first row and reads its page only when shown: a view jumps to its end
  // next, and the first page read here would be read for nothing.
  const std::vector<long long> zaznaczone(przegladarka.marked().begin(), przegladarka.marked().end());
  for (long long r : zaznaczone)
    if (!platform::GoTo(r)) przegladarka.mark(r, false);
  przegladarka.ustawObszar(przegladarka.workArea());
  przegladarka.repaint();
  return sql;
}

}  // namespace ksiegi
