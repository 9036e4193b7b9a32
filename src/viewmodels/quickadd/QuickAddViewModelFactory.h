#pragma once

#include "viewmodels/quickadd/QuickAddServices.h"
#include "viewmodels/quickadd/QuickAddViewModel.h"

#include <QtCore/QUuid>

#include <memory>
#include <optional>

class MacDataStore;

// The composer's drafts, each wired to the store's task source for `user` and hydrated in the
// same step. The composer and each submission in flight hold the draft shared.

// An open draft; `projectId` is selected when the hydrated draft offers it.
std::shared_ptr<QuickAddViewModel> makeQuickAddViewModel(MacDataStore &store, const QUuid &user,
                                                         const std::optional<QUuid> &projectId,
                                                         QuickAddServices services);
// A draft fixed to the user's personal project, selected when offered.
std::shared_ptr<QuickAddViewModel> makePersonalQuickAddViewModel(MacDataStore &store, const QUuid &user,
                                                                 const QUuid &personalProjectId,
                                                                 QuickAddServices services);
// A draft fixed to one person's pipeline lane; no project is selected.
std::shared_ptr<QuickAddViewModel> makeLaneQuickAddViewModel(MacDataStore &store, const QUuid &user,
                                                             const QUuid &laneUserId, QuickAddServices services);
