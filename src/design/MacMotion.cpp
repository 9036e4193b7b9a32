#include "design/MacMotion.h"

#include "platform/desktop/DesktopSettingsPortal.h"

#include <QtQml/QQmlEngine>

MacMotion::MacMotion(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent)
    : QObject(parent), m_portal(portal)
{
    if (m_portal)
        connect(m_portal, &zelvor::desktop::DesktopSettingsPortal::reducesMotionChanged, this,
                &MacMotion::reduceMotionChanged);
}

MacMotion &MacMotion::shared()
{
    static MacMotion *const instance = [] {
        auto *portal = new zelvor::desktop::DesktopSettingsPortal();
        auto *motion = new MacMotion(portal);
        portal->setParent(motion);
        return motion;
    }();
    return *instance;
}

MacMotion *MacMotion::create(QQmlEngine *, QJSEngine *)
{
    MacMotion *motion = &shared();
    QQmlEngine::setObjectOwnership(motion, QQmlEngine::CppOwnership);
    return motion;
}

bool MacMotion::reduceMotion() const
{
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
