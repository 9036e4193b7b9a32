/*
 * Bundles the store's data repositories as public members, so store helpers such as the project
 * fetches reach commentsRepo and tasksRepo directly.
 */
#pragma once

#include "services/tasks/CommentRepository.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "services/tasks/TaskPipelineRankRepository.h"
#include "services/tasks/TaskRepository.h"
#include "services/tasks/TaskViewRepository.h"
#include "services/tasks/TrackerStepRepository.h"
#include "services/workspace/ActivityRepository.h"
#include "services/workspace/CalendarItemRepository.h"
#include "services/workspace/CheckInRepository.h"
#include "services/workspace/NotificationRepository.h"
#include "services/workspace/OrganizationRepository.h"
#include "services/workspace/ProfileRepository.h"
#include "services/workspace/ProjectRepository.h"

#include <QtCore/QPointer>

// A forward declaration is enough because only a pointer to the directory is held.
class DirectoryStore;

namespace zelvor::backend {
class BackendClient;
}

// The repositories the store loads through, all on the one backend client, and the people
// directory the feeds prefetch into. The client must outlive them; the directory may go first.
class MacStoreRepositories final {
public:
    MacStoreRepositories(zelvor::backend::BackendClient &client, DirectoryStore *directory);

    // Returns null once the directory is destroyed, since m_directory is a QPointer; callers check
    // before use.
    DirectoryStore *directory() const { return m_directory; }

    // Each repository takes the same client at construction, and they are declared in the order
    // the constructor initializes them.
    ProfileRepository profilesRepo;
    ProjectRepository projectsRepo;
    TaskRepository tasksRepo;
    TaskPipelineRankRepository ranksRepo;
    OrganizationRepository orgsRepo;
    ActivityRepository activityRepo;
    StatusUpdateRepository updatesRepo;
    TaskViewRepository taskViewsRepo;
    CheckInRepository checkInsRepo;
    CalendarItemRepository calendarItemsRepo;
    NotificationRepository notificationsRepo;
    TrackerStepRepository trackerStepsRepo;
    CycleTrackerRepository cycleTrackersRepo;
    CommentRepository commentsRepo;

private:
    // The QPointer lets the directory be destroyed first without leaving a dangling pointer here.
    QPointer<DirectoryStore> m_directory;
};
