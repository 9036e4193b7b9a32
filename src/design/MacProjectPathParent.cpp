#include "design/MacProjectPathParent.h"

QString MacProjectPathParent::descriptiveLabel() const
{
    switch (kind) {
    case Kind::section:
        return QStringLiteral("Section ") + label;
    case Kind::externalOrganization:
        return QStringLiteral("External organization ") + label;
    case Kind::projects:
    case Kind::personal:
        break;
    }
    return label;
}
