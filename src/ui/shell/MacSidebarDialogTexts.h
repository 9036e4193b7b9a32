#pragma once

#include "ui/shell/MacNameSheetState.h"
#include "ui/shell/MacSidebarProjects.h"

#include <QtCore/QString>

#include <optional>

// The texts of the sidebar's naming sheets and deletion confirmations.
namespace MacSidebarDialogTexts {

MacNameSheetState::Texts sectionSheet(bool isRename);
MacNameSheetState::Texts projectRenameSheet();

// "This will delete the "L" section for everyone in your organization." and, when it has
// projects, where they move.
QString sectionDeletionMessage(const MacSidebarProjects::SectionDeletion &deletion);
// "Delete “name”?", or "Delete project?" without a project.
QString projectDeletionTitle(const std::optional<QString> &projectName);
QString projectDeletionMessage();

} // namespace MacSidebarDialogTexts
