// The stored pictures of the selected campaign and language on the interface, and the category icon
// list made from the stored character pictures.
#include "content/CharacterCode.h"
#include "content/ContentSelection.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/media/ImageCodec.h"
#include "platform/media/Sprite.h"
#include "quiz/QuizLoader.h"

// Returns null when the file is missing, when it cannot be read, or when the decoder yields
// nothing, so callers need a single null test before they use the texture.
std::shared_ptr<media::Texture> UpdateAPIManager::LoadPNG(const std::string& filePath) {
    if (!io::Files::Exists(filePath)) return nullptr;
    const auto bytes = io::Files::ReadAll(filePath);
    if (!bytes) return nullptr;
    return media::DecodeImage({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, filePath);
}

// Builds a sprite from the stored file and hands it to the image only once every step has worked.
// A missing image or file returns silently, while an undecodable file or a failed sprite is
// logged. In each of these cases the image keeps the sprite it had.
void UpdateAPIManager::SetStoredTexToUI_IMG(const std::string& imgFilePath, ui::Image* image, int widthDivider,
                                            bool isSplashBGImage) {
    if (!image || !io::Files::Exists(imgFilePath)) return;
    const auto texture = LoadPNG(imgFilePath);
    if (!texture) {
        engine::Log::Error("SetStoredTexToUI_IMG error: ", imgFilePath, " is not a picture");
        return;
    }
    // The divider cuts the sprite's width, not the texture: a 2000 pixel wide picture with divider
    // 2 gives a sprite over x 0 to 1000 at full height. Splash pictures keep the full width, and a
    // divider of zero or less does too, which also rules out a division by zero.
    const float width = isSplashBGImage || widthDivider <= 0
                            ? static_cast<float>(texture->width)
                            : static_cast<float>(texture->width / widthDivider);
    const auto sprite = media::Sprite::Create(texture, {0, 0, width, static_cast<float>(texture->height)});
    if (!sprite) {
        engine::Log::Error("SetStoredTexToUI_IMG error: no sprite from ", imgFilePath);
        return;
    }
    image->sprite = sprite;
}

void UpdateAPIManager::UpdateLogoImages() {
    const auto path = content::CampaignLanguagePath(campaignsCommonMediaFolderPath, logoSpriteName);
    if (!path || !io::Files::Exists(*path)) return;
    for (const auto& logo : logos) {
        SetStoredTexToUI_IMG(*path, logo.get(), 1, false);
        // The list may hold empty entries. SetStoredTexToUI_IMG checks for them itself, but the
        // resize needs its own test, and it comes after the sprite is set because the native size
        // is taken from the sprite.
        if (logo) logo->SetNativeSize();
    }
}

void UpdateAPIManager::UpdateBackgroundImages() {
    const auto path = content::CampaignLanguagePath(campaignsCommonMediaFolderPath, bgSpriteName);
    if (!path || !io::Files::Exists(*path)) return;
    // Divider 2 shows just the part of the picture from x 0 to half its width.
    for (const auto& background : allBackgroundImages) SetStoredTexToUI_IMG(*path, background.get(), 2, false);
}

void UpdateAPIManager::UpdateSplashImages() {
    const auto path = content::CampaignLanguagePath(campaignsCommonMediaFolderPath, splashSpriteName);
    // The splash flag overrides the divider of 2, so the whole width is shown. The file check is
    // left to SetStoredTexToUI_IMG.
    if (path) SetStoredTexToUI_IMG(*path, splashScreenBackground.get(), 2, true);
}

void UpdateAPIManager::UpdateTutorialGameImage() {
    const auto path = content::CampaignLanguagePath(campaignsCommonMediaFolderPath, tutorialSpriteName);
    if (!path || !io::Files::Exists(*path) || !tutorGameImageBackground) return;
    SetStoredTexToUI_IMG(*path, tutorGameImageBackground.get(), 1, false);
    tutorGameImageBackground->SetNativeSize();
}

// Returns true when no icon was recorded, including when the campaign or the loader is missing,
// and false once at least one was. With a missing campaign or loader the old icon list stays as it
// was; otherwise it is rebuilt from the beginning.
bool UpdateAPIManager::LoadCharacterImages() {
    const auto* parser = UpdateDataParser::Instance.get();
    const auto document = parser ? parser->campaignsUpdateDataObj() : nullptr;
    const std::string selected = content::SelectedCampaign();
    const CampaignData* campaign = nullptr;
    if (document)
        for (const auto& c : document->campaigns)
            if (c.name && *c.name == selected) {
                campaign = &c;
                break;
            }
    auto* loader = QuizLoader::Instance.get();
    if (!campaign || !loader) return true;

    auto& icons = loader->categoryTexture.catgryScanTextureList;
    icons.clear();
    const auto folder = content::CampaignPath(characterImagesPath);
    bool anyRecord = false;
    for (size_t i = 0; i < campaign->characters.size(); ++i) {
        const CharacterUpdateData& character = campaign->characters[i];
        bool used = false;
        // Only characters whose name is the category of at least one question get an element in
        // the list.
        for (const auto& q : campaign->questions) used = used || q.category.name == character.name;
        if (!used) continue;
        // The record goes into the element appended for this character.
        icons.emplace_back();
        const auto code = content::CharacterCode(character);
        if (!code || !folder) continue;
        // Picture files are numbered from zero while character codes are one higher, so code 3
        // reads "2.png".
        const std::string path = *folder + "/" + std::to_string(*code - 1) + ".png";
        if (!io::Files::Exists(path)) {
            engine::Log::Info("Character File Not Found!!! ", character.name.value_or(""), "\t-> ", path);
            continue;
        }
        const auto texture = LoadPNG(path);
        const auto sprite = texture ? media::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width),
                                                                      static_cast<float>(texture->height)})
                                    : nullptr;
        if (!sprite) continue;
        ScanTexture& record = icons.back();
        record.catgryIconSprite = sprite;
        record.catgryName = character.name.value_or("");
        record.catgryCode = character.code.value_or("");
        record.catgryScanTexture = sprite->texture;
        // This is the position in the campaign's character list, not in the icon list. If
        // character 0 is unused and character 1 is used, the first icon carries index 1.
        record.catgrytypeIndex = static_cast<int>(i);
        anyRecord = true;
    }
    engine::Log::Info("All Character Images Loaded!!!");
    // Characters without a usable picture leave blank elements behind. They stay when another
    // character has a picture, but a list of blanks alone is emptied.
    if (!anyRecord) icons.clear();
    return !anyRecord;
}
