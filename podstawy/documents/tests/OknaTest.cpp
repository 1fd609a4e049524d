// The windows of the document functions: the sub-register field and chooser, the year chooser and the
// confirmation of stock documents to mark as not posted after a deletion.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "OknaTestowe.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaZaksiegowanegoDokumentu.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/Przegladarka.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/OdnosnikDokumentu.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;

using platform::DialogKind;
using platform::Window;

// Base of the window tests. The inherited skrypt_ holds what to do in each expected modal window
// and has to be filled before the call that opens it, since that call returns only after the
// window has closed.
class Okna : public FirmaZOknami {
 protected:
  // Two sub-registers: a plain one and a default one, whose name has spaces around it to show that
  // they are trimmed for display.
  void ewidencje() {
    DopiszWiersz("EWID", {{kolumny::EWID::NR_EWID, 1}, {kolumny::EWID::OPIS, "Sklep"}});
    DopiszWiersz(
        "EWID",
        {{kolumny::EWID::NR_EWID, 2}, {kolumny::EWID::OPIS, " Serwis "}, {kolumny::EWID::DOMYSLNA, true}});
  }
};

TEST_P(Okna, PoleNumeruEwidencji) {
  ewidencje();
  platform::OknoModalne okno({300, 100}, "Test");
  // The constructor changes both variables to make room for the unfolded list. The height grows
  // from 20 to 200 and y falls by the same 180, from 50 to -130, so the upper edge stays at 70.
  platform::Point pozycja{100, 50};
  platform::Size rozmiar{210, 20};
  // The third argument adds the entry for all sub-registers; the second field below goes without
  // it and has three entries instead of four.
  auto& pokazywane = okno.drawingArea().add<PoleNumeruEwidencji>(pozycja, rozmiar, true);
  EXPECT_EQ(pozycja, (platform::Point{100, -130}));
  EXPECT_EQ(rozmiar, (platform::Size{210, 200}));
  pokazywane.create();
  EXPECT_EQ(pokazywane.items(), (std::vector<std::string>{"<Brak ewidencji>", "<Wszystkie ewidencje>",
                                                          "1 - Sklep", "2 - Serwis"}));
  // No value selects the entry for all. pobierzDana keeps that apart from "none" by returning
  // nothing, while pobierzNumerEwidencji turns it into 0.
  pokazywane.ustawDana(std::nullopt);
  EXPECT_FALSE(pokazywane.pobierzDana().has_value());
  EXPECT_EQ(pokazywane.pobierzNumerEwidencji(), 0);
  // The value is the sub-register's number, not its place in the list, where number 2 is the
  // fourth entry.
  pokazywane.ustawDana(2);
  EXPECT_EQ(pokazywane.pobierzDana(), 2);
  EXPECT_TRUE(pokazywane.domyslna());
  EXPECT_EQ(pokazywane.opis(), "Serwis");

  platform::Point p2{0, 0};
  platform::Size r2{100, 20};
  auto& dokumentu = okno.drawingArea().add<PoleNumeruEwidencji>(p2, r2);
  dokumentu.create();
  EXPECT_EQ(dokumentu.items().size(), 3u);
  EXPECT_EQ(dokumentu.pobierzDana(), 0);  // nothing selected yet
  dokumentu.ustawDana(std::nullopt);      // no entry has no value here
  EXPECT_EQ(dokumentu.pobierzDana(), 0);
  // 0 is the entry for no sub-register. It has no row in EWID, so the description is the label
  // itself and the default flag is false.
  dokumentu.ustawDana(0);
  EXPECT_EQ(dokumentu.opis(), "<Brak ewidencji>");
  EXPECT_EQ(dokumentu.pobierzPokazNumerEwidencji(), 0);
  EXPECT_FALSE(dokumentu.domyslna());
}

