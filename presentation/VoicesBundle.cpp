/*
 * Turns the bytes of a voice-over archive into decoded clip lists, or refuses the archive as a
 * whole. Read opens the archive, checks its manifest and hands each known list to ReadList, which
 * decodes the named entries. A single bad entry ends the read, so callers never receive a partly
 * filled result.
 */
#include "presentation/VoicesBundle.h"

#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/io/Json.h"
#include "platform/io/SafeName.h"
#include "platform/media/AssetBundle.h"

namespace VoicesBundle {
namespace {

// An empty array is valid and gives an empty list; nullopt is kept for a value that is not an
// array, a name that is not a string or a clip that cannot be decoded.
std::optional<VoiceClipList> ReadList(const media::AssetBundle& bundle, const nlohmann::ordered_json& names) {
    VoiceClipList clips;
    if (!names.is_array()) return std::nullopt;
    for (const auto& name : names) {
        if (!name.is_string()) return std::nullopt;
        const std::string entry = name.get<std::string>();
        const auto bytes = bundle.Read(entry);
        auto clip = bytes ? media::AudioClip::Decode(*bytes, entry) : nullptr;
        if (!clip) {
            engine::Log::Warning("VOICE bundle clip missing or unreadable: ", io::QuotedForLog(entry));
            return std::nullopt;
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace

std::optional<VoiceClipLists> Read(std::string_view bytes) {
    const auto bundle = media::AssetBundle::Open(bytes);
    const auto manifestText = bundle ? bundle->Read("manifest.json") : std::nullopt;
    const auto manifest = manifestText ? io::ParseJson(*manifestText) : std::nullopt;
    // The object check must precede value(), which throws on other JSON types. A missing holder
    // falls back to a null value, which differs from the expected name and is refused too.
    if (!manifest || !manifest->is_object() || manifest->value("holder", nlohmann::ordered_json()) != "VoicesHolder" ||
        !manifest->contains("lists") || !(*manifest)["lists"].is_object()) {
        engine::Log::Warning("VOICE not a voice-over bundle (no manifest naming the VoicesHolder)");
        return std::nullopt;
    }
    const auto& lists = (*manifest)["lists"];
    VoiceClipLists result;
    // Each manifest name is paired with the member of result it fills; list names outside this
    // table are ignored.
    const std::pair<const char*, VoiceClipList*> slots[] = {
        {"correctAnswerVoices", &result.correctAnswerVoices},
        {"wrongAnswerVoices", &result.wrongAnswerVoices},
        {"scorredPerfectVoices", &result.scorredPerfectVoices},
        {"scorredOkayVoices", &result.scorredOkayVoices},
        {"scorredBadlyVoices", &result.scorredBadlyVoices},
        {"correctAnswerAfterSeveralWrongVoices", &result.correctAnswerAfterSeveralWrongVoices},
        {"startGameVoices", &result.startGameVoices},
    };
    size_t clipCount = 0;
    for (const auto& [name, slot] : slots) {
        if (!lists.contains(name)) continue;
        auto clips = ReadList(*bundle, lists[name]);
        if (!clips) return std::nullopt;
        clipCount += clips->size();
        *slot = std::move(*clips);
    }
    // A manifest with one clip in startGameVoices passes with a count of 1 and six empty lists;
    // one with only empty or missing lists is refused.
    if (clipCount == 0) {
        engine::Log::Warning("VOICE bundle holds no clip");
        return std::nullopt;
    }
    return result;
}

}  // namespace VoicesBundle
