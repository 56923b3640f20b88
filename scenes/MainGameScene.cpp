/*
 * Assembles the main scene in code: a managers object with the game's components, the room views,
 * the canvas with its screens, and the references between them. BuildMainGame runs once from top
 * to bottom, and its order carries meaning: components exist before they are wired, screens before
 * the steps that place or look them up, and lower layers before the ones that cover them. The
 * GameScreens and RegistrationScreens values carry the built parts from one step to the next.
 * Binding the captions closes the build, once the labels are in place.
 */
#include "scenes/MainGameScene.h"

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/net/room/RoomView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "presentation/SFXManager.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/Globals.h"
#include "quiz/PlayerAnswersOngoingStatistics.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "quiz/ScoreCtrl.h"
#include "quiz/Timer.h"
#include "room/ClientManager.h"
#include "room/ServerManager.h"
#include "content/AutoUpdateFromApiCtrl.h"
#include "content/GDRPScreenCtrl.h"
#include "platform/io/BuildSettings.h"
#include "room/LobbyManager.h"
#include "room/RegistrationMngr.h"
#include "room/SaveStatsOffline.h"
#include "room/SplashLoader.h"
#include "scenes/RegistrationScreens.h"
#include "scenes/Artwork.h"
#include "scenes/ChatPanel.h"
#include "scenes/GameScreens.h"
#include "scenes/ModeScreens.h"
#include "scenes/ConsentScreens.h"
#include "scenes/SettingsMenuScreens.h"
#include "scenes/PendingUserControls.h"
#include "content/UITextHolder.h"
#include "scenes/ContentScreens.h"
#include "presentation/ArabicTranslatorCtrl.h"
#include "scenes/TextAndMotion.h"
#include "scenes/OnScreenKeyboard.h"
#include "scenes/LobbyLandscape.h"
#include "scenes/ScreensLandscape.h"
#include "scenes/QuizLayouts.h"
#include "scenes/SceneBehaviours.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundAndTutorial.h"
#include "services/InternalAdsCtrl.h"
#include "scenes/DeviceServices.h"
#include "scenes/AdvertCanvas.h"
#include "services/PostOfflineDataCtrl.h"
#include "services/SendEmailWithAttach.h"
#include "scenes/VoiceChatScreens.h"

