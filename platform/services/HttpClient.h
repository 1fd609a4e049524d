// Requests to web services by full address (exchange rates, the e-invoice and portal services): the
// answer text back, or an empty answer with the reason when the request failed.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Policies:
// - An answer is the body of a 2xx response, as the bytes came (callers convert code pages). Anything
//   else (no connection, a time-out, a cancel, a status outside 2xx) answers "" and leaves the
//   status (0 when no response came), a Polish error() naming the address, and for an error status its
//   body (errorBody) for the caller to read.
// - Time-outs: connecting 10 s and the whole request 60 s unless set. Redirects are followed (at most
//   5). Addresses on this machine never go through a proxy.
// - An answer is bounded (50 MB unless set), counted as it arrives after any decompression: a larger
//   one, or one that says it will be, ends the request as failed with a Polish error() saying so, and
//   no more of it is kept. Addresses in messages are cut short.
// - The cancel check is asked while the request waits (at least about once a second); true ends the
//   request as failed. Each object is used by one thread at a time; objects are independent.
class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void setHeader(std::string name, std::string value);  // sent with every request of this object
  void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
  void setCancelCheck(std::function<bool()> cancelled);
  void setMaxAnswerBytes(size_t bytes) { maxAnswerBytes_ = bytes; }
  static constexpr size_t kDefaultMaxAnswerBytes = 50u << 20;

  std::string get(const std::string& url);
  std::string post(const std::string& url, std::string_view body,
                   std::string_view contentType = "application/json");
  // Any method ("PUT", "DELETE" ...), with headers of this request only besides the object's; a body
  // only when given.
  using Headers = std::vector<std::pair<std::string, std::string>>;
  std::string send(std::string_view method, const std::string& url, const Headers& headers,
                   const std::string* body = nullptr, std::string_view contentType = "application/json");
  // A header of the last response (the final one after redirects), the name in any case; "" when absent.
  std::string answerHeader(std::string_view name) const;

  int status() const { return status_; }
  const std::string& error() const { return error_; }
  const std::string& errorBody() const { return errorBody_; }
  bool wasCancelled() const { return cancelled_; }
  bool timedOut() const { return timedOut_; }
  // Verifies servers against the certificates of this PEM file instead of the system's (a test CA).
  void setCaFile(std::string path) { caFile_ = std::move(path); }

 private:
  std::string perform(std::string_view method, const std::string& url, const Headers& headers,
                      const std::string* body, std::string_view contentType);

  std::vector<std::pair<std::string, std::string>> headers_;
  std::chrono::milliseconds connectTimeout_{10000};
  std::chrono::milliseconds totalTimeout_{60000};
  std::function<bool()> cancelCheck_;
  size_t maxAnswerBytes_ = kDefaultMaxAnswerBytes;
  int status_ = 0;
  std::string error_;
  std::string errorBody_;
  Headers answerHeaders_;  // names in lower case
  bool cancelled_ = false;
  bool timedOut_ = false;
  std::string caFile_;
};

}  // namespace platform
