#pragma once

#include "viewmodels/projects/ProjectsRegroupAnimation.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace zelvor::desktop {
class DesktopSettingsPortal;
}

// The animation the window shell hands the project list: it follows the settings portal's
// animation setting (read once at start, then its change signal); without a portal motion is
// not reduced. GUI thread.
class ProjectsRegroupMotion final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool reducesMotion READ reducesMotion NOTIFY reducesMotionChanged)

public:
    explicit ProjectsRegroupMotion(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent = nullptr);

    bool reducesMotion() const;
    ProjectsRegroupAnimation animation() const { return ProjectsRegroupAnimation::forMotion(reducesMotion()); }

signals:
    void reducesMotionChanged();

private:
    QPointer<zelvor::desktop::DesktopSettingsPortal> m_portal;
};
