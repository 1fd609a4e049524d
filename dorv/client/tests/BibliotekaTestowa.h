// A service library of the tests: each function answers the code the test set for it (0 unless set),
// counts its calls and writes the outputs the test gave; the client's frame is tested against it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dorv/client/ServiceLibrary.h"

namespace dorv {

struct StanBiblioteki {
  std::map<std::string, std::vector<int>> wyniki;  // per function, used in order; the last one stays
  std::map<std::string, int> wywolania;
  long uwierzytelniony = 0;
  std::string referencja = "SESJA-1  ";         // with the padding a library may leave
  std::vector<std::vector<std::string>> bledy;  // GetLastDorvException entries: 5 texts, code, description
  std::string komunikat = "komunikat wyjątku";
  long statusHttp = 503;
  std::string upo;  // written to the path of GetUpo when not empty

  int wynik(const std::string& funkcja) {
    ++wywolania[funkcja];
    auto& lista = wyniki[funkcja];
    if (lista.empty()) return kSukces;
    const int kod = lista.front();
    if (lista.size() > 1) lista.erase(lista.begin());
    return kod;
  }
};

class BibliotekaTestowa : public ServiceLibrary {
 public:
  explicit BibliotekaTestowa(std::shared_ptr<StanBiblioteki> stan) : s_(std::move(stan)) {}

  int SelectEnvironment(const std::string&, const std::string&) override {
    return s_->wynik("SelectEnvironment");
  }
  int SetDiagnostics(bool) override { return s_->wynik("SetDiagnostics"); }
  int ForceProxy(bool) override { return s_->wynik("ForceProxy"); }
  int GetLastException(std::string& m) override {
    m = s_->komunikat;
    return s_->wynik("GetLastException");
  }
  int GetLastWebException(std::string& m) override {
    m = s_->komunikat;
    return s_->wynik("GetLastWebException");
  }
  int GetLastWebExceptionStatusCode(long& status) override {
    status = s_->statusHttp;
    return s_->wynik("GetLastWebExceptionStatusCode");
  }
  int GetLastDorvException(long index, std::string& a, std::string& b, std::string& c, std::string& d,
                           std::string& e, long& kod, std::string& opis) override {
    const int w = s_->wynik("GetLastDorvException");
    if (w != kSukces) return w;
    if (s_->bledy.empty()) return kBrakDanych;
    if (index >= static_cast<long>(s_->bledy.size())) return kZlyIndeks;
    const auto& z = s_->bledy[static_cast<size_t>(index)];
    a = z[0], b = z[1], c = z[2], d = z[3], e = z[4];
    kod = std::stol(z[5]);
    opis = z[6] + "   ";
    return kSukces;
  }
  int XadesAuth(const std::string&) override { return s_->wynik("XadesAuth"); }
  int DorvCertificateAuth(const std::string&, const std::string&, const std::string&,
                          const std::string&) override {
    return s_->wynik("DorvCertificateAuth");
  }
  int DorvTokenAuth(const std::string&, const std::string&) override {
    const int w = s_->wynik("DorvTokenAuth");
    if (w == kSukces) s_->uwierzytelniony = 1;
    return w;
  }
  int IsAuthenticated(long& a) override {
    a = s_->uwierzytelniony;
    return s_->wynik("IsAuthenticated");
  }
  int TerminateAuthSession() override { return s_->wynik("TerminateAuthSession"); }
  int OpenOnlineSession(const std::string&, const std::string&, std::string& ref) override {
    ref = s_->referencja;
    return s_->wynik("OpenOnlineSession");
  }
  int SendOnlineSessionInvoice(const std::string&, const std::string&, std::string& ref) override {
    ref = s_->referencja;
    return s_->wynik("SendOnlineSessionInvoice");
  }
  int CloseOnlineSession(const std::string&) override { return s_->wynik("CloseOnlineSession"); }
  int OpenBatchSession(const std::string&, const std::string&, const std::string&,
                       std::string& ref) override {
    ref = s_->referencja;
    return s_->wynik("OpenBatchSession");
  }
  int UploadBatchSession() override { return s_->wynik("UploadBatchSession"); }
  int CloseBatchSession(const std::string&) override { return s_->wynik("CloseBatchSession"); }
  int GetSessionStatus(const std::string&, long& kod, std::string& opis) override {
    kod = 200;
    opis = "Przetworzona\t ";
    return s_->wynik("GetSessionStatus");
  }
  int GetSessionInvoices(const std::string&) override { return s_->wynik("GetSessionInvoices"); }
  int ReadSessionInvoice(long index, long& porzadkowy, std::string& ref, std::string& numer,
                         std::string& skrot, std::string& data, std::string& ksef, long& status,
                         std::string& opis) override {
    porzadkowy = 99;
    ref = "REF-" + std::to_string(index) + "  ";
    numer = "FA/" + std::to_string(index);
    skrot = "skrot";
    data = "2025-09-01";
    ksef = "";
    status = 200;
    opis = "OK";
    return s_->wynik("ReadSessionInvoice");
  }
  int GetSessionInvoice(const std::string&, const std::string&, std::string& numer, std::string& skrot,
                        std::string& ksef, std::string& ref, long& status, std::string& opis,
                        std::string& data) override {
    numer = "FA/1", skrot = "skrot", ksef = "numer", ref = "REF", status = 200, opis = "OK",
    data = "2025-09-01";
    return s_->wynik("GetSessionInvoice");
  }
  int GetUpo(const std::string&, const std::string&, const std::string& sciezka) override;
  int QueryInvoicesMetadata(const std::string&, const std::string&, const std::string&) override {
    return s_->wynik("QueryInvoicesMetadata");
  }
  int ReadInvoiceSummary(long, std::string&, std::string&, std::string&, std::string&) override {
    return s_->wynik("ReadInvoiceSummary");
  }
  int GetInvoice(const std::string&, const std::string&) override { return s_->wynik("GetInvoice"); }
  int StartInvoicesExport(const std::string&, const std::string&, const std::string&, std::string&) override {
    return s_->wynik("StartInvoicesExport");
  }
  int DownloadInvoicesExport(const std::string&, const std::string&) override {
    return s_->wynik("DownloadInvoicesExport");
  }
  int BuildInvoiceVerificationUrl(const std::string& skrot, const std::string& data,
                                  std::string& url) override {
    url = "https://qr/invoice/" + data + "/" + skrot + "    ";
    return s_->wynik("BuildInvoiceVerificationUrl");
  }
  int BuildCertificateVerificationUrl(const std::string&, const std::string&, const std::string&,
                                      const std::string&, std::string& url) override {
    url = "https://qr/certificate";
    return s_->wynik("BuildCertificateVerificationUrl");
  }

 private:
  std::shared_ptr<StanBiblioteki> s_;
};

}  // namespace dorv
