#pragma once
// The colours of the game's interface.
#include "platform/media/Color.h"

namespace scenes::palette {

inline const media::Color kNight{0.07f, 0.11f, 0.24f, 1};  // backgrounds
inline const media::Color kInk{0.12f, 0.14f, 0.2f, 1};     // text on light panels
inline const media::Color kWhite{1, 1, 1, 1};
inline const media::Color kGold{0.98f, 0.76f, 0.18f, 1};   // scores, titles, main buttons
inline const media::Color kSky{0.2f, 0.44f, 0.85f, 1};     // letters, secondary buttons (white text reads on it)
inline const media::Color kGreen{0.2f, 0.7f, 0.35f, 1};    // right answers
inline const media::Color kRed{0.8f, 0.22f, 0.2f, 1};      // wrong answers, leaving (white text reads on it)
inline const media::Color kAlert{1, 0.55f, 0.5f, 1};       // error messages on the dark backgrounds
inline const media::Color kShade{0, 0, 0, 0.72f};          // dimming behind popups

// White or ink, whichever reads better on `background`.
inline media::Color CaptionOn(media::Color background) {
    return media::ContrastRatio(kWhite, background) >= media::ContrastRatio(kInk, background) ? kWhite : kInk;
}

}  // namespace scenes::palette
