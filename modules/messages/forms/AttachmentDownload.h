#pragma once
// The attachments of a message as the operator opens and saves them: one or
// the ticked ones to a folder he picks (asking before a file there is
// replaced), the box that ends a download and offers to remember the folder,
// and the drawing of the attachment grid (file icon, size in bytes to GB).

#include "modules/messages/core/TInfoOwner.h"
#include "modules/messages/forms/TVQInfoRootForm.h"

#include <QStyledItemDelegate>
#include <functional>

class QCheckBox;
class QLabel;

namespace orvia::modules::messages {

// Asks where to save, starting from the suggested file; empty when cancelled.
using SaveFileDialog = std::function<QString(QWidget* parent, const QString& suggested)>;
// The dialog the downloads ask with (a file dialog; tests answer in its place).
SaveFileDialog& AttachmentSaveDialog();

struct DownloadOutcome {
    bool several = false; // ticked rows were downloaded (or offered)
    QString names;        // the ticked names joined by ",", or the current row's name
};

// Saves the ticked rows into one chosen folder, or without ticked rows the
// current one to a chosen file; ends with the end box. Errors end the
// download in a box "下载失败"; files already written stay.
DownloadOutcome DownloadAttachments(QWidget* parent, TADOConnection& connection, const std::vector<AttachmentRow>& rows, int current);
// Opens one attachment (an added file from where it lies); a missing stored one is said in a box.
void OpenMessageAttachment(QWidget* parent, TADOConnection& connection, const AttachmentRow& row);

// "下载完毕！" with the offer to keep the folder as the attachments' folder,
// made only when it is not that folder already.
class TDownloadEndBox : public TVQInfoRootForm {
    Q_OBJECT
public:
    TDownloadEndBox(bool offerFolder, QWidget* parent = nullptr);
    bool KeepFolder() const;

    QLabel* TextLabel = nullptr;
    QCheckBox* SetFolderBox = nullptr;
};

// Paints a cell of the attachment grid: the name with the file type's icon,
// the size as FileSizeText, other columns plain; texts cut with "..." to fit.
class AttachCellDelegate : public QStyledItemDelegate {
public:
    enum Column { NameColumn = 0, SizeColumn = 1 };
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The display text of a cell: the size column formats its byte count.
    static QString CellText(const QModelIndex& index);
    // The text cut to the width with "..." at its end, or whole when it fits.
    static QString FitText(const QString& text, const QFontMetrics& metrics, int width);
};

} // namespace orvia::modules::messages
