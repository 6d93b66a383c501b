#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/dump_lines.h"
#include "tools/backend/backend_server.h"
#include "tools/backend/backend_store.h"
#include "tools/backend/fault_plan.h"
#include "tools/backend/wire_codec.h"

namespace Backend {

using Json = nlohmann::ordered_json;

// The SDK's standard header set as a well-behaved client sends it.
inline httplib::Headers SdkHeaders(const std::string& contentType = "application/json") {
  return {{"Content-Type", contentType}, {"channel", "wx"},  {"platform", "1"},
          {"umid", "game-key"},          {"uuid", "uuid-1"}, {"device", "desktop"},
          {"openid", "open-1"},          {"userTag", "t"}};
}

// The stand-in's server in this process on a free loopback port, with a client for it.
class BackendFixture : public ::testing::Test {
 protected:
  static constexpr const char* BiApp = "bi-app";
  static constexpr const char* BiKey = "bi-secret";

  void SetUp() override { Start({}); }
  void TearDown() override { StopServer(); }

  void Start(FaultOptions faults, BackendConfig config = BackendConfig::Defaults()) {
    StopServer();
    config.biKeys[BiApp] = BiKey;
    store = std::make_unique<BackendStore>(data.Path());
    server = std::make_unique<BackendServer>(*store, config, Documents::Load(std::nullopt), faults);
    port = server->Bind(0);
    thread = std::thread([this] { server->Listen(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    // The socket listens from the bind on: a request made before Listen runs waits for it.
    client->set_read_timeout(5, 0);
  }
  void StopServer() {
    if (!server) return;
    server->Stop();
    if (thread.joinable()) thread.join();
    client.reset();
    server.reset();
    store.reset();
  }

  httplib::Result Post(const std::string& path, const std::string& body,
                       const httplib::Headers& headers = SdkHeaders()) {
    const auto type = headers.find("Content-Type");
    return client->Post(path.c_str(), headers, body, type == headers.end() ? "" : type->second.c_str());
  }
  httplib::Result Get(const std::string& path, const httplib::Headers& headers = SdkHeaders()) {
    return client->Get(path.c_str(), headers);
  }
  static Json BodyOf(const httplib::Result& result) { return Json::parse(result->body, nullptr, false); }

  // What the store holds, as the dump prints it.
  std::vector<Json> Dump() {
    std::stringstream out;
    store->Dump(out);
    return Testing::DumpLines(out.str());
  }
  std::vector<Json> DumpOf(const std::string& kind) { return Testing::LinesOf(Dump(), kind); }

  // A BI batch body with one event, and its signature under `key`.
  static std::string BiBody(const std::string& action = "$login") {
    return Json{{"$uid", "open-1"},
                {"$client", "desktop"},
                {"$timezone", "+08"},
                {"$events",
                 {{{"$action", action},
                   {"$time", 1700000000000},
                   {"$seq", 1},
                   {"$network_type", "Wi-Fi"},
                   {"$app_version", "1.0"},
                   {"$conf_version", 0}}}}}
        .dump();
  }
  static httplib::Headers Signed(const std::string& body, const std::string& key = BiKey) {
    return {{"Content-Type", "application/json"}, {"sign", WireCodec::Md5Hex(body + key)}};
  }

  Testing::TempDir data;
  std::unique_ptr<BackendStore> store;
  std::unique_ptr<BackendServer> server;
  std::unique_ptr<httplib::Client> client;
  std::thread thread;
  int port = 0;
};

}  // namespace Backend
