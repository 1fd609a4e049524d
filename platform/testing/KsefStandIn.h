// A stand-in of the national e-invoice system's API on 127.0.0.1, with RSA keys of its own: it
// authenticates by token or by a request signed with a certificate of its test CA, opens online and
// batch sessions (a batch's parts uploaded to addresses of its own, then joined and unpacked), decrypts
// and checks each invoice that arrives (its hashes and sizes), gives system numbers with their CRC-8, session
// and invoice statuses, pages of a session's invoices, UPO receipts and the invoices themselves. Tests force
// any answer they need.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/LocalHttpServer.h"

namespace platform {

class KsefStandIn {
 public:
  // The company's tax number and the authorization token the stand-in accepts for it; with tls, it
  // serves HTTPS under a certificate of its test CA (KsefStandInCA::glowne()).
  KsefStandIn(std::string nip, std::string token, bool tls = false);

  std::string adres() const { return server_.url("/v2"); }  // the API's base address
  // Writes the client's program settings into the folder ("Dorv.ini"): the environment of the host
  // given is served here; over TLS with the test CA named as the one to trust ("ksef-ca.pem" beside it).
  void zapiszUstawienia(const std::string& katalog, std::string_view hostSrodowiska) const;

  // The next request whose path (after "/v2", without the query; a batch part's "/upload/...") starts
  // with the prefix gets this
  // answer instead of its own; several are used in the order given.
  void wymus(std::string prefiks, LocalHttpServer::Response odpowiedz);
  // The next request whose path holds the text is served as usual (an invoice is taken), and then its
  // answer never comes: the sender is left waiting, as after a lost connection.
  void zawies(std::string fragment);
  int zawieszone() const;  // answers withheld so far
  void wygasDostep();      // the access token given so far stops being accepted (a refresh renews it)
  void ustawStrone(size_t faktur);  // largest page of a session's invoices and of a metadata query

  struct Faktura {
    std::string sesja;
    std::string numer;  // reference number in the session
    std::string numerKsef;
    std::string tresc;  // the decrypted XML
    std::string skrot;  // Base64 SHA-256 of the XML
    std::string data;   // invoicingDate: a second apart, in the order taken, unless a test sets it
  };
  std::vector<Faktura> faktury() const;
  void ustawDate(size_t faktura, std::string data);  // the invoicingDate of the one taken at that place
  int uwierzytelnienia() const;                      // tokens redeemed
  // Pages of the invoice metadata query answered (a range of three months at most).
  int zapytaniaMetadanych() const;
  // Exports: packages of at most this many invoices (a fuller one is cut, isTruncated), enciphered in
  // parts of this many bytes; an entry added to every package (a name that must not be written out).
  void ustawEksport(size_t faktur, size_t bajtowCzesci);
  void dodajDoPaczki(std::string nazwa, std::string tresc);
  int eksporty() const;        // exports started
  int podpisy() const;         // signed authentication requests taken (each checked against its test CA)
  int pobraniaKluczy() const;  // fetches of the public keys
  int odswiezenia() const;     // access tokens refreshed
  std::vector<LocalHttpServer::Request> zapytania() const { return server_.requests(); }

 private:
  LocalHttpServer::Response obsluz(const LocalHttpServer::Request& zapytanie);
  LocalHttpServer::Response odpowiedz(const LocalHttpServer::Request& zapytanie);

  struct Stan;
  bool tls_;
  std::shared_ptr<Stan> stan_;
  LocalHttpServer server_;  // last: it stops before the state it serves goes
};

}  // namespace platform
