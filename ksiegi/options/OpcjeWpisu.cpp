// The entry and import options: their keys in Ustawienia.ini, the locked store of a page's changes,
// and the cost rule of imported documents.
#include "ksiegi/options/OpcjeWpisu.h"

#include <map>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"
#include "podstawy/common/Host.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace {

constexpr std::string_view kSekcja = OpcjeWpisuTypu::kSekcja;
constexpr std::string_view kDomyslnyKurs = "poprzedzajacy date faktury lub sprzedazy";
// Files of earlier versions may keep the switch under this misspelled key; it serves when the
// current key is absent and is left as it is.
constexpr std::string_view kStaryImportujTenSamDokument = "ImpotujTenSamDokument";

// The chart of accounts: an account of the year.
constexpr std::string_view kKonto = "FROM KONTA WHERE ROK={1} AND KONTO={2}";

// The readers below compare with exactly these two texts, so a change here has to be made in
// przelacznik and CzytajPytanieTakNie as well.
const char* takNie(bool wartosc) { return wartosc ? "tak" : "nie"; }

// A switch keeps its default when its key is absent: one that defaults to true is false only on
// "nie", one that defaults to false true only on "tak".
bool przelacznik(const platform::IniFile& oIni, std::string_view klucz, bool domyslnie) {
  // An unexpected text acts like an absent key: "1" leaves a switch that defaults to true on and
  // one that defaults to false off.
  const std::string wartosc = oIni.get(kSekcja, klucz);
  return domyslnie ? wartosc != "nie" : wartosc == "tak";
}

// A company that has returned to the tax book counts the same as one that keeps it now.
bool ksiegaPrzychodowIRozchodow() {
  const platform::Firma& firma = podstawy::firma();
  return firma.pkpir || firma.powrotNaPkpir;
}

// The keys and texts the options are written as.
std::map<std::string, std::string> zapisane(const OpcjeWpisu& opcje) {
  // Writes into an IniFile in memory that is not saved, so options are compared as the texts
  // ZapiszDoINI gives them, and an option added there is covered by zapiszZmiany without further
  // code.
  platform::IniFile ini;
  opcje.ZapiszDoINI(ini);
  std::map<std::string, std::string> klucze;
  for (const std::string& klucz : ini.keys(kSekcja)) klucze[klucz] = ini.get(kSekcja, klucz);
  return klucze;
}

}  // namespace

OpcjeWpisu::OpcjeWpisu() = default;

// Carries over lVatObnizony alone; every other option, oPrzychod and oKoszt included, has the
// value of a newly constructed OpcjeWpisu.
OpcjeWpisu OpcjeWpisu::StworzKopie() const {
  OpcjeWpisu kopia;
  kopia.lVatObnizony = lVatObnizony;
  return kopia;
}

// Stores three states in one key: "tak", "nie", and "pytaj" for an empty answer.
void OpcjeWpisu::ZapiszPytanieTakNie(platform::IniFile& oIni, std::string_view cKlucz,
                                     std::optional<bool> lOdpowiedz) {
  oIni.set(kSekcja, cKlucz, lOdpowiedz ? takNie(*lOdpowiedz) : "pytaj");
}

// Everything except "tak" and "nie", an absent key included, comes back as no answer, so "pytaj"
// survives writing and reading.
std::optional<bool> OpcjeWpisu::CzytajPytanieTakNie(const platform::IniFile& oIni, std::string_view cKlucz) {
  const std::string wartosc = oIni.get(kSekcja, cKlucz);
  if (wartosc == "tak") return true;
  if (wartosc == "nie") return false;
  return std::nullopt;
}

// Fills the options from the section, overwriting what the object held. An option stored in the
// file needs the same key and the same meaning here and in ZapiszDoINI, because zapiszZmiany reads
// the file and writes it back through this pair.
OpcjeWpisu& OpcjeWpisu::CzytajZINI(const platform::IniFile& oIni) {
  lKsiegujWiele = przelacznik(oIni, "KsięgujWiele", true);
  lVatObnizony = CzytajPytanieTakNie(oIni, "VatObnizony");
  cDodawajKontrahentow = oIni.get(kSekcja, "DodawajKontrahentow");
  lSprawdzajZawszeNIPKontrahenta = przelacznik(oIni, "SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona", true);
  lUzupelniajBrakujacyDORV = przelacznik(oIni, "UzupelniajBrakujacyDORV", true);
  lImportujPKPIR = przelacznik(oIni, "ImportujPKPIR", true);
  lImportujVAT = przelacznik(oIni, "ImportujVAT", true);
  cJPKVATNPN0Jako = oIni.get(kSekcja, "JPKVATNPN0Jako");
  cJPKFAkursWgDnia = oIni.get(kSekcja, "JPKFAkursWgDnia");
  nJPKFAtransakcjaNiePodlega = OpcjeWpisuTypu::liczba(oIni.get(kSekcja, "JPK_FAtransakcjaNiePodlega"));
  // The current key wins whenever it is present, whatever its text: "nie" there with "tak" under
  // the old key gives false.
  lImportujTenSamDokument = przelacznik(
      oIni,
      oIni.has(kSekcja, "ImportujTenSamDokument") ? "ImportujTenSamDokument" : kStaryImportujTenSamDokument,
      false);
  lUnikajKodPL = przelacznik(oIni, "UnikajKodPL", false);
  // An empty text is replaced here, after reading, so a later ZapiszDoINI writes the default out
  // in full.
  if (cJPKVATNPN0Jako.empty()) cJPKVATNPN0Jako = "domyslne";
  if (cJPKFAkursWgDnia.empty()) cJPKFAkursWgDnia = kDomyslnyKurs;
  // The flag tells the two apart, false for income and true for cost, and has to agree with the
  // calls in ZapiszDoINI; swapped, each type would read the other's options.
  oPrzychod.CzytajZINI(oIni, false);
  oKoszt.CzytajZINI(oIni, true);
  return *this;
}

