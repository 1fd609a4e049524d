// The save's questions and what follows a save, on both backends: a purchase counted for VAT after its
// receipt period, asked alone or, in an import, in the five-button dialog whose answer may hold for the
// rest of the import; the signs of transaction types 17 and 18; distance sales above 150 EUR; an
// invoice to a receipt booked as revenue; the notice of another year once the save has committed; a
// stock document put into the editor; the scratch row the views after deductions read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FirmaWpisow.h"
#include "FormularzWpisu.h"
#include "ksiegi/entry/UstawieniaVat.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "ksiegi/ports/WirtualnyDokument.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/EdycjaKasy.h"
#include "platform/ports/EdycjaPrzelewu.h"
#include "platform/services/Firma.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PoleZwijane.h"
#include "platform/ui/UiError.h"
#include "podstawy/dictionary/FZAPLATY.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::host;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
namespace k = kolumny::WPISY;

// Holds the one document that several tests save under different conditions. What changes between
// them is how the save's question gets its answer: from a plain question, from the import dialog,
// or from an answer remembered earlier in the import.
class EdycjaWpisuPytaniaTest : public FirmaWpisow {
 protected:
  // A purchase of register 5 received in March and counted for VAT in April (after its period).
  static void zakupPoOkresie(EdycjaWpisu& e, const std::string& numer) {
    // Fills the form but does not press OK, so the caller can set import options before the call
    // and decide when to save.
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(e, PoleWpisu::Konto).enter("402");
    pole(e, PoleWpisu::NumerDokumentu).enter(numer);
    e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
    e.WlaczeniePol();
    kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
    kwota(e.PoleStawekVAT, k::VAT22).enter("23");
    // The two dates lie in different months, 10 March and 1 April, and that gap is what makes the
    // save ask. They are set after the register has been chosen and the fields refreshed.
    e.oUstawieniaVat->UstawDateOtrzymania(Date::fromYmd(2024, 3, 10));
    e.oUstawieniaVat->UstawDateZaliczeniaDoVatZakupow(Date::fromYmd(2024, 4, 1));
  }
};

constexpr const char* kArt86 = "Zgodnie z art. 86 pkt 10 ustawy";

TEST_P(EdycjaWpisuPytaniaTest, PurchaseCountedAfterItsReceiptPeriodIsAskedAbout) {
  // The refusal comes first and both rounds use the number Z/86. One row at the end therefore
  // shows that the refused save wrote nothing and that the second one was free to use the number.
  for (const bool tak : {false, true}) {
    SCOPED_TRACE(tak);
    ScriptedDialogs dialogi({{DialogKind::Pytanie, kArt86, tak}});
    dialogi.strict();
    EdycjaWpisu e;
    zakupPoOkresie(e, "Z/86");
    e.button("OK").press();
    EXPECT_EQ(e.status(), tak ? 0 : 1);
    if (!tak) {
      // After a refusal the focus moves to the receipt date, one of the two dates the question is
      // about.
      EXPECT_EQ(e.focused(), static_cast<platform::Control*>(e.oUstawieniaVat->oDataOtrzymania));
      // A refused form is still open, so the test ends it itself; the accepted one has already
      // ended.
      e.destroy();
    }
  }
  EXPECT_EQ(wpisy(), 1);
}

