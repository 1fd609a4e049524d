// The gross summed from the rate positions of the staged row, written directly: the writer would add
// it to what the field holds.
#include "ksiegi/import/text/KwotaZeStawek.h"

#include "ksiegi/import/PlanImportowania.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"

namespace ksiegi {

void uzupelnijKwoteZeStawek(PlanImportowania& okno) {
  namespace k = kolumny::IMPORT;
  okno.wybierz();
  if (!platform::FieldN(k::KWOTA).isZero()) return;
  platform::Decimal brutto;
  for (const platform::Column* c :
       {&k::NETTO22, &k::NETTO12, &k::NETTO07, &k::NETTO03, &k::NETTO0, &k::NETTO81, &k::NETTO82, &k::NETTO83,
        &k::NETTO84, &k::VAT22, &k::VAT12, &k::VAT07, &k::VAT03, &k::VAT81, &k::VAT82, &k::VAT83, &k::VAT84})
    brutto += platform::FieldN(*c);
  platform::FieldPut(k::KWOTA, brutto);
}

}  // namespace ksiegi
