// The posting mark of a document, set under the row's lock.
#include "ksiegi/proofs/OznaczenieZaksiegowania.h"

#include "platform/services/Dialogs.h"

namespace ksiegi {

bool oznaczZaksiegowany(std::string_view tabela, const platform::Column& stan, std::string_view warunek,
                        const platform::Params& parametry, const OdmowaZaksiegowania& odmowa,
                        const platform::OdczytanyRekord& odczytany) {
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM " + std::string(tabela) + " WHERE " + std::string(warunek), parametry)) {
    platform::Niepowodzenie(odmowa.usuniety);
    return false;
  }
  const long long rekord = platform::XqlRecNo();
  platform::KontekstZbioru dokument;
  if (!dokument.otworz(tabela) || !platform::GoTo(rekord) || !platform::RecLock()) {
    platform::Niepowodzenie(odmowa.uzywany);
    return false;
  }
  if (platform::FieldN(stan).toLongLong() == 1) {
    platform::RecUnlock();
    platform::Niepowodzenie(odmowa.zaksiegowany);
    return false;
  }
  // The entry holds the amounts and dates it was filled with, not the document's present ones.
  if (platform::RekordZmieniony(odczytany)) {
    platform::RecUnlock();
    platform::Niepowodzenie(odmowa.zmieniony);
    return false;
  }
  platform::FieldPut(stan, 1);
  platform::RecUnlock();
  return true;
}

}  // namespace ksiegi
