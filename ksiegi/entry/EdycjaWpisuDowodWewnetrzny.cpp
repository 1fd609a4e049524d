// The internal proof of an entry: its number reserved in the document-number field, checked on
// validation, and written with the document in the save's transaction under the numbering's section,
// so no document lands without its proof and no two proofs share a number. The print question and the
// notice of a number taken meanwhile come after the commit.
#include <memory>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/proofs/NumerDowoduWewnetrznego.h"
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"
#include "ksiegi/proofs/WydrukDowoduWewnetrznego.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DW.h"
#include "platform/services/Dialogs.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
using FK = podstawy::FunkcjeKsiegowe;

void EdycjaWpisu::automatycznieWprowadzDowodWewnetrzny(const std::optional<std::vector<Value>>& aPozycje) {
  lWprowadzDowodWewnetrzny = true;
  aPozycjeDowoduWewnetrznego = aPozycje;
  ustawKolejnyNumerDowoduWewnetrznego();
}

EdycjaWpisu::NumerDowodu EdycjaWpisu::ustawKolejnyNumerDowoduWewnetrznego() {
  const int rok = rokKsiegowy();
  const int miesiac = NumerDowoduWewnetrznego::formatZawieraMiesiac() ? miesiacKsiegowy() : 0;
  const int numer = NumeracjaDowodowWewnetrznych::kolejnyWolny(rok, miesiac);
  Pole[PoleWpisu::NumerDokumentu]->UstawDana(FK::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, true));
  return {rok, miesiac, numer};
}

std::optional<EdycjaWpisu::NumerDowodu> EdycjaWpisu::pobierzNumerDowoduWewnetrznego() {
  const auto numer = NumerDowoduWewnetrznego::parsuj(numerDokumentu());
  if (!numer) {
    if (platform::Pytanie(
            "Został wprowadzony nieprawidłowy format numeru dokumentu \"DW " +
            NumerDowoduWewnetrznego::format() +
            "\".\r\n\r\nJeżeli zdecydujesz się kontynuować program nie wprowadzi dowodu "
            "wewnętrznego do tego dokumentu.\r\n\r\nJeżeli naciśniesz \"Nie\", program ustawi "
            "kolejny numer dowodu wewnętrznego automatycznie.\r\n\r\nCzy chcesz kontynuować?")) {
      lWprowadzDowodWewnetrzny = false;
      return std::nullopt;
    }
    return ustawKolejnyNumerDowoduWewnetrznego();
  }
  const auto [rok, miesiac, nr] = *numer;
  const auto odmowa = [this](const std::string& komunikat) {
    NieprawidlowePole(komunikat, PoleWpisu::NumerDokumentu);
    return std::optional<NumerDowodu>();
  };
  if (nr <= 0) return odmowa("Proszę wprowadzić numer dowodu wewnętrznego");
  // The proof goes to the document's year (its DW): a number of another year would be checked where it is
  // not written, and its check would make that year's folder.
  if (rok != rokKsiegowy()) {
    return odmowa("Proszę wprowadzić rok dowodu wewnętrznego zgodny z rokiem księgowym dokumentu (" +
                  std::to_string(rokKsiegowy()) + ")");
  }
  if (NumerDowoduWewnetrznego::formatZawieraMiesiac() && (miesiac < 1 || miesiac > 12))
    return odmowa("Proszę wprowadzić miesiąc dowodu wewnętrznego od 1 do 12");
  if (!NumeracjaDowodowWewnetrznych::wolny(rok, miesiac, nr) &&
      platform::Pytanie("Dowód wewnętrzny " + FK::pelenNumerDowoduWewnetrznego(rok, miesiac, nr, false) +
                        " został już wprowadzony.\r\n\r\nCzy chcesz nadać kolejny wolny numer dowodu "
                        "wewnętrznego?")) {
    return ustawKolejnyNumerDowoduWewnetrznego();
  }
  return numer;
}

