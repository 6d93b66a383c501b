// The stand-in under hostile clients: absurd JSON, numbers out of range,
// unbounded headers and bodies, and connections that are held open.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "tests/tools/backend_fixture.h"

namespace Backend {
namespace {

using BackendHostileTest = BackendFixture;

// A plain TCP connection to the stand-in, for what no well-behaved client sends.
class RawConnection {
 public:
  // Failure to connect is not thrown but left in "connected", which the tests assert before they
  // go on. The ten-second limits keep a silent server from hanging a test: a blocked send or recv
  // then returns an error, which ends Send or ReadAll.
  explicit RawConnection(int port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof(wait));
  }
  ~RawConnection() { ::close(fd); }
  // The destructor closes the descriptor, so a copy would close it twice, and by then the number
  // could belong to another connection.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected = false;

  // False once the server no longer takes what is sent.
  bool Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      // send may take only part of the bytes, so the loop goes on from where it stopped. Without
      // MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and kill
      // the test program.
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }
  // Everything the server sends until it closes (or the wait runs out).
  std::string ReadAll() {
    std::string text;
    char chunk[4096];
    // Zero is an orderly close and a negative result a reset or the time limit; either way the
    // text received so far is returned.
    for (ssize_t n; (n = ::recv(fd, chunk, sizeof(chunk), 0)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
    return text;
  }

 private:
  int fd = -1;
};

// With no line end in the reply, find gives npos and the whole text is returned, so an empty reply
// gives an empty line and a failed comparison, not an exception.
std::string StatusLine(const std::string& reply) { return reply.substr(0, reply.find("\r\n")); }

// Nested(2) is "[[]]": valid JSON at every depth, so a refusal can only be about the depth.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Leaves out the blank line that ends the headers, so a caller can add more fields and must then
// add "\r\n" itself. A chunked request gets no Content-Length, and bodyBytes is then ignored.
std::string SdkHeaderLines(std::size_t bodyBytes = 0, bool chunked = false) {
  std::string lines;
  for (const auto& [name, value] : SdkHeaders()) lines += name + ": " + value + "\r\n";
  lines += "miniPlatform: 1\r\n";
  lines += chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(bodyBytes) + "\r\n";
  return lines;
}

TEST_F(BackendHostileTest, DeeplyNestedJsonIsRefusedBeforeAnythingIsBuilt) {
  const std::string deep = Nested(80000);
  const std::string shallow = Nested(50);
  struct Case {
    const char* name;
    std::string path;
    std::string body;
    httplib::Headers headers;
    int status;
  };
  httplib::Headers analytics = SdkHeaders();
  analytics.emplace("miniPlatform", "1");
  // Sent below with a correct signature, so that the 400 comes from the nesting and not from the
  // signature check.
  const std::string biBody = R"({"$uid":"u","$client":"c","$timezone":"+08","$events":)" + deep + "}";
  // In Base64 the nesting is out of sight: the outer body is a flat object, and the depth shows
  // only once the content is decoded.
  const std::string rankContent = WireCodec::Base64Encode(R"({"1":)" + deep + "}");
  const std::vector<Case> cases = {
      {"an analytics event", "/app/events/batchOutputConsumeRecord", R"([{"eventName":"x","a":)" + deep + "}]",
       analytics, 400},
      {"a signed BI batch", "/v1/track/bi-app", biBody, Signed(biBody), 400},
      {"a score", "/mini/archives/saveRankArchive", Json{{"rankContents", rankContent}}.dump(), SdkHeaders(), 400},
      {"a body object", "/mini/subscribe/subscribeMessage", "{\"a\":" + deep + "}", SdkHeaders(), 400},
      {"fifty levels are an ordinary event", "/app/events/batchOutputConsumeRecord",
       R"([{"eventName":"x","a":)" + shallow + "}]", analytics, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = Post(c.path, c.body, c.headers);
    ASSERT_TRUE(result) << "the stand-in is gone";
    EXPECT_EQ(result->status, c.status);
  }
  // The one event is the fifty-level batch; nothing of the refused requests was stored.
  EXPECT_EQ(DumpOf("event").size(), 1u);
  EXPECT_TRUE(DumpOf("bi").empty());
  EXPECT_TRUE(DumpOf("rank").empty());
}

TEST_F(BackendHostileTest, NumbersOutOfRangeAreRefusedAndSumsDoNotWrap) {
  BackendConfig config = BackendConfig::Defaults();
  config.provinceBoards = {9};
  // SetUp has already started a server with the default settings; Start stops that one and builds
  // another with board 9 kept by province.
  Start({}, config);
  struct Case {
    const char* name;
    std::string openId;
    std::string content;
    int status;
  };
  // 9223372036854775807 is INT64_MAX, and the refused integer and text are one more. The last case
  // goes to board 1, so it adds nothing to the province sums of board 9.
  const std::vector<Case> cases = {
      {"the largest score", "a", R"({"9":9223372036854775807})", 200},
      {"the largest score again", "b", R"({"9":9223372036854775807})", 200},
      {"a fraction far out of range", "c", R"({"9":1e300})", 400},
      {"an integer past 64 signed bits", "c", R"({"9":9223372036854775808})", 400},
      {"a text past 64 signed bits", "c", R"({"9":"9223372036854775808"})", 400},
      {"a fraction in range", "c", R"({"1":12.7})", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    httplib::Headers headers = SdkHeaders();
    // Headers is a multimap: emplace alone would leave open-1 in place beside the new id.
    headers.erase("openid");
    headers.emplace("openid", c.openId);
    const auto result =
        Post("/mini/archives/saveRankArchive",
             Json{{"rankContents", WireCodec::Base64Encode(c.content)}, {"province", "East"}}.dump(), headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status);
  }
  const Json provinces = BodyOf(Get("/mini/archives/getRankArchive?openId=a&paramId=9"))["data"];
  // Only a and b count. Their sum is 2^64 - 2, which would wrap to -2 in 64 signed bits; it stops
  // at INT64_MAX instead. The 12.7 of player c is kept as 12, its fraction dropped.
  EXPECT_EQ(provinces["East"]["count"], 2);
  EXPECT_EQ(provinces["East"]["sum"], INT64_MAX);
  EXPECT_EQ(BodyOf(Get("/mini/archives/getRankArchive?openId=c&paramId=1"))["data"]["rankList"][0]["value"], "12");

  // 2^32 + 9 is no province board, and no board at all.
  const auto beyond = Get("/mini/archives/getRankArchive?openId=a&paramId=4294967305");
  // Cut to 32 bits, the number would become 9 and pass for the province board.
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->status, 400);
}

TEST_F(BackendHostileTest, AnIdentityNumberInFullWidthDigitsIsMaskedByCharacters) {
  // Each full-width digit takes three bytes, EF BC 90 for 0 up to EF BC 99 for 9, so these 18
  // digits make 54 bytes.
  std::string id;
  for (const char digit : std::string("110101199003071234"))
    id += "\xEF\xBC" + std::string(1, static_cast<char>(0x90 + (digit - '0')));
  const Json reply = BodyOf(Post("/app/antiAddiction/authenticationCheck",
                                 Json{{"idNum", id}, {"realName", "Li Lei"}, {"uuid", "uuid-1"}}.dump()));
  EXPECT_EQ(reply["code"], 200) << reply.dump();
  EXPECT_EQ(reply["data"]["isAdult"], 1);
  const auto kept = DumpOf("realName");
  ASSERT_EQ(kept.size(), 1u);
  // Fourteen characters are masked and four kept, which are the last 12 bytes. Keeping four bytes
  // would leave one digit and a stray byte of the one before it.
  EXPECT_EQ(kept[0]["idNum"], std::string(14, '*') + id.substr(id.size() - 12));
}

TEST_F(BackendHostileTest, ARefusalQuotingBytesThatAreNotUtf8IsStillA400WithAMessage) {
  httplib::Headers headers = SdkHeaders();
  headers.emplace("location", "home");
  // The byte FF occurs nowhere in valid UTF-8. nlohmann's dump throws on such text unless told to
  // replace it, so the expected message has the replacement character, EF BF BD, in its place.
  headers.emplace("action", "cl\xFFick");
  headers.emplace("type", "1");
  const auto result = Post("/mini/events/shareEvents", "{}", headers);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  EXPECT_EQ(BodyOf(result)["msg"], "\"action\" is not a known value: cl\xEF\xBF\xBDick");
  EXPECT_TRUE(DumpOf("event").empty());
}

TEST_F(BackendHostileTest, OversizedHeadersAndBodiesAreRefusedHoweverTheyAreFramed) {
  // These are 19 bytes, written as the chunk size 13 in hexadecimal below; a change to the text
  // must change that size too.
  const std::string event = R"([{"eventName":"x"}])";
  struct Case {
    const char* name;
    std::string request;
    std::string status;
  };
  std::string manyHeaders;
  // The 500 fields come to less than 5 KB, so it is their number that is refused and not their
  // length.
  for (int i = 0; i < 500; ++i) manyHeaders += "x-" + std::to_string(i) + ": 1\r\n";
  const std::string longHeader = "x-long: " + std::string(1u << 20, 'a') + "\r\n";
  std::string chunks;
  const std::string chunk(1u << 16, ' ');
  // 10000 in hexadecimal is 65536, the size of one chunk; 160 of them make 10 << 20 bytes, with no
  // length declared up front.
  for (int i = 0; i < 160; ++i) chunks += "10000\r\n" + chunk + "\r\n";
  const std::string post = "POST /app/events/batchOutputConsumeRecord HTTP/1.1\r\nHost: x\r\n";
  // The ordinary batch asks for the connection to be closed, or ReadAll could wait out its ten
  // seconds on a connection kept alive.
  const std::vector<Case> cases = {
      {"five hundred header fields", post + manyHeaders + SdkHeaderLines(event.size()) + "\r\n" + event, "431"},
      {"a header line of a megabyte", post + longHeader + SdkHeaderLines(event.size()) + "\r\n" + event, "431"},
      {"ten megabytes in chunks", post + SdkHeaderLines(0, true) + "\r\n13\r\n" + event + "\r\n" + chunks + "0\r\n\r\n",
       "413"},
      {"a declared length of ten megabytes", post + SdkHeaderLines(10u << 20) + "\r\n" + std::string(10u << 20, ' '),
       "413"},
      {"an ordinary chunked batch",
       post + SdkHeaderLines(0, true) + "Connection: close\r\n\r\n" + "13\r\n" + event + "\r\n0\r\n\r\n", "200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(port);
    ASSERT_TRUE(connection.connected);
    // The result is left unchecked: the server may refuse and stop reading before everything is
    // sent, and the reply is what counts.
    connection.Send(c.request);
    const std::string reply = connection.ReadAll();
    EXPECT_EQ(StatusLine(reply).substr(0, 12), "HTTP/1.1 " + c.status) << StatusLine(reply);
  }
  // The chunked request that was refused began with the same valid event, so a count of one also
  // shows that nothing is stored before the whole body is in.
  EXPECT_EQ(DumpOf("event").size(), 1u);
}

TEST_F(BackendHostileTest, HeldConnectionsLeaveOrdinaryClientsAnswered) {
  // Idle sockets, and senders that stop halfway through their request line or headers.
  std::vector<std::unique_ptr<RawConnection>> held;
  // Of the 200 connections, 100 send nothing, 50 stop within the request line and 50 stop before
  // the blank line that ends the headers. The vector keeps them all open until the test ends.
  for (int i = 0; i < 200; ++i) {
    held.push_back(std::make_unique<RawConnection>(port));
    ASSERT_TRUE(held.back()->connected);
    if (i % 2 == 1) held.back()->Send(i % 4 == 1 ? "GET /tool/ti" : "GET /tool/time HTTP/1.1\r\nHost: x\r\n");
  }
  httplib::Client ordinary("127.0.0.1", port);
  // One second is far less than a held connection may last, so a request that had to wait for one
  // of those to be given up would fail here.
  ordinary.set_connection_timeout(1, 0);
  ordinary.set_read_timeout(1, 0);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const auto result = ordinary.Get("/tool/time");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
  }
}

// Connections are shared out among the server's threads as they come: clients
// on every one of them are answered, and every batch is kept.
TEST_F(BackendHostileTest, ManyClientsAtOnceAreEachAnsweredAndEveryBatchKept) {
  constexpr int kClients = 24, kBatches = 5;
  // Each thread writes only its own element and the vector never grows, so no lock is needed.
  std::vector<int> answered(kClients, 0);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      // Each thread has a client of its own, kept alive so that its five batches can share one
      // connection.
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_read_timeout(5, 0);
      httplib::Headers headers = SdkHeaders();
      headers.emplace("miniPlatform", "1");
      for (int i = 0; i < kBatches; ++i) {
        const std::string body = R"([{"eventName":"level_end","client":)" + std::to_string(c) + "}]";
        const auto result = client.Post("/app/events/batchOutputConsumeRecord", headers, body, "application/json");
        // Failures are only counted here, and the test thread checks the counts after the joins.
        if (result && result->status == 200) ++answered[static_cast<std::size_t>(c)];
      }
    });
  // The threads use this function's locals by reference, so they must end before it returns, and
  // before the counts and the store are read: 24 clients with 5 batches each make 120 events.
  for (auto& client : clients) client.join();
  EXPECT_EQ(answered, std::vector<int>(kClients, kBatches));
  EXPECT_EQ(DumpOf("event").size(), static_cast<std::size_t>(kClients * kBatches));
}

}  // namespace
}  // namespace Backend
