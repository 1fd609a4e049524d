// A web server of a test, on 127.0.0.1 at a free port: the test says what each request is answered,
// and reads back what was asked, so no test ever leaves the machine.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// Each connection is served on its own thread and closed after one answer (a TLS handshake a client
// breaks off ends it unanswered). A request answered with
// `hang` gets no answer at all until the server stops (a service that never answers). The destructor
// stops the server and ends every connection.
class LocalHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;                          // path and query, as sent
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Response {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    bool hang = false;
    std::vector<std::pair<std::string, std::string>> headers{};  // further ones ("Content-Encoding")
    // The whole body's length is announced, but only its first half goes before the connection is
    // closed (an answer lost half-way).
    bool cutShort = false;
  };
  using Handler = std::function<Response(const Request&)>;

  explicit LocalHttpServer(Handler handler);
  // Serves HTTPS with the certificate and its key (PEM): a client must trust the CA that issued it.
  struct Tls {
    std::string certificatePem;
    std::string keyPem;
  };
  LocalHttpServer(Handler handler, const Tls& tls);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // "http://127.0.0.1:<port>" + target ("https://" when serving TLS).
  std::string url(std::string_view target = "") const;
  int port() const { return port_; }
  std::vector<Request> requests() const;  // in the order they came

 private:
  void start();
  void acceptLoop();
  void serve(int connection);

  Handler handler_;
  void* tls_ = nullptr;  // the SSL_CTX of an HTTPS server
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<Request> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace platform
