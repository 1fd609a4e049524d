// Rebuilds of the VAT-rate lines lose nothing: amounts follow their codes, the amounts of a code the new
// list lacks come back when it returns and are named to the user meanwhile, the euro rate travels, and
// a cleared line forgets its code.
#include <gtest/gtest.h>

#include <memory>

#include "ksiegi/entry/vat/ListaStawekVAT.h"
#include "ksiegi/entry/vat/PamiecKwotStawek.h"
#include "ksiegi/entry/vat/PozycjaPolaStawek.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Window.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;

const Date k2024 = Date::fromYmd(2024, 5, 10);

Value Kwoty(const char* netto, const char* vat, const char* brutto) {
  return Value(platform::Array{Decimal::parse(netto), Decimal::parse(vat), Decimal::parse(brutto)});
}

// One build of the field's lines for a list, as the field makes them.
struct Budowa {
  explicit Budowa(const ListaStawekVAT& lista) {
    for (size_t i = 0; i < lista.wiersze.size(); ++i) {
      auto& p = ListaStawekVAT::utworz(okno->drawingArea(), {5, 0}, lista.wiersze[i], static_cast<int>(i) + 1,
                                       k2024);
      linie.emplace_back(lista.wiersze[i].kod, &p);
    }
  }
  PozycjaPolaStawek& kod(int k) {
    for (auto& [kod, p] : linie) {
      if (kod == k) return *p;
    }
    throw std::logic_error("brak linii");
  }
  std::unique_ptr<platform::Window> okno =
      std::make_unique<platform::Window>(nullptr, platform::Size{500, 400}, "VAT");
  PamiecKwotStawek::Linie linie;
};

TEST(PamiecKwotStawekTest, AmountsOfCodesTheListLacksComeBackWhenTheyReturn) {
  PamiecKwotStawek pamiec;
  Budowa krajowa(ListaStawekVAT::zbuduj(0, "PLN", "DE", k2024, false));
  krajowa.kod(22).UstawDana(Kwoty("100", "23", "123"));
  krajowa.kod(12).UstawDana(Kwoty("50", "2", "52"));
  krajowa.kod(-99).UstawDana(Kwoty("61.5", "11.5", "61.5"));
  krajowa.kod(-2).UstawDana(Kwoty("7", "0", "7"));

  // To the OSS list of Germany (19 % under 22, 7 % under 7) in USD.
  pamiec.zapamietaj(krajowa.linie);
  Budowa oss(ListaStawekVAT::zbuduj(21, "USD", "DE", k2024, false));
  const std::string komunikat = pamiec.oddaj(oss.linie);
  EXPECT_EQ(oss.kod(22).PobierzDana(), Kwoty("100", "23", "123"));
  EXPECT_EQ(
      komunikat,
      "Tych kwot nie można wpisać przy stawkach VAT dostępnych teraz w dokumencie; zostały zachowane i "
      "wrócą, "
      "gdy ich stawki znów będą dostępne:\r\nBez odliczeń: netto 61,50, VAT 11,50\r\nNie podlega: netto 7,00"
      "\r\nStawka 4%: netto 50,00, VAT 2,00");
  oss.kod(-97).UstawDana(Value(Decimal::parse("4.3215")));

  // To USD again with another date: the euro rate travels with its line.
  pamiec.zapamietaj(oss.linie);
  Budowa oss2(ListaStawekVAT::zbuduj(21, "USD", "DE", Date::fromYmd(2024, 6, 1), false));
  pamiec.oddaj(oss2.linie);
  EXPECT_EQ(oss2.kod(-97).PobierzDana(), Value(Decimal::parse("4.3215")));

  // Back home: every amount is where it was.
  pamiec.zapamietaj(oss2.linie);
  Budowa znowu(ListaStawekVAT::zbuduj(0, "PLN", "DE", k2024, false));
  const std::string kurs = pamiec.oddaj(znowu.linie);  // the euro rate waits for an OSS list
  EXPECT_EQ(kurs.substr(kurs.rfind("\r\n") + 2), "Kurs EUR/USD: 4,3215");
  EXPECT_EQ(znowu.kod(22).PobierzDana(), Kwoty("100", "23", "123"));
  EXPECT_EQ(znowu.kod(12).PobierzDana(), Kwoty("50", "2", "52"));
  EXPECT_EQ(znowu.kod(-99).PobierzDana(), Kwoty("61.5", "11.5", "61.5"));
  EXPECT_EQ(znowu.kod(-2).PobierzDana(), Kwoty("7", "0", "7"));
}

TEST(PamiecKwotStawekTest, AClearedLineForgetsItsCode) {
  PamiecKwotStawek pamiec;
  Budowa pierwsza(ListaStawekVAT::zbuduj(0, "PLN", "", k2024, false));
  pierwsza.kod(7).UstawDana(Kwoty("10", "0.8", "10.8"));
  pamiec.zapamietaj(pierwsza.linie);
  Budowa druga(ListaStawekVAT::zbuduj(0, "PLN", "", k2024, false));
  EXPECT_EQ(pamiec.oddaj(druga.linie), "");
  EXPECT_TRUE(pamiec.pusta());
  druga.kod(7).UstawDana(Kwoty("0", "0", "0"));
  pamiec.zapamietaj(druga.linie);
  EXPECT_TRUE(pamiec.pusta());
}

}  // namespace
}  // namespace ksiegi
