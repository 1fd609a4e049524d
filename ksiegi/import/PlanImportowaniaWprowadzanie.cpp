// Entering staged rows: each row claimed under its lock, refused when its document is in the books
// already, its contractor resolved (asked about, added, or the incidental one), and the document filled
// through the hidden entry editor's setters and saved; the row goes only when the document was saved.
#include <algorithm>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/PolaWiersza.h"
#include "ksiegi/import/ZajecieWiersza.h"
#include "ksiegi/ports/EdycjaWpisu.h"
#include "ksiegi/ports/EdycjaWpisuDyskretna.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/ports/EdycjaKlienta.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoZZalacznikami.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/documents/StawkiRyczaltu.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::IMPORT;
namespace e = ports::EdycjaWpisu;
namespace ek = platform::ports::EdycjaKlienta;

namespace {

using pola::kwota;
using pola::liczba;
using pola::tekst;

// Whether a document of that UID is entered or posted in any year.
bool wKsiegach(const std::string& uid) {
  auto lata = podstawy::DaneRoczne::dostepneLata();
  if (std::find(lata.begin(), lata.end(), platform::host().RokKsiegowy) == lata.end())
    lata.push_back(platform::host().RokKsiegowy);
  for (int rok : lata) {
    for (const char* tabela : {"DZIENNIK", "WPISY"}) {
      if (platform::XqlExists(std::string("FROM ") + tabela + " WHERE ROK={1} AND UID={2}", {rok, uid}))
        return true;
    }
  }
  return false;
}

// The document's contractor held while the editor is filled and saves: its row of KLIENT read once for
// all the editor asks of it, not once a question.
class TrzymanyKontrahent {
 public:
  explicit TrzymanyKontrahent(const std::string& skrot) {
    podstawy::Kontrahent::wczytaj(platform::AllTrim(skrot));
  }
  ~TrzymanyKontrahent() { podstawy::Kontrahent::zakoncz(); }
  TrzymanyKontrahent(const TrzymanyKontrahent&) = delete;
  TrzymanyKontrahent& operator=(const TrzymanyKontrahent&) = delete;
};

// The contractor question: in a run (with the answers for the rest of it and the skip), or for one
// row; the answer chosen, or nothing when the window was closed.
enum class Odpowiedz { DodajTeraz, DodajWszystkich, JakoIncydentalnych, ZListy, Pomin };

std::optional<Odpowiedz> zapytajOKontrahenta(bool wielu) {
  platform::OknoModalne okno(platform::Size{760, wielu ? 140 : 110}, "Pytanie");
  okno.create();
  auto& obszar = okno.drawingArea();
  const int y = wielu ? 105 : 75;
  obszar.add<platform::Napis>(platform::Point{60, y},
                              "Dane kontrahenta " + tekst(k::NAZWA_PEL) + ", którego dotyczy dokument " +
                                  tekst(k::NUMER_DOK) + " nie znajdują się w bazie danych.");
  obszar.add<platform::Napis>(platform::Point{60, y - 20},
                              "Czy chcesz teraz wprowadzić dane tego kontrahenta?");
  if (wielu)
    obszar.add<platform::Napis>(platform::Point{60, y - 40},
                                "(opcję tę można ustawić w opcjach importowania)");
  std::optional<Odpowiedz> wynik;
  struct Przycisk {
    const char* napis;
    int szerokosc;
    Odpowiedz odpowiedz;
  };
  static const std::vector<Przycisk> kWielu = {
      {"Tak, dodaj teraz", 100, Odpowiedz::DodajTeraz},
      {"Tak, dodaj wszystkich automatycznie", 200, Odpowiedz::DodajWszystkich},
      {"Tak, dodaj jako incydentalnych", 200, Odpowiedz::JakoIncydentalnych},
      {"Wybiorę z listy", 100, Odpowiedz::ZListy},
      {"Pomiń dokument", 100, Odpowiedz::Pomin}};
  static const std::vector<Przycisk> kJeden = {
      {"Tak, dodaj teraz", 100, Odpowiedz::DodajTeraz},
      {"Tak, dodaj jako incydentalnego", 200, Odpowiedz::JakoIncydentalnych},
      {"Wybiorę z listy", 100, Odpowiedz::ZListy}};
  const auto& przyciski = wielu ? kWielu : kJeden;
  int x = wielu ? 10 : 760 - 10 - (100 + 10 + 200 + 10 + 100);  // one row's buttons at the right
  for (const auto& p : przyciski) {
    auto& b = obszar.add<platform::PROSTYPRZYCISK>(platform::Point{x, 10}, platform::Size{p.szerokosc, 25},
                                                   p.napis);
    b.activate = [&okno, &wynik, odp = p.odpowiedz] {
      wynik = odp;
      okno.destroy();
    };
    b.create();
    if (p.odpowiedz == Odpowiedz::JakoIncydentalnych && platform::host().cKontrahentIncydentalny.empty())
      b.disable();
    x += p.szerokosc + 10;
  }
  okno.show();
  return wynik;
}

}  // namespace

