/*
 * Captures Qt log messages for tests. Every message is routed through one static handler into a
 * single mutex-guarded list, and a message is kept only while a LogCapture is active.
 */
#include "SessionTestDoubles.h"

#include <QLoggingCategory>
#include <QMutex>

namespace session_testing {

namespace {

QMutex mutex;
QList<QPair<QString, QString>> captured; // category, message
// The handler checks this under the mutex, so messages that arrive after the destructor has
// cleared it are dropped.
LogCapture *active = nullptr;

} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&mutex);
    captured.clear();
    active = this;
    // The earlier handler is kept only to be reinstalled on destruction; messages are not passed
    // on to it meanwhile.
    m_previous = qInstallMessageHandler(&LogCapture::handler);
    // The program's debug messages are off by default; the tests read them.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
}

LogCapture::~LogCapture()
{
    // Empty rules undo the constructor's debug switch-on before the earlier handler comes back.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(m_previous);
    QMutexLocker lock(&mutex);
    active = nullptr;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&mutex);
    // A message without a category is stored under an empty category, which only an empty suffix
    // matches.
    if (active)
        captured.append({QString::fromUtf8(context.category ? context.category : ""), message});
}

QStringList LogCapture::lines(const QString &categorySuffix) const
{
    QMutexLocker lock(&mutex);
    QStringList result;
    for (const auto &[category, message] : captured) {
        if (categorySuffix.isEmpty() || category.endsWith(categorySuffix))
            result.append(message);
    }
    return result;
}

// Counts exact whole-line matches across all categories.
int LogCapture::count(const QString &text) const
{
    int n = 0;
    for (const QString &line : lines())
        n += line == text ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&mutex);
    captured.clear();
}

} // namespace session_testing
