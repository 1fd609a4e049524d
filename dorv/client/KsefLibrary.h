// The e-invoice service library on the system's published API (version 2): authentication by token or by
// an XAdES-signed request (a certificate with its key, or a qualified signature's PKCS#12 file),
// online and batch sessions with AES-256-CBC under a key wrapped by the system's RSA key, session and
// invoice status, receipts, invoice metadata queries, exports and downloads, and verification links.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dorv/client/ServiceLibrary.h"

namespace platform {
class HttpClient;
}

namespace dorv {

// Policies:
// - Answers by result code: no answer 4 (status 0), one cut short 4 with its status, a time-out 8, a
//   cancel 6, an HTML page 9, 5xx 4 with the status, a service error (400 and the like) 7 with its record,
//   401 one refresh of the access token then 10 (11 while authenticating, 12 when the refresh token is
//   refused), 429 a wait for its Retry-After (at most kNajdluzszeCzekanie, cancellable) and a retry, at most
//   kPonowienia times; an answer that is not the JSON expected 1.
// - What arrives is checked: a system number must pass its CRC-8 (and, of the company's own sending,
//   start with its tax number), a receipt or invoice must match the SHA-256 the answer announces, an
//   export part both hashes the system gives; an export's entries are written only into its folder,
//   under names checked first; else 1.
// - Ranges of dates longer than the system's three months are asked window by window; a list or export
//   the system cut goes on from its last invoice, each invoice listed once.
// - Upload and download addresses the system names get no token.
// - Tokens and keys stay in memory only and never reach an error text.
class KsefLibrary : public ServiceLibrary {
 public:
  KsefLibrary();
  ~KsefLibrary() override;

  static constexpr int kPonowienia = 3;
  static constexpr std::chrono::seconds kNajdluzszeCzekanie{60};
  static constexpr int kStronaFaktur = 1000;     // invoices asked per page of a session's list
  static constexpr int kStronaMetadanych = 250;  // per page of a metadata query
  // A batch's package is cut into parts of this many bytes before they are enciphered (100 MB).
  static uintmax_t& rozmiarCzesci();
  // How the library waits (for Retry-After, for an authentication in progress): answers false when the
  // wait was cancelled. Tests put in one that does not sleep.
  using Czekanie = std::function<bool(std::chrono::milliseconds)>;
  static Czekanie& czekanie();
  // How long one request may take before it ends as a time-out (result 8).
  static std::chrono::milliseconds& czasOczekiwania();
  // The qualified signature the user picks for XadesAuth (a PKCS#12 file and its password); nothing
  // is a cancel (result 6). Tests put in their own choice.
  struct PlikPodpisu {
    std::string sciezka;
    std::string haslo;
  };
  using WyborPodpisu = std::function<std::optional<PlikPodpisu>()>;
  static WyborPodpisu& wyborPodpisu();
  // Asked while a request waits; true cancels it (result 6).
  static std::function<bool()>& przerwij();

  int SelectEnvironment(const std::string& environment, const std::string& identifier) override;
  int SetDiagnostics(bool on) override;
  int ForceProxy(bool on) override;
  int GetLastException(std::string& message) override;
  int GetLastWebException(std::string& message) override;
  int GetLastWebExceptionStatusCode(long& status) override;
  int GetLastDorvException(long index, std::string& referenceNumber, std::string& serviceCode,
                           std::string& serviceCtx, std::string& serviceName, std::string& timeStamp,
                           long& detailCode, std::string& detailDescription) override;

  int XadesAuth(const std::string& identifier) override;
  int DorvCertificateAuth(const std::string& identifier, const std::string& certificatePath,
                          const std::string& keyPath, const std::string& password) override;
  int DorvTokenAuth(const std::string& identifier, const std::string& token) override;
  int IsAuthenticated(long& authenticated) override;
  int TerminateAuthSession() override;

  int OpenOnlineSession(const std::string& systemCode, const std::string& schemaVersion,
                        std::string& sessionReference) override;
  int SendOnlineSessionInvoice(const std::string& sessionReference, const std::string& invoicePath,
                               std::string& invoiceReference) override;
  int CloseOnlineSession(const std::string& sessionReference) override;
  int OpenBatchSession(const std::string& systemCode, const std::string& schemaVersion,
                       const std::string& zipPath, std::string& sessionReference) override;
  int UploadBatchSession() override;
  int CloseBatchSession(const std::string& sessionReference) override;
  int GetSessionStatus(const std::string& sessionReference, long& statusCode,
                       std::string& description) override;

  int GetSessionInvoices(const std::string& sessionReference) override;
  int ReadSessionInvoice(long index, long& ordinal, std::string& referenceNumber, std::string& invoiceNumber,
                         std::string& invoiceHash, std::string& invoicingDate, std::string& dorvNumber,
                         long& statusCode, std::string& description) override;
  int GetSessionInvoice(const std::string& sessionReference, const std::string& invoiceReference,
                        std::string& invoiceNumber, std::string& invoiceHash, std::string& dorvNumber,
                        std::string& referenceNumber, long& statusCode, std::string& description,
                        std::string& invoicingDate) override;
  int GetUpo(const std::string& sessionReference, const std::string& invoiceReference,
             const std::string& path) override;

  int QueryInvoicesMetadata(const std::string& subject, const std::string& from,
                            const std::string& to) override;
  int ReadInvoiceSummary(long index, std::string& invoiceHash, std::string& invoicingDate,
                         std::string& dorvNumber, std::string& schemaVersion) override;
  int GetInvoice(const std::string& dorvNumber, const std::string& path) override;
  int StartInvoicesExport(const std::string& subject, const std::string& from, const std::string& to,
                          std::string& exportReference) override;
  int DownloadInvoicesExport(const std::string& exportReference, const std::string& folder) override;

  int BuildInvoiceVerificationUrl(const std::string& invoiceHash, const std::string& issueDate,
                                  std::string& url) override;
  int BuildCertificateVerificationUrl(const std::string& invoiceHash, const std::string& certificatePath,
                                      const std::string& keyPath, const std::string& password,
                                      std::string& url) override;

  // A system number of 35 characters whose CRC-8 of the first 32 is its last two hex digits.
  static bool poprawnyNumer(std::string_view numer);

 private:
  struct Stan;
  std::unique_ptr<Stan> stan_;
};

}  // namespace dorv
