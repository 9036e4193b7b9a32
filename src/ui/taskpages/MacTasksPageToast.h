#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The Tasks page's toast: the last message with whether it is an error, cleared a few seconds
// after it was shown unless a newer one replaced it. The page's helpers report their outcomes
// here, also when the work finishes after the page closed (a guarded pointer then drops it).
// GUI thread.
class MacTasksPageToast : public QObject {
    Q_OBJECT

public:
    static constexpr int shownMillis = 3000;

    explicit MacTasksPageToast(QObject *parent = nullptr) : QObject(parent) { }

    const QString &message() const { return m_message; }
    bool isError() const { return m_isError; }
    void show(const QString &message, bool isError);

signals:
    void changed();

private:
    QString m_message;
    bool m_isError = false;
};