TEST_P(Okna, ZmianaEwidencjiPokazywanej) {
  ewidencje();
  skrypt_->then("Zmień ewidencję", [](Window& w) {
    auto* pole = znajdz<PoleNumeruEwidencji>(w);
    // A failed ASSERT leaves only this lambda, so OK would not be pressed and the test itself
    // would go on.
    ASSERT_NE(pole, nullptr);
    pole->pick("2 - Serwis");
    w.button("OK").press();
  });
  Ewidencje::ZmienPokazywana();
  // Picking one sub-register sets both the number used and the number shown.
  EXPECT_EQ(Ewidencje::NumerEwidencji, 2);
  EXPECT_EQ(Ewidencje::PokazNumerEwidencji, 2);
  EXPECT_EQ(Ewidencje::PelenNumer(2), "2 - Serwis");

  skrypt_->then("Zmień ewidencję", [](Window& w) {
    znajdz<PoleNumeruEwidencji>(w)->pick("<Wszystkie ewidencje>");
    w.button("OK").press();
  });
  Ewidencje::ZmienPokazywana();
  // Choosing all leaves 0 as the number used, while the number shown becomes empty. Code that must
  // tell all from none has to look at PokazNumerEwidencji.
  EXPECT_EQ(Ewidencje::NumerEwidencji, 0);
  EXPECT_FALSE(Ewidencje::PokazNumerEwidencji.has_value());
  EXPECT_EQ(Ewidencje::OpisEwidencji, "<Wszystkie ewidencje>");

  // Cancelling keeps the earlier choice, here still all.
  skrypt_->then("Zmień ewidencję", [](Window& w) { w.button("Anuluj").press(); });
  Ewidencje::Zmien(false);
  EXPECT_FALSE(Ewidencje::PokazNumerEwidencji.has_value());
  // Fails if one of the three scripted windows was never opened.
  EXPECT_TRUE(skrypt_->finished());
}

TEST_P(Okna, WylaczoneEwidencjePytajaOWlaczenie) {
  // With sub-registers switched off, the user is asked whether to switch them on. The answer no
  // ends the matter: the callback is not run and no window opens.
  Ewidencje::EwidencjeAktywne = false;
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "opcja prowadzenia wielu ewidencji", false}});
  Ewidencje::Wybierz(0, false, [](int, SelektorEwidencji, const std::string&) { FAIL(); });
  dialogi.finish();
  EXPECT_TRUE(skrypt_->seen().empty());
}

TEST_P(Okna, WyborRoku) {
  // Together with 2023 and 2024 from the fixture this makes four years to choose from.
  for (int rok : {2021, 2022}) utworzRok(rok);
  std::vector<int> wybrane;
  const auto dalej = [&](int rok) { wybrane.push_back(rok); };
  skrypt_->then("Wybierz rok księgowy", [](Window& w) {
    auto* pole = znajdz<platform::PoleZwijane>(w);
    // The range has no upper end, so it takes in 2023 and 2024 and leaves the older years out. The
    // accounting year is selected at the start.
    EXPECT_EQ(pole->items(), (std::vector<std::string>{"2023", "2024"}));
    EXPECT_EQ(pole->text(), "2024");
    pole->pick("2023");
    w.button("OK").press();
  });
  DaneRoczne::wybierzRok({2023, std::nullopt}, dalej, true, "Rok nowego dokumentu");
  EXPECT_EQ(wybrane, (std::vector<int>{2023}));

  skrypt_->then("Wybierz rok księgowy", [](Window& w) { w.button("Anuluj").press(); });
  // 2021 and 2022 both fall in this range, so a window is needed; after Anuluj dalej is not run
  // and the list stays at one year.
  DaneRoczne::wybierzRok({2020, 2022}, dalej, true);
  EXPECT_EQ(wybrane.size(), 1u);

  // A single year is handed to dalej straight away.
  DaneRoczne::wybierzRok({2024, std::nullopt}, dalej, true);  // one year: no window
  DaneRoczne::wybierzRok({2030, std::nullopt}, dalej, true);  // none: nothing at all
  EXPECT_EQ(wybrane, (std::vector<int>{2023, 2024}));
  EXPECT_TRUE(skrypt_->finished());

  // An empty range has no limits. dalej holds wybrane by reference, so the window has to be
  // answered before the test ends.
  DaneRoczne::wybierzRok({}, dalej, false);  // modeless: returns at once, OK runs dalej later
  ASSERT_FALSE(platform::GOkno().windows().empty());
  platform::GOkno().active()->button("OK").press();
  EXPECT_EQ(wybrane.back(), 2024);
}

