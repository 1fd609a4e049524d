// The sales and purchase register views and their common period: the register of the month or quarter
// built by EwidencjaVat into the list, narrowed by the view's condition and the sub-register shown.
#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"

#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/vat-registers/OkresRejestru.h"
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"
#include "ksiegi/periods/StrukturaRejestru.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;

namespace {

bool zZnacznikamiJpk() { return platform::host().oFirma && platform::host().oFirma->VatJPK; }

}  // namespace

bool PlanEwidencjiVat::utworzOkno(platform::Window* parent, bool sprzedaz, bool pokaz) {
  const auto& h = platform::host();
  cTyp = sprzedaz ? EwidencjaVat::kSprzedazy : EwidencjaVat::kZakupow;
  Filtr = {h.MiesiacKsiegowy, 1, 1, false, 1, 1, std::string(), 0, false, 0, std::string(),
           std::string(),     0, 0};
  Zaznacznik.assign(kKryteria + 1, false);
  Zaznacznik[0] = true;
  // No detail panel: the window opens at the posted-document base.
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, cTyp, potrzebnyWiekszyPasek() ? 75 : 45,
                                         sprzedaz ? 22 : 23)) {
    return false;
  }
  cOpcje = "Ewidencja VAT";
  utworzPrzegladarke({5, 92}, "EWIDVAT", 2);
  if (WorkSpace <= 0) return false;
  auto& p = *Przegladarka;
  p.addColumn([this] { return lp(); }, 8, "Lp", "N", Value(), 0);
  p.addColumn(platform::BlokPola(sprzedaz ? "MIES_VAT_D" : "MIES_VAT_O", "N"), 3, "MV", "N");
  p.addColumn(platform::BlokPola("REJESTR", "N"), 5, naglowek({"Rejestr", "VAT"}), "N");
  dodajKolumneTransakcji();
  p.addColumn([this] { return naKoncuObszaru() ? Value() : Value(FunkcjeKsiegowe::ov()); }, 5,
              naglowek({"Oznaczenie", "VAT"}), "C");
  p.addColumn(platform::BlokPola("NUMER_DOK", "C"), 25, naglowek({"Numer", "dokumentu"}), "C");
  if (h.oFirma && h.oFirma->PobierzRodzajEwidencjiVAT() >= 2) {
    p.addColumn(platform::BlokPola("DORV_TYP", "C"), 3, naglowek({"Typ", "Dorv"}), "C");
    p.addColumn(platform::BlokPola("DORV_REF", "C"), 36, naglowek({"Numer", "Dorv"}), "C");
  }
  p.addColumn(platform::BlokPola("DATA", "D"), 10, naglowek({"Data", "wystawienia"}), "D", Value(), 3);
  if (sprzedaz) {
    p.addColumn(
        [this] {
          if (naKoncuObszaru()) return Value();
          const auto d = FunkcjeKsiegowe::dataSprzedazyDlaEwidencjiSprzedazyVAT(true);
          return d ? Value(*d) : Value();
        },
        10, naglowek({"Data", "sprzedaży"}), "D", Value(), 5);
    p.addColumn(
        [this] { return naKoncuObszaru() ? Value() : Value(FunkcjeKsiegowe::dataObowiazkuPodatkowego()); },
        10, naglowek({"Data ob.", "podatkowego"}), "D", Value(), 6);
  } else {
    p.addColumn([this] { return naKoncuObszaru() ? Value() : Value(FunkcjeKsiegowe::dataOtrzymania()); }, 10,
                naglowek({"Data", "wpływu"}), "D", Value(), 4);
  }
  dodajKolumnyKontrahenta(13, true);
  p.addColumn([] { return Value(platform::FieldL(K::ZLY_DLUG) ? "zły dług" : ""); }, 13,
              naglowek({"Dodatkowe", "informacje"}), "C");
  nIloscKolumn = p.colCount();
  UtworzStawkiVAT();
  p.setLeftFrozen(1);
  p.bOnReIndex = [this] { przenumeruj(); };
  p.ItemSelected = [this] { podglad(); };
  if (sprzedaz) numerEwidencji = Ewidencje::WszystkieEwidencje();
  utworzPasek();

  auto& r = utworzPrzyciski(15);
  klawisz(r.dodaj("Drukuj", 4, 241, [this] { Drukuj(); }), 5);
  klawisz(r.dodaj("Suma", 17, 243, [this] { Zestawienie(); }), 6);
  r.dodaj("Struktura", 19, 244, [] { StrukturaRejestru().show(); });
  klawisz(r.dodaj("Usuń", 12, 0, [this] { Usun(); }), 8);
  dodajPrzyciskEwidencji(r);
  r.dodaj("JPK", 169, 0, [this] { jpk(); });
  r.rozmiesc(4);
  drawingAreaResize(drawingAreaCurrentSize());
  if (pokaz) {
    cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
    show();
    // Filtered, the rows are numbered and the last one is current.
    filtruj(h.MiesiacKsiegowy);
    return true;
  }
  przenumeruj();
  p.skoczNaKoniec();
  return true;
}

