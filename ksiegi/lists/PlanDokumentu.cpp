// The document list with a detail panel, its column texts, colours, deletion and other-actions menu.
#include "ksiegi/lists/PlanDokumentu.h"

#include <algorithm>
#include <set>

#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EwidencjaVat.h"
#include "ksiegi/ports/KlonowanieWpisu.h"
#include "ksiegi/ports/PlanImportowania.h"
#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEDATY.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZLOTOWKI.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PRZYCISKOZNACZENDODATKOWYCHVAT.h"
#include "platform/ui/PlanZaznaczanie.h"
#include "platform/ui/PoleMiesiaca.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

namespace {

bool ustawione(const platform::Column& kolumna) {
  const Value v = platform::FieldGet(kolumna);
  return v.isLogical() ? v.asLogical() : (!v.isNil() && v.toNumber() != platform::Decimal());
}

}  // namespace

bool PlanDokumentu::init(platform::Window* parent, Size size, std::string title, std::optional<int> distance,
                         int windowNumber) {
  if (!PlanDokumentuZaksiegowanego::init(parent, size, std::move(title), distance.value_or(10) + 130,
                                         windowNumber)) {
    return false;
  }
  PoleZbiornika.fill(nullptr);
  Zbiornik = &drawingArea().add<platform::RAMKA>(Point{0, 0}, Size{740, 130});
  Zbiornik->create();
  auto& z = *Zbiornik;
  const auto tekst = [&](int slot, const char* etykieta, Point e, Point p, Size s, int dl) {
    if (etykieta) z.add<platform::Napis>(e, etykieta).create();
    auto& f = z.add<platform::POLETEKSTOWE>(p, s, dl);
    f.create();
    PoleZbiornika[slot] = &f;
  };
  const auto data = [&](int slot, const char* etykieta, Point e, Point p) -> platform::Napis* {
    platform::Napis* n = nullptr;
    if (etykieta) {
      n = &z.add<platform::Napis>(e, etykieta);
      n->create();
    }
    auto& f = z.add<platform::POLEDATY>(p);
    f.create();
    PoleZbiornika[slot] = &f;
    return n;
  };
  const auto kwota = [&](int slot, const char* etykieta, Point e, Point p, Size s, std::string jednostka,
                         bool grupy) {
    z.add<platform::Napis>(e, etykieta).create();
    auto& f = z.add<platform::POLEZLOTOWKI>(p, s, std::move(jednostka));
    f.create();
    if (grupy) {
      f.Ustaw(10, 2, true);
    } else {
      f.Ustaw(3, 2, false);
    }
    PoleZbiornika[slot] = &f;
  };
  int y = 130 - 23;
  tekst(1, "Kontrahent", {10, y}, {110, y}, {250, 20}, 20);
  y -= 25;
  tekst(2, "NIP", {10, y}, {110, y}, {100, 20}, 20);
  if (!platform::host().Ryczalt) kwota(14, "Zaliczenie KUP", {215, y}, {305, y}, {40, 20}, "%", false);
  y -= 25;
  tekst(3, "Numer dokumentu", {10, y}, {110, y}, {120, 20}, 45);
  data(4, "Data", {235, y}, {270, y});
  y -= 25;
  tekst(5, "Opis zdarzenia gosp.", {10, y}, {110, y}, {250, 20}, 50);
  y -= 25;
  Dodatek = data(10, "Data sprzedaży", {10, y}, {110, y});
  // The VAT month as a month, short enough to end before the right column's labels.
  z.add<platform::Napis>(Point{215, y}, "Msc VAT").create();
  auto& miesiacVat = z.add<platform::PoleMiesiaca>(Point{270, y}, Size{70, 20});
  miesiacVat.create();
  PoleZbiornika[11] = &miesiacVat;
  y = 130 - 23;
  tekst(6, "Rejestr VAT", {370, y}, {450, y}, {280, 20}, 50);
  y -= 25;
  tekst(13, "Transakcja", {370, y}, {450, y}, {280, 20}, 50);
  y -= 25;
  tekst(15, "Ozn. dok.", {370, y}, {450, y}, {80, 20}, 3);
  {
    auto& znaki = z.add<platform::PRZYCISKOZNACZENDODATKOWYCHVAT>(Point{530, y}, Size{200, 20});
    znaki.create();
    PoleZbiornika[16] = &znaki;
  }
  y -= 25;
  kwota(7, "Netto", {370, y}, {450, y}, {90, 20}, "zł", true);
  kwota(8, "VAT", {575, y}, {620, y}, {90, 20}, "zł", true);
  y -= 25;
  kwota(9, "Brutto", {370, y}, {450, y}, {90, 20}, "zł", true);
  kwota(12, "Odliczenie VAT", {575, y}, {660, y}, {50, 20}, "%", false);
  for (platform::Control* pole : PoleZbiornika) {
    if (pole) pole->disable();
  }
  return true;
}