// Stock documents invoiced under the number of the accounting document that is deleted.
class DokumentyMagazynowe : public Okna {
 protected:
  // The references of the stock documents added.
  std::vector<OdnosnikDokumentu> dokumenty(int ile) {
    // Adds stock documents that carry the same invoice number and short name as the accounting
    // document added at the end, which is how the deletion finds them. All start as posted, with
    // STAN 1. The loop number is also the day in March and sets the amount, 100 for the first and
    // 300 for the third.
    std::vector<OdnosnikDokumentu> dodane;
    for (int i = 1; i <= ile; ++i) {
      const long long rekord =
          DopiszWiersz("OBROTYD", {{kolumny::OBROTYD::ROK, 2024},
                                   {kolumny::OBROTYD::SYMBOL, "FA "},
                                   {kolumny::OBROTYD::MIESIAC, 3},
                                   {kolumny::OBROTYD::NUMER, i},
                                   {kolumny::OBROTYD::FAKTURA, "FV 7"},
                                   {kolumny::OBROTYD::NAZWA_SKR, "ABC"},
                                   {kolumny::OBROTYD::DATA_DOK, platform::Date::fromYmd(2024, 3, i)},
                                   {kolumny::OBROTYD::WARTOSC_F, platform::Decimal(100 * i)},
                                   {kolumny::OBROTYD::STAN, 1}});
      dodane.push_back({"OBROTYD", rekord});
    }
    // Added last so that it is the current row, because usunDokumentKsiegowy works on the row it
    // finds there.
    DopiszWierszBiezacy("DZIENNIK", {{kolumny::DZIENNIK::UID, "UIDMAG0001"},
                                     {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                     {kolumny::DZIENNIK::NUMER_DOK, "FV 7"},
                                     {kolumny::DZIENNIK::DATA, platform::Date::fromYmd(2024, 3, 1)}});
    return dodane;
  }
  // The result is kept first, then the area the deletion worked in is closed, so that the counting
  // query starts without it.
  bool usun() {
    const bool wynik = FunkcjeKsiegowe::usunDokumentKsiegowy("DZIENNIK");
    platform::ZamknijZbior();
    return wynik;
  }
  // Counts stock documents still posted. A query that cannot be opened gives 0 as well, the same
  // as when all were marked.
  int zaksiegowane() {
    int ile = 0;
    platform::KontekstZbioru zapytanie;
    if (zapytanie.zapytanie("FROM OBROTYD WHERE ROK={1} AND STAN={2}", {2024, 1})) {
      while (zapytanie.nastepny()) ++ile;
      zapytanie.zamknij();
    }
    return ile;
  }
  // Gives the deletion an EdycjaWpisu class whose usunZalaczniki does nothing, so these tests need
  // no real editor. As a member it stays registered for the whole test.
  platform::ClassRegistrar edycja_{platform::ClassDef(ksiegi::ports::EdycjaWpisu::klasa)
                                       .classMethod(ksiegi::ports::EdycjaWpisu::usunZalaczniki, [] {})};
};

TEST_P(DokumentyMagazynowe, JedenDokumentPoPytaniu) {
  // One stock document leads to a simple question and no list window. Saying no spares only the
  // stock document: the accounting document is still deleted and usun returns true.
  dokumenty(1);
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy chcesz oznaczyć dokument magazynowy jako niezaksięgowany", false},
         {DialogKind::Powiadomienie, "Żaden dokument magazynowy nie został oznaczony jako niezaksięgowany"}});
    EXPECT_TRUE(usun());
  }
  EXPECT_EQ(zaksiegowane(), 1);
}

TEST_P(DokumentyMagazynowe, JedenDokumentOznaczony) {
  dokumenty(1);
  // The amount is the 100 of the first document, written with a decimal comma. Agreement brings
  // STAN to 0, so none is left to count.
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, " na kwotę 100,00 dla ABC?", true},
                                     {DialogKind::Powiadomienie,
                                      "Dokument księgowy został usunięty.\r\nZostał oznaczony jako "
                                      "niezaksięgowany jeden dokument magazynowy."}});
  EXPECT_TRUE(usun());
  EXPECT_EQ(zaksiegowane(), 0);
}

TEST_P(DokumentyMagazynowe, TrzyDokumentyWOknie) {
  dokumenty(3);
  // From two documents on, a window with a list takes the place of the question.
  skrypt_->then("Potwierdź oznaczenie dokumentów magazynowych jako niezaksięgowanych", [](Window& w) {
    auto* lista = znajdz<platform::Przegladarka>(w);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->aArray.size(), 3u);
    w.button("Anuluj").press();
  });
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Powiadomienie,
          "Żaden dokument magazynowy nie został oznaczony jako niezaksięgowany."}});
    // Cancelling the window does not stop the deletion; it only leaves all three stock documents
    // posted.
    EXPECT_TRUE(usun());
  }
  EXPECT_EQ(zaksiegowane(), 3);
}

TEST_P(DokumentyMagazynowe, TrzyDokumentyOznaczoneWOknie) {
  dokumenty(3);
  skrypt_->then("Potwierdź oznaczenie dokumentów magazynowych jako niezaksięgowanych",
                [](Window& w) { w.button("OK").press(); });
  {
    // Three takes the plural "dokumenty"; the forms for five and twelve are checked further down.
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Powiadomienie, "Zostały oznaczone jako niezaksięgowane 3 dokumenty magazynowe."}});
    EXPECT_TRUE(usun());
  }
  EXPECT_EQ(zaksiegowane(), 0);
}

