/*
 * Drives the task detail panel and the Tasks page list the way a pointer and keyboard would, all
 * through the one window given at construction. Items are found by object name inside the panel
 * and scrolled into the list's view with reveal before each click. When the interface has not yet
 * reacted, a click is repeated a bounded number of times. A row edit runs in a fixed order: hover,
 * pencil, focused field, select all, typed text, Return. The scenarios then read the outcome back
 * from the backend or from the toast.
 */
#include "TaskPanelDriver.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>

namespace {

using namespace app_driver;

using e2e::failed;

} // namespace

TaskPanelDriver::TaskPanelDriver(QQuickWindow *window) : m_window(window)
{
}

QQuickItem *TaskPanelDriver::panelItem(const QString &name) const
{
    // Looks only inside the item named taskDetailPanel, so a name that also occurs elsewhere in
    // the window is not picked up; null when the panel is not open or has no such item.
    return findItemIn(findItem(m_window, QStringLiteral("taskDetailPanel")), name);
}

void TaskPanelDriver::reveal(QQuickItem *item)
{
    QQuickItem *list = findItem(m_window, QStringLiteral("tasksPage.list"));
    if (!item || !list)
        return;
    // The item's top in the list's coordinates: negative when it lies above the visible part,
    // beyond the list's height when below.
    const QPointF at = item->mapToItem(list, QPointF(0, 0));
    // Already wholly in sight: nothing is scrolled, so an item that fits stays where it is.
    if (at.y() >= 0 && at.y() + item->height() <= list->height())
        return;
    // Scrolls so the item's top lands a third of the way down the view: with a list 600 high and
    // the item's top at 900, contentY grows by 900 - 200 = 700 and the item ends up at 200.
    list->setProperty("contentY", list->property("contentY").toDouble() + at.y() - list->height() / 3);
    // The list lays out the rows that scrolled into view when it is polished for the next frame.
    drawFrames(m_window, 1);
}

bool TaskPanelDriver::clickPanelItem(const QString &name, QQuickItem *within)
{
    // With within given, the name is looked up under that item instead of the whole panel.
    QQuickItem *item = within ? findItemIn(within, name) : panelItem(name);
    // Waits until the item is both shown and enabled, since a click on a disabled control would be
    // lost.
    if (!item || !waitFor([item] { return isShown(item) && item->isEnabled(); }, screenTimeoutMs))
        return failed(QStringLiteral("the panel shows no ") + name) == 0;
    reveal(item);
    click(m_window, item);
    return true;
}

QQuickItem *TaskPanelDriver::openRowEdit(const QString &key)
{
    // Rows are named panelRow. followed by a key such as subtask:1, note:0 or link:0.
    QQuickItem *row = panelItem(QStringLiteral("panelRow.") + key);
    if (!row) {
        failed(QStringLiteral("the panel has no row ") + key);
        return nullptr;
    }
    QQuickItem *pencil = findItemIn(row, QStringLiteral("panelRowControls.edit"));
    bool offered = false;
    // Up to three tries, each scrolling the row into sight again and hovering 24 points from its
    // left at mid height, until the pencil is enabled and no longer fully transparent.
    for (int attempt = 0; pencil && attempt < 3 && !offered; ++attempt) {
        reveal(row);
        // Away first: a row learns of the pointer only by a move.
        QTest::mouseMove(m_window, QPoint(4, 4));
        QTest::mouseMove(m_window, row->mapToScene(QPointF(24, row->height() / 2)).toPoint());
        offered = waitFor([pencil] { return pencil->isEnabled() && pencil->opacity() > 0; }, screenTimeoutMs);
    }
    if (!offered) {
        failed(QStringLiteral("the row ") + key + QStringLiteral(" offers no edit"));
        return nullptr;
    }
    click(m_window, pencil);
    QQuickItem *field = nullptr;
    // The field is looked up again on every poll, since it only exists once the edit has opened.
    if (!waitFor(
            [&] {
                field = findItemIn(row, QStringLiteral("panelRow.editField"));
                return field && field->hasActiveFocus();
            },
            screenTimeoutMs)) {
        failed(QStringLiteral("the edit field of ") + key + QStringLiteral(" did not take the focus"));
        return nullptr;
    }
    return field;
}

bool TaskPanelDriver::editRow(const QString &key, const QString &text)
{
    if (!openRowEdit(key))
        return false;
    // Select all, then type, so the row's old text is replaced and not extended.
    replaceFocusedText(text);
    QTest::keyClick(m_window, Qt::Key_Return);
    // The row is looked up again after Return, not kept from openRowEdit.
    QQuickItem *row = panelItem(QStringLiteral("panelRow.") + key);
    // The edit counts as done once the row no longer holds an edit field.
    return waitFor([&] { return !findItemIn(row, QStringLiteral("panelRow.editField")); }, screenTimeoutMs)
        || failed(QStringLiteral("the edit of ") + key + QStringLiteral(" stayed open")) == 0;
}

bool TaskPanelDriver::clickUntil(QQuickItem *target, const std::function<bool()> &done)
{
    // The click may well end the item (a closing popup's button).
    const QPointer<QQuickItem> item(target);
    // A click that meets a popup closing elsewhere (a tooltip, a menu) is spent on it: try again,
    // as a user would.
    if (!item || !isShown(item))
        return false;
    // Stops early once the item is no longer shown, as after a click that closed its own popup;
    // each try waits up to the screen timeout for done.
    for (int attempt = 0; attempt < 3 && isShown(item); ++attempt) {
        reveal(item);
        click(m_window, item);
        if (waitFor(done, screenTimeoutMs))
            return true;
    }
    // After three tries, or once the item is gone, done gets one last wait with waitFor's default
    // timeout, so a result that only arrives later from the backend still counts.
    return waitFor(done);
}

void TaskPanelDriver::replaceFocusedText(const QString &text)
{
    // Ctrl+A selects the whole text of the focused field, which the typing then replaces.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    typeText(text);
}

void TaskPanelDriver::typeText(const QString &text)
{
    // One key click per character, so each goes through the window's key handling as if typed.
    for (const QChar character : text)
        QTest::keyClick(m_window, character.toLatin1());
}

bool TaskPanelDriver::chooseFromTaskMenu(const QUuid &task, const QString &entry)
{
    // Context menu entries are named taskMenu. followed by the entry, such as rename or delete.
    const QString name = QStringLiteral("taskMenu.") + entry;
    QQuickItem *item = nullptr;
    // Up to three right clicks; the row is looked up again each time, and false comes back at once
    // if the task has no shown row.
    for (int attempt = 0; attempt < 3 && !item; ++attempt) {
        QQuickItem *row = shownTaskRow(m_window, task);
        if (!row)
            return false;
        reveal(row);
        // Right click half way across the row and 20 points below its top.
        QTest::mouseClick(m_window, Qt::RightButton, Qt::NoModifier,
                          row->mapToScene(QPointF(row->width() / 2, 20)).toPoint());
        // The result is not used: a menu that did not show leaves item null, and the loop tries
        // again.
        waitFor([&] { return (item = findShown(m_window, name)) != nullptr; }, screenTimeoutMs);
    }
    if (!item)
        return false;
    click(m_window, item);
    return true;
}

QString TaskPanelDriver::toastText() const
{
    QQuickItem *toast = findItem(m_window, QStringLiteral("tasksPage.toast"));
    // Empty text when the toast is missing or not shown, so callers test for a message with
    // isEmpty.
    return toast && toast->property("shown").toBool() ? toast->property("message").toString() : QString();
}