std::string PlanImportowania::dodajKontrahenta(bool dyskretnie) {
  const auto znajdz = [this] {
    wybierz();
    return znajdzKontrahenta(oOpcjeWpisu, tekst(k::NIP), tekst(k::NAZWA_SKR), tekst(k::NAZWA_PEL));
  };
  // Hidden for a run's automatic additions, and the window after it when the hidden one could not
  // store the contractor; the window alone otherwise.
  if (dyskretnie) {
    bool zapisany = false;
    const auto edytor = StworzIWypelnijOknoEdycjiKlienta(true);
    if (!edytor) return {};
    {
      // Another user may have stored the contractor since it was looked for: it is looked for again in
      // the section in which the editor stores one.
      const platform::WSekcjiSieciowej sekcja(ek::sekcja);
      if (!sekcja) return {};
      if (auto s = znajdz(); !s.empty()) return s;
      zapisany = zapiszKontrahenta(edytor, true);
    }
    if (auto s = znajdz(); !s.empty()) return s;
    // Stored but out of the lookups' reach (switched off, a name longer than its field): the window
    // would store a second contractor of the same tax number.
    if (zapisany) return zapisanyKontrahent();
  }
  const auto okno = StworzIWypelnijOknoEdycjiKlienta(false);
  if (!okno || !zapiszKontrahenta(okno, false)) return {};
  return znajdz();
}

bool PlanImportowania::otwartyWEdytorze(long long rekord) {
  const auto it = wEdytorze_.find(rekord);
  if (it == wEdytorze_.end()) return false;
  if (const auto okno = it->second.okno.lock(); okno && !okno->isDestroyed()) return true;
  wEdytorze_.erase(it);
  return false;
}

