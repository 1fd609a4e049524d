// The payments button of a document's preview: pressed, it tells what the document is to be paid, what
// was paid and what remains, from the settled rows of the document's year.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Date.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace ksiegi {

class PrzyciskZaplat : public platform::PROSTYPRZYCISK {
 public:
  PrzyciskZaplat(platform::Control& parent, platform::Point position, std::optional<platform::Size> size);
  std::string className() const override { return "PrzyciskZaplat"; }

  // The document whose payments are shown: its booking year, contractor, number, date and currency.
  struct DaneDokumentu {
    int rokKsiegowy = 0;
    std::string kontrahent;
    std::string numerDokumentu;
    platform::Date dataDokumentu;
    std::string waluta;
  };
  std::function<DaneDokumentu()> bDaneDokumentu;

 private:
  void pokazZaplaty() const;
};

}  // namespace ksiegi
