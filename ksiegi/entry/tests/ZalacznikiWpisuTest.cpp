// The files attached to a document while it is entered or edited, on both backends: they follow the
// number the document is saved with, whatever numbers were typed before, and no folder is left that no
// document names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Field.h"
#include "platform/ui/OknoZZalacznikami.h"

namespace ksiegi::testy {
namespace {

namespace fs = std::filesystem;
using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::DopiszWierszBiezacy;
namespace k = kolumny::WPISY;

// Folder name (as the attachments base names it) -> the files in it, for every document's folder.
using Foldery = std::map<std::string, std::set<std::string>>;

enum class Krok { Numer, Zalacz, Zapisz, Anuluj };

struct Czynnosc {
  Krok krok;
  std::string tekst;  // the number typed or the name of the file attached
};

// One scripted session in the editor with the folders it must leave behind.
struct Przypadek {
  const char* nazwa;
  bool zapisany;  // the editor opens a stored document numbered Z, else a new one
  // Must not be empty: the test looks at the last step to learn whether the session ends in
  // saving, and that decides which dialog is scripted and whether the row is checked.
  std::vector<Czynnosc> czynnosci;
  const char* numerKoncowy;  // the number the files end under, nullptr: no folder at all
  // Each case's numbers get "/<its index>", so that no case's document repeats another's.
  std::set<std::string> plikiKoncowe;  // what that folder holds
};

class ZalacznikiWpisuTest : public FirmaWpisow {
 protected:
  // The identifier "x" is only a filler: the folder of any document of this kind has the same
  // parent, and that parent is what the test clears and lists.
  fs::path folderRodzaju() {
    return fs::path(platform::OknoZZalacznikami::folder(EdycjaWpisu::kRodzajZalacznikow, "x")).parent_path();
  }
  // The name depends on both the number and the UID. It is built with the editor's own functions,
  // so the test does not repeat the naming rule.
  std::string nazwaFolderu(const std::string& numer, const std::string& uid) {
    return fs::path(
               platform::OknoZZalacznikami::folder(EdycjaWpisu::kRodzajZalacznikow,
                                                   EdycjaWpisu::identyfikatorDokumentuFunkcja(numer, uid)))
        .filename()
        .string();
  }
  // The entry for a folder is made before its files are read, so an empty folder left behind
  // appears with an empty set and breaks the comparison. When the parent directory does not exist
  // the result is an empty map, the same as having no folders.
  Foldery foldery() {
    Foldery out;
    std::error_code ec;
    if (!fs::is_directory(folderRodzaju(), ec)) return out;
    for (const auto& f : fs::directory_iterator(folderRodzaju())) {
      auto& pliki = out[f.path().filename().string()];
      for (const auto& p : fs::directory_iterator(f.path())) pliki.insert(p.path().filename().string());
    }
    return out;
  }
  std::string plik(const std::string& nazwa) {
    const fs::path p = fs::path(platform::host().KatalogKorzenia) / nazwa;
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before its path is handed to the editor.
    std::ofstream(p) << "%PDF-1.4\n";
    return p.string();
  }
  // A stored document with the file it was saved with; its record number.
  long long zapisany(const std::string& numer, const std::string& uid) {
    const long long r = DopiszWierszBiezacy("WPISY", {{k::NUMER_DOK, numer},
                                                      {k::UID, uid},
                                                      {k::NAZWA_SKR, "NOWAK"},
                                                      {k::KONTO, 201},
                                                      {k::MIES_KS, 3},
                                                      {k::DZIEN, 5},
                                                      {k::DATA, Date::fromYmd(2024, 3, 5)},
                                                      {k::DATA_ZDAR, Date::fromYmd(2024, 3, 5)},
                                                      {k::DATA_OTRZ, Date::fromYmd(2024, 3, 5)},
                                                      {k::OPIS, "usługa"},
                                                      {k::BRUTTO, Decimal(80)}});
    // The table is closed here because the test opens it again itself, to pass the number of that
    // work area to the editor.
    platform::ZamknijZbior();
    // The file goes where the editor will look for it under the stored number and UID, as if an
    // earlier session had attached it.
    const fs::path folder = platform::OknoZZalacznikami::folder(
        EdycjaWpisu::kRodzajZalacznikow, EdycjaWpisu::identyfikatorDokumentuFunkcja(numer, uid));
    fs::create_directories(folder);
    std::ofstream(folder / "zapisany.pdf") << "%PDF-1.4\n";
    return r;
  }
  // The row is found by UID because its number changes during the session. FieldGet reads the row
  // the query stands on, so q must still be alive at that point. A missing row gives a text that
  // cannot equal the expected value and explains the failure.
  std::string zalacznikWTabeli(const std::string& uid) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1} AND UID={2}", {2024, uid})) return "<brak dokumentu>";
    return platform::FieldGet(k::ZALACZNIK).debugString();
  }
};

