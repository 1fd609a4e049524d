// A foreign-currency document in the entry form, on both backends: the amount to pay typed in the
// currency becomes the amount the document's kind calls for (a VAT position at the VAT rate, or the
// total at the rate), the VAT rate's own row, and the contractor's data edited on its card.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;

class EdycjaWpisuWalutaTest : public FirmaWpisow {
 protected:
  // A document in EUR of that register and transaction type, subject to settlement.
  static void dokument(EdycjaWpisu& e, const std::string& numer, int rejestr, int typ,
                       const char* kontrahent = "NOWAK") {
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value(kontrahent));
    pole(e, PoleWpisu::Konto).enter(rejestr == 1 ? "201" : "402");
    pole(e, PoleWpisu::NumerDokumentu).enter(numer);
    e.Pole[PoleWpisu::Rejestr]->UstawDana(rejestr);
    e.WlaczeniePol();
    e.Pole[PoleWpisu::TypTransakcji]->UstawDana(typ);
    pole(e, PoleWpisu::Waluta).enter("EUR");
    pole(e, PoleWpisu::Kurs).enter("4,5");
    e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku)
        .pick(rejestr == 1 ? "Należność" : "Zobowiązanie");
  }
  // The VAT positions that hold an amount, by column name.
  static std::map<std::string, std::string> pozycje(EdycjaWpisu& e) {
    std::map<std::string, std::string> out;
    for (const platform::Column* c : {&k::NETTO22, &k::VAT22, &k::NETTO12, &k::VAT12, &k::NETTO07, &k::VAT07,
                                      &k::NETTO0, &k::NETTOZWOL, &k::NETTO_NP, &k::BEZODL}) {
      const Decimal v = e.PoleStawekVAT->PobierzDana(*c).toNumber();
      if (!v.isZero()) out[std::string(c->name())] = v.toString(2);
    }
    return out;
  }
};

TEST_P(EdycjaWpisuWalutaTest, AmountToPayInTheCurrencyBecomesTheAmountTheDocumentsKindCallsFor) {
  struct Przypadek {
    const char* opis;
    int rejestr;
    int typ;
    std::optional<const char*> oznaczenie;
    std::map<std::string, std::string> pozycje;
  };
  // 100 EUR at 4.5: 450.00 in the home currency, gross or net by the kind of the document.
  const std::vector<Przypadek> przypadki = {
      {"sale, split payment: the gross", 1, 20, {}, {{"NETTO22", "365.85"}, {"VAT22", "84.15"}}},
      {"sale, reverse charge: not subject", 1, 2, {}, {{"NETTO_NP", "450.00"}}},
      {"sale of type 24: exempt", 1, 24, {}, {{"NETTOZWOL", "450.00"}}},
      {"purchase in the margin scheme: not subject", 5, 0, "MR_T", {{"NETTO_NP", "450.00"}}},
      {"domestic purchase: the gross", 5, 0, {}, {{"NETTO22", "365.85"}, {"VAT22", "84.15"}}},
      {"export: the 0% rate", 1, 3, {}, {{"NETTO0", "450.00"}}},
      {"import of services: the net", 5, 7, {}, {{"NETTO22", "450.00"}, {"VAT22", "103.50"}}},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    ScriptedDialogs dialogi;
    dialogi.strict();
    EdycjaWpisu e;
    dokument(e, "W/" + std::to_string(++n), p.rejestr, p.typ);
    if (p.oznaczenie) e.ustawOznaczeniaDodatkoweVat(std::vector<std::string>{*p.oznaczenie});
    ustawPozycje(e, k::NETTO12, "10");
    // A purchase's amount without deduction goes as well.
    if (p.rejestr >= 2) ustawPozycje(e, k::BEZODL, "20");
    pole(e, PoleWpisu::DoZaplaty).enter("100");
    EXPECT_EQ(pozycje(e), p.pozycje) << "the one position takes it; the others are emptied";
    EXPECT_EQ(e.doZaplaty(), Decimal(100)) << "the amount to pay stays in the currency";
    e.destroy();
  }
}

