/*
 * Takes the operator from attachment rows to files on disk and draws the grid those rows are shown
 * in. A download picks the ticked rows or else the current one, asks for a place, asks again
 * before replacing a file, and writes through one TInfoOwner. A failure is shown where it happens
 * and ends the run, so the closing box appears only after a run that got to its end. That box
 * compares the folder used with the remembered one and stores the new folder if the operator
 * agrees.
 */
#include "modules/messages/forms/AttachmentDownload.h"

#include "framework/common/AttachmentBatchOption.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMimeDatabase>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orvia::modules::messages {

namespace {

QString withName(int phrase, const QString& fallback, const QString& name)
{
    // A phrase without text falls back to the built-in wording; "%s" is replaced in either.
    QString text = GetPhraseText(phrase);
    if (text.isEmpty()) text = fallback;
    return text.replace(QStringLiteral("%s"), name);
}

// Makes two spellings of a folder comparable. Empty stays empty, because QDir would otherwise take
// it for the current directory and a missing setting could equal a real folder.
QString samePath(const QString& folder) { return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath()); }

// Writes one attachment under the wait box; false (after saying why) when it failed.
bool downloadOne(QWidget* parent, TInfoOwner& owner, const AttachmentRow& row, const QString& target)
{
    try {
        // The wait box belongs to the try block, so it is already gone when the handler shows the
        // error.
        WaitBoxScope wait(withName(11054, QStringLiteral("正在下载附件“%s”......"), row.AttachName));
        owner.DownloadAttachment(target, row.InfoNo, row.AttachNo, row.AttachName);
        return true;
    } catch (const std::exception& e) {
        messageBox(parent, QString::fromUtf8(e.what()), QStringLiteral("下载失败"), MB_ICONINFORMATION);
        return false;
    }
}

void endBox(QWidget* parent, const QString& folder, const QString& saved)
{
    // When no folder is remembered, saved is empty and differs from the folder used, so the offer
    // is made.
    const bool offer = samePath(folder) != samePath(saved);
    TDownloadEndBox box(offer, parent);
    TVQInfoRootForm::RunModal(box);
    if (offer && box.KeepFolder()) WriteAttachmentBatchOption(QDir::toNativeSeparators(folder));
}

} // namespace

