// One pass over the two years' documents, filed by the key the duplicate test implies.
#include "podstawy/documents/IndeksDuplikatow.h"

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/common/Host.h"
#include "podstawy/contractors/NIP.h"
#include "podstawy/documents/NumerDokumentu.h"

namespace podstawy {

using platform::AllTrim;

namespace {

bool ustawione(const platform::ustawienia::Flaga& u) { return ustawieniaFirmy().ustawione(u); }

constexpr char kOdstep = '\x1f';

std::string nipZKodem(std::string_view kod, std::string_view nip) {
  return NIP::normalizuj(AllTrim(kod) + AllTrim(nip), true);
}

std::string dzien(const platform::Date& d) {
  return d.isEmpty() ? std::string() : platform::FormatujDate(d, "RRRRMMDD");
}

std::string kwota(const platform::Decimal& d) { return platform::Zaokraglij(d, 2).toString(2); }

}  // namespace

IndeksDuplikatow::IndeksDuplikatow(int rok)
    : rok_(rok),
      numer_(!ustawione(platform::ustawienia::DUPL_NUM)),
      numerDokladny_(ustawione(platform::ustawienia::DUPL_NUMD)),
      skrot_(!ustawione(platform::ustawienia::DUPL_SKR)),
      nip_(ustawione(platform::ustawienia::DUPL_NIP)),
      nipDokladny_(!numer_ && nip_),  // the search then asks the server for the stored code and NIP
      data_(ustawione(platform::ustawienia::DUPL_DD)),
      kwota_(ustawione(platform::ustawienia::DUPL_WA)) {
  // As the search by queries: by the number, else by the NIP, else by the date or amount in a year that
  // exists; with none of them nothing is searched.
  const bool tylkoIstniejace = !numer_ && !nip_;
  if (tylkoIstniejace && !data_ && !kwota_) {
    szukaj_ = false;
    return;
  }
  for (int r : {rok, rok - 1}) {
    if (tylkoIstniejace && !DaneRoczne::istnieje(r)) continue;
    for (const char* tabela : {"DZIENNIK", "WPISY"}) {
      Zbior zbior{r, tabela, {}};
      platform::KontekstZbioru q;
      if (q.zapytanie("FROM " + zbior.tabela + " WHERE ROK={1}", {r})) {
        while (q.nastepny()) zbior.wiersze.push_back(WierszDuplikatu::biezacy());
      }
      const size_t z = zbiory_.size();
      for (size_t i = 0; i < zbior.wiersze.size(); ++i) wgKlucza_[klucz(zbior.wiersze[i])].emplace_back(z, i);
      zbiory_.push_back(std::move(zbior));
    }
  }
}

// Each part is what the test compares of a stored row, written as the test reads it there.
std::string IndeksDuplikatow::klucz(const WierszDuplikatu& w) const {
  std::string k;
  if (numer_) k += numerDokladny_ ? AllTrim(w.numer) : NumerDokumentu::normalizuj(w.numer);
  k += kOdstep;
  if (skrot_) k += AllTrim(w.kontrahent);
  k += kOdstep;
  if (nip_) k += nipZKodem(w.nipKod, w.nip);
  k += kOdstep;
  // The server compares the stored texts, which keep no trailing blanks.
  if (nipDokladny_) k += platform::RTrim(w.nipKod) + kOdstep + platform::RTrim(w.nip);
  k += kOdstep;
  if (data_) k += dzien(w.data);
  k += kOdstep;
  if (kwota_) k += kwota(w.brutto);
  return k;
}

// The same parts of the tested document, as the test reads them in its members.
std::string IndeksDuplikatow::klucz(const SprawdzDuplikat& t) const {
  std::string k;
  const std::string numer = t.cNumerDokumentu.value_or("");
  if (numer_) k += numerDokladny_ ? AllTrim(numer) : NumerDokumentu::normalizuj(numer);
  k += kOdstep;
  if (skrot_) k += AllTrim(t.cKontrahent.value_or(""));
  k += kOdstep;
  if (nip_) k += nipZKodem(t.cNIPKod.value_or(""), t.cNIP.value_or(""));
  k += kOdstep;
  if (nipDokladny_) k += t.cNIPKod.value_or("") + kOdstep + t.cNIP.value_or("");
  k += kOdstep;
  if (data_) k += dzien(t.dDataDokumentu.value_or(platform::Date()));
  k += kOdstep;
  if (kwota_) k += kwota(t.nRazem.value_or(platform::Decimal()));
  return k;
}

const std::vector<std::string>& IndeksDuplikatow::sprawdz(SprawdzDuplikat& test) const {
  if (test.nRok != rok_) return test.sprawdz();
  test.aPowtorzony.clear();
  test.aDuplikaty.clear();
  if (!szukaj_) return test.aPowtorzony;
  const auto it = wgKlucza_.find(klucz(test));
  if (it == wgKlucza_.end()) return test.aPowtorzony;
  size_t zatrzymany = zbiory_.size();  // the set whose walk stopped when the descriptions filled up
  for (const auto& [z, i] : it->second) {
    if (z == zatrzymany) continue;
    const Zbior& zbior = zbiory_[z];
    const WierszDuplikatu& w = zbior.wiersze[i];
    if (zbior.rok == test.nRok && zbior.tabela == test.cTabela && test.nRekord != 0 &&
        w.rekord == test.nRekord)
      continue;
    if (test.tenSamDokument(w) && !test.dodajPowtorzony(zbior.rok, zbior.tabela, w)) zatrzymany = z;
  }
  return test.aPowtorzony;
}

}  // namespace podstawy
