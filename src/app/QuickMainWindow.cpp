/*
 * Implements MacMainWindow over a QQuickWindow held by QPointer, so the methods that touch the
 * window first check it still exists and otherwise return false, null or nothing. Focus queries
 * read the window's active focus item. makeFirstResponder moves focus only to items that holds
 * accepts. Sheets are counted by sheetOpened and sheetClosed.
 */
#include "app/QuickMainWindow.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

QuickMainWindow::QuickMainWindow(QQuickWindow &window, QObject *parent) : MacMainWindow(parent), m_window(&window)
{
    connect(&window, &QQuickWindow::activeFocusItemChanged, this, &QuickMainWindow::textInputHasKeyboardChanged);
}

bool QuickMainWindow::textInputHasKeyboard() const
{
    const QQuickItem *item = m_window ? m_window->activeFocusItem() : nullptr;
    // The match is by class name, so subclasses of Qt Quick's text input and text edit count too.
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool QuickMainWindow::isKeyWindow() const
{
    return m_window && m_window->isActive();
}

void QuickMainWindow::makeKeyAndOrderFront()
{
    if (!m_window)
        return;
    if (m_window->visibility() == QWindow::Minimized)
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    // A Wayland compositor may only flag the window instead of activating it.
    m_window->requestActivate();
}

QObject *QuickMainWindow::firstResponder() const
{
    if (!m_window)
        return nullptr;
    QQuickItem *item = m_window->activeFocusItem();
    // The window's own content holding focus counts as the window itself.
    if (!item || item == m_window->contentItem())
        return nullptr;
    return item;
}

bool QuickMainWindow::makeFirstResponder(QObject *item)
{
    if (!m_window)
        return false;
    if (!item) {
        m_window->contentItem()->forceActiveFocus(Qt::OtherFocusReason);
        // Success here means that, afterwards, no item other than the content item holds focus.
        return firstResponder() == nullptr;
    }
    auto *quickItem = qobject_cast<QQuickItem *>(item);
    if (!quickItem || !holds(quickItem))
        return false;
    quickItem->forceActiveFocus(Qt::OtherFocusReason);
    return quickItem->hasActiveFocus();
}

bool QuickMainWindow::holds(QObject *item) const
{
    auto *quickItem = qobject_cast<QQuickItem *>(item);
    return quickItem && m_window && quickItem->window() == m_window && quickItem->isVisible();
}

void QuickMainWindow::sheetOpened()
{
    ++m_sheets;
    emit sheetWillBegin();
}

void QuickMainWindow::sheetClosed()
{
    // Clamped at zero: an extra sheetClosed would otherwise drive the count to -1, and the next
    // sheetOpened would then leave hasAttachedSheet false.
    m_sheets = std::max(0, m_sheets - 1);
    emit sheetDidEnd();
}

#include "moc_QuickMainWindow.cpp"
