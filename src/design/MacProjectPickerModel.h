#pragma once

#include "design/MacProjectPickerRow.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "services/domain/ProjectPickerGroup.h"
#include "viewmodels/common/KeyedListModel.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// The projects a picker offers, grouped as every project picker groups them (personal, then the
// sidebar's sections or "Projects", then one group per other organisation) and narrowed by the
// picker's search text. Rows are the projects, keyed by id: a search keystroke, a regrouping or a
// new selection moves, inserts, removes or redraws just the rows it touches and never resets the
// list. GUI thread.
class MacProjectPickerModel : public KeyedListModel<MacProjectPickerRow, QUuid> {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        LabelRole,
        DotColorRole,
        SectionRole,
        BadgeRole,
        IsFirstInSectionRole,
        IsSelectedRole,
        GroupIdRole,
    };

    // What the projects are grouped from: the offered projects, the viewer's organisation name
    // and the sidebar's sections (none where the page has no sidebar).
    struct Source {
        QList<Project> projects;
        std::optional<QString> viewerOrganizationName;
        std::optional<QList<SidebarSection>> sections;

        friend bool operator==(const Source &, const Source &) = default;
    };

    explicit MacProjectPickerModel(QObject *parent = nullptr);

    int count() const { return static_cast<int>(rows().size()); }
    const QString &searchText() const { return m_searchText; }
    // The groups shown, in order, each with the projects the search leaves in it.
    const QList<ProjectPickerGroup> &groups() const { return m_groups; }

    // Regroups only when the source differs from the one held.
    void setSource(Source source);
    void setSearchText(const QString &searchText);
    void setSelectedProjectId(const std::optional<QUuid> &projectId);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    QUuid keyOf(const MacProjectPickerRow &row) const override { return row.projectId; }

private:
    void publish();

    Source m_source;
    QString m_searchText;
    std::optional<QUuid> m_selectedProjectId;
    // Every group before the search narrows them; regrouped only when the source changes.
    QList<ProjectPickerGroup> m_allGroups;
    QList<ProjectPickerGroup> m_groups;
};
