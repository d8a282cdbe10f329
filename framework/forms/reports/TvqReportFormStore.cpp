// Made reports kept to be shown again: as a row of the stored-reports table
// (numbered, with its maker and viewers) or as a ".repo" file, each holding
// the report's document in its container.

#include "framework/forms/reports/TvqReportFormExtend.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TReportStore.h"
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

// Its length of five characters is relied on by repoFileName and writeReportFile; a change here
// must be made there too.
const QString Extension = QStringLiteral(".repo");

} // namespace

// Turns the current report into its document and packs it into the container. LoadReportStream is
// the way back, and both the table and the file use this pair.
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
        // The document is read completely before anything is loaded, so a failure here leaves the
        // report on screen untouched.
        document = ReadReportDocument(stream);
    } catch (const Exception& e) {
        // A damaged or oversized report loads nothing, and says why.
        ShowMsgBox(this, e.message(), captionHint(), MB_OK | MB_ICONINFORMATION, 0);
        return;
    }
    LoadReportXml(document);
}

// Saving needs a made report with at least one row on the active page, and no work in progress.
// Each pointer is tested before it is used, so a form without pages simply answers false.
bool TvqReportFormExtend::ActionSaveEnabled() const
{
    const TReportRecordNode* node = Pages ? Pages->GetActiveNode() : nullptr;
    const TReportData* data = node ? node->ReportData() : nullptr;
    return data && data->Rows && data->Rows->Active() && data->Rows->RecordCount() > 0 && ReportMade && !Busy;
}

// Stores the report under the name typed in the save dialog, which must have been run before.
// Number 0 asks for a new stored report, any other number overwrites that one.
void TvqReportFormExtend::SaveReportToTable()
{
    TvqDM* dm = DataModule();
    if (!dm || !ReportSaveDlg)
        return;
    const QString name = ReportSaveDlg->NameBox->text().trimmed();
    SavedReportName = name;
    QByteArray stream;
    WriteReportStream(stream);
    int number = 0;
    if (ReportSaveDlg->Mode() == 1) {
        // An empty or non-numeric choice converts to 0. In overwrite mode that must end the save,
        // or a new report would be added instead.
        number = ReportSaveDlg->ChosenStorageNo().toInt();
        if (number == 0)
            return;
    }
    // The data server numbers a new stored report and lets only its maker (or the super user) overwrite one.
    TReportStore::Save(dm->DBConn, number, PrintStyle(), name, ReportSaveDlg->ViewerList(), stream);
}

namespace {

// The file name with ".repo" (in any case) at its end.
QString repoFileName(const QString& typed)
{
    // "may" becomes "may.repo" and "may.REPO" is kept. The length test catches a bare ".repo",
    // which has no name in front and becomes ".repo.repo".
    const QString name = typed.trimmed();
    return QFileInfo(name).suffix().compare(QStringLiteral("repo"), Qt::CaseInsensitive) == 0 && name.size() > 5 ? name : name + Extension;
}

} // namespace

// Asks for the file name, through AskSaveFileName where that is set. A cancelled dialog gives an
// empty name, which writeReportFile ignores.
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

// Returns the name of the file written, or an empty string if no name was given or the user
// declined to overwrite. A file that cannot be opened or takes fewer bytes than the stream holds
// raises an exception.
QString TvqReportFormExtend::writeReportFile(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {};
    const QString file = repoFileName(typed);
    // The name is known to end in the extension by now, so cutting five characters leaves the bare
    // name: "may.repo" gives "may".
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

// The dialog is created once, but prepared before each run with the current connection, user and
// report key. Mode 3 saves to a file and every other mode to the table.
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
    // Mode 1 opens a stored report by the number behind its name; otherwise the file box is used.
    // A name without a number or an empty file box loads nothing.
    if (ReportOpenDlg->Mode() == 1) {
        const QString number = ReportOpenDlg->StorageNoOf(ReportOpenDlg->NameBox->text());
        if (!number.isEmpty())
            LoadStoredReport(number);
    } else if (const QString file = ReportOpenDlg->FileBox->text().trimmed(); !file.isEmpty()) {
        LoadReportFile(file);
    }
}

// A file that cannot be opened leaves the current report in place.
void TvqReportFormExtend::LoadReportFile(const QString& fileName)
{
    WaitCursor wait;
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return;
    LoadReportStream(in.readAll());
}

// Reads a stored report by its number and loads it; an empty stream loads nothing.
void TvqReportFormExtend::LoadStoredReport(const QString& storageNo)
{
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    {
        WaitCursor wait;
        const QByteArray stream = TReportStore::Read(dm->DBConn, storageNo.trimmed().toInt());
        if (!stream.isEmpty())
            LoadReportStream(stream);
    }
    // Copied after the load, so that SavedGroupItems holds the grouping as it stands once the
    // report has been read.
    GroupItems.CopyTo(SavedGroupItems);
}

} // namespace orvia
