#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace zelvor::update {

// One release that an update feed offers: its version and the page that downloads it.
struct UpdateItem {
    QString displayVersion;
    QUrl downloadPage;

    friend bool operator==(const UpdateItem &, const UpdateItem &) = default;
};

} // namespace zelvor::update
