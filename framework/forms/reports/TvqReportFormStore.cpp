// Made reports kept to be shown again: as a row of the stored-reports table
// (numbered, with its maker and viewers) or as a ".repo" file, each holding
// the report's document in its container.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TvqReportStoreDialogs.h"
#include "framework/reports/ReportContainer.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace orvia {

namespace {

const QString Extension = QStringLiteral(".repo");

} // namespace

void TvqReportFormExtend::WriteReportStream(QByteArray& stream)
{
    QString document;
    BuildReportXml(document);
    stream = WriteReportContainer(document);
}

void TvqReportFormExtend::LoadReportStream(const QByteArray& stream)
{
    QString document;
    try {
        document = ReadReportContainer(stream);
    } catch (const std::exception&) {
        return; // a damaged container loads nothing and says nothing
    }
    LoadReportXml(document);
}

bool TvqReportFormExtend::ActionSaveEnabled() const
{
    const TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    const TReportData* data = node ? node->ReportData() : nullptr;
    return data && data->Rows && data->Rows->Active() && data->Rows->RecordCount() > 0 && ReportMade && !Busy;
}

void TvqReportFormExtend::SaveReportToTable()
{
    TvqDM* dm = DataModule();
    if (!dm || !ReportSaveDlg)
        return;
    const QString name = ReportSaveDlg->NameBox->text().trimmed();
    SavedReportName = name;
    QByteArray stream;
    WriteReportStream(stream);
    // The container travels as text, as the table's other binary columns do.
    const QString data = QString::fromLatin1(stream.toBase64());
    TADOCommand write;
    write.SetConnection(&dm->DBConn);
    if (ReportSaveDlg->Mode() == 1) {
        const QString number = ReportSaveDlg->ChosenStorageNo();
        if (number.isEmpty())
            return;
        // Only the maker's own stored report is overwritten.
        write.SetCommandText(QStringLiteral("UPDATE TAF215 SET ReportStorageName = :Name, ExamineManNo = :Viewers, ReportData = :Data "
                                            "WHERE ReportStorageNo = :No AND RecReportManNo = :Man"));
        write.Parameters().ParamByName(QStringLiteral("No")).SetValue(number);
        write.Parameters().ParamByName(QStringLiteral("Man")).SetValue(dm->LoginInfo.HandlerNo);
    } else {
        if (!StoreNumbering)
            StoreNumbering = std::make_unique<TBillNumber>(&dm->DBConn, QStringLiteral("TAF215"), uint8_t(1));
        Variant number;
        StoreNumbering->GetSaveBillNo(1, number);
        write.SetCommandText(QStringLiteral("INSERT INTO TAF215 (ReportStorageNo, ReportStorageName, ReportKindNo, ReportData, "
                                            "RecReportManNo, RecReportDt, ExamineManNo) VALUES (:No, :Name, :Kind, :Data, :Man, :Dt, :Viewers)"));
        write.Parameters().ParamByName(QStringLiteral("No")).SetValue(number.toString());
        write.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(PrintStyle());
        write.Parameters().ParamByName(QStringLiteral("Man")).SetValue(dm->LoginInfo.HandlerNo);
        DateTime at;
        try {
            at = GetServerDateTime(&dm->DBConn);
        } catch (const std::exception&) {
            at = BusinessClock::now(); // no server to ask: the program's own time
        }
        write.Parameters().ParamByName(QStringLiteral("Dt")).SetValue(at);
    }
    write.Parameters().ParamByName(QStringLiteral("Name")).SetValue(name);
    write.Parameters().ParamByName(QStringLiteral("Viewers")).SetValue(ReportSaveDlg->ViewerList());
    write.Parameters().ParamByName(QStringLiteral("Data")).SetValue(data);
    write.Execute();
}

namespace {

// The file name with ".repo" (in any case) at its end.
QString repoFileName(const QString& typed)
{
    const QString name = typed.trimmed();
    return QFileInfo(name).suffix().compare(QStringLiteral("repo"), Qt::CaseInsensitive) == 0 && name.size() > 5 ? name : name + Extension;
}

} // namespace

void TvqReportFormExtend::SaveReportToFile()
{
    const QString typed = AskSaveFileName ? AskSaveFileName(this)
                                          : QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("*.repo (*.repo)"));
    writeReportFile(typed);
}

void TvqReportFormExtend::SaveReportToDialogFile()
{
    if (ReportSaveDlg)
        writeReportFile(ReportSaveDlg->FileBox->text());
}

QString TvqReportFormExtend::writeReportFile(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    const QString file = repoFileName(typed);
    SavedReportName = QFileInfo(file).fileName().chopped(5);
    if (QFileInfo::exists(file) &&
        ShowMsgBox(this, QStringLiteral("该文件已经存在，是否覆盖？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2, 0) !=
            IDOK)
        return {};
    QByteArray stream;
    WriteReportStream(stream);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(stream) != stream.size())
        throw Exception(QStringLiteral("不能写入文件%1").arg(file));
    return file;
}

void TvqReportFormExtend::ActionSaveExecute()
{
    TvqDM* dm = DataModule();
    if (!ReportSaveDlg)
        ReportSaveDlg = new TvqReportSaveDlg(this);
    ReportSaveDlg->Prepare(dm ? &dm->DBConn : nullptr, dm ? dm->LoginInfo.HandlerNo : QString(), PrintStyle());
    if (ReportSaveDlg->Execute() != QDialog::Accepted)
        return;
    if (ReportSaveDlg->Mode() == 3)
        SaveReportToDialogFile();
    else
        SaveReportToTable();
}

void TvqReportFormExtend::ActionOpenExecute()
{
    ReportDataLoaded = true;
    TvqDM* dm = DataModule();
    if (!ReportOpenDlg)
        ReportOpenDlg = new TvqReportOpenDlg(this);
    ReportOpenDlg->Prepare(dm ? &dm->DBConn : nullptr, dm ? dm->LoginInfo.HandlerNo : QString(), PrintStyle());
    if (ReportOpenDlg->Execute() != QDialog::Accepted)
        return;
    if (ReportOpenDlg->Mode() == 1) {
        const QString number = ReportOpenDlg->StorageNoOf(ReportOpenDlg->NameBox->text());
        if (!number.isEmpty())
            LoadStoredReport(number);
    } else if (const QString file = ReportOpenDlg->FileBox->text().trimmed(); !file.isEmpty()) {
        LoadReportFile(file);
    }
}

void TvqReportFormExtend::LoadReportFile(const QString& fileName)
{
    WaitCursor wait;
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return;
    LoadReportStream(in.readAll());
}

void TvqReportFormExtend::LoadStoredReport(const QString& storageNo)
{
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    {
        WaitCursor wait;
        TADODataSet row;
        row.SetConnection(&dm->DBConn);
        row.SetCommandText(QStringLiteral("SELECT ReportData FROM TAF215 WHERE ReportStorageNo = :No"));
        row.Parameters().ParamByName(QStringLiteral("No")).SetValue(storageNo);
        row.Open();
        if (!row.IsEmpty()) {
            const QByteArray stream = QByteArray::fromBase64(row.Fields(0).AsBytes());
            row.Close();
            LoadReportStream(stream);
        }
    }
    GroupItems.CopyTo(SavedGroupItems);
}

} // namespace orvia
