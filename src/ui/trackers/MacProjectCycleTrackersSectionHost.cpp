/*
 * Lets QML build a project's Trackers card. open parses both ids, finds the TrackersPageFactory
 * registered for the host's QML engine, and asks it for the section's parts. If any step fails,
 * the current section is left as it is.
 */
#include "ui/trackers/MacProjectCycleTrackersSectionHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/trackers/TrackersPageFactory.h"

#include <QtQml/QQmlEngine>

MacProjectCycleTrackersSectionHost::MacProjectCycleTrackersSectionHost(QObject *parent) : QObject(parent)
{
}

MacProjectCycleTrackersSectionHost::~MacProjectCycleTrackersSectionHost() = default;

void MacProjectCycleTrackersSectionHost::open(const QString &userId, const QString &projectId)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    const std::optional<QUuid> project = UuidText::parse(projectId);
    TrackersPageFactory *factory = QmlEngineServices::find<TrackersPageFactory>(qmlEngine(this));
    if (!user || !project || !factory)
        return;
    std::optional<MacProjectCycleTrackersSection::Parts> parts = factory->projectTrackersParts(*user, *project);
    if (!parts)
        return;
    // The section has no Qt parent and is owned by the unique_ptr alone, so any previous section
    // is destroyed here.
    m_section = std::make_unique<MacProjectCycleTrackersSection>(std::move(*parts));
    emit sectionChanged();
}

#include "moc_MacProjectCycleTrackersSectionHost.cpp"
