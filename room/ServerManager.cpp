/*
 * Prepares a room's questions, starts the master's game and keeps the progress records of its
 * players. Start loads the question file first and the category names later, and a new campaign or
 * language repeats both. Remote calls registered in Awake bring in the game start, the progress
 * records and the requests of joining players; replies go out through clientRoomView. StartGame
 * holds back until categoriesRead_ is set, then draws the question order and sends it to the room.
 * Records are matched to members by nickname, and a timed sweep drops those of players who left.
 */
#include "room/ServerManager.h"

#include <algorithm>

#include "chat/ChatManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "content/ContentSelection.h"
#include "content/ContentServer.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/io/Prefs.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"
#include "room/FirstQuestionsList.h"
#include "room/LobbyManager.h"
#include "room/PeerRecordLimits.h"
#include "quiz/QuestionCategories.h"
#include "quiz/Timer.h"
#include "quiz/GameMngr.h"
#include "platform/engine/Time.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Json.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/RXMsg.h"
#include "services/PostDataCtrl.h"

engine::Ref<ServerManager> ServerManager::Instance;

namespace {
// Redraws of one position of the order before it takes the next question not yet drawn.
constexpr int kMaxRedraws = 200;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The room member with this join number, or null.
const net::Player* Member(int joinNumber) {
    // The result points into the room client's own player list, so use it at once and do not keep
    // it across frames or room changes.
    const auto& players = net::Room::Client().Players();
    const auto player =
        std::find_if(players.begin(), players.end(), [&](const net::Player& p) { return p.joinNumber == joinNumber; });
    return player == players.end() ? nullptr : &*player;
}
}  // namespace

void ServerManager::Awake() {
    // The second copy leaves here, before any remote call is registered, so its handlers do not
    // compete with those of the kept instance.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    auto* view = GetComponent<net::RoomView>();
    if (!view) return;
    // The sender's number is taken from the call itself and not from the text, which lets the
    // receiver compare the record with the member who sent it.
    view->RegisterRpc("ReceiveUserProgressDataFromClient", net::RpcShape::Texts(1), [this](const net::RpcCall& call) {
        ReceiveUserProgressDataFromClient(call.Text(0), call.senderJoinNumber);
    });
    view->RegisterRpc("ReceiveMainGameLoadFromClient", net::RpcShape::None(),
                      [this](const net::RpcCall& call) { ReceiveMainGameLoadFromClient(call.senderJoinNumber); });
    view->RegisterRpc("SendClientRemainingTime", net::RpcShape::None(), [this](const net::RpcCall&) {
        auto* clientObject = clientRoomView ? &clientRoomView->gameObject() : nullptr;
        auto* timer = clientObject ? clientObject->GetComponent<Timer>() : nullptr;
        // Only the master answers, so a joining player does not get a different time from each
        // device.
        if (timer && net::Room::Client().IsMasterClient()) ForwardClientRemainingTime(timer->remaingTime);
    });
    view->RegisterRpc("SendClientRoomName", net::RpcShape::Texts(1), [this](const net::RpcCall& call) {
        if (!net::Room::Client().IsMasterClient() || !LobbyManager::Instance || !clientRoomView) return;
        // The text received goes back out beside the room name, as the second argument. The
        // broadcast is for the others, so the master's own chat channel is renamed directly below.
        clientRoomView->RPC("ReceiveRoomName", net::RpcTarget::Others, LobbyManager::Instance->CreatedRoomName(),
                              call.Text(0));
        if (ChatManager::Instance) ChatManager::Instance->UpdateChannelName(LobbyManager::Instance->CreatedRoomName());
    });
}

void ServerManager::ForwardClientRemainingTime(float remainingTime) {
    // The cast drops the fraction: 12.9 seconds left are sent as 12.
    if (clientRoomView)
        clientRoomView->RPC("StartTimerAtNewJoinedUser", net::RpcTarget::Others, static_cast<int>(remainingTime));
}

void ServerManager::Start() {
    // The file is read after 1.5 seconds and the categories after 8, so the questions are normally
    // in place when the category names have to be taken from them.
    StartCoroutine(ReadQuestionFile());
    categories_ = StartCoroutine(ReadCategories());
    const auto reread = [this](const std::string&) {
        // Stopping the earlier run keeps two rebuilds from filling the same category lists at
        // once. It also cancels a first read still in its 8-second wait.
        categories_.Stop();
        categories_ = StartCoroutine(RereadForNewSelection());
    };
    UpdateAPIManager::onCampaignChanged.Listen(*this, reread);
    UpdateAPIManager::onLangChanged.Listen(*this, reread);
}

engine::Routine ServerManager::ReadQuestionFile() {
    co_await engine::WaitForSeconds(1.5);
    ReadQuestionFileNow();
}

