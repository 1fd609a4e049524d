// The entry editor's settlement, currency, identifier and date setters on both backends: the amounts
// the book columns and the total take in a foreign currency, the amount to pay turned into the VAT
// amounts, the kept amount to pay, the e-invoice number clearing its type, and the sale and cost tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/MiejscaCen.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWALUTY.h"
#include "platform/ui/PoleZwijane.h"

namespace ksiegi::testy {
namespace {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::ScriptedDialogs;
using platform::Value;
namespace k = kolumny::WPISY;

// A purchase in euro at 4.00, its VAT rate 4.10: 410.00 net in złoty is 400.00 in the book.
void zakupWEuro(EdycjaWpisu& w) {
  w.ustawDate(Date::fromYmd(2024, 3, 12));
  w.ustawRejestr(2);
  w.WlaczeniePol();
  w.ustawWalute("EUR");
  w.ustawKurs(Decimal(4));
  w.ustawKursVAT(Decimal::parse("4.10"));
  w.ustawKwoty(Value(Array{stawka(22, "410", "94.30")}), Value());
}
// A one-stop-shop sale of 100.00 EUR gross at 4.30.
void sprzedazOss(EdycjaWpisu& w) {
  w.ustawRejestr(1);
  w.WlaczeniePol();
  w.ustawWalute("EUR");
  w.ustawKurs(Decimal::parse("4.30"));
  w.ustawTypTransakcji(21);
  w.ustawKwoty(Value(Array{stawka(22, "81.30", "18.70")}), Value());
}

class EdycjaWpisuRozliczenieTest : public FirmaWpisow {};

TEST_P(EdycjaWpisuRozliczenieTest, ForeignCurrencyTotalsAndTheAmountForTheBook) {
  // Rates 4.00 and 4.10: the net in the home currency goes back into euro at the VAT rate and into the
  // book at the document rate.
  EdycjaWpisu w;
  w.ustawKontrahenta("NOWAK");
  zakupWEuro(w);
  EXPECT_EQ(w.razemDoPKPiR(), Decimal(400));
  w.ustawKursVAT(Decimal(4));
  EXPECT_EQ(w.razemDoPKPiR(), Decimal(410)) << "equal rates: the net as it is";

  // A one-stop-shop sale keeps its amounts in euro: 100.00 EUR gross at 4.30 is 430.00 in the total.
  EdycjaWpisu oss;
  oss.ustawKontrahenta("NOWAK");
  sprzedazOss(oss);
  EXPECT_EQ(oss.razem(), Decimal(430));

  // Without a register the book takes the total as it stands.
  EdycjaWpisu bez;
  bez.ustawKwote(Decimal::parse("99.99"));
  EXPECT_EQ(bez.razemDoPKPiR(), Decimal::parse("99.99"));

  // Home currency: the rates are neither set nor kept.
  EdycjaWpisu krajowy;
  krajowy.ustawWalute("PLN");
  krajowy.ustawKurs(Decimal(4));
  EXPECT_EQ(krajowy.kurs(), Decimal());
}

TEST_P(EdycjaWpisuRozliczenieTest, AmountToPayInEuroBecomesTheDocumentsAmounts) {
  struct Przypadek {
    const char* opis;
    int typ;
    const platform::Column* netto;
    Decimal oczekiwanaNetto;
    Decimal oczekiwanyVat;
  };
  // 100.00 EUR at a VAT rate of 4.0: 400.00 in the home currency, placed by the transaction type.
  const std::vector<Przypadek> przypadki = {
      {"split payment: the gross of the basic rate", 20, &k::NETTO22, Decimal::parse("325.20"),
       Decimal::parse("74.80")},
      {"intra-Community supply: the net of the 0% rate", 1, &k::NETTO0, Decimal(400), Decimal()},
      {"reverse charge: not subject", 2, &k::NETTO_NP, Decimal(400), Decimal()},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    ScriptedDialogs dialogi;
    EdycjaWpisu w;
    w.show();
    w.ustawKontrahenta("NOWAK");
    w.ustawKonto(Value(201));
    w.ustawDate(Date::fromYmd(2024, 3, 12));
    w.ustawRejestr(1);
    w.WlaczeniePol();
    w.ustawTypTransakcji(p.typ);
    // Something typed before: the converted amount is the document's only one.
    w.ustawKwoty(Value(Array{stawka(12, "50", "4")}), Value());
    w.ustawRodzajRozliczenia(1);
    w.zmianaRozliczenia();
    w.ustawWalute("EUR");
    w.ustawKurs(Decimal(4));
    w.ustawKursVAT(Decimal(4));
    ASSERT_TRUE(w.Pole[PoleWpisu::DoZaplaty]->isEnabled()) << "a foreign amount to pay is the user's";
    w.ustawDoZaplaty(Decimal(100));
    EXPECT_EQ(wartosc(w.PoleStawekVAT, *p.netto), p.oczekiwanaNetto);
    EXPECT_EQ(w.PoleStawekVAT->RazemVat(), p.oczekiwanyVat);
    EXPECT_EQ(wartosc(w.PoleStawekVAT, k::NETTO12), Decimal()) << "the other positions are cleared";
    EXPECT_EQ(w.razem(), Decimal(400));
    EXPECT_EQ(w.doZaplaty(), Decimal(100)) << "the amount to pay stays in euro";
  }
}

// Regression: the converted gross was split at the places of stock prices and the net rounded again to
// grosze: at four places 1.15 gave 0.94 net and 0.21 VAT.
TEST_P(EdycjaWpisuRozliczenieTest, AConvertedGrossSplitsInGroszeWhateverThePlacesOfPrices) {
  platform::testing::MiejscaCen miejscaCen;
  struct Przypadek {
    const char* brutto;
    const char* vat;  // 23 % of the gross, in grosze
  };
  const Przypadek przypadki[] = {{"1.15", "0.22"}, {"-1.15", "-0.22"}, {"10.38", "1.94"}};
  for (int miejsca : {2, 4}) {
    miejscaCen.ustaw(miejsca);
    for (const Przypadek& c : przypadki) {
      SCOPED_TRACE(testing::Message() << miejsca << " places, gross " << c.brutto);
      ScriptedDialogs dialogi;
      EdycjaWpisu w;
      w.show();
      w.ustawKontrahenta("NOWAK");
      w.ustawKonto(Value(201));
      w.ustawDate(Date::fromYmd(2024, 3, 12));
      w.ustawRejestr(1);
      w.WlaczeniePol();
      w.ustawTypTransakcji(20);
      w.ustawRodzajRozliczenia(1);
      w.zmianaRozliczenia();
      w.ustawWalute("EUR");
      w.ustawKurs(Decimal(1));
      w.ustawKursVAT(Decimal(1));
      w.ustawDoZaplaty(Decimal::parse(c.brutto));
      EXPECT_EQ(w.PoleStawekVAT->RazemVat(), Decimal::parse(c.vat));
      EXPECT_EQ(wartosc(w.PoleStawekVAT, k::NETTO22), Decimal::parse(c.brutto) - Decimal::parse(c.vat));
    }
  }
}

TEST_P(EdycjaWpisuRozliczenieTest, VatRateHasARowOfItsOwnOnlyWhileItDiffers) {
  ScriptedDialogs dialogi;
  EdycjaWpisu w;
  w.show();
  w.ustawKontrahenta("NOWAK");
  w.ustawKonto(Value(201));
  w.ustawRejestr(2);
  w.WlaczeniePol();
  w.ustawWalute("EUR");
  w.ustawRodzajRozliczenia(2);
  w.zmianaRozliczenia();
  w.ustawKwoty(Value(Array{stawka(22, "100", "23")}), Value());
  ASSERT_TRUE(w.Pole[PoleWpisu::DoZaplaty]->isEnabled());
  ASSERT_EQ(w.doZaplaty(), Decimal()) << "a foreign amount to pay is the user's to give";
  w.ustawKurs(Decimal(4));
  w.ustawKursVAT(Decimal(4));
  EXPECT_FALSE(w.Pole[PoleWpisu::KursVat]->isVisible()) << "equal rates: one row";
  w.ustawKursVAT(Decimal::parse("4.10"));
  EXPECT_TRUE(w.Pole[PoleWpisu::KursVat]->isVisible());
  EXPECT_TRUE(w.Pole[PoleWpisu::NapisKursuVat]->isVisible());
  // A rate typed before any amount to pay converts nothing: the amounts typed stay.
  w.oKurs->enter("4,20");
  EXPECT_EQ(wartosc(w.PoleStawekVAT, k::NETTO22), Decimal(100));
  EXPECT_EQ(w.kursVAT(), Decimal::parse("4.10")) << "a VAT rate of its own does not follow";
  w.ustawTypTransakcji(21);
  w.zmianaWaluty();
  EXPECT_FALSE(w.Pole[PoleWpisu::KursVat]->isVisible()) << "a one-stop-shop document has no VAT rate";
  w.ustawWalute("PLN");
  EXPECT_FALSE(w.Pole[PoleWpisu::KursVat]->isVisible());
}

TEST_P(EdycjaWpisuRozliczenieTest, AmountToPayIsKeptOnlyWhileItAddsSomething) {
  ScriptedDialogs dialogi;
  EdycjaWpisu w;
  w.ustawKontrahenta("NOWAK");
  w.ustawKonto(Value(201));
  w.ustawRejestr(2);
  w.WlaczeniePol();
  w.ustawKwoty(Value(Array{stawka(22, "100", "23")}), Value());
  w.ustawRodzajRozliczenia(2);
  w.zmianaRozliczenia();
  EXPECT_EQ(w.doZaplaty(), Decimal(123)) << "follows the total";

  w.ustawDoZaplaty(Decimal(123));
  EXPECT_FALSE(w.nDoZaplatyWPU) << "equal to the computed value: forgotten";
  w.ustawDoZaplaty(Decimal(100), false);
  EXPECT_EQ(w.nDoZaplatyWPU, Decimal(100));
  EXPECT_TRUE(w.moznaZmienicWartoscRozrachunku()) << "kept: the field stays the user's";
  w.ustawDoZaplaty(Decimal(), false);
  w.autoDoZaplatyWPU();
  EXPECT_FALSE(w.nDoZaplatyWPU) << "zero adds nothing";

  // A poster's settlement value wins over the total for the life of the editor.
  w.ustawWartoscRozrachunku(Decimal(100));
  EXPECT_EQ(w.wartoscRozrachunku(), Decimal(100));
  w.Pole[PoleWpisu::DoZaplaty]->disable();
  w.ustawKwoty(Value(Array{stawka(22, "200", "46")}), Value());
  EXPECT_EQ(w.doZaplaty(), Decimal(100));

  // Paid in full ticks the box; zero clears it even when nothing is to pay.
  w.ustawZaplacono(Decimal(100));
  EXPECT_TRUE(w.Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical());
  EXPECT_FALSE(w.Pole[PoleWpisu::Zaplacono]->isEnabled());
  w.ustawZaplacono(Decimal());
  EXPECT_FALSE(w.Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical());
  w.ustawZaplacono(Decimal(30));
  EXPECT_FALSE(w.Pole[PoleWpisu::RozliczCalosc]->PobierzDana().toLogical());
  w.Pole[PoleWpisu::RozliczCalosc]->UstawDana(false);
  w.zmianaRozliczCalosc();
  EXPECT_EQ(w.Pole[PoleWpisu::Zaplacono]->PobierzDana().toNumber(), Decimal(30))
      << "a paid amount typed by hand stays";

  w.ustawRodzajRozliczenia(3);
  EXPECT_EQ(w.rodzajRozliczenia(), 2) << "no such kind: the field stays";
  platform::ClassRegistry::callMethod(w, "ustawRodzajRozliczenia", {Value("Nie podlega rozrachunkom")});
  EXPECT_EQ(w.rodzajRozliczenia(), 0);
  platform::ClassRegistry::callMethod(w, "ustawRodzajRozliczenia", {Value("Zobowiązanie")});
  EXPECT_EQ(w.rodzajRozliczenia(), 2);

  w.tylkoRozliczenie();
  EXPECT_EQ(w.title(), "Wprowadzanie rozrachunku");
  EXPECT_FALSE(w.moznaZmienicRodzajRejestru);
  EXPECT_FALSE(w.moznaZmienicKolumnePKPiR);
}

TEST_P(EdycjaWpisuRozliczenieTest, EInvoiceNumberClearsTheTypeAndIdentifiersKeepTheirRules) {
  ScriptedDialogs dialogi;
  EdycjaWpisu w;
  w.ustawDorvTyp("OFF");
  w.ustawDorvRef("5260250274-20240312-0A1B2C3D4E-5F");
  EXPECT_EQ(w.typDorv(), "") << "a new number clears the type";
  EXPECT_EQ(w.numerDorv(), "5260250274-20240312-0A1B2C3D4E-5F");
  EXPECT_FALSE(w.Pole[PoleWpisu::NumerDorv]->isEnabled());
  w.ustawDorvTyp("BFK");
  w.ustawDorvRef("  5260250274-20240312-0A1B2C3D4E-5F ");
  EXPECT_EQ(w.typDorv(), "BFK") << "the same number changes nothing";
  EXPECT_EQ(w.numerDorv(), "") << "a typed document has no e-invoice number";
  w.ustawDorvRef("");
  EXPECT_EQ(w.Pole[PoleWpisu::NumerDorv]->PobierzDana().toText(), "");
  EXPECT_FALSE(w.Pole[PoleWpisu::NumerDorv]->isEnabled()) << "an empty number enables nothing";

  const std::string uid = w.cUID;
  w.nUID_SYNC = 1;
  w.uzupelnijUIDJesliBrakuje();
  EXPECT_EQ(w.cUID, uid);
  EXPECT_EQ(w.nUID_SYNC, 1);
  w.cUID.clear();
  w.uzupelnijUIDJesliBrakuje();
  EXPECT_EQ(w.cUID.size(), 10U);
  EXPECT_EQ(w.nUID_SYNC, 0);

  // The dates: an empty one changes nothing, the VAT month falls in the booking year.
  w.ustawDate(Date::fromYmd(2024, 3, 2));
  w.ustawDate(Date());
  EXPECT_EQ(w.dataDokumentu(), Date::fromYmd(2024, 3, 2));
  EXPECT_EQ(w.dDorvDataFaktury, Date::fromYmd(2024, 3, 2));
  w.ustawDateKsiegowania(Date::fromYmd(2024, 3, 20), true);
  w.ustawMiesiacZaliczeniaDoVAT(1);
  w.ustawMiesiacZaliczeniaDoVAT(4, "O");
  EXPECT_EQ(w.dataZaliczeniaDoVat("O"), Date::fromYmd(2024, 4, 1));
  EXPECT_EQ(w.dataZaliczeniaDoVat("D"), Date::fromYmd(2024, 1, 1)) << "the delivery side stays";
  w.ustawMiesiacZaliczeniaDoVAT(5, "o");
  EXPECT_EQ(w.dataZaliczeniaDoVat("D"), Date::fromYmd(2024, 5, 1)) << "a lower-case code sets both";
  w.ustawDateOtrzymania(Date());
  w.ustawDateOtrzymania(Date::fromYmd(2024, 3, 5));
  EXPECT_EQ(w.dataOtrzymania(), Date::fromYmd(2024, 3, 5));

  // An incidental contractor: its data, each part trimmed, in the form.
  w.ustawDaneKontrahenta({" Anna Kowalska ", "ul. Długa 2", "", "Kraków", "PL", "1234563218", "", ""});
  EXPECT_EQ(w.nip(), "PL1234563218");
  EXPECT_EQ(w.Pole[PoleWpisu::NazwaKontrahenta]->PobierzDana().toText(), "Anna Kowalska");
  EXPECT_EQ(w.Pole[PoleWpisu::AdresKontrahenta]->PobierzDana().toText(), "ul. Długa 2  Kraków");
}

TEST_P(EdycjaWpisuRozliczenieTest, SaleAndCostCertainty) {
  struct Przypadek {
    bool ryczalt;
    int kolumna;
    int rejestr;
    bool sprzedaz;
    bool koszt;
  };
  const std::vector<Przypadek> przypadki = {
      {true, 0, 1, false, false},   {true, 5, 2, true, false},  {false, 0, 0, false, false},
      {false, 10, 2, false, false}, {false, 0, 2, false, true}, {false, 0, 1, true, false},
      {false, 8, 5, true, false},   {false, 7, 0, true, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.kolumna) + "/" + std::to_string(p.rejestr) + (p.ryczalt ? " ryczałt" : ""));
    EdycjaWpisu w;
    w.lRyczalt = p.ryczalt;
    w.Pole[PoleWpisu::Ksiega]->UstawDana(p.kolumna);
    w.ustawRejestr(p.rejestr);
    EXPECT_EQ(w.napewnoSprzedaz(), p.sprzedaz);
    EXPECT_EQ(w.napewnoKoszt(), p.koszt);
  }
}

TEST_P(EdycjaWpisuRozliczenieTest, NoSettlementClearsTheCurrencyOnlyWhileNoAmountIsInIt) {
  const auto bezRozrachunku = [](EdycjaWpisu& w) {
    w.ustawRodzajRozliczenia(0);
    w.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).itemSelected();
  };
  // No amount yet: the currency and its rates go and the field closes; a settlement opens it again.
  EdycjaWpisu pusty;
  pusty.show();
  pusty.ustawRejestr(2);
  pusty.WlaczeniePol();
  pusty.ustawWalute("EUR");
  pusty.ustawKurs(Decimal(4));
  bezRozrachunku(pusty);
  EXPECT_EQ(platform::AllTrim(pusty.waluta()), "");
  EXPECT_EQ(pusty.kurs(), Decimal());
  EXPECT_FALSE(pusty.oWaluta->isEnabled());
  pusty.ustawRodzajRozliczenia(2);
  pusty.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).itemSelected();
  EXPECT_TRUE(pusty.oWaluta->isEnabled());

  // A purchase in euro: its rates convert the book amount, so they stay with the currency.
  EdycjaWpisu zakup;
  zakup.show();
  zakupWEuro(zakup);
  bezRozrachunku(zakup);
  EXPECT_EQ(platform::AllTrim(zakup.waluta()), "EUR");
  EXPECT_EQ(zakup.kurs(), Decimal(4));
  EXPECT_EQ(zakup.razemDoPKPiR(), Decimal(400));
  EXPECT_TRUE(zakup.oWaluta->isEnabled());

  // A one-stop-shop sale keeps its amounts in euro: without the currency they would read as złoty.
  EdycjaWpisu oss;
  oss.show();
  sprzedazOss(oss);
  bezRozrachunku(oss);
  EXPECT_EQ(platform::AllTrim(oss.waluta()), "EUR");
  EXPECT_EQ(oss.razem(), Decimal(430));
  EXPECT_EQ(oss.rodzajRozliczenia(), 0);
  EXPECT_EQ(oss.doZaplaty(), Decimal());
}

