#pragma once
// The question round. This part holds the round's loading steps: its own question list, the
// category pictures of the question screen, the explanation switch and the progress entries.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/Sprite.h"
#include "quiz/Quiz.h"

class QuizMngr : public engine::Component {
public:
    static engine::Ref<QuizMngr> Instance;  // a second copy removes its whole object

    std::shared_ptr<Quiz> allQuiz;                                  // the shown question list; none until read
    std::vector<engine::Ref<engine::GameObject>> catgryProgressImages;  // scene data: one entry per category
    std::vector<std::shared_ptr<media::Sprite>> categorySpriteImgs; // scene data: entry i shows category code i + 1
    std::string pathToRead = "Quiz/Questions";

    void Awake() override;

    engine::Routine _LoadFromJson();
    void LoadFromJson();
    void CheckAndLoadDownloadedCategoryImages();
    void GetDescriptionValue();
    void SetProgressCatgryImages();
    bool IsAnswersWithExplanation() const { return isAnswersWithExplanation; }

private:
    bool isAnswersWithExplanation = false;
};