void ServerManager::ReadQuestionFileNow() {
    auto* manager = UpdateAPIManager::Instance.get();
    const auto path =
        manager ? content::CampaignLanguagePath(manager->quizJsonFilePath, manager->questionFileName) : std::nullopt;
    // Cleared before reading, so a missing or empty file leaves no questions instead of those of
    // the previous selection.
    allQuiz = Quiz();
    // The downloaded file of the selected campaign and language wins; without a path or a file
    // there, the text bundled with the application is used.
    const auto text = path && io::Files::Exists(*path) ? io::Files::ReadAll(*path) : io::Resources::LoadText(pathToRead);
    if (!text || text->empty()) return;
    if (const auto result = io::FromJson(*text, allQuiz); !result)
        engine::Log::Error("Master's question file unreadable: ", result.error);
}

engine::Routine ServerManager::ReadCategories() {
    co_await engine::WaitForSeconds(8);
    co_await ReadCategoryNames();
}

engine::Routine ServerManager::ReadCategoryNames() {
    // Lowered for the whole rebuild, which can span many frames, so that StartGame does not draw
    // from half-filled lists.
    categoriesRead_ = false;
    m_CategoriesNames.clear();
    questionCategoryClass.clear();
    const auto document = UpdateDataParser::Instance ? UpdateDataParser::Instance->campaignsUpdateDataObj() : nullptr;
    // Without campaign data the names come from the questions already loaded, so allQuiz must be
    // read before this runs.
    if (!UpdateAPIManager::Instance || !document || document->campaigns.empty()) {
        m_CategoriesNames = CategoryNamesFirstSeen(allQuiz.questionList);
        categoriesRead_ = true;
        co_return;
    }
    // A running download writes the same files: the rebuild waits for its end.
    co_await engine::WaitWhile([] { return UpdateAPIManager::Instance && UpdateAPIManager::Instance->isDownloadingNow; });
    // The instance can disappear during the wait above, so it is checked again before use.
    if (!UpdateAPIManager::Instance) co_return;
    co_await UpdateAPIManager::Instance->SaveQuestionsToJsonFile(document, false);
    // Fetched anew after the save, since a pointer taken before the suspension could be stale by
    // now.
    const auto* manager = UpdateAPIManager::Instance.get();
    if (manager && io::Prefs::HasKey(content::kSelectedCampaignPrefs)) {
        const auto list = manager->categoriesByCampaigns.find(content::SelectedCampaign());
        if (list != manager->categoriesByCampaigns.end()) questionCategoryClass = list->second;
    }
    for (const auto& category : questionCategoryClass) {
        const std::string name = category.name.value_or("");
        // Empty and repeated names are left out and the order is kept: A, B, A gives A, B.
        // questionCategoryClass still holds all the entries, so the two lists can differ in
        // length.
        if (!name.empty() && std::find(m_CategoriesNames.begin(), m_CategoriesNames.end(), name) == m_CategoriesNames.end())
            m_CategoriesNames.push_back(name);
    }
    categoriesRead_ = true;
}

engine::Routine ServerManager::RereadForNewSelection() {
    co_await engine::WaitForEndOfFrame();  // the pick has stored the whole selection
    // The questions come before the categories, whose fallback reads them.
    ReadQuestionFileNow();
    co_await ReadCategoryNames();
}

void ServerManager::ReceiveMainGameLoadFromClient(int senderJoinNumber) {
    net::RoomClient& room = net::Room::Client();
    // Both conditions are needed: the first makes other devices ignore the call, the second makes
    // the master ignore a start sent by someone else.
    if (!room.IsMasterClient() || senderJoinNumber != room.LocalPlayer().joinNumber) {
        engine::Log::Warning("Game start ignored: only the master starts its own game");
        return;
    }
    // The devices are told to load the game first; the question order follows from StartGame once
    // it is drawn.
    if (clientRoomView) clientRoomView->RPC("LoadGameData", net::RpcTarget::All);
    StartCoroutine(StartGame());
}

engine::Routine ServerManager::StartGame() {
    co_await engine::WaitForSeconds(0.1);
    // An order drawn before the categories are known would be empty and end the game at once.
    co_await engine::WaitUntil([this] { return categoriesRead_; });
    const auto& questions = allQuiz.questionList;
    // One position is drawn per question. With no questions the loop is skipped, so the range
    // below is never built with an upper end of -1, and an empty order is sent.
    maxNumberOfQuestinosToAsk = static_cast<int>(questions.size());
    for (int position = 0; position < maxNumberOfQuestinosToAsk; ++position) {
        // This check also protects the draw below, where size() - 1 of an empty list would wrap
        // round to a huge index.
        if (m_CategoriesNames.empty()) {
            engine::Log::Error("Error: No category found");
            continue;
        }
        const auto& category = m_CategoriesNames[std::uniform_int_distribution<size_t>(0, m_CategoriesNames.size() - 1)(random_)];
        std::uniform_int_distribution<int> pick(0, maxNumberOfQuestinosToAsk - 1);
        int q = pick(random_);
        for (int redraw = 0; questions[q].categoryName != category && Contains(firstTenQuestionsToAsk, q); ++redraw) {
            if (redraw == kMaxRedraws) {
                // After 200 redraws chance is given up and the lowest index not yet in the order
                // is taken: with 0, 1 and 3 drawn, that is 2.
                for (int free = 0; free < maxNumberOfQuestinosToAsk; ++free)
                    if (!Contains(firstTenQuestionsToAsk, free)) {
                        q = free;
                        break;
                    }
                break;
            }
            q = pick(random_);
            // One redraw per frame keeps a long search from freezing the game, at the price of up
            // to 200 frames for one position.
            co_await engine::NextFrame();
        }
        firstTenQuestionsToAsk.push_back(q);
    }
    FirstQuestionsList order{firstTenQuestionsToAsk};
    if (clientRoomView) clientRoomView->RPC("ReceiveListOfFirst", net::RpcTarget::All, io::ToJson(order, false));
}

