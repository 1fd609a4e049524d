// The Symfonia text export's tree: blocks, keys' lines, paths, and the lines of no kind, each line end
// and a last line without one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ksiegi/import/text/SymfoniaDocument.h"

namespace ksiegi {
namespace {

// Checks how a SymfoniaDocument turns an exported text into a tree and how paths pick nodes out of
// it. Each case loads a literal text and queries it. The helper here flattens the selected nodes
// to name=value strings, so that names, values and their order are compared in one step. A block
// has an empty value and therefore shows as its name and a bare equals sign, as in "Object=". The
// first test walks a single nested tree and then loads over it; the second runs a table of small
// texts, each in a fresh document.
std::vector<std::string> nazwy(const std::vector<const SymfoniaObject*>& wezly) {
  std::vector<std::string> wynik;
  wynik.reserve(wezly.size());
  for (const auto* w : wezly) wynik.push_back(w->getName() + "=" + w->getValue());
  return wynik;
}

TEST(SymfoniaDocument, PathsReachTheBlocksAndValuesOfTheText) {
  SymfoniaDocument d;
  d.load(
      "INFO{\r\nwersja =2.0\r\n}\r\nDokument{\r\nnumer =FV 1/2020\r\nDane nabywcy{\r\nkhnazwa "
      "=ABC\r\n}\r\n}\r\n"
      "Dokument{\r\nnumer =FV 2/2020\r\nnumer =powtórzony\r\n}\r\n");
  // The root's children are the top-level blocks: INFO and the two Dokument blocks.
  ASSERT_EQ(d.getRootElement().getChildList().size(), 3U);
  const auto dokumenty = d.select("/Dokument");
  ASSERT_EQ(dokumenty.size(), 2U);
  // Refers to a node in d's tree, so it is used only before the second load below replaces that
  // tree.
  const SymfoniaObject& pierwszy = *dokumenty[0];
  EXPECT_EQ(pierwszy.selectValue("/numer"), "FV 1/2020");
  EXPECT_EQ(pierwszy.selectValue("/Dane nabywcy/khnazwa"), "ABC");
  // A block that exists gives an empty string, while a path that matches nothing gives nullopt;
  // callers can tell the two apart.
  EXPECT_EQ(pierwszy.selectValue("/Dane nabywcy"), "");
  EXPECT_EQ(pierwszy.selectValue("/brak"), std::nullopt);
  EXPECT_EQ(d.selectSingleNode("/Dokument"), &pierwszy);
  EXPECT_EQ(d.selectValue("/Dokument/numer"), "FV 1/2020") << "the first of several";
  EXPECT_EQ(nazwy(dokumenty[1]->select("/numer")),
            (std::vector<std::string>{"numer=FV 2/2020", "numer=powtórzony"}));
  EXPECT_EQ(dokumenty[1]->getChild("numer")->getValue(), "FV 2/2020");
  EXPECT_EQ(pierwszy.selectSingleNode("/Dane nabywcy")->getParent(), &pierwszy);
  // A path needs its leading slash, matches case and takes no trailing slash.
  for (const char* nie : {"Dokument", "/dokument", "/Dokument/"}) EXPECT_TRUE(d.select(nie).empty()) << nie;
  EXPECT_EQ(d.findSingleNode("SymfoniaDocument"), &d.getRootElement());
  EXPECT_EQ(d.findSingleNode("khnazwa")->getValue(), "ABC");
  // A second text replaces the first.
  d.load("Dokument{\r\nnumer =X\r\n}\r\n");
  EXPECT_EQ(nazwy(d.select("/Dokument/numer")), std::vector<std::string>{"numer=X"});
}

TEST(SymfoniaDocument, LinesOfEachKind) {
  struct Przypadek {
    const char* nazwa;
    const char* tekst;
    const char* sciezka;
    std::vector<std::string> wynik;
  };
  // Where a brace does not count as one, the place of y shows it. "x ={" opens no block, so the
  // next "}" closes B and y lies at the top, found by "/y". " }" with a leading blank does not
  // close B, so y is still found by "/B/y".
  const std::vector<Przypadek> przypadki = {
      {"blanks around key and value", "B{\r\n  kwota =  12,50  \r\n}\r\n", "/B/kwota", {"kwota=12,50"}},
      {"no blank before =", "B{\r\nnazwa=X\r\n}\r\n", "/B/nazwa", {}},
      {"TABs vanish", "B{\r\nna\tzwa =x\ty\r\n}\r\n", "/B/nazwa", {"nazwa=xy"}},
      {"only the first \" =\" splits", "B{\r\na =b =c\r\n}\r\n", "/B/a", {"a=b =c"}},
      {"a block name keeps its blank", "Dokument {\r\na =1\r\n}\r\n", "/Dokument", {}},
      {"\"x ={\" is a value", "B{\r\nx ={\r\n}\r\ny =2\r\n", "/y", {"y=2"}},
      {"\" }\" closes nothing", "B{\r\n }\r\ny =2\r\n}\r\n", "/B/y", {"y=2"}},
      {"a \"}\" at the top ends the text", "B{\r\n}\r\n}\r\nC{\r\n}\r\n", "/C", {}},
      {"empty and blank lines", "\r\nB{\r\n\r\n   \r\na =1\r\n\r\n}\r\n", "/B/a", {"a=1"}},
      {"LF line ends", "B{\na =1\n}\nC{\nb =2\n}\n", "/C/b", {"b=2"}},
      {"CR line ends", "B{\ra =1\r}\rC{\rb =2\r}\r", "/C/b", {"b=2"}},
      {"mixed line ends", "B{\r\na =1\n}\rC{\r\nb =2\n}", "/C/b", {"b=2"}},
      {"a last line without its end", "B{\r\na =1", "/B/a", {"a=1"}},
      {"a block left open", "B{\r\nC{\r\na =1\r\n", "/B/C/a", {"a=1"}},
      {"a block named Object adds no step", "Object{\r\nx =1\r\n}\r\n", "/x", {"x=1"}},
      {"and is found as itself", "Object{\r\nx =1\r\n}\r\n", "/Object", {"Object="}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    SymfoniaDocument d;
    d.load(p.tekst);
    EXPECT_EQ(nazwy(d.select(p.sciezka)), p.wynik);
  }
}

}  // namespace
}  // namespace ksiegi
