// The side registers' deletion of a row.
#include "ksiegi/side-registers/UsunWybranaPozycje.h"

#include "platform/data/DataLayer.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/services/Dialogs.h"

namespace ksiegi {

namespace {

bool odmowaUsuniecia() {
  platform::Niepowodzenie(platform::PowodOdmowy() == platform::Odmowa::Usuniety
                              ? "Nie można usunąć pozycji: została już usunięta przez innego użytkownika."
                              : "Nie można usunąć pozycji: jest w tej chwili edytowana przez innego "
                                "użytkownika. Spróbuj ponownie, gdy tamten użytkownik skończy.");
  return false;
}

}  // namespace

bool UsunWybranaPozycje() {
  // The user confirmed the row as the list showed it: another user's correction saved since is not lost.
  const platform::OdczytanyRekord pokazany = platform::OdczytajRekord();
  if (!platform::RecLock()) return odmowaUsuniecia();
  if (platform::RekordZmieniony(pokazany)) {
    platform::RecUnlock();
    platform::Niepowodzenie(
        "Nie można usunąć pozycji: w międzyczasie inny użytkownik zmienił jej dane. Sprawdź ją na "
        "odświeżonej liście i usuń ponownie.");
    return false;
  }
  if (platform::UsunRekord()) return true;
  return odmowaUsuniecia();
}

}  // namespace ksiegi
