#pragma once

#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <functional>
#include <optional>

// How the sidebar project list records its optimistic project and section changes in the
// store's mutation ledgers and replays them over what it fetches. Bound to one user; a closure
// that cannot claim the store for that user answers false or nothing.
struct ProjectMutationSource {
    std::function<std::optional<quint64>()> fetchRevision;
    std::function<QList<Project>(const QList<Project> &fetched, quint64 baseRevision)> reconcile;
    std::function<bool(const Project &project)> apply;
    std::function<bool(QUuid projectId)> remove;
    std::function<std::optional<quint64>()> sectionFetchRevision;
    std::function<QList<SidebarSection>(const QList<SidebarSection> &fetched, quint64 baseRevision)> reconcileSections;
    std::function<bool(const SidebarSection &section)> insertSection;
    std::function<bool(const QString &sectionId, const QString &label)> applySectionLabel;
    std::function<bool(const QString &sectionId, const QList<QString> &projectIds)> applySectionMembership;
    std::function<bool(const QString &sectionId, qint64 position)> applySectionPosition;
    std::function<bool(const QString &sectionId)> removeSection;
};