// A one-stop-shop sale takes an amount to pay in the currency as the gross of its first line: at the
// first rate of the contractor's country (19 % in Germany, not the domestic 23 %), the amount at the
// country's other rate emptied.
TEST_P(EdycjaWpisuWalutaTest, OneStopShopAmountToPayIsTheGrossAtTheCountrysRate) {
  ScriptedDialogs dialogi;
  dialogi.strict();
  EdycjaWpisu e;
  dokument(e, "OSS/1", 1, 21, "MULLER");
  ustawPozycje(e, k::NETTO07, "10");
  ustawPozycje(e, k::VAT07, "0.70");
  // The VAT amounts give the amount to pay of such a sale; one a poster gives apart from them is converted.
  e.ustawDoZaplaty(Decimal(100), false);
  e.zmianaWaluty();
  ASSERT_TRUE(e.Pole[PoleWpisu::DoZaplaty]->isEnabled());
  e.ustawDoZaplaty(Decimal(100));
  EXPECT_EQ(pozycje(e), (std::map<std::string, std::string>{{"NETTO22", "84.03"}, {"VAT22", "15.97"}}));
  EXPECT_EQ(e.doZaplaty(), Decimal(100));
  e.destroy();
}

// The save checks the amounts against the same placement: an import of services is converted into its
// net, so a gross typed where the net belongs is asked about.
TEST_P(EdycjaWpisuWalutaTest, SaveAsksWhenTheAmountsMissTheConvertedAmountToPay) {
  for (const bool netto : {true, false}) {
    SCOPED_TRACE(netto);
    std::vector<ScriptedDialogs::Step> kroki;
    if (!netto) {
      kroki.push_back(
          {platform::DialogKind::Pytanie,
           "Według ustawień dokumentu, suma kwot netto powinna wynosić lub być zbliżona do 450,00, a "
           "wynosi 365,85.",
           false});
    }
    ScriptedDialogs dialogi(kroki);
    dialogi.strict();
    EdycjaWpisu e;
    dokument(e, netto ? "IU/1" : "IU/2", 5, 7);
    pole(e, PoleWpisu::DoZaplaty).enter("100");
    if (!netto) {
      ustawPozycje(e, k::NETTO22, "365.85");
      ustawPozycje(e, k::VAT22, "84.15");
    }
    e.button("OK").press();
    EXPECT_EQ(e.status(), netto ? 0 : 1) << "No keeps the form";
    dialogi.finish();
    if (e.status() == 1) e.destroy();
  }
}

TEST_P(EdycjaWpisuWalutaTest, WithoutVatPositionsTheTotalTakesTheAmountAtTheRate) {
  ScriptedDialogs dialogi;
  dialogi.strict();
  EdycjaWpisu e;
  dokument(e, "W/0", 0, 0);
  pole(e, PoleWpisu::DoZaplaty).enter("100");
  EXPECT_EQ(e.razem(), Decimal(450));
  // Typed over, the total comes back by the conversion button.
  pole(e, PoleWpisu::Razem).enter("1");
  platform::PROSTYPRZYCISK* przelicz = nullptr;  // the small button beside the currency
  for (const auto& c : e.drawingArea().children()) {
    auto* b = dynamic_cast<platform::PROSTYPRZYCISK*>(c.get());
    if (b && b->position().x == 350 && b->position().y == 110) przelicz = b;
  }
  ASSERT_NE(przelicz, nullptr);
  przelicz->press();
  EXPECT_EQ(e.razem(), Decimal(450));
  // The home currency converts nothing.
  pole(e, PoleWpisu::Waluta).enter("PLN");
  pole(e, PoleWpisu::Razem).enter("7");
  przelicz->press();
  EXPECT_EQ(e.razem(), Decimal(7));
}

// A document in a currency at the rate 0,0000 is refused and the form kept: saved, it would book amounts
// converted by nothing. While the currency is foreign the VAT field says its amounts are in złoty.
TEST_P(EdycjaWpisuWalutaTest, ARateOfZeroIsRefusedAndTheVatFieldSaysItsAmountsAreInZloty) {
  ScriptedDialogs dialogi(
      {{platform::DialogKind::Niepowodzenie, "Dokument w walucie EUR musi mieć kurs większy od zera."}});
  dialogi.strict();
  EdycjaWpisu e;
  dokument(e, "K/0", 5, 0);
  const auto wZlotych = [&e] {
    for (const auto& c : e.PoleStawekVAT->kontrolka().children())
      if (c->className() == "Napis" && c->caption() == "Kwoty w PLN") return c->isVisible();
    return false;
  };
  EXPECT_TRUE(wZlotych());
  ustawPozycje(e, k::NETTO22, "100");
  ustawPozycje(e, k::VAT22, "23");
  pole(e, PoleWpisu::Kurs).enter("0");
  e.button("OK").press();
  EXPECT_EQ(e.status(), 1) << "the form is kept";
  dialogi.finish();
  pole(e, PoleWpisu::Waluta).enter("PLN");
  EXPECT_FALSE(wZlotych()) << "amounts of the home currency need no word";
  e.destroy();
}

