// The company's data, the contractors and the chart of accounts set up from their windows, on both
// backends: a NIP with a wrong check digit is refused, the company is read again once saved, and a
// contractor or account field refuses a code its catalogue lacks, with the catalogue's reason, and takes
// the one chosen in the catalogue's list.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/UiError.h"
#include "podstawy/catalogues/KatalogOkno.h"

namespace platform {
namespace {

using podstawy::SprawdzNIP;

TEST(SprawdzNIP, CyfraKontrolnaIPostac) {
  const struct {
    const char* nip;
    bool dobry;
  } przypadki[] = {{"", true},
                   {"5260250274", true},
                   {"526-025-02-74", true},
                   {"PL5260250274", true},
                   {"5260250275", false},
                   {"526025027", false},
                   {"52602502AB", false}};
  for (const auto& p : przypadki) EXPECT_EQ(SprawdzNIP(p.nip).empty(), p.dobry) << p.nip;
  EXPECT_EQ(SprawdzNIP("5260250275"), "NIP „5260250275” ma błędną cyfrę kontrolną");
}

class KatalogiTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    setYear(2024);
    host().oFirma = std::make_shared<Firma>();
  }
  void TearDown() override {
    GOkno().closeAll();
    DataTest::TearDown();
  }
  template <class W>
  W& otworz(const char* klasa) {
    auto okno = std::dynamic_pointer_cast<W>(ClassRegistry::create(klasa));
    if (!okno) throw std::runtime_error(std::string("brak okna ") + klasa);
    W& w = GOkno().adopt(okno);
    if (!w.isOpen()) w.show();  // as the main menu starts it
    return w;
  }
  OknoEdycji& edytor() {
    auto* e = dynamic_cast<OknoEdycji*>(GOkno().active());
    if (!e) throw std::runtime_error("nie otwarto okna edycji");
    return *e;
  }
};

TEST_P(KatalogiTest, DaneFirmyZapisaneIWczytane) {
  auto& okno = otworz<OknoEdycji>("OknoDanychFirmy");
  okno.field("Nazwa").enter("Biuro Test");
  okno.field("NIP").enter("5260250275");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "błędną cyfrę kontrolną"}});
    okno.button("OK").press();
  }
  ASSERT_TRUE(okno.isOpen()) << "zły NIP nie zapisuje firmy";
  okno.field("NIP").enter("526-025-02-74");
  okno.field("Płatnik VAT").enter("tak");
  okno.button("OK").press();
  EXPECT_FALSE(okno.isOpen());
  KontekstZbioru keep;
  ASSERT_TRUE(keep.zapytanie("FROM FIRMA WHERE ROK={1}", {2024}));
  EXPECT_EQ(AllTrim(FieldC(kolumny::FIRMA::NAZWA)), "Biuro Test");
  EXPECT_TRUE(FieldL(kolumny::FIRMA::WVAT));
  EXPECT_TRUE(FieldL(kolumny::FIRMA::PKPIR)) << "bez ryczałtu firma prowadzi księgę";
  EXPECT_TRUE(host().oFirma->CzyWVAT()) << "firma wczytana po zapisie";
}

TEST_P(KatalogiTest, KontrahentDopisanyIWybranyWPolu) {
  auto& lista = otworz<Plan>("ListaKontrahentow");
  lista.button("Nowy").press();
  OknoEdycji& karta = edytor();
  karta.field("Skrót").enter("ALFA");
  karta.field("Nazwa pełna").enter("Alfa sp. z o.o.");
  karta.field("NIP").enter("5260250274");
  karta.button("OK").press();
  lista.close();
  KontekstZbioru keep;
  ASSERT_TRUE(keep.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string("ALFA")}));
  keep.zamknij();

  OknoEdycji& formularz = otworz<OknoEdycji>("OknoDanychFirmy");  // any window to hold a field
  auto& pole = formularz.drawingArea().add<POLEKLIENTA>(Point{140, 20}, Size{200, 20});
  pole.create();
  try {
    pole.type("GAMMA");
    ADD_FAILURE() << "nieznany kontrahent przyjęty";
  } catch (const UiError& odmowa) {
    EXPECT_STREQ(odmowa.what(), "Nie ma kontrahenta „GAMMA” w katalogu kontrahentów");
  }
  pole.enter("ALFA");
  EXPECT_EQ(pole.PobierzDana(), Value("ALFA"));
  pole.enter("");
  pole.otworzListe();
  auto* wybor = dynamic_cast<Plan*>(GOkno().active());
  ASSERT_NE(wybor, nullptr);
  EXPECT_EQ(wybor->className(), "ListaKontrahentow");
  wybor->button("Wybierz").press();
  EXPECT_EQ(pole.PobierzDana(), Value("ALFA")) << "wybrany z listy";
  EXPECT_EQ(GOkno().active(), &formularz) << "lista zamknięta po wyborze";
}

TEST_P(KatalogiTest, KontoDopisaneIPoleOdrzucaNieznane) {
  {
    // No chart of accounts set up for the year: any account is taken.
    OknoEdycji& formularz = otworz<OknoEdycji>("OknoDanychFirmy");
    auto& pole = formularz.drawingArea().add<POLEKONTAKSIEGOWEGO>(Point{140, 20}, Size{80, 20});
    pole.create();
    pole.enter("999");
    EXPECT_EQ(pole.PobierzDana().toInt(), 999);
    GOkno().closeAll();
  }
  auto& lista = otworz<Plan>("ListaKont");
  lista.button("Nowy").press();
  OknoEdycji& karta = edytor();
  karta.field("Konto").enter("400");
  karta.field("Nazwa").enter("Pozostałe wydatki");
  karta.field("Kolumna księgi (kod)").enter("25");
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "od 7 do 17"}});
    karta.button("OK").press();
  }
  karta.field("Kolumna księgi (kod)").enter("14");
  karta.button("OK").press();
  EXPECT_FALSE(karta.isOpen());
  lista.close();

  OknoEdycji& formularz = otworz<OknoEdycji>("OknoDanychFirmy");
  auto& pole = formularz.drawingArea().add<POLEKONTAKSIEGOWEGO>(Point{140, 20}, Size{80, 20});
  pole.create();
  EXPECT_THROW(pole.type("401"), UiError);
  pole.enter("400");
  EXPECT_EQ(pole.PobierzDana().toInt(), 400);
}

KSIEGI_BOTH_BACKENDS(KatalogiTest);

}  // namespace
}  // namespace platform
