#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class MacScrollMemory;
class MacScrollRestore;

// Put inside a page's list content with the page's key: when it is created it scrolls the
// enclosing Flickable back to the remembered offset, then tells the page, which may put its
// remembered top row back exactly. The memory is the one the application gave the item's engine.
class MacScrollOffsetRestorer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
public:
    explicit MacScrollOffsetRestorer(QQuickItem *parent = nullptr);
    ~MacScrollOffsetRestorer() override;

    QString key() const { return m_key; }
    void setKey(const QString &key);

signals:
    void keyChanged();
    // A remembered offset was put back (or the restore gave up); not emitted when there was none.
    void restored();

protected:
    void componentComplete() override;

private:
    QString m_key;
    MacScrollRestore *m_restore = nullptr;
};
