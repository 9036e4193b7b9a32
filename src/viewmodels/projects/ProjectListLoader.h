#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "store/ProjectMutationSource.h"
#include "viewmodels/projects/ProjectsGroup.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class ProjectsServices;

// One load of the sidebar's project list from the backend: the viewer's profile and the active
// projects side by side, then the sidebar sections when the list shows the organisation's
// projects, with the edits the store's ledger recorded meanwhile replayed over both.
class ProjectListLoader {
public:
    struct Loaded {
        std::optional<Profile> profile;
        // The team projects of the viewer's organisation (all of them without one) and one
        // group per other organisation.
        QList<Project> local;
        QList<ProjectsGroup> external;
        QList<SidebarSection> sections;

        // The sidebar's groups for this load: the local ones (by section, or flat without an
        // organisation; none for an organisation without local projects unless empty sections
        // show), then the external ones.
        QList<ProjectsGroup> groups(bool showsEmptySections) const;
    };

    // Answers none once `stillCurrent` says the list moved on; throws the failure of a fetch
    // (the first to fail, which cancels the other).
    static QCoro::Task<std::optional<Loaded>> load(std::shared_ptr<ProjectsServices> services, QUuid userId,
                                                   std::optional<ProjectMutationSource> ledger, bool showsEmptySections,
                                                   std::function<bool()> stillCurrent);

private:
    struct Prepared {
        QList<Project> local;
        QList<ProjectsGroup> external;
    };
    static Prepared prepare(const QList<Project> &fetched, std::optional<quint64> baseRevision,
                            const std::optional<ProjectMutationSource> &source,
                            const std::optional<QString> &organization);
};
