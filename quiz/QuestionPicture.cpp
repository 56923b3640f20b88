/*
 * Passes on the loader's sprite and logs its error code: a missing file as information, an
 * undecodable one as an error.
 */
#include "quiz/QuestionPicture.h"

#include "platform/engine/Log.h"
#include "platform/media/PictureFile.h"

std::shared_ptr<media::Sprite> LoadQuestionPicture(const std::string& path) {
    media::PictureFileError error = media::PictureFileError::None;
    auto sprite = media::LoadSpriteFromFile(path, &error);
    if (error == media::PictureFileError::Missing) engine::Log::Info("file doesnt exist SetStoredTexToUI_IMG");
    if (error == media::PictureFileError::Undecodable) engine::Log::Error("Loading of question image error");
    return sprite;
}
