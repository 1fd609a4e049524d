// The original of a duplicate, found by the number and session the system's answer names.
#include "dorv/sending/DuplikatDorv.h"

#include <regex>

#include "dorv/client/Dorv2Api.h"
#include "dorv/client/Dorv2Response.h"
#include "dorv/client/KsefLibrary.h"
#include "platform/core/Text.h"
#include "platform/services/Dialogs.h"

namespace dorv {

// Turns the description of a duplicate refusal into the invoice already held: it picks out the
// number and session, lists that session's invoices and compares the hash of the one with that
// number. Each failure shows its own message and returns nothing, so the caller need not report it
// again.
std::optional<DuplikatDorv::Oryginal> DuplikatDorv::oryginal(Dorv2Api& api, const std::string& opis,
                                                             const std::string& hash,
                                                             const std::string& etykieta) {
  static const std::regex kNumer(R"(\b\d{10}-\d{8}-[0-9A-F]{12}-[0-9A-F]{2}\b)");
  static const std::regex kSesja(R"(\b\d{8}-S[A-Z]-[0-9A-F]{10}(-[0-9A-F]{10})?-[0-9A-F]{2}\b)");
  std::smatch numer;
  std::smatch sesja;
  // sesja keeps iterators into this string, so it must be a named local that outlives the match;
  // blanking the number keeps the two matches from sharing characters.
  const std::string bezNumeru = std::regex_replace(opis, kNumer, " ");
  // The order matters: numer can be checked only after its search has succeeded.
  if (!std::regex_search(opis, numer, kNumer) || !KsefLibrary::poprawnyNumer(numer.str()) ||
      !std::regex_search(bezNumeru, sesja, kSesja)) {
    platform::Niepowodzenie("Dorv odrzucił fakturę " + etykieta +
                            " jako duplikat, nie podając numeru faktury już przyjętej:\r\n" + opis);
    return std::nullopt;
  }
  const auto lista = api.GetSessionInvoices(sesja.str());
  if (!lista) {
    platform::Niepowodzenie("Dorv odrzucił fakturę " + etykieta + " jako duplikat faktury " + numer.str() +
                            ", której nie można teraz sprawdzić; spróbuj później.");
    return std::nullopt;
  }
  for (const auto& f : *lista) {
    if (!f || platform::AllTrim(f->cDorvNumber) != numer.str()) continue;
    // The number has been found, so no later entry can help; this and a number absent from the
    // list both end at the message below.
    if (f->cInvoiceHash != hash) break;
    return Oryginal{sesja.str(), platform::AllTrim(f->cReferenceNumber), numer.str(), f->nStatusCode,
                    f->cStatusDescription};
  }
  platform::Niepowodzenie("Dorv odrzucił fakturę " + etykieta + " jako duplikat: pod numerem " + numer.str() +
                          " przyjął już inną fakturę o tym samym numerze. Sprawdź numer faktury.");
  return std::nullopt;
}

}  // namespace dorv
