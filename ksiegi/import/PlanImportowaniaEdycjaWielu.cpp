// The mass edits of the marked staged rows: the account and description, the VAT marks and the
// sub-register. Each row is written under its own lock, and only where a value changes; a row another
// user holds is passed over and counted in the notice.
#include <memory>
#include <set>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/PolaWiersza.h"
#include "ksiegi/import/ZajecieWiersza.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLEOPISUZDARZENIA.h"
#include "platform/ui/POLEOZNACZENIADOKUMENTUVAT.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/PRZYCISKOZNACZENDODATKOWYCHVAT.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/PoleNumeruEwidencji.h"

namespace ksiegi {

namespace k = kolumny::IMPORT;
using platform::Point;
using platform::Size;
using platform::Value;

namespace {

using pola::liczba;

}  // namespace

void PlanImportowania::edycjaWielu(platform::OknoModalne& okno, const std::string& pytanie,
                                   const std::function<bool()>& zapiszWiersz) {
  auto& o = okno.drawingArea();
  const int w = okno.drawingAreaCurrentSize().width;
  auto& ok = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(platform::KlawiszF(2));
  ok.activate = [this, &okno, pytanie, zapiszWiersz] {
    wybierz();
    if (!platform::Pytanie(pytanie)) return;
    long long zajete = 0, otwarte = 0;
    {
      platform::OknoOczekiwania czekaj("Trwa zapisywanie zmian");
      dlaKazdegoZaznaczonegoRekordu(
          [&] {
            const long long rekord = platform::RecNo();
            if (otwartyWEdytorze(rekord)) {
              ++otwarte;
              return;
            }
            // Written under a claim of its own: unlocking the window's area would let go of the rows
            // its open editors claim.
            ZajecieWiersza zajecie;
            if (!zajecie.zajmij(rekord)) {
              if (zajecie.odmowa() != platform::Odmowa::Usuniety) ++zajete;
              return;
            }
            zajecie.wybierz();
            zapiszWiersz();
            zajecie.zwolnij();
          },
          true);
    }
    okno.destroy();
    std::string powod;
    if (zajete > 0)
      powod = "Nie zmieniono " + std::to_string(zajete) + " dok.: wprowadza je teraz inny użytkownik.";
    if (otwarte > 0)
      powod += (powod.empty() ? "" : "\n") + std::string("Nie zmieniono ") + std::to_string(otwarte) +
               " dok.: są otwarte w oknie dokumentu.";
    if (!powod.empty()) platform::Niepowodzenie(powod);
  };
  ok.create();
  auto& anuluj = o.add<platform::PrzyciskZIkona>(Point{(w - 210) / 2 + 110, 10}, Size{100, 25}, "Anuluj", 24);
  anuluj.activate = [&okno] { okno.destroy(); };
  anuluj.create();
  okno.show();
}

bool PlanImportowania::edytujWybraneParametry() {
  platform::OknoModalne okno(Size{405, 105}, "Zmiana masowa wybranych parametrów", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 75}, "Konto księgowe").create();
  auto& konto = o.add<platform::POLEKONTAKSIEGOWEGO>(Point{120, 75}, Size{255, 20}, "KONTA");
  konto.create();
  o.add<platform::Napis>(Point{10, 45}, "Opis zdarzenia gosp.").create();
  auto& opis = o.add<platform::POLEOPISUZDARZENIA>(Point{120, 45}, Size{255, 20});
  opis.create();
  wybierz();
  edycjaWielu(
      okno, "Czy jesteś pewien, że chcesz zapisać wybrane parametry dla wszystkich zaznaczonych dokumentów?",
      [&] {
        const int numer = static_cast<int>(konto.PobierzDana().toInt());
        if (numer != 0) {
          // What the account brings: its book column, register and transaction type.
          int ksiega = 0, rejestr = 0, typ = 0;
          {
            platform::KontekstZbioru q;
            if (q.zapytanie("FROM KONTA WHERE ROK={1} AND KONTO={2}",
                            {platform::host().RokKsiegowy, numer})) {
              ksiega = liczba(kolumny::KONTA::KSIEGA);
              rejestr = liczba(kolumny::KONTA::REJESTR);
              typ = liczba(kolumny::KONTA::TYP_FAKT);
            }
          }
          platform::FieldPut(k::KONTO, numer);
          if (platform::host().oFirma->pkpir)
            platform::FieldPut(k::KOLUMNA, podstawy::FunkcjeKsiegowe::kolumnaKsiazki(ksiega));
          platform::FieldPut(k::REJESTR, rejestr);
          platform::FieldPut(k::TYP_FAKT, typ);
        }
        const std::string tekst = platform::AllTrim(opis.PobierzDana().toText());
        if (!tekst.empty()) platform::FieldPut(k::OPIS, tekst);
        return true;
      });
  return true;
}

