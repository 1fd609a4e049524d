// The FA(1) schema class: its constants; the writer is FA(2)'s stages in the FA(1) structure.
#include "dorv/schemas/FA_VAT_1.h"

#include "dorv/schemas/PisarzFaktury.h"
#include "platform/services/Dialogs.h"

namespace dorv {

FA_VAT_1::FA_VAT_1(std::optional<int> rok, const std::optional<std::string>& symbol,
                   std::optional<int> miesiac, std::optional<long long> numer)
    : FakturaDokumentu(rok, symbol, miesiac, numer) {
  schema = "FA_VAT(1)_v1-0E.xsd";
  nameSpace = "http://crd.gov.pl/wzor/2021/11/29/11089/";
  kodFormularza = "FA";
  kodSystemowy = "FA (1)";
  wersjaSchemy = "1-0E";
  wariantFormularza = "1";
  czytajZachowane();
}

void FA_VAT_1::wypelnijXml() { PisarzFaktury(*this, Struktura::FA1).pisz(); }

std::vector<PolaImportu> FA_VAT_1::importuj(const std::string&, const std::optional<platform::Date>&) {
  platform::Niepowodzenie("Wczytywanie z plików FA_VAT_1 jest nie obsługiwane");
  return {};
}

}  // namespace dorv
