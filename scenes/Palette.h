#pragma once
// The colours of the game's interface.
#include "platform/media/Color.h"

namespace scenes::palette {

inline const media::Color kNight{0.07f, 0.11f, 0.24f, 1};  // backgrounds
inline const media::Color kInk{0.12f, 0.14f, 0.2f, 1};     // text on light panels
inline const media::Color kWhite{1, 1, 1, 1};
inline const media::Color kGold{0.98f, 0.76f, 0.18f, 1};   // scores, titles, main buttons
inline const media::Color kSky{0.27f, 0.52f, 0.93f, 1};    // letters, secondary buttons
inline const media::Color kGreen{0.2f, 0.7f, 0.35f, 1};    // right answers
inline const media::Color kRed{0.86f, 0.26f, 0.24f, 1};    // wrong answers, leaving
inline const media::Color kShade{0, 0, 0, 0.72f};          // dimming behind popups

}  // namespace scenes::palette
