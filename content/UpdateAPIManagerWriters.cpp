// The content files of the campaigns document: question files with their media, interface-text
// files and tips files, one per campaign and language.
#include <algorithm>
#include <chrono>

#include "content/CharacterCode.h"
#include "content/ContentSelection.h"
#include "content/OffLoopWrite.h"
#include "content/QuizFileEncoder.h"
#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace {

// The question loop hands the frame back after this much work.
constexpr auto kFrameSlice = std::chrono::milliseconds(2);

// Returns a pointer into the given vector, valid as long as that vector is unchanged, or null when
// nothing matches. Entries without a language are passed over, and the first of several matches
// wins.
template <class Translation>
const Translation* FirstInLanguage(const std::vector<Translation>& translations, const std::string& language) {
    for (const auto& t : translations)
        if (t.language && *t.language == language) return &t;
    return nullptr;
}

// Lists each campaign's categories once by name, in the order its questions first use them. The
// order matters: the two-argument GetQuestTypeIndex derives its result from the position.
// Questions in B, A, B give the list B, A.
std::map<std::string, std::vector<CategoryAPI>> CategoryLists(const CampaignsUpdateData& document) {
    std::map<std::string, std::vector<CategoryAPI>> lists;
    for (const auto& campaign : document.campaigns) {
        std::vector<CategoryAPI> categories;
        for (const auto& question : campaign.questions) {
            const auto& name = question.category.name;
            const bool listed = std::any_of(categories.begin(), categories.end(),
                                            [&](const CategoryAPI& c) { return c.name == name; });
            // The id and translations come from the first question of the category; later
            // questions with the same name add nothing.
            if (!listed) categories.push_back({question.category.id, name, question.category.translations});
        }
        // Keyed by campaign name, so a later campaign with the same name replaces the earlier
        // list.
        lists[campaign.name.value_or("")] = std::move(categories);
    }
    return lists;
}

bool HasLink(const std::optional<std::string>& link) { return link && !link->empty(); }

// The language folder of a question's media, created when missing; a creation sets `created`, which
// from then on makes every question's media download (the flag is never cleared).
std::string MediaFolder(const std::string& root, const std::string& campaign, const std::string& language,
                        bool& created) {
    const std::string folder = root + "/" + campaign + "/" + language;
    if (!io::Files::Exists(folder) && io::Files::CreateDirectories(folder)) created = true;
    return folder;
}

void AddAnswers(const QuestionsUpdateData& source, size_t k, const std::string& language, Question& out) {
    for (size_t v = 0; v < source.answers.size(); ++v) {
        const AnswerUpdateData& answer = source.answers[v];
        if (answer.isCorrect) out.rightAnswer = static_cast<int>(v);
        // The campaign language's position serves as a length check here; the text itself is then
        // looked up by language. An answer whose translations end before that position is left
        // out.
        if (k >= answer.translations.size()) continue;
        const auto* text = FirstInLanguage(answer.translations, language);
        if (text && text->answer && !text->answer->empty()) out.answers.push_back({*text->answer, answer.isCorrect});
    }
}

}  // namespace

engine::Routine UpdateAPIManager::WriteCampaignsCopy(std::shared_ptr<CampaignsUpdateData> document) {
    EnsureFilesPath();
    if (!document) co_return;
    // The worker's function holds its own share of the document, which keeps it alive until the
    // encoding is done.
    engine::Wait written = content::WriteOffLoop(allApiFilePath, [document] { return io::ToJson(*document, true); });
    co_await std::move(written);
}

engine::Routine UpdateAPIManager::SaveQuestionsToJsonFile(std::shared_ptr<CampaignsUpdateData> document,
                                                          bool hardUpdate) {
    EnsureFilesPath();
    if (document) {
        // Must be rebuilt before any question file: GetQuestTypeIndex looks categories up here and
        // returns -1 for those it does not find.
        categoriesByCampaigns = CategoryLists(*document);
        // Campaigns are handled one after another. The routine's own share of the document keeps
        // the passed reference valid across each wait.
        for (const auto& campaign : document->campaigns)
            if (content::IsUsableName(campaign.name, "campaign")) co_await WriteQuestionFiles(campaign, hardUpdate);
    }
    co_await engine::NextFrame();
}

