/*
 * Checks that a request to a server with a self-signed certificate ends before any HTTP exchange.
 * The server is first shown to answer a client that skips verification, so the refusal must come
 * from the certificate.
 */
#include <gtest/gtest.h>

#include "engine/net/web_request.h"
#include "tests/support/self_signed_https_server.h"
#include "tests/support/step_until.h"
#include "tests/support/test_world.h"

namespace {

using Engine::WebRequest;
using Engine::WebRequestResult;

class WebRequestTlsTest : public Testing::TestWorld {};

TEST_F(WebRequestTlsTest, AServerWithASelfSignedCertificateIsRefused) {
  Testing::SelfSignedHttpsServer server;
  ASSERT_TRUE(server.ServesWithoutVerification());  // the server works; only trust is missing
  // Read after the probe above, so that the probe cannot affect the comparison.
  const int servedBefore = server.Served();

  WebRequest request = WebRequest::Get(server.Url("/secret"));
  request.Send();
  ASSERT_TRUE(Testing::StepUntil(*world, [&] { return request->isDone; }));
  EXPECT_EQ(request->result, WebRequestResult::ConnectionError);
  EXPECT_EQ(request->responseCode, 0);
  EXPECT_TRUE(request->data.empty());
  // ConnectionError alone would also fit a refused port.
  EXPECT_NE(request->error.find("certificate"), std::string::npos) << request->error;
  EXPECT_EQ(server.Served(), servedBefore);  // nothing was asked of the untrusted server
}

}  // namespace
