/*
 * Builds a header path for one named placement of a test project and keeps it alive as long as the
 * fixture.
 */
#include "HeaderPathFixture.h"

#include "models/Project.h"
#include "models/SidebarSection.h"

#include <QtQml/QQmlEngine>

MacProjectHeaderPath *HeaderPathFixture::path(const QString &place)
{
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Spring launch");
    project.icon = QStringLiteral("flag");
    project.color = QStringLiteral("bg-emerald-500");
    project.organizationName = QStringLiteral("Harborview Studio");
    SidebarSection design;
    design.id = QStringLiteral("design");
    design.organizationName = QStringLiteral("Harborview Studio");
    design.label = QStringLiteral("Design");
    // Any other place, such as "projects", leaves the project in no section, in the viewer's own
    // organisation.
    if (place == u"section")
        design.projectIds = {project.id.toString(QUuid::WithoutBraces)};
    else if (place == u"external")
        project.organizationName = QStringLiteral("Orbit Labs");
    else if (place == u"personal")
        project.name = QStringLiteral("__personal__maya");

    auto made = std::make_unique<MacProjectHeaderPath>();
    made->setViewerOrganizationName(QStringLiteral("Harborview Studio"));
    made->setSections(QList<SidebarSection>{design});
    made->setProject(project);
    // Stops the QML engine from deleting the returned object; m_paths owns it.
    QQmlEngine::setObjectOwnership(made.get(), QQmlEngine::CppOwnership);
    m_paths.push_back(std::move(made));
    return m_paths.back().get();
}
