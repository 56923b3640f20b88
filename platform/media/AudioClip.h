#pragma once
// A sound: its name and length. Decoded samples belong to the audio backend.
#include <string>

namespace media {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

}  // namespace media
