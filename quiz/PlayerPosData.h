#pragma once
// One leaderboard row; screens show the score truncated to a whole number.
#include <string>

struct PlayerPosData {
    int playerPos = 0;  // 0-based place
    std::string playerName;
    float playerScores = 0;

    PlayerPosData() = default;
    PlayerPosData(std::string playerName, float playerScores)
        : playerName(std::move(playerName)), playerScores(playerScores) {}
    PlayerPosData(int playerPos, std::string playerName, float playerScores)
        : playerPos(playerPos), playerName(std::move(playerName)), playerScores(playerScores) {}
};
