/*
 * Supplies tests with Arabic content for a campaign named "Sahara". One function writes its
 * question file and selects the campaign and the language "ar" in the preferences; another turns a
 * map of interface texts into the text file of the same campaign and language, and a third
 * provides a ready map for it. Both writers build their paths below the given folder from "Sahara"
 * and "ar", so these names have to stay the same in the paths and in the selection. Writing the
 * interface texts selects nothing, so a test that needs the selection has to make it itself or
 * write the questions too.
 */
#include "tests/support/ArabicCampaign.h"

#include "content/InterfaceText.h"
#include "content/UIInterfaceText.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "quiz/Quiz.h"

namespace testsupport {

void WriteArabicCampaign(const std::filesystem::path& updateData) {
    Quiz quiz;
    // The three questions share their text and answers and differ only in the ids 700, 701 and
    // 702, so a test can tell them apart by id but not by what is shown.
    for (int i = 0; i < 3; ++i) {
        Question q;
        q.id = 700 + i;
        q.question = "ما هي عاصمة مصر؟";
        q.typeIndex = 1;
        q.catgryCode = "1";
        q.categoryName = "عام";
        // Only the first answer, Cairo, is marked true, which fits the question about the capital
        // of Egypt. Code that shuffles the answers has to carry the flag along with the text.
        q.answers = {{"القاهرة", true}, {"الإسكندرية", false}, {"أسوان", false}, {"الأقصر", false}};
        quiz.questionList.push_back(q);
    }
    io::Files::WriteAll(updateData / "Questions/Sahara/ar/Question.json", io::ToJson(quiz, true));
    // Selects what was just written; both values repeat the folder names in the path above. The
    // selection replaces the one a test made before, so a test that wants another has to set it
    // after this call.
    io::Prefs::SetString("SelectedCampaignPrefs", "Sahara");
    io::Prefs::SetString("SelectedLanguagePrefs", "ar");
}

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid. It is const: a test that needs a text changed or left out copies the map, edits the
// copy and passes that to WriteArabicInterfaceTexts.
const std::map<std::string, std::string>& ArabicInterfaceTexts() {
    // The keys must match the interface text identifiers exactly, since they are looked up by
    // them, and a key entered twice would keep only one of its texts without an error. Texts with
    // {0} need that mark kept in place for the name or list put there. The spaces in the two list
    // joiners count: the "and" begins with one and is written together with the next word, while
    // the comma ends with one.
    static const std::map<std::string, std::string> texts = {
        {"readPrivacyTxt", "أوافق على الشروط وسياسة الخصوصية"},
        {"campaignLoadedTxt", "تم التحميل"},
        {"downloadingUpdatesText", "جار تنزيل التحديثات..."},
        {"downldUITxt", "جار تنزيل نصوص الواجهة"},
        {"downldCharacterTxt", "جار تنزيل الشخصيات"},
        {"downldTipsTxt", "جار تنزيل النصائح"},
        {"downldQuestionsTxt", "جار تنزيل الأسئلة"},
        {"downldUIImagesTxt", "جار تنزيل الصور"},
        {"downldFinishedTxt", "اكتمل التنزيل"},
        {"downloadCompletePopupTxt", "المحتوى الجديد جاهز. أعد تشغيل اللعبة لاستخدامه."},
        {"setDefaultDataPopupTxt", "عاد المحتوى المدمج. أعد تشغيل اللعبة لاستخدامه."},
        {"updateFailedTxt", "تعذر الوصول إلى خادم المحتوى."},
        {"downloadAgainTxt", "يرجى إعادة التنزيل."},
        {"waitingForServerResponse", "في انتظار الخادم..."},
        {"gameTitleTxt", "كويلورا"},
        {"gameSubtitleTxt", "مسابقة لكل من في الغرفة"},
        {"quizModeBtnTxt", "مسابقة"},
        {"picturesModeBtnTxt", "صور"},
        {"nameHintTxt", "اسمك"},
        {"emailHintTxt", "البريد الإلكتروني"},
        {"divisionHintTxt", "القسم"},
        {"invalidEmailTxt", "يرجى إدخال بريد إلكتروني صحيح"},
        {"playBtnTxt", "العب"},
        {"playersInRoomTxt", "اللاعبون في الغرفة"},
        {"waitForPlayersTxt", "ثوان لانتظار اللاعبين:"},
        {"startGameBtnTxt", "ابدأ اللعبة"},
        {"leaveBtnTxt", "غادر"},
        {"connectingTxt", "جار الاتصال..."},
        {"noInternetTxt", "لا يوجد اتصال بالإنترنت"},
        {"dataMissingTxt", "الأسئلة غير موجودة. حدّث المحتوى أولا."},
        {"joinFailedTxt", "تعذر الانضمام إلى غرفة. حاول مرة أخرى."},
        {"roomFullTxt", "الغرفة ممتلئة."},
        {"connectionLostTxt", "انقطع الاتصال بالغرفة."},
        {"disconnectedTxt", "انقطع الاتصال بخادم اللعبة."},
        {"restartBtnTxt", "إعادة التشغيل"},
        {"savedFormTxt", "هل تلعب مرة أخرى ببياناتك الأخيرة؟"},
        {"yesBtnTxt", "نعم"},
        {"newPlayerBtnTxt", "لاعب جديد"},
        {"askStartGameTxt", "هل تبدأ اللعبة الآن أم تنتظر لاعبين آخرين؟"},
        {"startBtnTxt", "ابدأ"},
        {"waitBtnTxt", "انتظر"},
        {"connectingToServerTxt", "جار الاتصال بالخادم..."},
        {"quizRegistrationTxt", "التسجيل في المسابقة"},
        {"ageHintTxt", "العمر"},
        {"registerBtnTxt", "سجّل"},
        {"waitingApprovalTxt", "في انتظار الموافقة"},
        {"backBtnTxt", "رجوع"},
        {"termsBtnTxt", "شروط الاستخدام"},
        {"privacyBtnTxt", "سياسة الخصوصية"},
        {"closeBtnTxt", "إغلاق"},
        {"savePendingBtnTxt", "احفظ دون اتصال"},
        {"sendPendingBtnTxt", "أرسل المحفوظ"},
        {"newGameBtnTxt", "لعبة جديدة"},
        {"shareBtnTxt", "مشاركة"},
        {"quitBtnTxt", "خروج"},
        {"finalScoreTxt", "النتيجة النهائية"},
        {"leaderboardTxt", "لوحة المتصدرين"},
        {"rulesTxt", "طريقة اللعب\n\nلكل سؤال عشرون ثانية.\nاختر الإجابة التي تراها صحيحة.\n"
                     "كل إجابة صحيحة تمنحك عشر نقاط.\n\nعجلة المكافأة تنتظرك في النهاية!"},
        {"preparingQuestionsTxt", "جار تحضير الأسئلة..."},
        {"answerLetterATxt", "أ"},
        {"answerLetterBTxt", "ب"},
        {"answerLetterCTxt", "ج"},
        {"answerLetterDTxt", "د"},
        {"bonusWheelTitleTxt", "عجلة المكافأة"},
        {"spinBtnTxt", "أدر"},
        {"spinInfoTxt", "اضغط أدر لتدوير العجلة"},
        {"yourDetailsTxt", "بياناتك"},
        {"prizeNameHintTxt", "الاسم"},
        {"mobileHintTxt", "الجوال"},
        {"musicBtnTxt", "موسيقى"},
        {"roundTutorialTxt", "أجب قبل أن ينتهي شريط الوقت، وسلسلة الإجابات الصحيحة تمنحك نقاطا أكثر."},
        {"soundOnBtnTxt", "تشغيل الصوت"},
        {"soundOffBtnTxt", "كتم الصوت"},
        {"tutorialBtnTxt", "الشرح"},
        {"contentViewTitleTxt", "الحملة واللغة"},
        {"campaignCaptionTxt", "الحملة"},
        {"languageCaptionTxt", "اللغة"},
        {"contentBtnTxt", "المحتوى"},
        {"updateBtnTxt", "تحديث"},
        {"contentSettingsTxt", "إعدادات المحتوى"},
        {"selectContentTxt", "اختر المحتوى"},
        {"updateContentBtnTxt", "حدّث المحتوى"},
        {"resetDefaultBtnTxt", "استعادة الافتراضي"},
        {"downloadConfirmTxt", "هل تنزل المحتوى الآن؟ سيحل محل المحتوى المحفوظ."},
        {"downloadBtnTxt", "تنزيل"},
        {"notNowBtnTxt", "ليس الآن"},
        {"retryBtnTxt", "أعد المحاولة"},
        {"newContentFoundTxt", "وجدنا محتوى جديدا: جار التحديث..."},
        {"updateNowBtnTxt", "حدّث الآن"},
        {"serverErrorStatusTxt", "خطأ في الخادم."},
        {"noCampaignTxt", "لا توجد حملة متاحة لهذه اللعبة"},
        {"noCampaignErrorTxt", "خطأ: لا توجد حملة متاحة لهذه اللعبة"},
        {"noQuestionsErrorTxt", "خطأ: لا توجد أسئلة مرتبطة بهذه الحملة"},
        {"incompleteDownloadErrorTxt", "خطأ: لم تنزل بيانات الحملة كاملة في المرة السابقة. نزّلها مرة أخرى!"},
        {"serverErrorTxt", "خطأ في الخادم!"},
        {"chatBtnTxt", "دردشة"},
        {"messageHintTxt", "رسالة"},
        {"sendBtnTxt", "أرسل"},
        {"playerJoinedChatTxt", "انضم {0}"},
        {"matchHostedTxt", "بدأ {0} استضافة مباراة."},
        {"matchEndedTxt", "انتهت مباراة {0}."},
        {"microphoneTxt", "الميكروفون"},
        {"speakerTxt", "السماعة"},
        {"onTxt", "تشغيل"},
        {"offTxt", "إيقاف"},
        {"voiceChatTitleTxt", "الدردشة الصوتية"},
        {"textChatTitleTxt", "رسائل الدردشة الصوتية للغرفة"},
        {"leaveVoiceChatBtnTxt", "غادر الدردشة الصوتية"},
        {"hostMatchBtnTxt", "استضف مباراة"},
        {"joinMatchBtnTxt", "انضم"},
        {"voiceLoginTxt", "دردشة صوتية..."},
        {"voiceBtnTxt", "صوت"},
        {"textBtnTxt", "نص"},
        {"headsetNoteTxt", "استخدم سماعة رأس للدردشة الصوتية حتى لا يسمع الآخرون أصواتهم."},
        {"okBtnTxt", "حسنا"},
        {"keyboardTxt", "لوحة المفاتيح"},
        {"doneBtnTxt", "تم"},
        {"spaceKeyTxt", "مسافة"},
        {"eraseKeyTxt", "حذف"},
        {"previousBtnTxt", "السابق"},
        {"nextBtnTxt", "التالي"},
        {"stillNeededTxt", "ما زال مطلوبا: {0}."},
        {"listAndTxt", " و"},
        {"needNameTxt", "اسمك"},
        {"needEmailTxt", "بريد إلكتروني صحيح"},
        {"needDivisionTxt", "قسمك"},
        {"needConsentTxt", "موافقتك على الشروط"},
        {"noContentServerTxt", "لم يحدد خادم محتوى: تلعب الأسئلة المدمجة."},
        {"listCommaTxt", "، "},
        {"hostPointerTxt", "المضيف"},
        {"muteMusicBtnTxt", "كتم الموسيقى"},
        {"musicMutedTxt", "الموسيقى مكتومة"},
        {"howToPlayBtnTxt", "طريقة اللعب"}};
    return texts;
}

// The file holds a plain list without identifiers, so a text is known only by its place. The loop
// therefore follows the identifier list and not the map, whose sorted order would put the texts in
// the wrong places.
void WriteArabicInterfaceTexts(const std::filesystem::path& updateData, const std::map<std::string, std::string>& texts) {
    UIInterfaceText file;
    for (const auto& identifier : content::InterfaceTextIdentifiers()) {
        // An identifier missing from the map still gets an entry, a null one, so the texts after
        // it keep their places: with the second of three left out, the list is text, null, text.
        // An empty string in the map is written as an empty text and not as null. A key that is no
        // identifier is never looked up and has no effect.
        const auto text = texts.find(identifier);
        // The text is wrapped explicitly because the two branches need a common type, and
        // std::nullopt and a plain std::string have none.
        file.textContent.push_back(text == texts.end() ? std::nullopt : std::optional<std::string>(text->second));
    }
    io::Files::WriteAll(updateData / "UIText/Sahara/ar/UIText.json", io::ToJson(file, true));
}

}  // namespace testsupport
