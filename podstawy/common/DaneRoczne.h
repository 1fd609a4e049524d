// The accounting years of the open company: one folder per year, named by the year, in the root data
// folder. Every answer reads the file system at the call, as other processes may add or remove years.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace podstawy {

class DaneRoczne {
 public:
  DaneRoczne() = delete;

  // Searching methods never look below this year.
  static constexpr int kPierwszyRok = 2000;

  static bool istnieje(int rok);
  static std::vector<int> dostepneLata();               // ascending; empty when the root cannot be listed
  static bool ostatniRok(std::optional<int> rok = {});  // true also when no year exists
  static int pobierzOstatniRok(std::optional<int> rok = {});
  static int pobierzPierwszyRok(std::optional<int> rok = {});
  static bool istniejaJakiekolwiekDane(std::optional<int> rok = {});

  // Years offered by wybierzRok: all, from a year on, or between two bounds (either may be left out).
  struct Zakres {
    std::optional<int> od;
    std::optional<int> doRoku;
  };
  // Lets the user choose one of the available years within the range and hands it to dalej. With no
  // year in range nothing is shown; with exactly one it is taken without asking. The window is modal
  // when lModalne; otherwise wybierzRok returns at once and dalej runs when the user confirms.
  static void wybierzRok(Zakres zakres = {}, const std::function<void(int)>& dalej = {},
                         bool lModalne = false, const std::string& cNapis = {});
  // The years wybierzRok offers, in order, and the one it selects first.
  static std::vector<int> lataWZakresie(const Zakres& zakres);
};

}  // namespace podstawy
