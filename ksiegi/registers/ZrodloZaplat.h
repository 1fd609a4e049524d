// Where a cash-method build takes a document's earlier payments from: the payments its walk read, while
// the walk lasts, the payments table otherwise.
#pragma once

#include <string>
#include <utility>

#include "ksiegi/registers/ZaplatyDokumentow.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class ZrodloZaplat {
 public:
  // The payments read by a walk (nullptr: the table) answer until the guard goes, however the walk ends.
  class Na {
   public:
    Na(ZrodloZaplat& zrodlo, const ZaplatyDokumentow* zaplaty) : zrodlo_(zrodlo) {
      zrodlo_.zaplaty_ = zaplaty;
    }
    ~Na() { zrodlo_.zaplaty_ = nullptr; }
    Na(const Na&) = delete;
    Na& operator=(const Na&) = delete;

   private:
    ZrodloZaplat& zrodlo_;
  };

  // As ZaplatyOkresu::zaplatyDokumentu.
  std::pair<ZaplatyDokumentow::Zaplaty, platform::Decimal> zaplatyDokumentu(
      int rok, const std::string& nazwaSkr, const std::string& numerDok, const platform::Date& dataDok,
      const platform::Date& dataZaplaty, const platform::Decimal& kwota,
      bool nieWczesniejNizDokument = false) const;

 private:
  const ZaplatyDokumentow* zaplaty_ = nullptr;
};

}  // namespace ksiegi
