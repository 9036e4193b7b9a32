#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

// The fixed icons and colour tokens the project creation sheets offer. A project stores the
// icon's value and the colour's token, never a drawn colour. Immutable; any thread.
class MacProjectCatalog {
public:
    struct Icon {
        QString value;
        QString label;

        friend bool operator==(const Icon &, const Icon &) = default;
    };

    static const QList<Icon> &icons();
    static const QStringList &colors();
    // The icons whose label or value holds the trimmed, lowercased query, in table order; every
    // icon for a blank query.
    static QList<Icon> filteredIcons(const QString &query);
    // The colour's name, or "Project color" for a token outside the catalogue.
    static QString colorLabel(const QString &token);
    // What the sheets' grids bind to: each filtered icon's value, label and symbol; each colour's
    // token, name and drawn colour.
    static QVariantList iconEntries(const QString &query);
    static QVariantList colorEntries();

    MacProjectCatalog() = delete;
};