TEST_P(EdycjaWpisuWalutaTest, TheVatRateShownApartConvertsAtItsOwnRate) {
  ScriptedDialogs dialogi;
  dialogi.strict();
  {
    // Without the company's setting the VAT rate is hidden and follows the rate.
    EdycjaWpisu e;
    dokument(e, "K/1", 5, 0);
    EXPECT_FALSE(e.Pole[PoleWpisu::KursVat]->isVisible());
    EXPECT_EQ(e.kursVAT(), Decimal::parse("4.5"));
    EXPECT_EQ(e.Pole[PoleWpisu::RozliczCalosc]->position().x, 260);
    e.destroy();
  }
  ustawienia().zapisz(platform::ustawienia::KURSVAT, true);
  EdycjaWpisu e;
  dokument(e, "K/2", 5, 0);
  ASSERT_TRUE(e.Pole[PoleWpisu::NapisKursuVat]->isVisible());
  ASSERT_TRUE(e.Pole[PoleWpisu::KursVat]->isVisible());
  platform::Control& calosc = *e.Pole[PoleWpisu::RozliczCalosc];
  EXPECT_EQ(calosc.position().x, 120) << "box 33 makes room for the VAT rate";
  EXPECT_EQ(calosc.caption(), "");
  EXPECT_EQ(calosc.currentSize().width, 15);
  EXPECT_TRUE(e.kursVAT().isZero()) << "shown, it does not follow the rate";
  pole(e, PoleWpisu::KursVat).enter("4");
  pole(e, PoleWpisu::DoZaplaty).enter("100");
  EXPECT_EQ(pozycje(e), (std::map<std::string, std::string>{{"NETTO22", "325.20"}, {"VAT22", "74.80"}}))
      << "400.00 gross at the VAT rate";
  pole(e, PoleWpisu::KursVat).enter("5");
  EXPECT_EQ(pozycje(e), (std::map<std::string, std::string>{{"NETTO22", "406.50"}, {"VAT22", "93.50"}}))
      << "a new VAT rate converts again";
  pole(e, PoleWpisu::Kurs).enter("4,8");
  EXPECT_EQ(e.kursVAT(), Decimal(5)) << "the rate leaves a shown VAT rate alone";
  e.button("OK").press();
  ASSERT_EQ(e.status(), 0);
  EXPECT_EQ(kolumna("K/2", k::KURS), "4.8");
  EXPECT_EQ(kolumna("K/2", k::KURSV), "5");

  // Reopened without the setting, a VAT rate of its own is still shown.
  ustawienia().zapisz(platform::ustawienia::KURSVAT, false);
  const int obszar = otworzNa("K/2");
  EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord("K/2"));
  EXPECT_TRUE(ponownie.Pole[PoleWpisu::KursVat]->isVisible());
  EXPECT_EQ(ponownie.Pole[PoleWpisu::RozliczCalosc]->position().x, 120);
  EXPECT_FALSE(ponownie.SaZmiany());
  ponownie.show();
  pole(ponownie, PoleWpisu::Waluta).enter("PLN");
  EXPECT_FALSE(ponownie.Pole[PoleWpisu::KursVat]->isVisible()) << "the home currency hides both rates";
  EXPECT_FALSE(ponownie.Pole[PoleWpisu::Kurs]->isVisible());
  EXPECT_EQ(ponownie.Pole[PoleWpisu::RozliczCalosc]->position().x, 260);
  EXPECT_EQ(ponownie.Pole[PoleWpisu::RozliczCalosc]->caption(), "Rozlicz całość");
  EXPECT_EQ(ponownie.Pole[PoleWpisu::RozliczCalosc]->currentSize().width, calosc.cargo.asArray()[0].toInt());
}

