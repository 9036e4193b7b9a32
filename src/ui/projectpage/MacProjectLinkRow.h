#pragma once

#include <QtCore/QString>

// One row of a project's links card: the older website or media field, or a stored link by its
// index. `openableUrl` is empty when the address is not one the desktop may open: the row then
// shows its title as plain text, never as a link.
struct MacProjectLinkRow {
    enum class Source { website, media, stored };

    Source source = Source::stored;
    QString id;
    // The index into the project's links; -1 for the older fields.
    int index = -1;
    QString urlText;
    QString title;
    QString openableUrl;

    friend bool operator==(const MacProjectLinkRow &, const MacProjectLinkRow &) = default;
};
