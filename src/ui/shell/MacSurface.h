#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// A page that the main window's detail pane can show: one of fifteen fixed pages, or a project.
class MacSurface {
public:
    enum class Kind {
        myHome,
        checkIns,
        tasks,
        pipeline,
        assigned,
        unassigned,
        thisWeek,
        overdue,
        teamCalendar,
        important,
        stale,
        trackers,
        statusUpdates,
        activity,
        notifications,
        project,
    };

    MacSurface() = default;
    // A fixed surface; `Kind::project` needs its id and goes through project().
    MacSurface(Kind kind) : m_kind(kind) { }
    static MacSurface project(const QUuid &projectId);
    // The surface of an id as `id()` spells it, or nothing.
    static std::optional<MacSurface> fromId(const QString &id);

    Kind kind() const { return m_kind; }
    const QUuid &projectId() const { return m_projectId; }

    QString id() const;
    QString title() const;
    QString symbolName() const;
    // Whether the surface's icon is the pipeline's route glyph rather than its symbol; the
    // symbol name stays for places that need a plain symbol.
    bool hasRouteIcon() const { return m_kind == Kind::pipeline; }
    // The smart-filter key that hides the surface, empty for surfaces that are always shown.
    QString visibilityKey() const;

    // The fixed surfaces in the sidebar's order.
    static const QList<MacSurface> &sidebarOrder();
    // The sidebar order without check-ins when the flag is false and without each surface
    // whose key maps to false; nothing, an empty map or a missing key keeps a surface.
    static QList<MacSurface> visibleSurfaces(std::optional<bool> checkInsEnabled,
                                             const std::optional<QMap<QString, bool>> &smartFilterVisibility);

    friend bool operator==(const MacSurface &, const MacSurface &) = default;

private:
    Kind m_kind = Kind::myHome;
    QUuid m_projectId;
};

size_t qHash(const MacSurface &surface, size_t seed = 0);