void PlanDokumentu::UaktualnijZbiornik() {
  if (!Zbiornik) return;
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (WorkSpace == 0 || platform::Eof()) return;
  const auto ustaw = [&](int slot, const Value& v) {
    if (PoleZbiornika[slot]) PoleZbiornika[slot]->UstawDana(v);
  };
  const int rejestr = liczba(K::REJESTR);
  ustaw(1, platform::AllTrim(platform::FieldC(K::NAZWA_SKR)));
  ustaw(2, platform::AllTrim(platform::AllTrim(platform::FieldC(K::NIP_KOD)) + platform::FieldC(K::NIP)));
  ustaw(3, platform::AllTrim(platform::FieldC(K::NUMER_DOK)));
  ustaw(4, platform::FieldD(K::DATA));
  ustaw(5, platform::AllTrim(platform::FieldC(K::OPIS)));
  ustaw(6, platform::POLEREJESTRU::opis(rejestr));
  ustaw(7, podstawy::StawkiVAT::FieldTotal());
  ustaw(8, podstawy::StawkiVAT::FieldTotalVat());
  ustaw(9, podstawy::StawkiVAT::FieldTotalBrutto());
  ustaw(10, rejestr == 1 ? FunkcjeKsiegowe::dataSprzedazy() : FunkcjeKsiegowe::dataOtrzymania());
  const int miesiacVat = liczba(K::MIES_VAT);
  if (miesiacVat >= 1 && miesiacVat <= 12 && ports::EwidencjaVat::rokVat.available()) {
    ustaw(11,
          platform::Date::fromYmd(ports::EwidencjaVat::rokVat(std::nullopt, std::nullopt), miesiacVat, 1));
  } else {
    ustaw(11, platform::Date());
  }
  ustaw(12, platform::Decimal(100) - platform::FieldN(K::BEZODL_P));
  ustaw(13, platform::PoleTypuTransakcji::typTransakcji(liczba(K::TYP_FAKT), rejestr));
  ustaw(14, platform::Decimal(100) - platform::FieldN(K::BEZKUP_P));
  ustaw(15, platform::AllTrim(platform::FieldC(K::OZN_VAT)));
  if (auto* znaki = dynamic_cast<platform::PRZYCISKOZNACZENDODATKOWYCHVAT*>(PoleZbiornika[16]))
    znaki->wczytaj();
  if (Dodatek) Dodatek->setCaption(rejestr == 1 ? "Data sprzedaży" : "Data wpływu");
  const std::string jednostka =
      podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(liczba(K::TYP_FAKT))
          ? platform::AllTrim(platform::FieldC(K::WALUTA))
          : "zł";
  for (int slot : {7, 8, 9}) {
    if (auto* f = dynamic_cast<platform::POLEZLOTOWKI*>(PoleZbiornika[slot])) f->setSymbol(jednostka);
  }
}

void PlanDokumentu::setInputFocus() {
  UaktualnijZbiornik();
  PlanDokumentuZaksiegowanego::setInputFocus();
}

void PlanDokumentu::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  if (Zbiornik) {
    const Size obszar = drawingAreaCurrentSize();
    Zbiornik->setPos({(obszar.width - Zbiornik->currentSize().width) / 2, obszar.height - Odleglosc + 5});
  }
}