// The five buttons of an import, and the close box. The fault this pins: closing the dialog by its box
// entered the document as if "Tak" had been pressed.
TEST_P(EdycjaWpisuPytaniaTest, ImportAnswersInTheFiveButtonDialogAndTheCloseBoxRefuses) {
  // The remembered answer has three states: empty means the next such document is asked about
  // again, true and false settle it in advance. Whether the document was saved and whether the
  // import stops are separate results.
  struct Odpowiedz {
    const char* przycisk;  // nullptr: the close box
    bool zapisany;
    std::optional<bool> zapamietana;
    bool przerwij;
  };
  // Refusing one document, refusing them all and breaking off the import all leave the row
  // unsaved; they differ in the last two values. The close box must behave like "Nie, pomiń ten
  // dokument": nothing saved, nothing remembered, import not stopped.
  const std::vector<Odpowiedz> odpowiedzi = {{"Tak, ten jeden dokument", true, std::nullopt, false},
                                             {"Tak, i wszystkie takie dokumenty", true, true, false},
                                             {"Nie, pomiń ten dokument", false, std::nullopt, false},
                                             {"Nie, i żaden taki dokument", false, false, false},
                                             {"Przerwij", false, std::nullopt, true},
                                             {nullptr, false, std::nullopt, false}};
  int n = 0;
  for (const auto& o : odpowiedzi) {
    SCOPED_TRACE(o.przycisk ? o.przycisk : "close box");
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    // The step runs while the dialog is open inside the press of OK, and w is the dialog, not the
    // entry form.
    okna->then("Pytanie", [&](platform::Window& w) {
      if (o.przycisk) {
        w.button(o.przycisk).press();
      } else {
        w.close();
      }
    });
    // The script is empty because in an import the question comes through the window handled above
    // and not as a plain message.
    ScriptedDialogs dialogi;
    dialogi.strict();
    // New options for every round, so an answer remembered by one button cannot settle the next
    // round before its dialog opens.
    auto opcje = std::make_shared<OpcjeWpisu>();
    EdycjaWpisu e;
    // The options and the import flag are set before the form is filled and shown. Together they
    // lead the save to the five-button dialog instead of the single question.
    e.oOpcjeWpisu = opcje;
    e.lWprowadzanieWielu = true;
    // Rows accumulate over the rounds, so each one is judged by the difference: 1 if saved,
    // otherwise 0.
    const long long przed = wpisy();
    zakupPoOkresie(e, "IMP/" + std::to_string(++n));
    e.button("OK").press();
    EXPECT_TRUE(okna->finished());
    EXPECT_EQ(wpisy() - przed, o.zapisany ? 1 : 0);
    EXPECT_EQ(opcje->lVatObnizony, o.zapamietana) << "only the two buttons with all such documents remember";
    // The flag is optional, and an unset value counts as not having asked to stop.
    EXPECT_EQ(e.lOdpowiedzNieChceKontynuowac.value_or(false), o.przerwij);
    if (e.status() == 1) e.destroy();
  }
}

// The same late purchase is saved with an answer already stored in the options. True saves it and
// false refuses it, and in both cases no window may open.
TEST_P(EdycjaWpisuPytaniaTest, ImportsRememberedAnswerDecidesWithoutAsking) {
  for (const bool odpowiedz : {false, true}) {
    SCOPED_TRACE(odpowiedz);
    auto okna = std::make_shared<platform::ModalScript>();  // no dialog expected
    platform::FrontEndScope zakres(okna);
    ScriptedDialogs dialogi;
    dialogi.strict();
    auto opcje = std::make_shared<OpcjeWpisu>();
    // This is the value that the two buttons for all such documents leave behind; here it is set
    // directly, without going through the dialog.
    opcje->lVatObnizony = odpowiedz;
    EdycjaWpisu e;
    e.oOpcjeWpisu = opcje;
    e.lWprowadzanieWielu = true;
    zakupPoOkresie(e, odpowiedz ? "P/1" : "P/0");
    e.button("OK").press();
    EXPECT_EQ(e.status(), odpowiedz ? 0 : 1);
    // An outcome that matches the stored answer is not enough: this also shows that no window was
    // opened to get it.
    EXPECT_TRUE(okna->seen().empty());
    if (!odpowiedz) e.destroy();
  }
}

