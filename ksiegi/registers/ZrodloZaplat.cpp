/*
 * Forwards a lookup of a document's earlier payments to one of two sources, keeping no payments or
 * results of its own.
 */
#include "ksiegi/registers/ZrodloZaplat.h"

#include "ksiegi/registers/ZaplatyOkresu.h"

namespace ksiegi {

std::pair<ZaplatyDokumentow::Zaplaty, platform::Decimal> ZrodloZaplat::zaplatyDokumentu(
    int rok, const std::string& nazwaSkr, const std::string& numerDok, const platform::Date& dataDok,
    const platform::Date& dataZaplaty, const platform::Decimal& kwota, bool nieWczesniejNizDokument) const {
  // The pointer is tested on each call, so the source changes as soon as a guard sets or clears
  // it. When it is set, an empty answer is returned as it is, with no second try here in the
  // table.
  return zaplaty_ ? zaplaty_->zaplatyDokumentu(ZaplatyDokumentow::klucz(rok, nazwaSkr, numerDok, dataDok),
                                               dataZaplaty, kwota, nieWczesniejNizDokument)
                  : ZaplatyOkresu::zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, dataZaplaty, kwota,
                                                    nieWczesniejNizDokument);
}

}  // namespace ksiegi
