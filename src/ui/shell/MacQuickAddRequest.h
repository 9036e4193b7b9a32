#pragma once

#include "ui/shell/MacShellSession.h"

#include <QtCore/QUuid>

#include <optional>

// What opens the quick-add composer. Ids never meet across sources: the session's commands count
// up from 1, the sidebar's menus down from -1 and the Services entry down from the largest id.
struct MacQuickAddRequest {
    qint64 id = 0;
    std::optional<QUuid> projectId;
    std::optional<MacShellSession::Prefill> prefill;
    std::optional<QUuid> pipelineLaneUserId;
    // A composer fixed to the personal project `projectId`, shown under this label.
    std::optional<QString> lockedPersonalProjectLabel;

    friend bool operator==(const MacQuickAddRequest &, const MacQuickAddRequest &) = default;
};

// What opens the new-project sheet, with the section it preselects.
struct MacNewProjectRequest {
    qint64 id = 0;
    std::optional<QString> sectionId;

    friend bool operator==(const MacNewProjectRequest &, const MacNewProjectRequest &) = default;
};