// The book takes the net at the rate, not what the VAT amounts at the VAT rate imply: its columns are
// written though nothing in them was split, and the document reopens unchanged.
TEST_P(EdycjaWpisuWalutaTest, BookColumnsAtARateOtherThanTheVatRateAreWrittenAndReopenUnchanged) {
  ScriptedDialogs dialogi;
  dialogi.strict();
  ustawienia().zapisz(platform::ustawienia::KURSVAT, true);
  struct Przypadek {
    const char* numer;
    const char* kursVat;
    Decimal k10;
  };
  for (const Przypadek& p : {Przypadek{"KV/1", "4,1", Decimal(400)}, Przypadek{"KV/2", "4", Decimal()}}) {
    SCOPED_TRACE(p.numer);
    {
      EdycjaWpisu e;
      e.show();
      e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
      pole(e, PoleWpisu::Konto).enter("402");
      pole(e, PoleWpisu::NumerDokumentu).enter(p.numer);
      e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
      e.WlaczeniePol();
      e.Pole[PoleWpisu::Ksiega]->UstawDana(10);
      e.ZmianaKsiegi();
      pole(e, PoleWpisu::Waluta).enter("EUR");
      pole(e, PoleWpisu::Kurs).enter("4");
      pole(e, PoleWpisu::KursVat).enter(p.kursVat);
      ustawPozycje(e, k::NETTO22, "410");
      ustawPozycje(e, k::VAT22, "94.30");
      EXPECT_EQ(e.PoleKolumn->PobierzDana(k::K_10).toNumber(), Decimal(p.k10.isZero() ? 410 : 400))
          << "410.00 at the VAT rate is 100 EUR, 400.00 at the rate";
      e.button("OK").press();
      ASSERT_EQ(e.status(), 0);
    }
    EXPECT_EQ(Decimal::parse(kolumna(p.numer, k::K_10)), p.k10)
        << "equal rates: nothing split, the registers take the net from the VAT amounts";
    const auto zapisany = wiersz(p.numer);
    const int obszar = otworzNa(p.numer);
    EdycjaWpisu ponownie("Edycja dokumentu", obszar, rekord(p.numer));
    EXPECT_FALSE(ponownie.SaZmiany()) << "reopened, the document is unchanged";
    {
      platform::Transakcja t;
      platform::Wybierz(obszar);
      ASSERT_TRUE(platform::GoTo(rekord(p.numer)));
      ASSERT_TRUE(ponownie.ZapiszZmiany());
      t.commit();
    }
    EXPECT_EQ(wiersz(p.numer), zapisany) << "written again, the row is the same";
    ponownie.destroy();
    platform::Wybierz(obszar);
    platform::ZamknijZbior();
  }
}

TEST_P(EdycjaWpisuWalutaTest, ContractorsDataEditedOnItsCardComeIntoTheForm) {
  const long long r = DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "KOWAL"},
                                              {kolumny::KLIENT::NAZWA_PEL, "Kowal i Syn"},
                                              {kolumny::KLIENT::ADRES, "Kuźnicza 2"},
                                              {kolumny::KLIENT::KOD, "50-138"},
                                              {kolumny::KLIENT::MIASTO, "Wrocław"},
                                              {kolumny::KLIENT::NIP_KOD, "PL"},
                                              {kolumny::KLIENT::NIP, "8971796447"}});
  EdycjaWpisu e;
  e.show();
  auto& klient = e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent);
  klient.pick(Value("KOWAL"));
  EXPECT_EQ(e.Pole[PoleWpisu::Nip]->PobierzDana(), Value("PL8971796447"));
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.otworz("KLIENT"));
    ASSERT_TRUE(platform::GoTo(r));
    ASSERT_TRUE(platform::RecLock());
    platform::testing::Wpisz({{kolumny::KLIENT::NAZWA_PEL, "Kowal i Wnuk"},
                              {kolumny::KLIENT::ADRES, "Rynek 1"},
                              {kolumny::KLIENT::NIP_KOD, "DE"},
                              {kolumny::KLIENT::NIP, "129273398"}});
    platform::RecUnlock();
  }
  klient.daneZmienione();
  EXPECT_EQ(e.Pole[PoleWpisu::Nip]->PobierzDana(), Value("DE129273398"));
  EXPECT_EQ(e.Pole[PoleWpisu::NazwaKontrahenta]->PobierzDana(), Value("Kowal i Wnuk"));
  EXPECT_EQ(e.Pole[PoleWpisu::AdresKontrahenta]->PobierzDana(), Value("Rynek 1 50-138 Wrocław"));
  EXPECT_EQ(e.nip(), "DE129273398");
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuWalutaTest);

}  // namespace
}  // namespace ksiegi::testy
