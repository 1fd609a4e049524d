// Numbering across processes, on both backends: two processes saving notes, proofs and correction notes
// of one month at once, each with the next free number, never give a number twice and leave each
// document with its own item; one killed in the middle of a save leaves neither a header without its
// items nor an item without its header.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "ksiegi/notes/EdycjaNotyKorygujacej.h"
#include "ksiegi/notes/EdycjaNotyKsiegowej.h"
#include "ksiegi/notes/PrzegladarkaNotKsiegowych.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "ksiegi/notes/dictionary/NOTY.h"
#include "ksiegi/proofs/PrzegladarkaDowodowWewnetrznych.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "ksiegi/proofs/windows/EdycjaDowoduWewnetrznego.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi::testy {
namespace {

using platform::Array;
using platform::Decimal;
using platform::Value;

constexpr int kZapisow = 500;  // by each process

// The user of a child process: no to every question (no printout, no posting), every refusal seen.
class UzytkownikMowiNie : public platform::FrontEnd {
 public:
  bool answer(const platform::DialogRequest&, bool&) override { return false; }
};

// One document saved by its editor with the next free number, its one item named nazwa; a number
// another process took meanwhile is refused, and the next free one is taken. False when no save went
// through.
using Zapis = std::function<bool(const std::string& nazwa)>;

bool notaKsiegowa(const std::string& nazwa) {
  for (int proba = 0; proba < 100; ++proba) {
    EdycjaNotyKsiegowej e("Wprowadzanie nowej noty księgowej", 0, 0);
    e.przegladarka().aArray = {Value(Array{Value(Array{Value(nazwa), Value("")}), Value(Decimal(1))}),
                               PrzegladarkaNotKsiegowych::pustyWiersz()};
    e.ObliczRazem();
    if (e.Ok()) return true;
    e.destroy();
  }
  return false;
}

bool dowodWewnetrzny(const std::string& nazwa) {
  for (int proba = 0; proba < 100; ++proba) {
    EdycjaDowoduWewnetrznego e("Wprowadzanie nowego dowodu wewnętrznego", 0, 0);
    e.przegladarka().aArray = {Value(Array{Value(nazwa), Value(Decimal(1)), Value(""), Value(Decimal(2))}),
                               PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz()};
    e.ObliczRazem();
    if (e.Ok()) return true;
    e.destroy();
  }
  return false;
}

bool notaKorygujaca(const std::string& nazwa) {
  for (int proba = 0; proba < 100; ++proba) {
    EdycjaNotyKorygujacej e("Wprowadzanie nowej noty korygującej", 0, 0);
    using K = EdycjaNotyKorygujacej;
    for (const int p : {K::Odbiorca, K::Sprzedawca, K::Nabywca}) e.Pole[p]->UstawDana(Value("ALFA"));
    e.Pole[K::TrescKorygowana]->UstawDana(Value(nazwa));
    e.Pole[K::TrescPrawidlowa]->UstawDana(Value("poprawnie"));
    if (e.Ok()) return true;
    e.destroy();
  }
  return false;
}

// A table's year rows as the tests read them: its key columns (no month: 0) and the name an item holds.
struct Tabela {
  const char* nazwa;
  const platform::Column* miesiac;
  const platform::Column& numer;
  const platform::Column* pozycja;  // none for a header
};

struct Rodzaj {
  const char* nazwa;
  Zapis zapisz;
  Tabela naglowki;
  Tabela pozycje;  // for correction notes the header holds the "item", its text
};

const Rodzaj kRodzaje[] = {{"notes",
                            notaKsiegowa,
                            {"NKS", &kolumny::NKS::MIESIAC, kolumny::NKS::NUMER, nullptr},
                            {"NKST", &kolumny::NKST::MIESIAC, kolumny::NKST::NUMER, &kolumny::NKST::NAZWA}},
                           {"proofs",
                            dowodWewnetrzny,
                            {"DW", &kolumny::DW::MIESIAC, kolumny::DW::NUMER, nullptr},
                            {"DWT", &kolumny::DWT::MIESIAC, kolumny::DWT::NUMER, &kolumny::DWT::NAZWA}},
                           {"correction notes",
                            notaKorygujaca,
                            {"NOTY", nullptr, kolumny::NOTY::NUMER, nullptr},
                            {"NOTY", nullptr, kolumny::NOTY::NUMER, &kolumny::NOTY::TRESC_KOR}}};

class NumeracjaDwochProcesowTest : public platform::testing::FirmaTestowa {
 protected:
  // The year's rows of the table: key "month/number" -> the name each holds ("" for a header); a key
  // twice shows twice.
  static std::multimap<std::string, std::string> wiersze(const Tabela& t) {
    std::multimap<std::string, std::string> out;
    platform::KontekstZbioru q;
    if (!q.zapytanie(std::string("FROM ") + t.nazwa + " WHERE ROK={1}", {2024})) return out;
    while (q.nastepny()) {
      const long long miesiac = t.miesiac ? platform::FieldN(*t.miesiac).toLongLong() : 0;
      out.emplace(std::to_string(miesiac) + "/" + std::to_string(platform::FieldN(t.numer).toLongLong()),
                  t.pozycja ? platform::AllTrim(platform::FieldC(*t.pozycja)) : std::string());
    }
    return out;
  }
  static const Tabela& noty() { return kRodzaje[0].naglowki; }
  static const Tabela& pozycjeNot() { return kRodzaje[0].pozycje; }
};

TEST_P(NumeracjaDwochProcesowTest, TwoProcessesSavingAtOnceNeverShareANumber) {
  for (const Rodzaj& r : kRodzaje) {
    SCOPED_TRACE(r.nazwa);
    const auto proces = [&r](const char* kto) {
      return std::make_unique<platform::testing::ChildProcess>([&r, kto](platform::testing::ChildLink& link) {
        platform::FrontEndScope uzytkownik(std::make_shared<UzytkownikMowiNie>());
        link.ready();
        link.waitForParent();
        for (int i = 0; i < kZapisow; ++i) {
          if (!r.zapisz(std::string(kto) + std::to_string(i))) return 3;
        }
        return 0;
      });
    };
    auto a = proces("A");
    auto b = proces("B");
    ASSERT_TRUE(a->waitReady());
    ASSERT_TRUE(b->waitReady());
    a->release();
    b->release();
    EXPECT_EQ(a->wait(), 0);
    EXPECT_EQ(b->wait(), 0);

    const auto naglowki = wiersze(r.naglowki);
    const auto pozycje = wiersze(r.pozycje);
    std::set<std::string> klucze;
    for (const auto& [klucz, nazwa] : naglowki) klucze.insert(klucz);
    EXPECT_EQ(naglowki.size(), 2U * kZapisow);
    EXPECT_EQ(klucze.size(), naglowki.size()) << "a number given twice";
    EXPECT_EQ(pozycje.size(), naglowki.size()) << "each document with its one item";
    std::set<std::string> nazwy;
    for (const auto& [klucz, nazwa] : pozycje) {
      EXPECT_EQ(klucze.count(klucz), 1U) << "an item without its header: " << klucz;
      nazwy.insert(nazwa);
    }
    EXPECT_EQ(nazwy.size(), 2U * kZapisow) << "every save's own item";
  }
}

// A note whose save stops, its header and items written, before the commit.
class ZapisPrzerwany : public EdycjaNotyKsiegowej {
 public:
  ZapisPrzerwany(platform::testing::ChildLink& link)
      : EdycjaNotyKsiegowej("Wprowadzanie nowej noty księgowej", 0, 0), link_(link) {}
  bool ZapiszZmiany() override {
    const bool zapisane = EdycjaNotyKsiegowej::ZapiszZmiany();
    link_.ready();
    link_.waitForParent();
    return zapisane;
  }

