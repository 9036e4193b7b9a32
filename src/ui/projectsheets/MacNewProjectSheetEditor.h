#pragma once

#include "models/Project.h"
#include "models/SidebarSection.h"
#include "ui/projectsheets/MacNewProjectRoster.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <QCoro/QCoroTask>

#include <optional>

class DirectoryStore;
class MacProjectCreator;

// The new project sheet's form and its creation: the name, icon, colour, section and initial
// assignees the user picks, whether Create can run, and what a creation leaves behind. A name the
// workspace reserves for personal buckets is refused before it reaches the backend. Once a
// creation has written the project row, Create stays disabled even when the sheet could not show
// the project, so that a second click never makes a duplicate. GUI thread.
class MacNewProjectSheetEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString nameWarning READ nameWarning NOTIFY nameChanged)
    Q_PROPERTY(QString iconSearch READ iconSearch WRITE setIconSearch NOTIFY iconSearchChanged)
    Q_PROPERTY(QVariantList icons READ icons NOTIFY iconSearchChanged)
    Q_PROPERTY(QString selectedIcon READ selectedIcon WRITE setSelectedIcon NOTIFY selectedIconChanged)
    Q_PROPERTY(QVariantList colors READ colors CONSTANT)
    Q_PROPERTY(QString selectedColor READ selectedColor WRITE setSelectedColor NOTIFY selectedColorChanged)
    Q_PROPERTY(bool showsSectionColumn READ showsSectionColumn CONSTANT)
    Q_PROPERTY(QVariantList sections READ sectionEntries NOTIFY sectionIdChanged)
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY sectionIdChanged)
    Q_PROPERTY(QVariantList assignees READ assigneeEntries NOTIFY rosterChanged)
    Q_PROPERTY(QString assigneeSummary READ assigneeSummary NOTIFY rosterChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY submitStateChanged)
    Q_PROPERTY(QString submitError READ submitErrorText NOTIFY submitStateChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY submitStateChanged)

public:
    static inline const QString reservedPrefix = QStringLiteral("__personal__");
    static inline const QString reservedNameWarning = QStringLiteral("That name is reserved for Personal Tasks.");

    MacNewProjectSheetEditor(QUuid userId, MacProjectCreator &creator, DirectoryStore *directory,
                             std::optional<QString> initialSectionId, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    void setName(const QString &name);
    QString nameWarning() const;
    const QString &iconSearch() const { return m_iconSearch; }
    void setIconSearch(const QString &search);
    QVariantList icons() const;
    const QString &selectedIcon() const { return m_selectedIcon; }
    Q_INVOKABLE void setSelectedIcon(const QString &value);
    QVariantList colors() const;
    const QString &selectedColor() const { return m_selectedColor; }
    Q_INVOKABLE void setSelectedColor(const QString &token);
    bool showsSectionColumn() const { return m_sections.size() >= 2; }
    QVariantList sectionEntries() const;
    const std::optional<QString> &sectionId() const { return m_sectionId; }
    QString sectionTitle() const;
    Q_INVOKABLE void selectSection(const QString &sectionId);
    QVariantList assigneeEntries() const;
    QString assigneeSummary() const;
    Q_INVOKABLE void toggleMember(const QString &personId);
    const QSet<QUuid> &selectedMemberIds() const { return m_selectedMemberIds; }
    MacNewProjectRoster roster() const;

    bool isSubmitting() const { return m_isSubmitting; }
    const std::optional<QString> &submitError() const { return m_submitError; }
    QString submitErrorText() const { return m_submitError.value_or(QString()); }
    bool canSubmit() const;
    // Whether a creation wrote the project row; Create never runs again then.
    bool hasWrittenProject() const { return m_hasWrittenProject; }

    // Starts a creation when Create can run; the outcome arrives through the signals below.
    Q_INVOKABLE void submit();
    QCoro::Task<> runCreation();

signals:
    void nameChanged();
    void iconSearchChanged();
    void selectedIconChanged();
    void selectedColorChanged();
    void sectionIdChanged();
    void rosterChanged();
    void submitStateChanged();
    // The project was created and is shown: the window records it and the sheet closes.
    void created(const Project &project, const std::optional<QString> &renderedSectionId);
    void finished();

private:
    void setSubmitting(bool submitting);
    void setSubmitError(std::optional<QString> message);
    bool isReservedName() const;

    QUuid m_userId;
    MacProjectCreator &m_creator;
    DirectoryStore *m_directory;
    QList<SidebarSection> m_sections;
    QString m_name;
    QString m_iconSearch;
    QString m_selectedIcon = QStringLiteral("list");
    QString m_selectedColor = QStringLiteral("bg-blue-500");
    std::optional<QString> m_sectionId;
    QSet<QUuid> m_selectedMemberIds;
    bool m_isSubmitting = false;
    bool m_hasWrittenProject = false;
    std::optional<QString> m_submitError;
};
