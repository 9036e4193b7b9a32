/*
 * One case-insensitive collator for the user's locale, built once and shared.
 */
#include "ui/settings/MacSettingsNameOrder.h"

const QCollator &MacSettingsNameOrder::collator()
{
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}
