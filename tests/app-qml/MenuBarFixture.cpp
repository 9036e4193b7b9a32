/*
 * Sets up the fixture's page and answers its invokables: reset clears the page's pending command
 * and gives the session the page's Task commands, pendingCommand names the recorded enum value,
 * and mainWindowFor keeps one main window per test window.
 */
#include "MenuBarFixture.h"

#include <QtCore/QMetaEnum>
#include <QtQml/QQmlEngine>

MenuBarFixture::MenuBarFixture()
{
    m_page.setRowCount(3);
    m_page.setSelectionCount(1);
}

void MenuBarFixture::reset(bool signedIn)
{
    m_auth.setState(signedIn ? AuthState::signedIn(QUuid::createUuid(), std::nullopt) : AuthState::signedOut());
    m_page.setPending(std::nullopt);
    m_session.takeTaskCommands(&m_page);
}

QString MenuBarFixture::pendingCommand() const
{
    const auto pending = m_page.pending();
    if (!pending)
        return {};
    return QString::fromLatin1(
        QMetaEnum::fromType<MacTaskCommandTarget::Command>().valueToKey(static_cast<int>(*pending)));
}

QObject *MenuBarFixture::mainWindowFor(QQuickWindow *window)
{
    // A different or null window replaces the held wrapper and destroys the old one; asking again
    // for the same window returns the same object.
    if (!m_mainWindow || m_mainWindow->window() != window) {
        m_mainWindow = window ? std::make_unique<QuickMainWindow>(*window) : nullptr;
        // The fixture owns it: QML must not collect an object handed out without a parent.
        if (m_mainWindow)
            QQmlEngine::setObjectOwnership(m_mainWindow.get(), QQmlEngine::CppOwnership);
    }
    return m_mainWindow.get();
}
