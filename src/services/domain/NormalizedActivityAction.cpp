/*
 * Looks the action up in a fixed table of older wordings; value() returns the action itself when
 * the table has no entry for it.
 */
#include "services/domain/NormalizedActivityAction.h"

#include <QtCore/QHash>

QString normalizedActivityAction(const QString &action)
{
    static const QHash<QString, QString> legacyRenames{
        {QStringLiteral("ranked in pipeline"), QStringLiteral("added to pipeline")},
        {QStringLiteral("unranked from pipeline"), QStringLiteral("removed from pipeline")},
        {QStringLiteral("focused"), QStringLiteral("added to focus")},
    };
    return legacyRenames.value(action, action);
}
