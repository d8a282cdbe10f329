#include "framework/forms/TBillAttachDialog.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Guid.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TBillAttachDialog::TBillAttachDialog(TADOConnection& connection, const QString& blKindNo, const QString& blNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_kind(blKindNo), m_no(blNo)
{
    setWindowTitle(QStringLiteral("记录附件"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_list = new QListWidget(ClientArea());
    m_list->setObjectName(QStringLiteral("lstAttach"));
    layout->addWidget(m_list);
    ChooseFileToAdd = [this] { return QFileDialog::getOpenFileName(this, QStringLiteral("添加附件")); };
    ChooseFileToSave = [this](const QString& name) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("保存附件"), name);
    };
    QPushButton* remove = AddButton(QStringLiteral("btnDelete"), QStringLiteral("删除"));
    QPushButton* save = AddButton(QStringLiteral("btnSave"), QStringLiteral("另存为"));
    QPushButton* add = AddButton(QStringLiteral("btnAdd"), QStringLiteral("添加"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (const QString path = ChooseFileToAdd(); !path.isEmpty()) run([&] { AddFile(path); });
    });
    connect(save, &QPushButton::clicked, this, [this] {
        const int row = m_list->currentRow();
        if (row < 0) return;
        if (const QString path = ChooseFileToSave(m_list->item(row)->text()); !path.isEmpty()) run([&] { SaveTo(row, path); });
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const int row = m_list->currentRow(); row >= 0) run([&] { Remove(row); });
    });
    Reload();
}

qint64 TBillAttachDialog::MaxSizeKB()
{
    return Settings::instance().value(u"Attachments", u"MaxSizeKB", 10240).toLongLong();
}

void TBillAttachDialog::run(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& e) {
        messageBox(this, e.message(), captionError(), MB_OK | MB_ICONERROR);
    }
}

void TBillAttachDialog::Reload()
{
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    rows.SetCommandText(QStringLiteral("SELECT AttachNo, AttachName FROM TAF310 WHERE BlKindNo = :Kind AND BlNo = :BlNo "
                                       "ORDER BY AttachName"));
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
    rows.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
    rows.Open();
    m_list->clear();
    m_keys.clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        m_keys << rows.Fields(0).AsString();
        m_list->addItem(rows.Fields(1).AsString());
    }
}

void TBillAttachDialog::AddFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.size() > MaxSizeKB() * 1024)
        throw Exception(QStringLiteral("附件“%1”超过%2KB，不能保存。").arg(info.fileName()).arg(MaxSizeKB()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("无法读取文件“%1”。").arg(path));
    const QByteArray bytes = file.readAll();
    TADOCommand insert;
    insert.SetConnection(&m_connection);
    insert.SetCommandText(QStringLiteral("INSERT INTO TAF310 (AttachNo, BlKindNo, BlNo, AttachType, AttachName, AttachText) "
                                         "VALUES (:No, :Kind, :BlNo, :Type, :Name, :Bytes)"));
    insert.Parameters().ParamByName(QStringLiteral("No")).SetValue(newGuidText().remove(u'{').remove(u'}').remove(u'-').left(30));
    insert.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
    insert.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(m_no);
    insert.Parameters().ParamByName(QStringLiteral("Type")).SetValue(info.suffix().left(20));
    insert.Parameters().ParamByName(QStringLiteral("Name")).SetValue(info.fileName());
    // Parameters travel to the data server as text, which would end a file at
    // its first zero byte: the file is kept base64-encoded.
    insert.Parameters().ParamByName(QStringLiteral("Bytes")).SetValue(QString::fromLatin1(bytes.toBase64()));
    insert.Execute();
    Reload();
}

void TBillAttachDialog::SaveTo(int row, const QString& path)
{
    if (row < 0 || row >= m_keys.size()) return;
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    rows.SetCommandText(QStringLiteral("SELECT AttachText FROM TAF310 WHERE AttachNo = :No"));
    rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(m_keys[row]);
    rows.Open();
    if (rows.IsEmpty()) throw Exception(QStringLiteral("附件已不存在。"));
    QFile file(path);
    const QByteArray bytes = QByteArray::fromBase64(rows.Fields(0).AsBytes());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("无法写入文件“%1”。").arg(path));
}

void TBillAttachDialog::Remove(int row)
{
    if (row < 0 || row >= m_keys.size()) return;
    TADOCommand remove;
    remove.SetConnection(&m_connection);
    remove.SetCommandText(QStringLiteral("DELETE FROM TAF310 WHERE AttachNo = :No"));
    remove.Parameters().ParamByName(QStringLiteral("No")).SetValue(m_keys[row]);
    remove.Execute();
    Reload();
}

} // namespace orvia
