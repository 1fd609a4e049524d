// The company of the entry editor's tests: the document-function tests' company (years 2023 and 2024,
// March 2024, 15.03.2024 on the clock), a VAT payer with a contractor in the catalogue, the user's
// options, and the helpers that read a stored document row whole.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/HostContext.h"
#include "platform/services/Opcje.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/WierszeTekstem.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi::testy {

class FirmaWpisow : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().opcje = std::make_shared<platform::Opcje>();
    firma().wVat = true;
    firma().wVatWogole = true;
    firma().NIP = "5260250274";
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Jan Nowak Handel"},
                                               {kolumny::KLIENT::ADRES, "ul. Polna 1"},
                                               {kolumny::KLIENT::KOD, "00-950"},
                                               {kolumny::KLIENT::MIASTO, "Warszawa"},
                                               {kolumny::KLIENT::KRAJ, "Polska"},
                                               {kolumny::KLIENT::NIP_KOD, "PL"},
                                               {kolumny::KLIENT::NIP, "7010005518"}});
    // A consumer in Germany, for the distance sales.
    platform::testing::DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "MULLER"},
                                               {kolumny::KLIENT::NAZWA_PEL, "Hans Müller"},
                                               {kolumny::KLIENT::KRAJ, "DE"},
                                               {kolumny::KLIENT::NIP_KOD, "DE"},
                                               {kolumny::KLIENT::NIP, "123456789"}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }

  // Every column of the row of WPISY with that number, as text: what the row holds byte for byte.
  std::map<std::string, std::string> wiersz(const std::string& numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {platform::host().RokKsiegowy, numer})) {
      ADD_FAILURE() << "brak dokumentu " << numer;
      return {};
    }
    return platform::testing::WierszDoslownie("WPISY");
  }
  // One column of the row of that number, as trimmed text.
  std::string kolumna(const std::string& numer, const platform::Column& c) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {platform::host().RokKsiegowy, numer})) {
      return "<brak dokumentu>";
    }
    const platform::Value v = platform::FieldGet(c);
    return v.isDate() ? v.toDate().toIso() : platform::AllTrim(v.toText());
  }
  long long rekord(const std::string& numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {platform::host().RokKsiegowy, numer}))
      return 0;
    return platform::XqlRecNo();
  }
  long long wpisy() {
    platform::KontekstZbioru q;
    long long n = 0;
    if (q.zapytanie("FROM WPISY WHERE ROK={1}", {platform::host().RokKsiegowy})) {
      while (q.nastepny()) ++n;
    }
    return n;
  }
  // WPISY opened on the row of that number, for an editor of it.
  int otworzNa(const std::string& numer) {
    const long long r = rekord(numer);
    const int obszar = platform::OtworzZbior("WPISY");
    EXPECT_TRUE(platform::GoTo(r));
    return obszar;
  }
};

}  // namespace ksiegi::testy