// Each row starts from the same sales document in register 1, applies its own changes and presses
// OK. An expected question is answered No, so the form must stay open; a row without a question
// must save at once.
TEST_P(EdycjaWpisuPytaniaTest, QuestionsOfSignsDistanceSalesAndInvoicesToReceipts) {
  struct Przypadek {
    const char* opis;
    std::function<void(EdycjaWpisu&)> wpisz;
    const char* pytanie;  // nullptr: nothing asked
  };
  // One net amount under a transaction type whose sign is fixed.
  const auto typINetto = [](int typ, const char* netto) {
    // The returned lambda outlives this call, so it captures the type and the amount by value;
    // references to the parameters would dangle by the time the table runs it.
    return [=](EdycjaWpisu& e) {
      e.Pole[PoleWpisu::TypTransakcji]->UstawDana(typ);
      kwota(e.PoleStawekVAT, k::NETTO22).enter(netto);
    };
  };
  // A distance sale to a consumer in Germany, the gross in euro at a rate of 1.
  const auto ioss = [](const char* netto) {
    return [=](EdycjaWpisu& e) {
      e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("MULLER"));
      e.Pole[PoleWpisu::TypTransakcji]->UstawDana(22);
      // The type was put in as data, so its change handler is called here by hand before the
      // amounts of the distance sale are typed.
      e.zmianaTypuTransakcji();
      // With no VAT and a rate of 1, the amount typed here is also the gross in euro. 150 gives
      // 150.00, which is still within the limit, and 150,01 is the first cent above it and is
      // asked about.
      kwota(e.PoleStawekVAT, k::NETTO22).enter(netto);
      kwota(e.PoleStawekVAT, k::VAT22).enter("0");  // the gross is the net
      kwota(e.PoleStawekVAT, k::KURS_EUR).enter("1");
    };
  };
  // An e-invoice number begins with its issuer's NIP: the company's own is a sale, another's a cost.
  const char* wlasna = "5260250274-20240312-0A1B2C3D4E-5F";
  const char* obca = "7010005518-20240312-0A1B2C3D4E-5F";
  const auto eFaktura = [](const char* numer, bool koszt) {
    return [=](EdycjaWpisu& e) {
      // A cost needs the purchase register instead of the sales register 1 that every row starts
      // with. The book column is put back to 0 after the refresh.
      if (koszt) {
        e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
        e.WlaczeniePol();
        e.Pole[PoleWpisu::Ksiega]->UstawDana(0);
      }
      e.ustawDorvRef(numer);
      kwota(e.PoleStawekVAT, k::NETTO22).enter("10");
    };
  };
  // The e-invoice rows cover all four pairings of issuer and side. The company's own number passes
  // as revenue and is questioned as a cost; another issuer's number passes as a cost and is
  // questioned as revenue. Types 17 and 18 expect opposite signs, below zero for 17 and above zero
  // for 18.
  const std::vector<Przypadek> przypadki = {
      {"type 17 with a positive total", typINetto(17, "10"), "wprowadzane wartości powinny być ujemne"},
      {"type 17 with a negative total", typINetto(17, "-10"), nullptr},
      {"type 18 with a negative total", typINetto(18, "-10"), "wprowadzane wartości powinny być dodatnie"},
      {"IOSS at 150.00 EUR", ioss("150"), nullptr},
      {"IOSS at 150.01 EUR", ioss("150,01"), "nie przekraczające równowartności 150 EUR"},
      {"an FP invoice booked as revenue",
       [](EdycjaWpisu& e) {
         e.Pole[PoleWpisu::Ksiega]->UstawDana(7);
         e.Pole[PoleWpisu::OznaczenieVat]->UstawDana("FP");
         kwota(e.PoleStawekVAT, k::NETTO22).enter("10");
       },
       "faktura do paragonu FP"},
      {"another's e-invoice booked as revenue", eFaktura(obca, false),
       "Numer Dorv wskazuje że dokument nie powinien być zaksięgowany jako przychód"},
      {"an own e-invoice booked as revenue", eFaktura(wlasna, false), nullptr},
      {"an own e-invoice booked as a cost", eFaktura(wlasna, true),
       "Numer Dorv wskazuje że dokument nie powinien być zaksięgowany jako koszt"},
      {"another's e-invoice booked as a cost", eFaktura(obca, true), nullptr},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    std::vector<ScriptedDialogs::Step> kroki;
    // The script holds one step at most, answered No. A row with a null question gets an empty
    // script.
    if (p.pytanie) kroki.push_back({DialogKind::Pytanie, p.pytanie, false});
    ScriptedDialogs dialogi(kroki);
    dialogi.strict();
    EdycjaWpisu e;
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(e, PoleWpisu::Konto).enter("201");
    pole(e, PoleWpisu::NumerDokumentu).enter("S/" + std::to_string(++n));
    e.WlaczeniePol();
    // The register is set and the fields are refreshed once more before the row's own changes, so
    // the amount fields those changes use are ready.
    e.Pole[PoleWpisu::Rejestr]->UstawDana(1);
    e.WlaczeniePol();
    p.wpisz(e);
    e.button("OK").press();
    EXPECT_EQ(e.status(), p.pytanie ? 1 : 0) << "No keeps the form";
    if (e.status() == 1) e.destroy();
  }
}

