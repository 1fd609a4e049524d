// The writer of staged rows: a document appended (or the staged one of the same number and contractor
// reused), its fields written under the import's rules, and released as one transaction, or dropped
// whole when it fails or is known already.
#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/TypyTransakcji.h"
#include "platform/core/Hash.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/Kontrahent.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
namespace k = kolumny::IMPORT;

namespace {

std::string naBaze62(std::string_view bajty, size_t dlugosc) {
  static constexpr std::string_view kZnaki = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string out;
  for (size_t i = 0; i < dlugosc && i < bajty.size(); ++i)
    out += kZnaki[static_cast<unsigned char>(bajty[i]) % 62];
  return out;
}

// A tax number split into its country prefix and the number: the prefix only when it names a country.
std::pair<std::string, std::string> parsujNip(const std::string& nip) {
  std::string czysty;
  for (char c : nip) {
    if (c != ' ' && c != '-') czysty += c;
  }
  if (czysty.size() > 2 && std::isalpha(static_cast<unsigned char>(czysty[0])) &&
      std::isalpha(static_cast<unsigned char>(czysty[1]))) {
    const std::string prefiks = platform::Upper(czysty.substr(0, 2));
    if (!podstawy::KodKraju::kraj(prefiks).empty()) return {prefiks, czysty.substr(2)};
  }
  return {"", nip};
}

bool znanyNip(const std::string& prefiks, const std::string& numer) {
  return !podstawy::KodKraju::kraj(prefiks).empty() && !numer.empty() &&
         std::all_of(numer.begin(), numer.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

PlanImportowania::PlanImportowania() : oOpcjeWpisu(OpcjeWpisu::wczytaj()) {
  platform::KontekstZbioru poprzedni;
  WorkSpace = obszarWlasny_ = platform::OtworzZbior("IMPORT");
  if (WorkSpace <= 0) throw BladImportu("Nie można otworzyć tabeli IMPORT: " + platform::OstatniBladDanych());
  platform::UstawPorzadek(0);  // the documents in the order they were staged
  for (const auto& c : platform::XdlTable("IMPORT").columns) {
    aStruct_.push_back({c.name, {c.type, c.width, c.decimals}});
    pozycjePol_.push_back(platform::FieldPos(c.name));
  }
  poprzedni.przywroc();
}

PlanImportowania::~PlanImportowania() {
  try {
    porzuc();
    edytor_.reset();
    if (obszarWlasny_ > 0) {
      const int poprzedni = platform::Wybrany();
      platform::Wybierz(obszarWlasny_);
      platform::ZamknijZbior();
      if (poprzedni != obszarWlasny_) platform::Wybierz(poprzedni);
    }
  } catch (...) {
    // a closing company has taken its areas already
  }
}

const PlanImportowania::Pole* PlanImportowania::pole(std::string_view nazwa) const {
  for (const auto& [n, p] : aStruct_) {
    if (n == nazwa) return &p;
  }
  return nullptr;
}

void PlanImportowania::wybierz() const { platform::Wybierz(WorkSpace); }

void PlanImportowania::zrodlo(std::string_view nazwaPliku, std::string_view zawartosc) {
  zrodloSkrotu(nazwaPliku, platform::Sha256(zawartosc));
}

void PlanImportowania::zrodloSkrotu(std::string_view nazwaPliku, std::string skrot) {
  plik_ = std::string(nazwaPliku);
  skrotPliku_ = std::move(skrot);
  miejsce_ = 0;
  dorvZrodla_.clear();
}

std::string PlanImportowania::uidZeZrodla() const {
  if (skrotPliku_.empty()) return {};
  return naBaze62(platform::Sha256(skrotPliku_ + ":" + std::to_string(miejsce_)), 10);
}

std::string PlanImportowania::uidZWiersza() const {
  std::string tresc;
  for (const platform::Column* c : {&k::NUMER_DOK, &k::NAZWA_SKR, &k::NIP, &k::DATA, &k::KWOTA, &k::DORV_REF})
    tresc += platform::AllTrim(platform::FieldGet(*c).toText()) + "|";
  return naBaze62(platform::Sha256(tresc), 10);
}

void PlanImportowania::porzuc() {
  if (!transakcja_) return;
  transakcja_.reset();  // rolled back: the appended row and every change go, with the lock
  wybierz();
  platform::GoTop();
}

void PlanImportowania::odrzuc(const std::string& powod) {
  porzuc();
  std::string gdzie;
  if (!plik_.empty()) gdzie = "Plik „" + plik_ + "”, ";
  gdzie += "dokument „" + platform::AllTrim(numer_) + "”: ";
  throw BladImportu(gdzie + powod + " Dokumentu nie zaimportowano.");
}

void PlanImportowania::recAppend(const std::string& numer, const std::string& nazwaSkr,
                                 std::optional<int> kolumna, const std::set<long long>& zajete) {
  porzuc();
  numer_ = numer;
  uidPodany_.clear();
  dorvPodany_.clear();
  ++miejsce_;
  wybierz();
  transakcja_ = std::make_unique<platform::Transakcja>();
  if (!platform::AllTrim(numer).empty() && oOpcjeWpisu.lImportujTenSamDokument) {
    const int porzadek = platform::Porzadek();
    platform::GoTop();
    platform::UstawPorzadek(4);
    const std::string n = platform::XdlFill("IMPORT", "NUMER_DOK", numer);
    const std::string s = platform::XdlFill("IMPORT", "NAZWA_SKR", nazwaSkr);
    // The seek takes the short name as a prefix: only the same name is the same document. The rows of
    // one document's columns, and the documents one list gives, are each a document of their own, else
    // a later one overwrites an earlier one's amount.
    const auto ten = [&] {
      return platform::FieldC(k::NAZWA_SKR) == s &&
             (!kolumna || platform::FieldN(k::KOLUMNA) == Decimal(*kolumna)) &&
             zajete.count(platform::RecNo()) == 0;
    };
    bool jest = platform::Seek({n, s});
    while (jest && !platform::Eof() && platform::FieldC(k::NUMER_DOK) == n && !ten()) platform::Skip();
    jest = jest && !platform::Eof() && platform::FieldC(k::NUMER_DOK) == n && ten();
    const long long rekord = jest ? platform::RecNo() : 0;
    platform::UstawPorzadek(porzadek);
    if (jest) {
      platform::GoTo(rekord);
      // The staged row another user enters or edits refuses the document: waiting for it would stop the
      // import, its transaction open, until they let it go.
      if (!platform::RecLock()) {
        odrzuc(platform::PowodOdmowy() == platform::Odmowa::Usuniety
                   ? "importowany wcześniej dokument o tym numerze został w międzyczasie usunięty przez "
                     "innego użytkownika."
                   : "importowany wcześniej dokument o tym numerze jest w tej chwili edytowany przez innego "
                     "użytkownika.");
      }
      nowyWiersz_ = false;
      return;
    }
  }
  platform::RecAppend();
  nowyWiersz_ = true;
  replaceDefault();
}

PlanImportowania& PlanImportowania::replaceDefault() {
  for (const platform::Column* c : {&k::REJESTR, &k::KOLUMNA, &k::KUP_P, &k::TYP_FAKT})
    platform::FieldPut(*c, -1);
  return *this;
}

void PlanImportowania::fieldPut(std::string_view nazwaPola, const Value& wartosc) {
  const std::string nazwa = platform::Upper(platform::AllTrim(nazwaPola));
  if (nazwa.empty() || nazwa == "INDEX" || wartosc.isNil()) return;
  const Pole* p = pole(nazwa);
  if (!p) {
    if (platform::Diagnostyka::wlaczona)
      platform::Diagnostyka::trace("Nie odnaleziono pola w bazie danych " + nazwa);
    return;
  }
  wybierz();
  Value v = wartosc;
  bool zapisz = false;
  if (nazwa == "KUP_P" || nazwa == "REJESTR" || nazwa == "KOLUMNA" || nazwa == "TYP_FAKT") {
    zapisz = true;
  } else if (v.isText()) {
    std::string t = v.asText();
    if (nazwa == "NAZWA_SKR") {
      t = podstawy::Kontrahent::uproscNazweSkrocona(t);
    } else if (nazwa == "KRAJ") {
      t = podstawy::KodKraju::NormalizujNazweKraju(t);
      if (t.empty()) return;
    } else if (nazwa == "NIP") {
      if (platform::AllTrim(platform::FieldC(k::NIP_KOD)).empty()) {
        auto [prefiks, numer] = parsujNip(t);
        if (!prefiks.empty()) {
          fieldPut("NIP_KOD", Value(prefiks));
          t = numer;
        }
      }
    } else if (nazwa == "NIP_KOD") {
      if (platform::AllTrim(t).empty() && !platform::AllTrim(platform::FieldC(k::NIP_KOD)).empty()) return;
      if (platform::AllTrim(platform::FieldC(k::KRAJ)).empty()) {
        const std::string kraj = podstawy::KodKraju::kraj(platform::Upper(platform::AllTrim(t)));
        if (!kraj.empty() && kraj != "Polska") fieldPut("KRAJ", Value(kraj));
      }
    }
    // A text longer than its field keeps its first characters (a memo takes any length).
    if (p->typ != 'M' && platform::Utf8Length(t) > static_cast<size_t>(p->dlugosc))
      t = platform::Utf8Substr(t, 0, static_cast<size_t>(p->dlugosc));
    v = Value(t);
  } else if (v.isNumber()) {
    Decimal d = v.asNumber();
    if (nazwa != "KURS" && nazwa != "KWOTA" && p->miejsca > 0) {
      d += platform::FieldN(nazwa);
      zapisz = true;
    }
    if (nazwa == "KURS" && platform::AllTrim(platform::FieldC(k::WALUTA)) == "HUF" && !d.isZero() &&
        d < Decimal::parse("0.1"))
      d *= 100;
    d = d.rounded(p->miejsca);
    // Cutting a number would store another amount: the document is refused instead.
    if (static_cast<int>(d.toString(p->miejsca).size()) > p->dlugosc)
      odrzuc("liczba " + d.toString(p->miejsca) + " nie mieści się w polu " + nazwa + " (" +
             std::to_string(p->dlugosc) + " znaków).");
    v = Value(d);
  }
  if (!oOpcjeWpisu.lImportujTenSamDokument || platform::FieldGet(nazwa).isEmpty()) zapisz = true;
  if (nazwa == "UID") uidPodany_ = platform::AllTrim(v.toText());
  if (nazwa == "DORV_REF") dorvPodany_ = platform::AllTrim(v.toText());
  if (!zapisz) return;
  try {
    platform::FieldPut(nazwa, v);
  } catch (const platform::DataError& blad) {
    odrzuc(blad.what());
  }
}

void PlanImportowania::rozbijNIP() {
  wybierz();
  const std::string nip = platform::AllTrim(platform::FieldC(k::NIP));
  const bool bezKodu = platform::AllTrim(platform::FieldC(k::NIP_KOD)).empty();
  if (nip.empty()) {
    if (!bezKodu) platform::FieldPut(k::NIP_KOD, "  ");
  } else if (bezKodu && platform::Utf8Length(nip) == 2 && std::none_of(nip.begin(), nip.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c));
             })) {
    // A tax number that is only a country's code is that code.
    platform::FieldPut(k::NIP_KOD, nip);
    platform::FieldPut(k::NIP, "");
  } else if (bezKodu && nip.size() > 2) {
    const std::string prefiks = platform::Upper(nip.substr(0, 2));
    const std::string numer = nip.substr(2);
    if (znanyNip(prefiks, numer)) {
      platform::FieldPut(k::NIP_KOD, prefiks);
      platform::FieldPut(k::NIP, numer);
    }
  }
}

