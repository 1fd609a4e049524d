// The journal's filter on both backends: every criterion selects the same documents in the year folders
// (a compiled expression) and on the server (an SQL condition); a typed text is a literal ("%" and "_"
// are plain characters); the kept values are normalised; the criteria described in words; the dialog.
#include <gtest/gtest.h>

#include "FirmaDziennika.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;

// Holds three documents chosen so that the criteria split them in different ways, and a helper
// that applies criteria and returns the numbers left.
class FiltrDziennika : public FirmaDziennika {
 protected:
  void SetUp() override {
    FirmaDziennika::SetUp();
    // A skip in the base SetUp returns from that function only, so without this check the
    // documents would be written to a backend that is not there.
    if (IsSkipped()) return;
    // The dashed tax number has the same digits as the plain one in the third document. The
    // description holds the only "%" among the descriptions, and the upper and lower case varies
    // between the documents to test matching that ignores it.
    dokument("fv/1/2024", {{kolumny::DZIENNIK::NAZWA_SKR, "ALFA"},
                           {kolumny::DZIENNIK::OPIS, "Zakup 100% papieru"},
                           {kolumny::DZIENNIK::NIP, "526-025-02-74"},
                           {kolumny::DZIENNIK::KRAJ, "PL"},
                           {kolumny::DZIENNIK::MIES_KS, 3},
                           {kolumny::DZIENNIK::KONTO, 401},
                           {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                           {kolumny::DZIENNIK::ROZL_TYP, 1},
                           {kolumny::DZIENNIK::WST_UZYTK, "Jan Kowalski"},
                           {kolumny::DZIENNIK::ZMI_UZYTK, "Ewa Nowak"},
                           {kolumny::DZIENNIK::UWAGI, "Pilne, 50% zaliczki"},
                           {kolumny::DZIENNIK::OZN_VAT, "RO"},
                           {kolumny::DZIENNIK::WALUTA, "EUR"},
                           {kolumny::DZIENNIK::N_ZDROW, true},
                           {kolumny::DZIENNIK::GTU_01, true},
                           {kolumny::DZIENNIK::REJESTR, 1},
                           {kolumny::DZIENNIK::ROK_VAT, 2024},
                           {kolumny::DZIENNIK::MIES_VAT, 3},
                           {kolumny::DZIENNIK::FORMA_P, "gotówka"},
                           {kolumny::DZIENNIK::TYP_FAKT, 2}});
    // "ALFA BIS" starts with the first document's contractor, so it tells an exact match from a
    // match by beginning. This document has no tax number, which lets the empty NIP criterion find
    // it.
    dokument("FV/2/2024", {{kolumny::DZIENNIK::NAZWA_SKR, "ALFA BIS"},
                           {kolumny::DZIENNIK::OPIS, "zakup papieru"},
                           {kolumny::DZIENNIK::KRAJ, "DE"},
                           {kolumny::DZIENNIK::MIES_KS, 4},
                           {kolumny::DZIENNIK::KONTO, 411},
                           {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 4, 10)},
                           {kolumny::DZIENNIK::ROZL_TYP, 2},
                           {kolumny::DZIENNIK::WST_UZYTK, "ANNA"},
                           {kolumny::DZIENNIK::REJESTR, 5},
                           {kolumny::DZIENNIK::MIES_VAT, 4},
                           {kolumny::DZIENNIK::ROK_VAT, 2024},
                           {kolumny::DZIENNIK::GTU_12, true},
                           {kolumny::DZIENNIK::ZLY_DLUG, true},
                           {kolumny::DZIENNIK::KSIEGA, 13}});
    // Register 0 keeps this document out of the register criteria, and its VAT year 2025 differs
    // from its posting year. "Usługa_x" holds the only underscore among the descriptions.
    dokument("RK 3", {{kolumny::DZIENNIK::NAZWA_SKR, "GAMMA"},
                      {kolumny::DZIENNIK::OPIS, "Usługa_x"},
                      {kolumny::DZIENNIK::ZMI_UZYTK, "EWA"},
                      {kolumny::DZIENNIK::UWAGI, "pilne"},
                      {kolumny::DZIENNIK::NIP, "5260250274"},
                      {kolumny::DZIENNIK::KRAJ, "PL"},
                      {kolumny::DZIENNIK::MIES_KS, 3},
                      {kolumny::DZIENNIK::KONTO, 9},
                      {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 20)},
                      {kolumny::DZIENNIK::REJESTR, 0},
                      {kolumny::DZIENNIK::ROK_VAT, 2025},
                      {kolumny::DZIENNIK::MIES_VAT, 1},
                      {kolumny::DZIENNIK::FORMA_P, "przelew"},
                      {kolumny::DZIENNIK::KSIEGA, 7}});
  }
  // The numbers shown with these criteria on (each {criterion, value}).
  std::vector<std::string> z(const std::vector<std::pair<int, Value>>& kryteria) {
    // Criterion n goes to index n - 1. The flags start cleared on each call, so criteria of an
    // earlier call do not linger; their values may stay in Filtr but have no effect while
    // unflagged.
    auto& d = dziennik();
    std::vector<bool> zaznacz(26, false);
    std::vector<Value> filtr = d.Filtr;
    for (const auto& [n, v] : kryteria) {
      zaznacz[static_cast<size_t>(n - 1)] = true;
      filtr[static_cast<size_t>(n - 1)] = v;
    }
    d.aktualizujFiltr(zaznacz, filtr);
    return numery();
  }
};

