// The service error's text and its registration.
#include "dorv/client/Dorv2Exception.h"

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Diagnostyka.h"

namespace dorv {

// Renders the service's error record as one text and registers the record and its details as
// classes that expressions can create and read by name. The diagnostics switch is read once per
// call, so header lines and code prefixes appear together or not at all. A record without details
// gives just the header, or an empty text with diagnostics off.
std::string Dorv2Exception::toString() const {
  std::string tekst;
  const bool diagnostyka = platform::Diagnostyka::wlaczona;
  if (diagnostyka) {
    tekst = "ReferenceNumber: \t" + cReferenceNumber + "\r\n" + "ServiceCode:     \t" + cServiceCode +
            "\r\n" + "ServiceCtx:      \t" + cServiceCtx + "\r\n" + "ServiceName:     \t" + cServiceName +
            "\r\n" + "TimeStamp:       \t" + cTimeStamp + "\r\n";
  }
  for (const auto& szczegol : aExceptionDetailList) {
    // With diagnostics on, the header already ends in CR LF, so this one leaves an empty line
    // before the first detail. With them off, the first detail gets no separator, as nothing
    // stands before it.
    if (!platform::AllTrim(tekst).empty()) tekst += "\r\n";
    if (diagnostyka) tekst += "[" + std::to_string(szczegol->nExceptionCode) + "] ";
    tekst += szczegol->cExceptionDescription;
  }
  return tekst;
}

namespace {

const platform::ClassRegistrar kSzczegol{
    platform::ClassDef("Dorv2ExceptionDetail")
        .creates([](long kod, std::string opis) {
          return std::make_shared<Dorv2ExceptionDetail>(kod, std::move(opis));
        })
        .method("nExceptionCode", &Dorv2ExceptionDetail::nExceptionCode)
        .method("cExceptionDescription", &Dorv2ExceptionDetail::cExceptionDescription)};

const platform::ClassRegistrar kWyjatek{
    platform::ClassDef("Dorv2Exception")
        .creates([] { return std::make_shared<Dorv2Exception>(); })
        .method("cReferenceNumber", &Dorv2Exception::cReferenceNumber)
        .method("cServiceCode", &Dorv2Exception::cServiceCode)
        .method("cServiceCtx", &Dorv2Exception::cServiceCtx)
        .method("cServiceName", &Dorv2Exception::cServiceName)
        .method("cTimeStamp", &Dorv2Exception::cTimeStamp)
        .method("aExceptionDetailList", &Dorv2Exception::aExceptionDetailList)
        .method("toString", &Dorv2Exception::toString)};

}  // namespace

}  // namespace dorv
