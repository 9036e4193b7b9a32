/*
 * Gives each surface kind its id, title, symbol name and smart-filter key from one table indexed
 * by the enum, and converts between surfaces and their string ids. Project surfaces carry a
 * project id and spell their id as "project-" plus the uppercase id text. fromId accepts that form
 * or any fixed id in the sidebar order. visibleSurfaces filters the sidebar order by the check-ins
 * flag and the smart-filter map.
 */
#include "ui/shell/MacSurface.h"

#include "platform/foundation/UuidText.h"

#include <QtCore/QHashFunctions>

namespace {

// One row of surfaceTexts; the project row's id holds only the prefix, because id() builds project
// ids itself.
struct SurfaceText {
    const char *id;
    const char *title;
    const char *symbol;
    // Empty for surfaces that no smart filter hides.
    const char *visibilityKey;
};

// Indexed by MacSurface::Kind.
constexpr SurfaceText surfaceTexts[] = {
    {"myHome", "Personal Tasks", "house", ""},
    {"checkIns", "Check-ins", "clipboard", ""},
    {"tasks", "All Tasks", "checklist", "all"},
    {"pipeline", "Team Pipeline", "list.number", "pipeline"},
    {"assigned", "Assigned to Me", "person.crop.circle.badge.checkmark", "assigned"},
    {"unassigned", "Unassigned", "person.crop.circle.badge.minus", "unassigned"},
    {"thisWeek", "This Week", "calendar.badge.clock", "this-week"},
    {"overdue", "Overdue", "exclamationmark.circle.fill", "overdue"},
    {"teamCalendar", "Team Calendar", "calendar", "calendar"},
    {"important", "Important", "star.fill", "important"},
    {"stale", "Stale Tasks", "hourglass", "stale"},
    {"trackers", "Trackers", "chart.bar.fill", "trackers"},
    {"statusUpdates", "Status Updates", "waveform.path.ecg", "status-updates"},
    {"activity", "Activity", "bolt.horizontal.fill", "activity"},
    {"notifications", "Notifications", "bell.fill", "notifications"},
    {"project-", "Project", "folder", ""},
};

const SurfaceText &textOf(MacSurface::Kind kind)
{
    // The cast relies on surfaceTexts having one row per enumerator in declaration order, so a new
    // Kind needs its row at the same position.
    return surfaceTexts[static_cast<int>(kind)];
}

} // namespace

MacSurface MacSurface::project(const QUuid &projectId)
{
    MacSurface surface(Kind::project);
    surface.m_projectId = projectId;
    return surface;
}

std::optional<MacSurface> MacSurface::fromId(const QString &id)
{
    const QString projectPrefix = QStringLiteral("project-");
    if (id.startsWith(projectPrefix)) {
        // Text after the prefix that does not parse as a UUID gives nothing; it never falls
        // through to the fixed surfaces.
        const std::optional<QUuid> projectId = UuidText::parse(id.mid(projectPrefix.size()));
        if (!projectId)
            return std::nullopt;
        return project(*projectId);
    }
    // sidebarOrder has no Kind::project entry, so the table's "project-" id is never matched here.
    for (const MacSurface &surface : sidebarOrder()) {
        if (surface.id() == id)
            return surface;
    }
    return std::nullopt;
}

QString MacSurface::id() const
{
    // The table's project row holds only the prefix; the project's own id supplies the rest.
    if (m_kind == Kind::project)
        return QStringLiteral("project-") + UuidText::upper(m_projectId);
    return QString::fromLatin1(textOf(m_kind).id);
}

QString MacSurface::title() const
{
    return QString::fromLatin1(textOf(m_kind).title);
}

QString MacSurface::symbolName() const
{
    return QString::fromLatin1(textOf(m_kind).symbol);
}

QString MacSurface::visibilityKey() const
{
    return QString::fromLatin1(textOf(m_kind).visibilityKey);
}

const QList<MacSurface> &MacSurface::sidebarOrder()
{
    // The sidebar order differs from the enum's order: statusUpdates comes right after assigned,
    // before pipeline. The project kind is absent.
    static const QList<MacSurface> order = {
        Kind::myHome,    Kind::checkIns,   Kind::tasks,    Kind::assigned, Kind::statusUpdates,
        Kind::pipeline,  Kind::unassigned, Kind::thisWeek, Kind::overdue,  Kind::teamCalendar,
        Kind::important, Kind::stale,      Kind::trackers, Kind::activity, Kind::notifications,
    };
    return order;
}

QList<MacSurface> MacSurface::visibleSurfaces(std::optional<bool> checkInsEnabled,
                                              const std::optional<QMap<QString, bool>> &smartFilterVisibility)
{
    // A missing check-ins flag shows check-ins.
    const bool showCheckIns = checkInsEnabled.value_or(true);
    QList<MacSurface> visible;
    for (const MacSurface &surface : sidebarOrder()) {
        if (surface.kind() == Kind::checkIns && !showCheckIns)
            continue;
        const QString key = surface.visibilityKey();
        // Surfaces with an empty key (Personal Tasks and Check-ins) are never hidden by the map.
        // Example: a map of only "overdue" to false drops Overdue alone.
        if (!key.isEmpty() && smartFilterVisibility && !smartFilterVisibility->value(key, true))
            continue;
        visible.append(surface);
    }
    return visible;
}

size_t qHash(const MacSurface &surface, size_t seed)
{
    // Hashes the kind and the project id together, the same two fields the defaulted operator==
    // compares.
    return qHashMulti(seed, static_cast<int>(surface.kind()), surface.projectId());
}
