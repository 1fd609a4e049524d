// The VAT period of a document row: its VAT year, month and date for the sales or purchase side, and
// the month pairs of a register row made to agree with its register.
#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/OkresVatWiersza.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

namespace k = kolumny::EWIDVAT;

namespace {

int liczba(const platform::Column& c) {
  return platform::IsFieldVar(c) ? static_cast<int>(platform::FieldN(c).toLongLong()) : 0;
}

}  // namespace

int EwidencjaVat::miesiacVAT(const std::optional<std::string>& strona) {
  return OkresVatWiersza().miesiacVAT(OkresVatWiersza::strona(strona));
}

platform::Date EwidencjaVat::dataVAT(const std::optional<std::string>& strona) {
  return OkresVatWiersza().dataVAT(OkresVatWiersza::strona(strona));
}

int EwidencjaVat::rokVat(std::optional<int> rok, const std::optional<std::string>& strona) {
  return OkresVatWiersza().rokVat(rok, OkresVatWiersza::strona(strona));
}

platform::Date EwidencjaVat::dataZaliczeniaDoVAT(const std::optional<std::string>& strona) {
  const OkresVatWiersza okres;
  const int miesiac = okres.miesiacVAT(OkresVatWiersza::strona(strona));
  const int rok = okres.rokVat(std::nullopt, OkresVatWiersza::strona(strona));
  // A row without a VAT month or year has no such day: the empty date.
  if (miesiac < 1 || miesiac > 12 || rok < 1) return {};
  return platform::PierwszyDzienMiesiaca(rok, miesiac);
}

void EwidencjaVat::ustalMiesiacVAT() { ustalMiesiacVAT(rodzajTypu(typ)); }

void EwidencjaVat::ustalMiesiacVAT(Rodzaj rodzaj) {
  const platform::Column* miesiacStrony = nullptr;
  const platform::Column* rokStrony = nullptr;
  if (rodzaj == Rodzaj::Sprzedazy) {
    miesiacStrony = &k::MIES_VAT_D;
    rokStrony = &k::ROK_VAT_D;
  } else if (rodzaj == Rodzaj::Zakupow) {
    miesiacStrony = &k::MIES_VAT_O;
    rokStrony = &k::ROK_VAT_O;
  } else {
    return;
  }
  if (liczba(*miesiacStrony) != 0) {
    platform::FieldPut(k::MIES_VAT, platform::FieldN(*miesiacStrony));
    platform::FieldPut(k::ROK_VAT, platform::FieldN(*rokStrony));
  } else if (liczba(k::MIES_VAT) != 0) {
    platform::FieldPut(*miesiacStrony, platform::FieldN(k::MIES_VAT));
    platform::FieldPut(*rokStrony, platform::FieldN(k::ROK_VAT));
  }
}

}  // namespace ksiegi
