// The window "Importowanie dokumentów": the staged rows listed, the sources and the entering on its
// toolbar, the menus "Wprowadź" and "Inne", and the class as the other windows reach it by name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/PolaWiersza.h"
#include "ksiegi/import/ZalacznikiDokumentow.h"
#include "ksiegi/ports/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DRAGANDDROP.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::IMPORT;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

namespace {

Value wartosc(const platform::Column& c) { return platform::FieldGet(c); }
using pola::tekst;

// A column, register or book, as digits, "?" while not set, "" while the option leaves it out.
Value numerLubZnak(bool wlaczone, const platform::Column& c) {
  if (!wlaczone || platform::Eof()) return Value("");
  const long long n = platform::FieldN(c).toLongLong();
  return Value(n >= 0 ? std::to_string(n) : std::string("?"));
}

}  // namespace

bool PlanImportowania::init(platform::Window* parent) {
  if (!Plan::init(parent, {795, 540}, "Importowanie dokumentów", std::nullopt, 17)) return false;
  oOpcjeWpisu = OpcjeWpisu::wczytaj();
  cTabela = "IMPORT";
  Przegladarka = &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, Point{5, 92}, std::nullopt, "IMPORT");
  Przegladarka->create();
  Przegladarka->Wiersze = 2;
  const int obszar = Przegladarka->workArea();
  if (obszar <= 0) return false;
  platform::DRAGANDDROP::allowDrop(
      *Przegladarka, {"INI", "CSV", "TXT", "EPP", "XML", "PDF", "BMP", "JPG", "HEIC", "PNG", "JPEG", "ZIP"},
      [this](const std::vector<std::string>& pliki) { importujZPlikow(pliki); });
  // From now on the window works in its browser's area; the bare object's own one goes.
  if (obszarWlasny_ > 0) {
    platform::Wybierz(obszarWlasny_);
    platform::ZamknijZbior();
    obszarWlasny_ = 0;
  }
  WorkSpace = obszar;
  platform::Wybierz(WorkSpace);

  const auto& h = platform::host();
  const platform::Firma& fi = *h.oFirma;
  auto& p = *Przegladarka;
  p.addColumn(
      [this] {
        wybierz();
        const std::string ikona = FunkcjeKsiegowe::ikonaSlownie();
        return ikona.empty() ? Value() : Value(ikona);
      },
      1, "", "U", Value(), Value(), true, 1);
  numeracja_.ponumeruj(kWszystkieWiersze);
  p.addColumn(
      [this] {
        const auto numer = numeracja_.numerWiersza();
        return numer && *numer > 0 ? Value(*numer) : Value();
      },
      7, "Lp", "N", Value(), 0);
  if (platform::Diagnostyka::wlaczona) p.addColumn([] { return wartosc(k::UID); }, 10, "UID", "C");
  if (podstawy::Ewidencje::EwidencjeAktywne)
    p.addColumn([] { return wartosc(k::NR_EWID); }, 5, "Numer\rewidencji", "N");
  p.addColumn([] { return wartosc(k::DATA); }, 10, "Data\rdokumentu", "D", Value(), 2);
  p.addColumn([] { return wartosc(k::DATA_SPRZ); }, 10, "Data\rsprzedaży", "D", Value(), 2);
  p.hideLastColumn();
  p.addColumn([] { return wartosc(k::DATA_OTRZ); }, 10, "Data\rwpływu", "D", Value(), 2);
  p.hideLastColumn();
  p.addColumn([] { return wartosc(k::DATA_DOST); }, 10, "Data\rob. pod.", "D", Value(), 2);
  p.hideLastColumn();
  if (h.RokKsiegowy >= 2026) {
    p.addColumn([] { return Value(tekst(k::DORV_TYP)); }, 3, "Typ\rDorv", "C");
    p.addColumn([] { return Value(tekst(k::DORV_REF)); }, 36, "Numer\rDorv", "C");
  }
  p.addColumn([] { return Value(tekst(k::NUMER_DOK)); }, 20, "Numer\rdokumentu", "C", Value(), 4);
  // The full name only where the short one holds no value at all; a blank one stays blank.
  p.addColumn(
      [] {
        const Value skrot = wartosc(k::NAZWA_SKR);
        return skrot.isNil() ? Value(tekst(k::NAZWA_PEL)) : Value(platform::AllTrim(skrot.toText()));
      },
      25, "Kontrahent", "C", Value(), 3);
  p.addColumn(
      [] { return Value(platform::AllTrim(platform::FieldC(k::NIP_KOD) + platform::FieldC(k::NIP))); }, 15,
      "NIP", "C");
  p.addColumn([] { return wartosc(k::KWOTA); }, 14, "Kwota", "Z");
  p.addColumn([] { return Value(tekst(k::WALUTA)); }, 3, "Waluta", "C");
  p.addColumn([] { return Value(tekst(k::KRAJ)); }, 19, "Kraj", "C");
  p.hideLastColumn();
  p.addColumn([] { return wartosc(k::KONTO); }, 3, "Konto\rksięgowe", "N");
  if (pkpir()) {
    p.addColumn([this] { return numerLubZnak(oOpcjeWpisu.lImportujPKPIR, k::KOLUMNA); }, 4, "Kolumna\rPKPiR",
                "N");
  }
  p.addColumn([this] { return numerLubZnak(oOpcjeWpisu.lImportujVAT, k::REJESTR); }, 4, "Rejestr\rVAT", "N");
  if (fi.CzyWVAT()) {
    p.addColumn(
        [this] {
          wybierz();
          if (platform::Eof()) return Value();
          return Value(platform::PoleTypuTransakcji::typTransakcji(
              static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong()),
              static_cast<int>(platform::FieldN(k::REJESTR).toLongLong())));
        },
        10, "Transakcja", "C");
    p.addColumn([] { return Value(tekst(k::OZN_VAT)); }, 10, "Oznaczenie\rdokumentu", "C");
    p.addColumn([] { return Value(FunkcjeKsiegowe::ov()); }, 5, "Oznaczenie\rVAT", "C");
  }
  p.addColumn([] { return Value(tekst(k::OPIS)); }, 25, "Opis", "C");
  p.addColumn([] { return Value(tekst(k::UWAGI)); }, 100, "Uwagi", "C");
  p.ItemSelected = [this] { pokazWynik(wprowadzWybrany()); };

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  r.create();
  const auto klawisz = [](platform::PrzyciskZIkona& b, int f) { b.skrotKlawiszowy(platform::KlawiszF(f)); };
  klawisz(r.dodaj("Z pliku", 48, 381, [this] { importujZPliku(); }), 3);
  r.dodaj("Z katalogu", 170, 0, [this] { importujZKatalogu(); });
  r.dodaj("Z Dorv", 140, 0, [this] { ImportujZDorv(); });
  r.dodaj("Z portalu", 126, 0, [this] { importujZPortalu(); });
  r.dodaj("Ze sklepu", 13, 0, [this] { importujZSklepu(); });
  klawisz(r.dodaj("Filtry", 16, 0, [this] { ustawFiltr(); }), 6);
  platform::PrzyciskZIkona* wprowadzP = &r.dodaj("Wprowadź", 10, 1834, {});
  wprowadzP->activate = [this, wprowadzP] { wprowadzMenu(*wprowadzP); };
  klawisz(*wprowadzP, 7);
  r.dodaj("Zaznacz", 9, 188, [this] { Zaznacz(); });
  r.dodaj("Z/O zmień", 9, 0, [this] { ZmienZaznaczenie(); });
  platform::PrzyciskZIkona* inneP = &r.dodaj("Inne", 117, 0, {});
  inneP->activate = [this, inneP] { inne(*inneP); };
  klawisz(
      dodajDlaZaznaczonych("Usuń", 12, 383,
                           {[] {
                              return platform::Pytanie(
                                  "Dokumenty zostaną usunięte z listy dokumentów importowanych. Czy jesteś "
                                  "pewien, że chcesz je usunąć?");
                            },
                            {},
                            [this] { usun(przynajmniejJedenZaznaczony()); },
                            {}}),
      8);
  r.dodaj("Wyczyść", 162, 0, [this] { wyczysc(); });
  r.rozmiesc(6);
  show();
  return true;
}