SaveFileDialog& AttachmentSaveDialog()
{
    static SaveFileDialog dialog = [](QWidget* parent, const QString& suggested) {
        // The download asks itself before a file is replaced.
        return QFileDialog::getSaveFileName(parent, QStringLiteral("下载到本地"), suggested, QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    };
    return dialog;
}

DownloadOutcome DownloadAttachments(QWidget* parent, TADOConnection& connection, const std::vector<AttachmentRow>& rows, int current)
{
    DownloadOutcome outcome;
    TInfoOwner owner(connection);
    QString saved = ReadAttachmentBatchOption();
    // A remembered folder that no longer exists counts as none: the dialog gets a bare name, and
    // the end box offers the new folder.
    if (!saved.isEmpty() && !QDir(saved).exists()) saved.clear();
    const auto inSaved = [&saved](const QString& name) { return saved.isEmpty() ? name : QDir(saved).filePath(name); };

    // The pointers refer into the caller's rows, which must stay unchanged until the download
    // returns.
    std::vector<const AttachmentRow*> marked;
    for (const AttachmentRow& r : rows)
        if (r.Mark) marked.push_back(&r);
    if (!marked.empty()) {
        // Set before the dialog, so a cancelled choice still reports several and the joined names.
        outcome.several = true;
        QStringList names;
        for (const AttachmentRow* r : marked) names << r->AttachName;
        outcome.names = names.join(u',');
        // Only the folder of the answer is used here. The joined names, such as "a.pdf,b.doc", are
        // a mere suggestion, and each file is saved under its own name.
        const QString chosen = AttachmentSaveDialog()(parent, inSaved(outcome.names));
        if (chosen.isEmpty()) return outcome;
        const QString folder = QFileInfo(chosen).absolutePath();
        for (const AttachmentRow* r : marked) {
            const QString target = QDir(folder).filePath(AttachmentFileName(r->AttachName));
            if (QFileInfo::exists(target)) {
                const int answer = messageBox(parent, withName(11134, QStringLiteral("文件“%s”已存在，是否覆盖？"), r->AttachName),
                                              GetPhraseText(7008), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
                // No skips this file and goes on with the next; Cancel ends the run without the
                // end box and keeps what was written so far.
                if (answer == IDNO) continue;
                if (answer != IDYES) return outcome;
            }
            if (!downloadOne(parent, owner, *r, target)) return outcome;
        }
        endBox(parent, folder, saved);
        return outcome;
    }

    // Without ticked rows the current index decides; an index outside the rows, such as -1,
    // returns an empty outcome and asks nothing.
    if (current < 0 || current >= int(rows.size())) return outcome;
    const AttachmentRow& row = rows[size_t(current)];
    outcome.names = row.AttachName;
    const QString chosen = AttachmentSaveDialog()(parent, inSaved(AttachmentFileName(row.AttachName)));
    if (chosen.isEmpty()) return outcome;
    // The file that would be replaced is the one written: the chosen name with the attachment's extension.
    const QString target = DownloadTarget(chosen, row.AttachName);
    // The check has to use the target and not the chosen name: choosing "plan" for a pdf may hit
    // an existing "plan.pdf" that the dialog never showed as the choice.
    if (QFileInfo::exists(target)
        && messageBox(parent, QStringLiteral("\" %1 \"已存在，是否覆盖已有文件？").arg(QFileInfo(target).fileName()), captionHint(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return outcome;
    if (!downloadOne(parent, owner, row, target)) return outcome;
    endBox(parent, QFileInfo(chosen).absolutePath(), saved);
    return outcome;
}

void OpenMessageAttachment(QWidget* parent, TADOConnection& connection, const AttachmentRow& row)
{
    try {
        // The owner lives for this one call; the exception for a missing attachment ends in the
        // box below.
        TInfoOwner(connection).OpenAttachment(row);
    } catch (const std::exception& e) {
        messageBox(parent ? parent->window() : nullptr, QString::fromUtf8(e.what()), GetPhraseText(1009), MB_ICONINFORMATION,
                   MessageBoxKind::System);
    }
}

TDownloadEndBox::TDownloadEndBox(bool offerFolder, QWidget* parent) : TVQInfoRootForm(parent)
{
    setObjectName(QStringLiteral("DownloadEndBox"));
    setWindowTitle(captionHint());
    auto* layout = new QVBoxLayout(ClientArea());
    TextLabel = new QLabel(QStringLiteral("下载完毕！"), ClientArea());
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    layout->addWidget(TextLabel);
    SetFolderBox = new QCheckBox(QStringLiteral("将当前目录设置为附件保存目录"), ClientArea());
    SetFolderBox->setObjectName(QStringLiteral("SetFolderBox"));
    // Hiding the box explicitly is also what KeepFolder later reads as "no offer was made".
    SetFolderBox->setVisible(offerFolder);
    layout->addWidget(SetFolderBox);
    auto* ok = AddButton(QStringLiteral("btOk"), QStringLiteral("确定"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    btnCancel()->hide();
}

// Asked after the dialog has closed, when isVisible would be false for every child. isHidden tells
// only whether the box itself was hidden, so a tick still counts.
bool TDownloadEndBox::KeepFolder() const { return !SetFolderBox->isHidden() && SetFolderBox->isChecked(); }

QString AttachCellDelegate::CellText(const QModelIndex& index)
{
    if (index.column() == SizeColumn) {
        // The raw byte count lies in UserRole; a cell without one stays blank instead of showing a
        // size of zero.
        const QVariant size = index.data(Qt::UserRole);
        return size.isValid() ? FileSizeText(size.toLongLong()) : QString();
    }
    return index.data(Qt::DisplayRole).toString();
}

QString AttachCellDelegate::FitText(const QString& text, const QFontMetrics& metrics, int width)
{
    // Characters are dropped from the end until the rest fits together with the dots. In a column
    // narrower than the dots the result is still "...".
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + dots) > width) cut.chop(1);
    return cut + dots;
}

void AttachCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, selected ? QColor(10, 36, 106) : QColor(Qt::white));
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
    QRect textRect = option.rect.adjusted(2, 0, 0, 0);
    if (index.column() == NameColumn) {
        const QString name = index.data(Qt::DisplayRole).toString();
        int left = option.rect.left();
        // The tick that marks the row for a download of several, where the style puts it (so a click on it ticks).
        if (index.flags() & Qt::ItemIsUserCheckable) {
            // Works on a copy, since initStyleOption and the tick's own rectangle and state would
            // otherwise spoil the option used for the text below.
            QStyleOptionViewItem tick = option;
            initStyleOption(&tick, index);
            QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &tick, option.widget);
            tick.rect = box;
            tick.state = (tick.state & ~QStyle::State_HasFocus)
                         | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &tick, painter, option.widget);
            left = box.right() + 3;
        }
        // Everything after the tick is placed from left: with left at 19 the icon starts at 20 and
        // the text at 39.
        const QRect iconRect(left + 1, option.rect.center().y() - 8, 16, 16);
        if (selected) painter->fillRect(QRect(left, option.rect.top(), 17, option.rect.height()), QColor(200, 236, 255));
        QIcon icon;
        // The type is found by the name's extension alone, so the file need not exist locally. An
        // exe skips the lookup and gets the style's plain file icon, as does a type the icon theme
        // has no icon for.
        if (QFileInfo(name).suffix().compare(u"exe", Qt::CaseInsensitive) != 0) {
            const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
            icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        }
        if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
        icon.paint(painter, iconRect);
        textRect = option.rect.adjusted(left - option.rect.left() + 20, 0, 0, 0);
    }
    const QString text = FitText(CellText(index), option.fontMetrics, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace orvia::modules::messages
