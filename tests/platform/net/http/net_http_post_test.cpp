// POST requests against a local server: a JSON body with headers, and multipart forms.
#include <string>

#include "tests/platform/net/http/net_http_fixture.h"

namespace nettest {
namespace {

using namespace std::string_literals;

// Drives the client's POST calls against a local server and compares what was sent with what the
// server recorded. The constructor registers one answer for the path before any test body runs.
// The sending tests build a request, run it through Finish, and only then read its result and the
// server's record. The refusal test skips Finish, because there the request is already done when
// it is returned.
class HttpPost : public HttpFixture {
protected:
    HttpPost() { server.Serve("/report", {.status = 201, .body = "stored"}); }
};

TEST_F(HttpPost, SendsAJsonBodyWithTheContentTypeAndTheGivenHeaders) {
    // The Arabic letter puts multi-byte UTF-8 in the body, so the comparison with the received
    // body also shows that no byte was escaped or re-encoded.
    const std::string json = R"({"player":"Bea","score":7,"answers":["a","ب"]})";
    auto request = http.PostJson(server.Url("/report"), json, {{"Authorization", "Bearer t0k3n"}, {"X-Game", "quiz"}});
    Finish(*request);

    EXPECT_FALSE(request->isNetworkError()) << request->error();
    EXPECT_EQ(request->responseCode(), 201);
    EXPECT_EQ(request->text(), "stored");
    // Must be an ASSERT, since the next line indexes the first request.
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto received = server.Requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.path, "/report");
    EXPECT_EQ(received.body, json);
    EXPECT_EQ(received.Header("Content-Type"), "application/json");
    EXPECT_EQ(received.Header("Authorization"), "Bearer t0k3n");
    EXPECT_EQ(received.Header("X-Game"), "quiz");
}

TEST_F(HttpPost, AHeaderThatWouldStartAnotherLineIsRefusedBeforeSending) {
    // A CR LF in the value, a lone LF in the value, a break inside the name, and an empty name:
    // each must be refused on its own.
    const net::HttpHeaders refused[] = {
        {{"X-Game", "quiz\r\nX-Admin: yes"}},
        {{"X-Game", "quiz\nX-Admin: yes"}},
        {{"X-Game: yes\r\nX-Admin", "yes"}},
        {{"", "quiz"}},
    };
    for (const auto& headers : refused) {
        auto request = http.PostJson(server.Url("/report"), "{}", headers);
        EXPECT_TRUE(request->isDone());
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_EQ(request->error(), "Invalid request header");
    }
    // Gives a request that was queued in spite of its error one frame to start before the counts
    // are read.
    loop.Step(1.0 / 60);
    EXPECT_EQ(http.RunningCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpPost, SendsAFormsFieldsInOrderAndItsFiles) {
    // The s suffix keeps the two NUL bytes; a plain literal would end at the first one.
    const std::string picture = "\x89PNG\r\n\x1a\n\0\0raw"s;
    net::HttpForm form;
    // The names are in no sorted order and one value is empty, so sorting the fields or dropping
    // empty ones would fail the test.
    const std::pair<std::string, std::string> fields[] = {
        {"zeta", "last letter first"}, {"name", "Bea"},   {"score", "7"},
        {"city", "الرياض"},            {"empty", ""},     {"alpha", "first letter last"},
    };
    for (const auto& [name, value] : fields) form.AddField(name, value);
    form.AddFile("screenshot", "round 1.png", picture, "image/png");

    auto request = http.PostForm(server.Url("/report"), form);
    Finish(*request);

    EXPECT_FALSE(request->isNetworkError()) << request->error();
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto received = server.Requests()[0];
    EXPECT_EQ(received.method, "POST");
    const std::string contentType = received.Header("Content-Type");
    EXPECT_TRUE(contentType.starts_with("multipart/form-data; boundary=")) << contentType;
    // Six fields and one file; the file was added last, so it sits at index 6.
    ASSERT_EQ(received.parts.size(), 7u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(received.parts[i].name, fields[i].first) << i;
        EXPECT_EQ(received.parts[i].content, fields[i].second) << i;
        EXPECT_EQ(received.parts[i].fileName, "") << i;
    }
    const auto& file = received.parts[6];
    EXPECT_EQ(file.name, "screenshot");
    EXPECT_EQ(file.fileName, "round 1.png");
    EXPECT_EQ(file.contentType, "image/png");
    EXPECT_EQ(file.content, picture);
}

}  // namespace
}  // namespace nettest
