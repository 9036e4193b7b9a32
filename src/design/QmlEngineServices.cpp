/*
 * Keeps service pointers as dynamic properties on a QML engine, one property per type name.
 */
#include "design/QmlEngineServices.h"

#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>

namespace {

QByteArray propertyName(const char *typeName)
{
    return QByteArrayLiteral("_zelvor_service_") + typeName;
}

} // namespace

void QmlEngineServices::store(QQmlEngine &engine, const char *typeName, void *service)
{
    // The pointer is stored as an integer; storing again under the same type replaces the earlier
    // pointer.
    engine.setProperty(propertyName(typeName).constData(), QVariant::fromValue(reinterpret_cast<quintptr>(service)));
}

void *QmlEngineServices::lookUp(const QQmlEngine *engine, const char *typeName)
{
    if (!engine)
        return nullptr;
    const QVariant stored = engine->property(propertyName(typeName).constData());
    return stored.isValid() ? reinterpret_cast<void *>(stored.value<quintptr>()) : nullptr;
}
