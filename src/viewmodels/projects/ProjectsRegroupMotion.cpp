/*
 * Forwards the settings portal's reduce-motion change signal and reads the setting on demand. With
 * no portal, or once the QPointer has cleared because the portal was destroyed, motion counts as
 * not reduced.
 */
#include "viewmodels/projects/ProjectsRegroupMotion.h"

#include "platform/desktop/DesktopSettingsPortal.h"

ProjectsRegroupMotion::ProjectsRegroupMotion(zelvor::desktop::DesktopSettingsPortal *portal, QObject *parent)
    : QObject(parent), m_portal(portal)
{
    if (m_portal) {
        connect(m_portal, &zelvor::desktop::DesktopSettingsPortal::reducesMotionChanged, this,
                &ProjectsRegroupMotion::reducesMotionChanged);
    }
}

bool ProjectsRegroupMotion::reducesMotion() const
{
    return m_portal && m_portal->reducesMotion();
}

#include "moc_ProjectsRegroupMotion.cpp"