// Builds one quiz per usable language and starts its write without waiting, so encoding overlaps
// with building the next language. Media downloads are awaited in place, one at a time. The caller
// has to keep `campaign` alive until the routine ends.
engine::Routine UpdateAPIManager::WriteQuestionFiles(const CampaignData& campaign, bool hardUpdate) {
    const std::string& name = *campaign.name;
    std::vector<engine::Wait> writes;  // one language's file is encoded while the next one is built
    for (size_t k = 0; k < campaign.translations.size(); ++k) {
        if (!content::IsUsableName(campaign.translations[k].language, "language")) continue;
        const std::string language = *campaign.translations[k].language;
        Quiz quiz;
        std::map<std::string, int> codes;
        auto sliceStart = std::chrono::steady_clock::now();
        for (size_t i = 0; i < campaign.questions.size(); ++i) {
            // Checked between questions, so a single question may overrun the slice. The clock
            // restarts after the frame is handed back.
            if (std::chrono::steady_clock::now() - sliceStart > kFrameSlice) {
                co_await engine::NextFrame();
                sliceStart = std::chrono::steady_clock::now();
            }
            const QuestionsUpdateData& source = campaign.questions[i];
            const auto* text = FirstInLanguage(source.translations, language);
            // A question without this language is left out of the file, but its position still
            // counts in the numbering of media files.
            if (!text) continue;
            Question out;
            out.id = source.id;
            out.question = text->text.value_or("");
            // The category name is taken by the language's position in the campaign, not by its
            // code. If the category has fewer translations, the question keeps its default
            // category id and name.
            if (k < source.category.translations.size()) {
                out.categoryID = source.category.id;
                out.categoryName = source.category.translations[k].name.value_or("");
            }
            // The code depends only on the category name (and the stored language) during a pass.
            const std::string category = source.category.name.value_or("");
            auto code = codes.find(category);
            // Looked up once per category and language, which also keeps a missing character from
            // being logged again for each question.
            if (code == codes.end()) code = codes.emplace(category, GetQuestTypeIndex(name, category, campaign)).first;
            out.typeIndex = code->second;
            // The same number as text, so a category without a usable code gives "-1".
            out.catgryCode = std::to_string(out.typeIndex);

            // Media come from the translation at the campaign language's position, or from the one
            // in that language when the question has none there.
            const QuestionTranslations& media = k < source.translations.size() ? source.translations[k] : *text;
            // Media files are named by the question's position in the document, not its id: the
            // third question's picture is "2.png". Inserting or reordering questions therefore
            // shifts the names.
            const std::string file = std::to_string(i);
            if (HasLink(media.image) && content::IsUsableName(media.language, "language")) {
                const std::string folder = MediaFolder(questionImagesPath, name, *media.language, canDownloadQuestImages);
                // An ordinary update downloads just after a missing folder has been created; a
                // hard update always does.
                if (hardUpdate || canDownloadQuestImages) {
                    co_await DownloadImage(*media.image, file, folder + "/");
                    // The time spent waiting for the download is not work on this frame, so the
                    // slice starts afresh.
                    sliceStart = std::chrono::steady_clock::now();
                }
                // Recorded whether or not this run downloads, so the question can point to a
                // picture stored by an earlier run.
                out.spritePath = folder + "/" + file + ".png";
            }
            if (HasLink(media.video) && content::IsUsableName(media.language, "language")) {
                const std::string folder = MediaFolder(questionVideosPath, name, *media.language, canDownloadQuestVideos);
                if (hardUpdate || canDownloadQuestVideos) {
                    co_await DownloadVideo(*media.video, file, folder + "/");
                    sliceStart = std::chrono::steady_clock::now();
                }
                out.videoPath = folder + "/" + file + ".mp4";
            }
            AddAnswers(source, k, language, out);
            quiz.questionList.push_back(std::move(out));
        }
        // For campaign "Spring" in "en" this gives Spring/en/Question.json under the quiz folder.
        const std::string path = quizJsonFilePath + "/" + name + "/" + language + "/" + questionFileName;
        // Ordered by category code, equal codes in document order, on the worker with the encoding.
        writes.push_back(content::WriteOffLoop(path, [quiz = std::move(quiz)]() mutable {
            // Codes of -1 come first: 3, -1, 1 becomes -1, 1, 3. The quiz was moved into the
            // function, so the sort changes the worker's own data and nothing on the main loop.
            std::stable_sort(quiz.questionList.begin(), quiz.questionList.end(),
                             [](const Question& a, const Question& b) { return a.typeIndex < b.typeIndex; });
            return content::EncodeQuizFile(quiz);
        }));
    }
    // All writes have been started by now; waiting for each means the campaign's files are
    // finished with when the routine returns.
    for (auto& written : writes) co_await std::move(written);
}

// First confirms that the question writer has listed the category, then looks for a character
// bearing its name. How characters are searched depends on whether the campaign has the stored
// language.
int UpdateAPIManager::GetQuestTypeIndex(const std::string& campaignName, const std::string& catgryName,
                                        const CampaignData& campaign) {
    const auto list = categoriesByCampaigns.find(campaignName);
    const bool known = list != categoriesByCampaigns.end() &&
                       std::any_of(list->second.begin(), list->second.end(),
                                   [&](const CategoryAPI& c) { return c.name.value_or("") == catgryName; });
    if (!known) return -1;

    const CharacterUpdateData* character = nullptr;
    // Without the stored language in this campaign, just each character's first translation is
    // compared, and the first match is taken.
    if (!FirstInLanguage(campaign.translations, content::SelectedLanguage())) {
        for (const auto& c : campaign.characters)
            if (!c.translations.empty() && c.translations.front().name.value_or("") == catgryName) {
                character = &c;
                break;
            }
    } else {
        // Here a name in any language counts. The loops run to the end, so the last matching
        // character wins.
        for (const auto& c : campaign.characters)
            for (const auto& t : c.translations)
                if (t.name.value_or("") == catgryName) character = &c;
        // With no match the first character is used, so this branch ends without a character just
        // when the campaign has none.
        if (!character && !campaign.characters.empty()) character = &campaign.characters.front();
    }
    if (!character) {
        engine::Log::Error("!!!!!!!!!!!! Error: Something wrong with the character translation on API Server !!!!!!!!!!!!");
        return -1;
    }
    // A character without a usable code gives -1, the same result as an unknown category.
    return content::CharacterCode(*character).value_or(-1);
}

