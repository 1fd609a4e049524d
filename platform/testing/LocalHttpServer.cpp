// A minimal HTTP/1.1 server for tests: enough of the protocol for libcurl's requests.
#include "platform/testing/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <mutex>
#include <stdexcept>

namespace platform {

namespace {

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A connection, plain or under TLS.
struct Channel {
  int fd;
  SSL* ssl = nullptr;
  ssize_t receive(char* buffer, size_t size) const {
    if (ssl == nullptr) return ::recv(fd, buffer, size, 0);
    return SSL_read(ssl, buffer, static_cast<int>(size));
  }
  ssize_t transmit(const char* bytes, size_t size) const {
    if (ssl == nullptr) return ::send(fd, bytes, size, MSG_NOSIGNAL);
    return SSL_write(ssl, bytes, static_cast<int>(size));
  }
};

bool readRequest(const Channel& connection, LocalHttpServer::Request& request) {
  std::string data;
  char buffer[4096];
  size_t headerEnd = std::string::npos;
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t got = connection.receive(buffer, sizeof buffer);
    if (got <= 0) return false;
    data.append(buffer, static_cast<size_t>(got));
  }
  const std::string head = data.substr(0, headerEnd);
  size_t lineEnd = head.find("\r\n");
  const std::string first = head.substr(0, lineEnd);
  const size_t space1 = first.find(' ');
  const size_t space2 = first.find(' ', space1 + 1);
  request.method = first.substr(0, space1);
  request.target = first.substr(space1 + 1, space2 - space1 - 1);
  while (lineEnd != std::string::npos) {
    const size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    const std::string line =
        head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    size_t valueStart = colon + 1;
    while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
    request.headers[lower(line.substr(0, colon))] = line.substr(valueStart);
  }
  request.body = data.substr(headerEnd + 4);
  const auto length = request.headers.find("content-length");
  const size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
  while (request.body.size() < wanted) {
    const ssize_t got = connection.receive(buffer, sizeof buffer);
    if (got <= 0) return false;
    request.body.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

void sendAll(const Channel& connection, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = connection.transmit(bytes.data() + sent, bytes.size() - sent);
    if (wrote <= 0) return;
    sent += static_cast<size_t>(wrote);
  }
}

SSL_CTX* serverContext(const LocalHttpServer::Tls& tls) {
  // OpenSSL writes to a socket a client may have closed: that must not end the test with SIGPIPE.
  static std::once_flag ignored;
  std::call_once(ignored, [] { std::signal(SIGPIPE, SIG_IGN); });
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  BIO* certificate = BIO_new_mem_buf(tls.certificatePem.data(), static_cast<int>(tls.certificatePem.size()));
  BIO* key = BIO_new_mem_buf(tls.keyPem.data(), static_cast<int>(tls.keyPem.size()));
  X509* x509 = PEM_read_bio_X509(certificate, nullptr, nullptr, nullptr);
  EVP_PKEY* pkey = PEM_read_bio_PrivateKey(key, nullptr, nullptr, nullptr);
  const bool ready = context != nullptr && x509 != nullptr && pkey != nullptr &&
                     SSL_CTX_use_certificate(context, x509) == 1 &&
                     SSL_CTX_use_PrivateKey(context, pkey) == 1;
  X509_free(x509);
  EVP_PKEY_free(pkey);
  BIO_free(certificate);
  BIO_free(key);
  if (!ready) {
    SSL_CTX_free(context);
    throw std::runtime_error("Nie można przygotować TLS serwera testowego");
  }
  return context;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler, const Tls& tls)
    : handler_(std::move(handler)), tls_(serverContext(tls)) {
  start();
}

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) { start(); }

void LocalHttpServer::start() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
    throw std::runtime_error("Nie można uruchomić serwera testowego na 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard guard(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  ::close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(tls_));
}

std::string LocalHttpServer::url(std::string_view target) const {
  return (tls_ != nullptr ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) +
         std::string(target);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
  std::lock_guard guard(mutex_);
  return requests_;
}

void LocalHttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, 20) <= 0) continue;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard guard(mutex_);
    connections_.emplace_back([this, connection] { serve(connection); });
  }
}

void LocalHttpServer::serve(int socket) {
  Channel connection{socket};
  if (tls_ != nullptr) {
    connection.ssl = SSL_new(static_cast<SSL_CTX*>(tls_));
    SSL_set_fd(connection.ssl, socket);
    if (SSL_accept(connection.ssl) != 1) {
      ERR_clear_error();
      SSL_free(connection.ssl);
      ::close(socket);
      return;
    }
  }
  Request request;
  if (readRequest(connection, request)) {
    {
      std::lock_guard guard(mutex_);
      requests_.push_back(request);
    }
    const Response response = handler_(request);
    if (response.hang) {
      std::unique_lock guard(mutex_);
      stopped_.wait(guard, [this] { return stopping_.load(); });
    } else {
      std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) +
                         "\r\nContent-Type: " + response.contentType +
                         "\r\nContent-Length: " + std::to_string(response.body.size());
      for (const auto& [name, value] : response.headers)
        head.append("\r\n").append(name).append(": ").append(value);
      const size_t sent = response.cutShort ? response.body.size() / 2 : response.body.size();
      sendAll(connection, head + "\r\nConnection: close\r\n\r\n" + response.body.substr(0, sent));
    }
  }
  if (connection.ssl != nullptr) {
    SSL_shutdown(connection.ssl);
    SSL_free(connection.ssl);
  }
  ::close(socket);
}

}  // namespace platform
