// Duplicate documents in the journal and the documents being entered.
#include "podstawy/documents/SprawdzDuplikat.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/ui/ShownValue.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/Host.h"
#include "podstawy/contractors/NIP.h"
#include "podstawy/documents/NumerDokumentu.h"

namespace podstawy {

using platform::AllTrim;
using platform::FieldC;

namespace {

// Looks for stored documents that match the one described by the object's members, which must be
// filled before sprawdz runs. sprawdz empties both result lists and goes through two years and two
// tables; for each pair one query narrows the rows, petla walks them, tenSamDokument applies the
// full criteria and dodajPowtorzony records a hit. The flags work in both directions: DUPL_NUM and
// DUPL_SKR drop a comparison, while DUPL_NIP, DUPL_DD and DUPL_WA add one. The same object is also
// registered for callers that reach its members by name.
bool ustawione(const platform::ustawienia::Flaga& u) { return ustawieniaFirmy().ustawione(u); }

// A LIKE pattern every spelling of the number matches: its significant characters in order. The query
// only narrows the candidates; each is tested again with the full criteria.
std::string wzorNumeru(std::string_view numer) {
  // Significant characters FV12 give %F%V%1%2%, and none at all give a lone %, which leaves the
  // decision to tenSamDokument. The query puts UPPER on the column, so lower-case letters in the
  // pattern would find nothing.
  std::string wzor = "%";
  for (char c : NumerDokumentu::znaczace(numer)) {
    wzor += c;
    wzor += '%';
  }
  return wzor;
}

std::string nipZKodem(std::string_view kod, std::string_view nip) {
  // Code and number are joined before normalizing, so "PL" with "123" and an empty code with
  // "PL123" give the same text.
  return NIP::normalizuj(AllTrim(kod) + AllTrim(nip), true);
}

}  // namespace

// A new object has no table and record number 0, so until they are set no row is passed over as
// the document itself.
SprawdzDuplikat::SprawdzDuplikat() : nRok(rokKsiegowy()) {}

IdentyfikatorDuplikatu SprawdzDuplikat::identyfikatorDuplikatu(int rok, std::string tabela, long long rekord,
                                                               std::string uid) {
  return {rok, std::move(tabela), rekord, std::move(uid)};
}

SprawdzDuplikat& SprawdzDuplikat::uzpelnijZDB(std::optional<int> rok,
                                              const std::optional<std::string>& tabela,
                                              std::optional<long long> rekord) {
  // The tested document's row must be current during this call. Every optional criterion is
  // assigned here, so nothing of the previous document survives when the object is used again.
  nRok = rok.value_or(rokKsiegowy());
  cTabela = tabela.value_or("DZIENNIK");
  nRekord = rekord ? *rekord : platform::XqlRecNo();
  cUID = FieldC(kolumny::DZIENNIK::UID);
  cNumerDokumentu = AllTrim(FieldC(kolumny::DZIENNIK::NUMER_DOK));
  dDataDokumentu = platform::FieldD(kolumny::DZIENNIK::DATA);
  cKontrahent = AllTrim(FieldC(kolumny::DZIENNIK::NAZWA_SKR));
  cKontrahentNazwaPelna = AllTrim(FieldC(kolumny::DZIENNIK::NAZWA_PEL));
  cNIP = AllTrim(FieldC(kolumny::DZIENNIK::NIP));
  cNIPKod = AllTrim(FieldC(kolumny::DZIENNIK::NIP_KOD));
  nRazem = platform::FieldN(kolumny::DZIENNIK::BRUTTO);
  return *this;
}

const std::vector<std::string>& SprawdzDuplikat::sprawdz() {
  // The caller gets a reference to the member, so the next call empties the list it holds; copy it
  // to keep it.
  aPowtorzony.clear();
  aDuplikaty.clear();
  // For nRok 2024 the order is DZIENNIK and WPISY of 2024, then both of 2023. The limit on
  // descriptions is shared by all four walks, so hits from the document's own year take the places
  // first.
  for (int rok : {nRok, nRok - 1}) {
    for (const char* tabela : {"DZIENNIK", "WPISY"}) sprawdzWRokuITabeli(rok, tabela);
  }
  return aPowtorzony;
}

void SprawdzDuplikat::sprawdzWRokuITabeli(int rok, const std::string& tabela) {
  platform::KontekstZbioru obszar;
  // A table name cannot be a query parameter, so it goes into the text; sprawdz passes one of its
  // two literals.
  const std::string z = "FROM " + tabela + " WHERE ROK={1}";
  platform::KontekstZbioru q;
  // One criterion is chosen to narrow the query: the number while it is compared, otherwise the
  // NIP, otherwise the date or the amount. A row left out here never reaches tenSamDokument, so a
  // condition added to a query must not be stricter than the test there.
  if (!ustawione(platform::ustawienia::DUPL_NUM)) {
    q.zapytanie(z + " AND UPPER(NUMER_DOK) LIKE {2}",
                platform::Params{rok, wzorNumeru(cNumerDokumentu.value_or(""))});
  } else if (ustawione(platform::ustawienia::DUPL_NIP)) {
    q.zapytanie(z + " AND NIP_KOD={2} AND NIP={3}",
                platform::Params{rok, cNIPKod.value_or(""), cNIP.value_or("")});
  } else if (ustawione(platform::ustawienia::DUPL_DD) || ustawione(platform::ustawienia::DUPL_WA)) {
    // The previous year may have no data, for instance in the first year of work; that pair is
    // then passed over and the search goes on.
    if (!DaneRoczne::istnieje(rok)) {
      if (platform::Diagnostyka::wlaczona) {
        platform::Diagnostyka::trace("Nie istnieje " + platform::host().KatalogKorzenia +
                                     std::to_string(rok) + "/" + tabela);
      }
      return;
    }
    // With equal dates required, only the rows of that date can be duplicates.
    if (ustawione(platform::ustawienia::DUPL_DD)) {
      q.zapytanie(z + " AND DATA={2}", platform::Params{rok, dDataDokumentu.value_or(platform::Date())});
    } else {
      // This is DUPL_WA without DUPL_DD. Amounts are compared after rounding, which the query does
      // not do, so all rows of the year are walked.
      q.zapytanie(z, platform::Params{rok});
    }
  } else {
    // With number, NIP, date and amount all left out, at most the contractor would be compared and
    // all of one contractor's documents would count as duplicates, so nothing is searched.
    return;
  }
  if (q.otwarty()) petla(rok, tabela);
}

// Rows of WPISY are read through the DZIENNIK columns too, so the two tables must keep these
// column names in common.
WierszDuplikatu WierszDuplikatu::biezacy() {
  namespace K = kolumny::DZIENNIK;
  WierszDuplikatu w;
  w.rekord = platform::XqlRecNo();
  w.uid = FieldC(K::UID);
  w.numer = FieldC(K::NUMER_DOK);
  w.kontrahent = FieldC(K::NAZWA_SKR);
  w.nazwaPelna = FieldC(K::NAZWA_PEL);
  w.nip = FieldC(K::NIP);
  w.nipKod = FieldC(K::NIP_KOD);
  w.data = platform::FieldD(K::DATA);
  w.brutto = platform::FieldN(K::BRUTTO);
  return w;
}

void SprawdzDuplikat::petla(int rok, const std::string& tabela) {
  while (platform::XqlNext()) {
    const WierszDuplikatu w = WierszDuplikatu::biezacy();
    // Record numbers repeat between tables and years, so all three parts must agree: record 7 of
    // DZIENNIK in 2024 does not hide record 7 of WPISY or of 2023.
    if (rok == nRok && tabela == cTabela && nRekord != 0 && w.rekord == nRekord) continue;
    if (tenSamDokument(w) && !dodajPowtorzony(rok, tabela, w)) return;
  }
}

bool SprawdzDuplikat::tenSamDokument(const WierszDuplikatu& w) const {
  const std::string numer = cNumerDokumentu.value_or("");
  if (!ustawione(platform::ustawienia::DUPL_NUM)) {
    // DUPL_NUMD asks for the same spelling apart from outer spaces; without it both numbers are
    // normalized first.
    const bool zgodne = ustawione(platform::ustawienia::DUPL_NUMD)
                            ? AllTrim(w.numer) == AllTrim(numer)
                            : NumerDokumentu::normalizuj(w.numer) == NumerDokumentu::normalizuj(numer);
    if (!zgodne) return false;
  }
  if (!ustawione(platform::ustawienia::DUPL_SKR) &&
      AllTrim(w.kontrahent) != AllTrim(cKontrahent.value_or("")))
    return false;
  if (ustawione(platform::ustawienia::DUPL_NIP)) {
    if (nipZKodem(w.nipKod, w.nip) != nipZKodem(cNIPKod.value_or(""), cNIP.value_or(""))) return false;
    // Two missing NIPs compare as equal and would join unrelated contractors, so with DUPL_PNPN
    // the full names must agree as well.
    if (AllTrim(w.nip).empty() && ustawione(platform::ustawienia::DUPL_PNPN) &&
        AllTrim(w.nazwaPelna) != AllTrim(cKontrahentNazwaPelna.value_or(""))) {
      return false;
    }
  }
  if (ustawione(platform::ustawienia::DUPL_DD) && w.data != dDataDokumentu.value_or(platform::Date()))
    return false;
  if (ustawione(platform::ustawienia::DUPL_WA) &&
      platform::Zaokraglij(w.brutto, 2) != platform::Zaokraglij(nRazem.value_or(platform::Decimal()), 2)) {
    return false;
  }
  return true;
}

bool SprawdzDuplikat::dodajPowtorzony(int rok, const std::string& tabela, const WierszDuplikatu& w) {
  // The tested document goes in with the first hit, so aDuplikaty is either empty or holds at
  // least two entries.
  if (aDuplikaty.empty()) aDuplikaty.push_back(identyfikatorDuplikatu(nRok, cTabela, nRekord, cUID));
  aDuplikaty.push_back(identyfikatorDuplikatu(rok, tabela, w.rekord, w.uid));
  if (aPowtorzony.size() >= kNajwiecejOpisow) {
    // The eleventh hit adds the closing text and ends the walk. A hit in a later table comes here
    // again, and the look at the last element keeps that text from being added twice.
    if (aPowtorzony.back() != "i więcej...") aPowtorzony.emplace_back("i więcej...");
    return false;
  }
  std::string opis = AllTrim(w.numer) + " dla " + AllTrim(w.kontrahent) + " " + AllTrim(w.nipKod) +
                     AllTrim(w.nip) + " z dnia " + platform::FormatujDate(w.data, "DD.MM.RRRR") +
                     " na kwotę " + platform::ShownAmount(w.brutto);
  // The year is compared with the accounting year, not with nRok: in accounting year 2025 a hit
  // from 2024 gets the note even when the tested document is from 2024 too.
  if (rok != rokKsiegowy()) opis += " (zaksięgowany w roku " + std::to_string(rok) + ")";
  aPowtorzony.push_back(std::move(opis));
  return true;
}

}  // namespace podstawy

