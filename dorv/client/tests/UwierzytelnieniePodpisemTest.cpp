// Authentication by a signed request against the stand-in, which trusts only its test CA: a person's
// or a seal's certificate of the company passes; a wrong password never reaches the system; a foreign
// CA or another company's certificate is refused by the system with its status.
#include <gtest/gtest.h>

#include "dorv/client/Dorv2Api.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/client/tests/BibliotekaNaStandIn.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/KsefStandInCA.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

using platform::KsefStandInCA;

class UwierzytelnieniePodpisemTest : public BibliotekaNaStandIn {
 protected:
  UwierzytelnieniePodpisemTest() : BibliotekaNaStandIn("token") {}
  void TearDown() override {
    BibliotekaNaStandIn::TearDown();
    KsefLibrary::wyborPodpisu() = poprzedniWybor_;
  }
  // The certificate and its key (encrypted under the password) stored as files.
  void zapisz(const KsefStandInCA::Wystawiony& w, const std::string& haslo) {
    folder_.write("cert.crt", w.certyfikatPem);
    folder_.write("cert.key", KsefStandInCA::zaszyfrujKlucz(w.kluczPem, haslo));
  }
  static long kodStatusu(KsefLibrary& b) {
    std::string a(256, ' '), c = a, d = a, e = a, f = a, opis = a;
    long kod = 0;
    EXPECT_EQ(b.GetLastDorvException(0, a, c, d, e, f, kod, opis), kSukces);
    return kod;
  }

  KsefLibrary::WyborPodpisu poprzedniWybor_ = KsefLibrary::wyborPodpisu();
};

TEST_F(UwierzytelnieniePodpisemTest, CertyfikatIKlucz) {
  const auto& ca = KsefStandInCA::glowne();
  const KsefStandInCA obce("Obce CA");
  struct Przypadek {
    const char* nazwa;
    KsefStandInCA::Wystawiony wystawiony;
    std::string haslo;
    int kod;
    long status;  // the system's status of a refused authentication
    int podpisy;  // signed requests that reached the system
  };
  const Przypadek przypadki[] = {
      {"osoba z NIP firmy", ca.osoba(kNip, "Jan", "Kowalski"), "tajne", kSukces, 0, 1},
      {"pieczęć firmy", ca.pieczec(kNip, "Firma sp. z o.o."), "tajne", kSukces, 0, 1},
      {"złe hasło", ca.osoba(kNip, "Jan", "Kowalski"), "", kWyjatek, 0, 0},
      {"obcy wystawca", obce.osoba(kNip, "Jan", "Kowalski"), "tajne", kBladUslugi, 460, 1},
      {"osoba innej firmy", ca.osoba("1111111111", "Anna", "Nowak"), "tajne", kBladUslugi, 415, 1},
  };
  for (const auto& p : przypadki) {
    zapisz(p.wystawiony, "tajne");
    auto b = biblioteka();
    const int podpisyPrzed = serwer_.podpisy();
    EXPECT_EQ(b->DorvCertificateAuth(kNip, folder_.file("cert.crt"), folder_.file("cert.key"), p.haslo),
              p.kod)
        << p.nazwa;
    EXPECT_EQ(serwer_.podpisy() - podpisyPrzed, p.podpisy) << p.nazwa;
    long uwierzytelniony = -1;
    b->IsAuthenticated(uwierzytelniony);
    EXPECT_EQ(uwierzytelniony != 0, p.kod == kSukces) << p.nazwa;
    if (p.kod == kBladUslugi) {
      EXPECT_EQ(kodStatusu(*b), p.status) << p.nazwa;
    }
    if (p.kod == kSukces) {
      std::string sesja(64, ' ');
      EXPECT_EQ(b->OpenOnlineSession("FA (3)", "1-0E", sesja), kSukces)
          << p.nazwa << ": the access token works";
    }
  }
  auto b = biblioteka();
  EXPECT_EQ(b->DorvCertificateAuth(kNip, folder_.file("brak.crt"), folder_.file("cert.key"), "tajne"),
            kWyjatek);
  std::string opis(512, ' ');
  b->GetLastException(opis);
  EXPECT_NE(opis.find("brak.crt"), std::string::npos) << opis;
}

TEST_F(UwierzytelnieniePodpisemTest, PodpisKwalifikowanyZPlikuPkcs12) {
  folder_.write("podpis.p12",
                KsefStandInCA::pkcs12(KsefStandInCA::glowne().osoba(kNip, "Jan", "Kowalski"), "p12"));
  int pytania = 0;
  std::optional<KsefLibrary::PlikPodpisu> wybor = KsefLibrary::PlikPodpisu{folder_.file("podpis.p12"), "p12"};
  KsefLibrary::wyborPodpisu() = [&] {
    ++pytania;
    return wybor;
  };
  Dorv2Api api;
  ASSERT_TRUE(api.ensureInitialized());
  EXPECT_TRUE(api.XadesAuth(api.cIdentifier));
  EXPECT_EQ(api.IsAuthenticated(), std::optional<bool>(true));
  EXPECT_EQ(serwer_.podpisy(), 1);
  ASSERT_TRUE(api.TerminateAuthSession());

  wybor.reset();
  const size_t zapytania = serwer_.zapytania().size();
  EXPECT_FALSE(api.XadesAuth(api.cIdentifier)) << "the user cancelled the choice";
  EXPECT_EQ(serwer_.zapytania().size(), zapytania) << "nothing was asked of the system";
  EXPECT_EQ(pytania, 2);
  api.destroy();
}

}  // namespace
}  // namespace dorv
