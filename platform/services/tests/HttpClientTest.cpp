// The HTTP client against a server of the test: answers, error statuses, time-outs and cancels.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>

#include "platform/services/BackgroundJob.h"
#include "platform/services/HttpClient.h"
#include "platform/testing/LocalHttpServer.h"

namespace platform {
namespace {

using Response = LocalHttpServer::Response;

// n bytes of zeros, gzip-compressed: a few kilobytes that unpack to megabytes.
std::string GzipOfZeros(size_t n) {
  // The braces zero the structure, which zlib needs before the init call: null allocator fields
  // select its own allocator.
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);  // 31: a gzip header
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  // Feeds the input in pieces of up to 1 MB, 64 of them for 64 MB. A full output buffer can leave
  // part of a piece unread, so a new one is handed over only when avail_in is 0, and the loop goes
  // on until the last is consumed.
  for (size_t left = n; left > 0 || z.avail_in > 0;) {
    if (z.avail_in == 0 && left > 0) {
      const size_t chunk = std::min(left, zeros.size());
      // The same block of zeros serves for every piece. The cast is needed because next_in may be
      // declared non-const; deflate only reads through it.
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
      z.avail_in = static_cast<uInt>(chunk);
      left -= chunk;
    }
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    deflate(&z, Z_NO_FLUSH);
    // avail_out is the room left over, so the difference is what this call produced, possibly
    // nothing while zlib still buffers.
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  int rc = Z_OK;
  // zlib holds data back until told to finish, and the rest may exceed one buffer, so Z_FINISH is
  // repeated until the stream's end is reported.
  while (rc != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = deflate(&z, Z_FINISH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  deflateEnd(&z);
  return out;
}

// Picks the answer by exact target. An address not listed falls through to the 404 at the end,
// which the error test uses by asking for the same rate on another date.
LocalHttpServer::Response route(const LocalHttpServer::Request& request) {
  if (request.target == "/naglowki") {
    LocalHttpServer::Response answer{200, request.method == "DELETE" ? "usunięto" : "", "text/plain"};
    answer.headers.emplace_back("Retry-After", "7");
    return answer;
  }
  if (request.target == "/api/exchangerates/rates/a/usd/2024-01-31")
    return {200, R"({"table":"A","rates":[{"no":"021/A/NBP/2024","mid":4.0081}]})", "application/json"};
  if (request.target == "/zapis") return {201, "przyjęto: " + request.body};
  // The last field keeps the server from ever answering, so the request stays open until the
  // client gives up.
  if (request.target == "/cisza") return {200, "", "text/plain", true};
  // 3 MB lies above the 2 MB bound one test sets and below the client's default.
  if (request.target == "/duzo") return {200, std::string(3 << 20, 'x'), "text/plain"};
  if (request.target == "/bomba") {  // 64 MB of zeros sent as 64 KB of gzip
    // Static, so the packing is done once, on the first request, and reused for later ones.
    static const std::string bomb = GzipOfZeros(64u << 20);
    return {200, bomb, "text/xml", false, {{"Content-Encoding", "gzip"}}};
  }
  return {404, "Not Found - Brak danych"};
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Declared before the client, so the server outlives it when the members are destroyed.
  LocalHttpServer server{route};
  HttpClient client;
};

TEST_F(HttpClientTest, AnswerOfASuccessfulRequest) {
  client.setHeader("Accept", "application/json");
  const std::string answer = client.get(server.url("/api/exchangerates/rates/a/usd/2024-01-31"));
  EXPECT_EQ(answer, R"({"table":"A","rates":[{"no":"021/A/NBP/2024","mid":4.0081}]})");
  EXPECT_EQ(client.status(), 200);
  EXPECT_EQ(client.error(), "");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "GET");
  // The server lists header names in lower case, whatever the client was given.
  EXPECT_EQ(server.requests()[0].headers.at("accept"), "application/json");
}

TEST_F(HttpClientTest, ErrorStatusAnswersEmptyWithStatusErrorAndBody) {
  EXPECT_EQ(client.get(server.url("/api/exchangerates/rates/a/usd/2024-01-27")), "");
  EXPECT_EQ(client.status(), 404);
  EXPECT_NE(client.error().find("HTTP 404"), std::string::npos);
  EXPECT_NE(client.error().find("/api/exchangerates/rates/a/usd/2024-01-27"), std::string::npos);
  // The body of an error answer is kept apart: get returns an empty text, so a caller cannot take
  // the server's message for data.
  EXPECT_EQ(client.errorBody(), "Not Found - Brak danych");
  EXPECT_FALSE(client.wasCancelled());
}

TEST_F(HttpClientTest, PostSendsBodyTypeAndHeaders) {
  client.setHeader("Authorization", "Bearer abc");
  EXPECT_EQ(client.post(server.url("/zapis"), R"({"a":1})"), R"(przyjęto: {"a":1})");
  EXPECT_EQ(client.status(), 201);
  const auto request = server.requests().at(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, R"({"a":1})");
  // The call names no type, so this is the default of post.
  EXPECT_EQ(request.headers.at("content-type"), "application/json");
  EXPECT_EQ(request.headers.at("authorization"), "Bearer abc");
}

TEST_F(HttpClientTest, AnyMethodWithHeadersOfItsOwnAndTheAnswersHeaders) {
  client.setHeader("Accept", "application/json");
  const std::string body = "x";
  // Headers passed to send are added to those from setHeader, for this request only; the PUT below
  // must go out without the authorization.
  EXPECT_EQ(client.send("DELETE", server.url("/naglowki"), {{"Authorization", "Bearer jeden"}}), "usunięto");
  EXPECT_EQ(client.answerHeader("retry-after"), "7") << "the name in any case";
  EXPECT_EQ(client.answerHeader("X-Brak"), "");
  client.send("PUT", server.url("/naglowki"), {}, &body, "application/octet-stream");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "DELETE");
  EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer jeden");
  EXPECT_EQ(requests[0].headers.at("accept"), "application/json");
  EXPECT_EQ(requests[1].method, "PUT");
  EXPECT_EQ(requests[1].body, "x");
  EXPECT_EQ(requests[1].headers.count("authorization"), 0u) << "a request's header is its own";
  EXPECT_EQ(requests[1].headers.at("content-type"), "application/octet-stream");
}

TEST_F(HttpClientTest, AnAnswerPastItsBoundIsRefusedUnpackedOrNot) {
  // The bound counts unpacked bytes: /duzo passes it as sent, while /bomba travels as some 64 KB,
  // well under 2 MB, and passes it only when unpacked.
  client.setMaxAnswerBytes(2u << 20);
  for (const char* target : {"/duzo", "/bomba"}) {
    EXPECT_EQ(client.get(server.url(target)), "") << target;
    EXPECT_NE(client.error().find("jest większa niż 2 MB"), std::string::npos) << client.error();
    EXPECT_FALSE(client.wasCancelled());
  }
  client.setMaxAnswerBytes(HttpClient::kDefaultMaxAnswerBytes);
  EXPECT_EQ(client.get(server.url("/duzo")).size(), 3u << 20) << client.error();
  EXPECT_EQ(client.get(server.url("/bomba")), "") << "64 MB unpacked is past the default bound too";
}

TEST_F(HttpClientTest, MessagesCutALongAddress) {
  const std::string address = server.url("/" + std::string(5000, 'a'));
  EXPECT_EQ(client.get(address), "");
  // The address alone is over 5000 characters, so the message must hold a shortened one.
  EXPECT_LT(client.error().size(), 300u) << client.error();
}

TEST_F(HttpClientTest, NeverAnsweringRequestEndsAtTheTotalTimeOut) {
  client.setTimeouts(std::chrono::milliseconds(1000), std::chrono::milliseconds(300));
  EXPECT_EQ(client.get(server.url("/cisza")), "");
  // Status 0 means that no HTTP answer arrived at all.
  EXPECT_EQ(client.status(), 0);
  EXPECT_NE(client.error().find("Przekroczono czas"), std::string::npos);
}

TEST_F(HttpClientTest, NoServerAnswersEmptyWithTheReason) {
  std::string address;
  {
    // Borrows the address of a server that ends with this block, so the request goes to a port
    // where nobody listens any more.
    LocalHttpServer gone(route);
    address = gone.url("/api");
  }
  EXPECT_EQ(client.get(address), "");
  EXPECT_EQ(client.status(), 0);
  EXPECT_NE(client.error().find("Nie można połączyć się z " + address), std::string::npos);
}

// The way the rate download runs: the worker's request stops when the user's cancel raises the signal.
TEST_F(HttpClientTest, UserCancelEndsAWorkerWaitingForANeverAnsweringService) {
  // The worker may outlive the test's wait, so it shares ownership of the signal and the flag,
  // copies the address and makes its own client rather than use the fixture's.
  auto done = std::make_shared<Signal>();
  auto cancelledRequest = std::make_shared<std::atomic<bool>>(false);
  const std::string address = server.url("/cisza");
  BackgroundJob<std::string> job(
      [done, cancelledRequest, address] {
        HttpClient worker;
        // One signal does both jobs: it ends the test's wait and, through this check, the worker's
        // transfer.
        worker.setCancelCheck([done] { return done->isRaised(); });
        std::string answer = worker.get(address);
        *cancelledRequest = worker.wasCancelled();
        return answer;
      },
      done);
  while (server.requests().empty()) std::this_thread::yield();
  // The loop above has seen the request reach the server, so the cancel meets one already under
  // way, not one still to be sent.
  done->signal();  // the wait window's cancel button
  job.wait();      // ends at once; the worker's answer, if any, comes later
  std::optional<std::string> late;
  while (!(late = job.wait(1))) std::this_thread::yield();
  EXPECT_EQ(*late, "");
  // The worker stores the flag before it returns its answer, so it is set by the time the answer
  // is seen.
  EXPECT_TRUE(*cancelledRequest);
}

}  // namespace
}  // namespace platform