TEST_P(EdycjaWpisuPytaniaTest, ForeignAmountToPayNearerAnotherTotalIsAskedAbout) {
  struct Przypadek {
    const char* netto;
    const char* vat;
    bool pytanie;
  };
  // 100 EUR to pay at a VAT rate of 4.0000: 400.00 expected as the gross total.
  for (const auto& p : {Przypadek{"325,20", "74,80", false}, Przypadek{"400", "92", true}}) {
    SCOPED_TRACE(p.netto);
    std::vector<ScriptedDialogs::Step> kroki;
    if (p.pytanie) {
      kroki.push_back(
          {DialogKind::Pytanie,
           "Według ustawień dokumentu, suma kwot brutto powinna wynosić lub być zbliżona do 400,00, a "
           "wynosi 492,00.",
           false});
    }
    ScriptedDialogs dialogi(kroki);
    dialogi.strict();
    EdycjaWpisu e;
    e.show();
    e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
    pole(e, PoleWpisu::Konto).enter("201");
    pole(e, PoleWpisu::NumerDokumentu).enter(std::string("EUR/") + p.netto);
    e.WlaczeniePol();
    e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
    e.WlaczeniePol();
    // Currency and rate go in before the amount to pay, because that amount is converted as soon
    // as it is entered.
    pole(e, PoleWpisu::Waluta).enter("EUR");
    pole(e, PoleWpisu::Kurs).enter("4");
    // The amount to pay is converted into the amounts at once; the user then types amounts of his own.
    e.Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick("Zobowiązanie");
    pole(e, PoleWpisu::DoZaplaty).enter("100");
    // Confirms that the conversion has happened, 100 * 4 = 400, before the typed amounts replace
    // its result. The comparison at the save is then between two really different sources.
    EXPECT_EQ(e.razem(), Decimal(400));
    kwota(e.PoleStawekVAT, k::NETTO22).enter(p.netto);
    kwota(e.PoleStawekVAT, k::VAT22).enter(p.vat);
    e.button("OK").press();
    EXPECT_EQ(e.status(), p.pytanie ? 1 : 0);
    if (e.status() == 1) e.destroy();
  }
}

// The suite's transfer and cash editors as they are filled: one line per call.
class EdytorZewnetrzny : public platform::Window {
 public:
  // The window has no parent and carries the class name and title it was given, so one type can
  // stand for both the transfer and the cash editor.
  EdytorZewnetrzny(std::string klasa, std::string tytul)
      : platform::Window(nullptr, {400, 300}, std::move(tytul)), klasa_(std::move(klasa)) {}
  std::string className() const override { return klasa_; }
  // Each setter adds a line in the order of the calls, so comparing the whole list checks the
  // values, the order and that nothing was called twice or left out.
  void data(Date d) { wpisy.push_back("data " + d.toIso()); }
  void kwota(Decimal k) { wpisy.push_back("kwota " + k.toString(2)); }
  void tekst(const std::string& t) { wpisy.push_back(t); }
  // An empty contractor is logged as <firma>, so the company's own side of a transfer can be told
  // from a named contractor.
  void strona(const std::optional<std::string>& k) { wpisy.push_back("strona " + k.value_or("<firma>")); }
  void podzielona(Decimal vat, const std::string& nip) {
    wpisy.push_back("MPP " + vat.toString(2) + " " + nip);
  }
  std::vector<std::string> wpisy;

