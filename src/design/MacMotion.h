#pragma once

#include "design/MotionCurve.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace zelvor::desktop {
class DesktopSettingsPortal;
}

// The only animations of the views. Quick and standard turn into the short linear reduced
// motion while the desktop has its animations turned off.
class MacMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(MotionCurve quick READ quick NOTIFY reduceMotionChanged)
    Q_PROPERTY(MotionCurve standard READ standard NOTIFY reduceMotionChanged)
    Q_PROPERTY(MotionCurve reduced READ reduced CONSTANT)

public:
    // Not default constructible on purpose: QML would make its own instance instead of create().
    explicit MacMotion(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent = nullptr);

    // The instance the application gave `engine` (QmlEngineServices).
    static MacMotion *create(QQmlEngine *, QJSEngine *);

    bool reduceMotion() const;
    MotionCurve quick() const;
    MotionCurve standard() const;
    static MotionCurve reduced();

signals:
    void reduceMotionChanged();

private:
    QPointer<zelvor::desktop::DesktopSettingsPortal> m_portal;
};
