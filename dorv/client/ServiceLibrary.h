// The e-invoice service library: the functions through which every exchange with the national
// e-invoice system goes, each answering a result code. Only Dorv2Api calls it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace dorv {

// Result codes of every function.
enum KodWyniku : int {
  kSukces = 0,
  kWyjatek = 1,
  kZlyIndeks = 2,
  kBrakDanych = 3,
  kWyjatekSieciowy = 4,
  kNieobslugiwane = 5,
  kPrzerwano = 6,
  kBladUslugi = 7,
  kLimitCzasu = 8,
  kNieosiagalny = 9,
  kTokenDostepowy = 10,
  kTokenAutoryzujacy = 11,
  kTokenOdnowienia = 12,
};

// Output texts are written into the buffers given (the caller hands in runs of blanks of their size and
// takes the text without trailing blanks); output numbers are set. Lists are read entry by entry from
// index 0, the answer kZlyIndeks ending them. Large results go to files the caller names.
class ServiceLibrary {
 public:
  virtual ~ServiceLibrary() = default;

  virtual int SelectEnvironment(const std::string& environment, const std::string& identifier) = 0;
  virtual int SetDiagnostics(bool on) = 0;
  virtual int ForceProxy(bool on) = 0;
  virtual int GetLastException(std::string& message) = 0;
  virtual int GetLastWebException(std::string& message) = 0;
  virtual int GetLastWebExceptionStatusCode(long& status) = 0;
  virtual int GetLastDorvException(long index, std::string& referenceNumber, std::string& serviceCode,
                                   std::string& serviceCtx, std::string& serviceName, std::string& timeStamp,
                                   long& detailCode, std::string& detailDescription) = 0;

  virtual int XadesAuth(const std::string& identifier) = 0;
  virtual int DorvCertificateAuth(const std::string& identifier, const std::string& certificatePath,
                                  const std::string& keyPath, const std::string& password) = 0;
  virtual int DorvTokenAuth(const std::string& identifier, const std::string& token) = 0;
  virtual int IsAuthenticated(long& authenticated) = 0;
  virtual int TerminateAuthSession() = 0;

  virtual int OpenOnlineSession(const std::string& systemCode, const std::string& schemaVersion,
                                std::string& sessionReference) = 0;
  virtual int SendOnlineSessionInvoice(const std::string& sessionReference, const std::string& invoicePath,
                                       std::string& invoiceReference) = 0;
  virtual int CloseOnlineSession(const std::string& sessionReference) = 0;
  virtual int OpenBatchSession(const std::string& systemCode, const std::string& schemaVersion,
                               const std::string& zipPath, std::string& sessionReference) = 0;
  virtual int UploadBatchSession() = 0;
  virtual int CloseBatchSession(const std::string& sessionReference) = 0;
  virtual int GetSessionStatus(const std::string& sessionReference, long& statusCode,
                               std::string& description) = 0;

  virtual int GetSessionInvoices(const std::string& sessionReference) = 0;
  virtual int ReadSessionInvoice(long index, long& ordinal, std::string& referenceNumber,
                                 std::string& invoiceNumber, std::string& invoiceHash,
                                 std::string& invoicingDate, std::string& dorvNumber, long& statusCode,
                                 std::string& description) = 0;
  virtual int GetSessionInvoice(const std::string& sessionReference, const std::string& invoiceReference,
                                std::string& invoiceNumber, std::string& invoiceHash, std::string& dorvNumber,
                                std::string& referenceNumber, long& statusCode, std::string& description,
                                std::string& invoicingDate) = 0;
  virtual int GetUpo(const std::string& sessionReference, const std::string& invoiceReference,
                     const std::string& path) = 0;

  virtual int QueryInvoicesMetadata(const std::string& subject, const std::string& from,
                                    const std::string& to) = 0;
  virtual int ReadInvoiceSummary(long index, std::string& invoiceHash, std::string& invoicingDate,
                                 std::string& dorvNumber, std::string& schemaVersion) = 0;
  virtual int GetInvoice(const std::string& dorvNumber, const std::string& path) = 0;
  virtual int StartInvoicesExport(const std::string& subject, const std::string& from, const std::string& to,
                                  std::string& exportReference) = 0;
  virtual int DownloadInvoicesExport(const std::string& exportReference, const std::string& folder) = 0;

  virtual int BuildInvoiceVerificationUrl(const std::string& invoiceHash, const std::string& issueDate,
                                          std::string& url) = 0;
  virtual int BuildCertificateVerificationUrl(const std::string& invoiceHash,
                                              const std::string& certificatePath, const std::string& keyPath,
                                              const std::string& password, std::string& url) = 0;

  // What loading the library makes; tests put a library of their own in its place.
  using Loader = std::function<std::unique_ptr<ServiceLibrary>()>;
  static Loader& loader();
};

}  // namespace dorv
