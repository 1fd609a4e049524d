// A new contractor from the staged row: its data as the row has it, a Polish contractor's missing name
// and address taken from the REGON register or, failing that, from the list of VAT taxpayers, handed
// to the catalogue's contractor editor (the window, or the hidden one kept for a run).
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/RejestrRegon.h"
#include "ksiegi/import/RejestrWykazPodatnikow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/ports/EdycjaKlienta.h"
#include "podstawy/contractors/Kontrahent.h"

namespace ksiegi {

namespace k = kolumny::IMPORT;
namespace ek = platform::ports::EdycjaKlienta;

std::optional<PlanImportowania::NowyKontrahent> PlanImportowania::daneNowegoKontrahenta() {
  wybierz();
  const auto tekst = [](const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); };
  NowyKontrahent n;
  n.skrot = podstawy::Kontrahent::uproscNazweSkrocona(tekst(k::NAZWA_SKR).empty() ? tekst(k::NAZWA_PEL)
                                                                                  : tekst(k::NAZWA_SKR));
  n.pelna = tekst(k::NAZWA_PEL);
  n.adres = tekst(k::ADRES);
  n.kod = tekst(k::KOD);
  n.miasto = tekst(k::MIASTO);
  n.nip = tekst(k::NIP);
  n.nipKod = tekst(k::NIP_KOD);
  n.kraj = tekst(k::KRAJ);
  const bool polski = n.nipKod.empty() || n.nipKod == "PL";
  const auto brakDanych = [&n] {
    return n.adres.empty() || n.pelna.empty() || n.miasto.empty() || n.kod.empty();
  };
  if (!n.nip.empty() && polski && brakDanych()) {
    DaneRejestru dane = RejestrRegon::pobierz("NIP", n.nip);
    if (dane.nazwa.empty() && dane.Adres.empty()) dane = RejestrWykazPodatnikow::pobierz("NIP", n.nip);
    wybierz();
    if (!dane.puste()) {
      // What the row says stays; the register only fills the gaps.
      if (n.pelna.empty()) n.pelna = dane.nazwa;
      if (n.adres.empty()) n.adres = dane.Adres;
      if (n.miasto.empty()) n.miasto = dane.Miejscowosc;
      if (n.kod.empty()) n.kod = dane.KodPocztowy;
      if (n.kraj.empty()) n.kraj = "Polska";
    }
  }
  if (polski && n.adres.empty() && n.pelna.empty() && n.miasto.empty() && n.kod.empty()) return std::nullopt;
  return n;
}

std::shared_ptr<platform::Object> PlanImportowania::StworzIWypelnijOknoEdycjiKlienta(bool dyskretnie) {
  const auto dane = daneNowegoKontrahenta();
  if (!dane) return nullptr;
  std::shared_ptr<platform::Object> edytor;
  if (dyskretnie && oEdycjaKlienta) {
    edytor = oEdycjaKlienta;
  } else if (dyskretnie) {
    edytor = ek::nowyDyskretny();
    ek::ustawWprowadzKolejny(*edytor, true);
    oEdycjaKlienta = edytor;
  } else {
    edytor = ek::nowy("Wprowadzanie nowego kontrahenta");
  }
  auto& e = *edytor;
  ek::ustawNazweSkrocona(e, dane->skrot);
  ek::ustawNazwePelna(e, dane->pelna);
  ek::ustawKraj(e, dane->kraj);
  ek::ustawAdres(e, dane->adres);
  ek::ustawKod(e, dane->kod);
  ek::ustawMiejscowosc(e, dane->miasto);
  ek::ustawNip(e, dane->nip, dane->nipKod);
  wybierz();
  return edytor;
}

bool PlanImportowania::zapiszKontrahenta(const std::shared_ptr<platform::Object>& edytor, bool dyskretnie) {
  const bool zapisany = dyskretnie ? ek::Ok(*edytor) : ek::wykonaj(*edytor);
  wybierz();
  return zapisany;
}

std::string PlanImportowania::zapisanyKontrahent() {
  wybierz();
  const auto tekst = [](const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); };
  // The short name the editor was given, cut to the catalogue's field, and the row's tax number.
  const std::string skrot = platform::AllTrim(platform::Utf8Substr(
      podstawy::Kontrahent::uproscNazweSkrocona(tekst(k::NAZWA_SKR).empty() ? tekst(k::NAZWA_PEL)
                                                                            : tekst(k::NAZWA_SKR)),
      0, static_cast<size_t>(platform::XdlLength("KLIENT", "NAZWA_SKR"))));
  const std::string nip = tekst(k::NIP);
  std::string znaleziony;
  if (!skrot.empty()) {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) {
      while (q.nastepny()) {
        if (nip.empty() || platform::AllTrim(platform::FieldC(kolumny::KLIENT::NIP)) == nip) {
          znaleziony = platform::RTrim(platform::FieldC(kolumny::KLIENT::NAZWA_SKR));
          break;
        }
      }
    }
  }
  wybierz();
  return znaleziony;
}

}  // namespace ksiegi
