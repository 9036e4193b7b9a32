#include "platform/foundation/ApplicationIdentity.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>

namespace {

QString &namedIdentifier()
{
    static QString identifier;
    return identifier;
}

// A GUI application publishes its desktop file name as a property of the application object.
QString desktopFileName()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application ? application->property("desktopFileName").toString() : QString();
}

} // namespace

QString ApplicationIdentity::identifier()
{
    QString identifier = namedIdentifier().isEmpty() ? desktopFileName() : namedIdentifier();
    if (identifier.endsWith(QLatin1String(".desktop")))
        identifier.chop(8);
    return identifier;
}

void ApplicationIdentity::setIdentifier(const QString &identifier)
{
    namedIdentifier() = identifier;
}