void PlanImportowania::uzupelnijLubPoprawDorv() {
  wybierz();
  const bool brakNumeru = platform::AllTrim(platform::FieldC(k::DORV_REF)).empty();
  if (platform::host().RokKsiegowy >= 2026 && oOpcjeWpisu.lUzupelniajBrakujacyDORV && brakNumeru &&
      platform::AllTrim(platform::FieldC(k::DORV_TYP)).empty())
    platform::FieldPut(k::DORV_TYP, "BFK");
  if (!platform::AllTrim(platform::FieldC(k::DORV_TYP)).empty()) platform::FieldPut(k::DORV_REF, "");
}

bool PlanImportowania::recUnlock(const OpcjeWpisu* opcje) {
  if (!transakcja_) return false;
  wybierz();
  try {
    if (podstawy::Ewidencje::EwidencjeAktywne && platform::FieldN(k::NR_EWID).isZero())
      platform::FieldPut(k::NR_EWID, podstawy::Ewidencje::NumerEwidencji);
    const int typ = static_cast<int>(platform::FieldN(k::TYP_FAKT).toLongLong());
    if (opcje && opcje->lUnikajKodPL && platform::FieldC(k::NIP_KOD) == "PL" &&
        (typ == transakcje::kKrajowa || typ == transakcje::kPodzielonaPlatnosc))
      platform::FieldPut(k::NIP_KOD, "  ");
    // A document known by its UID or e-invoice number (staged, entered or posted) is not staged again;
    // one without a UID of its own takes one from its file and place, so a file staged twice is known.
    const std::string uid = !uidPodany_.empty() ? uidPodany_ : uidZeZrodla();
    // The documents an e-invoice's reader splits it into share its number: the file's later ones are
    // not taken for the invoice known already.
    const bool czescFaktury = !dorvPodany_.empty() && dorvZrodla_.count(dorvPodany_) > 0;
    if ((!uid.empty() && podstawy::FunkcjeKsiegowe::istniejeUID(uid)) ||
        (!dorvPodany_.empty() && !czescFaktury && podstawy::FunkcjeKsiegowe::istniejeDorv(dorvPodany_))) {
      porzuc();
      return false;
    }
    if (platform::AllTrim(platform::FieldC(k::UID)).empty()) {
      const std::string nowy = uid.empty() ? uidZWiersza() : uid;
      if (nowyWiersz_ && uid.empty() && podstawy::FunkcjeKsiegowe::istniejeUID(nowy)) {
        porzuc();
        return false;
      }
      platform::FieldPut(k::UID, nowy);
    }
    // The clean-up after the import looks only at the rows found here to need it.
    const bool doSprzatania = !maTresc() || !poprawioneNazwy().empty();
    platform::RecUnlock();
    const long long wiersz = platform::RecNo();
    auto t = std::move(transakcja_);
    t->commit();
    zaimportowane_.push_back(wiersz);
    if (doSprzatania) doSprzatania_.push_back(wiersz);
    if (!dorvPodany_.empty() && !skrotPliku_.empty()) dorvZrodla_.insert(dorvPodany_);
    numer_.clear();  // a failure before the next document names no document
  } catch (const platform::DataError& blad) {
    odrzuc(blad.what());
  }
  return true;
}

Value PlanImportowania::formaPlatnosci(const Value& forma) {
  if (!forma.isText()) return forma;
  const std::string& t = forma.asText();
  const auto jest = [](const std::string& nazwa) -> std::optional<std::string> {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM FZAPLATY WHERE NAZWA={1}", {nazwa})) return std::nullopt;
    return platform::RTrim(platform::FieldC(kolumny::FZAPLATY::NAZWA));
  };
  if (jest(t)) return forma;
  if (t == "gotówką") {
    if (auto n = jest("gotówka")) return Value(*n);
  }
  if (t == "przelewem") {
    if (auto n = jest("przelew")) return Value(*n);
  }
  return forma;
}

int PlanImportowania::TlumaczImportKontrahenta(std::string_view tryb) {
  const std::string t = platform::Lower(tryb);
  if (t == "incydentalny") return 2;
  if (t == "normalny") return 1;
  return 0;
}

bool PlanImportowania::pkpir() {
  const auto& firma = platform::host().oFirma;
  return firma && firma->pkpir;
}

}  // namespace ksiegi
