/*
 * Shows a tree of remote disks and folders that is filled level by level, with a file list or a
 * name box added according to the use. Picking a folder drives the caption and, in file mode, the
 * list; picking a file copies its name into edtNewFile, so GetFullFileName has one source for
 * existing and new files. The OK button and a double-click on a file both pass CheckSelection
 * before the dialog closes. The Select functions set the mode before ShowModal and read the path
 * from the widgets afterwards.
 */
#include "app/console/forms/TvqRemoteBrowser.h"

#include "app/console/ConsoleInterface.h"
#include "platform/core/CommaText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Child text that marks a folder whose content has not been asked for. Windows allows no question
// mark in a folder name, so a real folder cannot be taken for it.
const QString Placeholder = QStringLiteral("?");
const QString Desktop = QStringLiteral("桌面");
enum Image { Folder = 0, OpenFolder = 1, Disk = 2, DesktopImage = 3 };

QIcon imageIcon(QWidget* w, int image)
{
    switch (image) {
    case Disk: return w->style()->standardIcon(QStyle::SP_DriveHDIcon);
    case DesktopImage: return w->style()->standardIcon(QStyle::SP_DesktopIcon);
    case OpenFolder: return w->style()->standardIcon(QStyle::SP_DirOpenIcon);
    default: return w->style()->standardIcon(QStyle::SP_DirClosedIcon);
    }
}

// The extension of a name with its dot (".BAK"), empty when it has none.
QString extensionOf(const QString& name)
{
    // The last dot decides: "a.b.bak" gives ".bak".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

TvqRemoteBrowser::TvqRemoteBrowser(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqRemoteBrowser"));
    setWindowTitle(QStringLiteral("文件路径选择窗"));
    resize(597, 414);
    auto* layout = new QVBoxLayout(ClientArea());
    lblPath = new QLabel(QStringLiteral("选择路径："), ClientArea());
    lblPath->setObjectName(QStringLiteral("lblPath"));
    layout->addWidget(lblPath);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    tvFolderView = new QTreeWidget(ClientArea());
    tvFolderView->setObjectName(QStringLiteral("tvFolderView"));
    tvFolderView->setHeaderHidden(true);
    left->addWidget(tvFolderView, 1);
    pnl2 = new QWidget(ClientArea());
    pnl2->setObjectName(QStringLiteral("pnl2"));
    auto* nameRow = new QHBoxLayout(pnl2);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->addWidget(new QLabel(QStringLiteral("文件名："), pnl2));
    edtNewFile = new QLineEdit(pnl2);
    edtNewFile->setObjectName(QStringLiteral("edtNewFile"));
    nameRow->addWidget(edtNewFile);
    left->addWidget(pnl2);
    row->addLayout(left, 1);
    pnlFile = new QWidget(ClientArea());
    pnlFile->setObjectName(QStringLiteral("pnlFile"));
    pnlFile->setFixedWidth(290);
    auto* fileBox = new QVBoxLayout(pnlFile);
    fileBox->setContentsMargins(0, 0, 0, 0);
    lstFile = new QListWidget(pnlFile);
    lstFile->setObjectName(QStringLiteral("lstFile"));
    fileBox->addWidget(lstFile);
    row->addWidget(pnlFile);
    layout->addLayout(row, 1);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("取消"));

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(tvFolderView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { tvFolderViewExpanding(i); });
    connect(tvFolderView, &QTreeWidget::currentItemChanged, this, [this] { tvFolderViewChange(); });
    // The name box follows the list even while it is hidden. A null item, when the list loses its
    // current row, empties it, so a name from the previous folder is not kept.
    connect(lstFile, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        edtNewFile->setText(item ? item->text() : QString());
    });
    connect(lstFile, &QListWidget::itemDoubleClicked, this, [this] {
        if (CheckSelection()) {
            setModalResult(mrOk);
            hide();
        }
    });
    Initialize();
}

// Puts mask, default name and modes back to their starting values, so a caller has to set FileMask
// and DefaultFileName after this has run.
void TvqRemoteBrowser::FormCreate()
{
    TvqDialog::FormCreate();
    QString disks;
    ClientGetDisk(disks);
    AddFolderNodes(nullptr, disks);
    SetShowFiles(false);
    SetShowFileName(false);
    NewFileMode = false;
    FileMask = QStringLiteral("*");
    DefaultFileName.clear();
}

