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

QString MacProjectPathParent::kindName() const
{
    switch (kind) {
    case Kind::section:
        return QStringLiteral("section");
    case Kind::projects:
        return QStringLiteral("projects");
    case Kind::externalOrganization:
        return QStringLiteral("externalOrganization");
    case Kind::personal:
        break;
    }
    return QStringLiteral("personal");
}
