/*
 * Supplies the views' animation curves, switching quick and standard to the reduced linear curve
 * while the settings portal reports reduced motion. The QML singleton is the instance registered
 * with the engine when there is one, otherwise a new instance without a portal.
 */
#include "design/MacMotion.h"

#include "design/QmlEngineServices.h"
#include "platform/desktop/DesktopSettingsPortal.h"

#include <QtQml/QQmlEngine>

MacMotion::MacMotion(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent)
    : QObject(parent), m_portal(portal)
{
    // Forwarding the portal's signal makes bindings on reduceMotion, quick and standard
    // re-evaluate together, since all three notify through it.
    if (m_portal)
        connect(m_portal, &zelvor::desktop::DesktopSettingsPortal::reducesMotionChanged, this,
                &MacMotion::reduceMotionChanged);
}

MacMotion *MacMotion::create(QQmlEngine *engine, QJSEngine *)
{
    if (MacMotion *motion = QmlEngineServices::find<MacMotion>(engine)) {
        // C++ ownership keeps the QML engine from deleting the instance the application
        // registered.
        QQmlEngine::setObjectOwnership(motion, QQmlEngine::CppOwnership);
        return motion;
    }
    // An engine the application did not equip moves at full motion with an instance it owns.
    return new MacMotion(nullptr);
}

bool MacMotion::reduceMotion() const
{
    // Without a portal, or once the portal is destroyed and the QPointer clears, motion stays
    // full.
    return m_portal && m_portal->reducesMotion();
}

MotionCurve MacMotion::quick() const
{
    return reduceMotion() ? reduced() : MotionCurve::cubic(110, 0.3, 0.0, 0.2, 1.0);
}

MotionCurve MacMotion::standard() const
{
    return reduceMotion() ? reduced() : MotionCurve::cubic(190, 0.4, 0.0, 0.2, 1.0);
}

MotionCurve MacMotion::reduced()
{
    return MotionCurve::linear(80);
}

#include "moc_MacMotion.cpp"
