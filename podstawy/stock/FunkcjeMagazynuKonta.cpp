// The bank accounts printed on an invoice, chosen from the company's accounts (KONTAB) by currency.
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/services/HostContext.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

using platform::AllTrim;

namespace {
// Builds the list of accounts as rows that start with the trimmed account number and may go on
// with the bank name and SWIFT code. The list travels by value, so a caller has to keep the
// returned copy. This helper only appends; the two public functions that add accounts first rule
// out blank numbers and duplicates. One adds a single named account, the other walks KONTAB for
// the invoice currency and turns to the first for its fallback account.
void dodajKontoBankowe(FunkcjeMagazynu::Konta& konta, const std::string& opcje, const std::string& konto,
                       const std::string& bank, const std::string& swift) {
  std::vector<std::string> element{AllTrim(konto)};
  // The first account gets its details whatever the setting says; later ones only when the setting
  // is on. A row therefore has one to three elements, and with 'S' but not 'B' in the options the
  // SWIFT code is at index 1, not 2.
  if (konta.empty() ||
      platform::host().MagDrukUstawieniaBiezace.lFakturaDrukujBankDlaWszystkichKontWNaglowku) {
    if (opcje.find('B') != std::string::npos) element.push_back(AllTrim(bank));
    if (opcje.find('S') != std::string::npos) element.push_back(AllTrim(swift));
  }
  konta.push_back(std::move(element));
}
}  // namespace

bool FunkcjeMagazynu::SprawdzCzyKontoBankoweDodaneDlaFaktury(const Konta& konta, const std::string& konto) {
  const std::string szukane = AllTrim(konto);
  for (const auto& k : konta)
    if (!k.empty() && AllTrim(k[0]) == szukane) return true;
  return false;
}

FunkcjeMagazynu::Konta FunkcjeMagazynu::DodajKontoBankoweDlaFaktury(Konta konta,
                                                                    const std::optional<std::string>& opcje,
                                                                    const std::string& konto,
                                                                    std::optional<std::string> bank,
                                                                    std::optional<std::string> swift) {
  if (AllTrim(konto).empty() || SprawdzCzyKontoBankoweDodaneDlaFaktury(konta, konto)) return konta;
  // KONTAB is read only when a detail was left out. An empty string counts as given and is kept; a
  // detail that cannot be found ends up blank.
  if (!bank || !swift) {
    platform::KontekstZbioru obszar;
    if (obszar.zapytanie("FROM KONTAB WHERE KONTO={1}", {platform::Fill(konto, 40)})) {
      if (!bank) bank = platform::FieldC(kolumny::KONTAB::BANK);
      if (!swift) swift = platform::FieldC(kolumny::KONTAB::SWIFT);
    }
  }
  dodajKontoBankowe(konta, opcje.value_or(""), konto, bank.value_or(""), swift.value_or(""));
  return konta;
}

FunkcjeMagazynu::Konta FunkcjeMagazynu::DodajDomyslneKontaBankoweDlaFaktury(
    Konta konta, const platform::Value& waluta, const std::optional<std::string>& opcje,
    std::optional<std::string> zapasowe) {
  const std::string o = opcje.value_or("");
  // A currency that is not text skips the table, so only the fallback below can add an account.
  if (waluta.isText()) {
    // The home currency is written as an empty string here and for the account below, so the two
    // compare equal however each of them spelled it.
    const std::string faktury = Waluta::krajowa(waluta.asText()) ? "" : AllTrim(waluta.asText());
    platform::KontekstZbioru obszar;
    if (obszar.otworz("KONTAB")) {
      for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
        const std::string konto = platform::FieldC(kolumny::KONTAB::KONTO);
        if (AllTrim(konto).empty()) continue;
        const bool zawsze = platform::FieldL(kolumny::KONTAB::DRUKZAW);
        const bool wWalucie = platform::FieldL(kolumny::KONTAB::DRUKWAL);
        std::string wlasna = AllTrim(platform::FieldC(kolumny::KONTAB::WALUTA));
        if (wWalucie && Waluta::krajowa(wlasna)) wlasna.clear();
        // DRUKZAW prints the account for any currency, while DRUKWAL needs the account's own
        // currency to equal the invoice's.
        if ((zawsze || (wWalucie && wlasna == faktury)) &&
            !SprawdzCzyKontoBankoweDodaneDlaFaktury(konta, konto))
          dodajKontoBankowe(konta, o, konto, platform::FieldC(kolumny::KONTAB::BANK),
                            platform::FieldC(kolumny::KONTAB::SWIFT));
      }
    }
  }
  // Accounts the caller passed in count too: one of them is enough to keep the fallback off the
  // invoice.
  if (konta.empty() && zapasowe && !AllTrim(*zapasowe).empty())
    konta = DodajKontoBankoweDlaFaktury(konta, o, *zapasowe);
  return konta;
}

}  // namespace podstawy
