// The chart of accounts' list and card.
#include "podstawy/catalogues/ListaKont.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/ui/CatalogueField.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Katalogi.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/POLELICZBY.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace podstawy {

using namespace platform;
namespace k = kolumny::KONTA;

namespace {

class KartaKonta : public OknoEdycji {
 public:
  std::string className() const override { return "KartaKonta"; }
  KartaKonta(std::string title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
    Init(std::move(title), area, recNo, browser);
  }

  // The form's fields, in the order they are made and walked.
  enum PoleKonta : int { kKonto = 1, kNazwa, kKsiega, kRejestr };

  void TworzPola() override {
    Rozmiar = {520, 200};
    PierwszePole = kKonto;
    Pole.resize(kRejestr);
    auto& area = drawingArea();
    area.add<Napis>(Point{10, 160}, "Konto");
    auto& konto = area.add<POLELICZBY>(Point{190, 160}, Size{60, 20});
    konto.Ustaw(4, 0, false);
    area.add<Napis>(Point{10, 130}, "Nazwa");
    auto& nazwa = area.add<POLETEKSTOWE>(Point{190, 130}, Size{310, 20}, 120);
    area.add<Napis>(Point{10, 100}, "Kolumna księgi (kod)");
    auto& ksiega = area.add<POLELICZBY>(Point{190, 100}, Size{40, 20});
    ksiega.Ustaw(2, 0, false);
    area.add<Napis>(Point{10, 70}, "Rejestr VAT");
    auto& rejestr = area.add<POLELICZBY>(Point{190, 70}, Size{40, 20});
    rejestr.Ustaw(2, 0, false);
    Field* pola[] = {&konto, &nazwa, &ksiega, &rejestr};
    for (int n = kKonto; n <= kRejestr; ++n) {
      pola[n - 1]->create(n);
      Pole[n] = pola[n - 1];
    }
    konto.wymagane();
    powiaz(konto, k::KONTO);
    powiaz(nazwa, k::NAZWA, {[](const Value& v) -> Value { return AllTrim(v.toText()); }, {}, true});
    powiaz(ksiega, k::KSIEGA);
    powiaz(rejestr, k::REJESTR);
  }

  bool PolaWypelnione() override {
    const long long konto = Pole[kKonto]->PobierzDana().toInt();
    if (konto <= 0) return NieprawidlowePole("Numer konta nie został wypełniony", kKonto);
    {
      KontekstZbioru keep;
      if (keep.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {host().RokKsiegowy, konto}) &&
          XqlRecNo() != Rekord)
        return NieprawidlowePole("Konto " + std::to_string(konto) + " już jest w planie kont", kKonto);
    }
    if (AllTrim(Pole[kNazwa]->PobierzDana().toText()).empty())
      return NieprawidlowePole("Nazwa konta nie została wypełniona", kNazwa);
    // The stored codes of the book's columns: 7 to 17 (0 none).
    const long long ksiega = Pole[kKsiega]->PobierzDana().toInt();
    if (ksiega != 0 && (ksiega < 7 || ksiega > 17))
      return NieprawidlowePole("Kod kolumny księgi to liczba od 7 do 17 albo 0 (bez kolumny)", kKsiega);
    return true;
  }
};

// Every account field of the default chart finds its account here and opens this list to choose one.
// A company that keeps no chart for the year (none set up) books on any account number.
const bool kKatalog =
    (ZarejestrujKatalog(
         "KONTAK", {[](const Value& kod) -> std::string {
                      KontekstZbioru keep;
                      if (keep.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}", {host().RokKsiegowy, kod}))
                        return {};
                      keep.zamknij();
                      if (!keep.zapytanie("FROM KONTA WHERE ROK={1}", {host().RokKsiegowy})) return {};
                      return "Nie ma konta " + kod.toText() + " w planie kont roku " +
                             std::to_string(host().RokKsiegowy);
                    },
                    [](CatalogueField& pole) {
                      GOkno().adopt(
                          std::make_shared<ListaKont>([&pole](const Value& kod) { pole.pick(kod); }));
                    }}),
     true);

const ClassRegistrar kRejestracja{
    ClassDef("ListaKont").creates([] { return std::make_shared<ListaKont>(); })};

}  // namespace

ListaKont::ListaKont(Wybor wybor) {
  if (!zacznij("Plan kont", "KONTA", "SELECT * FROM KONTA WHERE ROK = {1}", k::KONTO, std::move(wybor)))
    return;
  oOknoEdycji = [](const std::string& title, int area, long long recNo, PROSTAPRZEGLADARKA* browser) {
    return std::make_unique<KartaKonta>(title, area, recNo, browser);
  };
  Przegladarka->addColumn(BlokPola(k::KONTO.name(), "N"), 6, "Konto", "N");
  Przegladarka->addColumn(BlokPola(k::NAZWA.name(), "C"), 40, "Nazwa", "C");
  Przegladarka->addColumn(BlokPola(k::KSIEGA.name(), "N"), 8, "Księga", "N");
  Przegladarka->addColumn(BlokPola(k::REJESTR.name(), "N"), 8, "Rejestr", "N");
  zakoncz();
}

}  // namespace podstawy
