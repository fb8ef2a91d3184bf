// The checks --serve makes on a request's headers before it reads the body: the names it answers
// to, the origins it takes requests from, how a body may be framed, and what counts as JSON.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "WbRequestChecks.h"

using ::testing::HasSubstr;

namespace {

// The status a check refuses with, or 0 when it passes.
template <class F>
int Refusal(F&& check, std::string* message = nullptr) {
  try {
    check();
    return 0;
  } catch (const TWbRequestError& e) {
    if (message) *message = e.Message;
    return e.Status;
  }
}

const TWbServedAt Loopback{"127.0.0.1", "127.0.0.1", 8080};

TEST(WorkbenchServeChecks, HostIsTheListeningOrLocalAddressWithThePortOrLocalhost) {
  for (const char* host : {"127.0.0.1:8080", "localhost:8080", "LOCALHOST:8080", "localhost"})
    EXPECT_EQ(Refusal([&] { CheckHost(Loopback, std::string(host)); }), 0) << host;
  for (const char* host :
       {"127.0.0.1", "127.0.0.1:80", "localhost:8081", "rebound.example:8080", "", "127.0.0.1:8080."})
    EXPECT_EQ(Refusal([&] { CheckHost(Loopback, std::string(host)); }), 421) << host;
  std::string message;
  EXPECT_EQ(Refusal([&] { CheckHost(Loopback, std::nullopt); }, &message), 421);
  EXPECT_EQ(message, "the request names no Host; this server is 127.0.0.1:8080 or localhost:8080");

  const TWbServedAt v6{"::1", "::1", 8080};
  EXPECT_EQ(Refusal([&] { CheckHost(v6, std::string("[::1]:8080")); }), 0);
  EXPECT_EQ(Refusal([&] { CheckHost(v6, std::string("::1:8080")); }), 421);
  // Listening on every interface, the one the connection came in on names the server.
  const TWbServedAt all{"0.0.0.0", "::ffff:192.168.1.5", 8080};
  EXPECT_EQ(Refusal([&] { CheckHost(all, std::string("192.168.1.5:8080")); }), 0);
  EXPECT_EQ(Refusal([&] { CheckHost(all, std::string("192.168.1.6:8080")); }), 421);
}

TEST(WorkbenchServeChecks, AnOriginWhenSentIsHttpAndANameOfThisServer) {
  EXPECT_EQ(Refusal([&] { CheckOrigin(Loopback, std::nullopt); }), 0);
  for (const char* origin : {"http://127.0.0.1:8080", "HTTP://localhost:8080"})
    EXPECT_EQ(Refusal([&] { CheckOrigin(Loopback, std::string(origin)); }), 0) << origin;
  for (const char* origin : {"null", "", "http://", "https://127.0.0.1:8080", "http://127.0.0.1:8080/",
                             "http://rebound.example:8080", "http://127.0.0.1:8080@rebound.example"})
    EXPECT_EQ(Refusal([&] { CheckOrigin(Loopback, std::string(origin)); }), 403) << origin;
}

TEST(WorkbenchServeChecks, ABodyHasOnePlainLengthOrIsChunked) {
  const auto framing = [](const std::string& method, std::vector<std::string> lengths,
                          std::vector<std::string> codings) {
    return Refusal([&] { CheckFraming({method, lengths, codings}, 100); });
  };
  EXPECT_EQ(framing("POST", {"100"}, {}), 0);
  EXPECT_EQ(framing("POST", {"0"}, {}), 0);
  EXPECT_EQ(framing("POST", {}, {"chunked"}), 0);
  EXPECT_EQ(framing("POST", {}, {"Chunked"}), 0);
  EXPECT_EQ(framing("GET", {}, {}), 0);
  EXPECT_EQ(framing("GET", {"0"}, {}), 0);
  EXPECT_EQ(framing("POST", {"101"}, {}), 413);
  EXPECT_EQ(framing("POST", {"000000000000000000000000000000000000000000050"}, {}), 0);
  EXPECT_EQ(framing("POST", {"18446744073709551617"}, {}), 413);  // 2^64 + 1: no wrap to 1
  for (const char* bad : {"-5", "+5", " 5", "5 ", "5, 5", "0x10", "1e2", ""})
    EXPECT_EQ(framing("POST", {bad}, {}), 400) << bad;
  EXPECT_EQ(framing("POST", {"5", "5"}, {}), 400);
  EXPECT_EQ(framing("POST", {"5"}, {"chunked"}), 400);
  EXPECT_EQ(framing("POST", {}, {"gzip"}), 501);
  EXPECT_EQ(framing("POST", {}, {"chunked", "chunked"}), 501);
  EXPECT_EQ(framing("POST", {}, {}), 411);
  EXPECT_EQ(framing("GET", {"5"}, {}), 400);
  EXPECT_EQ(framing("DELETE", {}, {"chunked"}), 400);
}

TEST(WorkbenchServeChecks, JsonIsTheMediaTypeWithoutCaseAndWithAnyParameters) {
  for (const char* type :
       {"application/json", "Application/JSON", "application/json; charset=utf-8", " application/json ;charset=UTF-8"})
    EXPECT_TRUE(IsJsonMediaType(type)) << type;
  for (const char* type : {"", "application/jsonx", "application/json-seq", "application/x-www-form-urlencoded",
                           "text/plain; application/json", "application/ json"})
    EXPECT_FALSE(IsJsonMediaType(type)) << type;
}

}  // namespace
