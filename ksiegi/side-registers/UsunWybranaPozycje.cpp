// The side registers' deletion of a row.
#include "ksiegi/side-registers/UsunWybranaPozycje.h"

#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"

namespace ksiegi {

bool UsunWybranaPozycje() {
  if (platform::UsunRekord()) return true;
  platform::Niepowodzenie(platform::PowodOdmowy() == platform::Odmowa::Usuniety
                              ? "Nie można usunąć pozycji: została już usunięta przez innego użytkownika."
                              : "Nie można usunąć pozycji: jest w tej chwili edytowana przez innego "
                                "użytkownika. Spróbuj ponownie, gdy tamten użytkownik skończy.");
  return false;
}

}  // namespace ksiegi
