// The duplicate search of a whole year at once: the documents of DZIENNIK and WPISY of the year and the
// year before read in one pass each and filed by what the company's DUPL_* settings compare, so that
// testing a document costs a lookup instead of four queries over the year. What it finds for a
// document is what SprawdzDuplikat::sprawdz finds (the same test, the same order, the same cut after
// ten descriptions), as long as the tables are not changed in between.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "podstawy/documents/SprawdzDuplikat.h"

namespace podstawy {

class IndeksDuplikatow {
 public:
  explicit IndeksDuplikatow(int rok);

  // Fills test.aPowtorzony and test.aDuplikaty as test.sprawdz() would; a test of another year than the
  // index's is searched by its queries.
  const std::vector<std::string>& sprawdz(SprawdzDuplikat& test) const;

 private:
  struct Zbior {
    int rok;
    std::string tabela;
    std::vector<WierszDuplikatu> wiersze;
  };
  std::string klucz(const WierszDuplikatu& w) const;
  std::string klucz(const SprawdzDuplikat& test) const;

  int rok_;
  bool szukaj_ = true;  // the settings leave nothing to search by
  bool numer_, numerDokladny_, skrot_, nip_, nipDokladny_, data_, kwota_;
  std::vector<Zbior> zbiory_;  // in the order the search walks them
  std::unordered_map<std::string, std::vector<std::pair<size_t, size_t>>> wgKlucza_;  // (set, row), in order
};

}  // namespace podstawy
