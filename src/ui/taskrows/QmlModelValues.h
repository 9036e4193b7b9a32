#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskItem.h"
#include "services/domain/TaskRowMeta.h"
#include "store/MacStatusUpdatePreview.h"

#include <QtCore/QVariant>

#include <optional>

// The values the task row views take from QML: either the C++ value itself in a QVariant (as
// the pages' list models hand them over) or a map in the backend's row shape (as the gallery and
// the component tests write them). An unreadable map gives none, and the view shows nothing for it.
namespace qml_model_values {

std::optional<TaskItem> task(const QVariant &value);
std::optional<Profile> profile(const QVariant &value);
std::optional<Project> project(const QVariant &value);
QList<Profile> profiles(const QVariant &value);
// { completionActor: {id, name, avatar}, assignees: [profile rows], statusUpdateCount, project: project row }
TaskRowMeta rowMeta(const QVariant &value);
// { update: status update row, author: profile row }
std::optional<MacStatusUpdatePreview> updatePreview(const QVariant &value);
// A profile as the avatar views read it: { id, name, email, avatar }.
QVariantMap profileMap(const Profile &profile);

} // namespace qml_model_values