 private:
  std::string klasa_;
};

// Three documents are saved in turn: a transfer that is accepted, a transfer that is declined, and
// a cash payment. Besides the values handed over, the test pins how long the entry form lives: it
// waits open under the editor and ends with it, or ends first if the user closes it.
TEST_P(EdycjaWpisuPytaniaTest, ANewDocumentPaidByTransferOrInCashOpensItsEditorAfterTheSave) {
  // DOKUMENT decides what follows the save: 1 leads to the question about a transfer. The term of
  // 14 days gives the transfer its date.
  DopiszWiersz("FZAPLATY", {{kolumny::FZAPLATY::NAZWA, "przelew"},
                            {kolumny::FZAPLATY::METODA, 0},
                            {kolumny::FZAPLATY::TERMIN, 14},
                            {kolumny::FZAPLATY::DOKUMENT, 1}});
  // DOKUMENT 2 leads straight to the cash editor, and CALOSC marks the document as paid in whole,
  // so the paid amount need not be typed.
  DopiszWiersz("FZAPLATY", {{kolumny::FZAPLATY::NAZWA, "gotówka"},
                            {kolumny::FZAPLATY::METODA, 0},
                            {kolumny::FZAPLATY::TERMIN, 0},
                            {kolumny::FZAPLATY::DOKUMENT, 2},
                            {kolumny::FZAPLATY::CALOSC, true}});
  // The test shares ownership of the opened editors, so it can read their log and end them itself.
  // The list is declared before the registrations whose creators write to it, so it is destroyed
  // after them.
  std::vector<std::shared_ptr<EdytorZewnetrzny>> otwarte;
  // Builds the creator for one class. The class name is captured by value because the returned
  // lambda outlives this parameter; the list of editors is captured by reference and outlives
  // both.
  auto nowy = [&](const std::string& klasa) {
    return [&, klasa](const std::optional<std::string>& tytul) {
      otwarte.push_back(std::make_shared<EdytorZewnetrzny>(klasa, tytul.value_or("")));
      // Checked at the moment of opening: a row must already be in the table, so the editor cannot
      // come before the save.
      EXPECT_GE(wpisy(), 1) << "opened once the document is saved";
      return std::static_pointer_cast<platform::Window>(otwarte.back());
    };
  };
  namespace pp = platform::ports::EdycjaPrzelewu;
  namespace pk = platform::ports::EdycjaKasy;
  const platform::ClassRegistrar przelew{
      platform::ClassDef(pp::klasa)
          .creates(pp::nowy, nowy(std::string(pp::klasa)))
          .method(pp::ustawDate, &EdytorZewnetrzny::data)
          .method(pp::ustawKwote, &EdytorZewnetrzny::kwota)
          .method(pp::ustawTytulem, &EdytorZewnetrzny::tekst)
          .method(pp::ustawOdbiorce, &EdytorZewnetrzny::strona)
          .method(pp::ustawZleceniodawce, &EdytorZewnetrzny::strona)
          .method(pp::ustawPodzielonaPlatnosc, &EdytorZewnetrzny::podzielona)};
  const platform::ClassRegistrar kasa{platform::ClassDef(pk::klasa)
                                          .creates(pk::nowy, nowy(std::string(pk::klasa)))
                                          .method(pk::ustawKwote, &EdytorZewnetrzny::kwota)
                                          .method(pk::ustawUwagi, &EdytorZewnetrzny::tekst)
                                          .method(pk::ustawKontrahenta, &EdytorZewnetrzny::tekst)
                                          .method(pk::ustawNumerDokumentu, &EdytorZewnetrzny::tekst)
                                          .method(pk::ustawDateDokumentu, &EdytorZewnetrzny::data)
                                          .method(pk::ustawSymbol, &EdytorZewnetrzny::tekst)};
  // Fills, saves and hands the form back. Ownership goes to the caller because the form may still
  // be open, waiting under the editor that the save has opened.
  const auto wpisz = [&](const std::string& numer, const char* forma, const char* rozrachunek) {
    auto e = std::make_unique<EdycjaWpisu>();
    e->show();
    naglowek(*e, numer);
    pole(*e, PoleWpisu::Opis).enter("towar");
    pole(*e, PoleWpisu::Razem).enter("246");
    e->Pole.get<platform::PoleZwijane>(PoleWpisu::RodzajRozrachunku).pick(rozrachunek);
    pole(*e, PoleWpisu::FormaPlatnosci).enter(forma);
    e->button("OK").press();
    return e;
  };
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz teraz wprowadzić przelew?", true}});
    dialogi.strict();
    auto e = wpisz("ZK/1", "przelew", "Zobowiązanie");
    ASSERT_EQ(otwarte.size(), 1u);
    EXPECT_EQ(otwarte[0]->title(), "Wprowadzanie nowego przelewu");
    // The date is the document's 12 March plus the 14 days of the form of payment, so 26 March.
    // Recipient and payer are logged alike, so their order in the list tells them apart: the
    // contractor receives and the company pays.
    EXPECT_EQ(otwarte[0]->wpisy, (std::vector<std::string>{"data 2024-03-26", "kwota 246.00", "ZK/1",
                                                           "strona NOWAK", "strona <firma>"}))
        << "due in 14 days; the company pays the contractor";
    EXPECT_EQ(e->status(), 1) << "the entry editor waits under the transfer editor";
    // The form stays open after a successful save, so a second OK has to be refused; otherwise the
    // same document would be written again.
    EXPECT_THROW(e->button("OK").press(), platform::UiError) << "the saved document is not entered twice";
    // Ending the transfer editor is what ends the waiting form, and the count below confirms that
    // the refused second OK added no row.
    otwarte[0]->destroy();
    EXPECT_EQ(e->status(), 0) << "and ends with it";
    EXPECT_EQ(wpisy(), 1);
  }
  // Clears the windows of the first round before the next document is entered.
  platform::GOkno().closeAll();
  {
    ScriptedDialogs dialogi({{DialogKind::Pytanie, "Czy chcesz teraz wprowadzić przelew?", false}});
    dialogi.strict();
    // With the question declined there is nothing to wait for, so the form has already ended when
    // it is returned.
    EXPECT_EQ(wpisz("ZK/2", "przelew", "Zobowiązanie")->status(), 0) << "declined: the window ends at once";
  }
  EXPECT_EQ(otwarte.size(), 1u) << "declined: no transfer";
  ScriptedDialogs dialogi;
  dialogi.strict();
  // The script is empty: for a cash document the editor must open without asking.
  auto e = wpisz("FS/3", "gotówka", "Należność");
  ASSERT_EQ(otwarte.size(), 2u) << "a cash document opens without a question";
  EXPECT_EQ(otwarte[1]->title(), "Wprowadzanie nowego dokumentu kasowego");
  // The paid amount was never typed; it equals the total of 246 because this form of payment
  // covers the whole. The date is the document's own, without a term added.
  EXPECT_EQ(otwarte[1]->wpisy,
            (std::vector<std::string>{"kwota 246.00", "towar", "NOWAK", "FS/3", "data 2024-03-12", "KP"}))
      << "paid in whole: the paid amount; a receivable: a cash receipt";
  EXPECT_EQ(e->status(), 1) << "waits under the cash editor";
  // The entry editor closed first (the close box): the cash editor's end no longer reaches it.
  e->close();
  EXPECT_EQ(e->status(), 0);
  // The form is destroyed before the cash editor it opened, so the editor's end on the next line
  // must not call back into it.
  e.reset();
  otwarte[1]->destroy();
  // One row for each of the three documents, whichever way their editors and forms ended.
  EXPECT_EQ(wpisy(), 3);
}

