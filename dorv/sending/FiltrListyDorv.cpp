// The send list's filter in both forms.
#include "dorv/sending/FiltrListyDorv.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/Literal.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace dorv {

using platform::Value;

FiltrListyDorv::FiltrListyDorv(bool naSerwerze) {
  const int rok = platform::host().RokKsiegowy;
  Filtr = {Value(std::string("FA ")),
           Value(std::string()),
           Value(std::string()),
           Value(platform::Date::fromYmd(rok, 1, 1)),
           Value(platform::Date::fromYmd(rok, 12, 31)),
           Value(platform::Decimal()),
           Value(std::string("faktura")),
           Value(std::string()),
           Value(true)};
  Zaznacznik[3] = naSerwerze;
  Zaznacznik[4] = naSerwerze;
}

FiltrListyDorv::Warunki FiltrListyDorv::warunki() const {
  std::string wyrazenie =
      "(FIELD->SYMBOL$'FA |FA+|KFA|KWZ|WZ |WZ+|FZ |KFZ')"
      ".AND.((FIELD->LFAKT.OR.FIELD->LFAKT_SF).AND..NOT.Empty(FIELD->FAKTURA))";
  std::string sql =
      "SYMBOL IN ('FA', 'FA+', 'KFA', 'KWZ', 'WZ', 'WZ+', 'FZ', 'KFZ')"
      " AND (LFAKT = 1 OR LFAKT_SF = 1) AND TRIM(FAKTURA) <> ''";
  const auto dodaj = [&](const std::string& w, const std::string& s) {
    wyrazenie += ".AND." + w;
    sql += " AND " + s;
  };
  // Compared with an empty day the two forms part ways (every row, or none): no day, no bound.
  Value od;
  if (const auto& ustawienia = platform::host().oUstawieniaFirmy) {
    od = ustawienia->pobierz(platform::ustawienia::DORV_DATA);
  }
  if (od.isDate() && !od.asDate().isEmpty()) dodaj("(FIELD->DATA_FAKT>={10})", "DATA_FAKT >= {10}");

  platform::Params parametry(Filtr.begin(), Filtr.end());
  for (int i : {1, 2, 7})
    parametry[static_cast<size_t>(i)] = platform::AllTrim(Filtr[static_cast<size_t>(i)].toText());
  parametry.push_back(od);
  const auto z = [this](int n) { return Zaznacznik[static_cast<size_t>(n - 1)]; };
  const auto tekst = [&parametry](int n) { return parametry[static_cast<size_t>(n - 1)].toText(); };
  if (z(1)) dodaj("(FIELD->SYMBOL=={1})", "SYMBOL = {1}");
  // A piece of the number, matched as typed ("%" and "_" included); an empty piece is in every number.
  if (z(2) && !tekst(2).empty()) dodaj("(At({2},FIELD->FAKTURA)#0)", "STRPOS(FAKTURA, {2}) > 0");
  if (z(3)) dodaj("(AllTrim(FIELD->NAZWA_SKR)=={3})", "TRIM(NAZWA_SKR) = {3}");
  if (z(4)) dodaj("(FIELD->DATA_FAKT>={4})", "DATA_FAKT >= {4}");
  if (z(5)) dodaj("(FIELD->DATA_FAKT<={5})", "DATA_FAKT <= {5}");
  if (z(6)) {
    // The sign goes into both texts as it stands: only one of the five is taken.
    const bool znany = std::find(kZnaki.begin(), kZnaki.end(), Znak) != kZnaki.end();
    const std::string znak = znany ? Znak : ">";
    dodaj("(FIELD->WARTOSC_F" + (znak == "=" ? std::string("==") : znak) + "{6})",
          "WARTOSC_F " + znak + " {6}");
    if (!parametry[5].isNumber()) parametry[5] = platform::Decimal();
  }
  if (z(7)) {
    const std::string rodzaj = tekst(7);
    if (rodzaj == "faktura") dodaj("(FIELD->LFAKT)", "LFAKT = 1");
    if (rodzaj == "samofakturowanie") dodaj("(FIELD->LFAKT_SF)", "LFAKT_SF = 1");
    if (rodzaj == "paragon") dodaj("(FIELD->LPARA)", "LPARA = 1");
  }
  // The code as kept, whatever blanks pad it.
  if (z(8)) dodaj("(AllTrim(FIELD->PRZED_HAND)=={8})", "TRIM(PRZED_HAND) = {8}");
  if (z(9)) {
    if (Filtr[8].toLogical()) {
      dodaj("(.NOT.Empty(FIELD->DORV_REF))", "TRIM(DORV_REF) <> ''");
    } else {
      dodaj("(Empty(FIELD->DORV_REF))", "TRIM(DORV_REF) = ''");
    }
  }
  return {platform::XqlDbfParse(wyrazenie, parametry), platform::XqlParse(sql, parametry)};
}

}  // namespace dorv
