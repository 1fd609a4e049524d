// The numbering page's boxes and start numbers, and their store in the host and the company record.
#include "ksiegi/options/OpcjeNumeracji.h"

#include "ksiegi/options/KlasaStrony.h"
#include "platform/core/Words.h"
#include "platform/data/DaneFirmy.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEZAZNACZENIA.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

void OpcjeNumeracji::tworzPola(int& nY) {
  auto pole = [&](int y, const char* napis, const char* podpowiedz) {
    auto& box = add<platform::POLEZAZNACZENIA>(Point{10, y}, napis);
    box.selected = [this, &box] { zmien(box.checked(), box); };
    box.create(podpowiedz);
    return &box;
  };
  oMiesieczna =
      pole(nY, "Numeracja zaczyna się od początku każdego miesiąca/kwartału",
           "Zaznacz tę opcję jeśli chcesz, aby w każdym miesiącu/kwartale numeracja zaczynała się od "
           "numeru pierwszego");
  oCiagla = pole(nY - 30, "Numeracja ciągła od początku roku",
                 "Zaznacz tę opcję jeśli chcesz, aby numeracja była ciągła w trakcie całego roku księgowego");
  oWlasna =
      pole(nY - 60, "Numeracja według użytkownika",
           "Zaznacz tę opcję jeśli chcesz samodzielnie zdefiniować od którego numeru zaczynają się dokumenty "
           "w danych miesiącach (Należy podać odpowiednie numery w poniższych polach)");

  const auto& kwartalnie = platform::host().Ryczalt_KW;
  int kolumna = 1;
  int wiersz = 1;
  for (int miesiac = 1; miesiac <= 12; ++miesiac) {
    const int kwartal = (miesiac - 1) / 3 + 1;
    const bool wKwartale = kwartalnie[static_cast<size_t>(kwartal - 1)];
    platform::POLELICZBY* liczba = nullptr;
    if (!wKwartale || (miesiac - 1) % 3 == 0) {
      const int y = nY - 90 - (wiersz - 1) * 30;
      add<platform::Napis>(Point{10 + (kolumna - 1) * 200, y},
                           wKwartale ? platform::Kwartaly(kwartal) : platform::MiesiacE(miesiac));
      liczba = &add<platform::POLELICZBY>(Point{100 + (kolumna - 1) * 200, y}, Size{80, 20});
      if (++wiersz > 6) {
        wiersz = 1;
        ++kolumna;
      }
    } else {
      // The quarter's later months have no place of their own; their values ride along.
      liczba = &add<platform::POLELICZBY>(Point{0, 0}, Size{80, 20});
      liczba->disable();
      liczba->hide();
    }
    liczba->ustaw(5, 0, false);
    liczba->create();
    aMiesiac[static_cast<size_t>(miesiac - 1)] = liczba;
  }
}

void OpcjeNumeracji::zmien(bool zaznaczone, platform::POLEZAZNACZENIA& pole) {
  if (zaznaczone) {
    for (platform::POLEZAZNACZENIA* box : {oMiesieczna, oCiagla, oWlasna}) box->UstawDana(false);
  }
  pole.UstawDana(true);
  poZmianie();
}

void OpcjeNumeracji::poZmianie() {
  const bool wlasna = oWlasna->PobierzDana().toLogical();
  for (platform::POLELICZBY* liczba : aMiesiac) {
    if (liczba->isVisible()) liczba->setEnabled(wlasna);
  }
}

void OpcjeNumeracji::wczytaj() {
  const auto& h = platform::host();
  oMiesieczna->UstawDana(h.TypNumeracji == 0);
  oCiagla->UstawDana(h.TypNumeracji == 1);
  oWlasna->UstawDana(h.TypNumeracji == 2);
  for (size_t i = 0; i < aMiesiac.size(); ++i) aMiesiac[i]->UstawDana(h.NumeracjaMiesiaca[i]);
  poZmianie();
}

bool OpcjeNumeracji::zapisz() {
  auto& h = platform::host();
  const int typ = h.TypNumeracji;
  const auto numery = h.NumeracjaMiesiaca;
  if (oMiesieczna->PobierzDana().toLogical()) {
    h.TypNumeracji = 0;
  } else if (oCiagla->PobierzDana().toLogical()) {
    h.TypNumeracji = 1;
  } else if (oWlasna->PobierzDana().toLogical()) {
    h.TypNumeracji = 2;
  }
  for (size_t i = 0; i < aMiesiac.size(); ++i)
    h.NumeracjaMiesiaca[i] = static_cast<int>(aMiesiac[i]->PobierzDana().toInt());
  std::string blad;
  if (!platform::ZapiszNumeracje(blad)) {
    h.TypNumeracji = typ;
    h.NumeracjaMiesiaca = numery;
    platform::Niepowodzenie("Nie zapisano numeracji dokumentów.\r\n\r\n" + blad);
    return false;
  }
  return true;
}

namespace {

const platform::ClassRegistrar kRejestracja{
    KlasaStrony<OpcjeNumeracji>("OpcjeNumeracji").method("zmien", &OpcjeNumeracji::zmien)};

}  // namespace

}  // namespace ksiegi
