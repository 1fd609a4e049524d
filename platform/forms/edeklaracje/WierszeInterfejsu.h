// The pane of rows that the e-declaration sending window shows for the chosen declaration: rows of labels
// and rows of value boxes, each box with an optional mark whether its value is correct. A declaration
// and its parts fill it (WypelnijWierszeIntefejsu).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class WierszeInterfejsu {
 public:
  struct Element {
    int x = 0;
    int szerokosc = 0;  // 0 for a label
    std::string tekst;
    std::optional<bool> poprawne;  // a value box's mark; none for labels and boxes without one
    bool operator==(const Element&) const = default;
  };
  struct Wiersz {
    bool opisy = true;  // a row of labels, else of value boxes
    std::vector<Element> elementy;
    bool operator==(const Wiersz&) const = default;
  };

  void NowyWierszOpisu() { wiersze_.push_back({true, {}}); }
  void DodajOpis(int x, std::string tekst);
  void NowyWierszPola() { wiersze_.push_back({false, {}}); }
  void DodajPole(int x, int szerokosc, std::string wartosc, std::optional<bool> poprawne = std::nullopt);

  const std::vector<Wiersz>& wiersze() const { return wiersze_; }
  // One line per row: labels as they stand, boxes as [value] with "!" after a box marked not correct.
  std::vector<std::string> jakoTekst() const;

 private:
  Wiersz& biezacy(bool opisy);
  std::vector<Wiersz> wiersze_;
};

}  // namespace platform