bool EdycjaWpisu::wprowadzDowodWewnetrzny() {
  // The number as the validation left it in the field; no question here: the save's locks are held.
  auto numer = NumerDowoduWewnetrznego::parsuj(numerDokumentu());
  if (!numer) return false;
  const int rok = (*numer)[0];
  const int miesiac = (*numer)[1];
  int& nr = (*numer)[2];
  // Held until the save commits (poZapisie) or fails (poNieudanymZapisie), so no other writer checks a
  // number before this proof is visible.
  sekcjaDowodu_ = std::make_shared<platform::WSekcjiSieciowej>(NumeracjaDowodowWewnetrznych::kSekcja);
  if (!*sekcjaDowodu_) {
    sekcjaDowodu_.reset();
    return false;
  }
  if (!NumeracjaDowodowWewnetrznych::wolny(rok, miesiac, nr)) {
    const std::string zajety = FK::pelenNumerDowoduWewnetrznego(rok, miesiac, nr, false);
    nr = NumeracjaDowodowWewnetrznych::kolejnyWolny(rok, miesiac);
    Pole[PoleWpisu::NumerDokumentu]->UstawDana(FK::pelenNumerDowoduWewnetrznego(rok, miesiac, nr, true));
    zmianaNumeruDowodu_ =
        "Dowód wewnętrzny " + zajety +
        " został w międzyczasie wprowadzony przez innego użytkownika.\r\n\r\nDokument i jego "
        "dowód wewnętrzny otrzymały kolejny wolny numer " +
        FK::pelenNumerDowoduWewnetrznego(rok, miesiac, nr, false) + ".";
  }
  const Decimal suma = razem();
  const std::string opisDokumentu = platform::AllTrim(opis());
  {
    // A table that cannot be opened fails the save with its reason: the base reports it and takes back
    // what was written.
    platform::KontekstZbioru dw;
    if (!dw.otworz("DW")) throw platform::DataError(platform::OstatniBladDanych());
    if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać dowodu wewnętrznego.");
    namespace d = kolumny::DW;
    platform::FieldPut(d::NUMER, nr);
    platform::FieldPut(d::MIESIAC, miesiac);
    platform::FieldPut(d::DATA, dataDokumentu());
    platform::FieldPut(
        d::UWAGI, platform::AllTrim(platform::AllTrim(Pole[PoleWpisu::Uwagi]->PobierzDana().toText()) + " " +
                                    platform::AllTrim(Pole[PoleWpisu::Notatki]->PobierzDana().toText())));
    platform::FieldPut(d::RAZEM, suma);
    platform::FieldPut(d::STAN, 1);
    platform::RecUnlock();
  }
  platform::KontekstZbioru dwt;
  if (!dwt.otworz("DWT")) throw platform::DataError(platform::OstatniBladDanych());
  auto pozycja = [&](const std::string& nazwa, const Decimal& ilosc, const std::string& jm,
                     const Decimal& cena) {
    namespace t = kolumny::DWT;
    if (!platform::RecAppend()) throw platform::DataError("Nie można dopisać pozycji dowodu wewnętrznego.");
    platform::FieldPut(t::NUMER, nr);
    platform::FieldPut(t::MIESIAC, miesiac);
    platform::FieldPut(t::NAZWA, nazwa);
    platform::FieldPut(t::ILOSC, ilosc);
    platform::FieldPut(t::JM, jm);
    platform::FieldPut(t::CENA, cena);
    platform::RecUnlock();
  };
  if (!aPozycjeDowoduWewnetrznego || aPozycjeDowoduWewnetrznego->empty()) {
    pozycja(opisDokumentu, Decimal(1), "", suma);
  } else {
    struct P {
      std::string nazwa;
      Decimal ilosc;
      std::string jm;
      Decimal cena;
    };
    std::vector<P> pozycje;
    pozycje.reserve(aPozycjeDowoduWewnetrznego->size());
    Decimal reszta = suma;
    for (const Value& v : *aPozycjeDowoduWewnetrznego) {
      const platform::Array& a = v.asArray();
      auto el = [&a](size_t i) { return i < a.size() ? a[i] : Value(); };
      P p{el(0).toText(), el(1).toNumber(), el(2).toText(), el(3).toNumber()};
      reszta = reszta - platform::Zaokraglij(p.ilosc * p.cena, 2);
      pozycje.push_back(std::move(p));
    }
    reszta = platform::Zaokraglij(reszta, 2);
    if (!reszta.isZero()) pozycja(opisDokumentu, Decimal(1), "", reszta);
    for (const P& p : pozycje) pozycja(p.nazwa, p.ilosc, p.jm, p.cena);
  }
  zapisanyDowod_ = *numer;
  return true;
}

// The window stays open with the user's input: other users must still be able to number proofs, and
// the proof the rollback took back is offered for printing no more.
void EdycjaWpisu::poNieudanymZapisie() {
  sekcjaDowodu_.reset();
  zapisanyDowod_.reset();
}

void EdycjaWpisu::poZapisieDowod() {
  sekcjaDowodu_.reset();
  if (!zmianaNumeruDowodu_.empty()) platform::Powiadomienie(zmianaNumeruDowodu_);
  zmianaNumeruDowodu_.clear();
  if (!zapisanyDowod_) return;
  const auto [rok, miesiac, nr] = *zapisanyDowod_;
  zapisanyDowod_.reset();
  if (!platform::Pytanie("Czy chcesz teraz wydrukować dowód wewnętrzny?")) return;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {rok, miesiac, nr})) return;
  WydrukDowoduWewnetrznego wydruk("Wydruk dowodu wewnętrznego", q.obszar(), platform::RecNo());
  wydruk.drukuj();
  wydruk.destroy();
}

}  // namespace ksiegi
