/*
 * Builds zip archives, WAV tones and voice bundles as byte strings, without touching the disk.
 * MakeVoicesBundle makes one clip per list with MakeWav, describes them in a JSON manifest and
 * packs everything with MakeZip.
 */
#include "tests/support/TestArchives.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace testsupport {
namespace {

// Writes the lowest byte first, as WAV requires: 22050 (0x5622) in four bytes becomes 22 56 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string MakeZip(const ArchiveEntries& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip cannot be made");
    // Closing the archive releases its reference to the buffer. This extra one keeps the buffer
    // readable afterwards, until zip_source_free.
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : entries) {
        // The bytes are not copied, so `entries` has to outlive zip_close, which is what reads
        // them.
        zip_source_t* entry = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string out(static_cast<size_t>(size), '\0');
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

std::string MakeWav(double seconds) {
    constexpr uint32_t kRate = 22050;
    const auto samples = static_cast<uint32_t>(seconds * kRate);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes. Half a second is 11025 samples, so 22050
    // data bytes and a size of 22086.
    Put(out, 36 + samples * 2, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        Put(out, static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(2 * M_PI * 440 * i / kRate))), 2);
    return out;
}

std::string MakeVoicesBundle(double seconds, const std::vector<std::string>& empty) {
    const char* lists[] = {"correctAnswerVoices",  "wrongAnswerVoices",  "scorredPerfectVoices",
                           "scorredOkayVoices",    "scorredBadlyVoices", "correctAnswerAfterSeveralWrongVoices",
                           "startGameVoices"};
    ArchiveEntries entries;
    std::string manifest = R"({"holder": "VoicesHolder", "lists": {)";
    bool first = true;
    for (const char* list : lists) {
        // A list left out is absent from the manifest, not present and empty. The comma depends on
        // `first` because the first name may be the one skipped.
        if (std::find(empty.begin(), empty.end(), list) != empty.end()) continue;
        const std::string clip = std::string(list) + ".wav";
        manifest += (first ? "\"" : ", \"") + std::string(list) + "\": [\"" + clip + "\"]";
        first = false;
        entries.emplace_back(clip, MakeWav(seconds));
    }
    manifest += "}}";
    entries.emplace_back("manifest.json", manifest);
    return MakeZip(entries);
}

}  // namespace testsupport
