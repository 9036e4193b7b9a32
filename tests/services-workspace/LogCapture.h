/*
 * Records Qt log messages whose category ends with a dot followed by the given name, for as long
 * as a LogCapture object lives. The constructor points a static pointer at the object and installs
 * a static handler, keeping the handler it replaced. The destructor reinstalls that handler and
 * clears the pointer. Tests read the recorded text by message type through lines, which takes the
 * same mutex the handler takes.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects the messages of one logging category while it lives.
class LogCapture {
public:
    explicit LogCapture(QString category) : m_category(std::move(category))
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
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

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // A suffix match: a capture for "ProjectRepository" records "x.ProjectRepository" but not
        // a bare "ProjectRepository" category.
        if (s_active && context.category && QString::fromUtf8(context.category).endsWith(u'.' + s_active->m_category)) {
            QMutexLocker lock(&s_active->m_mutex);
            s_active->m_lines.append({type, message});
        }
    }

    static inline LogCapture *s_active = nullptr;
    QString m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QList<QPair<QtMsgType, QString>> m_lines;
};