using V = std::vector<std::string>;
// Named after the three documents in order of entry. The comparison is of whole vectors, so the
// order counts as well as the content.
const V A{"fv/1/2024"}, B{"FV/2/2024"}, C{"RK 3"}, AB{"fv/1/2024", "FV/2/2024"}, AC{"fv/1/2024", "RK 3"},
    BC{"FV/2/2024", "RK 3"}, ABC{"fv/1/2024", "FV/2/2024", "RK 3"}, NIC{};

// Contractor (7) is compared whole after trimming: "  ALFA " finds the first document but not
// "ALFA BIS". Description (8) and remarks (9) look for a part of the text and ignore case, so
// "ZAKUP" finds two. VAT mark (17) and country (23) are whole again: "R" and "P" find nothing.
TEST_P(FiltrDziennika, EveryCriterionSelectsTheSameDocumentsOnBothBackends) {
  // A tax number (18) is compared without dashes, so "025-02" becomes 02502 and is found inside
  // 5260250274 in both spellings; an empty one selects the document that has none. In the account
  // format (6) "?" stands for one digit: "4?1" takes 401 and 411, while a lone "?" takes just
  // account 9.
  struct Przypadek {
    // The settlement value (16) is ROZL_TYP plus one: 2 finds the document with type 1, and 1
    // finds the one where the type was not set. Several GTU marks (22) must all be present, so a
    // pair split between two documents finds none, and an unknown mark filters nothing.
    std::vector<std::pair<int, Value>> kryteria;
    // Asking for all registers (3) still leaves out register 0. Criterion 24 is the reverse of 17
    // and keeps documents without the mark. A date range (11, 12) with its ends swapped gives an
    // empty list and is not turned round.
    V wynik;
  } przypadki[] = {
      {{}, ABC},
      {{{7, "ALFA"}}, A},
      {{{7, "  ALFA "}}, A},
      {{{8, "100%"}}, A},
      {{{8, "%"}}, A},
      {{{8, "_"}}, C},
      {{{8, "ZAKUP"}}, AB},
      {{{14, "fv/"}}, AB},
      {{{18, "5260250274"}}, AC},
      {{{18, "025-02"}}, AC},
      {{{18, ""}}, B},
      {{{20, "kowal"}}, A},
      {{{21, " ewa "}}, AC},
      {{{21, "NOWAK"}}, A},
      {{{9, "PILNE"}}, AC},
      {{{9, "50%"}}, A},
      {{{9, "_"}}, NIC},
      {{{17, " RO "}}, A},
      {{{17, "R"}}, NIC},
      {{{23, "PL"}}, AC},
      {{{23, "P"}}, NIC},
      {{{1, 3}}, AC},
      {{{4, 3}}, A},
      {{{25, "2025"}}, C},
      {{{6, "4?1"}}, AB},
      {{{6, "?"}}, C},
      {{{5, 411}}, B},
      {{{16, 2}}, A},
      {{{16, 1}}, C},
      {{{15, true}}, B},
      {{{15, false}}, AC},
      {{{19, true}}, A},
      {{{22, "GTU_12"}}, B},
      {{{22, "GTU_01, GTU_12"}}, NIC},
      {{{22, "NIEZNANY"}}, ABC},
      {{{3, platform::POLEREJESTRU::kWszystkieZakupy}}, B},
      {{{3, 1}}, A},
      {{{3, platform::POLEREJESTRU::kWszystkieRejestry}}, AB},
      {{{24, "RO"}}, BC},
      {{{26, "EUR"}}, A},
      {{{10, "gotówka"}}, A},
      {{{13, 2}}, A},
      {{{2, 13}}, B},
      {{{11, Date::fromYmd(2024, 3, 15)}, {12, Date::fromYmd(2024, 4, 30)}}, BC},
      {{{11, Date::fromYmd(2024, 4, 30)}, {12, Date::fromYmd(2024, 3, 1)}}, NIC},
      {{{7, "ALFA"}, {1, 3}}, A},
  };
  for (const auto& p : przypadki) {
    // Builds a trace such as "7=ALFA 1=3 ", so a failure names the criteria of its case.
    std::string opis;
    for (const auto& [n, v] : p.kryteria) opis += std::to_string(n) + "=" + v.toText() + " ";
    SCOPED_TRACE(opis);
    EXPECT_EQ(z(p.kryteria), p.wynik);
  }
}

