/*
 * Tests the personal-project sheet against a scripted creator that either returns a new project or
 * throws with a preset message. The name table checks which names the sheet refuses or warns
 * about. The run test drives runCreation through to its end. It checks that success emits finished
 * and blocks a second submit, and that a refusal shows the thrown message until the name is
 * edited.
 */
#include "ui/projectsheets/MacPersonalProjectSheetEditor.h"
#include "ui/projectsheets/MacPersonalProjectCreator.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Creates the project it is asked for, or refuses with the message the case sets.
class ScriptedPersonalCreator final : public MacPersonalProjectCreator {
public:
    // Records name, icon and colour as one list per call before deciding, so refused calls are
    // recorded too; the refusal is thrown from inside the coroutine, so the sheet sees it as a
    // failed creation.
    QCoro::Task<Project> createPersonalProject(QString name, QString icon, QString color) override
    {
        asked.append({name, icon, color});
        if (refusal)
            throw std::runtime_error(refusal->toStdString());
        Project project;
        project.id = QUuid::createUuid();
        project.name = name;
        co_return project;
    }

    std::optional<QString> refusal;
    QList<QStringList> asked;
};

} // namespace

class PersonalProjectSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    ScriptedPersonalCreator creator;
};

TEST_F(PersonalProjectSheetTest, OnlyTheExactReservedNameIsRefused)
{
    struct Case {
        const char *name;
        bool canSubmit;
        bool warns;
    };
    // Only the exact reserved word is refused, after trimming and ignoring case; the word followed
    // by more text is an ordinary name.
    const Case cases[] = {
        {"", false, false},
        {"Reading list", true, false},
        {"__personal__", false, true},
        {" __PERSONAL__\n", false, true},
        {"__personal__ notes", true, false},
    };
    MacPersonalProjectSheetEditor sheet(creator);
    for (const Case &c : cases) {
        sheet.setName(c.name);
        EXPECT_EQ(sheet.canSubmit(), c.canSubmit) << c.name;
        EXPECT_EQ(!sheet.nameWarning().isEmpty(), c.warns) << c.name;
    }
}

TEST_F(PersonalProjectSheetTest, ACreationClosesTheSheetAndARefusalIsShownUntilTheNameChanges)
{
    MacPersonalProjectSheetEditor sheet(creator);
    QSignalSpy finished(&sheet, &MacPersonalProjectSheetEditor::finished);
    sheet.setName(QStringLiteral("  Reading list "));
    sheet.setSelectedColor(QStringLiteral("bg-sky-500"));
    zelvor::testing::run(sheet.runCreation());
    EXPECT_EQ(finished.size(), 1);
    // The name arrives trimmed, the icon is the default "list" because none was picked, and the
    // colour is the one set.
    EXPECT_EQ(creator.asked.last(), (QStringList{"Reading list", "list", "bg-sky-500"}));
    EXPECT_FALSE(sheet.canSubmit()) << "the closing sheet starts no second creation";

    // A second sheet over the same creator, now set to throw, so the refusal text comes straight
    // from the exception message.
    creator.refusal = QStringLiteral("A personal project change is already in progress.");
    MacPersonalProjectSheetEditor refused(creator);
    refused.setName(QStringLiteral("Recipes"));
    zelvor::testing::run(refused.runCreation());
    EXPECT_EQ(refused.submitErrorText(), "A personal project change is already in progress.");
    EXPECT_TRUE(refused.canSubmit());
    // After a refusal the button title is back to its idle text and the sheet can be submitted
    // again.
    EXPECT_EQ(refused.createButtonTitle(), "Create Project");
    refused.setName(QStringLiteral("Recipes 2"));
    EXPECT_TRUE(refused.submitErrorText().isEmpty());
}
