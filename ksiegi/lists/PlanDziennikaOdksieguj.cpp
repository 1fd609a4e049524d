// Un-posting: the document on a DZIENNIK row moves back to WPISY, with the account's current settings
// on request. The move is one transaction inside the network section "Księgowanie dokumentów": copy and
// delete land together or not at all, and the refresh stamp is set only after the commit.
#include "ksiegi/lists/PlanDziennika.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using podstawy::FunkcjeKsiegowe;

bool PlanDziennika::odKsieguj(int obszar, std::optional<bool> bezPytania) {
  platform::Wybierz(obszar);
  if (obszar <= 0 || platform::Eof()) return false;
  if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() &&
      !platform::Pytanie("Dokument dotyczy okresu zamkniętego. Czy chcesz kontynuować?")) {
    return false;
  }
  if (!bezPytania.value_or(false) &&
      !platform::Pytanie(
          "Dokument " + platform::AllTrim(platform::FieldC(K::NUMER_DOK)) + " dla " +
          platform::AllTrim(platform::FieldC(K::NAZWA_SKR)) +
          " zostanie umieszczony w oknie wprowadzania dokumentów. Czy jesteś pewien, że chcesz "
          "odksięgować wybrany dokument?")) {
    return false;
  }
  std::optional<platform::Value> ksiega;
  std::string numerRej;
  platform::Value najem;
  {
    platform::KontekstZbioru konto;
    if (konto.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}",
                        {platform::host().RokKsiegowy, platform::FieldN(K::KONTO)})) {
      ksiega = platform::FieldGet(kolumny::KONTA::KSIEGA);
      numerRej = platform::FieldC(kolumny::KONTA::NUMER_REJ);
      najem = platform::FieldGet(kolumny::KONTA::NAJEM_TYP);
    }
  }
  platform::Wybierz(obszar);
  const bool noweUstawienia =
      ksiega && ksiega->isNumber() &&
      (ksiega->toNumber() != platform::FieldN(K::KSIEGA) ||
       platform::AllTrim(numerRej) != platform::AllTrim(platform::FieldC(K::NUMER_REJ)) ||
       najem.toNumber() != platform::FieldN(K::NAJEM_TYP)) &&
      platform::Pytanie(
          "Ustawienie konta księgowego zostało zmienione od czasu kiedy wprowadzony został ten "
          "dokument.\rCzy chcesz zastosować nowe ustawienia konta księgowego dla odksięgowanego "
          "dokumentu?");
  platform::WSekcjiSieciowej sekcja(kSekcja);
  if (!sekcja) return false;
  platform::Wybierz(obszar);
  const std::string numer = platform::AllTrim(platform::FieldC(K::NUMER_DOK));
  bool przeniesiony = false;
  {
    // The account's settings are written only with the move: a document that stays posted keeps its
    // own book column and register.
    platform::Transakcja transakcja;
    if (noweUstawienia && platform::RecLock()) {
      platform::FieldPut(K::KSIEGA, *ksiega);
      platform::FieldPut(K::NUMER_REJ, numerRej);
      platform::FieldPut(K::NAJEM_TYP, najem);
      platform::RecUnlock();
    }
    przeniesiony = FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY");
    if (przeniesiony) transakcja.commit();
  }
  if (!przeniesiony) {
    // The copy went back with the transaction: the document stays posted, and the user is told.
    platform::Wybierz(obszar);
    const bool usuniety = platform::PowodOdmowy() == platform::Odmowa::Usuniety;
    platform::Niepowodzenie("Nie udało się odksięgować dokumentu " + numer +
                            (usuniety
                                 ? ": dokument został w międzyczasie usunięty lub odksięgowany przez innego "
                                   "użytkownika."
                                 : ": dokument jest w tej chwili używany przez innego użytkownika. Dokument "
                                   "pozostał zaksięgowany."));
    return false;
  }
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  platform::Wybierz(obszar);
  return true;
}

}  // namespace ksiegi
