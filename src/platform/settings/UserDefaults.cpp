/*
 * Keeps user preferences in an INI file through QSettings, storing every value as one string.
 * Typed getters read that string through text and parse it. They return nothing when the key is
 * absent, is not a string, or does not parse. Typed setters format the value and go through store,
 * which also emits changed. sync forces pending writes to the file.
 */
#include "platform/settings/UserDefaults.h"

#include <QLocale>
#include <QStandardPaths>

namespace zelvor::settings {

UserDefaults::UserDefaults(QObject *parent) : UserDefaults(defaultFilePath(), parent)
{
}

UserDefaults::UserDefaults(const QString &filePath, QObject *parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/zelvor/zelvor.conf");
}

QString UserDefaults::filePath() const
{
    return m_settings->fileName();
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

std::optional<QString> UserDefaults::string(const QString &key) const
{
    return text(key);
}

std::optional<bool> UserDefaults::boolean(const QString &key) const
{
    const auto value = text(key);
    if (!value) {
        return std::nullopt;
    }
    // Only "true", "1", "false" and "0" count; text such as "TRUE" or "yes" reads as nothing, not
    // as false.
    if (*value == QLatin1String("true") || *value == QLatin1String("1")) {
        return true;
    }
    if (*value == QLatin1String("false") || *value == QLatin1String("0")) {
        return false;
    }
    return std::nullopt;
}

std::optional<double> UserDefaults::real(const QString &key) const
{
    const auto value = text(key);
    bool ok = false;
    // The C locale fixes the decimal point whatever the user's locale, matching setReal. An absent
    // key leaves ok false.
    const double number = value ? QLocale::c().toDouble(*value, &ok) : 0.0;
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::optional<qint64> UserDefaults::integer(const QString &key) const
{
    const auto value = text(key);
    bool ok = false;
    // This is a base-10 parse, so text such as "3.5" or an out-of-range number fails and returns
    // nothing.
    const qint64 number = value ? value->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<Json> UserDefaults::json(const QString &key) const
{
    const auto value = text(key);
    if (!value) {
        return std::nullopt;
    }
    // Parsing without exceptions: malformed text yields a discarded value instead of throwing.
    auto parsed = Json::parse(value->toStdString(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

void UserDefaults::setString(const QString &key, const QString &value)
{
    store(key, value);
}

void UserDefaults::setBoolean(const QString &key, bool value)
{
    store(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void UserDefaults::setReal(const QString &key, double value)
{
    // The shortest text that reads back as exactly the same double.
    store(key, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

void UserDefaults::setInteger(const QString &key, qint64 value)
{
    store(key, QString::number(value));
}

void UserDefaults::setJson(const QString &key, const Json &value)
{
    // dump gives compact JSON on one line, which json parses back.
    store(key, QString::fromStdString(value.dump()));
}

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
    // Emitted even when the key did not exist.
    emit changed(key);
}

void UserDefaults::sync()
{
    m_settings->sync();
}

std::optional<QString> UserDefaults::text(const QString &key) const
{
    const auto value = m_settings->value(key);
    // Everything this class writes reads back as one string; a list or other variant was written
    // by something else and is not read as a value.
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

void UserDefaults::store(const QString &key, const QString &text)
{
    m_settings->setValue(key, text);
    // changed fires on every store, even when the new text equals the old.
    emit changed(key);
}

} // namespace zelvor::settings

#include "moc_UserDefaults.cpp"
