// Copying a document row to another document table (posting, reversal) and moving it (un-posting).
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy {

bool FunkcjeKsiegowe::copyRecord(std::string_view zrodlo, std::string_view cel, bool zamknij) {
  const int obszarZrodla = platform::Wybrany();
  int obszarCelu = -1;
  try {
    obszarCelu = platform::OtworzZbior(cel);
  } catch (const platform::DataError&) {
    // an unknown table: nothing is copied, as with one that cannot be opened
  }
  platform::Wybierz(obszarZrodla);
  if (obszarCelu <= 0) return false;
  // The memos are read by the source's own rules (on the server by the row's ID), not copied plainly.
  const std::string notatki = NOTATKI(std::nullopt, zrodlo);
  const std::string opisKdbr = OPIS_KDBR(std::nullopt, zrodlo);
  if (!platform::CopyRecord(obszarZrodla, obszarCelu,
                            {std::string(kolumny::DZIENNIK::NOTATKI.name()),
                             std::string(kolumny::DZIENNIK::OPIS_KDBR.name())})) {
    platform::Wybierz(obszarCelu);
    platform::ZamknijZbior();
    platform::Wybierz(obszarZrodla);
    return false;
  }
  platform::Wybierz(obszarCelu);
  if (!notatki.empty()) NOTATKI(notatki, cel);
  if (!opisKdbr.empty()) OPIS_KDBR(opisKdbr, cel);
  if (zamknij) {
    platform::RecUnlock();
    platform::ZamknijZbior();
    platform::Wybierz(obszarZrodla);
  }
  return true;
}

bool FunkcjeKsiegowe::moveRecord(std::string_view zrodlo, std::string_view cel) {
  const int obszar = platform::Wybrany();
  platform::Transakcja transakcja;
  // Locked first, which reads it again: the copy is of the row as stored now, not as a list last read it.
  if (!platform::RecLock()) return false;
  if (copyRecord(zrodlo, cel, true)) {
    platform::Wybierz(obszar);
    if (platform::XqlDeleteRecord(zrodlo)) {
      transakcja.commit();
      return true;
    }
  }
  // The transaction takes the copy back; the row stays, and others may edit it again.
  platform::Wybierz(obszar);
  platform::RecUnlock();
  return false;
}

}  // namespace podstawy