void ServerManager::ReceiveUserProgressDataFromClient(const std::string& text, int senderJoinNumber) {
    // Parsed into a fresh record, so a text that fails halfway leaves the stored records
    // untouched.
    auto received = std::make_shared<User>();
    if (const auto result = io::FromJson(text, *received, room::PeerRecordOptions()); !result) {
        engine::Log::Warning("Progress record dropped: ", result.error);
        return;
    }
    // A record counts only for the player who sent it.
    const net::Player* sender = Member(senderJoinNumber);
    // The sender's number leads to a nickname, which must equal the name in the record: one named
    // "Ann" sent by the member "Ben" is dropped, as is one whose sender has already left.
    if (!sender || sender->nickName != received->userInternalName) {
        engine::Log::Warning("Progress record of ", received->userInternalName, " dropped: not sent by that player");
        return;
    }
    const auto known = std::find_if(AllUsersDataList.begin(), AllUsersDataList.end(),
                                    [&](const auto& u) { return u->userInternalName == received->userInternalName; });
    // A known player's record is updated in place, so the list keeps one entry per name and
    // holders of the shared pointer see the new values.
    if (known != AllUsersDataList.end())
        (*known)->UpdateData(*received);
    else
        AllUsersDataList.push_back(received);
    // Published after the list is updated, so a listener that reads it finds the new record. The
    // message itself carries no data.
    rx::MessageBroker::Default().Publish(RXMsg::Create(this, MSG_ID::RECEIVE_USER_PROGRESS_DATA_FROM_CLIENT));
    SweepStaleUsers();
}

// Goes from join number to nickname to record, so it is false for a number that no longer belongs
// to a member, even if the record is still held.
bool ServerManager::HoldsRecordOf(int joinNumber) const {
    const net::Player* player = Member(joinNumber);
    return player && std::any_of(AllUsersDataList.begin(), AllUsersDataList.end(),
                       [&](const auto& u) { return u->userInternalName == player->nickName; });
}

void ServerManager::FixedUpdate() { SweepStaleUsers(); }

void ServerManager::SweepStaleUsers() {
    net::RoomClient& room = net::Room::Client();
    // The time limit makes the frequent calls cheap: with a delay of 2, a sweep at time 10 blocks
    // the next until the time is past 12. Outside a room nothing is swept, as an empty player list
    // would make every record look stale.
    if (engine::Time::time() <= nextIterationTime || !room.InRoom()) return;
    const auto& players = room.Players();
    // The loop runs over a copy because erasing from the list would invalidate its iterators. The
    // copied shared pointers also keep each record alive for the log line.
    const auto snapshot = AllUsersDataList;
    for (const auto& record : snapshot) {
        const bool present = std::any_of(players.begin(), players.end(),
                                         [&](const net::Player& p) { return p.nickName == record->userInternalName; });
        if (present) continue;
        const auto first = std::find_if(AllUsersDataList.begin(), AllUsersDataList.end(),
                                        [&](const auto& u) { return u->userInternalName == record->userInternalName; });
        // The record of a player who finished the game stays after they leave; only unfinished
        // ones are removed.
        if (first != AllUsersDataList.end() && !(*first)->isGameOver) {
            engine::Log::Info("Removing the record of ", record->userInternalName, ", who left the room");
            AllUsersDataList.erase(first);
        }
    }
    nextIterationTime = engine::Time::time() + delay;
}

void ServerManager::OnApplicationQuit() {
    // Only the current master passes the room on, and only while another player remains.
    net::RoomClient& room = net::Room::Client();
    // After the game is over the room is not passed on, even by the master.
    if ((GameMngr::Instance && GameMngr::Instance->IsGameOver()) || !room.IsMasterClient()) return;
    if (const auto next = room.NextPlayer()) room.SetMasterClient(next->joinNumber);
    // Pushes out the handover request now, as the application may end before the next regular
    // send.
    room.Flush();
}

std::string ServerManager::sendLinkReport() { return content::ContentServerAddress("/api/v1/session_result"); }

void ServerManager::PostReportData() {
    auto* report = engine::GameObject::Create("PostReportData")->AddComponent<PostDataCtrl>();
    // The reports must be built before POST is called, which is given only the address. The
    // component sits on an object of its own, apart from this manager's.
    report->CreateUserReports();
    report->POST(sendLinkReport());
}
