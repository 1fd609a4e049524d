// Each XML reader fed its sample files changed at random from a fixed seed (bytes replaced by markup,
// digits and separators, cut out, doubled, the file cut short), on both backends: no crash, every
// failure a Polish message naming the file, no staged row left locked, nothing staged twice.
#include <gtest/gtest.h>

#include "ksiegi/import/tests/FirmaImportu.h"

namespace ksiegi::testy {
namespace {

class MutacjeCzytnikowXmlTest : public FirmaImportu {};

TEST_P(MutacjeCzytnikowXmlTest, ChangedFilesFailCleanly) {
  importujZmienione(KSIEGI_TESTDATA,
                    {{"optima/dokumenty-1250.xml"},
                     {"optima/dokumenty-utf8.xml"},
                     {"fakturownia/faktury-1250.xml"},
                     {"raks/dokumenty-1250.xml"},
                     {"raksr3/faktury-utf8.xml"},
                     {"sage/dokumenty-1250.xml"},
                     {"xml01/sprzedaz-1250.xml"},
                     {"wapro/eksport-1250.xml"},
                     {"skyshop/faktury-1250.xml"},
                     {"skyshop/zamowienia-utf8.xml"}},
                    "<>/\"'&;=.,-0123456789 \xc5\xff");
}

KSIEGI_BOTH_BACKENDS(MutacjeCzytnikowXmlTest);

}  // namespace
}  // namespace ksiegi::testy
