// Demo classes for the host: a list of documents with an editor over a table of their own (TDEMO) that
// prints its rows, a small function library and a modal question, registered by name as a deliverable's
// classes are, and the demo company's journal: a first quarter of documents entered once through
// Ksiegi's hidden entry editor, and the journal window opened on them (DziennikDemo). The README's run
// command drives them from demo.script (or opens the journal on the desktop); the host's integration test
// too.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "platform/core/Text.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/host/demo/dictionary/TDEMO.h"
#include "platform/print/WydrukListy.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEKSIEGI.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PlanZaznaczanie.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace platform {
namespace {

namespace k = kolumny::TDEMO;

// Why a document could not be deleted, as the data layer says.
std::string OdmowaUsuniecia(const std::string& numer) {
  return PowodOdmowy() == Odmowa::Usuniety
             ? "Dokument " + numer + " został już usunięty przez innego użytkownika."
             : "Dokument " + numer + " jest w tej chwili edytowany przez innego użytkownika.";
}

class EdycjaDemo : public OknoEdycji {
 public:
  std::string className() const override { return "EdycjaDemo"; }
  EdycjaDemo(std::string title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
    Init(std::move(title), area, recNo, browser);
  }

  void TworzPola() override {
    if (WorkSpace == 0 && WewnetrznyZbior.empty()) {
      WewnetrznyZbior = "TDEMO";
      Rekord = 0;
    }
    Rozmiar = {420, 220};
    PierwszePole = 1;
    Pole.resize(4);
    auto& area = drawingArea();
    area.add<Napis>(Point{10, 180}, "Numer dokumentu");
    auto& numer = area.add<POLETEKSTOWE>(Point{140, 180}, Size{200, 20}, 20);
    numer.create(1);
    numer.wymagane();
    area.add<Napis>(Point{10, 150}, "Data dokumentu");
    auto& data = area.add<POLEDATY>(Point{140, 150});
    data.create(2);
    data.UstawDana(Date::today());
    area.add<Napis>(Point{10, 120}, "Kwota");
    auto& kwota = area.add<POLEZLOTOWKI>(Point{140, 120}, Size{120, 20}, "zł");
    kwota.Ustaw(10, 2, true);
    kwota.create(3);
    auto& zaplacony = area.add<POLEZAZNACZENIA>(Point{140, 90}, "Zapłacony");
    zaplacony.create(4);
    Pole[1] = &numer;
    Pole[2] = &data;
    Pole[3] = &kwota;
    Pole[4] = &zaplacony;
    // The number is shown without the padding its column stores.
    powiaz(numer, k::NUMER, {[](const Value& v) -> Value { return AllTrim(v.toText()); }, {}, true});
    powiaz(data, k::DATA);
    powiaz(kwota, k::KWOTA);
    powiaz(zaplacony, k::ZAPLACONY);
  }

