// The trip editors' base.
#include "ksiegi/vehicles/EdycjaPrzejazdu.h"

#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/EdycjaPrzejazduOgolnego.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"

namespace ksiegi {

EdycjaPrzejazdu::Tworca EdycjaPrzejazdu::Rodzaj(std::optional<int> rodzaj) {
  if (!rodzaj) rodzaj = static_cast<int>(platform::FieldN(kolumny::PRZEJAZEW::RODZAJ).toLongLong());
  if (*rodzaj == 1) {
    return [](std::string tytul, int obszar, long long rekord, platform::PROSTAPRZEGLADARKA* lista) {
      return std::shared_ptr<EdycjaPrzejazdu>(
          std::make_shared<EdycjaPrzejazduDlaPotrzebVAT>(std::move(tytul), obszar, rekord, lista));
    };
  }
  return [](std::string tytul, int obszar, long long rekord, platform::PROSTAPRZEGLADARKA* lista) {
    return std::shared_ptr<EdycjaPrzejazdu>(
        std::make_shared<EdycjaPrzejazduOgolnego>(std::move(tytul), obszar, rekord, lista));
  };
}

const std::string& EdycjaPrzejazdu::NumerEwidencji(const std::optional<std::string>& numer) {
  if (!numer || platform::AllTrim(*numer).empty()) return cNumerEwidencji;
  cNumerEwidencji = *numer;
  nRodzajPojazdu = 1;
  cNumerRejestracyjny.clear();
  cKierowca.clear();
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}",
                    {platform::host().RokKsiegowy, platform::AllTrim(cNumerEwidencji)}))
      cNumerRejestracyjny = platform::FieldC(kolumny::PRZEJAZEW::NUMER_REJ);
  }
  {
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM POJAZD WHERE NUMER_REJ={1}", {platform::AllTrim(cNumerRejestracyjny)})) {
      nRodzajPojazdu = static_cast<int>(platform::FieldN(kolumny::POJAZD::RODZAJ).toLongLong());
      cKierowca = platform::AllTrim(platform::FieldC(kolumny::POJAZD::KIEROWCA));
    }
  }
  zmienionoNumerEwidencji();
  return cNumerEwidencji;
}

bool EdycjaPrzejazdu::zapiszPodBlokada(const std::function<void()>& zapis) {
  platform::Wybierz(WorkSpace);
  if (!zablokujDoZapisu()) return false;
  zapis();
  platform::RecUnlock();
  return true;
}

}  // namespace ksiegi
