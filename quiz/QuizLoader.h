#pragma once
// Loads, for the selected campaign and language, the question list, the category icon list and the
// progress entries, then starts the question round's own loading steps.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "quiz/CategoryTextureHolder.h"
#include "quiz/CategoryTextureObj.h"
#include "quiz/Quiz.h"

class QuizLoader : public engine::Component {
public:
    static engine::Ref<QuizLoader> Instance;  // a second copy removes its whole object

    std::shared_ptr<CategoryTextureObj> categoryTextureRef;  // the built-in category pictures (scene data)
    CategoryTextureHolder categoryTexture;                   // the category icon list
    Quiz quiz;                                               // the loader's question list

    void Awake() override;

    engine::Routine ReadQuestionDataFromJsonFiles();
    engine::Routine ReadQuestionsFromJson();
    engine::Routine LoadCategoryTexturesFromJson();

private:
    void AddBuiltInCategoryIcons();

    std::string defaultQuestionsJsonFilePath = "Quiz/DefaultQuestions";
    int imgCounter = 0;
};