TEST_P(ZalacznikiWpisuTest, FilesFollowTheNumberTheDocumentIsSavedWith) {
  using K = Krok;
  // Files attached under different numbers must end in one folder: in the third case skan.pdf is
  // added under A and paragon.pdf under B, and both are expected under C. Cancelling works
  // differently for the two kinds of document: a new one leaves no folder, while a stored one
  // keeps its old file and the newly attached one under Z.
  const std::vector<Przypadek> przypadki = {
      {"new: attached, A typed, changed to B, saved",
       false,
       {{K::Zalacz, "skan.pdf"}, {K::Numer, "A"}, {K::Numer, "B"}, {K::Zapisz, ""}},
       "B",
       {"skan.pdf"}},
      {"new: A typed, attached, changed to B, saved",
       false,
       {{K::Numer, "A"}, {K::Zalacz, "skan.pdf"}, {K::Numer, "B"}, {K::Zapisz, ""}},
       "B",
       {"skan.pdf"}},
      {"new: a file under each of A and B, saved as C",
       false,
       {{K::Numer, "A"},
        {K::Zalacz, "skan.pdf"},
        {K::Numer, "B"},
        {K::Zalacz, "paragon.pdf"},
        {K::Numer, "C"},
        {K::Zapisz, ""}},
       "C",
       {"paragon.pdf", "skan.pdf"}},
      {"new: attached, A typed, cancelled",
       false,
       {{K::Zalacz, "skan.pdf"}, {K::Numer, "A"}, {K::Anuluj, ""}},
       nullptr,
       {}},
      {"stored: changed to B, attached, changed to C, saved",
       true,
       {{K::Numer, "B"}, {K::Zalacz, "skan.pdf"}, {K::Numer, "C"}, {K::Zapisz, ""}},
       "C",
       {"skan.pdf", "zapisany.pdf"}},
      {"stored: changed to B, attached, cancelled",
       true,
       {{K::Numer, "B"}, {K::Zalacz, "skan.pdf"}, {K::Anuluj, ""}},
       "Z",
       {"skan.pdf", "zapisany.pdf"}},
      {"stored: attached, saved with its number",
       true,
       {{K::Zalacz, "skan.pdf"}, {K::Zapisz, ""}},
       "Z",
       {"skan.pdf", "zapisany.pdf"}},
  };
  for (size_t i = 0; i < przypadki.size(); ++i) {
    const Przypadek& p = przypadki[i];
    SCOPED_TRACE(p.nazwa);
    // The case index makes the numbers unique: "B" in the second case becomes "B/1". Rows saved by
    // earlier cases stay in WPISY, so a repeated number would meet them.
    const auto numer = [i](const std::string& n) { return n + "/" + std::to_string(i); };
    // Only the folders are cleared between cases, so that the listing at the end shows this case
    // alone.
    fs::remove_all(folderRodzaju());
    std::unique_ptr<EdycjaWpisu> w;
    int obszar = 0;
    if (p.zapisany) {
      const long long rekord = zapisany(numer("Z"), "UIDZ" + std::to_string(i));
      obszar = platform::OtworzZbior("WPISY");
      // The editor is given a work area and a record number, so the area has to stand on that
      // record before the editor is created.
      ASSERT_TRUE(platform::GoTo(rekord));
      w = std::make_unique<EdycjaWpisu>("Edycja dokumentu", obszar, rekord);
    } else {
      // Everything but the number is filled in here; the number is left to the steps, since the
      // moment it is typed is what the cases vary.
      w = std::make_unique<EdycjaWpisu>();
      w->ustawKontrahenta("NOWAK");
      w->ustawKonto(Value(201));
      w->ustawOpis("Usługa");
      w->WlaczeniePol();
      w->ustawKwote(Decimal(80));
    }
    w->show();
    // Copied before the steps run, because the expected folder name and the search for the row
    // both need it afterwards.
    const std::string uid = w->cUID;
    // A new document saved is offered posting at once: it stays being entered.
    const bool zapisanyNowy = !p.zapisany && p.czynnosci.back().krok == K::Zapisz;
    // The question about posting is answered with no, which keeps the document in WPISY, where its
    // row is checked below. Stored documents and cancelled sessions have no dialog scripted.
    platform::ScriptedDialogs dialogi(
        zapisanyNowy
            ? std::vector<platform::ScriptedDialogs::Step>{{platform::DialogKind::Pytanie,
                                                            "Czy chcesz od razu zaksięgować dokument?",
                                                            false}}
            : std::vector<platform::ScriptedDialogs::Step>{});
    dialogi.strict();
    for (const Czynnosc& c : p.czynnosci) {
      switch (c.krok) {
        case K::Numer:
          w->Pole.get<platform::Field>(PoleWpisu::NumerDokumentu).enter(numer(c.tekst));
          break;
        case K::Zalacz:
          ASSERT_TRUE(w->dodajZalacznik(plik(c.tekst)));
          break;
        case K::Zapisz:
          ASSERT_TRUE(w->Ok()) << "saved";
          break;
        case K::Anuluj:
          w->Anuluj();
          break;
      }
    }
    // The whole map is compared, so a folder left under an abandoned number fails the case just as
    // a missing file does. For the third case the only entry allowed is the one for "C/2", holding
    // both files; without a final number the map stays empty.
    Foldery oczekiwane;
    if (p.numerKoncowy) oczekiwane[nazwaFolderu(numer(p.numerKoncowy), uid)] = p.plikiKoncowe;
    EXPECT_EQ(foldery(), oczekiwane);
    if (p.czynnosci.back().krok == K::Zapisz) {
      EXPECT_EQ(zalacznikWTabeli(uid), Value(true).debugString()) << "the row says it has attachments";
    }
    // The editor works on the table opened above, so it is destroyed before that table is closed.
    w.reset();
    if (obszar > 0) {
      // ZamknijZbior names no area and closes the current one, so the area opened for this case is
      // selected first.
      platform::Wybierz(obszar);
      platform::ZamknijZbior();
    }
  }
}

KSIEGI_BOTH_BACKENDS(ZalacznikiWpisuTest);

}  // namespace
}  // namespace ksiegi::testy
