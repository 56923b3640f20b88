#pragma once
// A device's proof, when it connects again, that it is the device that holds a nick name: a random key made once
// and kept in the stored settings, presented in Hello and nowhere else. The room service compares keys and never
// logs, shows or sends one.
#include <cstddef>
#include <string>
#include <string_view>

namespace net {

inline constexpr size_t kMinDeviceKeyLength = 16;
inline constexpr size_t kMaxDeviceKeyLength = 64;
inline constexpr std::string_view kDeviceKeySetting = "roomDeviceKey";

// kMinDeviceKeyLength to kMaxDeviceKeyLength ASCII letters, digits, '-' or '_'.
bool IsDeviceKey(std::string_view key);
// Compared in constant time, so a guesser learns nothing from how fast a refusal comes.
bool SameDeviceKey(std::string_view a, std::string_view b);
// 32 random hex digits.
std::string NewDeviceKey();
// The key of the stored settings (kDeviceKeySetting): made and stored at the first call, or when what is stored
// is not a key.
std::string StoredDeviceKey();

}  // namespace net
