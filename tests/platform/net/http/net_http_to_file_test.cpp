// A response body streamed to a file: kept whole on success, never half, and the earlier file kept
// when the request fails.
#include <string>

#include "platform/io/Files.h"
#include "tests/platform/net/http/net_http_fixture.h"
#include "tests/support/TempFolders.h"

namespace nettest {
namespace {

// Downloads to a file that already holds "old" and checks what is left on disk afterwards. The
// parameterized test writes the old file, serves one answer, runs the request to its end and
// compares the file with the case's expectation. The abort test stops a request midway instead.
// Both also check that no ".part" file remains beside the target.
class HttpToFile : public HttpFixture {
protected:
    io::TempDir folder{"http-to-file"};
    std::string Target() const { return (folder / "videos" / "0.mp4").string(); }
};

using LocalHttpServer = testsupport::LocalHttpServer;

struct ToFileCase {
    const char* what;
    LocalHttpServer::Answer answer;
    // The limit given to GetToFile: 70000 bytes pass under 100000, while 5000 bytes fail over
    // 4000.
    size_t cap;
    bool fails;
    std::string fileAfter;  // the earlier file is "old"
};

class HttpToFileCases : public HttpToFile, public ::testing::WithParamInterface<ToFileCase> {};

TEST_P(HttpToFileCases, FileHoldsTheWholeBodyOrTheEarlierOne) {
    const ToFileCase& c = GetParam();
    io::Files::WriteAll(Target(), "old");
    server.Serve("/v", c.answer);
    const auto request = http.GetToFile(server.Url("/v"), Target(), c.cap);
    Finish(*request);
    // A case may fail as a network error or as an HTTP error; the table does not say which.
    EXPECT_EQ(request->isNetworkError() || request->isHttpError(), c.fails);
    // A missing file reads as an empty string here, which no case expects, so losing the old file
    // fails too.
    EXPECT_EQ(io::Files::ReadAll(Target()).value_or(""), c.fileAfter);
    EXPECT_TRUE(request->body().empty());  // never held in memory
    EXPECT_FALSE(io::Files::Exists(Target() + ".part"));
}

// The two cases over the cap differ in framing: a chunked answer announces no total length, so the
// excess shows only as the body arrives.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpToFileCases,
    ::testing::Values(ToFileCase{"Stored", {.body = std::string(70000, 'v')}, 100000, false, std::string(70000, 'v')},
                      ToFileCase{"OverTheCapWithALength", {.body = std::string(5000, 'v')}, 4000, true, "old"},
                      ToFileCase{"OverTheCapChunked", {.body = std::string(5000, 'v'), .chunked = true}, 4000, true, "old"},
                      ToFileCase{"ErrorStatus", {.status = 404, .body = "missing"}, 4000, true, "old"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HttpToFile, AbortKeepsTheEarlierFile) {
    io::Files::WriteAll(Target(), "old");
    server.Serve("/slow", {.held = true});
    const auto request = http.GetToFile(server.Url("/slow"), Target(), 1000);
    // The held answer and this wait make sure that Abort meets a request the server has already
    // received.
    UntilReceived(1);
    request->Abort();
    EXPECT_EQ(io::Files::ReadAll(Target()).value_or(""), "old");
    EXPECT_FALSE(io::Files::Exists(Target() + ".part"));
}

}  // namespace
}  // namespace nettest
