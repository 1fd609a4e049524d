// The deletion of a document with its items.
#include "ksiegi/proofs/UsuwanieZPozycjami.h"

#include <exception>

#include "platform/services/Dialogs.h"

namespace ksiegi {

bool usunZPozycjami(int obszar, std::string_view tabelaPozycji, std::string_view warunek,
                    const platform::Params& parametry, const std::string& dokument,
                    std::string_view uzywany) {
  const std::string zapytanie = "FROM " + std::string(tabelaPozycji) + " WHERE " + std::string(warunek);
  try {
    platform::Transakcja transakcja;
    platform::Wybierz(obszar);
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
