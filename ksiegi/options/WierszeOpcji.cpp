// The labelled drop-down row of the option pages.
#include "ksiegi/options/WierszeOpcji.h"

#include "platform/ui/Napis.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi {

// Adds a label and a drop-down to the page. The items and the starting value are set before the
// list is created, and the returned reference lets the page go on working with the list.
platform::PoleZwijane& ListaOpcji(platform::Control& strona, int nY, std::string napis,
                                  std::initializer_list<PozycjaListy> pozycje, std::string_view domyslna) {
  strona.add<platform::Napis>(platform::Point{10, nY}, std::move(napis));
  // For nY 300 the list spans 120 to 320, so its top lies 20 above the row.
  auto& lista = strona.add<platform::PoleZwijane>(platform::Point{260, nY - 180}, platform::Size{300, 200});
  for (const auto& [tekst, wartosc] : pozycje) lista.addItem(std::string(tekst), std::string(wartosc));
  lista.UstawDana(std::string(domyslna));
  lista.create();
  return lista;
}

}  // namespace ksiegi
