// GET requests against a local server: text, bytes, pictures, redirects, and how failures read.
#include <string>
#include <vector>

#include "platform/media/ImageCodec.h"
#include "tests/platform/net/http/net_http_fixture.h"

namespace nettest {
namespace {

using namespace std::string_literals;

// Fetches from a local server over loopback and checks what a finished request reports. A test
// serves a path, starts a request, steps the loop with Finish and then reads the result, because a
// request moves on only as frames run. Failures come in two separate kinds: a network error has a
// fixed text and no body, while an HTTP error has the status line as its text and keeps the body.
// ExpectNetworkError checks the first kind for the tests that need it. Time and size caps are set
// through build settings, which the fixture resets at its end.
class HttpGet : public HttpFixture {};

void ExpectNetworkError(const net::HttpRequest& request, const std::string& error) {
    EXPECT_TRUE(request.isNetworkError()) << request.url();
    EXPECT_FALSE(request.isHttpError()) << request.url();
    EXPECT_EQ(request.error(), error) << request.url();
    EXPECT_EQ(request.error().find("Error"), std::string::npos) << request.error();
    // The body must be empty even when bytes had already arrived before the failure, as with a
    // chunked body that passes the size cap.
    EXPECT_TRUE(request.body().empty()) << request.url();
}

TEST_F(HttpGet, ReturnsTheBodyAsTextAndAsBytes) {
    // The s suffix keeps the zero byte and what follows it: the string has 12 bytes, where a plain
    // literal would end after "quiz".
    const std::string bytes = "quiz\0\xff\x01 data"s;
    server.Serve("/questions", {.body = bytes, .contentType = "application/octet-stream"});

    auto request = http.Get(server.Url("/questions"));
    EXPECT_FALSE(request->isDone()) << "a request runs in later frames, not inside the call";
    Finish(*request);

    EXPECT_FALSE(request->isNetworkError());
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), bytes);
    EXPECT_EQ(request->body(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].path, "/questions");
    EXPECT_EQ(http.RunningCount(), 0u);
}

TEST_F(HttpGet, DecodesAPictureAndRefusesBytesThatAreNone) {
    media::Texture picture(2, 3);
    // Walks the picture row by row, two pixels wide, so i = 5 lands on (1, 2) with red 200 and
    // blue 250. No two pixels are alike, so swapped rows or columns would show.
    for (int i = 0; i < 6; ++i) picture.SetPixel(i % 2, i / 2, {uint8_t(40 * i), 200, uint8_t(255 - i), 255});
    const auto png = media::EncodePng(picture);
    server.Serve("/flag.png", {.body = std::string(png.begin(), png.end()), .contentType = "image/png"});
    server.Serve("/not-a-picture", {.body = "<html></html>", .contentType = "text/html"});

    auto good = http.GetTexture(server.Url("/flag.png"));
    auto bad = http.GetTexture(server.Url("/not-a-picture"));
    Finish(*good);
    Finish(*bad);

    ASSERT_NE(good->texture(), nullptr);
    EXPECT_EQ(good->texture()->width, 2);
    EXPECT_EQ(good->texture()->height, 3);
    EXPECT_EQ(good->texture()->pixels, picture.pixels);
    EXPECT_EQ(bad->texture(), nullptr);
    // The transfer itself succeeded, so bytes that are no picture give a null texture and a log
    // line naming the url, not a network error.
    EXPECT_FALSE(bad->isNetworkError());
    EXPECT_TRUE(log.Contains("not-a-picture"));
}

