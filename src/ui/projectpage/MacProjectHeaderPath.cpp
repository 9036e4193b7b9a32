/*
 * Keeps the header's three inputs and recomputes the parent pill through projectPathParent()
 * whenever one of them really changes. Each recompute emits a single changed signal that covers
 * every property, including the project's name, icon and colour.
 */
#include "ui/projectpage/MacProjectHeaderPath.h"

MacProjectHeaderPath::MacProjectHeaderPath(QObject *parent) : QObject(parent)
{
}

void MacProjectHeaderPath::setProject(const Project &project)
{
    if (project == m_project)
        return;
    m_project = project;
    derive();
}

void MacProjectHeaderPath::setViewerOrganizationName(const std::optional<QString> &name)
{
    if (name == m_viewerOrganizationName)
        return;
    m_viewerOrganizationName = name;
    derive();
}

void MacProjectHeaderPath::setSections(const std::optional<QList<SidebarSection>> &sections)
{
    if (sections == m_sections)
        return;
    m_sections = sections;
    derive();
}

QVariant MacProjectHeaderPath::projectIcon() const
{
    // An absent icon or colour becomes an invalid QVariant that the view can test for.
    return m_project.icon ? QVariant(*m_project.icon) : QVariant();
}

QVariant MacProjectHeaderPath::projectColor() const
{
    return m_project.color ? QVariant(*m_project.color) : QVariant();
}

void MacProjectHeaderPath::derive()
{
    // The parent depends on all three inputs together, so any one changing redoes the whole path.
    m_parent = projectPathParent(m_project, m_viewerOrganizationName, m_sections);
    emit changed();
}

#include "moc_MacProjectHeaderPath.cpp"
