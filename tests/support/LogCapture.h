/*
 * Qt messages pass through one static handler, which checks each message's category name against
 * the suffix of the capture in s_active and keeps a match as its type and text under the mutex.
 * Only one capture is active at a time, because s_active holds just the newest. The readers copy
 * the list under the lock, so a test can read while other threads still log.
 */
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

// Collects the messages of the categories whose name ends with `suffix` while it lives (one at
// a time, from any thread), their debug messages included, which the program leaves off;
// everything else goes on to the handler that was installed before.
class LogCapture {
public:
    explicit LogCapture(QString suffix) : m_suffix(suffix.toUtf8())
    {
        // Set before the handler goes in, so a message that another thread logs right after
        // installation already finds this capture.
        s_active = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
        // With suffix "store" the rule reads "*store.debug=true", which turns on debug output for
        // every category whose name ends in "store".
        QLoggingCategory::setFilterRules(QLatin1Char('*') + suffix + QStringLiteral(".debug=true"));
    }
    ~LogCapture()
    {
        // This sets no rules at all, rather than bringing back any rules that were set before the
        // capture.
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList all;
        for (const auto &line : m_lines)
            all.append(line.second);
        return all;
    }

    QStringList lines(QtMsgType type) const
    {
        QMutexLocker lock(&m_mutex);
        QStringList matching;
        for (const auto &[lineType, text] : m_lines) {
            if (lineType == type)
                matching.append(text);
        }
        return matching;
    }

    // This is a substring match against every captured line; it works on the copy from lines(), so
    // the lock is not held while comparing.
    bool contains(const QString &text) const
    {
        const QStringList all = lines();
        for (const QString &line : all) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // s_active is read once, so both checks below use the same capture.
        LogCapture *active = s_active;
        if (active != nullptr && context.category != nullptr
            && QByteArray(context.category).endsWith(active->m_suffix)) {
            QMutexLocker lock(&active->m_mutex);
            active->m_lines.append({type, message});
            return;
        }
        // A message whose category is missing or does not match goes to the earlier handler, when
        // there is one.
        if (active != nullptr && active->m_previous != nullptr)
            active->m_previous(type, context, message);
    }

    static inline LogCapture *s_active = nullptr;
    QByteArray m_suffix;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<QPair<QtMsgType, QString>> m_lines;
};