TEST_P(EdycjaWpisuPytaniaTest, AnotherYearIsToldOnceTheSaveHasCommitted) {
  // The booking date set below falls in 2025, so a folder for that year is prepared before the
  // save.
  std::filesystem::create_directories(root() + "2025");
  ScriptedDialogs dialogi({{DialogKind::Powiadomienie, "Dokument został wprowadzony w roku księgowym 2025"}});
  dialogi.strict();
  EdycjaWpisu e;
  e.show();
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
  pole(e, PoleWpisu::Konto).enter("201");
  pole(e, PoleWpisu::NumerDokumentu).enter("R/2025");
  pole(e, PoleWpisu::Razem).enter("10");
  bool poZapisie = false;
  // The block looks at the count of messages when it is called. Finding one already there fixes
  // the order: first the notice, then the caller's block.
  e.bNaOk = [&] {
    poZapisie = true;
    EXPECT_EQ(dialogi.asked().size(), 1u) << "told before the caller's block, after the commit";
  };
  // The booking date alone is moved to the other year, as the last step before OK.
  e.Pole[PoleWpisu::DataKsiegowania]->UstawDana(Date::fromYmd(2025, 1, 15));
  e.button("OK").press();
  dialogi.finish();
  // The expectation inside the block would be skipped in silence if the block never ran, so its
  // run is checked separately.
  EXPECT_TRUE(poZapisie);
}