void TvqRemoteBrowser::SetShowFiles(bool on)
{
    // The flag starts true, as the panel is built visible; a flag out of step with the panel would
    // make this return skip a needed change.
    if (on == m_showFiles) return;
    m_showFiles = on;
    pnlFile->setVisible(on);
}

void TvqRemoteBrowser::SetShowFileName(bool on)
{
    if (on == m_showFileName) return;
    m_showFileName = on;
    pnl2->setVisible(on);
}

void TvqRemoteBrowser::AddFolderNodes(QTreeWidgetItem* parent, const QString& commaText)
{
    for (const QString& entry : fromCommaText(commaText)) {
        if (entry.isEmpty()) continue;
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvFolderView);
        if (entry.contains(u'*')) {
            // The server's desktop: chosen as a whole, never expanded.
            node->setText(0, Desktop);
            node->setIcon(0, imageIcon(this, DesktopImage));
            // The path is what follows the first star. It is kept apart because the node's caption
            // says nothing of it.
            m_desktopPath = entry.mid(entry.indexOf(u'*') + 1);
            continue;
        }
        node->setText(0, entry);
        node->setIcon(0, imageIcon(this, parent ? Folder : Disk));
        // The dummy child gives the node its expand mark without a call to the service;
        // tvFolderViewExpanding swaps it for the real folders at the first opening.
        new QTreeWidgetItem(node, QStringList{Placeholder});
    }
}

void TvqRemoteBrowser::tvFolderViewExpanding(QTreeWidgetItem* node)
{
    // Without the placeholder the node was already filled, or came back empty, so the service is
    // asked at most once per node.
    if (node->childCount() == 0 || node->child(0)->text(0) != Placeholder) return;
    qDeleteAll(node->takeChildren());
    const QString path = GetNodePath(node);
    if (path.isEmpty()) return;
    QString answer;
    ClientGetSubFolder(path, answer);
    AddFolderNodes(node, answer);
}

// Walks from the node up to its disk, putting each name in front: "Backup" under "Disk (D:)" gives
// first "Backup\", then "D:\Backup\". The result ends with a backslash, so a file name or mask can
// be appended directly.
QString TvqRemoteBrowser::GetNodePath(QTreeWidgetItem* node) const
{
    QString path;
    for (QTreeWidgetItem* n = node; n; n = n->parent()) {
        if (n->parent()) {
            path.prepend(n->text(0) + u'\\');
        } else {
            // The drive letter is the third character from the end, which fits both "Disk (D:)"
            // and "D:\". A shorter caption, such as the desktop's two characters, has no letter
            // and gives an empty path.
            const QString caption = n->text(0);
            if (caption.size() < 3) return {};
            path.prepend(caption.at(caption.size() - 3) + QStringLiteral(":\\"));
        }
    }
    return path;
}

QString TvqRemoteBrowser::GetSelectedPath() const
{
    QTreeWidgetItem* node = tvFolderView->currentItem();
    if (!node) return {};
    // The parent test keeps a folder that merely has the desktop's name, somewhere below a disk,
    // on the normal way.
    if (node->text(0) == Desktop && !node->parent()) return m_desktopPath;
    return GetNodePath(node);
}

// Cuts the text after each backslash and drops pieces from the middle outwards until it fits the
// label. The last piece is never touched, so the chosen folder's name stays readable, even if the
// text is then still too wide.
QString TvqRemoteBrowser::ShortenPathCaption(const QString& path) const
{
    const QString text = QStringLiteral(" 选择路径：") + path;
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\\') {
            pieces << text.mid(start, i - start + 1);
            start = i + 1;
        }
    if (start < text.size()) pieces << text.mid(start);
    const QFontMetrics fm(lblPath->font());
    const int width = lblPath->width();
    // With 8 pieces the middle is 3 and the pieces go in the order 3, 4, 2, 5, 1, 6, 0. A text
    // without a backslash is one piece, the middle is -1 and the loop stops at once.
    const qsizetype middle = pieces.size() / 2 - 1;
    int step = 0;
    while (fm.horizontalAdvance(pieces.join(QString())) > width) {
        // Middle first, then alternately one further right and one further left.
        const qsizetype k = step == 0 ? middle : (step % 2 == 1 ? middle + (step + 1) / 2 : middle - step / 2);
        if (k < 0 || k >= pieces.size() - 1) break;
        // Only the first two dropped pieces leave dots; later ones vanish, otherwise the dots
        // themselves would fill the label.
        pieces[k] = step < 2 ? QStringLiteral("...\\") : QString();
        ++step;
    }
    return pieces.join(QString());
}

