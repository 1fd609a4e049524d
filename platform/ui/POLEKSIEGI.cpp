// The rows of the tax-book layouts: the columns of the published book forms as the entry form splits
// a document over them.
#include "platform/ui/POLEKSIEGI.h"

namespace platform {

const std::vector<POLEKSIEGI::Wiersz>& POLEKSIEGI::typKsiazki(int uklad) {
  // Layout 1 has the column of representation and advertising costs; layouts 3 and 4 the column of
  // research and development costs, which is in neither split (it repeats a cost of another column).
  // Column "Inne" follows the cost total: it is a cost the total leaves out.
  static const auto wiersze = [](bool reprezentacja, bool badania, const char* zakup) {
    std::vector<Wiersz> w = {{"", false, false, false},
                             {"Sprzedaż towarów i usług", true, true, false},
                             {"Pozostałe przychody", true, true, false},
                             {"Razem przychód", false, true, false},
                             {zakup, true, false, true},
                             {"Koszty uboczne zakupu", true, false, true}};
    if (reprezentacja) w.push_back({"Koszty reprezentacji i reklamy", true, false, true});
    w.push_back({"Wynagrodzenia w gotówce i w naturze", true, false, true});
    w.push_back({"Pozostałe wydatki", true, false, true});
    w.push_back({"Razem wydatki", false, false, true});
    w.push_back({"Inne", true, false, true});
    if (badania) w.push_back({"Koszty działalności badawczo-rozwojowej", true, false, false});
    return w;
  };
  static const std::vector<Wiersz> k1 = wiersze(true, false, "Zakup towarów handlowych i materiałów");
  static const std::vector<Wiersz> k2 = wiersze(false, false, "Zakup towarów handlowych i materiałów");
  static const std::vector<Wiersz> k3 = wiersze(false, true, "Zakup towarów handlowych i materiałów");
  static const std::vector<Wiersz> k4 =
      wiersze(false, true, "Zakup materiałów (surowców) i towarów handlowych");
  static const std::vector<Wiersz> brak;
  switch (uklad) {
    case 1:
      return k1;
    case 2:
      return k2;
    case 3:
      return k3;
    case 4:
      return k4;
    default:
      return brak;
  }
}

}  // namespace platform
