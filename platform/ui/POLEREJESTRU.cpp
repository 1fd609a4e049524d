// The VAT registers the register field offers.
#include "platform/ui/POLEREJESTRU.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

constexpr std::array<std::string_view, 8> kOpisy{
    "Brak rejestru",
    "Sprzedaż",
    "Zakupy środków trwałych związane ze sprzedażą opodatkowaną",
    "Zakupy środków trwałych związane ze sprzedażą opodatkowaną i zwolnioną",
    "Zakupy środków trwałych związane ze sprzedażą zwolnioną",
    "Zakupy pozostałe związane ze sprzedażą opodatkowaną",
    "Zakupy pozostałe związane ze sprzedażą opodatkowaną i zwolnioną",
    "Zakupy pozostałe związane ze sprzedażą zwolnioną",
};

}  // namespace

POLEREJESTRU::POLEREJESTRU(Control& parent, Point position, std::optional<Size> size, bool lBezRejestru)
    : PoleZwijane(&parent, position, size) {
  for (int rejestr = lBezRejestru ? 0 : 1; rejestr < static_cast<int>(kOpisy.size()); ++rejestr) {
    addItem(opis(rejestr), rejestr);
  }
}

std::string POLEREJESTRU::opis(int rejestr) {
  return rejestr >= 0 && rejestr < static_cast<int>(kOpisy.size()) ? std::string(kOpisy[rejestr])
                                                                   : std::string();
}

void POLEREJESTRU::odswiez() { setEnabled(!bMoznaZmienicRodzajRejestru || bMoznaZmienicRodzajRejestru()); }

void POLEREJESTRU::dlaFiltru() {
  clear();
  addItem(opisFiltru(kWszystkieRejestry), kWszystkieRejestry);
  addItem(opisFiltru(kWszystkieZakupy), kWszystkieZakupy);
  for (int rejestr = 0; rejestr < static_cast<int>(kOpisy.size()); ++rejestr) addItem(opis(rejestr), rejestr);
}

std::string POLEREJESTRU::filtr(int wybor, bool sql) {
  const std::string kolumna = sql ? "[REJESTR]" : "FIELD->REJESTR";
  if (wybor == kWszystkieRejestry) return kolumna + (sql ? "<>0" : "#0");
  if (wybor == kWszystkieZakupy) return kolumna + ">=2";
  return kolumna + (sql ? "=" : "==") + std::to_string(wybor);
}

std::string POLEREJESTRU::opisFiltru(int wybor) {
  if (wybor == kWszystkieRejestry) return "Wszystkie rejestry VAT";
  if (wybor == kWszystkieZakupy) return "Wszystkie rejestry zakupów";
  return opis(wybor);
}

}  // namespace platform
