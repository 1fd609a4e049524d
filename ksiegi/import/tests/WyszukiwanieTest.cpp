// The lookups of an imported document on both backends: its contractor by tax number and names under
// the company's settings, and its account by its own, the scored chart of the accounting year, the
// contractor's and the type's default, and the guess from its description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::testing::DopiszWiersz;

namespace kl = kolumny::KLIENT;
namespace ko = kolumny::KONTA;

class WyszukiwanieTest : public FirmaImportu {
 protected:
  void klient(const std::string& skrot, const std::string& pelna, const std::string& nip,
              bool blokada = false, const std::string& konto = "") {
    DopiszWiersz("KLIENT", {{kl::NAZWA_SKR, skrot},
                            {kl::NAZWA_PEL, pelna},
                            {kl::NIP, nip},
                            {kl::BLOKADA, blokada},
                            {kl::KONTO_KS, konto}});
  }
  void konto(int numer, int kolumna, int rejestr, int rok = 2024) {
    DopiszWiersz("KONTA",
                 {{ko::KONTO, numer},
                  {ko::KSIEGA, kolumna == 0 ? 0 : podstawy::FunkcjeKsiegowe::kolumnaKsiazkiDoBd(kolumna)},
                  {ko::REJESTR, rejestr}},
                 rok);
  }
};

TEST_P(WyszukiwanieTest, TheContractorOfADocument) {
  klient("ALFA1", "Alfa sp. z o.o.", "1111111111", true);
  klient("ALFA2", "Alfa sp. z o.o.", "1111111111");
  klient("BETA1", "Beta", "2222222222", true);
  klient("BETA2", "Beta", "2222222222", true);
  klient("GAMMA", "Gamma Handel", "3333333333");
  klient("DELTA1", "Delta", "4444444444");
  klient("DELTA2", "Delta", "5555555555");
  klient("KROTKA NAZWA KLIENTA", "Długa", "");
  struct Przypadek {
    const char* opis;
    const char* ustawienie;  // a company setting turned on, or none
    bool sprawdzajNip;
    std::string nip, skrot, pelna, oczekiwany;
  };
  const std::vector<Przypadek> przypadki = {
      {"by tax number, the blocked one passed over", nullptr, true, "1111111111", "", "", "ALFA2"},
      {"every match blocked: the last of them", nullptr, true, "2222222222", "", "", "BETA2"},
      {"the tax number decides over the name", nullptr, true, "3333333333", "ALFA2", "", "GAMMA"},
      {"by short name", nullptr, true, "", "GAMMA", "", "GAMMA"},
      {"a short name too long is cut to the field", nullptr, true, "", "KROTKA NAZWA KLIENTA I RESZTA", "",
       "KROTKA NAZWA KLIENTA"},
      {"by short name, its tax number differs: refused", nullptr, true, "9999999999", "GAMMA", "", ""},
      {"by short name, tax number not checked", nullptr, false, "9999999999", "GAMMA", "", "GAMMA"},
      {"every contractor of the full name is tried", nullptr, true, "5555555555", "", "Delta", "DELTA2"},
      {"no tax-number lookup: the names decide", "IMNWNIP", true, "3333333333", "", "", ""},
      {"no short-name lookup", "IMNWNSKR", true, "", "GAMMA", "", ""},
      {"no full-name lookup", "IMNWNPEL", true, "", "", "Gamma Handel", ""},
      {"the full name as a short name", "IMWNSKRP", true, "", "", "GAMMA", "GAMMA"},
      {"nothing to go by and no reserved contractor", nullptr, true, "", "", "", ""},
  };
  const auto klucz = [](const char* nazwa) -> const platform::ustawienia::Flaga* {
    static const platform::ustawienia::Flaga* klucze[] = {
        &platform::ustawienia::IMNWNIP, &platform::ustawienia::IMNWNSKR, &platform::ustawienia::IMNWNPEL,
        &platform::ustawienia::IMWNSKRP};
    for (const auto* k : klucze) {
      if (k->nazwa() == nazwa) return k;
    }
    return nullptr;
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    OpcjeWpisu opcje;
    opcje.lSprawdzajZawszeNIPKontrahenta = p.sprawdzajNip;
    if (p.ustawienie) ustawienia().zapisz(*klucz(p.ustawienie), true);
    EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje, p.nip, p.skrot, p.pelna), p.oczekiwany);
    if (p.ustawienie) ustawienia().zapisz(*klucz(p.ustawienie), std::nullopt);
  }
  klient("BRAK", "Brak kontrahenta", "");
  OpcjeWpisu opcje;
  EXPECT_EQ(PlanImportowania::znajdzKontrahenta(opcje, "", "", ""), "BRAK") << "the reserved contractor";
}