void PlanDokumentu::Usun(bool bezPytania, bool wiele) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (WorkSpace == 0) return;
  if (bezPytania ||
      (!platform::Eof() && platform::Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony dokument " +
                                             platform::AllTrim(platform::FieldC(K::NUMER_DOK)) + " z dnia " +
                                             platform::FormatujDate(platform::FieldD(K::DATA), "DD.MM.RRRR") +
                                             ". Dane o tym dokumencie zostaną utracone bezpowrotnie?"))) {
    if (platform::Eof()) return;
    FunkcjeKsiegowe::usunDokumentKsiegowy(cTabela, true, wiele, FunkcjeKsiegowe::rokWiersza());
  }
}

namespace {

// A lump-sum company back on the tax book shows the book column from 1 July 2022 on.
bool poPowrocieNaPKPiR() {
  const platform::Firma& f = *platform::host().oFirma;
  return f.powrotNaPkpir && !(FunkcjeKsiegowe::dataKsiegowania() < FunkcjeKsiegowe::DataPowrotuNaPKPiR());
}

}  // namespace

std::string PlanDokumentu::kolumnaKsiazki() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return {};
  if (!platform::host().oFirma->pkpir && !poPowrocieNaPKPiR()) return {};
  if (!platform::AllTrim(platform::FieldC(K::NUMER_REJ)).empty()) return {};
  const int ksiega = liczba(K::KSIEGA);
  if (ksiega == 0) return {};
  return std::to_string(FunkcjeKsiegowe::kolumnaKsiazki(ksiega));
}

std::string PlanDokumentu::stawkaRyczaltu(const std::optional<podstawy::StawkiRyczaltu>& stawki) {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof() || !platform::host().oFirma->ryczalt) return {};
  if (poPowrocieNaPKPiR()) return {};
  if (!platform::AllTrim(platform::FieldC(K::NUMER_REJ)).empty()) return {};
  const int ksiega = liczba(K::KSIEGA);
  if (ksiega == 5 || ksiega <= 0) return {};
  return podstawy::STAWKARYCZALTUFORMATUJ(ksiega, stawki);
}

std::string PlanDokumentu::wspolnik() {
  std::string pesel = platform::AllTrim(platform::FieldC(K::PESEL));
  if (pesel.empty()) return {};
  for (const auto& w : platform::host().oFirma->aWspolnik) {
    if (platform::AllTrim(w.pesel) == pesel) {
      return platform::AllTrim(platform::AllTrim(w.nazwisko) + " " + platform::AllTrim(w.imie));
    }
  }
  return pesel;
}

bool PlanDokumentu::zaznaczonyWiersz() const {
  const auto* z = dynamic_cast<const platform::PlanZaznaczanie*>(this);
  return z && Przegladarka && z->zaznaczony();
}

long long PlanDokumentu::liczbaZaznaczonych() const {
  const auto* z = dynamic_cast<const platform::PlanZaznaczanie*>(this);
  return z && Przegladarka ? z->iloscZaznaczonych() : 0;
}

Value PlanDokumentu::colorBlock(const std::function<Value()>&) {
  Value tlo;
  if (auto t = tloWartosciKsiegowej()) tlo = *t;
  if (Przegladarka && Przegladarka->isMarked(platform::RecNo())) tlo = 28801587LL;
  Value pierwszy;
  if (platform::AllTrim(platform::FieldC(K::OZN_VAT)) == "FP" || ustawione(K::N_ZDROW) ||
      ustawione(K::ZDROW) || ustawione(K::NSP_OGOL)) {
    pierwszy = 8;
  }
  if (tlo.isNil() && pierwszy.isNil()) return {};
  return platform::Array{pierwszy, tlo};
}

void PlanDokumentu::inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  dodajDoInne(menu);
  menu.popUp(przycisk, {0, 0});
}