bool PlanEwidencjiVat::utworzOknoEuro(platform::Window* parent, int odleglosc, int pomoc, bool oss,
                                      const std::function<std::string()>& korekta,
                                      const std::function<void(platform::Control&)>& inne) {
  const auto& h = platform::host();
  Filtr = {h.MiesiacKsiegowy, 1,     1, false, 1, 1, std::string(), 0, std::string("  "), 0,
           std::string(),     false, 0, 0};
  Zaznacznik.assign(kKryteria + 1, false);
  Zaznacznik[0] = true;
  Zaznacznik[2] = true;
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, cTyp, odleglosc, pomoc)) return false;
  cOpcje = "Ewidencja VAT";
  utworzPrzegladarke({5, 57}, "EWIDVAT", 2);
  if (WorkSpace <= 0) return false;
  auto& p = *Przegladarka;
  p.addColumn([this] { return lp(); }, 8, "Lp", "N");
  p.addColumn(platform::BlokPola("NUMER_DOK", "C"), 25, naglowek({"Numer", "dokumentu"}), "C");
  p.addColumn(platform::BlokPola("DATA", "D"), 10, naglowek({"Data", "wystawienia"}), "D", Value(), 3);
  if (oss) {
    p.addColumn(
        [] {
          if (podstawy::FunkcjeMagazynu::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc())
            return Value("Dostawa towarów");
          if (podstawy::FunkcjeMagazynu::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc())
            return Value("Świadczenie usług");
          return Value("");
        },
        10, naglowek({"Rodzaj", "dostaw"}), "C");
  }
  p.addColumn([korekta] { return platform::Eof() ? Value() : Value(korekta()); }, 10, "Korekta", "C");
  p.addColumn(platform::BlokPola("NIP_KOD", "C"), 2, "Kod", "C");
  p.addColumn(platform::BlokPola("NIP"), 13, "NIP", "C");
  p.addColumn(platform::BlokPola("KRAJ", "C"), 20, "Kraj", "C");
  p.addColumn(platform::BlokPola("NAZWA_SKR", "C"), 25, "Kontrahent", "C");
  p.addColumn(platform::BlokPola("Kontrahent():nazwa(FIELD->NAZWA_SKR)", "C"), 25, "Nazwa kontrahenta", "C");
  p.addColumn(platform::BlokPola(
                  "Kontrahent():ulica(FIELD->NAZWA_SKR)+Kontrahent():kodIMiejscowosc(FIELD->NAZWA_SKR)", "C"),
              25, "Adres kontrahenta", "C");
  nIloscKolumn = p.colCount() + 1;
  const platform::Firma* firma = h.oFirma.get();
  const bool np = firma && firma->NettoNiePodlegaVAT;
  const bool zw = firma && firma->NettoZwolnioneVAT;
  const auto wRejestrze = [] { return liczba(K::REJESTR) != 0; };
  const std::string wEuro = "[" + std::string("EUR") + "]";  // the headers' second line
  stopka.ustawKwoty(np, zw, true);
  p.addColumn(
       [np, zw, wRejestrze] {
         return wRejestrze() ? Value(podstawy::StawkiVAT::FieldTotalBrutto(true, np, zw, "EUR")) : Value("");
       },
       13, "Brutto\r" + wEuro, "Z")
      .kolumnaSumowana()
      .sumaZapytaniem(stopka.brutto());
  p.addColumn(
       [np, zw, wRejestrze] {
         return wRejestrze() ? Value(podstawy::StawkiVAT::FieldTotalNetto(true, np, zw, "EUR")) : Value("");
       },
       13, "Netto\r" + wEuro, "Z")
      .kolumnaSumowana()
      .sumaZapytaniem(stopka.netto());
  p.addColumn(
       [wRejestrze] { return wRejestrze() ? Value(podstawy::StawkiVAT::FieldTotalVat("EUR")) : Value(""); },
       13, "VAT\r" + wEuro, "Z")
      .kolumnaSumowana()
      .sumaZapytaniem(stopka.vat());
  p.addColumn(
      [] {
        if (platform::AllTrim(platform::FieldC(K::WALUTA)) == "EUR") return Value("");
        return Value(platform::FieldN(K::KURS_EUR));
      },
      10, naglowek({"Kurs", "EUR"}), "N", Value(), 5);
  p.setLeftFrozen(1);
  p.bOnReIndex = [this] { przenumeruj(); };
  p.ItemSelected = [this] { podglad(); };
  numerEwidencji = Ewidencje::WszystkieEwidencje();
  utworzPasek(oss, oss);

  auto& r = utworzPrzyciski(15);
  klawisz(r.dodaj("Drukuj", 4, 241, [this] { Drukuj(); }), 5);
  if (inne) {
    platform::PrzyciskZIkona* przycisk = &r.dodaj("Inne", 117, 0, {});
    przycisk->activate = [inne, przycisk] { inne(*przycisk); };
  }
  klawisz(r.dodaj("Usuń", 12, 0, [this] { Usun(); }), 8);
  dodajPrzyciskEwidencji(r);
  r.rozmiesc(static_cast<int>(r.przyciski.size()));
  drawingAreaResize(drawingAreaCurrentSize());
  cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  show();
  // Filtered, the rows are numbered and the last one is current.
  filtruj(h.MiesiacKsiegowy, std::nullopt);
  return true;
}