TEST_P(WyszukiwanieTest, TheAccountOfADocument) {
  konto(300, 0, 2);
  konto(301, 0, 2);
  konto(310, 10, 5);
  konto(320, 13, 5);
  konto(330, 7, 1);
  konto(400, 0, 3, 2023);  // another year's only
  klient("KONTOWY", "Kontowy", "", false, "330");
  struct Przypadek {
    const char* opis;
    int wlasne, kolumna, rejestr;
    std::string kontrahent, opisDokumentu;
    int domyslne;
    bool domyslneNajpierw;
    int oczekiwane;
  };
  const std::vector<Przypadek> przypadki = {
      {"its own account, when the chart has it", 320, -1, 2, "", "", 0, false, 320},
      {"a tie goes to the account met first", 0, -1, 2, "", "", 0, false, 300},
      {"the default account's point decides a tie", 0, -1, 2, "", "", 301, false, 301},
      {"the column and register score", 0, 13, 5, "", "", 0, false, 320},
      {"an account of another year only is not chosen", 0, -1, 3, "", "", 0, false, 0},
      {"the contractor's account when nothing scores", 0, -1, -1, "KONTOWY", "", 0, false, 330},
      {"the default account ranks first when asked", 0, -1, 2, "", "", 320, true, 320},
      {"a purchase of goods guessed from the description", 0, -1, -1, "", "Zakup towarów do sklepu", 0, false,
       310},
      {"a purchase guessed", 0, -1, -1, "", "zakup usług", 0, false, 320},
      {"a sale guessed", 0, -1, -1, "", "Sprzedaż detaliczna", 0, false, 330},
      {"nothing to guess from", 0, -1, -1, "", "różne", 0, false, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    OpcjeWpisu opcje;
    for (OpcjeWpisuTypu* t : {&opcje.oKoszt, &opcje.oPrzychod}) {
      t->nKontoKsiegowe = p.domyslne;
      t->cPreferowaneKonto = "wg opcji";
      t->lDomyslneKontoWazniejszeOdKontaDokumentu = p.domyslneNajpierw;
    }
    EXPECT_EQ(PlanImportowania::znajdzKonto(opcje, p.kontrahent, p.wlasne, p.kolumna, p.rejestr, -1,
                                            p.opisDokumentu)
                  .value_or(0),
              p.oczekiwane);
  }
  {
    // Without the tax-book import the column is dropped: the threshold falls to 25 and the register
    // alone chooses (the first of the two purchase accounts); with it the column decides.
    OpcjeWpisu opcje;
    opcje.lImportujVAT = true;
    opcje.lImportujPKPIR = true;
    EXPECT_EQ(PlanImportowania::znajdzKonto(opcje, "", 0, 13, 5, -1, "").value_or(0), 320);
    opcje.lImportujPKPIR = false;
    EXPECT_EQ(PlanImportowania::znajdzKonto(opcje, "", 0, 13, 5, -1, "").value_or(0), 310);
    // A lump-sum company scores no column: only a matching register chooses.
    opcje.lImportujPKPIR = true;
    platform::host().Ryczalt = true;
    EXPECT_EQ(PlanImportowania::znajdzKonto(opcje, "", 0, 13, -1, -1, "").value_or(0), 0);
    EXPECT_EQ(PlanImportowania::znajdzKonto(opcje, "", 0, 13, 5, -1, "").value_or(0), 310);
    platform::host().Ryczalt = false;
  }
  EXPECT_EQ(PlanImportowania::kontoJezeliIstnieje(0), 0);
  EXPECT_EQ(PlanImportowania::kontoJezeliIstnieje(400), 0);
  EXPECT_EQ(PlanImportowania::kontoJezeliIstnieje(330), 330);
}

TEST_P(WyszukiwanieTest, TheColumnAndRegisterFollowTheAccountAsTheOptionsAsk) {
  konto(330, 7, 1);
  konto(320, 13, 5);
  klient("KONTOWY", "Kontowy", "", false, "330");
  klient("INNY", "Inny", "", false, "320");
  struct Przypadek {
    const char* opis;
    const char* sposob;  // of the column and of the register
    int konto;
    std::string kontrahent;
    int kolumna, rejestr;  // given
    int oczekiwanaKolumna, oczekiwanyRejestr;
  };
  const std::vector<Przypadek> przypadki = {
      {"an account the chart lacks changes nothing", "wg konta ksiegowego kontrahenta", 999, "KONTOWY", 10, 5,
       10, 5},
      {"the contractor's own account gives its column and register", "wg konta ksiegowego kontrahenta", 330,
       "KONTOWY", 10, 5, 7, 1},
      {"another contractor's account changes nothing", "wg konta ksiegowego kontrahenta", 330, "INNY", 10, 5,
       10, 5},
      {"a cost column and register against a sales account take the account's", "zgodne z kontem ksiegowym",
       330, "", 13, 5, 7, 1},
      {"an income column and register that agree with the account stay", "zgodne z kontem ksiegowym", 330, "",
       8, 1, 8, 1},
      {"no correction asked", "bez zmian", 330, "KONTOWY", 13, 5, 13, 5},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    OpcjeWpisu opcje;
    opcje.lImportujVAT = true;
    opcje.lImportujPKPIR = true;
    OpcjeWpisuTypu typu;
    typu.cWprowadzanieKolumny = p.sposob;
    typu.cWprowadzanieRejestru = p.sposob;
    int kolumna = p.kolumna;
    int rejestr = p.rejestr;
    PlanImportowania::obsluzOpcjeWprowadzaniaKolumnyRejestr(opcje, typu, p.konto, p.kontrahent, kolumna,
                                                            rejestr);
    EXPECT_EQ(kolumna, p.oczekiwanaKolumna);
    EXPECT_EQ(rejestr, p.oczekiwanyRejestr);
  }
}

KSIEGI_BOTH_BACKENDS(WyszukiwanieTest);

}  // namespace
}  // namespace ksiegi::testy
