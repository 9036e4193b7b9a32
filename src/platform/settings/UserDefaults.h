#pragma once

#include "platform/foundation/Json.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace zelvor::settings {

// Per-user preferences, kept in an INI file in the XDG config folder
// (~/.config/zelvor/zelvor.conf unless XDG_CONFIG_HOME says otherwise). Values are read back
// by the type the caller asks for; a missing key or a value that does not read as that type
// gives nothing. Dictionaries and arrays are stored as JSON text. GUI thread only.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    // The defaults of the signed-in desktop user.
    explicit UserDefaults(QObject *parent = nullptr);
    // Defaults kept in the given file, for tests and tools.
    explicit UserDefaults(const QString &filePath, QObject *parent = nullptr);
    ~UserDefaults() override;
    static QString defaultFilePath();

    QString filePath() const;
    bool contains(const QString &key) const;

    std::optional<QString> string(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;
    std::optional<double> real(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    // A JSON array or object stored with setJson; text that is not JSON gives nothing.
    std::optional<Json> json(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBoolean(const QString &key, bool value);
    void setReal(const QString &key, double value);
    void setInteger(const QString &key, qint64 value);
    void setJson(const QString &key, const Json &value);
    void remove(const QString &key);

    // Writes pending changes to the file now (they are written on destruction anyway).
    void sync();

signals:
    // A value was set or removed through this object.
    void changed(const QString &key);

private:
    std::optional<QString> text(const QString &key) const;
    void store(const QString &key, const QString &text);

    std::unique_ptr<QSettings> m_settings;
};

} // namespace zelvor::settings