PlanImportowania::Stan PlanImportowania::wprowadzWiersz(Kontrahenci& tryb, bool wielu, std::string& powod) {
  wybierz();
  if (otwartyWEdytorze(platform::RecNo())) {
    powod = "dokument jest już otwarty w oknie dokumentu";
    return Stan::Pozostal;
  }
  // The row is claimed first: another user entering it holds it, or has deleted it once entered.
  const long long rekord = platform::RecNo();
  const auto zajecie = std::make_shared<ZajecieWiersza>();
  if (!zajecie->zajmij(rekord)) {
    if (zajecie->odmowa() == platform::Odmowa::Usuniety) return Stan::Zniknal;
    powod = "dokument wprowadza inny użytkownik";
    return Stan::Pozostal;
  }
  // The row as it is now it is claimed; a shown editor takes the claim over.
  if (!platform::GoTo(rekord)) return Stan::Zniknal;
  zajecie_ = zajecie;
  struct Przekazanie {
    PlanImportowania& plan;
    ~Przekazanie() { plan.zajecie_.reset(); }
  } przekazanie{*this};
  const auto zwolnij = [this, &powod, &zajecie](Stan stan, std::string dlaczego = {}) {
    zajecie->zwolnij();
    wybierz();
    powod = std::move(dlaczego);
    return stan;
  };
  const std::string uid = tekst(k::UID);
  if (!uid.empty() && wKsiegach(uid))
    return zwolnij(Stan::Pozostal, "dokument o tym identyfikatorze jest już w księgach");
  wybierz();
  const bool ocr = platform::FieldL(k::OCR);
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  const auto ustawione = [&ustawienia](const platform::ustawienia::Flaga& f) {
    return ustawienia && ustawienia->ustawione(f);
  };
  std::string kontrahent;
  const bool maDane = !tekst(k::NIP).empty() || !tekst(k::NAZWA_SKR).empty() || !tekst(k::NAZWA_PEL).empty();
  if (maDane || !ocr)
    kontrahent = znajdzKontrahenta(oOpcjeWpisu, tekst(k::NIP), tekst(k::NAZWA_SKR), tekst(k::NAZWA_PEL));
  // A scan is checked by the user unless the company enters scans unseen; one row is always shown.
  bool pokaz = !wielu || (ocr && !ustawione(platform::ustawienia::OCR_BPOT));
  wybierz();
  bool incydentalny = false;
  if (kontrahent.empty() && maDane) {
    const int imp = liczba(k::IMP_KLIENT);
    bool dodaj = imp != 0 || tryb == Kontrahenci::DodajWszystkich;
    incydentalny = imp != 0 ? imp == 2 : tryb == Kontrahenci::JakoIncydentalnych;
    bool zListy = false;
    if (ocr && imp == 0 && !ustawione(platform::ustawienia::OCR_KIMP)) {
      // A scan's unknown contractor is the incidental one, without a question.
      incydentalny = true;
    } else if (!dodaj && !incydentalny) {
      const auto odp = zapytajOKontrahenta(wielu);
      wybierz();
      if (!odp) return zwolnij(Stan::Koniec);
      switch (*odp) {
        case Odpowiedz::Pomin:
          return zwolnij(Stan::Pozostal, "pominięty: kontrahenta nie ma w kartotece");
        case Odpowiedz::DodajWszystkich:
          tryb = Kontrahenci::DodajWszystkich;
          dodaj = true;
          break;
        case Odpowiedz::JakoIncydentalnych:
          if (wielu) tryb = Kontrahenci::JakoIncydentalnych;
          incydentalny = true;
          break;
        case Odpowiedz::DodajTeraz:
          dodaj = true;
          break;
        case Odpowiedz::ZListy:
          // The user picks the contractor in the editor.
          zListy = true;
          pokaz = true;
          break;
      }
    }
    if (incydentalny) {
      kontrahent = platform::host().cKontrahentIncydentalny;
    } else if (dodaj) {
      kontrahent = dodajKontrahenta(tryb == Kontrahenci::DodajWszystkich || imp != 0);
    }
    wybierz();
    // Without a contractor the document waits, unless the editor is shown to choose one.
    if (kontrahent.empty() && !zListy && !pokaz)
      return zwolnij(Stan::Pozostal, "kontrahenta nie ma w kartotece");
  }
  const int konto = liczba(k::KONTO);
  if (konto == 0) {
    const std::string brak =
        "Niemożliwe było odnalezienie konta księgowego, dzięki któremu można by "
        "wprowadzić dokument " +
        tekst(k::NUMER_DOK) + ".\r\n\r\n";
    if (wielu && lKsiegujOdRazuGdyUkryty) {
      // A posting run books nothing without an account: the user may enter it in the window.
      if (!pokaz) {
        if (!platform::Pytanie(
                brak + "Czy mimo to chcesz wprowadzić dokument (poprzez okno wprowadzenia dokumentu)?"))
          return zwolnij(Stan::Pozostal, "brak konta księgowego");
        pokaz = true;
      }
    } else if (!platform::Pytanie(brak + "Czy mimo to chcesz wprowadzić dokument?")) {
      return zwolnij(Stan::Pozostal, "brak konta księgowego");
    }
  }
  wybierz();
  if (!wprowadzanieZaimportowanegoDokumentu(kontrahent, konto, incydentalny, pokaz, wielu, powod))
    return zwolnij(Stan::Pozostal, powod);
  // A shown editor keeps the row claimed; its callbacks end it.
  if (pokaz) return Stan::Pokazany;
  // Saved: the staged row goes, under the claim this run holds.
  zajecie->usun();
  wybierz();
  return Stan::Wprowadzony;
}

