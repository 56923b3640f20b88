/*
 * Turns an identifier into a text, taking it from the live UITextHolder when there is one and from
 * the built-in table otherwise. The text files carry no identifiers, so the position in the list
 * below is what ties a text to its name. UITextHolder itself falls back to BuiltInInterfaceText,
 * which therefore must never go through InterfaceText or the holder, or the two would call each
 * other without end.
 */
#include "content/InterfaceText.h"

#include <algorithm>

#include "content/UIInterfaceText.h"
#include "content/UITextHolder.h"
#include "platform/engine/Log.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"

namespace content {

const std::vector<std::string>& InterfaceTextIdentifiers() {
    // Counted from 0, "downloadingUpdatesText" is 2 and "downldUITxt" is 3. An entry inserted
    // before them would make "downloadingUpdatesText" read textContent[3], the text meant for
    // "downldUITxt", and shift every later one likewise.
    static const std::vector<std::string> identifiers = {
        "readPrivacyTxt", "campaignLoadedTxt", "downloadingUpdatesText", "downldUITxt", "downldCharacterTxt",
        "downldTipsTxt", "downldQuestionsTxt", "downldUIImagesTxt", "downldFinishedTxt", "downloadCompletePopupTxt",
        "setDefaultDataPopupTxt", "updateFailedTxt", "downloadAgainTxt", "managerRewardEmail",
        "waitingForServerResponse",
        // Start-up, registration and the room's lobby.
        "gameTitleTxt", "gameSubtitleTxt", "quizModeBtnTxt", "picturesModeBtnTxt", "nameHintTxt", "emailHintTxt",
        "divisionHintTxt", "invalidEmailTxt", "playBtnTxt", "playersInRoomTxt", "waitForPlayersTxt",
        "startGameBtnTxt", "leaveBtnTxt", "connectingTxt", "noInternetTxt", "dataMissingTxt", "joinFailedTxt",
        "roomFullTxt", "connectionLostTxt", "disconnectedTxt", "restartBtnTxt", "savedFormTxt", "yesBtnTxt",
        "newPlayerBtnTxt", "askStartGameTxt", "startBtnTxt", "waitBtnTxt", "connectingToServerTxt",
        "quizRegistrationTxt", "ageHintTxt", "registerBtnTxt", "waitingApprovalTxt", "backBtnTxt",
        "termsBtnTxt", "privacyBtnTxt", "closeBtnTxt", "savePendingBtnTxt", "sendPendingBtnTxt",
        // The game screens and the bonus wheel.
        "newGameBtnTxt", "shareBtnTxt", "quitBtnTxt", "finalScoreTxt", "leaderboardTxt", "rulesTxt",
        "preparingQuestionsTxt", "answerLetterATxt", "answerLetterBTxt", "answerLetterCTxt", "answerLetterDTxt",
        "bonusWheelTitleTxt", "spinBtnTxt", "spinInfoTxt", "yourDetailsTxt", "prizeNameHintTxt", "mobileHintTxt",
        "musicBtnTxt", "roundTutorialTxt", "soundOnBtnTxt", "soundOffBtnTxt", "tutorialBtnTxt",
        // Content settings and downloads.
        "contentViewTitleTxt", "campaignCaptionTxt", "languageCaptionTxt", "contentBtnTxt", "updateBtnTxt",
        "contentSettingsTxt", "selectContentTxt", "updateContentBtnTxt", "resetDefaultBtnTxt",
        "downloadConfirmTxt", "downloadBtnTxt", "notNowBtnTxt", "retryBtnTxt", "newContentFoundTxt",
        "updateNowBtnTxt", "serverErrorStatusTxt", "noCampaignTxt", "noCampaignErrorTxt", "noQuestionsErrorTxt",
        "incompleteDownloadErrorTxt", "serverErrorTxt",
        // Chat, voice chat and the on-screen keyboard.
        "chatBtnTxt", "messageHintTxt", "sendBtnTxt", "playerJoinedChatTxt", "matchHostedTxt", "matchEndedTxt",
        "microphoneTxt", "speakerTxt", "onTxt", "offTxt", "voiceChatTitleTxt", "textChatTitleTxt",
        "leaveVoiceChatBtnTxt", "hostMatchBtnTxt", "joinMatchBtnTxt", "voiceLoginTxt", "voiceBtnTxt", "textBtnTxt",
        "headsetNoteTxt", "okBtnTxt", "keyboardTxt", "doneBtnTxt", "spaceKeyTxt", "eraseKeyTxt",
        // The colour-wheel game.
        "previousBtnTxt", "nextBtnTxt",
        // What the player form still needs when Play takes no tap: "{0}" is the list of what is missing.
        "stillNeededTxt", "listAndTxt", "needNameTxt", "needEmailTxt", "needDivisionTxt", "needConsentTxt",
        // The settings menu's line while no content server is set.
        "noContentServerTxt",
        // The hint list's separator before its other items; the room's host pointer; the music switch,
        // stored on or muted; the round tutorial's button.
        "listCommaTxt", "hostPointerTxt", "muteMusicBtnTxt", "musicMutedTxt", "howToPlayBtnTxt"};
    // The list is built at the first call and lives until the program ends, so callers may keep
    // the reference.
    return identifiers;
}

std::string BuiltInInterfaceText(const std::string& identifier) {
    // Loaded and parsed at the first call only. A failure is logged once and not retried; with the
    // resource missing the table stays empty, and every lookup for the rest of the run yields an
    // empty text.
    static const UIInterfaceText builtIn = [] {
        UIInterfaceText texts;
        const auto text = io::Resources::LoadText("Quiz/UIText");
        if (!text || !io::FromJson(*text, texts)) engine::Log::Error("Built-in interface texts missing or unreadable");
        return texts;
    }();
    const auto& identifiers = InterfaceTextIdentifiers();
    const auto at = std::find(identifiers.begin(), identifiers.end(), identifier);
    // An unlisted identifier leaves `at` at the end, so index equals identifiers.size(). The
    // bounds check below turns that into an empty text as long as the table holds no more texts
    // than there are identifiers; a surplus text would be returned for any unknown name. The same
    // check covers a table that is too short, and a null entry also reads as empty.
    const auto index = static_cast<size_t>(at - identifiers.begin());
    return index < builtIn.textContent.size() ? builtIn.textContent[index].value_or("") : "";
}

// The holder already falls back to the built-in text for an entry without a loaded one, so no
// second fallback is needed here. The other branch serves calls made while no holder exists.
std::string InterfaceText(const std::string& identifier) {
    return UITextHolder::Instance ? UITextHolder::Instance->GetUITextByIndentifier(identifier)
                                  : BuiltInInterfaceText(identifier);
}

std::string InterfaceText(const std::string& identifier, const std::string& value) {
    const std::string text = InterfaceText(identifier);
    std::string filled;
    size_t from = 0;
    // Searches the original text, never the filled one, so a value that itself contains "{0}" is
    // inserted as it is and cannot keep the loop running. With "Hi {0}, {0}!" and "Ann", the first
    // match at 3 adds "Hi Ann" and sets from to 6, the second at 8 adds ", Ann" and sets it to 11,
    // and the tail adds "!".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", from)) {
        filled.append(text, from, at - from).append(value);
        from = at + 3;
    }
    // Without a placeholder from is still 0, so the whole text is returned unchanged. When the
    // text ends in "{0}", from equals its length and nothing is added.
    return filled.append(text, from);
}

}  // namespace content
