#pragma once

#include "ui/whatsnew/MacWhatsNewCategory.h"

#include <QtCore/QString>

// One release note: its headline (its identity within its day), the prose (paragraphs separated
// by an empty line), its kind and the symbol on its card.
struct MacWhatsNewEntry {
    QString title;
    QString detail;
    MacWhatsNewCategory category;
    QString symbol;
};