  bool PolaWypelnione() override {
    const std::string numer = Pole[1]->PobierzDana().toText();
    if (numer.empty()) return NieprawidlowePole("Pole numeru dokumentu nie zostało wypełnione", 1);
    if (Pole[2]->PobierzDana().toDate().isEmpty()) {
      return NieprawidlowePole("Pole daty dokumentu nie zostało wypełnione", 2);
    }
    {
      KontekstZbioru keep;
      if (keep.zapytanie("FROM TDEMO WHERE ROK={1} AND NUMER={2}", {host().RokKsiegowy, numer})) {
        const bool other = XqlRecNo() != Rekord;
        keep.zamknij();
        if (other) return NieprawidlowePole("Dokument o numerze " + numer + " już istnieje", 1);
      }
    }
    if (Pole[3]->PobierzDana().toNumber().sign() <= 0 &&
        !Pytanie("Kwota dokumentu nie jest dodatnia. Czy zapisać dokument mimo to?")) {
      Pole[3]->setInputFocus();
      return false;
    }
    return true;
  }
};

class ListaDemo : public Plan, public PlanZaznaczanie {
 public:
  std::string className() const override { return "ListaDemo"; }
  ListaDemo() {
    if (!init(nullptr, {600, 400}, "Dokumenty demonstracyjne", std::nullopt, 1)) return;
    cTabela = "TDEMO";
    oOknoEdycji = [](const std::string& title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
      return std::make_unique<EdycjaDemo>(title, area, recNo, browser);
    };
    Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(
        this, Point{5, 70}, Size{590, 325}, "TDEMO",
        XqlParse("SELECT * FROM TDEMO WHERE ROK = {1}", {host().RokKsiegowy}));
    Przegladarka->create();
    WorkSpace = Wybrany();
    UstawPorzadek(1);
    Przegladarka->addColumn(BlokPola(k::NUMER.name(), "C"), 20, "Numer", "C");
    Przegladarka->addColumn(BlokPola(k::DATA.name(), "D"), 10, "Data", "D");
    // Amounts as a bookkeeper reads them, with both places ("1230.00"); the footer still totals them.
    Przegladarka->addColumn([]() -> Value { return StrTrim(FieldN(k::KWOTA), 0, 2); }, 12, "Kwota", "N")
        .kolumnaSumowana();
    Przegladarka->addColumn([]() -> Value { return FieldL(k::ZAPLACONY) ? "zapłacony" : ""; }, 10, "Stan",
                            "C");
    Przegladarka->ItemSelected = [this] { Edytuj("Edycja dokumentu"); };
    Przegladarka->RefreshAll();

    Ramka = &drawingArea().add<RAMKAPRZYCISKOW>();
    Ramka->dodaj("Nowy", 1, 0, [this] { nowy("Nowy dokument"); }).skrotKlawiszowy(KlawiszF(2));
    Ramka->dodaj("Edytuj", 8, 0, [this] { Edytuj("Edycja dokumentu"); });
    Ramka->dodaj("Zaznacz", 0, 0, [this] { ZmienZaznaczenie(); }).skrotKlawiszowy(KlawiszF(3));
    dodajDlaZaznaczonych("Zapłacone", 0, 0,
                         {[] { return Pytanie("Oznaczyć zaznaczone dokumenty jako zapłacone?"); },
                          {},
                          [] {
                            if (RecLock()) {
                              FieldPut(k::ZAPLACONY, true);
                              RecUnlock();
                            }
                          },
                          [] { Powiadomienie("Dokumenty oznaczono jako zapłacone."); }});
    Ramka->dodaj("Drukuj", 4, 0, [this] { DrukujListe(*Przegladarka, title()); })
        .skrotKlawiszowy(KlawiszF(5));
    Ramka->dodaj("Usuń", 12, 0, [this] { usun(); });
    Ramka->rozmiesc(5);
    show();
  }

