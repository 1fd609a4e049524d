// The research and development column of the tax book in the entry editor: no split of the amount, and
// the description of research costs in the notes' place while the document is booked there.
#include <gtest/gtest.h>

#include <string>

#include "FirmaWpisow.h"
#include "ksiegi/entry/PoleKolumnPKPiR.h"
#include "platform/services/Firma.h"

namespace ksiegi::testy {
namespace {

// Searches depth first, starting with the control itself, and returns the first label whose
// caption matches exactly, or null. The test needs it because it reaches the two labels by
// caption, not through a PoleWpisu number.
const platform::Control* znajdz(const platform::Control& c, const std::string& napis) {
  if (c.className() == "Napis" && c.caption() == napis) return &c;
  for (const auto& d : c.children())
    if (const platform::Control* z = znajdz(*d, napis)) return z;
  return nullptr;
}

class EdycjaWpisuKolumnaBadawczaTest : public FirmaWpisow {};

TEST_P(EdycjaWpisuKolumnaBadawczaTest, ColumnSeventeenHasNoSplitAndTakesTheResearchDescription) {
  for (int rodzaj : {3, 4}) {
    SCOPED_TRACE(rodzaj);
    // Set before the editor is built, so that its column field is created for this kind of book.
    firma().rodzajPKPiR = rodzaj;
    EdycjaWpisu e;
    const platform::Control* notatki = znajdz(e, "Notatki");
    const platform::Control* kdbr = znajdz(e, "Opis KDBR");
    ASSERT_NE(notatki, nullptr);
    ASSERT_NE(kdbr, nullptr);
    // Checks the fields together with their labels, both before column 17 is chosen and after it
    // is left, so a label that stays behind is caught; kiedy says which moment failed.
    const auto notatkiNaMiejscu = [&](const char* kiedy) {
      EXPECT_TRUE(e.Pole[PoleWpisu::Notatki]->isVisible()) << kiedy;
      EXPECT_TRUE(notatki->isVisible()) << kiedy;
      EXPECT_FALSE(e.Pole[PoleWpisu::OpisKDBR]->isVisible()) << kiedy;
      EXPECT_FALSE(e.Pole[PoleWpisu::OpisKDBR]->isEnabled()) << kiedy;
      EXPECT_FALSE(kdbr->isVisible()) << kiedy;
    };
    notatkiNaMiejscu("a new document");

    // Setting the value is followed by an explicit ZmianaKsiegi(), which does the swap.
    e.Pole[PoleWpisu::Ksiega]->UstawDana(17);
    e.ZmianaKsiegi();
    EXPECT_TRUE(e.Pole[PoleWpisu::OpisKDBR]->isVisible());
    EXPECT_TRUE(e.Pole[PoleWpisu::OpisKDBR]->isEnabled());
    EXPECT_TRUE(kdbr->isVisible());
    EXPECT_FALSE(e.Pole[PoleWpisu::Notatki]->isVisible());
    EXPECT_FALSE(notatki->isVisible());
    auto* kolumny = dynamic_cast<PoleKolumnPKPiR*>(e.PoleKolumn);
    ASSERT_NE(kolumny, nullptr);
    ASSERT_EQ(kolumny->opisy().size(), 1u);
    EXPECT_EQ(kolumny->opisy()[0].opis, "Brak rozbicia dla tej kolumny PKPiR");
    EXPECT_FALSE(kolumny->CzyJestCoSumowac()) << "the editor takes no sum of the column field";

    // Moves the same editor back, to show the swap is reversible. The kolumny pointer is reused,
    // so this relies on ZmianaKsiegi() keeping the same column field object.
    e.Pole[PoleWpisu::Ksiega]->UstawDana(13);
    e.ZmianaKsiegi();
    notatkiNaMiejscu("moved to column 13");
    EXPECT_TRUE(kolumny->CzyJestCoSumowac());
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuKolumnaBadawczaTest);

}  // namespace
}  // namespace ksiegi::testy
