// A batch session against the stand-in: the package cut into parts, each enciphered and sent where the
// system says without the access token, the status and invoices read after closing; and what goes
// wrong with a package or its parts.
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "dorv/client/Dorv2Api.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/client/tests/BibliotekaNaStandIn.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/TempFolder.h"

namespace dorv {
namespace {

using Response = platform::LocalHttpServer::Response;

const std::string kToken = "token-wsadowy";

std::string przyklad() {
  std::ifstream plik(KSIEGI_TESTDATA "/fa3-przyklad-1.xml", std::ios::binary);
  std::ostringstream tresc;
  tresc << plik.rdbuf();
  return tresc.str();
}

// A ZIP of the invoices given, stored (not deflated), so its size is known in advance.
void zapiszPaczke(const std::string& sciezka, const std::vector<std::string>& faktury) {
  int blad = 0;
  zip_t* archiwum = zip_open(sciezka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
  ASSERT_NE(archiwum, nullptr);
  for (size_t i = 0; i < faktury.size(); ++i) {
    zip_source_t* zrodlo = zip_source_buffer(archiwum, faktury[i].data(), faktury[i].size(), 0);
    const std::string nazwa = "faktura-" + std::to_string(i + 1) + ".xml";
    const zip_int64_t indeks = zip_file_add(archiwum, nazwa.c_str(), zrodlo, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(indeks, 0);
    zip_set_file_compression(archiwum, static_cast<zip_uint64_t>(indeks), ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archiwum), 0);
}

class SesjaWsadowaTest : public BibliotekaNaStandIn {
 protected:
  SesjaWsadowaTest() : BibliotekaNaStandIn(kToken) {}
  void TearDown() override {
    BibliotekaNaStandIn::TearDown();
    KsefLibrary::rozmiarCzesci() = poprzedniRozmiar_;
  }
  static std::unique_ptr<KsefLibrary> uwierzytelniona() {
    return BibliotekaNaStandIn::uwierzytelniona(kToken);
  }
  size_t wysylkiCzesci() const {
    size_t ile = 0;
    for (const auto& z : serwer_.zapytania()) {
      if (z.method != "PUT" || !z.target.starts_with("/upload/")) continue;
      ++ile;
      EXPECT_EQ(z.headers.count("authorization"), 0U) << "an upload address gets no token";
      EXPECT_EQ(z.headers.count("x-ms-blob-type"), 1U) << "the headers the system named go with the part";
    }
    return ile;
  }

  uintmax_t poprzedniRozmiar_ = KsefLibrary::rozmiarCzesci();
};

TEST_F(SesjaWsadowaTest, PaczkaWCzesciachOdOtwarciaDoFakturSesji) {
  const std::vector<std::string> faktury(5, przyklad());
  zapiszPaczke(folder_.file("paczka.zip"), faktury);
  const auto rozmiar = std::filesystem::file_size(folder_.file("paczka.zip"));
  KsefLibrary::rozmiarCzesci() = rozmiar / 3 + 1;  // three parts, the last shorter

  Dorv2Api api;
  ASSERT_TRUE(api.ensureInitialized());
  ASSERT_TRUE(api.DorvTokenAuth(api.cIdentifier, kToken));
  const auto sesja = api.OpenBatchSession("FA (3)", "1-0E", folder_.file("paczka.zip"));
  ASSERT_TRUE(sesja.has_value());
  EXPECT_EQ(api.UploadBatchSession(), std::optional<bool>(true));
  api.CloseBatchSession(*sesja);
  EXPECT_EQ(wysylkiCzesci(), 3U);

  const auto status = api.GetSessionStatus(*sesja);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->nStatusCode, 200) << status->cStatusDescription;
  const auto lista = api.GetSessionInvoices(*sesja);
  ASSERT_TRUE(lista.has_value());
  ASSERT_EQ(lista->size(), 5U);
  for (const auto& f : *lista) EXPECT_TRUE(KsefLibrary::poprawnyNumer(f->cDorvNumber)) << f->cDorvNumber;
  ASSERT_EQ(serwer_.faktury().size(), 5U);
  EXPECT_EQ(serwer_.faktury()[4].tresc, przyklad()) << "what arrived unpacks to the files sent";
  api.destroy();
}

TEST_F(SesjaWsadowaTest, ZlePaczkiICzesci) {
  zapiszPaczke(folder_.file("paczka.zip"), {przyklad(), przyklad()});
  zapiszPaczke(folder_.file("fa2.zip"), {"<Faktura><KodFormularza kodSystemowy=\"FA (2)\"/></Faktura>"});
  folder_.write("nie-zip.zip", "to nie jest archiwum ZIP");
  KsefLibrary::rozmiarCzesci() = 1000;
  struct Przypadek {
    const char* nazwa;
    std::string paczka;
    std::vector<std::pair<std::string, Response>> wymuszone;
    int otwarcie;
    int wysylka;
    long status;  // of the session after closing; 0: not closed
  };
  const Przypadek przypadki[] = {
      {"dobra paczka", "paczka.zip", {}, kSukces, kSukces, 200},
      {"brak pliku", "brak.zip", {}, kWyjatek, kWyjatek, 0},
      {"nie ZIP", "nie-zip.zip", {}, kSukces, kSukces, 430},
      {"faktura FA(2)", "fa2.zip", {}, kSukces, kSukces, 445},
      {"część odrzucona",
       "paczka.zip",
       {{"/upload/", Response{400, "{}", "application/json"}}},
       kSukces,
       kBladUslugi,
       405},
      {"adres wysyłki bez odpowiedzi 5xx",
       "paczka.zip",
       {{"/upload/", Response{503, "", "text/plain"}}},
       kSukces,
       kWyjatekSieciowy,
       405},
      {"odpowiedź bez adresów wysyłki",
       "paczka.zip",
       {{"/sessions/batch", Response{201, R"({"referenceNumber":"X"})", "application/json"}}},
       kWyjatek,
       kWyjatek,
       0},
  };
  for (const auto& p : przypadki) {
    auto b = uwierzytelniona();
    for (const auto& [prefiks, odpowiedz] : p.wymuszone) serwer_.wymus(prefiks, odpowiedz);
    std::string sesja(64, ' ');
    EXPECT_EQ(b->OpenBatchSession("FA (3)", "1-0E", folder_.file(p.paczka), sesja), p.otwarcie) << p.nazwa;
    EXPECT_EQ(b->UploadBatchSession(), p.wysylka) << p.nazwa;
    if (p.status == 0) continue;
    sesja = Dorv2Api::Trim(sesja);
    EXPECT_EQ(b->CloseBatchSession(sesja), kSukces) << p.nazwa;
    long status = 0;
    std::string opis(2048, ' ');
    ASSERT_EQ(b->GetSessionStatus(sesja, status, opis), kSukces) << p.nazwa;
    EXPECT_EQ(status, p.status) << p.nazwa << ": " << Dorv2Api::Trim(opis);
  }
}

}  // namespace
}  // namespace dorv
