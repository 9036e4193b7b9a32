#pragma once

#include <QtCore/QObject>

// The main window as the session drives it: whether it has the keyboard and a sheet, bringing it
// to the front, and which item has the keyboard. Items are the window's own focusable objects;
// no item (nullptr) means the window itself holds the keyboard.
class MacMainWindow : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isKeyWindow() const = 0;
    virtual bool hasAttachedSheet() const = 0;
    // Raises the window and asks for the keyboard (a compositor may only flag it).
    virtual void makeKeyAndOrderFront() = 0;
    virtual QObject *firstResponder() const = 0;
    // Gives the keyboard to the item (nullptr: to the window itself); false when it was refused.
    virtual bool makeFirstResponder(QObject *item) = 0;
    // Whether the item is (still) shown in this window.
    virtual bool holds(QObject *item) const = 0;

signals:
    void sheetWillBegin();
    void sheetDidEnd();
};
