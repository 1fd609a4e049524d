#include "ksiegi/registers/ZrodloZaplat.h"

#include "ksiegi/registers/ZaplatyOkresu.h"

namespace ksiegi {

std::pair<ZaplatyDokumentow::Zaplaty, platform::Decimal> ZrodloZaplat::zaplatyDokumentu(
    int rok, const std::string& nazwaSkr, const std::string& numerDok, const platform::Date& dataDok,
    const platform::Date& dataZaplaty, const platform::Decimal& kwota) const {
  return zaplatyDokumentu(ZaplatyDokumentow::klucz(rok, nazwaSkr, numerDok, dataDok), rok, nazwaSkr, numerDok,
                          dataDok, dataZaplaty, kwota);
}

std::pair<ZaplatyDokumentow::Zaplaty, platform::Decimal> ZrodloZaplat::zaplatyDokumentu(
    const ZaplatyDokumentow::Dokument& dokument, int rok, const std::string& nazwaSkr,
    const std::string& numerDok, const platform::Date& dataDok, const platform::Date& dataZaplaty,
    const platform::Decimal& kwota) const {
  return zaplaty_ ? zaplaty_->zaplatyDokumentu(dokument, dataZaplaty, kwota)
                  : ZaplatyOkresu::zaplatyDokumentu(rok, nazwaSkr, numerDok, dataDok, dataZaplaty, kwota);
}

const ZaplatyDokumentow::Zaplaty* ZrodloZaplat::zaplaty(const ZaplatyDokumentow::Dokument& dokument) const {
  return zaplaty_ ? &zaplaty_->zaplaty(dokument) : nullptr;
}

}  // namespace ksiegi
