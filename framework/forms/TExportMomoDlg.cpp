/*
 * Shows an import's format notes and exports them as a text file. SetNotes fills both the memo and
 * the list that is later written, and SetNotesTitle supplies the window caption and the start of
 * the proposed file name, so both are called before the user exports.
 */
#include "framework/forms/TExportMomoDlg.h"

#include "framework/forms/sheet/TSaveForm.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace orvia {

TExportMomoDlg::TExportMomoDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ExportMomoDlg"));
    resize(666, 328);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    MemoHintInfo = new QPlainTextEdit(ClientArea());
    MemoHintInfo->setObjectName(QStringLiteral("MemoHintInfo"));
    MemoHintInfo->setReadOnly(true);
    layout->addWidget(MemoHintInfo);
    ExportBitBtn = AddButton(QStringLiteral("ExportBitBtn"), QStringLiteral("导出"));
    connect(ExportBitBtn, &QPushButton::clicked, this, [this] { ExportBitBtnClick(); });
    btnCancel()->setText(QStringLiteral("关闭"));
}

// Defined here because destroying the unique_ptr needs the complete TSaveForm, which the header
// only forward-declares.
TExportMomoDlg::~TExportMomoDlg() = default;

void TExportMomoDlg::SetNotes(const QStringList& lines)
{
    m_notes = lines;
    MemoHintInfo->setPlainText(lines.join(u'\n'));
}

void TExportMomoDlg::SetNotesTitle(const QString& name)
{
    m_name = name;
    setWindowTitle(name + QStringLiteral(":导入格式说明"));
}

void TExportMomoDlg::ExportBitBtnClick()
{
    // Created at the first export and reused by later ones.
    if (!m_saveForm) m_saveForm = std::make_unique<TSaveForm>();
    m_saveForm->DefaultFileName = m_name + BusinessClock::today().toString(QStringLiteral("yyyyMMdd"));
    m_saveForm->Filter = QStringLiteral(".TXT|.TXT");
    if (m_saveForm->ShowModal() != 1) return;
    WaitCursor wait;
    // Written beside the old file and put in its place only when whole.
    QSaveFile file(m_saveForm->FileName);
    QByteArray text;
    // Each line, the last included, ends in CR LF. The file is opened without text mode, so these
    // bytes are written unchanged.
    for (const QString& line : m_notes) text += line.toUtf8() + "\r\n";
    // The steps run in order and stop at the first failure. Without a successful commit, QSaveFile
    // leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        messageBox(this, QStringLiteral("无法写入文件 %1：%2").arg(m_saveForm->FileName, file.errorString()), captionHint(),
                   MB_OK | MB_ICONWARNING);
}

} // namespace orvia
