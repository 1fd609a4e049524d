// Whether the current row concerns a closed period or a month of suspension: by its booking date and,
// for a row of the VAT registers, by the VAT periods of its purchase and sales sides.
#include <optional>
#include <string>

#include "ksiegi/ports/EwidencjaVat.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/Host.h"
#include "podstawy/common/Wiersz.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

using platform::Date;
namespace w = wiersz;

namespace {

// The first day of the VAT period of one side ("Z" purchase, "S" sales), asked of the VAT register
// builder; the empty date when the side's year and month name no month.
Date dataVat(std::string_view strona) {
  namespace vat = ksiegi::ports::EwidencjaVat;
  const int rok = vat::rokVat(std::nullopt, std::string(strona));
  const int miesiac = vat::miesiacVAT(std::string(strona));
  return Date::tryFromYmd(rok, miesiac, 1).value_or(Date());
}

bool slad(std::string_view etykieta, const Date& data) {
  if (platform::Diagnostyka::wlaczona) {
    platform::Diagnostyka::trace(std::string(etykieta) + platform::FormatujDate(data, "DD.MM.RRRR"));
  }
  return true;
}

struct StronaVat {
  std::string_view strona;
  std::string_view etykieta;
};
constexpr StronaVat kStrony[] = {{"Z", "Data VAT naliczony "}, {"S", "Data VAT należny "}};

}  // namespace

bool FunkcjeKsiegowe::dotyczyOkresuZamknietego() {
  // As stored now: another process of the company may have closed or reopened the books meanwhile.
  const Date zamkniecie = ustawieniaFirmy().aktualna(platform::ustawienia::ZAMK_DATA).toDate();
  if (zamkniecie.isEmpty()) return false;
  const Date ksiegowanie = dataKsiegowania();
  if (zamkniecie >= ksiegowanie) return slad("Data księgowania ", ksiegowanie);
  if (w::liczba(kolumny::DZIENNIK::REJESTR) == 0) return false;
  for (const auto& [strona, etykieta] : kStrony) {
    const Date vat = dataVat(strona);
    if (!vat.isEmpty() && zamkniecie >= vat) return slad(etykieta, vat);
  }
  return false;
}

bool FunkcjeKsiegowe::dotyczyOkresuZawieszonego() {
  const auto& f = firma();
  if (!f.ZAWIESZONA()) return false;
  const auto zawieszona = [&](const Date& d) {
    return !d.isEmpty() && d.year() == rokKsiegowy() && f.ZAWIESZONA(d.month());
  };
  const Date ksiegowanie = dataKsiegowania();
  if (zawieszona(ksiegowanie)) return slad("Data księgowania ", ksiegowanie);
  if (w::liczba(kolumny::DZIENNIK::REJESTR) == 0) return false;
  for (const auto& [strona, etykieta] : kStrony) {
    const Date vat = dataVat(strona);
    if (zawieszona(vat)) return slad(etykieta, vat);
  }
  return false;
}

}  // namespace podstawy
