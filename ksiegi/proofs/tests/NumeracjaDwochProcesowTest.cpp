// Numbering across processes, on both backends: two processes saving notes, proofs and correction notes
// of one month at once, each with the next free number, never give a number twice and leave each
// document with its own item; one killed in the middle of a save, of a new document or of an edit, leaves
// neither a header without its items nor an item without its header, no row locked, the number free.
#include <gtest/gtest.h>

#include <iterator>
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

// A document's form filled as a user types it, its one item (or a correction note's corrected text)
// named nazwa.
template <class Edytor>
struct Dokument;

template <>
struct Dokument<EdycjaNotyKsiegowej> {
  static constexpr const char* kNowy = "Wprowadzanie nowej noty księgowej";
  static constexpr const char* kEdycja = "Edycja noty księgowej";
  static void wypelnij(EdycjaNotyKsiegowej& e, const std::string& nazwa) {
    e.przegladarka().aArray = {Value(Array{Value(Array{Value(nazwa), Value("")}), Value(Decimal(1))}),
                               PrzegladarkaNotKsiegowych::pustyWiersz()};
    e.ObliczRazem();
  }
};

template <>
struct Dokument<EdycjaDowoduWewnetrznego> {
  static constexpr const char* kNowy = "Wprowadzanie nowego dowodu wewnętrznego";
  static constexpr const char* kEdycja = "Edycja dowodu wewnętrznego";
  static void wypelnij(EdycjaDowoduWewnetrznego& e, const std::string& nazwa) {
    e.przegladarka().aArray = {Value(Array{Value(nazwa), Value(Decimal(1)), Value(""), Value(Decimal(2))}),
                               PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz()};
    e.ObliczRazem();
  }
};

template <>
struct Dokument<EdycjaNotyKorygujacej> {
  static constexpr const char* kNowy = "Wprowadzanie nowej noty korygującej";
  static constexpr const char* kEdycja = "Edycja noty korygującej";
  static void wypelnij(EdycjaNotyKorygujacej& e, const std::string& nazwa) {
    using K = EdycjaNotyKorygujacej;
    for (const int p : {K::Odbiorca, K::Sprzedawca, K::Nabywca}) e.Pole[p]->UstawDana(Value("ALFA"));
    e.Pole[K::TrescKorygowana]->UstawDana(Value(nazwa));
    e.Pole[K::TrescPrawidlowa]->UstawDana(Value("poprawnie"));
  }
};

// One document saved by its editor with the next free number; a number another process took meanwhile
// is refused, and the next free one is taken. False when no save went through.
template <class Edytor>
bool zapisz(const std::string& nazwa) {
  for (int proba = 0; proba < 100; ++proba) {
    Edytor e(Dokument<Edytor>::kNowy, 0, 0);
    Dokument<Edytor>::wypelnij(e, nazwa);
    if (e.Ok()) return true;
    e.destroy();
  }
  return false;
}

// An editor whose save stops, its header and items written, before the commit: the parent kills the
// process there.
template <class Edytor>
class ZapisPrzerwany : public Edytor {
 public:
  ZapisPrzerwany(platform::testing::ChildLink& link, const char* tytul, int obszar, long long rekord)
      : Edytor(tytul, obszar, rekord), link_(link) {}
  bool ZapiszZmiany() override {
    const bool zapisane = Edytor::ZapiszZmiany();
    link_.ready();
    link_.waitForParent();
    return zapisane;
  }

 private:
  platform::testing::ChildLink& link_;
};

// A new document (rekord 0) or the header table's row rekord edited, its item renamed nazwa, its save
// stopped before the commit.
template <class Edytor>
void zapiszPrzerwany(platform::testing::ChildLink& link, const char* tabela, long long rekord,
                     const std::string& nazwa) {
  platform::KontekstZbioru obszar;
  if (rekord != 0 && (!obszar.otworz(tabela) || !platform::GoTo(rekord))) return;
  ZapisPrzerwany<Edytor> e(link, rekord == 0 ? Dokument<Edytor>::kNowy : Dokument<Edytor>::kEdycja,
                           obszar.obszar(), rekord);
  Dokument<Edytor>::wypelnij(e, nazwa);
  e.Ok();
}