namespace scenes {
namespace {

// View ids of the room views, equal on every device.
constexpr int kGameView = 1;
constexpr int kServerView = 2;
constexpr int kClientView = 3;

net::RoomView* AddView(engine::GameObject& object, int id) {
    auto* view = object.AddComponent<net::RoomView>();
    view->viewId = id;
    return view;
}

// The chats sit over the quiz and the room's screens but under the game's overlays and every popup, so
// no modal leaves a chat button live.
void LayerChatUnderOverlays(engine::GameObject& canvas, const GameScreens& screens, const RegistrationScreens& entry) {
    // Works upwards from the registration canvas: ChatCanvas goes right after it, VoiceChat after
    // that, then the rules, end-of-session, bonus and downloading panels. The list is therefore
    // read from bottom to top.
    engine::GameObject* below = entry.registrationCanvas;
    for (engine::GameObject* layer : {canvas.FindChild("ChatCanvas"), canvas.FindChild("VoiceChat"), screens.rulesPanel,
                                      screens.endSessionPanel, screens.bonusPanel, screens.downloadingScreen}) {
        // Each layer is dereferenced, so both chats must have been built under these names before
        // this runs.
        PlaceAfter(*layer, *below);
        below = layer;
    }
}

}  // namespace

void BuildMainGame(engine::Scene&) {
    auto* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<Globals>();
    managers->AddComponent<ui::EventSystem>();
    managers->AddComponent<InternalAdsCtrl>();
    managers->AddComponent<SendEmailWithAttach>();
    managers->AddComponent<PostOfflineDataCtrl>();
    managers->AddComponent<ScoreCtrl>();
    managers->AddComponent<PlayerAnswersOngoingStatistics>();
    auto* content = managers->AddComponent<UpdateAPIManager>();
    auto* loader = managers->AddComponent<QuizLoader>();
    // Set at once because WireRound copies the category pictures from it and BuildModeScreens
    // dereferences it further down.
    loader->categoryTextureRef = Artwork::BuiltInCategories();

    SFXManager& sound = BuildSound(*managers);

    auto* gameObject = engine::GameObject::Create("GameMngr", managers);
    auto* game = gameObject->AddComponent<GameMngr>();
    game->photonView = AddView(*gameObject, kGameView);

    auto* serverObject = engine::GameObject::Create("ServerManager", managers);
    auto* serverView = AddView(*serverObject, kServerView);
    auto* server = serverObject->AddComponent<ServerManager>();
    auto* clientObject = engine::GameObject::Create("ClientManager", managers);
    auto* clientView = AddView(*clientObject, kClientView);
    auto* client = clientObject->AddComponent<ClientManager>();
    clientObject->AddComponent<Timer>();
    // Each side holds the other side's view, so both objects and their views have to exist before
    // these two lines.
    server->clientRoomView = clientView;
    client->serverRoomView = serverView;

    // The campaign loader outlives scene loads, so it sits on a root of its own.
    engine::GameObject::Create("CampaignLoader")->AddComponent<UpdateDataParser>();

    auto* canvasObject = engine::GameObject::Create("MainCanvas");
    canvasObject->AddComponent<ui::Canvas>();
    GameScreens screens = BuildGameScreens(*canvasObject);
    BuildQuizLayouts(screens, *canvasObject, *managers);

    // Round and timer are created after the screens, since WireRound needs all three at once: the
    // components, the built labels and buttons, and the loader with its pictures.
    auto* round = managers->AddComponent<QuizMngr>();
    auto* timer = managers->AddComponent<QuestionTimer>();
    screens.WireRound(*round, *timer, *loader);
    screens.WireSession(*game, *client);
    auto* screen = managers->AddComponent<GameUIMngr>();
    screens.WireScreen(*screen);
    GiveScreenSounds(*screen);
    content->extraDownloadingScreen = screens.downloadingScreen;
    screens.WireVideo(*round);

    auto* lobby = managers->AddComponent<LobbyManager>();
    lobby->gameNameForRoom = io::BuildSettings::Get("gameName", "Quillora");
    // Without a gameName setting the API name keeps the manager's own default, while the room name
    // falls back to the text given above.
    lobby->gameNameForAPIServer = io::BuildSettings::Get("gameName", lobby->gameNameForAPIServer);
    // Just the exact value "B2C" selects B2C; a missing setting or another spelling gives B2B.
    lobby->distributionModel =
        io::BuildSettings::Get("distributionModel") == "B2C" ? DistributionModel::B2C : DistributionModel::B2B;
    auto* consent = managers->AddComponent<GDRPScreenCtrl>();
    auto* splash = managers->AddComponent<SplashLoader>();
    auto* check = managers->AddComponent<AutoUpdateFromApiCtrl>();
    // Hides the header, question screen, progress and bottom block in one step, so the lobby built
    // next does not start with the quiz behind it.
    screens.quizCanvases->SetActive(false);
    // Takes the lobby, consent, splash and client components created above; its result is needed
    // by the settings, content, tutorial, layering and landscape steps below.
    const RegistrationScreens entry = BuildRegistrationScreens(*canvasObject, *lobby, *consent, *splash, *client);
    // Content settings, download screens and consent views.
    BuildSettingsMenuScreens(*canvasObject, *content, *check, entry, *lobby);
    // gdprHolder is dereferenced here, so it must be set by this point.
    BuildConsentScreens(*canvasObject, *lobby->gdprHolder, *consent);
    BuildPendingUserControls(*entry.registrationCanvas, *managers->AddComponent<SaveStatsOffline>());
    // The mode and registration component outlives scene loads, so it sits on a root of its own.
    auto* registration = engine::GameObject::Create("Registration")->AddComponent<RegistrationMngr>();
    // Passes the same built-in category pictures that the round received, so the mode screens and
    // the quiz start from one set.
    BuildModeScreens(*entry.registrationCanvas, *registration, *consent, loader->categoryTextureRef->categorySpriteList);
    registration->serverWaitingCanvas = entry.connectingCanvas;
    // The table is only created here; its entries come from BindCaptions at the end.
    auto* table = managers->AddComponent<UITextHolder>();
    BuildContentScreens(*canvasObject, *content, entry, screens);
    AddTextAndMotion(screens, entry);
    // The score label's parent is the quiz header, so one music button goes there and the other to
    // the registration canvas.
    BuildMusicButtons(sound, *screens.scoreLabel->gameObject().parent(), *entry.registrationCanvas);
    BuildTutorialPanel(*canvasObject, *entry.registrationCanvas, *registration, *content);
    // The room's text chat, over everything else.
    BuildChatPanel(*canvasObject, *managers);
    // The room's voice and text chat, over the text chat's panel.
    BuildVoiceChatScreens(*canvasObject, *managers, *lobby);
    // Runs after both chats, which it finds by name, and before the keyboard, which is added later
    // and so stays above the reordered layers.
    LayerChatUnderOverlays(*canvasObject, screens, entry);
    // The on-screen keyboard, over the chat panel whose field it may type into.
    BuildOnScreenKeyboard(*canvasObject);
    // Landscape placement looks parts up by name, so it waits until the lobby, the settings
    // sub-menu, the mode, tutorial, music and saved-player controls are built.
    PlaceLobbyForLandscape(*canvasObject, entry);
    PlaceScreensForLandscape(*canvasObject, screens);
    FitPortraitScreens(*canvasObject, screens);
    auto* rightToLeft = managers->AddComponent<ArabicTranslatorCtrl>();
    // Naming the main canvas as the root puts the screens built under it within the translator's
    // reach.
    rightToLeft->UIRoots = {canvasObject};
    AddSceneBehaviours(screens, entry, *rightToLeft);
    // The child name must match the one AnswerButtonObject gives its text, because the result of
    // the lookup is used without a test.
    for (auto* button : screens.answerButtons) button->FindChild("AnswerText")->tag = "flipAlingnmentToArabic";
    // Screenshot share from the result screen's Share button, remote settings, push start-up.
    BuildDeviceServices(*managers, *screens.shareButton);
    // In-house adverts over every other screen while one shows.
    BuildAdvertCanvas(*canvasObject, *managers->GetComponent<InternalAdsCtrl>());
    // Stays last: a caption added after this call would be missing from the table and keep the
    // text it was built with.
    BindCaptions(*table);
}

}  // namespace scenes
