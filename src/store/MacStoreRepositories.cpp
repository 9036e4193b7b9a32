/*
 * Builds every repository on the one backend client and keeps the directory only as a weak
 * pointer.
 */
#include "store/MacStoreRepositories.h"

#include "services/directory/DirectoryStore.h"

// The directory may be null; it is stored as given.
MacStoreRepositories::MacStoreRepositories(zelvor::backend::BackendClient &client, DirectoryStore *directory)
    : profilesRepo(client), projectsRepo(client), tasksRepo(client), ranksRepo(client), orgsRepo(client),
      activityRepo(client), updatesRepo(client), taskViewsRepo(client), checkInsRepo(client), calendarItemsRepo(client),
      notificationsRepo(client), trackerStepsRepo(client), cycleTrackersRepo(client), commentsRepo(client),
      m_directory(directory)
{
}
