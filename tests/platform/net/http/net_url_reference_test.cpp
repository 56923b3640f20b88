// Relative references resolved against a base address by the standard rules.
#include <gtest/gtest.h>

#include "platform/net/http/UrlReference.h"

namespace {

// Runs a table of base and reference pairs through the resolver and compares each result, where an
// empty optional stands for a base that cannot be used.
TEST(UrlReference, ResolvesByTheStandardRules) {
    // A trailing slash decides what is kept: "/voices/spring/" keeps "spring", while
    // "/voices/spring" loses its last segment and gives "/voices/ru/voices". A query on the base
    // is dropped.
    struct Case {
        const char* base;
        const char* reference;
        std::optional<std::string> resolved;
    } cases[] = {
        {"https://cdn.example/voices/spring/", "ru/voices", "https://cdn.example/voices/spring/ru/voices"},
        {"https://cdn.example/voices/spring", "ru/voices", "https://cdn.example/voices/ru/voices"},
        {"https://cdn.example", "en/voices", "https://cdn.example/en/voices"},
        {"http://127.0.0.1:8080/a/b/?x=1", "en/voices", "http://127.0.0.1:8080/a/b/en/voices"},
        {"", "ru/voices", std::nullopt},
        {"not an address", "ru/voices", std::nullopt},
        {"http://[::1", "ru/voices", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(net::ResolveUrlReference(c.base, c.reference), c.resolved) << c.base;
}

}  // namespace
