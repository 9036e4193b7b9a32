/*
 * Turns an action into its logged wording; only a rename adds text, the new name cut to the
 * activity text limit.
 */
#include "services/domain/ProjectActivityAction.h"

#include "services/domain/CompactActivityText.h"

QString ProjectActivityAction::text() const
{
    switch (m_kind) {
    case Kind::create:
        return QStringLiteral("created project");
    case Kind::rename:
        return QStringLiteral("renamed project to: ") + compactActivityText(m_newName);
    case Kind::archive:
        return QStringLiteral("archived project");
    }
    return {};
}
