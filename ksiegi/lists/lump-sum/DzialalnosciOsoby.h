// The person's other businesses for the lump-sum sums: the company folders of the accounting year in
// the program's own "Dane" folder and in the accounting office's folder, and the switch that makes one
// of them the current company while its registers are built.
#pragma once

#include <string>
#include <vector>

#include "platform/services/HostContext.h"

namespace ksiegi {

class DzialalnosciOsoby {
 public:
  // The root folders (ending with '/') holding the accounting year's folder with its company table:
  // KatalogProgramu's "Dane", then each folder of KatalogBiura in name order. The company open is left
  // out whatever its folder is called: it is read on its own, once.
  static std::vector<std::string> katalogi();

  // While it lives, the business under that root folder is the current company (folders and company
  // record of the same accounting year); everything the host held is put back on every way out.
  class Przelaczenie {
   public:
    explicit Przelaczenie(const std::string& katalog);
    Przelaczenie(const Przelaczenie&) = delete;
    Przelaczenie& operator=(const Przelaczenie&) = delete;
    // Reads that business's company record and settings, as choosing the company does.
    void wybierzFirme();

   private:
    platform::HostScope zapis_;
  };
};

}  // namespace ksiegi