 private:
  platform::testing::ChildLink& link_;
};

TEST_P(NumeracjaDwochProcesowTest, AProcessKilledInTheMiddleOfASaveLeavesNeitherHeaderNorItems) {
  platform::testing::ChildProcess zabity([](platform::testing::ChildLink& link) {
    platform::FrontEndScope uzytkownik(std::make_shared<UzytkownikMowiNie>());
    ZapisPrzerwany e(link);
    e.przegladarka().aArray = {Value(Array{Value(Array{Value("A"), Value("")}), Value(Decimal(1))}),
                               Value(Array{Value(Array{Value("B"), Value("")}), Value(Decimal(2))}),
                               PrzegladarkaNotKsiegowych::pustyWiersz()};
    e.ObliczRazem();
    e.Ok();
    return 0;
  });
  ASSERT_TRUE(zabity.waitReady());
  zabity.kill();
  EXPECT_TRUE(wiersze(noty()).empty());
  EXPECT_TRUE(wiersze(pozycjeNot()).empty());
  platform::FrontEndScope uzytkownik(std::make_shared<UzytkownikMowiNie>());
  ASSERT_TRUE(notaKsiegowa("C")) << "the number and the section free again";
  EXPECT_EQ(wiersze(noty()).size(), 1U);
  EXPECT_EQ(wiersze(pozycjeNot()), (std::multimap<std::string, std::string>{{"3/1", "C"}}));
}

KSIEGI_BOTH_BACKENDS(NumeracjaDwochProcesowTest);

}  // namespace
}  // namespace ksiegi::testy
