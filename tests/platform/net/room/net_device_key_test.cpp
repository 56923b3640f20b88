// The device key: made once, kept in the stored settings across starts, made again only when what is stored is
// not a key.
#include <gtest/gtest.h>

#include "platform/io/Prefs.h"
#include "platform/net/room/DeviceKey.h"
#include "tests/support/TempFolders.h"

namespace {

TEST(DeviceKey, IsMadeOnceAndKeptAcrossStarts) {
    io::TempDataFolder folder;
    const std::string key = net::StoredDeviceKey();
    EXPECT_TRUE(net::IsDeviceKey(key)) << key;
    EXPECT_EQ(io::Prefs::GetString(net::kDeviceKeySetting), key);
    io::Prefs::Reload();  // the next start of the game
    EXPECT_EQ(net::StoredDeviceKey(), key);
    EXPECT_NE(net::NewDeviceKey(), net::NewDeviceKey());
}

TEST(DeviceKey, AStoredValueThatIsNoKeyIsReplaced) {
    io::TempDataFolder folder;
    for (const char* stored : {"", "short", "0123456789abcdef!", "0123456789 abcdef"}) {
        SCOPED_TRACE(stored);
        io::Prefs::SetString(net::kDeviceKeySetting, stored);
        const std::string key = net::StoredDeviceKey();
        EXPECT_TRUE(net::IsDeviceKey(key));
        EXPECT_EQ(io::Prefs::GetString(net::kDeviceKeySetting), key);
    }
}

}  // namespace
