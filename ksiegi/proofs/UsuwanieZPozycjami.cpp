// The deletion of a document with its items.
#include "ksiegi/proofs/UsuwanieZPozycjami.h"

#include <exception>

#include "platform/data/OdczytanyRekord.h"
#include "platform/services/Dialogs.h"

namespace ksiegi {

bool usunZPozycjami(int obszar, std::string_view tabelaPozycji, std::string_view warunek,
                    const platform::Params& parametry, const std::string& dokument,
                    std::string_view uzywany) {
  const std::string zapytanie = "FROM " + std::string(tabelaPozycji) + " WHERE " + std::string(warunek);
  try {
    platform::Transakcja transakcja;
    platform::Wybierz(obszar);
    // The items go by the key the list showed: a row renumbered since would lose its row and keep its items.
    const platform::OdczytanyRekord pokazany = platform::OdczytajRekord();
    if (!platform::RecLock()) {
      platform::Niepowodzenie("Nie można usunąć " + dokument + ": jest w tej chwili " + std::string(uzywany) +
                              " przez innego użytkownika.");
      return false;
    }
    if (platform::RekordZmieniony(pokazany)) {
      platform::RecUnlock();
      platform::Niepowodzenie("Nie można usunąć " + dokument +
                              ": w międzyczasie inny użytkownik zmienił dane tego dokumentu. Sprawdź go na "
                              "odświeżonej liście i usuń ponownie.");
      return true;
    }
    if (!platform::UsunRekord()) {
      platform::Niepowodzenie("Nie można usunąć " + dokument + ": jest w tej chwili " + std::string(uzywany) +
                              " przez innego użytkownika.");
      return false;
    }
    for (platform::KontekstZbioru q; q.zapytanie(zapytanie, parametry); q.zamknij()) {
      if (!platform::XqlDeleteRecord(tabelaPozycji)) {
        platform::Niepowodzenie("Nie można usunąć pozycji " + dokument + ".");
        return false;
      }
    }
    transakcja.commit();
  } catch (const std::exception& e) {
    platform::Niepowodzenie("Podczas usuwania " + dokument + ": " + e.what());
  }
  return true;
}

}  // namespace ksiegi
