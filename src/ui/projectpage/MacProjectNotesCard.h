#pragma once

#include "models/ProjectNote.h"
#include "viewmodels/projects/ProjectNoteEdit.h"

#include <QtCore/QObject>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include <optional>

class ProjectDetailViewModel;

// The project hub's notes card: the notes as plain text, the one open editor (a new note, or one
// note edited in place) and its draft. Each commit or deletion is handed to the view model as a
// change by id, queued behind the writes still running, so edits made quickly one after the other
// never bring back a deleted note. An editor whose note was deleted meanwhile closes. GUI thread.
class MacProjectNotesCard : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList notes READ noteEntries NOTIFY notesChanged)
    Q_PROPERTY(int count READ count NOTIFY notesChanged)
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY editorChanged)
    Q_PROPERTY(QString editingId READ editingIdText NOTIFY editorChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY editorChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY editorChanged)
    Q_PROPERTY(bool showsAddButton READ showsAddButton NOTIFY editorChanged)

public:
    explicit MacProjectNotesCard(ProjectDetailViewModel &model, QObject *parent = nullptr);

    QList<ProjectNote> notes() const;
    QVariantList noteEntries() const;
    int count() const { return static_cast<int>(notes().size()); }
    bool isAdding() const { return m_isAdding; }
    const std::optional<QUuid> &editingId() const { return m_editingId; }
    QString editingIdText() const;
    const QString &draft() const { return m_draft; }
    void setDraft(const QString &draft);
    bool canSave() const { return !m_draft.trimmed().isEmpty(); }
    bool showsAddButton() const { return !m_isAdding && !m_editingId; }

    Q_INVOKABLE void startAdding();
    Q_INVOKABLE void startEditing(const QString &noteId);
    Q_INVOKABLE void cancel();
    // Hands the change on when the trimmed draft is not empty, then closes the editor at once.
    Q_INVOKABLE void save();
    Q_INVOKABLE void remove(const QString &noteId);
    // The edit a save hands on now, if any: for tests and the view model's queue alike.
    std::optional<ProjectNoteEdit> pendingEdit() const;

signals:
    void notesChanged();
    void editorChanged();

private:
    void reset();
    void followNotes();

    ProjectDetailViewModel &m_model;
    bool m_isAdding = false;
    std::optional<QUuid> m_editingId;
    QString m_draft;
};
