#pragma once
// One category of the question round's category list.
#include <string>

#include "quiz/ScanTexture.h"

struct Category {
    std::string headerName;
    int ansVal = 0;                 // 1 after a correct answer, 2 after a wrong or timed-out one
    int rewardPoints = 0;
    int visitedCount = 0;
    int categoryScores = 0;
    int noOfCorrectAnswers = 0;
    int categoryScannedCount = 0;
    int categoryCompletedTimes = 0;
    int categoryCorrectAnswerCount = 0;
    int categorybeforeMultiplierScore = 0;
    bool scanResult = false;
    bool isCategoryCompleted = false;
    ScanTexture catgryScanTextureDetails;
};
