// A request's life on the main loop: aborted, dropped or cut off by the end of its client while it runs,
// disposed, and awaited by a routine.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "tests/platform/net/http/net_http_fixture.h"

namespace nettest {
namespace {

// Follows requests that end in some way other than a plain answer, and one awaited by a routine.
// The fixture serves one path that is held unanswered and one that answers at once; InFlight uses
// the first to get a request that is surely running. Aborting it, or ending its client and loop,
// must leave it done with the error that ExpectAborted checks, and later calls or frames must not
// change that.
class HttpLifecycle : public HttpFixture {
protected:
    HttpLifecycle() {
        server.Serve("/slow", {.held = true});
        server.Serve("/questions", {.body = "first question"});
    }

    // A request the server has received and holds unanswered.
    std::shared_ptr<net::HttpRequest> InFlight(net::HttpClient& client) {
        auto request = client.Get(server.Url("/slow"));
        // No frame has run since Get, so the count does not include the new request yet; one more
        // than it means this request has arrived.
        UntilReceived(server.RequestCount() + 1);
        EXPECT_FALSE(request->isDone());
        return request;
    }
};

void ExpectAborted(const net::HttpRequest& request) {
    EXPECT_TRUE(request.isDone());
    EXPECT_TRUE(request.isNetworkError());
    EXPECT_FALSE(request.isHttpError());
    EXPECT_EQ(request.error(), "Request aborted");
}

TEST_F(HttpLifecycle, AbortEndsARunningRequestAndLeavesAFinishedOneAlone) {
    auto running = InFlight(http);
    running->Abort();
    ExpectAborted(*running);
    EXPECT_EQ(http.RunningCount(), 0u);
    // Further frames must not revive the request or replace its result.
    loop.Advance(0.5);
    ExpectAborted(*running);

    auto finished = http.Get(server.Url("/questions"));
    Finish(*finished);
    // An abort after the end does nothing: the answer and its text stay.
    finished->Abort();
    EXPECT_FALSE(finished->isNetworkError());
    EXPECT_EQ(finished->text(), "first question");
}

TEST_F(HttpLifecycle, DisposeLetsGoOfTheBody) {
    auto request = http.Get(server.Url("/questions"));
    Finish(*request);
    request->Dispose();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->body().empty());
}

TEST_F(HttpLifecycle, ARequestDroppedWhileRunningLeavesItsClient) {
    auto request = InFlight(http);
    // The test holds the last owning pointer, so the request leaves the client's running count at
    // once, without a frame in between.
    request.reset();
    EXPECT_EQ(http.RunningCount(), 0u);
    auto next = http.Get(server.Url("/questions"));
    Finish(*next);
    EXPECT_EQ(next->text(), "first question");
}

TEST_F(HttpLifecycle, RequestsRunningWhenTheirLoopEndsEndAsAborted) {
    std::shared_ptr<net::HttpRequest> request;
    {
        // The client is declared after the loop and so is destroyed before it, while the request
        // outlives both. The later Abort therefore has to work without either of them.
        engine::MainLoop ownLoop;
        net::HttpClient client(ownLoop);
        request = client.Get(server.Url("/slow"));
        ASSERT_TRUE(testsupport::StepUntil(ownLoop, [&] { return server.RequestCount() == 1; }));
    }
    ExpectAborted(*request);
    request->Abort();
    ExpectAborted(*request);
}

struct Downloader : engine::Component {
    std::string seen;
    // The pointer is taken by value, so the coroutine's frame keeps the request alive while the
    // routine is suspended.
    engine::Routine Fetch(std::shared_ptr<net::HttpRequest> request) {
        co_await *request;
        seen = request->isDone() ? request->text() : "resumed before done";
    }
};

TEST_F(HttpLifecycle, ARoutineAwaitingARequestResumesWhenItIsDone) {
    auto* downloader = engine::GameObject::Create("downloader")->AddComponent<Downloader>();
    auto request = http.Get(server.Url("/questions"));
    downloader->StartCoroutine(downloader->Fetch(request));
    // No frame has run yet, so the routine must still be waiting at its co_await.
    EXPECT_EQ(downloader->seen, "");
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !downloader->seen.empty(); }));
    EXPECT_EQ(downloader->seen, "first question");
}

}  // namespace
}  // namespace nettest
