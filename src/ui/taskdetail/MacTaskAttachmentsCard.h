#pragma once

#include "models/TaskAttachment.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "viewmodels/tasks/TaskDetailViewModel.h"

// The attachments card of the task detail panel, for QML: what its header and body show, the
// pointer's row, the removal awaiting confirmation, and the preview of the copy the model
// prepared, shown in the app as an image or text, or handed to the desktop on an explicit click.
class MacTaskAttachmentsCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskDetailViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY stateChanged)
    // "progress", "add" or "limit"
    Q_PROPERTY(QString headerControl READ headerControl NOTIFY stateChanged)
    Q_PROPERTY(QString limitTooltip READ limitTooltip CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(bool hasBodyContent READ hasBodyContent NOTIFY stateChanged)
    Q_PROPERTY(QString loadErrorMessage READ loadErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString uploadText READ uploadText NOTIFY stateChanged)
    Q_PROPERTY(bool uploadRowHasRule READ uploadRowHasRule NOTIFY stateChanged)
    Q_PROPERTY(bool loadErrorRowHasRule READ loadErrorRowHasRule NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString hoveredId READ hoveredId NOTIFY stateChanged)
    Q_PROPERTY(bool hasPendingRemoval READ hasPendingRemoval NOTIFY stateChanged)
    Q_PROPERTY(QString removalMessage READ removalMessage NOTIFY stateChanged)
    // "image", "text", "external" or "none" for the prepared copy; "" while none is prepared.
    Q_PROPERTY(QString previewKind READ previewKind NOTIFY previewChanged)
    Q_PROPERTY(QUrl previewUrl READ previewUrl NOTIFY previewChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY previewChanged)
    Q_PROPERTY(QString previewName READ previewName NOTIFY previewChanged)

public:
    using QObject::QObject;
    ~MacTaskAttachmentsCard() override;

    TaskDetailViewModel *viewModel() const { return m_viewModel.data(); }
    void setViewModel(TaskDetailViewModel *model);

    QString headerControl() const;
    QString limitTooltip() const;
    QStringList nameFilters() const;
    bool hasBodyContent() const;
    QString loadErrorMessage() const;
    QString uploadText() const;
    bool uploadRowHasRule() const;
    bool loadErrorRowHasRule() const;
    QString errorMessage() const;
    QString hoveredId() const { return m_hoveredId; }
    bool hasPendingRemoval() const { return m_pendingRemoval.has_value(); }
    QString removalMessage() const;
    QString previewKind() const { return m_previewKind; }
    QUrl previewUrl() const;
    QString previewText() const { return m_previewText; }
    QString previewName() const { return m_previewName; }

    Q_INVOKABLE bool rowHasRule(int row) const;
    Q_INVOKABLE QString symbol(const QString &mimeType) const;
    Q_INVOKABLE QString sizeText(double bytes) const;
    Q_INVOKABLE QString accessibleName(int row) const;
    Q_INVOKABLE bool canRemove(int row) const;
    Q_INVOKABLE QString rowBusyText(bool isRemoving, bool isPreparingPreview) const;
    Q_INVOKABLE void trackHover(const QString &attachmentId, bool inside);
    Q_INVOKABLE void requestRemoval(int row);
    Q_INVOKABLE void confirmRemoval();
    Q_INVOKABLE void dismissRemoval();
    Q_INVOKABLE void preview(int row);
    Q_INVOKABLE void closePreview();
    // The one way a file reaches another application: an explicit click, for an allow-listed
    // copy in the private preview folder.
    Q_INVOKABLE bool openPreviewExternally();
    Q_INVOKABLE void attach(const QUrl &file);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void dismissError();

signals:
    void stateChanged();
    void previewChanged();

private:
    std::optional<TaskAttachment> attachmentAt(int row) const;
    void previewPrepared();

    QPointer<TaskDetailViewModel> m_viewModel;
    QString m_hoveredId;
    std::optional<TaskAttachment> m_pendingRemoval;
    QString m_previewKind;
    QString m_previewText;
    QString m_previewName;
    QString m_previewingName;
};
