#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/TaskAttachment.h"
#include "models/TaskItem.h"

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The rules of the attachments card: the header control, which body rows show and where the row
// rules go, the texts and icons of a row, who may remove an attachment, the file chooser's filter,
// and how a prepared preview copy is shown.
class MacTaskAttachmentPresentation {
public:
    static constexpr int maximumAttachments = 10;
    // A text preview shows at most this much of the file.
    static constexpr qint64 maximumPreviewTextBytes = 1024 * 1024;

    enum class HeaderControl { progress, addButton, limitReached };
    // How a prepared copy is shown: in the app as an image or as text, handed to the desktop's
    // default application on an explicit click, or not at all.
    enum class PreviewKind { image, text, external, none };

    static HeaderControl headerControl(int attachmentCount, bool isUploading);
    static QString limitTooltip();
    static std::optional<QString> loadErrorMessage(const std::optional<QString> &loadError, int attachmentCount);
    static bool hasBodyContent(int attachmentCount, bool isUploading, bool hasErrorBanner, bool hasLoadError);
    // The bottom rule of attachment row `row`: every row but the last, and the last when anything
    // follows it.
    static bool rowHasRule(int row, int attachmentCount, bool isUploading, bool hasLoadError, bool hasErrorBanner);
    static bool uploadRowHasRule(bool hasLoadError, bool hasErrorBanner) { return hasLoadError || hasErrorBanner; }
    static bool loadErrorRowHasRule(bool hasErrorBanner) { return hasErrorBanner; }

    static QString symbol(const QString &mimeType);
    static QString sizeText(qint64 bytes, const QLocale &locale);
    static QString uploadText(const std::optional<QString> &pendingName);
    static QString accessibleName(const TaskAttachment &attachment, const QLocale &locale);
    static QString removalMessage(const TaskAttachment &attachment);
    // What a row's busy indicator says: a removal outranks a preview being prepared; empty when
    // neither runs, and the row offers its remove button instead.
    static QString rowBusyText(bool isRemoving, bool isPreparingPreview);

    // The uploader may remove an attachment, and so may anyone who may be assigned in the
    // project; everyone while the person or the project is not known yet.
    static bool canRemove(const TaskAttachment &attachment, const TaskItem &task,
                          const std::optional<Profile> &currentProfile, const QList<Project> &ownerProjects);

    // The file chooser's filters: every accepted type together, then each type alone.
    static QStringList fileDialogNameFilters();

    // Reads the copy itself: its name and its stated type are the uploader's and prove nothing.
    static PreviewKind previewKind(const QString &path);
    // The copy as text, when it is valid UTF-8 without control bytes; none otherwise.
    static std::optional<QString> previewText(const QString &path);
};
