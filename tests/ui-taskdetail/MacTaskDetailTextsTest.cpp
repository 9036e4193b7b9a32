/*
 * Checks the user-visible strings that MacTaskDetailTexts returns: the texts for each section
 * kind, the keys rows use to match the panel's edit state, and labels built around names, errors
 * and on/off states. Kinds must match exactly, and any kind the panel lacks, or one written with a
 * capital, returns empty texts. Every test calls the same const instance.
 */
#include "ui/taskdetail/MacTaskDetailTexts.h"

#include <gtest/gtest.h>

namespace {

// One const instance serves every test, so every method called on it must be const.
const MacTaskDetailTexts texts;

} // namespace

TEST(MacTaskDetailTexts, EachSectionKindHasItsOwnTexts)
{
    // A row holds a kind, then its expected title, add help, add placeholder, edit placeholder,
    // edit and delete menu titles, and edit and delete help.
    struct Case {
        const char *kind, *title, *addHelp, *addPlaceholder, *editPlaceholder, *editMenu, *deleteMenu, *editHelp,
            *deleteHelp;
    };
    const QList<Case> cases{
        {"subtask", "Subtasks", "Add a subtask", "Add a subtask", "Subtask", "Edit Subtask…", "Delete Subtask…",
         "Edit subtask", "Delete subtask"},
        {"note", "Notes", "Add a note", "Add a note", "Note", "Edit Note…", "Delete Note…", "Edit note", "Delete note"},
        {"link", "Links", "Add a link", "https://", "https://", "Edit Link…", "Delete Link…", "Edit link",
         "Delete link"},
        // Kinds the panel does not have get no texts rather than a made-up noun.
        {"update", "", "", "", "", "", "", "", ""},
        {"Subtask", "", "", "", "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind is looked up exactly as given, so "Subtask" with a capital letter gets nothing
        // back.
        const QString kind = QString::fromUtf8(c.kind);
        EXPECT_EQ(texts.sectionTitle(kind), QString::fromUtf8(c.title));
        EXPECT_EQ(texts.addHelp(kind), QString::fromUtf8(c.addHelp));
        EXPECT_EQ(texts.addPlaceholder(kind), QString::fromUtf8(c.addPlaceholder));
        EXPECT_EQ(texts.editPlaceholder(kind), QString::fromUtf8(c.editPlaceholder));
        EXPECT_EQ(texts.editMenuTitle(kind), QString::fromUtf8(c.editMenu));
        EXPECT_EQ(texts.deleteMenuTitle(kind), QString::fromUtf8(c.deleteMenu));
        EXPECT_EQ(texts.editHelp(kind), QString::fromUtf8(c.editHelp));
        EXPECT_EQ(texts.deleteHelp(kind), QString::fromUtf8(c.deleteHelp));
    }
}

TEST(MacTaskDetailTexts, RowKeysMatchThePanelsEditKeys)
{
    // An item key is the kind, a colon and the index with no padding, so index 11 gives "link:11".
    EXPECT_EQ(texts.itemKey(QStringLiteral("subtask"), 0), QStringLiteral("subtask:0"));
    EXPECT_EQ(texts.itemKey(QStringLiteral("note"), 2), QStringLiteral("note:2"));
    EXPECT_EQ(texts.itemKey(QStringLiteral("link"), 11), QStringLiteral("link:11"));
    // The panel reports an edited update by its id in upper case, whatever case the row had.
    EXPECT_EQ(texts.updateKey(QStringLiteral("0f8e3c2a-1b4d-4e5f-9a6b-7c8d9e0f1a2b")),
              QStringLiteral("update:0F8E3C2A-1B4D-4E5F-9A6B-7C8D9E0F1A2B"));
    EXPECT_EQ(texts.updateKey(QStringLiteral("0F8E3C2A-1B4D-4E5F-9A6B-7C8D9E0F1A2B")),
              QStringLiteral("update:0F8E3C2A-1B4D-4E5F-9A6B-7C8D9E0F1A2B"));
    // A key is never empty, the panel's "no row": a row without an id must not read as edited.
    EXPECT_EQ(texts.updateKey(QString()), QStringLiteral("update:"));
    // A local id that is not a UUID keeps its own case after the "update:" prefix.
    EXPECT_EQ(texts.updateKey(QStringLiteral("local-1")), QStringLiteral("update:local-1"));
}

TEST(MacTaskDetailTexts, LabelsNameTheirDataLiterally)
{
    // The name holds markup and an ampersand, and every label inserts it unchanged, with no
    // escaping.
    const QString name = QStringLiteral("<b>Ana</b> & Co");
    EXPECT_EQ(texts.assigneeHelp(name, false), QStringLiteral("Assign <b>Ana</b> & Co"));
    EXPECT_EQ(texts.assigneeHelp(name, true), QStringLiteral("Remove <b>Ana</b> & Co"));
    EXPECT_EQ(texts.removeAssigneeHelp(name), QStringLiteral("Remove <b>Ana</b> & Co"));
    EXPECT_EQ(texts.previewAttachmentHelp(QStringLiteral("plan.pdf")), QStringLiteral("Preview plan.pdf"));
    EXPECT_EQ(texts.removeAttachmentHelp(QStringLiteral("plan.pdf")), QStringLiteral("Remove plan.pdf"));
    EXPECT_EQ(texts.attachmentErrorName(QStringLiteral("Too large")), QStringLiteral("Attachment error: Too large"));
    EXPECT_EQ(texts.updateErrorName(QStringLiteral("Offline")), QStringLiteral("Update error: Offline"));
    // The time label puts a middle dot and a space before the time; an empty time gives an empty
    // label rather than a lone dot.
    EXPECT_EQ(texts.updateTimeLabel(QStringLiteral("5m ago")), QStringLiteral("· 5m ago"));
    EXPECT_EQ(texts.updateTimeLabel(QString()), QString());
    // The due-date choice name joins the choice and the date with a comma and a space.
    EXPECT_EQ(texts.dueDateChoiceName(QStringLiteral("Today"), QStringLiteral("Mon 14 Dec")),
              QStringLiteral("Today, Mon 14 Dec"));
}

TEST(MacTaskDetailTexts, StateTexts)
{
    // Each state text switches wording on its flag, and an unselected calendar day has an empty
    // description.
    EXPECT_EQ(texts.subtaskToggleHelp(false), QStringLiteral("Mark subtask done"));
    EXPECT_EQ(texts.subtaskToggleHelp(true), QStringLiteral("Mark subtask not done"));
    EXPECT_EQ(texts.pingTitle(false), QStringLiteral("Ping"));
    EXPECT_EQ(texts.pingTitle(true), QStringLiteral("Pinging…"));
    EXPECT_EQ(texts.activityToggleHelp(false), QStringLiteral("Show activity"));
    EXPECT_EQ(texts.activityToggleHelp(true), QStringLiteral("Hide activity"));
    EXPECT_EQ(texts.calendarDayDescription(true), QStringLiteral("Selected"));
    EXPECT_EQ(texts.calendarDayDescription(false), QString());
    // The preview message depends on the mode string: "external" says the file can open in the
    // desktop's default application, and "none" says it cannot be previewed.
    EXPECT_EQ(
        texts.previewUnavailableMessage(QStringLiteral("external")),
        QStringLiteral("This file cannot be shown here. You can open it with your desktop's default application."));
    EXPECT_EQ(texts.previewUnavailableMessage(QStringLiteral("none")),
              QStringLiteral("This file cannot be previewed."));
}