void PlanImportowania::setInputFocus() {
  oOpcjeWpisu = OpcjeWpisu::wczytaj();
  Plan::setInputFocus();
}

void PlanImportowania::destroy() {
  porzuc();
  Plan::destroy();
}

void PlanImportowania::pokazWynik(const WynikWprowadzania& wynik) {
  if (wynik.wprowadzone == 0 && wynik.pozostale.empty()) return;
  if (Przegladarka) Przegladarka->RefreshAll();
  platform::Powiadomienie(komunikat(wynik));
}

void PlanImportowania::wprowadzMenu(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  menu.addItem("Wybrany", [this] { pokazWynik(wprowadzWybrany()); });
  if (przynajmniejJedenZaznaczony()) {
    menu.addItem("Zaznaczone", [this] {
      const auto& z = Przegladarka->marked();
      pokazWynik(wprowadzWszystkie(std::vector<long long>(z.begin(), z.end())));
    });
  }
  menu.addItem("Wszystkie", [this] { pokazWynik(wprowadzWszystkie()); });
  menu.popUp(przycisk, {0, 0});
}

void PlanImportowania::inne(platform::Control& przycisk) {
  const long long n = iloscZaznaczonych();
  const std::string ile = "[" + std::to_string(n) + "]";
  const bool sql = platform::XdlIsSqlTable("IMPORT");
  const bool wVat = platform::host().oFirma->CzyWVAT();
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  const auto pozycja = [&menu](std::string napis, platform::Block akcja, bool wlaczona) {
    const int i = menu.addItem(std::move(napis), std::move(akcja));
    if (!wlaczona) menu.disableItem(i);
  };
  pozycja(
      "Edytuj masowo wybrane parametry " + ile, [this] { edytujWybraneParametry(); }, !sql && n > 0);
  pozycja(
      "Zmień oznaczenie wielu dokumentów " + ile, [this] { edytujWiele(); }, !sql && wVat && n > 0);
  if (podstawy::Ewidencje::EwidencjeAktywne)
    pozycja(
        "Zmień ewidencję wielu dokumentów " + ile, [this] { edytujEwidencjeWielu(); }, !sql && n > 0);
  menu.addSeparator();
  bool portalowy = false;
  {
    platform::KontekstZbioru powrot;
    wybierz();
    portalowy = !platform::Eof() && platform::FieldN(k::UID_SYNC).toLongLong() != 0;
  }
  pozycja(
      "Oznacz dokument jako \"Nie podlegający księgowaniu\"", [this] { pomin(); }, portalowy);
  menu.addSeparator();
  pozycja(
      "~Drukuj załączniki " + ile,
      [this] {
        ZalacznikiDokumentow::drukujZalaczniki(std::static_pointer_cast<platform::Plan>(shared_from_this()));
      },
      n > 0);
  pozycja(
      "~Zapisz załączniki " + ile,
      [this] {
        ZalacznikiDokumentow::zapiszZalaczniki(std::static_pointer_cast<platform::Plan>(shared_from_this()));
      },
      n > 0);
  menu.popUp(przycisk, {0, 0});
}

