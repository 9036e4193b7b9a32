#include "ui/whatsnew/MacWhatsNewCategory.h"

QString badgeWord(MacWhatsNewCategory category)
{
    switch (category) {
    case MacWhatsNewCategory::feature:
        return QStringLiteral("New");
    case MacWhatsNewCategory::improvement:
        return QStringLiteral("Improved");
    case MacWhatsNewCategory::fix:
        break;
    }
    return QStringLiteral("Fixed");
}

QString badgeTone(MacWhatsNewCategory category)
{
    switch (category) {
    case MacWhatsNewCategory::feature:
        return QStringLiteral("success");
    case MacWhatsNewCategory::improvement:
        return QStringLiteral("accent");
    case MacWhatsNewCategory::fix:
        break;
    }
    return QStringLiteral("warning");
}
