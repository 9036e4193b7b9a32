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
public:
    explicit QuickMainWindow(QQuickWindow &window, QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }

    bool isKeyWindow() const override;
    bool hasAttachedSheet() const override { return m_sheets > 0; }
    void makeKeyAndOrderFront() override;
    QObject *firstResponder() const override;
    bool makeFirstResponder(QObject *item) override;
    bool holds(QObject *item) const override;

    Q_INVOKABLE void sheetOpened();
    Q_INVOKABLE void sheetClosed();

private:
    QPointer<QQuickWindow> m_window;
    int m_sheets = 0;
};
