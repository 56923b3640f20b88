#pragma once
// An HTTP client on a main loop stepped by hand, and a local server on loopback for it to talk to.
#include <gtest/gtest.h>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/BuildSettings.h"
#include "platform/net/http/HttpClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"

namespace nettest {

class HttpFixture : public ::testing::Test {
protected:
    ~HttpFixture() override { io::BuildSettings::Reset(); }

    // Steps frames until the request is done (bounded by a deadline).
    void Finish(const net::HttpRequest& request) {
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return request.isDone(); })) << request.url();
    }
    // Steps frames until the server has received `count` requests in all.
    void UntilReceived(size_t count) {
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return server.RequestCount() >= count; }));
    }

    testsupport::LocalHttpServer server;
    engine::LogCapture log;
    engine::MainLoop loop;
    net::HttpClient http{loop};
};

}  // namespace nettest
