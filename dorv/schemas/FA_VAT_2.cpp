// The FA(2) schema class: its constants; the writer and the reader are the FA(3) ones, in the FA(2)
// structure.
#include "dorv/schemas/FA_VAT_2.h"

#include "dorv/schemas/CzytnikFaktury.h"
#include "dorv/schemas/PisarzFaktury.h"

namespace dorv {

const platform::Date FA_VAT_2::prawidlowyOd = platform::Date::fromYmd(2023, 9, 1);
const platform::Date FA_VAT_2::prawidlowyDo = platform::Date::fromYmd(2026, 1, 31);

FA_VAT_2::FA_VAT_2(std::optional<int> rok, const std::optional<std::string>& symbol,
                   std::optional<int> miesiac, std::optional<long long> numer)
    : FakturaDokumentu(rok, symbol, miesiac, numer) {
  schema = "FA_VAT(2)_v1-0E.xsd";
  styleSheet = "FA_VAT(2)_v1-0E.xsl";
  nameSpace = "http://crd.gov.pl/wzor/2023/06/29/12648/";
  kodFormularza = "FA";
  kodSystemowy = "FA (2)";
  wersjaSchemy = "1-0E";
  wariantFormularza = "2";
  czytajZachowane();
}

void FA_VAT_2::wypelnijXml() { PisarzFaktury(*this, Struktura::FA2).pisz(); }

std::vector<PolaImportu> FA_VAT_2::importuj(const std::string& numerDorv,
                                            const std::optional<platform::Date>& data) {
  return CzytnikFaktury::importuj(*oXml, Struktura::FA2, numerDorv, data);
}

}  // namespace dorv
