#include "ksiegi/import/ZajecieWiersza.h"

namespace ksiegi {

ZajecieWiersza::~ZajecieWiersza() {
  try {
    zwolnij();
  } catch (...) {
    // a closing company has taken its areas already
  }
}

bool ZajecieWiersza::zajmij(long long rekord) {
  zwolnij();
  const int poprzedni = platform::Wybrany();
  poprzedni_ = poprzedni;
  const int obszar = platform::OtworzZbior("IMPORT");
  if (obszar <= 0) {
    platform::Wybierz(poprzedni);
    return false;
  }
  obszar_ = obszar;
  if (!platform::GoTo(rekord)) {
    odmowa_ = platform::Odmowa::Usuniety;
  } else if (!platform::RecLock()) {
    odmowa_ = platform::PowodOdmowy();
  } else {
    platform::Wybierz(poprzedni);
    return true;
  }
  zamknij();
  platform::Wybierz(poprzedni);
  return false;
}

bool ZajecieWiersza::usun() {
  if (obszar_ <= 0) return false;
  const int poprzedni = platform::Wybrany();
  const int obszar = obszar_;
  platform::Wybierz(obszar_);
  const bool usuniety = platform::UsunRekord();
  if (!usuniety) odmowa_ = platform::PowodOdmowy();
  zamknij();
  platform::Wybierz(poprzedni == obszar ? poprzedni_ : poprzedni);
  return usuniety;
}

void ZajecieWiersza::zwolnij() {
  if (obszar_ <= 0) return;
  const int poprzedni = platform::Wybrany();
  const int obszar = obszar_;
  zamknij();
  // Selected to write, the claim gives the selection back to the area selected when it was taken.
  platform::Wybierz(poprzedni == obszar ? poprzedni_ : poprzedni);
}

void ZajecieWiersza::zamknij() {
  // Closing writes what was put and lets go of the area's one row; the claim ends even when it throws.
  const int obszar = obszar_;
  obszar_ = 0;
  platform::Wybierz(obszar);
  platform::ZamknijZbior();
}

}  // namespace ksiegi
