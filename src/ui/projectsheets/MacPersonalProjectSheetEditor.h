/*
 * Declares the personal project sheet's editor as exposed to QML: the name and its warning, the
 * icon search and its results, the icon and colour pickers, and the submit state. The view writes
 * through setters and invokables and then calls submit(). One signal, submitStateChanged, covers
 * isSubmitting, submitError, canSubmit and createButtonTitle together, and finished reports a
 * completed creation.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>

#include <QCoro/QCoroTask>

#include <optional>

class MacPersonalProjectCreator;

// The personal project sheet's form and its creation: a name, an icon and a colour. The name the
// workspace keeps for each member's personal bucket is refused, whatever its letter case and
// surrounding white space. While a creation runs nothing can be edited and the sheet cannot be
// dismissed. GUI thread.
class MacPersonalProjectSheetEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString nameWarning READ nameWarning NOTIFY nameChanged)
    Q_PROPERTY(QString iconSearch READ iconSearch WRITE setIconSearch NOTIFY iconSearchChanged)
    Q_PROPERTY(QVariantList icons READ icons NOTIFY iconSearchChanged)
    Q_PROPERTY(QString selectedIcon READ selectedIcon WRITE setSelectedIcon NOTIFY selectedIconChanged)
    Q_PROPERTY(QVariantList colors READ colors CONSTANT)
    Q_PROPERTY(QString selectedColor READ selectedColor WRITE setSelectedColor NOTIFY selectedColorChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY submitStateChanged)
    Q_PROPERTY(QString submitError READ submitErrorText NOTIFY submitStateChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY submitStateChanged)
    Q_PROPERTY(QString createButtonTitle READ createButtonTitle NOTIFY submitStateChanged)

public:
    // Compared against the trimmed, lower-cased name, so it must itself stay lower case for any
    // name to match it.
    static inline const QString reservedName = QStringLiteral("__personal__");

    // The creator is held by reference and must outlive the editor.
    explicit MacPersonalProjectSheetEditor(MacPersonalProjectCreator &creator, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    void setName(const QString &name);
    bool isReservedName() const;
    QString nameWarning() const;
    const QString &iconSearch() const { return m_iconSearch; }
    void setIconSearch(const QString &search);
    QVariantList icons() const;
    const QString &selectedIcon() const { return m_selectedIcon; }
    Q_INVOKABLE void setSelectedIcon(const QString &value);
    QVariantList colors() const;
    const QString &selectedColor() const { return m_selectedColor; }
    Q_INVOKABLE void setSelectedColor(const QString &token);
    bool isSubmitting() const { return m_isSubmitting; }
    QString submitErrorText() const { return m_submitError.value_or(QString()); }
    bool canSubmit() const;
    // Returns "Creating..." while submitting and "Create Project" otherwise.
    QString createButtonTitle() const;

    Q_INVOKABLE void submit();
    // It rechecks canSubmit itself, so calling it directly is as guarded as submit().
    QCoro::Task<> runCreation();

signals:
    void nameChanged();
    void iconSearchChanged();
    void selectedIconChanged();
    void selectedColorChanged();
    void submitStateChanged();
    // Emitted only after a successful creation; failures show through submitError instead.
    void finished();

private:
    void setSubmitError(std::optional<QString> message);

    MacPersonalProjectCreator &m_creator;
    QString m_name;
    QString m_iconSearch;
    // These defaults are the first entries of MacProjectCatalog's icon and colour tables.
    QString m_selectedIcon = QStringLiteral("list");
    QString m_selectedColor = QStringLiteral("bg-blue-500");
    bool m_isSubmitting = false;
    std::optional<QString> m_submitError;
};
