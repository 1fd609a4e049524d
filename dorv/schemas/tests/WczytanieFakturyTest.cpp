// A received invoice file read into the object of its schema class by the module (as the import calls
// it, through the port): the system code decides, the namespace when there is none; a file that is no
// invoice gives nothing, one that cannot be read a message too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/ports/Dorv.h"
#include "dorv/schemas/DorvFormularz.h"
#include "platform/core/Text.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

std::string plik(const std::string& nazwa) {
  std::ifstream wejscie(KSIEGI_TESTDATA "/" + nazwa, std::ios::binary);
  std::ostringstream tresc;
  tresc << wejscie.rdbuf();
  return tresc.str();
}

std::string zamien(std::string tekst, const std::string& co, const std::string& na) {
  tekst.replace(tekst.find(co), co.size(), na);
  return tekst;
}

TEST(WczytanieFakturyTest, KlasaSchematuWedlugKoduPotemPrzestrzeniNazw) {
  const std::string fa2 = plik("fa2-przyklad-1.xml");
  const std::string fa3 = plik("fa3-przyklad-1.xml");
  const std::string nsFa2 = "http://crd.gov.pl/wzor/2023/06/29/12648/";
  const std::string nsFa3 = "http://crd.gov.pl/wzor/2025/06/25/13775/";
  ASSERT_NE(fa2.find(nsFa2), std::string::npos);
  ASSERT_NE(fa3.find(nsFa3), std::string::npos);
  struct Przypadek {
    const char* nazwa;
    std::string tresc;
    const char* klasa;  // nullptr: nothing
    bool komunikat;     // the failure message about a file that cannot be read
  };
  const Przypadek przypadki[] = {
      {"FA(3)", fa3, "FA_VAT_3", false},
      {"FA(2)", fa2, "FA_VAT_2", false},
      {"kod FA (2) w przestrzeni nazw FA(3)",
       zamien(fa3, "kodSystemowy=\"FA (3)\"", "kodSystemowy=\"FA (2)\""), "FA_VAT_2", false},
      {"bez kodu, przestrzeń nazw FA(2)", zamien(fa2, " kodSystemowy=\"FA (2)\"", ""), "FA_VAT_2", false},
      {"nieznany kod", zamien(fa3, "kodSystemowy=\"FA (3)\"", "kodSystemowy=\"FA (9)\""), nullptr, false},
      {"XML, który nie jest fakturą", "<?xml version=\"1.0\"?><Inny/>", nullptr, false},
      {"uszkodzony plik", fa3.substr(0, fa3.size() / 2), nullptr, true},
  };
  platform::TempFolder folder;
  for (const auto& p : przypadki) {
    folder.write("faktura.xml", p.tresc);
    platform::ScriptedDialogs okna;
    const auto obiekt = ports::Dorv::wczytajZPliku(folder.file("faktura.xml"), true);
    EXPECT_EQ(obiekt ? obiekt->className() : "", p.klasa ? p.klasa : "") << p.nazwa;
    if (const auto* formularz = dynamic_cast<const DorvFormularz*>(obiekt.get())) {
      EXPECT_EQ(formularz->kodFormularza, "FA") << p.nazwa << ": the file is read into the object";
    }
    const bool komunikat = !okna.asked().empty() && okna.asked()[0].request.text.find(
                                                        "Plik może być nieprawidłowy") != std::string::npos;
    EXPECT_EQ(komunikat, p.komunikat) << p.nazwa;
    EXPECT_EQ(Dorv::wczytaj(p.tresc) != nullptr, p.klasa != nullptr) << p.nazwa << ": the text alike";
  }
  platform::ScriptedDialogs okna;
  EXPECT_EQ(Dorv::wczytajZPliku(folder.file("brak.xml")), nullptr);
  ASSERT_EQ(okna.asked().size(), 1U) << "a missing file is told";
}

TEST(WczytanieFakturyTest, NumerSystemuZNazwyPliku) {
  EXPECT_EQ(ports::Dorv::parsujNazwePliku("/dane/Dorv/5265877635-20250826-0100001AF629-AF.xml"),
            std::optional<std::string>("5265877635-20250826-0100001AF629-AF"));
  EXPECT_EQ(ports::Dorv::parsujNazwePliku("/dane/Dorv/faktura.xml"), std::nullopt);
}

}  // namespace
}  // namespace dorv
