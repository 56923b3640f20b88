// The wheel-player form and its CSV log.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "quiz/Registration.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

// Splits one CSV line as RFC 4180 reads it.
std::vector<std::string> ReadCsvLine(const std::string& line) {
    // Starting with one empty field means that an empty line reads as one field, and that a comma
    // at the end of a line leaves an empty last field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote character. This must be tested before
        // the single quote below, which would close and reopen the field and lose the character.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            // A comma splits just outside quotes, so a quoted "Ana, Maria" stays one field.
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

class WheelPlayerLog : public testsupport::EngineFixture {
protected:
    Registration* MakeForm() {
        auto* form = engine::GameObject::Create("Form")->AddComponent<Registration>();
        Frame();
        return form;
    }
    // A file that cannot be read counts as empty text, so a missing log fails the comparison
    // instead of the read.
    std::string FileText() const { return io::Files::ReadAll(data / "SpinningPlayers.csv").value_or(""); }
    io::TempDataFolder data;
};

TEST_F(WheelPlayerLog, HeaderIsWrittenOnceAndTheFileIsPrivate) {
    auto* form = MakeForm();
    // The header is there as soon as the form has started, before a player is saved.
    EXPECT_EQ(FileText(), "Name,Email,Mobile,Reward,Date,Time\n");
    const auto perms = std::filesystem::status(data / "SpinningPlayers.csv").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
    EXPECT_EQ(perms & std::filesystem::perms::group_read, std::filesystem::perms::none);
    form->SaveRegisteredPlayerToFile();  // before the form is submitted: empty columns
    engine::Destroy(&form->gameObject());
    Frame();
    // A second form starts on the file that the first one left. It must neither add another header
    // nor overwrite the saved row.
    MakeForm();
    std::istringstream lines(FileText());
    std::string header, first, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    // A third line would mean a repeated header or row.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(header, Registration::kHeader);
    const auto fields = ReadCsvLine(first);
    // Columns without a value still keep their commas, so the row has as many fields as the
    // header.
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], "");
    EXPECT_EQ(fields[3], "");
}

TEST_F(WheelPlayerLog, FieldsSurviveCommasQuotesAndFormulas) {
    auto* form = MakeForm();
    // Values that begin with =, + or @ get a leading apostrophe, because a spreadsheet would
    // otherwise take them for formulas. Commas, quotes and line breaks must come back unchanged.
    struct Case {
        std::string typed, stored;
    } cases[] = {{"Ana, Maria", "Ana, Maria"}, {"say \"hi\"", "say \"hi\""}, {"=1+2", "'=1+2"},
                 {"+44 20 1234", "'+44 20 1234"}, {"@home", "'@home"}, {"line\nbreak", "line\nbreak"}};
    for (const auto& c : cases) {
        const std::string field = Registration::CsvField(c.typed);
        const auto back = ReadCsvLine(field);
        // One field coming back shows that the comma in the typed text did not split it.
        ASSERT_EQ(back.size(), 1u) << c.typed;
        EXPECT_EQ(back[0], c.stored) << c.typed;
    }
    form->FinalReward("T-shirt, size M");
    form->SaveRegisteredPlayerToFile();
    const std::string text = FileText();
    const std::string line = text.substr(text.find('\n') + 1);
    // The text after the header is the saved row. Its closing line break is cut off, or it would
    // end up in the last field.
    const auto fields = ReadCsvLine(line.substr(0, line.size() - 1));
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[3], "T-shirt, size M");
}

}  // namespace