namespace {

// A list window's per-row step reached by name: the caller's array is extended in place (arrays are
// shared), each path once as the step keeps it.
template <void (*krok)(std::vector<std::string>&)>
void krokNaTablicy(const platform::Value& lista) {
  if (!lista.isArray()) platform::ThrowMismatch("tablica", lista);
  platform::Array& tablica = lista.asArray();
  std::vector<std::string> pliki;
  for (const platform::Value& v : tablica) pliki.push_back(v.isText() ? v.asText() : std::string());
  const size_t bylo = pliki.size();
  krok(pliki);
  for (size_t i = bylo; i < pliki.size(); ++i) tablica.emplace_back(std::move(pliki[i]));
}

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef(std::string(ports::PlanImportowania::klasa))
        .creates(ports::PlanImportowania::nowy,
                 []() -> std::shared_ptr<platform::Plan> {
                   auto okno = std::make_shared<PlanImportowania>();
                   if (!okno->init()) return nullptr;
                   return okno;
                 })
        .classMethod(ports::PlanImportowania::drukujZalaczniki, &ZalacznikiDokumentow::drukujZalaczniki)
        .classMethod(ports::PlanImportowania::zapiszZalaczniki, &ZalacznikiDokumentow::zapiszZalaczniki)
        .classMethod("drukujZalacznikiIteracja",
                     &krokNaTablicy<&ZalacznikiDokumentow::drukujZalacznikiIteracja>)
        .classMethod("zapiszZalacznikiIteracja",
                     &krokNaTablicy<&ZalacznikiDokumentow::zapiszZalacznikiIteracja>)};

}  // namespace

}  // namespace ksiegi
