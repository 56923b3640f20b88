#pragma once
// The quiz-server side of the room. Every device keeps the progress list of all players here; the
// master also serves the quiz (question order, report trigger).
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/net/room/RoomView.h"
#include "content/CategoryAPI.h"
#include "quiz/Quiz.h"
#include "quiz/User.h"

class ServerManager : public engine::Component {
public:
    static engine::Ref<ServerManager> Instance;  // a second copy removes only itself

    engine::Ref<net::RoomView> clientRoomView;          // scene data: the client endpoint's view
    std::vector<std::shared_ptr<User>> AllUsersDataList;  // one record per player, keyed by nick name
    Quiz allQuiz;                                         // the list the order is drawn from
    std::vector<CategoryAPI> questionCategoryClass;       // the selected campaign's categories
    std::vector<std::string> m_CategoriesNames;           // distinct category names, first seen first

    ServerManager() = default;
    ServerManager(const ServerManager&) = delete;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationQuit() override;

    // Draws a question order and sends it to every device; waits until the categories are known.
    engine::Routine StartGame();

    // Sends the master's remaining wait, in whole seconds, to every other device.
    void ForwardClientRemainingTime(float remainingTime);
    // A player's progress record, as indented JSON, from the stamped sender.
    void ReceiveUserProgressDataFromClient(const std::string& text, int senderJoinNumber);
    // The list holds a record of the room member with this join number.
    bool HoldsRecordOf(int joinNumber) const;
    // Creates the report object and has it build and post the session report.
    void PostReportData();
    // The content server's session report endpoint (its base address is a build setting).
    static std::string sendLinkReport();

private:
    // Removes the records of players who left the room before their game was over (when due).
    void SweepStaleUsers();
    engine::Routine ReadQuestionFile();
    void ReadQuestionFileNow();
    engine::Routine ReadCategories();
    // The selected campaign's category names from the held campaigns document, whose per-campaign lists the
    // question writer rebuilds (a normal, not forced, update); without a document, the question file's names.
    engine::Routine ReadCategoryNames();
    // A campaign or language pick: both lists are read again for the new selection.
    engine::Routine RereadForNewSelection();
    void ReceiveMainGameLoadFromClient(int senderJoinNumber);

    std::string pathToRead = "Quiz/Question";
    std::vector<int> firstTenQuestionsToAsk;
    int maxNumberOfQuestinosToAsk = 10;
    bool categoriesRead_ = false;
    engine::RoutineHandle categories_;  // the routine reading the category names
    float delay = 10;                 // seconds between two sweeps
    float nextIterationTime = 20;     // physics time from which the next sweep is due
    std::mt19937 random_{std::random_device{}()};
};
