// Removing staged rows without entering them: one after a question, or all of them; a row goes under
// its lock, and its attachments only once the row is gone.
#include <string>

#include "ksiegi/import/KlientPortalu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/ZajecieWiersza.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/OknoZZalacznikami.h"

namespace ksiegi {

namespace k = kolumny::IMPORT;

namespace {

constexpr const char* kOtwartyWEdytorze = "jest otwarty w oknie dokumentu";

// The current row and then its attachments; false when another user holds the row. The row is claimed
// alone: a refusal lets go of nothing the open editors claim.
bool usunWiersz() {
  const std::string id =
      ZalacznikiDokumentow::identyfikator(platform::FieldC(k::NUMER_DOK), platform::FieldC(k::UID));
  ZajecieWiersza zajecie;
  if (!zajecie.zajmij(platform::RecNo())) return zajecie.odmowa() == platform::Odmowa::Usuniety;
  if (!zajecie.usun()) return false;
  if (!id.empty())
    platform::OknoZZalacznikami::usunWszystkieZalaczniki(ZalacznikiDokumentow::kRodzaj, true, id);
  return true;
}

}  // namespace

bool PlanImportowania::usun(bool bezPytania, bool powiadomPortal) {
  wybierz();
  if (platform::Eof()) return false;
  const std::string numer = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
  const long long uidSync = platform::FieldN(k::UID_SYNC).toLongLong();
  // Its editor would end a row gone: a cancelled document would be neither staged nor in the books.
  if (otwartyWEdytorze(platform::RecNo())) {
    platform::Niepowodzenie("Nie można usunąć importowanego dokumentu " + numer + ": " + kOtwartyWEdytorze +
                            ".");
    return false;
  }
  if (!bezPytania &&
      !platform::Pytanie("Czy jesteś pewien, że chcesz usunąć importowany dokument " + numer + "?"))
    return false;
  if (usunWiersz()) {
    // Only a document the portal gave is the portal's business.
    if (powiadomPortal && uidSync != 0 && KlientPortalu::biezacy())
      KlientPortalu::biezacy()->usunDokument(uidSync);
    return true;
  }
  platform::Niepowodzenie("Nie można usunąć importowanego dokumentu " + numer +
                          ": wprowadza go teraz inny użytkownik.");
  return false;
}

long long PlanImportowania::wyczysc() {
  wybierz();
  // Every staged row goes, not only those the window's filter shows.
  platform::KontekstZbioru wszystkie;
  if (!wszystkie.otworz("IMPORT")) return 0;
  platform::GoTop();
  if (platform::Eof()) return 0;
  if (!platform::Pytanie("Czy jesteś pewien, że chcesz usunąć wszystkie importowane dokument?")) return 0;
  long long usuniete = 0;
  for (platform::GoTop(); !platform::Eof(); platform::GoTop()) {
    const std::string numer = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
    const long long uidSync = platform::FieldN(k::UID_SYNC).toLongLong();
    const bool wEdytorze = otwartyWEdytorze(platform::RecNo());
    if (wEdytorze || !usunWiersz()) {
      // A row held by another user or by an open editor ends the clearing: what stays is said.
      long long zostaje = 0;
      for (platform::GoTop(); !platform::Eof(); platform::Skip()) ++zostaje;
      platform::GoTop();
      platform::Niepowodzenie("Nie można usunąć importowanego dokumentu " + numer + ": " +
                              (wEdytorze ? kOtwartyWEdytorze : "wprowadza go teraz inny użytkownik") +
                              ". W importowanych dokumentach pozostało " + std::to_string(zostaje) + " dok.");
      break;
    }
    ++usuniete;
    if (uidSync != 0 && KlientPortalu::biezacy()) KlientPortalu::biezacy()->usunDokument(uidSync);
  }
  wszystkie.zamknij();
  // The list is read anew under the filter the window keeps.
  aktualizujFiltr();
  return usuniete;
}

}  // namespace ksiegi