TEST_P(EdycjaWpisuRozliczenieTest, AStockDocumentOutsideTheRegistersTotalsItsNetForAVatPayer) {
  struct Przypadek {
    const char* opis;
    bool wVat;
    int kolumna;
    bool tylkoRozliczenie;
    Decimal razem;
  };
  for (const Przypadek& p : {Przypadek{"VAT payer, goods column", true, 10, false, Decimal(100)},
                             Przypadek{"no book column", true, 0, false, Decimal(123)},
                             Przypadek{"not a VAT payer", false, 10, false, Decimal(123)},
                             Przypadek{"settlement only", true, 10, true, Decimal(123)}}) {
    firma().wVat = p.wVat;
    EdycjaWpisu w;
    w.show();
    w.cSymbol = "PZ ";
    w.ustawRejestr(0);
    w.WlaczeniePol();
    if (p.tylkoRozliczenie) w.tylkoRozliczenie();
    w.Pole[PoleWpisu::Ksiega]->UstawDana(p.kolumna);
    // The stock fill leaves the amounts open outside the registers.
    w.PoleStawekVAT->WlaczeniePol(2);
    w.PoleStawekVAT->WpiszKwoty({{22, Decimal(100), Decimal(23)}});
    w.PoleStawekVAT->Sumuj();
    EXPECT_EQ(w.razem(), p.razem) << p.opis;
  }
  firma().wVat = true;
  // Not from a stock document: outside the registers the typed total stays.
  EdycjaWpisu reczny;
  reczny.show();
  reczny.ustawRejestr(0);
  reczny.WlaczeniePol();
  reczny.ustawKwote(Decimal(77));
  reczny.Sumuj();
  EXPECT_EQ(reczny.razem(), Decimal(77));
}

