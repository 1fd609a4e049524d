// The tax book, its bad-debt relief register and that of the lump-sum records on the fixture year: the
// documents of testdata/rok-2024.txt and testdata/ksiega-2024.txt written into the company, each register
// built under its options and compared row by row with the rows worked out by hand; both backends must build
// the same.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ksiegi/registers/settlements/UlgaNaZleDlugi.h"
#include "ksiegi/registers/settlements/UlgaNaZleDlugiRyczalt.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/tests/RokKsiegi.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

class KsiegaWzorcowaTest : public RokKsiegi {
 protected:
  void SetUp() override { RokKsiegi::SetUp(); }
};

// Runs the files as a script: a register line builds the register and copies its rows, the
// "wiersz" lines below it are matched with those rows in order, and "koniec" checks that none is
// left over.
TEST_P(KsiegaWzorcowaTest, EveryBookMatchesTheRowsWorkedOutByHand) {
  std::vector<Linia> linie;
  wczytaj("rok-2024.txt", linie);
  wczytaj("ksiega-2024.txt", linie);
  std::vector<std::map<std::string, std::string>> wynik;
  size_t nastepny = 0;
  int numerKsiegi = 0;
  // The table handed to porownajKolumne with each compared column; it follows the register built
  // last.
  std::string tabela = "PKPiR";
  // True while the lines belong to a register built here; the "wiersz" and "koniec" lines of other
  // sections are passed over.
  bool ksiega = false;
  for (const Linia& l : linie) {
    SCOPED_TRACE(l.plik + ", wiersz " + std::to_string(l.numer));
    if (wpisz(l)) continue;
    if (l.rodzaj == "ewidencja" || l.rodzaj == "udzial" || l.rodzaj == "sumy" || l.rodzaj == "kwoty" ||
        l.rodzaj == "kompaktowe" || l.rodzaj == "miesiac" || l.rodzaj == "dochod" || l.rodzaj == "opis") {
      // The VAT registers and the share of rok-2024.txt are RokWzorcowyTest's, the totals KsiegaSumyTest's.
      ksiega = false;
    } else if (l.rodzaj == "ksiega" || l.rodzaj == "ulga" || l.rodzaj == "ulgaryczalt") {
      ksiega = true;
      tabela = l.rodzaj == "ulgaryczalt" ? "EP" : "PKPiR";
      // The options below hold for this one build. The rows are copied out before the scope ends,
      // so the comparisons need nothing from it.
      platform::HostScope zakres;
      auto& h = platform::host();
      // The company and its settings are copied and the copies put in the host; changing the
      // shared objects would carry one register's options into the next.
      auto firma = std::make_shared<platform::Firma>(*h.oFirma);
      auto ustawienia = std::make_shared<platform::UstawieniaFirmy>(*h.oUstawieniaFirmy);
      h.oFirma = firma;
      h.oUstawieniaFirmy = ustawienia;
      const auto data = [&](const char* n) {
        return wartosc("DZIENNIK", "DATA", kolumna(l.kolumny, n)).asDate();
      };
      // "numeracja" must be given on every register line, as std::stoi throws on an empty text.
      h.TypNumeracji = std::stoi(kolumna(l.kolumny, "numeracja"));
      h.NumeracjaMiesiaca = {};
      // Written as month:number, so "3:15" sets index 2, March, to 15. The other months keep the
      // empty value set above.
      if (const std::string m = kolumna(l.kolumny, "numeracjaMiesiaca"); !m.empty())
        h.NumeracjaMiesiaca[std::stoi(m.substr(0, m.find(':'))) - 1] = std::stoi(m.substr(m.find(':') + 1));
      // "data" and "wpis" each switch on one ordering; any other text, or none, leaves both off.
      firma->KPiRwedlugDatyDokumentu = kolumna(l.kolumny, "porzadek") == "data";
      firma->KPiRsortowanieWCiaguDniaJakJest = kolumna(l.kolumny, "porzadek") == "wpis";
      if (kolumna(l.kolumny, "pkpir_nr") == "T") ustawienia->ustaw(platform::ustawienia::PKPIR_NR, true);
      if (kolumna(l.kolumny, "fp") == "T") ustawienia->ustaw(platform::ustawienia::PKPIRFP, true);
      if (const std::string r = kolumna(l.kolumny, "rok"); !r.empty()) h.RokKsiegowy = std::stoi(r);
      // Any text in the column means true and an empty one means not given; false is never passed.
      const std::optional<bool> niezaksiegowane =
          kolumna(l.kolumny, "niezaksiegowane").empty() ? std::nullopt : std::optional<bool>(true);
      int obszar = 0;
      if (l.rodzaj == "ulgaryczalt") {
        // The company taxed by lump sum for this build.
        firma->ryczalt = true;
        firma->pkpir = false;
        firma->dataUzyskaniaPrzychodu = 0;
        h.Ryczalt = true;
        const std::string wspolnik = kolumna(l.kolumny, "wspolnik");
        obszar = UlgaNaZleDlugiRyczalt::otworz(data("od"), data("do"), std::nullopt, niezaksiegowane,
                                               std::nullopt, wspolnik.empty() ? 0 : std::stoll(wspolnik));
      } else if (l.rodzaj == "ulga") {
        obszar = UlgaNaZleDlugi::otworz(data("od"), data("do"), std::nullopt, niezaksiegowane);
      } else {
        obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(data("od"), data("do"), std::nullopt,
                                                             niezaksiegowane);
      }
      // Asserted because everything read below comes from the area just opened.
      ASSERT_GT(obszar, 0);
      wynik = wiersze();
      if (l.rodzaj == "ksiega") {
        // What the book's view shows in each column: the row's book value there (W_7 .. W_17).
        size_t i = 0;
        // Goes back to the first row and walks the area in step with the copied rows, since
        // wartoscKsiegowa takes only a column number and reads the current record.
        for (platform::GoTop(); !platform::Eof() && i < wynik.size(); platform::Skip(1), ++i)
          for (int n = 7; n <= 17; ++n)
            wynik[i]["W_" + std::to_string(n)] = podstawy::FunkcjeKsiegowe::wartoscKsiegowa(n).toString();
      }
      // Closed only after the book values are read; from here on the copies alone are used.
      platform::ZamknijZbior();
      nastepny = 0;
      // The running number gives each build a label of its own, and the same one on both backends,
      // as both follow the same lines.
      porownajZDrugimBackendem("ksiega " + std::to_string(++numerKsiegi), wynik, "books");
    } else if (l.rodzaj == "wiersz" && ksiega) {
      ASSERT_LT(nastepny, wynik.size()) << "the book has fewer rows";
      // Moves on at once, so the messages below count rows from 1.
      const auto& w = wynik[nastepny++];
      for (const auto& [n, oczekiwana] : l.kolumny) {
        // The W_ values are not columns of the table but were added after the build, so they are
        // compared here as decimals and not through porownajKolumne.
        if (n.rfind("W_", 0) == 0) {
          ASSERT_TRUE(w.count(n)) << n << ": a book value is read from a tax book only";
          EXPECT_EQ(platform::Decimal::parse(w.at(n)), platform::Decimal::parse(oczekiwana))
              << "book value " << n << " of row " << nastepny << " (" << w.at("NUMER_DOK") << ")";
          continue;
        }
        // A fatal failure inside the helper returns only from the helper; this wrapper makes it
        // end the test as well.
        ASSERT_NO_FATAL_FAILURE(porownajKolumne(tabela, w, nastepny, n, oczekiwana));
      }
    } else if (l.rodzaj == "koniec" && ksiega) {
      EXPECT_EQ(nastepny, wynik.size()) << "the book has more rows";
    } else if (l.rodzaj == "pkpir") {
      // Reads the journal itself, not the copied rows, so it sees the number that the builds above
      // this line left in the document.
      platform::KontekstZbioru d;
      ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}",
                              {std::stoi(kolumna(l.kolumny, "ROK")), kolumna(l.kolumny, "NUMER_DOK")}));
      EXPECT_EQ(platform::FieldN("PKPIR"), platform::Decimal::parse(kolumna(l.kolumny, "PKPIR")))
          << kolumna(l.kolumny, "NUMER_DOK");
    } else if (l.rodzaj != "wiersz" && l.rodzaj != "koniec") {
      // Only "wiersz" and "koniec" lines outside a register may be skipped; an unknown kind fails,
      // so a misspelt line is not lost.
      FAIL() << "nieznany wiersz " << l.rodzaj;
    }
  }
}

KSIEGI_BOTH_BACKENDS(KsiegaWzorcowaTest);

}  // namespace
}  // namespace ksiegi::testy
