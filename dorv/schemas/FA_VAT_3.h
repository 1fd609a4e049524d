// The schema class of the published FA(3) e-invoice structure, in force from 1 February 2026: made for
// a stock document it writes that document's invoice; made without one it reads a received invoice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dorv/schemas/FakturaDokumentu.h"
#include "dorv/schemas/PolaImportu.h"

namespace dorv {

class FA_VAT_3 : public FakturaDokumentu {
 public:
  static const platform::Date prawidlowyOd;                 // 2026-02-01
  static const std::optional<platform::Date> prawidlowyDo;  // none

  // Without a year and symbol no table is touched (the registry makes such throw-away objects).
  FA_VAT_3(std::optional<int> rok = std::nullopt, const std::optional<std::string>& symbol = std::nullopt,
           std::optional<int> miesiac = std::nullopt, std::optional<long long> numer = std::nullopt);

  std::string className() const override { return "FA_VAT_3"; }

  // The staged documents of the received invoice held by the object (one, or two when the amounts not
  // subject to VAT are split off); throws with a Polish message naming what a damaged invoice lacks.
  std::vector<PolaImportu> importuj(const std::string& numerDorv = {},
                                    const std::optional<platform::Date>& data = {});

  // "KodKraju", "AdresL1" ("Brak" when street, house and flat give nothing) and "AdresL2" when any.
  static void dodajAdres(platform::XmlNode element, std::string_view kraj = {}, std::string_view ulica = {},
                         std::string_view dom = {}, std::string_view lokal = {},
                         std::string_view miejscowosc = {}, std::string_view kod = {});
  // The role of a further party by its name, compared exactly; any other name is described.
  static void rola(platform::XmlNode element, std::string_view nazwa, const platform::Decimal& udzial = {});
  // Key and value, the value cut into parts of 256 characters, each numbered in its key when several.
  static void dodatkowyOpis(platform::XmlNode element, std::string_view klucz, std::string_view wartosc,
                            std::string_view nrWiersza = {});

 protected:
  void wypelnijXml() override;
};

}  // namespace dorv
