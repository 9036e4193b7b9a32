#include "platform/logging/LogCategory.h"

#include <map>
#include <memory>
#include <mutex>

namespace zelvor::logging {

namespace {

// QLoggingCategory keeps a pointer to its name, so each entry owns its name's bytes. Debug
// messages are off until QT_LOGGING_RULES turns them on: they name the user's tasks and events,
// and a desktop program keeps its terminal and journal quiet.
struct Entry {
    explicit Entry(QByteArray fullName) : name(std::move(fullName)), category(name.constData(), QtInfoMsg) { }
    QByteArray name;
    QLoggingCategory category;
};

} // namespace

const QLoggingCategory &LogCategory::get(const QString &subsystem, const QString &category)
{
    static std::mutex mutex;
    static auto *entries = new std::map<QString, std::unique_ptr<Entry>>(); // never freed: used until exit
    const QString fullName = subsystem + QLatin1Char('.') + category;
    std::lock_guard lock(mutex);
    auto &entry = (*entries)[fullName];
    if (!entry) {
        entry = std::make_unique<Entry>(fullName.toUtf8());
    }
    return entry->category;
}

} // namespace zelvor::logging
