// A VAT register view's footer totals by one grouped aggregate query.
#include "ksiegi/lists/vat-registers/StopkaRejestru.h"

#include <exception>
#include <initializer_list>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/SumyGrupami.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/rates/Kursy.h"

namespace ksiegi {

using platform::Decimal;
using platform::Zaokraglij;

namespace {

// Builds one grouped SQL query from the amounts and fields the columns ask for, and spreads its
// answer over their totals. The gross total runs the query and stores the result in sumy_; net,
// VAT and the fields only read what is stored, so asked earlier they would give the previous
// reading. Without a condition, or when the query throws, sumy_ is emptied and all of them answer
// nothing. The functions handed out hold this object's address, so it must stay in place while a
// column can still call them.
std::string suma(std::initializer_list<const char*> kolumny) {
  std::string t;
  for (const char* k : kolumny) t += std::string(t.empty() ? "(" : "+") + "COALESCE([" + k + "],0)";
  return t + ")";
}

constexpr const char* kWarunekWaluty = "[TYP_FAKT] IN (21,22,23)";
// Rows outside the listed invoice types get a constant instead of their own value. As grouping
// keys those constants gather all such rows into at most two groups, split only by the register
// flag.
std::string wWalucie(const std::string& wyrazenie, const std::string& inaczej) {
  return std::string("CASE WHEN ") + kWarunekWaluty + " THEN " + wyrazenie + " ELSE " + inaczej + " END";
}

// The key columns of a group of rows, then its sums, then its count.
enum Kolumna {
  kWRejestrze,
  kWWalucie,
  kWaluta,
  kKurs,
  kKursEur,
  kNetto,
  kVat,
  kSumaNetto,
  kSumaVat,
  kSumaBrutto,
  // Field sums start here in the order of pola_, with the row count after them: two fields take
  // positions 10 and 11 and the count 12. The names above must keep the order of the key list and
  // of sumy in policz.
  kPierwszePole
};

// A row's amount in a currency as its column shows it (StawkiVAT::FieldTotalNetto, FieldTotalVat).
Decimal przelicz(const Decimal& kwota, const std::string& waluta, const Decimal& kurs, const Decimal& kursEur,
                 bool wEuro) {
  // Outside euro mode the row's own rate is used. In euro mode a euro amount passes unchanged and
  // another goes through the euro rate in reverse; the code is trimmed first because it arrives
  // padded.
  if (!wEuro) return podstawy::Kursy::przelicz(kwota, kurs, waluta);
  if (platform::AllTrim(waluta) == "EUR") return kwota;
  return podstawy::Kursy::przeliczOdwrotnie(kwota, kursEur, "EUR");
}

}  // namespace

StopkaRejestru::StopkaRejestru(std::function<std::optional<std::string>()> warunek)
    : warunek_(std::move(warunek)) {}

// Only stored here: the flags take effect at the next query, that is when the gross total is next
// asked for.
void StopkaRejestru::ustawKwoty(bool bezNiePodlega, bool bezZwolnionych, bool wEuro) {
  bezNiePodlega_ = bezNiePodlega;
  bezZwolnionych_ = bezZwolnionych;
  wEuro_ = wEuro;
}

StopkaRejestru::Suma StopkaRejestru::brutto() {
  return [this]() -> std::optional<Decimal> {
    sumy_ = policz();
    return sumy_ ? std::optional(sumy_->kwoty[0]) : std::nullopt;
  };
}

StopkaRejestru::Suma StopkaRejestru::netto() {
  return [this] { return sumy_ ? std::optional(sumy_->kwoty[1]) : std::nullopt; };
}

StopkaRejestru::Suma StopkaRejestru::vat() {
  return [this] { return sumy_ ? std::optional(sumy_->kwoty[2]) : std::nullopt; };
}

StopkaRejestru::Suma StopkaRejestru::pole(const std::string& nazwa) {
  // The position is fixed now and used later to find the total. If the stored reading holds fewer
  // fields than that, the column gets no total instead of reading past the end.
  const size_t i = pola_.size();
  pola_.push_back(nazwa);
  return [this, i] { return sumy_ && i < sumy_->pola.size() ? std::optional(sumy_->pola[i]) : std::nullopt; };
}

std::optional<StopkaRejestru::Sumy> StopkaRejestru::policz() const {
  const std::optional<std::string> warunek = warunek_ ? warunek_() : std::nullopt;
  if (!warunek) return std::nullopt;
  // Each column is wrapped against null, since one null term would make the whole SQL sum null.
  std::string netto = suma(
      {"NETTO22", "NETTO12", "NETTO07", "NETTO03", "NETTO81", "NETTO82", "NETTO83", "NETTO84", "NETTO0"});
  if (!bezZwolnionych_) netto += "+COALESCE([NETTOZWOL],0)";
  if (!bezNiePodlega_) netto += "+COALESCE([NETTO_NP],0)";
  const std::string vat = suma({"VAT22", "VAT12", "VAT07", "VAT03", "VAT81", "VAT82", "VAT83", "VAT84"});
  // Net, VAT, gross is the order the Kolumna positions expect, unlike kwoty, which holds gross,
  // net, VAT.
  std::vector<std::string> sumy = {netto, vat, "[BRUTTO]"};
  for (const std::string& p : pola_) sumy.push_back("[" + p + "]");
  const auto& u = platform::host().oUstawieniaFirmy;
  // With the setting on, gross is net plus VAT as counted here; with it off, or with no settings
  // loaded, the BRUTTO field is summed.
  const bool bruttoZKwot = u && !u->pobierz(platform::ustawienia::REJVBRT).toNumber().isZero();
  std::vector<std::vector<platform::Value>> grupy;
  try {
    grupy = platform::SumujGrupami(
        *warunek,
        {"CASE WHEN [REJESTR]<>0 THEN 1 ELSE 0 END", wWalucie("1", "0"), wWalucie("[WALUTA]", "''"),
         wWalucie("[KURS]", "0"), wWalucie("[KURS_EUR]", "0"), wWalucie(netto, "0"), wWalucie(vat, "0")},
        sumy);
  } catch (const std::exception& blad) {
    // The rows are walked instead: the totals are the same, only slower.
    platform::Diagnostyka::raportujBlad(blad);
    return std::nullopt;
  }
  Sumy wynik;
  wynik.pola.resize(pola_.size());
  const auto kwota = [](const platform::Value& v) { return Zaokraglij(v.toNumber(), 2); };
  for (const auto& g : grupy) {
    // Fields are added before the register test below, so rows outside the registers count in the
    // field totals but not in gross, net and VAT.
    for (size_t i = 0; i < pola_.size(); ++i) wynik.pola[i] += kwota(g[kPierwszePole + i]);
    if (g[kWRejestrze].toNumber().isZero()) continue;  // a row outside the registers shows no amounts
    if (g[kWWalucie].toNumber().isZero()) {
      const Decimal n = kwota(g[kSumaNetto]);
      const Decimal v = kwota(g[kSumaVat]);
      wynik.kwoty[0] += bruttoZKwot ? n + v : kwota(g[kSumaBrutto]);
      wynik.kwoty[1] += n;
      wynik.kwoty[2] += v;
      continue;
    }
    // Every row of the group has these amounts: converted once, counted for each.
    const Decimal wierszy = g.back().toNumber();
    const Decimal kurs = Zaokraglij(g[kKurs].toNumber(), 4);
    const Decimal kursEur = Zaokraglij(g[kKursEur].toNumber(), 4);
    std::string kod = g[kWaluta].toText();  // padded as the row's field reads
    if (kod.size() < 3) kod.append(3 - kod.size(), ' ');
    const Decimal n = przelicz(kwota(g[kNetto]), kod, kurs, kursEur, wEuro_);
    // Rounded for one row before being multiplied: 4.326 over three rows gives 4.33 * 3 = 12.99,
    // the sum of the cells shown, and not 12.98.
    const Decimal v = Zaokraglij(przelicz(kwota(g[kVat]), kod, kurs, kursEur, wEuro_), 2);
    wynik.kwoty[0] += (n + v) * wierszy;
    wynik.kwoty[1] += n * wierszy;
    wynik.kwoty[2] += v * wierszy;
  }
  return wynik;
}

}  // namespace ksiegi
