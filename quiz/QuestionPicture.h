#pragma once
// Reads a question or category picture file into a sprite of the whole picture (centre pivot,
// 100 texels per unit); none, with the cause logged, when the file is missing or will not decode.
#include <memory>
#include <string>

#include "platform/media/Sprite.h"

std::shared_ptr<media::Sprite> LoadQuestionPicture(const std::string& path);
