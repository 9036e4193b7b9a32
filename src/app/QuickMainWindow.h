#pragma once

#include "app/MacMainWindow.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <QtQuick/QQuickWindow>

// The main Qt Quick window as the session drives it. Sheets report themselves through
// sheetOpened and sheetClosed, so the window knows whether one is attached.
class QuickMainWindow final : public MacMainWindow {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window host")
    // A text field or text area has the keyboard: the Task menu's shortcuts stand back, so the
    // field keeps keys such as Ctrl+Delete, Ctrl+Return and Ctrl+Down.
    Q_PROPERTY(bool textInputHasKeyboard READ textInputHasKeyboard NOTIFY textInputHasKeyboardChanged)
public:
    explicit QuickMainWindow(QQuickWindow &window, QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }

    bool isKeyWindow() const override;
    bool hasAttachedSheet() const override { return m_sheets > 0; }
    void makeKeyAndOrderFront() override;
    QObject *firstResponder() const override;
    bool makeFirstResponder(QObject *item) override;
    bool holds(QObject *item) const override;

    bool textInputHasKeyboard() const;

    Q_INVOKABLE void sheetOpened();
    Q_INVOKABLE void sheetClosed();

signals:
    void textInputHasKeyboardChanged();

private:
    QPointer<QQuickWindow> m_window;
    int m_sheets = 0;
};