// Each criterion alone, as the printout and the list's caption describe it.
TEST_P(FiltrDziennika, EveryCriterionIsDescribedInWords) {
  firma().rodzajPKPiR = 1;  // the columns as the first layout numbers them
  // The texts show values after normalisation: "4?" is padded to the three places "04?", "fv/" is
  // raised to upper case and "526-025" loses its dash. For 15 and 19, false is a condition with
  // its own wording and not an absent criterion.
  struct Przypadek {
    int n;
    Value wartosc;
    const char* opis;
  } przypadki[] = {
      {1, 3, "Miesiąc zaksięgowania - marzec"},
      {2, 13, "Kolumna PKPiR - 13"},
      {3, 1, "Rejestr VAT - Sprzedaż"},
      {4, 4, "Miesiąc zaliczenia do VAT - kwiecień"},
      {5, 411, "Konto księgowe - 411 "},  // an account without a name
      {6, "4?", "Format konta księgowego - 04?"},
      {7, " ALFA ", "Kontrahent - ALFA"},
      {8, " papier ", "Opis zdarzenia gosp. - papier"},
      {9, "pilne ", "Uwagi - pilne"},
      {10, "gotówka", "Forma płatności - gotówka"},
      {11, Date::fromYmd(2024, 3, 15), "Data dokumentu od 15.03.2024"},
      {12, Date::fromYmd(2024, 4, 30), "Data dokumentu do 30.04.2024"},
      {13, 2, "Transakcja - Podatnikiem jest nabywca (art. 17 ust. 1 pkt 5)"},
      {14, "fv/", "Numer dokumentu - FV/"},
      {15, true, "Dokumenty oznaczone jako \"zły dług\""},
      {15, false, "Dokumenty nie oznaczone jako \"zły dług\""},
      {16, 1, "Nie podlega rozrachunkom"},
      {16, 3, "Zobowiązanie"},
      {17, " RO", "Oznaczenie dokumentu VAT - RO"},
      {18, "526-025", "NIP - 526025"},
      {19, true, "Zdrowotne - nie podlega"},
      {19, false, "Zdrowotne - podlega"},
      {20, "jan", "Autor wpisu - JAN"},
      {21, "ewa", "Autor ostatniej zmiany - EWA"},
      {22, "GTU_01, GTU_12", "Oznaczenia dokumentu VAT - GTU_01, GTU_12"},
      {23, "PL", "Kraj - PL"},
      {24, "RO", "Bez oznaczenia dokumentu VAT - RO"},
      {25, "2025", "Rok zaliczenia do VAT - 2025"},
      {26, "EUR", "Waluta - EUR"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.n);
    z({{p.n, p.wartosc}});
    // A single string is expected, so the criterion must not bring along a description of a
    // neighbour, such as the other end of the date range.
    EXPECT_EQ(dziennik().kryterium(), std::vector<std::string>{p.opis});
  }
}

TEST_P(FiltrDziennika, ConditionsAndTheSubRegister) {
  auto& d = dziennik();
  // The server gets the year as a literal. The year folders get a numbered parameter: 1 to 26
  // belong to the criteria, so the year takes 27.
  EXPECT_EQ(d.filtrSql(), isSql() ? "ROK=2024" : "ROK={27}");
  // The year is not part of the record expression, so without criteria the expression is empty.
  EXPECT_EQ(d.filtrRekordow(), "");
  // Setting the sub-register to 0 adds a condition of its own, without any of the 26 flags.
  d.numerEwidencji = 0;
  z({{11, Date::fromYmd(2024, 3, 1)}});
  if (isSql()) {
    EXPECT_EQ(d.filtrSql(), "ROK=2024 AND [NR_EWID]=0 AND [DATA]>='2024-03-01'");
  } else {
    EXPECT_EQ(d.filtrSql(), "ROK={27} AND [NR_EWID]=0 AND [DATA]>={11}");
  }
  // Compares the beginning alone, up to the operator, and leaves open how the date is written
  // after it.
  EXPECT_EQ(d.filtrRekordow().rfind("(FIELD->NR_EWID==0).AND.(FIELD->DATA>=", 0), 0u) << d.filtrRekordow();
  // The earliest document is dated 1 March itself, so the lower bound includes its day.
  EXPECT_EQ(numery(), ABC) << "every document has no sub-register";
  d.numerEwidencji = 2;
  // With no criterion flagged the list is still empty: the sub-register applies independently of
  // the flags.
  EXPECT_EQ(z({}), NIC);
}