using Zapis = bool (*)(const std::string& nazwa);
using Przerwany = void (*)(platform::testing::ChildLink& link, const char* tabela, long long rekord,
                           const std::string& nazwa);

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
  Przerwany przerwij;
  Tabela naglowki;
  Tabela pozycje;  // for correction notes the header holds the "item", its text
};

const Rodzaj kRodzaje[] = {{"notes",
                            zapisz<EdycjaNotyKsiegowej>,
                            zapiszPrzerwany<EdycjaNotyKsiegowej>,
                            {"NKS", &kolumny::NKS::MIESIAC, kolumny::NKS::NUMER, nullptr},
                            {"NKST", &kolumny::NKST::MIESIAC, kolumny::NKST::NUMER, &kolumny::NKST::NAZWA}},
                           {"proofs",
                            zapisz<EdycjaDowoduWewnetrznego>,
                            zapiszPrzerwany<EdycjaDowoduWewnetrznego>,
                            {"DW", &kolumny::DW::MIESIAC, kolumny::DW::NUMER, nullptr},
                            {"DWT", &kolumny::DWT::MIESIAC, kolumny::DWT::NUMER, &kolumny::DWT::NAZWA}},
                           {"correction notes",
                            zapisz<EdycjaNotyKorygujacej>,
                            zapiszPrzerwany<EdycjaNotyKorygujacej>,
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

// The record number of the header of the year's only document.
long long rekordNaglowka(const Tabela& t) {
  platform::KontekstZbioru q;
  return q.zapytanie(std::string("FROM ") + t.nazwa + " WHERE ROK={1}", {2024}) ? platform::XqlRecNo() : 0;
}

TEST_P(NumeracjaDwochProcesowTest, AProcessKilledInTheMiddleOfASaveLeavesNothingBehind) {
  for (const Rodzaj& r : kRodzaje) {
    SCOPED_TRACE(r.nazwa);
    platform::FrontEndScope uzytkownik(std::make_shared<UzytkownikMowiNie>());
    ASSERT_TRUE(r.zapisz("stary"));
    const auto zapisany = wiersze(r.pozycje);
    ASSERT_EQ(zapisany.size(), 1U);
    const std::string pierwszy = zapisany.begin()->first;
    const long long rekord = rekordNaglowka(r.naglowki);
    ASSERT_NE(rekord, 0);
    // A new document, then an edit of the stored one, each killed with its rows written, uncommitted.
    for (const long long przerwany : {0LL, rekord}) {
      SCOPED_TRACE(przerwany == 0 ? "new" : "edited");
      platform::testing::ChildProcess zabity([&r, przerwany](platform::testing::ChildLink& link) {
        platform::FrontEndScope uzytkownikDziecka(std::make_shared<UzytkownikMowiNie>());
        r.przerwij(link, r.naglowki.nazwa, przerwany, "przerwany");
        return 0;
      });
      ASSERT_TRUE(zabity.waitReady());
      zabity.kill();
      EXPECT_EQ(wiersze(r.naglowki), (std::multimap<std::string, std::string>{{pierwszy, ""}}));
      EXPECT_EQ(wiersze(r.pozycje), zapisany) << "no item of the killed save, the stored one kept";
      platform::KontekstZbioru naglowek;
      ASSERT_TRUE(naglowek.otworz(r.naglowki.nazwa));
      ASSERT_TRUE(platform::GoTo(rekord));
      EXPECT_TRUE(platform::RecLock()) << "the killed process's lock is gone";
      platform::RecUnlock();
    }
    ASSERT_TRUE(r.zapisz("C")) << "the number and the section free again";
    const auto naglowki = wiersze(r.naglowki);
    ASSERT_EQ(naglowki.size(), 2U);
    const std::string drugi = std::prev(naglowki.end())->first;
    EXPECT_EQ(drugi, pierwszy.substr(0, pierwszy.find('/')) + "/2") << "the killed save's number taken";
    EXPECT_EQ(wiersze(r.pozycje),
              (std::multimap<std::string, std::string>{{pierwszy, "stary"}, {drugi, "C"}}));
  }
}

KSIEGI_BOTH_BACKENDS(NumeracjaDwochProcesowTest);

}  // namespace
}  // namespace ksiegi::testy