void TvqRemoteBrowser::tvFolderViewChange()
{
    const QString path = GetSelectedPath();
    lblPath->setText(ShortenPathCaption(path));
    if (!m_showFiles) return;
    QString answer;
    // With no path the answer stays empty and FillFileList just clears the old folder's files.
    if (!path.isEmpty()) ClientGetFile(path + FileMask, answer);
    FillFileList(answer);
}

void TvqRemoteBrowser::FillFileList(const QString& commaText)
{
    lstFile->clear();
    for (const QString& f : fromCommaText(commaText))
        if (!f.isEmpty()) lstFile->addItem(f);
}

// The ending that file names must have: "*.bak" gives ".bak", while "*" and "*.*" demand none.
QString TvqRemoteBrowser::maskExtension() const
{
    const QString ext = extensionOf(FileMask);
    return ext == u".*" ? QString() : ext;
}

QString TvqRemoteBrowser::GetFullFileName() const
{
    const QString typed = edtNewFile->text();
    if (typed.isEmpty()) return {};
    const QString ext = maskExtension();
    // With the mask "*.bak", "day1" becomes "day1.bak" and "a.txt" becomes "a.txt.bak"; "DAY1.BAK"
    // stays, as case is ignored.
    if (!ext.isEmpty() && extensionOf(typed).toUpper() != ext.toUpper()) return GetSelectedPath() + typed + ext;
    return GetSelectedPath() + typed;
}

bool TvqRemoteBrowser::CheckSelection()
{
    const auto fail = [this](const QString& text) {
        ShowMessage(text, 0);
        return false;
    };
    // File mode is settled by the name alone, so NewFileMode has no effect while files are shown.
    if (m_showFiles) return GetFullFileName().isEmpty() ? fail(QStringLiteral("请选择文件。")) : true;
    if (GetSelectedPath().isEmpty()) return fail(QStringLiteral("请选择路径。"));
    if (!NewFileMode) return true;
    const QString full = GetFullFileName();
    if (full.isEmpty()) return fail(QStringLiteral("请输入文件名。"));
    QString name = edtNewFile->text();
    // Gives the bare name the ending GetFullFileName added, so that "day1" is compared as
    // "day1.bak" under the mask "*.bak".
    if (extensionOf(name).toUpper() != extensionOf(full).toUpper()) name += extensionOf(full);
    QString answer;
    ClientGetFile(GetSelectedPath() + FileMask, answer);
    // The commas on both sides keep "A.BAK" from being found inside "AA.BAK".
    if (QString(u',' + answer.toUpper() + u',').contains(QString(u',' + name.toUpper() + u',')))
        return fail(QStringLiteral("该目录下已存在相同文件,请重新输入文件名。"));
    return true;
}

void TvqRemoteBrowser::btnOKClick()
{
    if (!CheckSelection()) return;
    setModalResult(mrOk);
    hide();
}

bool TvqRemoteBrowser::SelectFile(QString& fileName)
{
    SetShowFiles(true);
    SetShowFileName(false);
    fileName = ShowModal() == mrOk ? GetFullFileName() : QString();
    return !fileName.isEmpty();
}

bool TvqRemoteBrowser::SelectFolder(QString& path)
{
    SetShowFiles(false);
    // The file panel is hidden here, so the window needs less width.
    resize(400, height());
    path = ShowModal() == mrOk ? GetSelectedPath() : QString();
    return !path.isEmpty();
}

bool TvqRemoteBrowser::SelectNewFile(QString& fileName)
{
    // Put in before the dialog opens, so the operator can accept the proposed name or change it.
    edtNewFile->setText(DefaultFileName);
    SetShowFiles(false);
    SetShowFileName(true);
    NewFileMode = true;
    resize(400, height());
    fileName = ShowModal() == mrOk ? GetFullFileName() : QString();
    return !fileName.isEmpty();
}

} // namespace orvia
