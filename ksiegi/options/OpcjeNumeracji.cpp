// The numbering page's boxes and start numbers, and their store in the host and the company record.
#include "ksiegi/options/OpcjeNumeracji.h"

#include "ksiegi/options/KlasaStrony.h"
#include "platform/core/Words.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLEZAZNACZENIA.h"

namespace ksiegi {

using platform::Point;
using platform::Size;

namespace {

namespace F = kolumny::FIRMA;

// The months' start numbers in the company record, January first.
const std::array<const platform::Column*, 12> kNumery{
    &F::NUMER_M01, &F::NUMER_M02, &F::NUMER_M03, &F::NUMER_M04, &F::NUMER_M05, &F::NUMER_M06,
    &F::NUMER_M07, &F::NUMER_M08, &F::NUMER_M09, &F::NUMER_M10, &F::NUMER_M11, &F::NUMER_M12};

}  // namespace

void OpcjeNumeracji::tworzPola(int& nY) {
  // Builds one of the three boxes. Its handler keeps a reference to the box and passes it to zmien
  // with the state the box has after the click, so the box has to live as long as the handler
  // does.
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

  // One flag for each quarter. Quarters may differ, so a year can mix monthly fields with
  // quarterly ones.
  const auto& kwartalnie = platform::host().Ryczalt_KW;
  int kolumna = 1;
  int wiersz = 1;
  for (int miesiac = 1; miesiac <= 12; ++miesiac) {
    // Months 1 to 3 give quarter 1 and months 4 to 6 give quarter 2: for May, (5 - 1) / 3 + 1 = 2,
    // read from element 1 of the flags.
    const int kwartal = (miesiac - 1) / 3 + 1;
    const bool wKwartale = kwartalnie[static_cast<size_t>(kwartal - 1)];
    platform::POLELICZBY* liczba = nullptr;
    // A month outside a quarterly period gets a visible field; inside one only its first month
    // does (1, 4, 7 or 10), labelled with the quarter.
    if (!wKwartale || (miesiac - 1) % 3 == 0) {
      // Visible fields fill columns of six rows, top to bottom. With no quarterly period July is
      // the seventh: wiersz is back at 1 and kolumna is 2, so its label stands at x 210 and its
      // field at x 300, on the row of January. With four quarterly periods only four rows of the
      // first column are used.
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
    // Every month gets a field, shown or hidden, so the loops over aMiesiac need no null test once
    // the page is built.
    aMiesiac[static_cast<size_t>(miesiac - 1)] = liczba;
  }
}

// Ticking clears all three boxes first and then sets the one clicked. Unticking skips the clearing
// and sets the same box again, so a choice once made cannot be emptied from the page.
void OpcjeNumeracji::zmien(bool zaznaczone, platform::POLEZAZNACZENIA& pole) {
  if (zaznaczone) {
    for (platform::POLEZAZNACZENIA* box : {oMiesieczna, oCiagla, oWlasna}) box->UstawDana(false);
  }
  pole.UstawDana(true);
  poZmianie();
}

// Fields that are not visible are passed over, so the hidden months of a quarter stay disabled
// even when the user's own numbering is chosen.
void OpcjeNumeracji::poZmianie() {
  const bool wlasna = oWlasna->PobierzDana().toLogical();
  for (platform::POLELICZBY* liczba : aMiesiac) {
    if (liczba->isVisible()) liczba->setEnabled(wlasna);
  }
}

// The values shown come from the host. The company record is opened only to learn whether the year
// has one: if it does, the host's values become the snapshot that zapisz compares with, and if
// not, or if FIRMA cannot be opened, the snapshot stays empty and a save writes everything.
void OpcjeNumeracji::wczytaj() {
  const auto& h = platform::host();
  oMiesieczna->UstawDana(h.TypNumeracji == 0);
  oCiagla->UstawDana(h.TypNumeracji == 1);
  oWlasna->UstawDana(h.TypNumeracji == 2);
  for (size_t i = 0; i < aMiesiac.size(); ++i) aMiesiac[i]->UstawDana(h.NumeracjaMiesiaca[i]);
  poZmianie();
  wczytana_.reset();
  platform::KontekstZbioru obszar;
  if (platform::OtworzZbior("FIRMA") > 0) {
    if (!platform::Eof()) wczytana_ = Numeracja{h.TypNumeracji, h.NumeracjaMiesiaca};
    platform::ZamknijZbior();
  }
}

// Gathers the page into the same form as the snapshot. A TypNumeracji of 3, for example, ticks no
// box when loaded, and 3 is returned again rather than 0, so zapisz sees no change in it.
OpcjeNumeracji::Numeracja OpcjeNumeracji::naStronie() const {
  // No box ticked (a scheme the page does not know) keeps the scheme.
  Numeracja n{wczytana_ ? wczytana_->typ : platform::host().TypNumeracji, {}};
  if (oMiesieczna->PobierzDana().toLogical()) {
    n.typ = 0;
  } else if (oCiagla->PobierzDana().toLogical()) {
    n.typ = 1;
  } else if (oWlasna->PobierzDana().toLogical()) {
    n.typ = 2;
  }
  for (size_t i = 0; i < aMiesiac.size(); ++i)
    n.numery[i] = static_cast<int>(aMiesiac[i]->PobierzDana().toInt());
  return n;
}

// The record is written first and the host follows only on success, so a failed save leaves the
// host and the snapshot as they were and the user can try again.
bool OpcjeNumeracji::zapisz() {
  const Numeracja strona = naStronie();
  Numeracja zapisana;
  std::string blad;
  const bool zapisano = platform::ZapiszRekordFirmy(
      [&] {
        // A value the user did not touch is not written back over another user's change.
        if (!wczytana_ || strona.typ != wczytana_->typ) platform::FieldPut(F::TYP_NUMER, strona.typ);
        // The months are compared one by one. If March was loaded as 1 and the user typed 15
        // there, only NUMER_M03 is put, and the other eleven columns keep whatever the record
        // holds now. The order of kNumery has to match that of aMiesiac.
        for (size_t i = 0; i < kNumery.size(); ++i) {
          if (!wczytana_ || strona.numery[i] != wczytana_->numery[i])
            platform::FieldPut(*kNumery[i], strona.numery[i]);
        }
        // Read back after the puts, so zapisana mixes this user's changes with the values others
        // have stored, and the host receives what the record really holds.
        zapisana.typ = static_cast<int>(platform::FieldN(F::TYP_NUMER).toLongLong());
        for (size_t i = 0; i < kNumery.size(); ++i)
          zapisana.numery[i] = static_cast<int>(platform::FieldN(*kNumery[i]).toLongLong());
      },
      blad);
  if (!zapisano) {
    platform::Niepowodzenie("Nie zapisano numeracji dokumentów.\r\n\r\n" + blad);
    return false;
  }
  auto& h = platform::host();
  h.TypNumeracji = zapisana.typ;
  h.NumeracjaMiesiaca = zapisana.numery;
  // The snapshot is the page and not zapisana, because the fields still show the page's values.
  // Had another user's number gone into the snapshot, the untouched field would differ from it and
  // the next save would overwrite that number.
  wczytana_ = strona;  // a second save writes only what changed after this one
  return true;
}

namespace {

// Registered by name, zmien can be called through the class registry as well as from the boxes'
// handlers.
const platform::ClassRegistrar kRejestracja{
    KlasaStrony<OpcjeNumeracji>("OpcjeNumeracji").method("zmien", &OpcjeNumeracji::zmien)};

}  // namespace

}  // namespace ksiegi
