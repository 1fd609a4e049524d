// Each reader fed its sample files changed at random from a fixed seed (bytes replaced by the formats'
// own separators and quotes, cut out, doubled, the file cut short), on both backends: no crash, every
// failure a Polish message naming the file, no staged row left locked, and nothing staged twice.
#include <gtest/gtest.h>

#include "FirmaImportu.h"

namespace ksiegi::testy {
namespace {

class MutacjeCzytnikowTest : public FirmaImportu {};

TEST_P(MutacjeCzytnikowTest, ChangedFilesFailCleanly) {
  importujZmienione(
      KSIEGI_TESTDATA,
      {{"ini/faktury.ini"},
       {"csv/przecinki.csv"},
       {"csv/sredniki.csv"},
       {"epp/dokumenty-1250.epp"},
       {"smallbusiness/faktury.txt"},
       {"symfonia/faktury.txt"},
       {"kadry/lista.txt", false},  // the payroll reader counts lines, each a row per book column
       {"klasyka/dokumenty-mazovia.txt"},
       {"raporty/uber.csv"},
       {"raporty/transport.csv"},
       {"raporty/allegro.csv"},
       {"raporty/amazon.csv"}},
      "\",;=[]\r\n\t0123456789.-\xff\xc5");
}

KSIEGI_BOTH_BACKENDS(MutacjeCzytnikowTest);

}  // namespace
}  // namespace ksiegi::testy