bool PlanEwidencjiVat::filtrujOkres(const OkresRejestru& okres, const std::string& tytul) {
  WarunekRejestru w(".T.", "1=1");
  w.dodajEwidencje(numerEwidencji);
  const std::string typ = cTyp;
  if (!przebuduj([od = okres.od, doDnia = okres.doDnia, typ] {
        return EwidencjaVat::otworz(od, doDnia, std::nullopt, std::nullopt, typ);
      }))
    return false;
  ustawOkres(okres, tytul);
  if (Przegladarka) ponumeruj(w.zastosuj(*Przegladarka));
  if (Przegladarka && !lOdswiezPrzyZmianieDokumentowKsiegowych) Przegladarka->skoczNaPoczatek();
  zakonczFiltrowanie();
  return true;
}

void PlanEwidencjiVat::filtrujRejestr(const WarunekRejestru& warunek, const std::string& tytul,
                                      std::optional<int> miesiac, std::optional<bool> kwartal) {
  const bool naKwartal = kwartal.value_or(lFiltrKwartaly.value_or(true));
  WarunekRejestru w = warunek;
  w.dodajEwidencje(numerEwidencji);
  const OkresRejestru okres =
      OkresRejestru::rozliczeniowy(miesiac.value_or(static_cast<int>(Filtr[0].toInt())), naKwartal);
  const std::string typ = cTyp;
  // A build that failed leaves the period shown, its rows, title and criteria (the JPK file's month).
  if (!przebuduj([od = okres.od, doDnia = okres.doDnia, typ] {
        return EwidencjaVat::otworz(od, doDnia, std::nullopt, std::nullopt, typ);
      }))
    return;
  lFiltrKwartaly = naKwartal;
  ustawOkres(okres, tytul);
  UtworzStawkiVAT();
  if (Przegladarka) ponumeruj(w.zastosuj(*Przegladarka));
  // The base goes to the last row after a rebuild: the first page is not read before it.
  if (Przegladarka && !lOdswiezPrzyZmianieDokumentowKsiegowych) Przegladarka->skoczNaPoczatek();
  zakonczFiltrowanie();
}