// Regression: every count above one read "dokumenty magazynowe", five and twelve as well.
TEST_P(DokumentyMagazynowe, PowiadomienieOdmieniaLiczbeDokumentow) {
  const auto dodane = dokumenty(17);
  struct Przypadek {
    size_t pierwsze;  // the first documents handed over; those marked before are not counted again
    const char* tekst;
  };
  // The order matters. The first call marks 12 documents; the second gets all 17, finds those 12
  // done and reports the other 5. Both numbers need the Polish form "dokumentów".
  const Przypadek przypadki[] = {
      {12, "Zostało oznaczonych jako niezaksięgowane 12 dokumentów magazynowych."},
      {17, "Zostało oznaczonych jako niezaksięgowane 5 dokumentów magazynowych."},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.pierwsze);
    platform::ScriptedDialogs dialogi({{DialogKind::Powiadomienie, p.tekst}});
    dialogi.strict();
    FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(
        {dodane.begin(), dodane.begin() + static_cast<std::ptrdiff_t>(p.pierwsze)}, false);
    dialogi.finish();
  }
  EXPECT_EQ(zaksiegowane(), 0);
}

TEST_P(DokumentyMagazynowe, WieleDokumentowBezPowiadomien) {
  dokumenty(3);
  // In this mode three documents share one question that names their total, and no window or
  // closing notice follows.
  platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, " i inne (łącznie: 3?", true, true}});
  dialogi.strict();
  // Answers are remembered between deletions in a series, so they are cleared first; one left from
  // before could replace the question expected here.
  FunkcjeKsiegowe::wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych();
  // Called directly and not through usun(), which passes no flags, so the area is closed here by
  // hand.
  EXPECT_TRUE(FunkcjeKsiegowe::usunDokumentKsiegowy("DZIENNIK", true, true));
  platform::ZamknijZbior();
  EXPECT_EQ(zaksiegowane(), 0);
}

// Regression: a stock document another user held stopped the deletion, waiting for the row without end
// (here until the holder lets go), and the closing notice counted it as marked.
TEST_P(DokumentyMagazynowe, ZajetyDokumentJestZgloszonyINiePoliczony) {
  dokumenty(3);
  // The row has to be held by another process to count as another user's. ready() is sent only
  // after the lock is taken, and a failed lock returns 1 without it, so waitReady() tells whether
  // document 2 is really held before the deletion starts.
  platform::testing::ChildProcess drugi([](platform::testing::ChildLink& lacze) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM OBROTYD WHERE ROK={1} AND NUMER={2}", {2024, 2}) || !platform::RecLock()) return 1;
    lacze.ready();
    // The query and its lock stay alive through the pause, which must be longer than the deletion
    // takes.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    return 0;
  });
  ASSERT_TRUE(drugi.waitReady());
  skrypt_->then("Potwierdź oznaczenie dokumentów magazynowych jako niezaksięgowanych",
                [](Window& w) { w.button("OK").press(); });
  {
    // The held document is reported by its symbol and invoice number, then the notice counts the
    // other two. The deletion still succeeds.
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie,
          "Nie można oznaczyć dokumentu magazynowego FA FV 7 jako niezaksięgowanego: "
          "jest w tej chwili edytowany przez innego użytkownika."},
         {DialogKind::Powiadomienie, "Zostały oznaczone jako niezaksięgowane 2 dokumenty magazynowe."}});
    dialogi.strict();
    EXPECT_TRUE(usun());
  }
  // Only the held document is left as posted.
  EXPECT_EQ(zaksiegowane(), 1);
}

// Regression: a document no longer there and one already not posted were counted as marked.
TEST_P(DokumentyMagazynowe, PowiadomienieLiczyTylkoOznaczone) {
  const auto dodane = dokumenty(2);
  {
    platform::KontekstZbioru q;
    // Takes the second document out of the posted ones beforehand. The lock and the area are given
    // up at the end of the block, before the marking needs the same row.
    ASSERT_TRUE(q.otworz("OBROTYD") && platform::XqlDbGoto(dodane[1].rekord) && platform::RecLock());
    platform::FieldPut(kolumny::OBROTYD::STAN, 0);
    platform::RecUnlock();
  }
  platform::ScriptedDialogs dialogi(
      {{DialogKind::Powiadomienie, "Został oznaczony jako niezaksięgowany jeden dokument magazynowy."}});
  dialogi.strict();
  // Three references, of which one counts: the first is posted, the second points 1000 records
  // past the last one added, and the third was already set to 0.
  FunkcjeKsiegowe::oznaczDokumentMagazynowyJakoNiezaksiegowany(
      {dodane[0], {"OBROTYD", dodane[1].rekord + 1000}, dodane[1]}, false);
  dialogi.finish();
  EXPECT_EQ(zaksiegowane(), 0);
}