// Five document symbols put the same data into the form. The title, the correction mark and the
// right to edit VAT amounts follow from the symbol, while the dates, the locked contractor and the
// form of payment come out the same for each.
TEST_P(EdycjaWpisuPytaniaTest, StockDocumentFillsTheEditor) {
  struct Przypadek {
    const char* symbol;
    const char* tytul;
    bool vatEdytowalny;
    bool korekta;
    Date ksiegowanie;
  };
  // The two dates differ on purpose, so every date check below shows which one was taken: booking,
  // receipt and sale take 4 March, the document date takes 6 March.
  const Date magazyn = Date::fromYmd(2024, 3, 4);
  const Date faktura = Date::fromYmd(2024, 3, 6);
  // The first three symbols are titled with the invoice number and the last two with the stock
  // document's number. Just "KFZ" sets the correction mark, and just "PZ " leaves the VAT amounts
  // open for typing.
  const std::vector<Przypadek> przypadki = {
      {"FA ", "Księgowanie faktury FV/12", false, false, magazyn},
      {"KFZ", "Księgowanie faktury FV/12", false, true, magazyn},
      {"KPA", "Księgowanie paragonu FV/12", false, false, magazyn},
      {"PZ ", "Księgowanie dokumentu PZ 3/24", true, false, magazyn},
      {"WZ+", "Księgowanie dokumentu PZ 3/24", false, false, magazyn},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.symbol);
    EdycjaWpisu e;
    e.show();
    e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
    int konce = 0;
    EdycjaWpisu::DokumentMagazynowy d;
    d.symbol = p.symbol;
    // Number and invoice number come with surrounding spaces, as from fixed-width columns; the
    // titles in the table show them trimmed, for example "PZ 3/24".
    d.numer = " PZ 3/24 ";
    d.kontrahent = "NOWAK";
    d.data = magazyn;
    d.dataFaktury = faktura;
    d.numerFaktury = "FV/12   ";
    d.formaPlatnosci = "przelew";
    d.terminPlatnosci = Date::fromYmd(2024, 3, 20);
    d.naKoniec = [&] { ++konce; };
    e.dokumentMagazynowy(d);
    EXPECT_EQ(e.title(), p.tytul);
    EXPECT_EQ(kwota(e.PoleStawekVAT, k::NETTO22).isEnabled(), p.vatEdytowalny)
        << "only receipts' VAT amounts are typed";
    EXPECT_EQ(e.Pole[PoleWpisu::Korekta]->PobierzDana().toLogical(), p.korekta);
    EXPECT_EQ(e.dataKsiegowania(), p.ksiegowanie);
    EXPECT_EQ(e.dataDokumentu(), faktura);
    EXPECT_EQ(e.dataOtrzymania(), magazyn) << "no delivery date: the VAT dates take the stock document's";
    EXPECT_EQ(e.oUstawieniaVat->oDataSprzedazy->date(), magazyn) << "the sale date too, unread in a purchase";
    EXPECT_FALSE(e.Pole[PoleWpisu::Kontrahent]->isEnabled())
        << "contractor and number are the stock document's";
    EXPECT_EQ(e.Pole[PoleWpisu::FormaPlatnosci]->PobierzDana(), Value("przelew"));
    // The form is ended here so that the block runs within the round, while the counter it refers
    // to is still alive. A count of exactly 1 also rules out a second run.
    e.destroy();
    EXPECT_EQ(konce, 1) << "the stock document's block runs when the window ends";
  }
}