const OpcjeWpisu& OpcjeWpisu::ZapiszDoINI(platform::IniFile& oIni) const {
  oIni.set(kSekcja, "KsięgujWiele", takNie(lKsiegujWiele));
  ZapiszPytanieTakNie(oIni, "VatObnizony", lVatObnizony);
  oIni.set(kSekcja, "DodawajKontrahentow", cDodawajKontrahentow);
  oIni.set(kSekcja, "SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona",
           takNie(lSprawdzajZawszeNIPKontrahenta));
  oIni.set(kSekcja, "UzupelniajBrakujacyDORV", takNie(lUzupelniajBrakujacyDORV));
  oIni.set(kSekcja, "ImportujPKPIR", takNie(lImportujPKPIR));
  oIni.set(kSekcja, "ImportujVAT", takNie(lImportujVAT));
  oIni.set(kSekcja, "JPKVATNPN0Jako", cJPKVATNPN0Jako);
  oIni.set(kSekcja, "JPKFAkursWgDnia", cJPKFAkursWgDnia);
  oIni.set(kSekcja, "JPK_FAtransakcjaNiePodlega", std::to_string(nJPKFAtransakcjaNiePodlega));
  oIni.set(kSekcja, "ImportujTenSamDokument", takNie(lImportujTenSamDokument));
  oIni.set(kSekcja, "UnikajKodPL", takNie(lUnikajKodPL));
  // Removed before the two types write their options, so the removal cannot take away anything
  // they have just stored.
  OpcjeWpisuTypu::UsunNieuzywaneZINI(oIni);
  oPrzychod.ZapiszDoINI(oIni, false);
  oKoszt.ZapiszDoINI(oIni, true);
  return *this;
}

// The register is asked before the book column, and each counts only while its kind of import is
// switched on. Register 1 with column 13 gives false, income; with lImportujVAT off the same
// document is decided by column 13 and gives true, cost. A register of 0, a column below 7 and
// column 9 decide nothing.
std::optional<bool> OpcjeWpisu::wgRejestruIKolumny(std::optional<int> nKolumna,
                                                   std::optional<int> nRejestr) const {
  if (lImportujVAT && nRejestr) {
    if (*nRejestr == 1) return false;
    if (*nRejestr > 1) return true;
  }
  if (lImportujPKPIR && nKolumna && ksiegaPrzychodowIRozchodow()) {
    if (*nKolumna >= 7 && *nKolumna <= 8) return false;
    if (*nKolumna >= 10) return true;
  }
  return std::nullopt;
}

// Asks three sources in turn: the document's own register and column, then those of its account,
// then lDomyslnie, with income as the answer when that is empty too.
bool OpcjeWpisu::CzyKoszt(std::optional<int> nKonto, std::optional<int> nKolumna, std::optional<int> nRejestr,
                          std::optional<bool> lDomyslnie) const {
  if (const auto odpowiedz = wgRejestruIKolumny(nKolumna, nRejestr)) return *odpowiedz;
  // An account number of 0 counts as no account, and the chart of accounts is not searched for it.
  if (nKonto && *nKonto != 0) {
    std::optional<int> kolumna = nKolumna;
    std::optional<int> rejestr;
    {
      // The query's context lives only in this block. What is needed from the record is copied
      // into kolumna and rejestr, which are used after the context is gone.
      platform::KontekstZbioru konto;
      if (konto.zapytanie(kKonto, {podstawy::rokKsiegowy(), *nKonto})) {
        if (ksiegaPrzychodowIRozchodow()) {
          const int kolumnaKonta = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(
              static_cast<int>(platform::FieldN(kolumny::KONTA::KSIEGA).toLongLong()));
          // The account's column replaces the document's only when it is a cost column from 10 to
          // 15. An account giving 7 leaves the document's column in place.
          if (kolumnaKonta >= 10 && kolumnaKonta <= 15) kolumna = kolumnaKonta;
        }
        rejestr = static_cast<int>(platform::FieldN(kolumny::KONTA::REJESTR).toLongLong());
      }
    }
    // Set only when the account was found, even if its register is 0. With register 0 and an
    // account column of 13 the column decides and the answer is cost.
    if (rejestr) {
      if (const auto odpowiedz = wgRejestruIKolumny(kolumna, rejestr)) return *odpowiedz;
    }
  }
  return lDomyslnie.value_or(false);
}

