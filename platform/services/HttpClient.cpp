// HTTP over libcurl, one easy handle per request; libcurl stays out of the header.
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <array>

#include "platform/core/Text.h"
#include "platform/services/Diagnostyka.h"

namespace platform {

namespace {

// libcurl's global state is set up when the library loads, on the thread that loads it: never by a
// worker's first request, which could race the program's exit tearing OpenSSL down.
const struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
} kCurlGlobal;

// The answer as it arrives (decompressed), refused past its bound: answering less than was given makes
// libcurl end the transfer.
struct Body {
  std::string text;
  size_t limit = 0;
  bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
  auto* body = static_cast<Body*>(target);
  const size_t bytes = size * count;
  if (bytes > body->limit - body->text.size()) {
    body->tooLarge = true;
    return 0;
  }
  body->text.append(data, bytes);
  return bytes;
}

std::string megabytes(size_t bytes) {
  return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

int progress(void* client, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* check = static_cast<const std::function<bool()>*>(client);
  return (*check)() ? 1 : 0;  // non-zero aborts the transfer
}

// Header lines of the answer; a new status line (a redirect followed) starts the set again.
size_t appendHeader(char* data, size_t size, size_t count, void* target) {
  auto* headers = static_cast<HttpClient::Headers*>(target);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  if (line.starts_with("HTTP/")) {
    headers->clear();
    return bytes;
  }
  const size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    headers->emplace_back(Lower(line.substr(0, colon)), AllTrim(line.substr(colon + 1)));
  }
  return bytes;
}

struct EasyHandle {
  CURL* handle = curl_easy_init();
  curl_slist* headers = nullptr;
  ~EasyHandle() {
    curl_slist_free_all(headers);
    if (handle != nullptr) curl_easy_cleanup(handle);
  }
};

// What a failed transfer means, in Polish; curl's own words go to the log.
std::string connectionErrorText(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "nieznana nazwa serwera (czy jest połączenie z internetem?)";
    case CURLE_COULDNT_CONNECT:
      return "serwer nie przyjmuje połączeń";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "połączenie zostało przerwane";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
      return "nie można nawiązać bezpiecznego połączenia (certyfikat serwera)";
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return "niepoprawny adres";
    case CURLE_TOO_MANY_REDIRECTS:
      return "serwer przekierowuje zapytanie w kółko";
    case CURLE_OUT_OF_MEMORY:
      return "brak pamięci";
    case CURLE_WRITE_ERROR:
      return "nie można zapisać odpowiedzi";
    default:
      return "błąd połączenia nr " + std::to_string(static_cast<int>(code));
  }
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

void HttpClient::setHeader(std::string name, std::string value) {
  for (auto& [known, text] : headers_) {
    if (known == name) {
      text = std::move(value);
      return;
    }
  }
  headers_.emplace_back(std::move(name), std::move(value));
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  connectTimeout_ = connect;
  totalTimeout_ = total;
}

void HttpClient::setCancelCheck(std::function<bool()> cancelled) { cancelCheck_ = std::move(cancelled); }

std::string HttpClient::get(const std::string& url) { return perform("GET", url, {}, nullptr, {}); }

std::string HttpClient::post(const std::string& url, std::string_view body, std::string_view contentType) {
  const std::string text(body);
  return perform("POST", url, {}, &text, contentType);
}

std::string HttpClient::send(std::string_view method, const std::string& url, const Headers& headers,
                             const std::string* body, std::string_view contentType) {
  return perform(method, url, headers, body, contentType);
}

std::string HttpClient::answerHeader(std::string_view name) const {
  const std::string wanted = Lower(name);
  for (const auto& [known, value] : answerHeaders_) {
    if (known == wanted) return value;
  }
  return {};
}

std::string HttpClient::perform(std::string_view method, const std::string& url, const Headers& headers,
                                const std::string* body, std::string_view contentType) {
  status_ = 0;
  error_.clear();
  errorBody_.clear();
  answerHeaders_.clear();
  cancelled_ = false;
  timedOut_ = false;

  EasyHandle easy;
  if (easy.handle == nullptr) {
    error_ = "Nie można przygotować zapytania do " + Shortened(url, 120);
    return {};
  }
  CURL* curl = easy.handle;
  Body answer{{}, maxAnswerBytes_, false};
  const std::string address = Shortened(url, 120);
  char curlError[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes_));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
  if (cancelCheck_) {
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelCheck_);
  }
  if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answerHeaders_);
  std::string contentTypeHeader;
  if (body != nullptr) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    contentTypeHeader = "Content-Type: " + std::string(contentType);
    easy.headers = curl_slist_append(easy.headers, contentTypeHeader.c_str());
    easy.headers = curl_slist_append(easy.headers, "Expect:");  // no wait for "100 Continue"
  }
  const std::string verb(method);
  if (verb != "GET" && verb != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
  for (const Headers* set : std::array<const Headers*, 2>{&headers_, &headers}) {
    for (const auto& [name, value] : *set) {
      std::string line = name;
      line.append(": ").append(value);
      easy.headers = curl_slist_append(easy.headers, line.c_str());
    }
  }
  if (easy.headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);

  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  status_ = static_cast<int>(status);

  const std::string tooLarge = "Odpowiedź z " + address + " jest większa niż " + megabytes(maxAnswerBytes_) +
                               ", ile program przyjmuje: pobieranie przerwano";
  if (result != CURLE_OK) {
    cancelled_ = result == CURLE_ABORTED_BY_CALLBACK;
    if (cancelled_) {
      error_ = "Przerwano pobieranie " + address;
    } else if (answer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      error_ = tooLarge;
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
      timedOut_ = true;
      error_ = "Przekroczono czas oczekiwania na odpowiedź z " + address;
    } else {
      Diagnostyka::zapisz("Połączenie z " + address + ": " +
                          Shortened(curlError[0] != 0 ? curlError : curl_easy_strerror(result), 200));
      error_ = "Nie można połączyć się z " + address + ": " + connectionErrorText(result);
    }
    return {};
  }
  if (status_ < 200 || status_ > 299) {
    error_ = "Serwer " + address + " odpowiedział błędem HTTP " + std::to_string(status_);
    errorBody_ = std::move(answer.text);
    return {};
  }
  return std::move(answer.text);
}

}  // namespace platform
