// Bringing a found document into view: the list window that holds its table is opened and its browser
// moved to the document's row. Finders of linked documents (stock documents of an accounting
// document ...) derive from it and supply the search and the choice among several.
#pragma once

#include <vector>

#include "podstawy/common/OdnosnikDokumentu.h"

namespace podstawy {

class WyszukajDokument {
 public:
  virtual ~WyszukajDokument() = default;
  // Finds the documents linked to the current row and shows them; true when one was shown or offered.
  virtual bool wyszukaj() = 0;
  // Lets the user pick one of several and shows it with pokaz.
  virtual void wybierz(const std::vector<OdnosnikDokumentu>& dokumenty) = 0;
  // Opens the list window of the document's table (WPISY, DZIENNIK or OBROTYD) and moves its browser to
  // the document; a reference to any other table shows nothing.
  static void pokaz(const OdnosnikDokumentu& dokument);
};

}  // namespace podstawy
