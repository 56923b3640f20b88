/*
 * Packs a colour list into one text setting and unpacks it again. Writing goes from floats to
 * bytes to Base64; reading reverses this and checks length and type byte before any float is read.
 */
#include "wheelgame/StoredArrays.h"

#include <bit>
#include <cstdint>
#include <string>

#include "platform/engine/Log.h"
#include "platform/io/Prefs.h"
#include "platform/text/Base64.h"

namespace Quenloft::Trundora {
namespace {

constexpr uint8_t kColorArrayType = 7;
constexpr const char* kColorArrayTypeName = "Color";
constexpr size_t kBytesPerColor = 16;

void AppendFloat(std::string& bytes, float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    // Lowest byte first: 1.0f has the bits 3F800000 and is appended as 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(bits >> shift & 0xFF);
}

float ReadFloat(std::string_view bytes, size_t at) {
    uint32_t bits = 0;
    // Starts at the highest byte, which is stored last. The cast to uint8_t stops a byte of 80 or
    // more from being sign-extended over the bits already gathered.
    for (int k = 3; k >= 0; --k) bits = bits << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(k)]);
    return std::bit_cast<float>(bits);
}

}  // namespace

void StoredArrays::SetColorArray(std::string_view key, const std::vector<media::Color>& colors) {
    std::string bytes(1, static_cast<char>(kColorArrayType));
    for (const auto& c : colors)
        for (float channel : {c.r, c.g, c.b, c.a}) AppendFloat(bytes, channel);
    io::Prefs::SetString(key, text::EncodeBase64(bytes));
}

std::vector<media::Color> StoredArrays::GetColorArray(std::string_view key) {
    if (!io::Prefs::HasKey(key)) return {};
    const auto bytes = text::DecodeBase64(io::Prefs::GetString(key));
    // Two colours make 1 + 2 * 16 = 33 bytes. A lone type byte passes and yields an empty list.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % kBytesPerColor != 0) {
        engine::Log::Error("Corrupt preference file for ", key);
        return {};
    }
    if (static_cast<uint8_t>((*bytes)[0]) != kColorArrayType) {
        engine::Log::Error(key, " is not a ", kColorArrayTypeName, " array");
        return {};
    }
    std::vector<media::Color> colors;
    for (size_t at = 1; at < bytes->size(); at += kBytesPerColor)
        colors.push_back({ReadFloat(*bytes, at), ReadFloat(*bytes, at + 4), ReadFloat(*bytes, at + 8),
                          ReadFloat(*bytes, at + 12)});
    return colors;
}

}  // namespace Quenloft::Trundora
