// The rate of a document and its payments in the home currency.
#include "podstawy/settlements/KluczDokumentu.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace podstawy {

// The rate is looked up on the first call and then kept, so changing the key's public fields
// afterwards does not change it.
const platform::Decimal& KluczDokumentu::kurs() const {
  if (!kurs_) {
    // Zero is stored before the search, so a document with no row is remembered as well and not
    // queried again on later calls.
    kurs_ = platform::Decimal();
    for (std::string_view tabela : {kZaksiegowane, kWprowadzone}) {
      platform::KontekstZbioru q;
      if (q.zapytanie(tabela, parametry())) {
        kurs_ = platform::FieldN(kolumny::DZIENNIK::KURS);
        break;
      }
    }
  }
  return *kurs_;
}

platform::Decimal KluczDokumentu::wWalucieKrajowej(const platform::Decimal& kwota, std::string_view waluta,
                                                   const platform::Decimal& kursZaplaty) const {
  if (!Waluta::obca(waluta)) return kwota;
  const platform::Decimal& r = kursZaplaty.isZero() ? kurs() : kursZaplaty;
  return r.isZero() ? kwota : Kursy::przelicz(kwota, r, waluta);
}

platform::Decimal KluczDokumentu::wWalucieDokumentu(const platform::Decimal& kwota, std::string_view waluta,
                                                    const platform::Decimal& kursZaplaty,
                                                    std::string_view walutaDokumentu) const {
  if (Waluta::taSama(waluta, walutaDokumentu)) return kwota;
  // The home amount is rounded to 2 places before it is converted on. With factors of 1, a payment
  // of 100.00 at rate 4.30 becomes 430.00 at home, and 107.50 in a document currency whose rate is
  // 4.00.
  const platform::Decimal wKraju = platform::Zaokraglij(wWalucieKrajowej(kwota, waluta, kursZaplaty), 2);
  if (Waluta::krajowa(walutaDokumentu) || kurs().isZero()) return wKraju;
  return Kursy::przeliczOdwrotnie(wKraju, kurs(), walutaDokumentu);
}

}  // namespace podstawy