namespace platform {

// A duplicate's identifier: year, table, record number, UID.
template <>
struct Conversion<podstawy::IdentyfikatorDuplikatu> : ConversionBase {
  static std::string typeName() { return "tablica (rok, tabela, rekord, UID)"; }
  static Value to(const podstawy::IdentyfikatorDuplikatu& i) {
    return Array{i.rok, i.tabela, i.rekord, i.uid};
  }
};

}  // namespace platform

namespace podstawy {
namespace {

// An instance as callers by name hold it: the check with its members read by name.
class SprawdzDuplikatObiekt : public platform::Object,
                              public SprawdzDuplikat,
                              public std::enable_shared_from_this<SprawdzDuplikatObiekt> {
 public:
  std::string className() const override { return "SprawdzDuplikat"; }
};

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("SprawdzDuplikat")
        .creates([] { return std::make_shared<SprawdzDuplikatObiekt>(); })
        .classMethod("identyfikatorDuplikatu", &SprawdzDuplikat::identyfikatorDuplikatu)
        .method("uzpelnijZDB",
                [](SprawdzDuplikatObiekt& self, std::optional<int> rok,
                   const std::optional<std::string>& tabela, std::optional<long long> rekord) {
                  // The reference returned by uzpelnijZDB is dropped and the shared pointer to the
                  // same object is answered, so calls by name can be chained. shared_from_this
                  // needs an object already owned by a shared_ptr, which make_shared in creates
                  // provides.
                  self.uzpelnijZDB(rok, tabela, rekord);
                  return self.shared_from_this();
                })
        .method("sprawdz", &SprawdzDuplikatObiekt::sprawdz)
        .method("nRok", &SprawdzDuplikatObiekt::nRok)
        .method("cTabela", &SprawdzDuplikatObiekt::cTabela)
        .method("nRekord", &SprawdzDuplikatObiekt::nRekord)
        .method("cUID", &SprawdzDuplikatObiekt::cUID)
        .method("cNumerDokumentu", &SprawdzDuplikatObiekt::cNumerDokumentu)
        .method("dDataDokumentu", &SprawdzDuplikatObiekt::dDataDokumentu)
        .method("cKontrahent", &SprawdzDuplikatObiekt::cKontrahent)
        .method("cKontrahentNazwaPelna", &SprawdzDuplikatObiekt::cKontrahentNazwaPelna)
        .method("cNIP", &SprawdzDuplikatObiekt::cNIP)
        .method("cNIPKod", &SprawdzDuplikatObiekt::cNIPKod)
        .method("nRazem", &SprawdzDuplikatObiekt::nRazem)
        .method("aPowtorzony", &SprawdzDuplikatObiekt::aPowtorzony)
        .method("aDuplikaty", &SprawdzDuplikatObiekt::aDuplikaty)};

}  // namespace
}  // namespace podstawy
