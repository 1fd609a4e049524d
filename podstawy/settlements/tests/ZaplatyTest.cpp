// Removing the payments of a document and recomputing the paid amounts of the rows that share its key.
#include <gtest/gtest.h>

#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Diagnostyka.h"
#include "podstawy/documents/tests/FirmaTestowa.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy::testy {
namespace {

using platform::Date;
using platform::Decimal;

const Date kData = Date::fromYmd(2024, 3, 1);

class Zaplaty : public FirmaTestowa {
 protected:
  void zaplata(int kwota, Date data = Date::fromYmd(2024, 3, 5)) {
    wstaw("ZAPLATK", {{"NAZWA_SKR", "ABC"},
                      {"NUMER_DOK", "FV 1"},
                      {"DATA_DOK", kData},
                      {"DATA", data},
                      {"KWOTA", Decimal(kwota)}});
  }
  long long wiersz(const std::string& tabela, int brutto, int zaplacono, int rozliczenie = 1) {
    return wstaw(tabela, {{"NAZWA_SKR", "ABC"},
                          {"NUMER_DOK", "FV 1"},
                          {"DATA", kData},
                          {"ROZL_TYP", rozliczenie},
                          {"BRUTTO", Decimal(brutto)},
                          {"WARTOSC_Z", Decimal(zaplacono)}});
  }
  std::vector<Decimal> kwoty() {
    std::vector<Decimal> wynik;
    platform::KontekstZbioru zapytanie;
    if (zapytanie.zapytanie("FROM ZAPLATK WHERE ROK={1} ORDER BY KWOTA", {2024})) {
      while (zapytanie.nastepny()) wynik.push_back(platform::FieldN(kolumny::ZAPLATK::KWOTA));
      zapytanie.zamknij();
    }
    return wynik;
  }
  std::vector<Decimal> zaplacone(const std::string& tabela) {
    std::vector<Decimal> wynik;
    platform::KontekstZbioru zapytanie2;
    if (zapytanie2.zapytanie("FROM " + tabela + " WHERE ROK={1} ORDER BY ID", {2024})) {
      while (zapytanie2.nastepny()) wynik.push_back(platform::FieldN(kolumny::DZIENNIK::WARTOSC_Z));
      zapytanie2.zamknij();
    }
    return wynik;
  }
};

TEST_P(Zaplaty, UsuwaDokladnaZaplateNaDzienDokumentu) {
  zaplata(100, kData);
  zaplata(40);
  wiersz("DZIENNIK", 140, 100);
  FunkcjeRozliczenia::usunZaplateDoDokumentu();
  EXPECT_EQ(kwoty(), (std::vector<Decimal>{40}));
}

TEST_P(Zaplaty, UsuwaKilkaWKolejnychPrzebiegach) {
  zaplata(30);
  zaplata(70);
  wiersz("DZIENNIK", 100, 100);
  FunkcjeRozliczenia::usunZaplateDoDokumentu();
  EXPECT_TRUE(kwoty().empty());
}

TEST_P(Zaplaty, ZmniejszaWiekszaZaplate) {
  zaplata(150);
  wiersz("DZIENNIK", 150, 100);
  platform::Diagnostyka::wlaczona = true;
  platform::Diagnostyka::wyczyscWpisy();
  FunkcjeRozliczenia::usunZaplateDoDokumentu();
  platform::Diagnostyka::wlaczona = false;
  EXPECT_EQ(kwoty(), (std::vector<Decimal>{50}));
  EXPECT_TRUE(platform::Diagnostyka::ostatnieWpisy().empty());
}

TEST_P(Zaplaty, ResztaNieDoUsunieciaZapisanaIPrzeliczona) {
  zaplata(30);
  zaplata(30);
  wiersz("DZIENNIK", 100, 100);
  platform::Diagnostyka::wlaczona = true;
  platform::Diagnostyka::wyczyscWpisy();
  FunkcjeRozliczenia::usunZaplateDoDokumentu();
  platform::Diagnostyka::wlaczona = false;
  EXPECT_TRUE(kwoty().empty());
  ASSERT_FALSE(platform::Diagnostyka::ostatnieWpisy().empty());
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy().back(),
            "Nie można usunąć zapłat za dokument pozostało 40");
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{0}));
}

TEST_P(Zaplaty, NadplataDlaPierwszegoZaksiegowanego) {
  zaplata(120);
  wiersz("DZIENNIK", 100, 0);
  wiersz("DZIENNIK", 100, 0, 0);  // not settled: never written
  FunkcjeRozliczenia::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{120, 0}));
}

TEST_P(Zaplaty, PodzialMiedzyWiersze) {
  zaplata(150);
  wiersz("DZIENNIK", 100, 0);
  wiersz("DZIENNIK", 100, 0);
  wiersz("WPISY", 100, 30);
  FunkcjeRozliczenia::aktualizujZaplacono("ABC", "FV 1", kData, 2024);
  EXPECT_EQ(zaplacone("DZIENNIK"), (std::vector<Decimal>{100, 50}));
  EXPECT_EQ(zaplacone("WPISY"), (std::vector<Decimal>{0}));
}

KSIEGI_BOTH_BACKENDS(Zaplaty);

}  // namespace
}  // namespace podstawy::testy
