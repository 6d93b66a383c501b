/*
 * Creates a key and certificate as PEM files in a temporary folder, loads them into an HTTPS
 * server and runs that server on its own thread. The constructor binds the port before the thread
 * starts, so Url works as soon as it returns. The handler counts requests in an atomic, because it
 * runs on the server's threads while tests read the count.
 */
#include "tests/support/self_signed_https_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_dir.h"

namespace Testing {
namespace {

// Writes the private key when key is given, otherwise the certificate, so callers pass null for
// the one they don't want.
void WritePem(const std::filesystem::path& path, EVP_PKEY* key, X509* cert) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) throw std::runtime_error("cannot write " + path.string());
  const bool ok = key ? PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) : PEM_write_X509(f, cert);
  std::fclose(f);
  if (!ok) throw std::runtime_error("cannot encode " + path.string());
}

// A P-256 key and a one-hour certificate for 127.0.0.1 that signs itself.
void MakeSelfSigned(const std::filesystem::path& certPath, const std::filesystem::path& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("cannot make a key pair");
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  // The offset is in seconds from now, so 3600 gives the one hour.
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same name, and the key that signs is the certificate's own, which
  // makes it self-signed.
  X509_set_issuer_name(cert, name);
  // The signature covers the fields set above, so signing has to come last.
  X509_sign(cert, key, EVP_sha256());
  WritePem(keyPath, key, nullptr);
  WritePem(certPath, nullptr, cert);
  X509_free(cert);
  EVP_PKEY_free(key);
}

}  // namespace

struct SelfSignedHttpsServer::Impl {
  // Declared first, so it is destroyed last and the PEM files outlast the server.
  TempDir folder;
  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = 0;
  std::atomic<int> served{0};
};

SelfSignedHttpsServer::SelfSignedHttpsServer() : impl(std::make_unique<Impl>()) {
  const auto cert = impl->folder.Path() / "cert.pem";
  const auto key = impl->folder.Path() / "key.pem";
  MakeSelfSigned(cert, key);
  impl->server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
  if (!impl->server->is_valid()) throw std::runtime_error("the HTTPS server did not accept its certificate");
  impl->server->Get(".*", [this](const httplib::Request&, httplib::Response& res) {
    impl->served.fetch_add(1);
    res.set_content("served", "text/plain");
  });
  impl->port = impl->server->bind_to_any_port("127.0.0.1");
  if (impl->port <= 0) throw std::runtime_error("the HTTPS server found no port");
  impl->thread = std::thread([this] { impl->server->listen_after_bind(); });
}

SelfSignedHttpsServer::~SelfSignedHttpsServer() {
  impl->server->stop();
  if (impl->thread.joinable()) impl->thread.join();
}

std::string SelfSignedHttpsServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(impl->port) + std::string(path);
}

// This request reaches the handler too, so each successful call adds one to Served().
bool SelfSignedHttpsServer::ServesWithoutVerification() const {
  httplib::SSLClient client("127.0.0.1", impl->port);
  client.enable_server_certificate_verification(false);
  auto reply = client.Get("/");
  return reply && reply->status == 200 && reply->body == "served";
}

int SelfSignedHttpsServer::Served() const { return impl->served.load(); }

}  // namespace Testing
