#pragma once
// SDL textures made from media textures, uploaded once and kept while the media texture lives, so a
// frame draws without re-uploading. Pixels changed after the first draw are not seen.
// SDL's software renderer blends a scaled copy several times slower than an unscaled one, so there a
// picture drawn at another size is also kept stretched (filtered) to that size while it is drawn.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/media/Texture.h"

namespace render {

struct UploadedTexture {
    SDL_Texture* texture = nullptr;  // null: SDL refused it
    bool opaque = false;             // every texel fully opaque: may be copied without blending
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* target);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture of `texture`, uploaded on first use; a null one (logged once) if SDL refuses it.
    UploadedTexture Get(const std::shared_ptr<media::Texture>& texture);
    // On the software renderer, the `texels` of `texture` stretched to `width` × `height` pixels, made
    // on first use, opaque when those texels are. None where the texels already have that size, on a GPU
    // target, or if SDL refuses.
    UploadedTexture Stretched(const std::shared_ptr<media::Texture>& texture, SDL_Rect texels, int width, int height);
    // Once a frame, before drawing: frees the textures whose media texture is gone, and the stretched
    // copies not drawn since the last call.
    void StartFrame();

private:
    struct StretchedCopy {
        SDL_Rect texels;
        int width, height;
        UploadedTexture copy;
        bool drawn;
    };
    struct Entry {
        std::weak_ptr<media::Texture> source;
        UploadedTexture uploaded;
        std::vector<StretchedCopy> stretches;
    };
    Entry* Find(const std::shared_ptr<media::Texture>& texture);
    UploadedTexture Upload(const media::Texture& texture) const;
    SDL_Texture* MakeStretched(const media::Texture& texture, const SDL_Rect& texels, int width, int height) const;
    static void Free(Entry& entry);

    SDL_Renderer* target_;
    bool software_;
    std::unordered_map<const media::Texture*, Entry> entries_;
};

}  // namespace render
