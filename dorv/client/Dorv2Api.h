// The one client of the national e-invoice system (held by the module in oDorv2Api): makes the service
// library ready for the open company and environment and wraps each of its functions in one call frame:
// gate, log line, call, log line of the values after it, result line, decision on the result code.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dorv/client/Dorv2Exception.h"
#include "dorv/client/Dorv2InvoiceSummary.h"
#include "dorv/client/Dorv2Response.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace platform {
class Field;
class Window;
}  // namespace platform

namespace dorv {

class ServiceLibrary;

// Policies:
// - Failures answer the method's failure value (false, or nothing: an empty optional) after the failure
//   box of unhandledResult; result 6 (cancelled) is quiet but where a method says otherwise. Nothing
//   throws out of a public method.
// - The library and the call log are one per process (class-level); passwords and tokens reach neither
//   the log nor any message: they are logged as "***".
// - Texts from the library come back without trailing blanks, tabs and line breaks (texts are UTF-8
//   throughout, so no code page is converted).
class Dorv2Api : public platform::Object {
 public:
  std::string className() const override { return "Dorv2Api"; }

  std::string cIdentifier;   // the tax number the library was last made ready for; "" when not ready
  std::string cEnvironment;  // the environment's host name likewise
  bool lForceProxy = false;
  std::optional<bool> lAuthenticated;  // the last answer; nothing while unknown

  // Makes the library ready for the open company; environment "" or absent: the stored one.
  bool ensureInitialized(std::optional<std::string> environment = {}, std::optional<bool> quiet = {});
  bool restart(std::optional<bool> quiet = {});
  void destroy();
  bool ensureAuthenticated(std::optional<bool> useCache = {});

  bool SelectEnvironment(const std::string& environment, const std::string& identifier);
  bool SetDiagnostics(bool on);
  bool ForceProxy(bool on);
  std::string LastExceptionMessage();
  std::string LastWebExceptionMessage();
  long LastWebExceptionStatusCode();
  std::shared_ptr<Dorv2Exception> LastDorvException();
  void unhandledResult(std::string_view function, int code);
  // Whether the call's result is success; another result but the quiet ones goes to the failure box.
  bool succeeded(std::string_view function, int code, std::initializer_list<int> quiet = {});

  bool XadesAuth(const std::string& identifier);
  bool DorvCertificateAuth(const std::string& identifier, const std::string& certificatePath,
                           const std::string& keyPath, const std::string& password);
  bool DorvTokenAuth(const std::string& identifier, const std::string& token);
  std::optional<bool> IsAuthenticated(std::optional<bool> useCache = {});
  bool TerminateAuthSession();

  std::optional<std::string> OpenOnlineSession(const std::string& systemCode,
                                               const std::string& schemaVersion);
  std::optional<std::string> SendOnlineSessionInvoice(const std::string& sessionReference,
                                                      const std::string& invoicePath);
  void CloseOnlineSession(const std::string& sessionReference);
  std::optional<std::string> OpenBatchSession(const std::string& systemCode, const std::string& schemaVersion,
                                              const std::string& zipPath);
  std::optional<bool> UploadBatchSession();
  void CloseBatchSession(const std::string& sessionReference);
  // Nothing when cancelled or failed, and when the library could not be made ready.
  std::shared_ptr<Dorv2SessionStatusResponse> GetSessionStatus(const std::string& sessionReference);

  std::optional<std::vector<std::shared_ptr<Dorv2SessionInvoice>>> GetSessionInvoices(
      const std::string& sessionReference);
  std::shared_ptr<Dorv2SessionInvoice> GetSessionInvoice(const std::string& sessionReference,
                                                         const std::string& invoiceReference);
  // The receipt's XML; "" when the library wrote no file; nothing on failure.
  std::optional<std::string> GetUpo(const std::string& sessionReference, const std::string& invoiceReference);

  std::optional<std::vector<std::shared_ptr<Dorv2InvoiceSummary>>> QueryInvoicesMetadata(
      const std::string& subject, const platform::Date& from, const platform::Date& to);
  std::optional<std::string> GetInvoice(const std::string& dorvNumber);
  // Every invoice of the range the system exports into the data folder's "Dorv" (the invoice files and
  // "_metadata.json"), listed from that metadata file; nothing on failure, an unreadable list included.
  std::optional<std::vector<std::shared_ptr<Dorv2InvoiceSummary>>> InvoicesExport(const std::string& subject,
                                                                                  const platform::Date& from,
                                                                                  const platform::Date& to);

  std::string BuildInvoiceVerificationUrl(const std::string& invoiceHash, const platform::Date& issueDate);
  std::string BuildCertificateVerificationUrl(const std::string& invoiceHash,
                                              const std::string& certificatePath, const std::string& keyPath,
                                              const std::string& password);

  // The certificate window's check before it closes: the password, trimmed, when all three are filled.
  static std::optional<std::string> DorvCertificateAuthOk(platform::Window& window,
                                                          platform::Field& certificate, platform::Field& key,
                                                          platform::Field& password);

  // The call log, "Raporty/Dorv.log" in the program folder, open only in diagnostic mode.
  static void startLog();
  static void endLog();
  static void logText(std::string_view text);
  static void beforeCall(std::string_view name, const std::vector<platform::Value>& arguments);
  static void afterCall(const platform::Value& result);
  static std::string Trim(std::string_view text);

 private:
  // The frame of one library call: arguments() is asked for the log lines only while a log is open.
  static int call(std::string_view name, const std::function<std::vector<platform::Value>()>& arguments,
                  const std::function<int(ServiceLibrary&)>& function);
  static bool loaded();

  long nSeconds_ = 0;  // seconds since midnight of the last answer in lAuthenticated
};

}  // namespace dorv
