#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

// What the bulk action bar shows for a selection count: the chip's text and words, and whether
// the Assign and batch buttons act (Done always does). The three batch actions both task pages
// pass are listed in `standardActions`.
class MacBulkActionBarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QString selectionHelp READ selectionHelp NOTIFY countChanged)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY countChanged)
    Q_PROPERTY(double actionOpacity READ actionOpacity NOTIFY countChanged)
    // [{ label, symbol, tint: "priority" | "complete" | "delete" }]
    Q_PROPERTY(QVariantList standardActions READ standardActions CONSTANT)

public:
    using QObject::QObject;

    int count() const { return m_count; }
    void setCount(int count);
    QString countText() const { return QString::number(m_count); }
    QString selectionHelp() const;
    bool actionsEnabled() const { return m_count > 0; }
    double actionOpacity() const { return m_count > 0 ? 1.0 : 0.4; }
    static QVariantList standardActions();

signals:
    void countChanged();

private:
    int m_count = 0;
};