bool PlanImportowania::edytujWiele() {
  std::set<int> typy, rodzaje;
  int ostatniTyp = 0;
  dlaKazdegoZaznaczonegoRekordu(
      [&] {
        ostatniTyp = liczba(k::TYP_FAKT);
        typy.insert(ostatniTyp);
        const int r = liczba(k::REJESTR);
        rodzaje.insert(r >= 2 ? 2 : r);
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
  const int typ = typy.size() == 1 ? *typy.begin() : ostatniTyp;
  platform::OknoModalne okno(Size{405, 135}, "Zmiana oznaczenia dokumentów", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 105}, "Rejestr VAT").create();
  auto& rejestr = o.add<platform::POLEREJESTRU>(Point{70, 105 - 280}, Size{325, 300});
  rejestr.create();
  rejestr.disable();
  rejestr.UstawDana(Value(rodzaj));
  o.add<platform::Napis>(Point{10, 75}, "Transakcja").create();
  auto& transakcja = o.add<platform::PoleTypuTransakcji>(Point{70, 75 - 280}, Size{325, 300});
  transakcja.create();
  transakcja.ustawRodzajRejestru(rodzaj);
  transakcja.UstawDana(Value(typ));
  if (typy.size() != 1) transakcja.disable();
  o.add<platform::Napis>(Point{10, 45}, "Ozn. dok.").create();
  auto& oznaczenie = o.add<platform::POLEOZNACZENIADOKUMENTUVAT>(Point{70, 45}, Size{150, 20});
  oznaczenie.create();
  auto& znaki = o.add<platform::PRZYCISKOZNACZENDODATKOWYCHVAT>(Point{220, 45}, Size{155, 20});
  znaki.create();
  wybierz();
  oznaczenie.UstawDana(Value(platform::AllTrim(platform::FieldC(k::OZN_VAT))));
  znaki.wczytaj();
  edycjaWielu(
      okno,
      "Czy jesteś pewien, że chcesz zapisać oznaczenia dokumentu dla wszystkich zaznaczonych dokumentów?",
      [&] {
        const std::string ozn = platform::AllTrim(oznaczenie.PobierzDana().toText());
        if (platform::AllTrim(platform::FieldC(k::OZN_VAT)) != ozn) platform::FieldPut(k::OZN_VAT, ozn);
        if (transakcja.isEnabled()) {
          const int nowy = static_cast<int>(transakcja.PobierzDana().toInt());
          if (liczba(k::TYP_FAKT) != nowy) platform::FieldPut(k::TYP_FAKT, nowy);
        }
        znaki.zapisz();
        return true;
      });
  return true;
}

bool PlanImportowania::edytujEwidencjeWielu() {
  long long ile = 0;
  dlaKazdegoZaznaczonegoRekordu([&] { ++ile; }, false);
  if (ile == 0) {
    platform::Niepowodzenie("Proszę zaznaczyć przynajmniej jeden dokument");
    return false;
  }
  platform::OknoModalne okno(Size{405, 75}, "Zmiana ewidencji dokumentów", this);
  okno.create();
  auto& o = okno.drawingArea();
  o.add<platform::Napis>(Point{10, 45}, "Ewidencja").create();
  Point pozycja{70, 45};
  Size rozmiar{325, 20};
  auto& ewidencja = o.add<podstawy::PoleNumeruEwidencji>(pozycja, rozmiar);
  ewidencja.create();
  wybierz();
  ewidencja.ustawDana(liczba(k::NR_EWID));
  edycjaWielu(okno, "Czy jesteś pewien, że chcesz zmienić ewidencję dla wszystkich zaznaczonych dokumentów?",
              [&] {
                const int numer = ewidencja.pobierzNumerEwidencji();
                if (liczba(k::NR_EWID) != numer) platform::FieldPut(k::NR_EWID, numer);
                return true;
              });
  return true;
}

}  // namespace ksiegi
