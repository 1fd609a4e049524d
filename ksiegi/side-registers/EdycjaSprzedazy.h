// The item editor of the sales record: a day's takings, not documented and documented, a note and, where
// the company keeps sub-registers, the entry's one (the title names it).
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

class EdycjaSprzedazy : public platform::OknoEdycji {
 public:
  enum PoleSprzedazy : int { kData = 1, kNieudokumentowana, kUdokumentowana, kUwagi, kEwidencja };

  EdycjaSprzedazy(std::string title, int workArea, long long recNo, platform::PROSTAPRZEGLADARKA* browser);
  std::string className() const override { return "EdycjaSprzedazy"; }

  void TworzPola() override;
  void WypelnijPola() override;
  bool PolaWypelnione() override;
  // The title, and the sub-register after it in brackets unless the entry has none.
  void zmianaNumeruEwidencji();
  // The sub-register chosen: 0 without sub-registers or for "<Brak ewidencji>", none for all of them.
  podstawy::SelektorEwidencji numerEwidencji() const;

 private:
  std::string cTitle;
};

}  // namespace ksiegi