TEST_F(HttpGet, AnErrorStatusReadsAsItsStatusLineAndKeepsTheBody) {
    server.Serve("/broken", {.status = 500, .body = "stack trace"});
    struct Case {
        std::string path;
        long code;
        std::string error;
    };
    // The path /missing is not set up, so its 404 comes from the server's own answer for unknown
    // paths, which has a body too.
    const Case cases[] = {
        {"/broken", 500, "HTTP/1.1 500 Internal Server Error"},
        {"/missing", 404, "HTTP/1.1 404 Not Found"},
    };
    for (const auto& c : cases) {
        auto request = http.Get(server.Url(c.path));
        Finish(*request);
        EXPECT_TRUE(request->isHttpError()) << c.path;
        EXPECT_FALSE(request->isNetworkError()) << c.path;
        EXPECT_EQ(request->responseCode(), c.code) << c.path;
        EXPECT_EQ(request->error(), c.error);
        EXPECT_FALSE(request->body().empty()) << c.path;
    }
}

TEST_F(HttpGet, AShutServerIsACannotConnectNetworkError) {
    // The url is taken while the server is still up, so it names an address that was being
    // listened on until the shutdown.
    const std::string url = server.Url("/questions");
    server.Shut();
    auto request = http.Get(url);
    Finish(*request);
    ExpectNetworkError(*request, "Cannot connect to destination host");
}

TEST_F(HttpGet, AnAnswerSlowerThanTheTimeCapIsARequestTimeout) {
    io::BuildSettings::Override("http.timeoutSeconds", "0.2");
    // The answer is held back, so it is the cap of 0.2 seconds that ends the request.
    server.Serve("/slow", {.held = true});
    auto request = http.Get(server.Url("/slow"));
    Finish(*request);
    ExpectNetworkError(*request, "Request timeout");
}

TEST_F(HttpGet, BodiesLargerThanTheCapFailWithOrWithoutAnAnnouncedLength) {
    io::BuildSettings::Override("http.maxBodyBytes", "1024");
    struct Case {
        size_t size;
        bool chunked;
        bool accepted;
    };
    // The cap itself is still accepted: 1024 bytes pass and 1025 fail. A chunked answer announces
    // no length, so its size shows only as the bytes come in, and both ways must end in the same
    // error.
    const Case cases[] = {{1024, false, true}, {1025, false, false}, {1024, true, true}, {1025, true, false}};
    for (const auto& c : cases) {
        const std::string path = "/body-" + std::to_string(c.size) + (c.chunked ? "-chunked" : "");
        server.Serve(path, {.body = std::string(c.size, 'q'), .chunked = c.chunked});
        auto request = http.Get(server.Url(path));
        Finish(*request);
        if (c.accepted) {
            EXPECT_FALSE(request->isNetworkError()) << path << ": " << request->error();
            EXPECT_EQ(request->body().size(), c.size) << path;
        } else {
            ExpectNetworkError(*request, "Response body is larger than the size limit");
        }
    }
}

TEST_F(HttpGet, FollowsRedirectsOnlyToHttpAndHttps) {
    server.Serve("/questions", {.body = "first question"});
    struct Case {
        std::string location;
        std::string error;  // empty: followed
    };
    const Case cases[] = {
        {server.Url("/questions"), ""},
        {"ftp://127.0.0.1/questions", "Unsupported protocol"},
        {"file:///etc/passwd", "Unsupported protocol"},
    };
    for (const auto& c : cases) {
        // Every pass serves the same path again with the next Location, so only the redirect's
        // target differs between the cases.
        server.Serve("/moved", {.status = 302, .headers = {{"Location", c.location}}});
        auto request = http.Get(server.Url("/moved"));
        Finish(*request);
        if (c.error.empty()) {
            EXPECT_FALSE(request->isNetworkError()) << request->error();
            EXPECT_EQ(request->text(), "first question");
        } else {
            ExpectNetworkError(*request, c.error);
        }
    }
}

TEST_F(HttpGet, AUrlOfAnotherSchemeIsRefused) {
    // The scheme is checked on the first url as well, not just on the target of a redirect.
    auto request = http.Get("file:///etc/passwd");
    Finish(*request);
    ExpectNetworkError(*request, "Unsupported protocol");
}

}  // namespace
}  // namespace nettest
