#pragma once

#include "ui/whatsnew/MacWhatsNewEntry.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The release notes of one day: the date ("yyyy-MM-dd", its identity), the label shown and the
// notes in display order.
struct MacWhatsNewDay {
    QString date;
    QString label;
    QList<MacWhatsNewEntry> entries;
};
