#include "framework/dialogs/SmallDialogs.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

namespace orvia {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TvqExpDialog::TvqExpDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vqExpDialog"));
    setWindowTitle(QStringLiteral("说明信息"));
    resize(569, 365);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 10);
    m_memo = new QTextEdit(this);
    m_memo->setObjectName(QStringLiteral("MemoExp"));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setStyleSheet(QStringLiteral("background: white; padding: 3px;"));
    outer->addWidget(m_memo, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* close = button(this, "btnCancel", QStringLiteral("关闭"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    outer->addLayout(row);
}

void TvqExpDialog::SetExplanation(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Text, text.isEmpty() ? QColor(128, 128, 128) : QColor(Qt::black));
    m_memo->setPalette(pal);
    m_memo->setPlainText(text.isEmpty() ? QStringLiteral("未设置说明信息") : text);
}

TNewFolderForm::TNewFolderForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewFolderForm"));
    setWindowTitle(QStringLiteral("新建文件夹"));
    resize(445, 213);
    auto* outer = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("名称："), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edtNewFileName"));
    row->addWidget(m_edit, 1);
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(this, "BitBtn2", QStringLiteral("确定"));
    QPushButton* cancel = button(this, "BitBtn3", QStringLiteral("取消"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TNewFolderForm::BitBtn2Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
}

QString TNewFolderForm::FolderName() const { return m_edit->text().trimmed(); }

QString TNewFolderForm::Refusal() const
{
    const QString name = FolderName();
    if (name.isEmpty()) return QStringLiteral("文件夹名称不能为空");
    // One plain name: a path or a step up would create the folder elsewhere.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == u"." || name == u".." ||
        name.contains(QChar(0)))
        return QStringLiteral("文件夹名称不能包含“/”或“\\”，也不能是“.”或“..”");
    if (QFileInfo::exists(withSlash(ParentPath) + name)) return QStringLiteral("已存在同名文件夹");
    return {};
}

void TNewFolderForm::BitBtn2Click()
{
    const QString refusal = Refusal();
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    if (messageBox(this, refusal, captionHint(), MB_OKCANCEL | MB_ICONINFORMATION) == IDOK)
        m_edit->setFocus();
    else
        reject();
}

void TNewFolderForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_edit->setFocus();
}

TSelectSavePathFrm::TSelectSavePathFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectSavePathFrm"));
    setWindowTitle(QStringLiteral("浏览文件夹"));
    resize(403, 478);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("ShellTreeView1"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    for (int c = 1; c < m_model->columnCount(); ++c) m_tree->hideColumn(c);
    m_tree->setIndentation(19);
    m_tree->setRootIsDecorated(false);
    outer->addWidget(m_tree, 1);
    auto* row = new QHBoxLayout;
    QPushButton* create = button(this, "actCreateFile", QStringLiteral("新建文件夹"));
    QPushButton* ok = button(this, "BitBtn2", QStringLiteral("确定"));
    QPushButton* cancel = button(this, "BitBtn3", QStringLiteral("取消"));
    connect(create, &QPushButton::clicked, this, &TSelectSavePathFrm::actCreateFile);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(create);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    outer->addLayout(row);
}

void TSelectSavePathFrm::SetPath(const QString& path)
{
    const QModelIndex index = m_model->index(QDir::cleanPath(path));
    if (!index.isValid()) return;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
}

QString TSelectSavePathFrm::SelectedPath() const
{
    const QModelIndex index = m_tree->currentIndex();
    return index.isValid() ? withSlash(m_model->filePath(index)) : QString();
}

QString TSelectSavePathFrm::CreateFolder(const QString& name)
{
    const QString path = SelectedPath();
    const QString folder = path + name.trimmed();
    if (path.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw Exception(QStringLiteral("创建文件夹失败"));
    SetPath(folder);
    return withSlash(folder);
}

void TSelectSavePathFrm::actCreateFile()
{
    TNewFolderForm form(this);
    form.ParentPath = SelectedPath();
    if (form.exec() != QDialog::Accepted) return;
    try {
        CreateFolder(form.FolderName());
    } catch (const Exception& e) {
        messageBox(this, e.message(), captionError(), MB_OK | MB_ICONERROR);
    }
}

} // namespace orvia
