/*
 * Keeps SDL textures made from media textures, keyed by the source's address and owned here. Get
 * and Stretched both go through Find, which uploads on first use; Stretched adds copies resized in
 * advance, on software renderers only. StartFrame, called before a frame's drawing, frees what
 * belongs to dead sources and the copies not asked for since its previous call, so returned
 * handles should not be kept across frames.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace render {
namespace {

bool EveryTexelOpaque(const media::Texture& texture) {
    for (size_t alpha = 3; alpha < texture.pixels.size(); alpha += 4)
        if (texture.pixels[alpha] != 255) return false;
    return true;
}

// Within `texels`, which lie inside the texture.
bool EveryTexelOpaque(const media::Texture& texture, const SDL_Rect& texels) {
    // Texel (2, 1) of a texture 10 wide has its alpha at byte (1 × 10 + 2) × 4 + 3 = 51.
    for (int y = texels.y; y < texels.y + texels.h; ++y)
        for (int x = texels.x; x < texels.x + texels.w; ++x)
            if (texture.pixels[(static_cast<size_t>(y) * texture.width + x) * 4 + 3] != 255) return false;
    return true;
}

bool IsSoftware(SDL_Renderer* target) {
    // Zeroed first, so a failed query counts as not software.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target, &info);
    return info.flags & SDL_RENDERER_SOFTWARE;
}

// The texture's pixels as an ARGB8888 surface: a format every SDL renderer takes, and the one its
// software blitters are fastest at.
SDL_Surface* ArgbSurfaceOf(const media::Texture& texture) {
    // This surface borrows the texture's pixels without copying them; the converted one has its
    // own memory and outlives it.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(texture.pixels.data()), texture.width,
                                           texture.height, 32, texture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);  // only reads the pixels
    SDL_FreeSurface(rgba);
    return argb;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* target) : target_(target), software_(IsSoftware(target)) {}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) Free(entry);
}

// Leaves `uploaded` pointing at a destroyed texture, so the caller must overwrite or erase the
// entry, or be destroying the cache.
void TextureCache::Free(Entry& entry) {
    if (entry.uploaded.texture) SDL_DestroyTexture(entry.uploaded.texture);
    // Only copies that were really made are stored, so no null check is needed.
    for (const StretchedCopy& stretch : entry.stretches) SDL_DestroyTexture(stretch.copy.texture);
    entry.stretches.clear();
}

TextureCache::Entry* TextureCache::Find(const std::shared_ptr<media::Texture>& texture) {
    // An existing entry is left as it is; a new address gets an empty one. Entries do not keep
    // their source alive, so an address can come back with a different texture.
    auto [it, added] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    // A dead entry at this address belonged to an earlier texture that was freed.
    if (!added && entry.source.expired()) {
        Free(entry);
        added = true;
    }
    // A failed upload is stored as well, so its error is logged once and not at every draw.
    if (added) entry = {texture, Upload(*texture), {}};
    return &entry;
}

UploadedTexture TextureCache::Get(const std::shared_ptr<media::Texture>& texture) {
    return texture ? Find(texture)->uploaded : UploadedTexture{};
}

UploadedTexture TextureCache::Stretched(const std::shared_ptr<media::Texture>& texture, SDL_Rect texels, int width,
                                        int height) {
    if (!software_ || !texture || width <= 0 || height <= 0 || (texels.w == width && texels.h == height)) return {};
    Entry* entry = Find(texture);
    // A texture that failed to upload may have fewer pixels than its size claims, and the code
    // below reads them by position.
    if (!entry->uploaded.texture) return {};
    const SDL_Rect bounds{0, 0, texture->width, texture->height};
    // Cut before the search, so copies are compared by the texels they really hold: x -2 with
    // width 10 becomes x 0 with width 8.
    if (!SDL_IntersectRect(&texels, &bounds, &texels)) return {};
    for (StretchedCopy& stretch : entry->stretches)
        if (SDL_RectEquals(&stretch.texels, &texels) && stretch.width == width && stretch.height == height) {
            // Keeps the copy through the next StartFrame.
            stretch.drawn = true;
            return stretch.copy;
        }
    // A sprite with clear corners can still have an opaque middle, so the range is scanned when
    // the whole texture is not opaque.
    const UploadedTexture made{MakeStretched(*texture, texels, width, height),
                               entry->uploaded.opaque || EveryTexelOpaque(*texture, texels)};
    // A failed copy is not stored, so the next call tries again.
    if (made.texture) entry->stretches.push_back({texels, width, height, made, true});
    return made;
}

void TextureCache::StartFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.source.expired()) {
            Free(entry);
            it = entries_.erase(it);
            continue;
        }
        // A copy used in frame 1 survives the start of frame 2 and is freed at the start of frame
        // 3 if frame 2 did not use it. Resetting the flags before this step would free every copy.
        std::erase_if(entry.stretches, [](const StretchedCopy& stretch) {
            if (!stretch.drawn) SDL_DestroyTexture(stretch.copy.texture);
            return !stretch.drawn;
        });
        for (StretchedCopy& stretch : entry.stretches) stretch.drawn = false;
        ++it;
    }
}

UploadedTexture TextureCache::Upload(const media::Texture& texture) const {
    // SDL is given a bare pointer and trusts the size, so the byte count must match exactly: 2 × 2
    // texels need 16 bytes.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<size_t>(texture.width) * texture.height * 4) {
        engine::Log::Error("Render: texture '", texture.name, "' has no pixels to draw");
        return {};
    }
    SDL_Surface* pixels = ArgbSurfaceOf(texture);
    SDL_Texture* uploaded = pixels ? SDL_CreateTextureFromSurface(target_, pixels) : nullptr;
    // The SDL texture holds its own copy of the pixels, so the surface can go whether or not the
    // upload worked.
    if (pixels) SDL_FreeSurface(pixels);
    if (!uploaded) {
        engine::Log::Error("Render: cannot upload texture '", texture.name, "' (", texture.width, "x", texture.height,
                           "): ", SDL_GetError());
        return {};
    }
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    return {uploaded, EveryTexelOpaque(texture)};
}

SDL_Texture* TextureCache::MakeStretched(const media::Texture& texture, const SDL_Rect& texels, int width,
                                   int height) const {
    SDL_Surface* source = ArgbSurfaceOf(texture);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    // The stretch needs both surfaces in the same 32-bit format. If any step fails, the result
    // stays null and both surfaces are still freed.
    if (source && stretched && SDL_SoftStretchLinear(source, &texels, stretched, nullptr) == 0)
        made = SDL_CreateTextureFromSurface(target_, stretched);
    if (source) SDL_FreeSurface(source);
    if (stretched) SDL_FreeSurface(stretched);
    return made;
}

}  // namespace render
