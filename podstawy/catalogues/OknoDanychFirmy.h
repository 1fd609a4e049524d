// The company's own data for the accounting year (FIRMA): name, address, NIP, whether it is a VAT
// payer, keeps the tax book or pays the lump sum, and the cash methods. Saved, the open company is read
// again, so the books follow at once.
#pragma once

#include "platform/ui/OknoEdycji.h"

namespace podstawy {

class OknoDanychFirmy : public platform::OknoEdycji {
 public:
  OknoDanychFirmy();
  std::string className() const override { return "OknoDanychFirmy"; }
  void TworzPola() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

 protected:
  void poZapisie() override;
};

}  // namespace podstawy
