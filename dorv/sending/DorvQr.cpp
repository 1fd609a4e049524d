// The QR code of an invoice: made once per object, from the header and the client.
#include "dorv/sending/DorvQr.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dorv/client/Dorv.h"
#include "dorv/client/OknaUwierzytelnienia.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/schemas/FA_VAT.h"
#include "dorv/sending/NaglowekDorv.h"
#include "dorv/sending/ZapisPlikuWysylki.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/KodQR.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/OdczytPliku.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeDorv.h"

namespace dorv {

namespace fs = std::filesystem;
namespace k = kolumny::OBROTYD;

namespace {

// Makes the text and label of an invoice's QR code while the object is constructed; print then
// only draws them. The constructor settles the document key, reads the header with this query, and
// takes either the link path or the certificate path. An early return leaves the content empty,
// which canPrint and print take as no code. The certificate path also writes: the code to its
// file, and the hash and "OFF" mark to the header. The password kept between dialogs is shared by
// all objects until initClass clears it.
constexpr const char* kKlucz = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";

void trace(const std::string& tekst) {
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace(tekst);
}

// Gives null both when there is no holder and when the holder has no client, so callers need one
// check. The returned pointer shares ownership and keeps the client alive while they use it.
std::shared_ptr<Dorv2Api> klient() {
  const auto& api = Dorv::oDorv2Api();
  return api ? *api : nullptr;
}

// The offline key's password, when the user asked to keep it: for this run of the program only.
std::string& zapamietaneHaslo() {
  static std::string haslo;
  return haslo;
}

}  // namespace

DorvQr::DorvQr(std::optional<int> rok, const std::optional<std::string>& symbol, std::optional<int> miesiac,
               std::optional<long long> numer, const std::optional<std::string>& typ,
               const std::optional<std::string>& hash, std::optional<bool> wymus) {
  // Text for the trace line only: a missing argument shows as NIL, so it can be told from an empty
  // string.
  auto tekst = [](const auto& v) {
    if (!v) return std::string("NIL");
    if constexpr (std::is_same_v<std::decay_t<decltype(*v)>, std::string>) {
      return *v;
    } else {
      return platform::Value(*v).toText();
    }
  };
  trace("DorvQr:init " + tekst(rok) + ", " + tekst(symbol) + ", " + tekst(miesiac) + ", " + tekst(numer) +
        ", " + tekst(typ) + ", " + tekst(hash) + ", " + tekst(wymus));
  // Each part of the key falls back on its own: giving only numer combines it with the year,
  // symbol and month of the current row.
  nRok = rok ? *rok : static_cast<int>(platform::FieldN(k::ROK).toLongLong());
  cSymbol = symbol ? *symbol : platform::FieldC(k::SYMBOL);
  nMiesiac = miesiac ? *miesiac : static_cast<int>(platform::FieldN(k::MIESIAC).toLongLong());
  nNumer = numer ? *numer : platform::FieldN(k::NUMER).toLongLong();
  const std::string rodzaj = typ.value_or("Basic");
  std::string skrot = platform::AllTrim(hash.value_or(""));
  const auto api = klient();
  // The key fields are already filled at this point, so an object without a code still tells which
  // document it was made for.
  if (!podstawy::FunkcjeDorv::wlaczony() || !api) return;

  std::string numerSystemu;
  std::string znacznik;
  platform::Date wystawiona;
  {
    // The header values are copied into locals because the query context lasts only for this
    // block, while the hash and the code are worked out after it.
    platform::KontekstZbioru q;
    if (q.zapytanie(kKlucz, {nRok, cSymbol, nMiesiac, nNumer})) {
      numerSystemu = platform::AllTrim(platform::FieldC(k::DORV_REF));
      // A hash given by the caller wins; the header's is only the fallback.
      if (skrot.empty()) skrot = platform::AllTrim(platform::FieldC(k::DORV_HASH));
      znacznik = platform::AllTrim(platform::FieldC(k::DORV_TYP));
      wystawiona = platform::FieldD(k::DATA_FAKT);
    }
  }
  trace("HASH " + skrot);
  if (wystawiona.isEmpty() || !podstawy::FunkcjeDorv::obowiazuje(wystawiona)) return;
  // Stops a link code for an invoice with no system number that is not marked as offline. With
  // DORV_REF and DORV_TYP both blank, "Basic" ends here; with DORV_TYP "OFF" it goes on and is
  // labelled "OFFLINE". "Certificate" must pass unmarked, as it is the path that sets the mark.
  if (!wymus.value_or(false) && numerSystemu.empty() && rodzaj != "Certificate" && znacznik != "OFF") return;
  trace("DorvQr:buildInvoiceVerificationUrl");
  const NaglowekDorv naglowek(nRok, cSymbol, nMiesiac, nNumer);
  if (skrot.empty()) {
    // An invoice without a number keeps the file it hashed, so the code printed is the code of what is sent.
    skrot = FA_VAT::obliczHashFaktury(nRok, cSymbol, nMiesiac, nNumer, numerSystemu, numerSystemu.empty());
  }
  if (skrot.empty()) return;
  if (rodzaj == "Certificate") {
    // The path depends on the hash, so the hash must be final before this line. The dialog is
    // opened only when no code can be read from that file.
    const std::string plik = Dorv::plikPodpisuOffline(skrot, naglowek.katalogRoku());
    if (const auto zapisany = platform::CzytajPlikWCalosci(plik)) {
      cContent_ = platform::AllTrim(*zapisany);
    } else if (auto kod = wygenerujKodQRcertyfikatuOffline(skrot); kod && !kod->empty()) {
      // Only a code made is kept: after a cancelled or failed dialog the next printout asks again.
      zapiszPlikWysylki(plik, *kod);
      // The move comes after the write, since it gives away the string that zapiszPlikWysylki
      // needs.
      cContent_ = std::move(*kod);
    }
    cLabel_ = cContent_.empty() ? std::string() : "CERTYFIKAT";
    // Runs for a code read from the file as well as for a new one. The stored hash leads the next
    // object to the same file, and "OFF" lets a later "Basic" code pass the check above. An
    // invoice that already has a system number keeps its header untouched.
    if (!cContent_.empty() && numerSystemu.empty()) {
      // From now on the invoice is one issued offline: the sending takes the file this code signs.
      naglowek.zapisz({{&k::DORV_HASH, skrot}, {&k::DORV_TYP, std::string("OFF")}});
    }
  } else {
    cContent_ = api->BuildInvoiceVerificationUrl(skrot, wystawiona);
    cLabel_ =
        cContent_.empty() ? std::string() : (numerSystemu.empty() ? std::string("OFFLINE") : numerSystemu);
  }
  trace(cContent_);
  trace(cLabel_);
}

// Returns false also when there is content but it cannot be encoded; in both cases nothing is put
// on the page.
bool DorvQr::print(platform::PdfPages& strony, double x, double rozmiar) const {
  if (cContent_.empty()) return false;
  trace("DorvQr:print " + cContent_);
  const auto kod = platform::KodQR::zakoduj(cContent_);
  if (!kod) return false;
  strony.image(*kod, x, rozmiar, platform::AllTrim(cLabel_));
  return true;
}

// Works from the file alone: the hash is computed from its content and the date is the caller's,
// with none of the header or date checks that the constructor makes.
std::string DorvQr::generujKodWeryfikacjiFaktury(const std::string& plik, const platform::Date& data) {
  trace("DorvQr:generujKodWeryfikacjiFaktury " + platform::Value(data).toText());
  const auto api = klient();
  if (!api) return {};
  return api->BuildInvoiceVerificationUrl(FA_VAT::obliczHash(platform::CzytajPlikWCalosci(plik).value_or("")),
                                          data);
}

std::optional<std::string> DorvQr::wygenerujKodQRcertyfikatuOffline(const std::string& hash) {
  const auto api = klient();
  if (!api) return std::nullopt;
  const auto dane = OknaUwierzytelnienia::certyfikatOffline(
      std::string(Srodowisko::wedlugHosta(api->cEnvironment).aplikacja), zapamietaneHaslo());
  // One empty value of the three is enough to count as an ended dialog, and the client is then not
  // called.
  if (dane.certyfikat.empty() || dane.klucz.empty() || dane.haslo.empty()) return std::nullopt;
  std::string kod = api->BuildCertificateVerificationUrl(hash, dane.certyfikat, dane.klucz, dane.haslo);
  // The password is remembered only after it has produced a code, so one that failed is not passed
  // to the next dialog.
  if (!kod.empty() && dane.zapamietaj) zapamietaneHaslo() = dane.haslo;
  return kod;
}

void DorvQr::initClass() { zapamietaneHaslo().clear(); }

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("DorvQr")
        .creates([](std::optional<int> rok, const std::optional<std::string>& symbol,
                    std::optional<int> miesiac, std::optional<long long> numer,
                    const std::optional<std::string>& typ, const std::optional<std::string>& hash,
                    std::optional<bool> wymus) {
          return std::make_shared<DorvQr>(rok, symbol, miesiac, numer, typ, hash, wymus);
        })
        .method("content", &DorvQr::content)
        .method("canPrint", &DorvQr::canPrint)
        .classMethod("generujKodWeryfikacjiFaktury", &DorvQr::generujKodWeryfikacjiFaktury)};
}  // namespace

}  // namespace dorv