TEST_P(FiltrDziennika, KeptValuesAreNormalisedAndDescribed) {
  auto& d = dziennik();
  // The criteria are given out of order and come back from kryterium in ascending order of their
  // numbers. Values are cleaned when they are stored, so the checks read them from Filtr at index
  // n - 1.
  z({{6, " 4?"}, {7, " ALFA "}, {14, " fv/ "}, {18, "526-025"}, {20, " jan "}, {16, 2}, {15, true}, {1, 3}});
  EXPECT_EQ(d.Filtr[5], Value("04?"));
  EXPECT_EQ(d.Filtr[6], Value("ALFA"));
  EXPECT_EQ(d.Filtr[13], Value("FV/"));
  EXPECT_EQ(d.Filtr[17], Value("526025"));
  EXPECT_EQ(d.Filtr[19], Value("JAN"));
  EXPECT_EQ(d.kryterium(),
            (std::vector<std::string>{"Miesiąc zaksięgowania - marzec", "Format konta księgowego - 04?",
                                      "Kontrahent - ALFA", "Numer dokumentu - FV/",
                                      "Dokumenty oznaczone jako \"zły dług\"", "Należność", "NIP - 526025",
                                      "Autor wpisu - JAN"}));
  // Clears the flags and passes no values; the filter then counts as not set.
  d.aktualizujFiltr(std::vector<bool>(26, false), std::nullopt);
  EXPECT_TRUE(d.ustawionyFiltr().empty());
}

TEST_P(FiltrDziennika, TheDialogKeepsTheFilterBetweenOpenings) {
  auto& d = dziennik();
  // On opening, the date criteria are preset to the ends of the test clock's month, March 2024,
  // and the VAT year to 2024. They are prepared values and do not filter until they are flagged.
  EXPECT_EQ(d.Filtr[10], Value(Date::fromYmd(2024, 3, 1)));
  EXPECT_EQ(d.Filtr[11], Value(Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(d.Filtr[24], Value("2024"));
  // Registered before ustawFiltr, which opens the dialog that this handler then operates.
  okna().then("Wybierz filtr", [](platform::Window& w) {
    EXPECT_EQ(w.currentSize().height, 435);
    w.field("Kontrahent").UstawDana(true);
    w.button("Anuluj").press();
  });
  d.ustawFiltr();
  EXPECT_FALSE(d.Zaznacznik[6]) << "Anuluj keeps the filter";
  okna().then("Wybierz filtr", [](platform::Window& w) {
    w.field("Miesiąc zaksięgowania").UstawDana(true);
    w.button("OK").press();
  });
  d.ustawFiltr();
  EXPECT_TRUE(d.Zaznacznik[0]);
  EXPECT_EQ(d.kryterium(), std::vector<std::string>{"Miesiąc zaksięgowania - styczeń"}) << "the kept month 1";
  // The flag was ticked without choosing a month, so the kept 1 applies, and no document was
  // posted in January.
  EXPECT_EQ(numery(), NIC);
  okna().then("Wybierz filtr", [](platform::Window& w) {
    w.field("Miesiąc zaksięgowania").UstawDana(false);
    // The preset is available on the collapsible field type only, hence the cast; on a field of
    // another type it would throw. One choice sets both ends of the range, criteria 11 and 12, and
    // February 2024 ends on the 29th.
    dynamic_cast<platform::PoleZwijane&>(w.field("Data dokumentu")).pick("poprzedni miesiąc");
    w.button("OK").press();
  });
  d.ustawFiltr();
  EXPECT_EQ(d.kryterium(),
            (std::vector<std::string>{"Data dokumentu od 01.02.2024", "Data dokumentu do 29.02.2024"}));
}

// Runs the suite once per backend, so the same expected lists hold for the compiled expression and
// for the SQL condition.
KSIEGI_BOTH_BACKENDS(FiltrDziennika);

}  // namespace
}  // namespace ksiegi::testy
