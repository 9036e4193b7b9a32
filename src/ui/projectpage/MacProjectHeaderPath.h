#pragma once

#include "design/MacProjectPathParent.h"
#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

// Where the project page's header says the project sits: the parent pill (a section, "Projects"
// or another organisation; none for a personal project) before the project's own pill. It follows
// the project, the viewer's organisation and the sidebar's sections. GUI thread.
class MacProjectHeaderPath : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasParent READ hasParent NOTIFY changed)
    Q_PROPERTY(QString parentLabel READ parentLabel NOTIFY changed)
    Q_PROPERTY(QString parentDescription READ parentDescription NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(QVariant projectIcon READ projectIcon NOTIFY changed)
    Q_PROPERTY(QVariant projectColor READ projectColor NOTIFY changed)

public:
    explicit MacProjectHeaderPath(QObject *parent = nullptr);

    void setProject(const Project &project);
    void setViewerOrganizationName(const std::optional<QString> &name);
    void setSections(const std::optional<QList<SidebarSection>> &sections);

    const std::optional<MacProjectPathParent> &parent() const { return m_parent; }
    // A parent with an empty label shows no pill.
    bool hasParent() const { return m_parent && !m_parent->label.isEmpty(); }
    QString parentLabel() const { return hasParent() ? m_parent->label : QString(); }
    // How assistive technology names the parent pill ("Section Design").
    QString parentDescription() const { return hasParent() ? m_parent->descriptiveLabel() : QString(); }
    const QString &projectName() const { return m_project.name; }
    QVariant projectIcon() const;
    QVariant projectColor() const;

signals:
    void changed();

private:
    void derive();

    Project m_project;
    std::optional<QString> m_viewerOrganizationName;
    std::optional<QList<SidebarSection>> m_sections;
    std::optional<MacProjectPathParent> m_parent;
};
