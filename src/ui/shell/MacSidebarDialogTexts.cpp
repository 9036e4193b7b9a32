/*
 * Builds the wording of the sidebar's naming sheets and deletion confirmations as plain functions
 * with no state. MacSidebarDialogs calls them each time a sheet opens or a confirmation's text is
 * read, so a section message always describes the deletion pending at that moment.
 */
#include "ui/shell/MacSidebarDialogTexts.h"

namespace MacSidebarDialogTexts {

// Brace-initialises Texts in its member order, so the four strings must keep that order; only the
// first and the last depend on isRename.
MacNameSheetState::Texts sectionSheet(bool isRename)
{
    return {
        isRename ? QStringLiteral("Rename section") : QStringLiteral("New section"),
        QStringLiteral("Sections are shared with everyone in your organization."),
        QStringLiteral("Section name"),
        isRename ? QStringLiteral("Rename") : QStringLiteral("Add"),
    };
}

MacNameSheetState::Texts projectRenameSheet()
{
    return {
        QStringLiteral("Rename project"),
        QStringLiteral("Everyone who can see this project sees the new name, and its link changes with it."),
        QStringLiteral("Project name"),
        QStringLiteral("Rename"),
    };
}

QString sectionDeletionMessage(const MacSidebarProjects::SectionDeletion &deletion)
{
    QString text = QStringLiteral("This will delete the \"") + deletion.label;
    // A count below 1 ends the sentence right after the label with no move clause, so a section
    // "Design" with 0 projects gives a single sentence.
    if (deletion.projectCount < 1)
        return text + QStringLiteral("\" section for everyone in your organization.");
    text += QStringLiteral("\" section for everyone in your organization. ");
    // The singular form is used only for exactly 1; with 3 projects and destination "Inbox" the
    // tail reads "3 projects will move to "Inbox"."
    text += deletion.projectCount == 1 ? QStringLiteral("1 project")
                                       : QString::number(deletion.projectCount) + QStringLiteral(" projects");
    return text + QStringLiteral(" will move to \"") + deletion.destinationLabel + QStringLiteral("\".");
}

QString projectDeletionTitle(const std::optional<QString> &projectName)
{
    if (!projectName)
        return QStringLiteral("Delete project?");
    // The name goes inside typographic curly quotes, unlike the straight quotes of the section
    // message.
    return QStringLiteral("Delete \u201C") + *projectName + QStringLiteral("\u201D?");
}

QString projectDeletionMessage()
{
    return QStringLiteral("Every task, comment, update and attachment in this project is deleted for the whole team. "
                          "This cannot be undone.");
}

} // namespace MacSidebarDialogTexts