void PlanImportowania::wprowadzKsiegowy(platform::OknoEdycji& w, const std::string& kontrahent, int konto,
                                        bool incydentalny, const OpcjeWpisuTypu& typu, bool pokaz) {
  wybierz();
  // Currency and rate: the home currency at 1; a foreign one at the row's rate or the editor's.
  std::string waluta = tekst(k::WALUTA);
  Decimal kurs = kwota(k::KURS);
  const bool obca = !podstawy::Waluta::krajowa(waluta);
  if (!obca) {
    waluta = "   ";
    kurs = Decimal(1);
  } else if (kurs == Decimal(1)) {
    kurs = Decimal(0);
  }
  const int typ = liczba(k::TYP_FAKT);
  const bool wWalucie = podstawy::FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal(typ));
  const int kolumna = liczba(k::KOLUMNA);
  const int rejestr = liczba(k::REJESTR);
  wprowadzIdentyfikatory(w);
  wybierz();
  e::ustawKontrahenta(w, platform::AllTrim(kontrahent), true);
  wybierz();
  if (incydentalny) wprowadzDaneKontrahenta(w);
  wprowadzOznaczeniaVat(w, typu);
  e::ustawKonto(w, Value(konto));
  wybierz();
  e::ustawDorvTyp(w, tekst(k::DORV_TYP));
  wybierz();
  e::ustawNumerDokumentu(w, tekst(k::NUMER_DOK));
  wybierz();
  const Date data = platform::FieldD(k::DATA);
  const Date dataZdarzenia = platform::FieldD(k::DATA_ZDAR);
  const Date dataOtrz = platform::FieldD(k::DATA_OTRZ);
  const Date dataSprz = platform::FieldD(k::DATA_SPRZ);
  const Date dataDost = platform::FieldD(k::DATA_DOST);
  e::ustawDate(w, data);
  if (typu.cDataZdarzeniaGospodarczego == "data dokumentu") {
    e::ustawDateZdarzeniaGospodarczego(w, data);
  } else if (!dataZdarzenia.isEmpty()) {
    e::ustawDateZdarzeniaGospodarczego(w, dataZdarzenia);
  } else if (platform::opcje().KsiegowoscWprowadzanieDokumentowDataZdarzeniaGospodarczegoWg ==
             "daty dokumentu") {
    e::ustawDateZdarzeniaGospodarczego(w, e::dataDokumentu(w));
  }
  const auto& h = platform::host();
  if (const auto ks = dataKsiegowania(w, typu, false); ks && !ks->isEmpty())
    e::ustawDateKsiegowania(w, *ks, std::nullopt);
  const Date otrzymania = dataOtrz > data ? dataOtrz : data;
  if (typu.cMiesiacZaliczeniaDoVAT == "data dokumentu") {
    e::ustawMiesiacZaliczeniaDoVAT(w, data.month(), std::nullopt);
    e::ustawDateSprzedazy(w, data);
    e::ustawDateOtrzymania(w, otrzymania);
    e::ustawDateObowiazkuPodatkowego(w, data);
  } else if (typu.cMiesiacZaliczeniaDoVAT == "dzisiejsza data") {
    const Date dzis = Date::today();
    e::ustawMiesiacZaliczeniaDoVAT(w, dzis.month(), std::nullopt);
    e::ustawDateSprzedazy(w, dzis);
    e::ustawDateOtrzymania(w, dzis);
    e::ustawDateObowiazkuPodatkowego(w, dzis);
  } else if (typu.cMiesiacZaliczeniaDoVAT == "miesiac ksiegowy") {
    e::ustawMiesiacZaliczeniaDoVAT(w, h.MiesiacKsiegowy, std::nullopt);
  } else if (!otrzymania.isEmpty()) {
    e::ustawDateOtrzymania(w, otrzymania);
  }
  e::poprawnoscDaty(w);
  wybierz();
  if (!tekst(k::OPIS).empty()) e::ustawOpis(w, tekst(k::OPIS));
  wybierz();
  e::ustawKorekta(w, platform::FieldL(k::KOREKTA));
  wybierz();
  e::ustawWalute(w, waluta, kurs.isZero());
  if (kurs.isZero()) kurs = e::kurs(w);
  // Foreign amounts never enter as złoty: without a rate the document waits.
  if (obca && kurs.isZero()) throw BladImportu("brak kursu waluty " + waluta);
  wybierz();
  const bool przelicz = obca && !wWalucie && kwota(k::WARTOSC_R).isZero();
  const auto zl = [&](const Decimal& d) { return przelicz ? podstawy::Kursy::przelicz(d, kurs, waluta) : d; };
  bool bezKwot = true;
  const Array kwoty = kwotyWiersza(zl, podstawy::FunkcjeMagazynu::OSS(Decimal(typ)), bezKwot);
  Array ksiega;
  if (h.oFirma->ryczalt) {
    const platform::Column* k7[] = {&k::K_7,  &k::K_8,  &k::K_9,  &k::K_10, &k::K_11,
                                    &k::K_12, &k::K_13, &k::K_14, &k::K_15, &k::K_16};
    for (int n = 1; n <= 10; ++n)
      ksiega.push_back(Value(Array{Value(podstawy::STAWKARYCZALTUCOMBODOBAZA(n)), Value(kwota(*k7[n - 1]))}));
  } else {
    const std::pair<int, const platform::Column*> k6[] = {{7, &k::K_7},   {8, &k::K_8},   {10, &k::K_10},
                                                          {11, &k::K_11}, {13, &k::K_13}, {14, &k::K_14}};
    for (const auto& [n, c] : k6) ksiega.push_back(Value(Array{Value(n), Value(kwota(*c))}));
  }
  e::ustawKwoty(w, Value(kwoty), Value(ksiega));
  wybierz();
  // A foreign document's amount to settle is its value in the currency.
  const Decimal doRozliczenia = kwota(k::WARTOSC_R).isZero() ? kwota(k::KWOTA) : kwota(k::WARTOSC_R);
  if (obca) e::ustawDoZaplaty(w, doRozliczenia, bezKwot);
  if (pkpir() && !oOpcjeWpisu.lImportujPKPIR) {
    e::ustawKolumnePKPiR(w, 0);
  } else if (pkpir() && kolumna != -1) {
    e::ustawKolumnePKPiR(w, kolumna);
  }
  if (!oOpcjeWpisu.lImportujVAT) {
    e::ustawRejestr(w, 0);
  } else if (rejestr != -1) {
    e::ustawRejestr(w, rejestr);
  }
  wybierz();
  const Decimal kupP = kwota(k::KUP_P);
  if (kupP >= Decimal(0)) e::ustawBezKupP(w, Decimal(100) - kupP);
  e::ustawTypTransakcji(w, typ);
  wybierz();
  const auto liczbaLubNic = [](const std::string& t) {
    return t.empty() ? Value() : Value(Decimal::tryParse(t).value_or(Decimal()));
  };
  const std::string kup = tekst(k::KUP);
  e::ustawOdliczenieVAT(w, liczbaLubNic(tekst(k::ODL_P)), liczbaLubNic(tekst(k::MAXODL)),
                        kup.empty() ? Value() : Value(platform::Lower(kup) == "nie"));
  wybierz();
  if (!kurs.isZero()) {
    wprowadzKurs(w, kurs);
  }
  e::wlaczeniePol(w);
  if (obca) e::ustawDoZaplaty(w, doRozliczenia, bezKwot);
  wybierz();
  e::ustawKwote(w, zl(kwota(k::KWOTA)), std::nullopt);
  wybierz();
  if (typu.cMiesiacZaliczeniaDoVAT == "domyslne") {
    if (!dataDost.isEmpty()) e::ustawDateObowiazkuPodatkowego(w, dataDost);
    if (!dataSprz.isEmpty()) {
      e::ustawDateSprzedazy(w, dataSprz);
      e::ustawMiesiacZaliczeniaDoVAT(w, dataSprz.month(), "S");
    }
    if (!dataOtrz.isEmpty()) {
      e::ustawDateOtrzymania(w, dataOtrz);
      e::ustawMiesiacZaliczeniaDoVAT(w, dataOtrz.month(), "O");
    }
  }
  wybierz();
  // "Brak NIP": the scan named no other party than the company itself; the user is told beside the
  // editor, and the words do not become the document's notes.
  if (platform::AllTrim(platform::FieldC(k::NOTATKI)) == "Brak NIP") {
    if (pokaz)
      pokazUwage(w,
                 "W dokumencie nie odnaleziono numeru NIP " + platform::AllTrim(h.oFirma->NIP) +
                     ". Proszę sprawdzić czy jest to dokument kontrahenta oraz sprawdzić dane kontrahenta.");
  } else {
    e::ustawNotatki(w, platform::RTrim(platform::FieldC(k::NOTATKI)));
  }
  wprowadzUwagiIPlatnosc(w);
  wybierz();
  if (!kwota(k::WARTOSC_R).isZero() && h.oFirma->KsiegujRozrachunki)
    e::ustawWartoscRozrachunku(w, kwota(k::WARTOSC_R));
  wprowadzZaplateIEwidencje(w);
  if (!obca && (e::doZaplaty(w).isZero() || !h.oFirma->KsiegujRozrachunki) && e::rodzajRozliczenia(w) != 0)
    e::ustawRodzajRozliczenia(w, Value(0));
  if (pokaz) {
    // Shown: the document's file beside it; the document is taken without it when it cannot be shown.
    try {
      if (auto* z = dynamic_cast<platform::OknoZZalacznikami*>(&w)) z->pokazZalacznik();
    } catch (const std::exception&) {
    }
  }
}

