#pragma once
// One question in one language, as the question file holds it.
#include <memory>
#include <string>
#include <vector>

#include "platform/io/JsonNullField.h"
#include "platform/media/Sprite.h"
#include "quiz/Answer.h"

struct AudioClip;

struct Question {
    int id = 0;                    // the content server's question id
    std::string question;
    int index = 0;
    int categoryID = 0;            // the content server's category id
    std::string categoryName;
    int typeIndex = 0;             // the category code
    std::string catgryCode;        // typeIndex as decimal text
    std::vector<Answer> answers;
    std::shared_ptr<AudioClip> audio;                 // never set; null in files
    std::string videoPath;
    std::string spritePath;
    std::shared_ptr<media::Sprite> quest_sprite;      // decoded at run time; null in files
    int rightAnswer = 0;
    float bonus = 0;
    float time = 0;

    template <class V> void Fields(V& v) {
        io::NullField runtimeOnly;
        v("id", id);
        v("question", question);
        v("index", index);
        v("categoryID", categoryID);
        v("categoryName", categoryName);
        v("typeIndex", typeIndex);
        v("catgryCode", catgryCode);
        v("answers", answers);
        v("audio", runtimeOnly);
        v("videoPath", videoPath);
        v("spritePath", spritePath);
        v("quest_sprite", runtimeOnly);
        v("rightAnswer", rightAnswer);
        v("bonus", bonus);
        v("time", time);
    }
};
