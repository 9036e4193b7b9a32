#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

// A smart filter that managers show or hide in everyone's navigation; `id` is its key in the
// organisation's visibility map.
struct MacSmartSidebarFilter {
    QString id;
    QString label;
    QString detail;

    // The thirteen filters in the order the "Dashboard shortcuts" group lists them.
    static const QList<MacSmartSidebarFilter> &all();
    // A filter the map does not name is shown.
    static bool isShown(const QMap<QString, bool> &visibility, const QString &id) { return visibility.value(id, true); }

    bool operator==(const MacSmartSidebarFilter &) const = default;
};