bool PlanImportowania::wprowadzanieZaimportowanegoDokumentu(const std::string& kontrahentPodany, int konto,
                                                            bool jakoIncydentalny, bool pokaz, bool wielu,
                                                            std::string& powod) {
  platform::KontekstZbioru powrot;
  wybierz();
  // A row of no known kind would enter an empty document.
  const int rodzaj = liczba(k::TYP);
  if (rodzaj != 0 && rodzaj != 1) {
    powod = "nieznany rodzaj dokumentu (" + std::to_string(rodzaj) + ")";
    return false;
  }
  const int kolumna = liczba(k::KOLUMNA);
  const int rejestr = liczba(k::REJESTR);
  const bool koszt = oOpcjeWpisu.CzyKoszt(
      konto == 0 ? std::nullopt : std::optional<int>(konto),
      pkpir() && oOpcjeWpisu.lImportujPKPIR && kolumna != -1 ? std::optional<int>(kolumna) : std::nullopt,
      oOpcjeWpisu.lImportujVAT && rejestr != -1 ? std::optional<int>(rejestr) : std::nullopt);
  const OpcjeWpisuTypu& typu = koszt ? oOpcjeWpisu.oKoszt : oOpcjeWpisu.oPrzychod;
  std::string kontrahent = kontrahentPodany;
  const int imp = liczba(k::IMP_KLIENT);
  const bool incydentalny = imp != 0 ? imp == 2 : jakoIncydentalny;
  if (incydentalny) kontrahent = platform::host().cKontrahentIncydentalny;

  const TrzymanyKontrahent trzymany(kontrahent);
  std::shared_ptr<platform::OknoEdycji> ed;
  try {
    const std::string tytul = "Wprowadzanie zaimportowanego dokumentu";
    if (pokaz) {
      ed = e::nowy(tytul, std::nullopt, std::nullopt);
    } else {
      ed = lKsiegujOdRazuGdyUkryty ? ports::EdycjaWpisuDyskretna::nowy(tytul, std::nullopt, std::nullopt,
                                                                       std::nullopt, std::nullopt)
                                   : ports::EdycjaWpisuDyskretna::nowyBezKsiegowania(
                                         tytul, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    if (!ed || ed->isDestroyed()) {
      powod = "nie można otworzyć okna dokumentu";
      return false;
    }
    auto& w = *ed;
    wybierz();
    e::pozwalajZaksiegowacDokument(w, lPozwalajKsiegowacGdyNieukryty);
    e::ustawDomyslneWartosciPol(w);
    wybierz();
    if (rodzaj == 1) {
      wprowadzMagazynowy(w, kontrahent, konto, incydentalny, typu);
    } else {
      wprowadzKsiegowy(w, kontrahent, konto, incydentalny, typu, pokaz);
    }
    wybierz();
    if (pokaz) {
      // The user finishes the document; the callbacks end the row (and go on with a run).
      const long long rekord = platform::RecNo();
      powiazEdytor(w, rekord, tekst(k::NUMER_DOK), platform::FieldL(k::OCR), wielu);
      wEdytorze_[rekord] = {ed, zajecie_};
      platform::GOkno().adopt(ed).show();
      return true;
    }
    if (!ports::EdycjaWpisuDyskretna::zapiszIZamknij(w)) {
      powod = "okno dokumentu nie przyjęło dokumentu";
      return false;
    }
  } catch (const std::exception& blad) {
    if (auto* okno = dynamic_cast<platform::Window*>(ed.get()); okno && !okno->isDestroyed()) okno->destroy();
    if (powod.empty()) powod = blad.what();
    return false;
  }
  return true;
}

}  // namespace ksiegi
