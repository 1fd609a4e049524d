// The client library's tests against the stand-in of the system over TLS: the company's tax number, its
// program folder with the settings naming the stand-in, and waits that return at once (restored after).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/TempFolder.h"

namespace dorv {

class BibliotekaNaStandIn : public ::testing::Test {
 protected:
  static inline const std::string kNip = "5265877635";

  explicit BibliotekaNaStandIn(const std::string& token) : serwer_{kNip, token, true} {}

  void SetUp() override {
    auto& h = platform::host();
    h.KatalogProgramu = folder_.path();
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->NIP = kNip;
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    serwer_.zapiszUstawienia(folder_.path(), Srodowisko::produkcyjne().host);
    KsefLibrary::czekanie() = [](std::chrono::milliseconds) { return true; };
  }
  void TearDown() override { KsefLibrary::czekanie() = poprzednieCzekanie_; }

  // The library alone, ready for the company.
  static std::unique_ptr<KsefLibrary> biblioteka() {
    auto b = std::make_unique<KsefLibrary>();
    EXPECT_EQ(b->SelectEnvironment(std::string(Srodowisko::produkcyjne().host), kNip), kSukces);
    return b;
  }
  // The same, authenticated by the token.
  static std::unique_ptr<KsefLibrary> uwierzytelniona(const std::string& token) {
    auto b = biblioteka();
    EXPECT_EQ(b->DorvTokenAuth(kNip, token), kSukces);
    return b;
  }

  platform::TempFolder folder_;
  platform::HostScope zakres_;
  platform::KsefStandIn serwer_;
  KsefLibrary::Czekanie poprzednieCzekanie_ = KsefLibrary::czekanie();
};

}  // namespace dorv