// Needs no characters: the code is the category's position in the campaign's list, counted from 1.
// In the list B, A, category A gives 2; an unknown campaign or category gives -1.
int UpdateAPIManager::GetQuestTypeIndex(const std::string& campaignName, const std::string& catgryName) {
    const auto list = categoriesByCampaigns.find(campaignName);
    if (list == categoriesByCampaigns.end()) return -1;
    for (size_t i = 0; i < list->second.size(); ++i)
        if (list->second[i].name.value_or("") == catgryName) return static_cast<int>(i) + 1;
    return -1;
}

// The scene's label table sets the layout: text j in a file belongs to allText[j], so reordering
// the table changes what stored files mean. Without a table, files are still written, with no
// entries.
engine::Routine UpdateAPIManager::SaveUITextToJsonFile(std::shared_ptr<CampaignsUpdateData> document) {
    EnsureFilesPath();
    if (document) {
        const auto* table = UITextHolder::Instance.get();
        const size_t entries = table ? table->allText.size() : 0;
        for (const auto& campaign : document->campaigns) {
            if (!content::IsUsableName(campaign.name, "campaign")) continue;
            for (size_t k = 0; k < campaign.translations.size(); ++k) {
                const auto& language = campaign.translations[k].language;
                if (!content::IsUsableName(language, "language")) continue;
                // Each file starts empty: an entry its campaign lacks holds no text, never another's.
                uiInterfaceTxt = UIInterfaceText{std::vector<std::optional<std::string>>(entries)};
                for (size_t j = 0; j < entries; ++j) {
                    // Identifiers must match in full, and the first match is used. A text without
                    // an identifier is compared as an empty string.
                    const auto found = std::find_if(
                        campaign.userInterfaceTexts.begin(), campaign.userInterfaceTexts.end(),
                        [&](const UIUpdateData& u) { return u.identifier.value_or("") == table->allText[j].uiTextIdentifiers; });
                    // Leaves the entry null when the campaign lacks the text or its translations
                    // end before this language's position.
                    if (found == campaign.userInterfaceTexts.end() || k >= found->translations.size()) continue;
                    const auto* text = FirstInLanguage(found->translations, *language);
                    uiInterfaceTxt.textContent[j] = text ? text->text : std::nullopt;
                }
                const std::string path = uiTextJsonFilePath + "/" + *campaign.name + "/" + *language + "/" + uiInteraceTextFileName;
                // Passes a copy, so the worker does not read the member that the next language
                // overwrites.
                engine::Wait written = content::WriteOffLoop(path, [texts = uiInterfaceTxt] { return io::ToJson(texts, true); });
                // Each file is finished before the next is built, unlike the question files, which
                // overlap.
                co_await std::move(written);
            }
        }
    }
    co_await engine::NextFrame();
}

engine::Routine UpdateAPIManager::SaveTextTips(std::shared_ptr<CampaignsUpdateData> document) {
    EnsureFilesPath();
    if (document) {
        for (const auto& campaign : document->campaigns) {
            if (!content::IsUsableName(campaign.name, "campaign")) continue;
            // Sized to this campaign's tips, so a tip keeps its document position in the file, and
            // nothing carries over from the previous campaign.
            _textTips = TextTipsHolder{std::vector<std::optional<std::string>>(campaign.textTips.size())};
            // A campaign without tips never enters the inner loop, so this stays true and each
            // usable language gets a file with an empty list.
            bool write = true;
            for (size_t k = 0; k < campaign.translations.size(); ++k) {
                const auto& language = campaign.translations[k].language;
                if (!content::IsUsableName(language, "language")) continue;
                for (size_t b = 0; b < campaign.textTips.size(); ++b) {
                    write = false;
                    const auto& tip = campaign.textTips[b];
                    if (k >= tip.translations.size()) continue;
                    const auto* text = FirstInLanguage(tip.translations, *language);
                    _textTips.textTipData[b] = text ? text->text : std::nullopt;
                    write = true;
                }
                if (!write) continue;
                const std::string path = textTipsPath + "/" + *campaign.name + "/" + *language + "/" + textTipsFileName;
                // The tips are copied for the worker, since the member is filled again for the
                // next language.
                engine::Wait written = content::WriteOffLoop(path, [tips = _textTips] { return io::ToJson(tips, true); });
                co_await std::move(written);
            }
        }
    }
    co_await engine::NextFrame();
}
