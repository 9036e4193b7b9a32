/*
 * A gtest helper: the constructor swaps in a static Qt message handler and records the one it
 * replaced. The static handler reaches the live instance through a class-wide pointer. The
 * destructor puts the replaced handler back, and tests read or clear the collected lines in
 * between.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

// Collects the messages of the categories whose name ends with `suffix` while it lives (one at
// a time); everything else goes on to the handler that was installed before.
class LogCapture {
public:
    explicit LogCapture(QString suffix) : m_suffix(std::move(suffix))
    {
        s_active = this;
        // qInstallMessageHandler returns the handler it replaces, which the destructor later
        // reinstalls.
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &text) const
    {
        for (const QString &line : m_lines) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    void clear() { m_lines.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LogCapture *active = s_active;
        if (active != nullptr && context.category != nullptr &&
            QByteArray(context.category).endsWith(active->m_suffix.toUtf8())) {
            active->m_lines.push_back(message);
            return;
        }
        // With no active capture, or no earlier handler, a message that does not match is dropped.
        if (active != nullptr && active->m_previous != nullptr)
            active->m_previous(type, context, message);
    }

    static inline LogCapture *s_active = nullptr;
    QString m_suffix;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};