// The unsaved form is written to a temporary row, the caller's block reads it, and the row is gone
// afterwards. The test follows the builder's part in this, the case that leaves the builder out,
// and a form that is refused before the block runs.
TEST_P(EdycjaWpisuPytaniaTest, ScratchRowHoldsTheUnsavedFormAndWhatTheRegisterBuilderMakesOfIt) {
  int obliczenia = 0;
  // Stands in for the register builder, which the form calls by class and method name. It counts
  // its calls and writes 7 into the current row, so a 7 read back later can come from here alone.
  const platform::ClassRegistrar wirtualny{platform::ClassDef(ports::WirtualnyDokument::klasa)
                                               .classMethod(ports::WirtualnyDokument::obliczBezOdliczen, [&] {
                                                 ++obliczenia;
                                                 platform::FieldPut(k::VAT_BEZODL, Decimal(7));
                                               })};
  EdycjaWpisu e;
  e.show();
  e.Pole.get<platform::POLEKLIENTA>(PoleWpisu::Kontrahent).pick(Value("NOWAK"));
  pole(e, PoleWpisu::NumerDokumentu).enter("T/1");
  e.Pole[PoleWpisu::Rejestr]->UstawDana(5);
  e.WlaczeniePol();
  kwota(e.PoleStawekVAT, k::NETTO22).enter("100");
  // The values are copied into locals inside the block, because the row they are read from does
  // not outlive the call.
  std::string numer;
  Decimal bezOdliczen;
  EXPECT_TRUE(e.zRekordem("", [&] {
    // The number is read from the table column, so trailing padding is cut before the comparison.
    numer = platform::RTrim(platform::FieldC(k::NUMER_DOK));
    bezOdliczen = platform::FieldN(k::VAT_BEZODL);
  }));
  EXPECT_EQ(numer, "T/1");
  EXPECT_EQ(bezOdliczen, Decimal(7));
  // One evaluation calls the builder exactly once, and its 7 is already in the row when the block
  // reads it.
  EXPECT_EQ(obliczenia, 1);
  // With this box set, the values for "PKPiR" are read without the builder, so the counter stays
  // at 1 although a second evaluation succeeds.
  e.oUstawieniaVat->oNieZaliczajDoKup->UstawDana(true);
  EXPECT_TRUE(e.zRekordem("PKPiR", [] {}));
  EXPECT_EQ(obliczenia, 1) << "tax-book values of a row whose VAT is kept out of costs: the row as written";
  EXPECT_EQ(wpisy(), 0) << "nothing is saved";
  {
    // Opens the scratch table in its own work area and looks at its record count. The block limits
    // that area to the check.
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.otworz("WPISYT"));
    EXPECT_EQ(platform::LastRec(), 0) << "no scratch row outlives the evaluation";
  }

  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Wartość zaliczenia do KUP"}});
  // A cost share of 120 makes the form invalid: the message appears, the call returns false and
  // the block is not run, so a caller must check the result before using values the block was to
  // set.
  e.Pole[PoleWpisu::UdzialKosztow]->UstawDana(120);
  bool wykonano = false;
  EXPECT_FALSE(e.zRekordem("", [&] { wykonano = true; }));
  EXPECT_FALSE(wykonano);
}

KSIEGI_BOTH_BACKENDS(EdycjaWpisuPytaniaTest);

}  // namespace
}  // namespace ksiegi::testy