// Registers the same test editor under both editor classes, so that a call by UID opens a window
// the test can look into. The two differ in title only as far as the test sees.
class EdycjaWgUID : public Okna {
 protected:
  platform::ClassRegistrar wpisy_{platform::ClassDef(ksiegi::ports::EdycjaWpisu::klasa)
                                      .creates(ksiegi::ports::EdycjaWpisu::nowy, &EdytorTestowy::nowy)};
  platform::ClassRegistrar dziennik_{
      platform::ClassDef(ksiegi::ports::EdycjaZaksiegowanegoDokumentu::klasa)
          .creates(ksiegi::ports::EdycjaZaksiegowanegoDokumentu::nowy, &EdytorTestowy::nowy)};
};

TEST_P(EdycjaWgUID, OtwieraEdytorWRokuDokumentu) {
  // The first document lies in 2023, outside the accounting year, so it is found only if the year
  // passed in is used.
  DopiszWiersz("WPISY", {{kolumny::WPISY::UID, "UIDEDYT001"}}, 2023);
  DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::UID, "UIDEDYT002"}});
  int zakonczone = 0;
  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy na pewno chcesz edytować wprowadzony dokument?", true}});
    FunkcjeKsiegowe::edytujDokumentKsiegowyWgUID("WPISY", 2023, "UIDEDYT001", [&] { ++zakonczone; });
  }
  // The question is answered by now, but the editor is modeless and still open, so it can be
  // examined as the active window.
  auto* okno = dynamic_cast<EdytorTestowy*>(platform::GOkno().active());
  ASSERT_NE(okno, nullptr);
  EXPECT_EQ(okno->title(), "Edycja wprowadzanego dokumentu");
  EXPECT_EQ(okno->uid, "UIDEDYT001");
  // Moving to other documents is switched off, since the editor was opened for this one.
  EXPECT_FALSE(okno->Poruszanie);
  EXPECT_EQ(zakonczone, 0);  // the editor goes on after the call
  // Closing the editor runs the callback, exactly once and also after a cancel. okno is not used
  // after this.
  okno->Anuluj();
  EXPECT_EQ(zakonczone, 1);

  {
    platform::ScriptedDialogs dialogi(
        {{DialogKind::Pytanie, "Czy na pewno chcesz edytować zaksięgowany dokument?", true}});
    // Without a year the accounting year is searched, and the callback may be left out.
    FunkcjeKsiegowe::edytujDokumentKsiegowyWgUID("DZIENNIK", std::nullopt, "UIDEDYT002");
  }
  ASSERT_NE(platform::GOkno().active(), nullptr);
  EXPECT_EQ(platform::GOkno().active()->title(), "Edycja zaksięgowanego dokumentu");
}

TEST_P(EdycjaWgUID, BrakDokumentuLubOdmowa) {
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::UID, "UIDEDYT003"}});
  // Remembers the selected area. Both ways out below, a missing document and a refusal, must come
  // back to it, open no window and leave the callback alone.
  const int obszar = platform::Wybrany();
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Nie odnaleziono dokumentu do edycji."}});
    FunkcjeKsiegowe::edytujDokumentKsiegowyWgUID("WPISY", 2024, "BRAKBRAKBR", [] { FAIL(); });
  }
  {
    platform::ScriptedDialogs dialogi({{DialogKind::Pytanie, "edytować wprowadzony dokument", false}});
    FunkcjeKsiegowe::edytujDokumentKsiegowyWgUID("WPISY", 2024, "UIDEDYT003", [] { FAIL(); });
  }
  EXPECT_EQ(platform::Wybrany(), obszar);
  EXPECT_TRUE(platform::GOkno().windows().empty());
}

// Tests of a derived fixture form a suite of their own, so each of the three classes needs its
// line here; that of Okna does not cover the others.
KSIEGI_BOTH_BACKENDS(Okna);
KSIEGI_BOTH_BACKENDS(EdycjaWgUID);
KSIEGI_BOTH_BACKENDS(DokumentyMagazynowe);

}  // namespace
}  // namespace podstawy::testy