void PlanDokumentu::dodajDoInne(platform::XBPCUSTOMMENU& menu) {
  const long long n = liczbaZaznaczonych();
  const std::string ile = std::to_string(n) + "]";
  const bool naSerwerze = platform::XdlIsSqlTable("DZIENNIK");
  const bool wVat = platform::host().oFirma && platform::host().oFirma->CzyWVAT();
  const int oznaczenie =
      menu.addItem("Zmień ~oznaczenie wielu dokumentów [" + ile, [this] { edytujWiele(); });
  if (naSerwerze || !wVat || n == 0) menu.disableItem(oznaczenie);
  if (podstawy::Ewidencje::EwidencjeAktywne) {
    const int ewidencja =
        menu.addItem("Zmień ~ewidencję wielu dokumentów [" + ile, [this] { edytujEwidencjeWielu(); });
    if (naSerwerze || n == 0) menu.disableItem(ewidencja);
  }
  const int drukuj = menu.addItem("~Drukuj załączniki [" + ile, [this] {
    ports::PlanImportowania::drukujZalaczniki(
        std::shared_ptr<platform::Plan>(std::shared_ptr<platform::Plan>(), this));
  });
  const int zapisz = menu.addItem("~Zapisz załączniki [" + ile, [this] {
    ports::PlanImportowania::zapiszZalaczniki(
        std::shared_ptr<platform::Plan>(std::shared_ptr<platform::Plan>(), this));
  });
  if (n == 0) {
    menu.disableItem(drukuj);
    menu.disableItem(zapisz);
  }
}

void PlanDokumentu::zglosNiezablokowane() {
  if (niezablokowane_.empty()) return;
  std::string lista;
  for (const auto& d : niezablokowane_) lista += (lista.empty() ? "" : ", ") + d;
  niezablokowane_.clear();
  platform::Niepowodzenie("Nie zmieniono dokumentów, które edytuje inny użytkownik: " + lista + ".");
}

void PlanDokumentu::pokazZmianeWielu(platform::OknoModalne& okno, platform::PlanZaznaczanie& zaznaczanie,
                                     const std::string& pytanie,
                                     const std::function<std::function<void()>()>& zapis) {
  auto& o = okno.drawingArea();
  const int w = okno.drawingAreaCurrentSize().width;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(platform::KlawiszF(2));
  ok.activate = [&] {
    if (!platform::Pytanie(pytanie)) return;
    const std::function<void()> zapiszWiersz = zapis();
    {
      platform::OknoOczekiwania czekaj("");
      zaznaczanie.dlaKazdegoZaznaczonegoRekordu(zapiszWiersz, true);
    }
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    okno.destroy();
    zglosNiezablokowane();
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

bool PlanDokumentu::edytujWiele() {
  auto* z = dynamic_cast<platform::PlanZaznaczanie*>(this);
  if (!z) return false;
  std::set<int> rodzaje, typy;
  z->dlaKazdegoZaznaczonegoRekordu(
      [&] {
        const int r = liczba(K::REJESTR);
        rodzaje.insert(r > 1 ? 2 : r);
        typy.insert(liczba(K::TYP_FAKT));
      },
      false);
  if (rodzaje.empty()) {
    platform::Niepowodzenie("Proszę zaznaczyć przynajmniej jeden dokument");
    return false;
  }
  if (rodzaje.size() > 1) {
    platform::Niepowodzenie("Nie można zmienić oznaczenia dokumentów dla różnych rejestrów VAT");
    return false;
  }
  const int rodzaj = *rodzaje.begin();
  platform::OknoModalne okno(Size{405, 135}, "Zmiana oznaczenia dokumentów");
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 105}, "Rejestr VAT").create();
  auto& rejestr = o.add<platform::POLEREJESTRU>(Point{70, 105 - 280}, Size{325, 300}, true);
  rejestr.create();
  rejestr.UstawDana(rodzaj);
  rejestr.disable();
  o.add<platform::Napis>(Point{10, 75}, "Transakcja").create();
  auto& typ = o.add<platform::PoleTypuTransakcji>(Point{70, 75 - 280}, Size{325, 300});
  typ.create();
  typ.ustawRodzajRejestru(rodzaj);
  if (typy.size() == 1) typ.UstawDana(*typy.begin());
  if (typy.size() > 1) typ.disable();
  o.add<platform::Napis>(Point{10, 45}, "Ozn. dok.").create();
  auto& oznaczenie = o.add<platform::POLETEKSTOWE>(Point{70, 45}, Size{150, 20}, 3);
  oznaczenie.create();
  auto& znaki = o.add<platform::PRZYCISKOZNACZENDODATKOWYCHVAT>(Point{220, 45}, Size{155, 20});
  znaki.create();
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    if (!platform::Eof()) oznaczenie.UstawDana(platform::AllTrim(platform::FieldC(K::OZN_VAT)));
    znaki.wczytaj();
  }
  pokazZmianeWielu(okno, *z,
                   "Czy jesteś pewien, że chcesz zapisać oznaczenia dokumentu dla wszystkich zaznaczonych "
                   "dokumentów?",
                   [&]() -> std::function<void()> {
                     const std::string nowe = oznaczenie.PobierzDana().toText();
                     const std::optional<int> nowyTyp =
                         typ.isEnabled() ? std::optional<int>(static_cast<int>(typ.PobierzDana().toInt()))
                                         : std::nullopt;
                     return [this, nowe, nowyTyp, &znaki] { edytujWieleZapisz(nowe, nowyTyp, &znaki); };
                   });
  return true;
}