TEST_P(EdycjaWpisuRozliczenieTest, ADocumentOutsideTheRegistersTotalsItsOpenAmountsAndKeepsATypedTotal) {
  // A new form offers no VAT amounts before a register: the total typed stays through a recount.
  EdycjaWpisu nowy;
  nowy.show();
  EXPECT_FALSE(nowy.PoleStawekVAT->isEnabled());
  nowy.Pole.get<platform::Field>(PoleWpisu::Razem).enter("55");
  nowy.Sumuj();
  EXPECT_EQ(nowy.razem(), Decimal(55));

  // Amounts open outside the registers (a poster's register taken back, say): the total is their gross,
  // in the home currency for a one-stop-shop type, and it goes into the book column.
  struct Przypadek {
    const char* opis;
    int typ;
    const char* waluta;
    Decimal razem;
  };
  for (const Przypadek& p :
       {Przypadek{"domestic", 0, "", Decimal(246)},
        Przypadek{"one-stop shop in euro at 4.30", 21, "EUR", Decimal::parse("1057.80")}}) {
    SCOPED_TRACE(p.opis);
    EdycjaWpisu w;
    w.show();
    w.ustawRejestr(1);
    w.WlaczeniePol();
    w.Pole[PoleWpisu::TypTransakcji]->UstawDana(p.typ);
    w.zmianaTypuTransakcji();
    if (*p.waluta) {
      w.ustawWalute(p.waluta);
      w.ustawKurs(Decimal::parse("4.3"));
    }
    w.ustawRejestr(0);
    w.PoleKolumn->WlaczeniePol(0);
    w.ustawKolumnePKPiR(7);
    ASSERT_TRUE(w.PoleStawekVAT->isEnabled());
    w.PoleStawekVAT->WpiszKwoty({{22, Decimal(200), Decimal(46)}});
    w.PoleStawekVAT->Sumuj();
    EXPECT_EQ(w.razem(), p.razem);
    EXPECT_EQ(w.PoleKolumn->PobierzDana(k::K_7).toNumber(), p.razem);
  }
}

TEST_P(EdycjaWpisuRozliczenieTest, TheCompanysVatRateSettingShowsTheVatRateRowOnlyWhenSet) {
  struct Przypadek {
    platform::Value ustawienie;
    bool widoczny;
  };
  for (const Przypadek& p :
       {Przypadek{Value(), false}, Przypadek{Value(false), false}, Przypadek{Value(true), true},
        Przypadek{Value("T"), true}, Przypadek{Value(" "), false}}) {
    // Stored as another program may have stored it: any type.
    ustawienia().zapiszPoNazwie(platform::ustawienia::KURSVAT.nazwa(), p.ustawienie);
    EdycjaWpisu w;
    w.show();
    w.ustawRejestr(2);
    w.WlaczeniePol();
    w.ustawWalute("EUR");
    w.zmianaWaluty();
    w.ustawKurs(Decimal(4));
    w.zmianaKursu();
    EXPECT_EQ(w.Pole[PoleWpisu::KursVat]->isVisible(), p.widoczny) << p.ustawienie.debugString();
    EXPECT_EQ(w.Pole[PoleWpisu::NapisKursuVat]->isVisible(), p.widoczny);
  }
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuRozliczenieTest);

}  // namespace
}  // namespace ksiegi::testy