 private:
  void usun() {
    KontekstZbioru keep;
    Wybierz(WorkSpace);
    if (Eof()) return;
    const std::string numer = AllTrim(FieldC(k::NUMER));
    if (!Pytanie("Czy usunąć dokument " + numer + "?")) return;
    if (!UsunRekord()) Niepowodzenie(OdmowaUsuniecia(numer));
    Przegladarka->RefreshAll();
  }
};

// The total of the year's documents, walked as a register builder walks its table.
Value Suma() {
  KontekstZbioru keep;
  Decimal total;
  if (keep.zapytanie("FROM TDEMO WHERE ROK={1}", {host().RokKsiegowy})) {
    while (keep.nastepny()) total += FieldN(k::KWOTA);
  }
  return total;
}

// The demo company: a VAT payer keeping the tax book, with the three contractors of its documents in
// the catalogue. Written once, with the journal; the company is read again after.
void FirmaDemo() {
  namespace f = kolumny::FIRMA;
  namespace kl = kolumny::KLIENT;
  {
    KontekstZbioru obszar;
    if (!obszar.otworz("FIRMA")) throw DataError(OstatniBladDanych());
    if (Eof()) {
      if (!RecAppend()) throw DataError(OstatniBladDanych());
      FieldPut(f::NAZWA, std::string("Demo"));
      FieldPut(f::NAZWAPELNA, std::string("Biuro Demonstracyjne sp. z o.o."));
      FieldPut(f::PKPIR, true);
      FieldPut(f::WVAT, true);
      FieldPut(f::WSP_SPVAT, 100);
      FieldPut(f::WSP_SPVATA, 100);
      RecUnlock();
    }
  }
  struct Kontrahent {
    const char *skrot, *nazwa, *nip, *miasto;
  };
  const Kontrahent kontrahenci[] = {{"ALFA", "Alfa sp. z o.o.", "5260250274", "Warszawa"},
                                    {"BETA", "Beta S.A.", "7740001454", "Płock"},
                                    {"GAMMA", "Gamma Szkolenia", "1181624186", "Kraków"}};
  KontekstZbioru obszar;
  if (!obszar.otworz("KLIENT")) throw DataError(OstatniBladDanych());
  for (const Kontrahent& k : kontrahenci) {
    if (XqlValue("@SELECT COUNT(*) FROM KLIENT WHERE NAZWA_SKR={1}", {std::string(k.skrot)}).toInt() > 0)
      continue;
    if (!RecAppend()) throw DataError(OstatniBladDanych());
    FieldPut(kl::NAZWA_SKR, std::string(k.skrot));
    FieldPut(kl::NAZWA_PEL, std::string(k.nazwa));
    FieldPut(kl::NIP_KOD, std::string("PL"));
    FieldPut(kl::NIP, std::string(k.nip));
    FieldPut(kl::MIASTO, std::string(k.miasto));
    FieldPut(kl::FORMA_P, std::string("przelew"));
    RecUnlock();
  }
}

// The demo company's journal: a first quarter of sales and purchase invoices of the accounting year,
// entered once (when the year's journal is empty) through Ksiegi's hidden entry editor, as an automatic
// poster enters its documents: so every run opens the same journal, and the first proves the editor.
// All six are saved, or none. The number of the year's posted documents.
// The number of the tax book's column of that caption in the layout of the year.
int KolumnaKsiazki(std::string_view opis, int rok) {
  const int uklad =
      host().oFirma ? host().oFirma->PobierzRodzajPKPiR(Value(), Value(rok)) : RodzajPKPiRWRoku(rok);
  const auto& wiersze = POLEKSIEGI::typKsiazki(uklad);
  const auto it =
      std::find_if(wiersze.begin(), wiersze.end(), [opis](const auto& w) { return w.opis == opis; });
  if (it == wiersze.end()) throw DataError(std::string("Brak kolumny księgi ") + std::string(opis));
  return static_cast<int>(it - wiersze.begin()) + 6;
}

long long DziennikDemo() {
  namespace e = ksiegi::ports::EdycjaWpisu;
  namespace ukryty = ksiegi::ports::EdycjaWpisuDyskretna;
  const int rok = host().RokKsiegowy;
  struct Dokument {
    const char* numer;
    const char* kontrahent;
    int miesiac, dzien;
    bool sprzedaz;
    long long netto;  // in grosze, at 23%
    const char* opis;
  };
  const Dokument dokumenty[] = {
      {"FV 1/01", "ALFA", 1, 15, true, 100000, "Usługi księgowe"},
      {"FZ 12/2024", "BETA", 1, 20, false, 20000, "Materiały biurowe"},
      {"FV 2/02", "ALFA", 2, 12, true, 200000, "Usługi księgowe"},
      {"FV 3/02", "GAMMA", 2, 28, true, 50000, "Szkolenie"},
      {"FV 4/03", "ALFA", 3, 5, true, 80000, "Usługi księgowe"},
      {"FZ 31/2024", "BETA", 3, 8, false, 30000, "Materiały biurowe"},
  };
  {
    KontekstZbioru obszar;
    if (!obszar.otworz("DZIENNIK")) throw DataError(OstatniBladDanych());
    const long long byly = XqlValue("@SELECT COUNT(*) FROM DZIENNIK WHERE ROK={1}", {rok}).toInt();
    if (byly > 0) return byly;
  }
  Transakcja transakcja;
  FirmaDemo();
  WczytajDaneFirmy();
  int n = 0;
  for (const Dokument& dok : dokumenty) {
    const Decimal netto = Decimal::fromUnits(dok.netto, 2);
    const Decimal vat = Zaokraglij(netto * Decimal(23) / Decimal(100), 2);
    const Date data = Date::fromYmd(rok, dok.miesiac, dok.dzien);
    auto edytor =
        ukryty::nowy("Wprowadzanie dokumentu", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    e::ustawKontrahenta(*edytor, dok.kontrahent, true);
    e::ustawNumerDokumentu(*edytor, dok.numer);
    e::ustawOpis(*edytor, dok.opis);
    e::ustawKonto(*edytor, dok.sprzedaz ? 700 : 400);
    e::ustawDate(*edytor, data);
    e::ustawDateZdarzeniaGospodarczego(*edytor, data);
    e::ustawDateKsiegowania(*edytor, data, std::nullopt);
    e::ustawKwoty(*edytor, Value(Array{Value(Array{Value(22), Value(netto), Value(vat)})}), Value());
    e::ustawRejestr(*edytor, dok.sprzedaz ? 1 : 5);
    e::moznaZmienicRodzajRejestru(*edytor, false);
    // A register's document is booked in its column at its net amount: the office supplies in other
    // expenses, whose number depends on the book's layout.
    e::ustawKolumnePKPiR(*edytor, dok.sprzedaz ? 7 : KolumnaKsiazki("Pozostałe wydatki", rok));
    e::wlaczeniePol(*edytor);
    // The VAT dates once the VAT fields are enabled for the register.
    if (dok.sprzedaz) {
      e::ustawDateSprzedazy(*edytor, data);
      e::ustawDateObowiazkuPodatkowego(*edytor, data);
    } else {
      e::ustawDateOtrzymania(*edytor, data);
    }
    e::ustawMiesiacZaliczeniaDoVAT(*edytor, dok.miesiac, dok.sprzedaz ? "S" : "Z");
    e::ustawRodzajRozliczenia(*edytor, dok.sprzedaz ? "Należność" : "Zobowiązanie");
    e::ustawKwote(*edytor, netto + vat, std::nullopt);
    e::ustawFormePlatnosci(*edytor, "przelew");
    e::ustawTerminZaplaty(*edytor, data + 14);
    if (!ukryty::zapiszIZamknij(*edytor))
      throw DataError(std::string("Edytor nie zapisał dokumentu demonstracyjnego ") + dok.numer);
    ++n;
  }
  transakcja.commit();
  return n;
}

// A modal question with two buttons; the close box answers no.
Value Pytaj(const Args& args) {
  bool answer = false;
  OknoModalne okno({360, 120}, "Pytanie");
  okno.create();
  okno.drawingArea().add<Napis>(Point{20, 70}, args[0].toText());
  auto& tak = okno.drawingArea().add<PROSTYPRZYCISK>(Point{70, 15}, Size{100, 25}, "Tak");
  tak.activate = [&] {
    answer = true;
    okno.destroy();
  };
  auto& nie = okno.drawingArea().add<PROSTYPRZYCISK>(Point{190, 15}, Size{100, 25}, "Nie");
  nie.activate = [&] { okno.destroy(); };
  okno.show();
  return answer;
}

// The demo's place in the main window's menu, as a deliverable puts its windows there.
const bool kMenu = (GOkno().addMenuItem("~Dokumenty", "Dokumenty ~demonstracyjne",
                                        [] { GOkno().adopt(std::make_shared<ListaDemo>()); }),
                    true);
const bool kMenuDziennika = (GOkno().addMenuItem("~Dokumenty", "Dziennik ~firmy demonstracyjnej",
                                                 [] {
                                                   if (auto okno = std::dynamic_pointer_cast<Window>(
                                                           ClassRegistry::create("DziennikDemo")))
                                                     GOkno().adopt(okno);
                                                 }),
                             true);

const ClassRegistrar kListaDemo{ClassDef("ListaDemo").creates([](const Args&) -> std::shared_ptr<Object> {
  return std::make_shared<ListaDemo>();
})};
const ClassRegistrar kEdycjaDemo{ClassDef("EdycjaDemo").creates([](const Args& a) -> std::shared_ptr<Object> {
  return std::make_shared<EdycjaDemo>(a[0].isNil() ? "Nowy dokument" : a[0].toText(), 0, 0, nullptr);
})};
// The journal window of Ksiegi on the demo's documents (made first when the year has none).
const ClassRegistrar kDziennikDemo{
    ClassDef("DziennikDemo").creates([](const Args&) -> std::shared_ptr<Object> {
      DziennikDemo();
      return ClassRegistry::create("PlanDziennika");
    })};
const ClassRegistrar kDemo{ClassDef("Demo")
                               .classMethod("dziennik", [](const Args&) -> Value { return DziennikDemo(); })
                               .classMethod("suma", [](const Args&) { return Suma(); })
                               .classMethod("pytaj", [](const Args& a) { return Pytaj(a); })};
const FunctionRegistrar kFunkcje{{
    {"KwotaBrutto", 2, 2,
     [](const Args& a) -> Value {
       return Zaokraglij(a[0].toNumber() * (Decimal(100) + a[1].toNumber()) / Decimal(100), 2);
     }},
}};

}  // namespace
}  // namespace platform
