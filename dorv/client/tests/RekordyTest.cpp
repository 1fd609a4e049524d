// The result records: their defaults and the service error's text, with diagnostics on and off.
#include <gtest/gtest.h>

#include "dorv/client/Dorv2Exception.h"
#include "dorv/client/Dorv2Response.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"

namespace dorv {
namespace {

struct Diagnostyka {
  explicit Diagnostyka(bool wlaczona) : poprzednio_(platform::Diagnostyka::wlaczona) {
    platform::Diagnostyka::wlaczona = wlaczona;
  }
  ~Diagnostyka() { platform::Diagnostyka::wlaczona = poprzednio_; }
  bool poprzednio_;
};

Dorv2Exception wyjatek(std::initializer_list<std::pair<long, std::string>> szczegoly) {
  Dorv2Exception w;
  for (const auto& [kod, opis] : szczegoly)
    w.aExceptionDetailList.push_back(std::make_shared<Dorv2ExceptionDetail>(kod, opis));
  return w;
}

TEST(Dorv2Rekordy, NowaFakturaSesjiMaPusteTekstyIJedenNumerReferencyjny) {
  const auto faktura = platform::ClassRegistry::createAs<Dorv2SessionInvoice>("Dorv2SessionInvoice");
  EXPECT_EQ(faktura->nStatusCode, 0);
  for (const auto& tekst : {faktura->cStatusDescription, faktura->cReferenceNumber, faktura->cInvoiceHash,
                            faktura->cDorvNumber, faktura->cInvoicingDate, faktura->cInvoiceNumber}) {
    EXPECT_EQ(tekst, "");
  }
  auto obiekt = std::static_pointer_cast<platform::Object>(faktura);
  faktura->cReferenceNumber = "REF";
  EXPECT_EQ(platform::ClassRegistry::callMethod(*obiekt, "cReferenceNumber").toText(), "REF");
  EXPECT_EQ(platform::ClassRegistry::callMethod(*obiekt, "nStatusCode").toInt(), 0);
}

TEST(Dorv2Rekordy, TekstBleduUslugi) {
  const std::string naglowek =
      "ReferenceNumber: \t\r\nServiceCode:     \t\r\nServiceCtx:      \t\r\nServiceName:     "
      "\t\r\nTimeStamp:       \t\r\n";
  struct Przypadek {
    const char* nazwa;
    bool diagnostyka;
    Dorv2Exception blad;
    std::string oczekiwany;
  };
  const Przypadek przypadki[] = {
      {"pusty bez diagnostyki", false, wyjatek({}), ""},
      {"pusty z diagnostyką", true, wyjatek({}), naglowek},
      {"kody z diagnostyką", true, wyjatek({{7, "A"}, {100, "B"}}), naglowek + "\r\n[7] A\r\n[100] B"},
      {"same opisy", false, wyjatek({{7, "A"}, {100, "B"}}), "A\r\nB"},
      {"pusty pierwszy opis", false, wyjatek({{1, ""}, {2, "B"}}), "B"},
      {"pusty drugi opis", false, wyjatek({{1, "A"}, {2, ""}}), "A\r\n"},
      {"pierwszy z samych spacji", false, wyjatek({{1, "  "}, {2, "B"}}), "  B"},
  };
  for (const auto& p : przypadki) {
    Diagnostyka d(p.diagnostyka);
    EXPECT_EQ(p.blad.toString(), p.oczekiwany) << p.nazwa;
  }
}

}  // namespace
}  // namespace dorv