std::string PlanEwidencjiVat::okresKorekty(bool miesiac) {
  const platform::Date dostawa = platform::FieldD(K::DATA_DOST);
  if (dostawa.isEmpty()) return {};
  int miesiacVat = liczba(K::MIES_VAT_D);
  int rokVat = liczba(K::ROK_VAT_D);
  if (miesiacVat == 0) miesiacVat = liczba(K::MIES_VAT);
  if (rokVat == 0) rokVat = liczba(K::ROK_VAT);
  using podstawy::RozliczenieKwartalne;
  const int okres = miesiac ? dostawa.month() : RozliczenieKwartalne::Kwartal(dostawa.month());
  const int okresVat = miesiac ? miesiacVat : RozliczenieKwartalne::Kwartal(miesiacVat);
  if (okres == okresVat && dostawa.year() == rokVat) return {};
  return std::to_string(dostawa.year()) + "-" + (okres < 10 ? "0" : "") + std::to_string(okres);
}

void PlanEwidencjiVat::Drukuj() {
  // Before a register was built the list holds no rows of any period.
  if (!Przegladarka || !obszarZbudowany()) {
    platform::Niepowodzenie("Nie można wydrukować ewidencji VAT: ewidencja nie została przygotowana.");
    return;
  }
  ponumerujWszystkie();
  drukujOkres(*Przegladarka, title());
}

Value PlanEwidencjiVat::colorBlock(const std::function<Value()>& poprzedni) {
  Value odziedziczony = PlanDokumentu::colorBlock(poprzedni);
  Value przod, tlo;
  if (odziedziczony.isArray() && odziedziczony.asArray().size() >= 2) {
    przod = odziedziczony.asArray()[0];
    tlo = odziedziczony.asArray()[1];
  }
  if (platform::IsFieldVar("PO_180_D") && platform::FieldL("PO_180_D")) tlo = Value(kKolor180Dni);
  if (przod.isNumber() || tlo.isNumber()) return platform::Array{przod, tlo};
  return odziedziczony;
}

bool PlanEwidencjiVATSprzedazy::init(platform::Window* parent, bool pokaz) {
  return utworzOkno(parent, true, pokaz);
}

void PlanEwidencjiVATSprzedazy::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  const WarunekRejestru w =
      zZnacznikamiJpk()
          ? WarunekRejestru("FIELD->JPK_SPRZ", "[JPK_SPRZ]=1")
          : WarunekRejestru("FIELD->REJESTR==1.AND.(FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16)",
                            "[REJESTR]=1 AND ([TYP_FAKT]<12 OR [TYP_FAKT]>=16)");
  filtrujRejestr(w, cTyp + " na ", miesiac, kwartal.value_or(true));
}

bool PlanEwidencjiVatZakupow::init(platform::Window* parent, bool pokaz) {
  return utworzOkno(parent, false, pokaz);
}

void PlanEwidencjiVatZakupow::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  const WarunekRejestru w =
      zZnacznikamiJpk()
          ? WarunekRejestru("FIELD->JPK_ZAK", "[JPK_ZAK]=1")
          : WarunekRejestru(
                "FIELD->REJESTR>=2.AND.FIELD->REJESTR<=13.AND.(FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16)",
                "[REJESTR]>=2 AND [REJESTR]<=13 AND ([TYP_FAKT]<12 OR [TYP_FAKT]>=16)");
  filtrujRejestr(w, cTyp + " na ", miesiac, kwartal.value_or(true));
}

namespace {

const platform::ClassRegistrar kSprzedazy{
    platform::ClassDef("PlanEwidencjiVATSprzedazy")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Plan> {
          return otworzOkno<PlanEwidencjiVATSprzedazy>(nullptr, pokaz.value_or(true));
        })};
const platform::ClassRegistrar kZakupow{
    platform::ClassDef("PlanEwidencjiVatZakupow")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Plan> {
          return otworzOkno<PlanEwidencjiVatZakupow>(nullptr, pokaz.value_or(true));
        })};
// The base alone shows the general register (its window needs the condition a view gives).
const platform::ClassRegistrar kOgolny{
    platform::ClassDef("PlanEwidencjiVat").creates([]() -> std::shared_ptr<platform::Plan> {
      return otworzOkno<PlanRejestru>();
    })};

}  // namespace

}  // namespace ksiegi