// The file name is appended without a separator, so KatalogKorzenia has to end with one.
std::string OpcjeWpisu::sciezka() { return platform::host().KatalogKorzenia + "Ustawienia.ini"; }

// The file is read anew at each call and nothing is kept between calls, so a change stored by
// another user is seen the next time.
OpcjeWpisu OpcjeWpisu::wczytaj() {
  platform::IniFile ini(sciezka());
  ini.load();
  OpcjeWpisu opcje;
  opcje.CzytajZINI(ini);
  return opcje;
}

bool OpcjeWpisu::zapiszZmiany(const OpcjeWpisu& wczytane, const OpcjeWpisu& zmienione, std::string& blad) {
  // An option is a key of the file: the keys whose texts the user's changes moved are what is stored.
  const auto przed = zapisane(wczytane);
  // The loop below looks up each key of po in przed with at(), which throws when the key is
  // missing, so ZapiszDoINI has to write the same set of keys whatever values the options hold.
  const auto po = zapisane(zmienione);
  platform::IniFile ini(sciezka());
  const bool zapisano = ini.update([&](platform::IniFile& plik) {
    OpcjeWpisu teraz;
    // The file's present options are read and written back first, which adds absent keys with
    // their defaults and drops the unused ones; the user's changes then go on top. If the user
    // changed VatObnizony from "pytaj" to "tak" while someone else set ImportujVAT to "nie", only
    // VatObnizony is set in the loop and the "nie" stays.
    teraz.CzytajZINI(plik).ZapiszDoINI(plik);
    for (const auto& [klucz, wartosc] : po) {
      if (przed.at(klucz) != wartosc) plik.set(kSekcja, klucz, wartosc);
    }
    return true;
  });
  // The reason is taken from the same IniFile that failed; on success blad is left as the caller
  // passed it.
  if (!zapisano) blad = ini.error();
  return zapisano;
}

namespace {

// By name, oPrzychod and oKoszt are handed out as copies, so a change made to one of them does not
// reach the options it came from.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("OpcjeWpisu")
        .creates([] { return std::make_shared<OpcjeWpisu>(); })
        // By name the options are read from their own file, Ustawienia.ini of the root data folder.
        .method("CzytajZINI",
                [](OpcjeWpisu& o) {
                  // Assigns into the existing object and returns that same one, so others holding
                  // it see the new values. shared_from_this needs the object to be owned by a
                  // shared_ptr, which creates provides through make_shared.
                  o = OpcjeWpisu::wczytaj();
                  return o.shared_from_this();
                })
        .method("StworzKopie",
                [](const OpcjeWpisu& o) { return std::make_shared<OpcjeWpisu>(o.StworzKopie()); })
        .method("CzyKoszt", &OpcjeWpisu::CzyKoszt)
        .method("lKsiegujWiele", &OpcjeWpisu::lKsiegujWiele)
        .method("lVatObnizony", &OpcjeWpisu::lVatObnizony)
        .method("cDodawajKontrahentow", &OpcjeWpisu::cDodawajKontrahentow)
        .method("lSprawdzajZawszeNIPKontrahenta", &OpcjeWpisu::lSprawdzajZawszeNIPKontrahenta)
        .method("lUzupelniajBrakujacyDORV", &OpcjeWpisu::lUzupelniajBrakujacyDORV)
        .method("lImportujPKPIR", &OpcjeWpisu::lImportujPKPIR)
        .method("lImportujVAT", &OpcjeWpisu::lImportujVAT)
        .method("cJPKVATNPN0Jako", &OpcjeWpisu::cJPKVATNPN0Jako)
        .method("cJPKFAkursWgDnia", &OpcjeWpisu::cJPKFAkursWgDnia)
        .method("nJPKFAtransakcjaNiePodlega", &OpcjeWpisu::nJPKFAtransakcjaNiePodlega)
        .method("lImportujTenSamDokument", &OpcjeWpisu::lImportujTenSamDokument)
        .method("lUnikajKodPL", &OpcjeWpisu::lUnikajKodPL)
        .method("oPrzychod",
                [](const OpcjeWpisu& o) { return std::make_shared<OpcjeWpisuTypu>(o.oPrzychod); })
        .method("oKoszt", [](const OpcjeWpisu& o) { return std::make_shared<OpcjeWpisuTypu>(o.oKoszt); })};

}  // namespace

}  // namespace ksiegi