void PlanDokumentu::klonujBiezacy() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return;
  const long long rekord = platform::RecNo();
  auto edytor = ports::EdycjaWpisu::nowy.tryCreate("Klonowanie dokumentu", std::nullopt, std::nullopt);
  if (!edytor || edytor->isDestroyed()) return;
  platform::Wybierz(WorkSpace);
  platform::GoTo(rekord);
  ports::KlonowanieWpisu::wypelnijDoKlonowania(*edytor, WorkSpace, rekord);
  platform::GOkno().adopt(edytor).show();
}

void PlanDokumentu::edytujWieleZapisz(const std::string& oznaczenie, std::optional<int> typFaktury,
                                      const platform::PRZYCISKOZNACZENDODATKOWYCHVAT* znaki) {
  if (!platform::RecLock()) {
    niezablokowane_.push_back(platform::AllTrim(platform::FieldC(K::NUMER_DOK)));
    return;
  }
  platform::FieldPut(K::OZN_VAT, oznaczenie);
  if (typFaktury) platform::FieldPut(K::TYP_FAKT, *typFaktury);
  if (znaki) znaki->zapisz();
  platform::RecUnlock();
}

bool PlanDokumentu::edytujEwidencjeWielu() {
  auto* z = dynamic_cast<platform::PlanZaznaczanie*>(this);
  if (!z || z->iloscZaznaczonych() == 0) {
    platform::Niepowodzenie("Proszę zaznaczyć przynajmniej jeden dokument");
    return false;
  }
  platform::OknoModalne okno(Size{405, 75}, "Zmiana ewidencji dokumentów");
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 45}, "Ewidencja").create();
  Point pozycja{70, 45};
  Size rozmiar{325, 20};
  auto& pole = o.add<podstawy::PoleNumeruEwidencji>(pozycja, rozmiar);
  pole.create();
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    if (!platform::Eof()) pole.ustawDana(liczba(K::NR_EWID));
  }
  pokazZmianeWielu(okno, *z,
                   "Czy jesteś pewien, że chcesz zmienić ewidencję dla wszystkich zaznaczonych dokumentów?",
                   [&]() -> std::function<void()> {
                     const std::optional<int> numer = pole.pobierzDana();
                     return [this, numer] { edytujEwidencjeWieluZapisz(numer); };
                   });
  return true;
}

void PlanDokumentu::edytujEwidencjeWieluZapisz(std::optional<int> numer) {
  if (!platform::RecLock()) {
    niezablokowane_.push_back(platform::AllTrim(platform::FieldC(K::NUMER_DOK)));
    return;
  }
  platform::FieldPut(K::NR_EWID, numer.value_or(0));
  platform::RecUnlock();
}

}  // namespace ksiegi
