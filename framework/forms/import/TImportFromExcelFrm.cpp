/*
 * Leads the user from a workbook file to an import of one of its sheets. OpenWorkbook lists the
 * sheets as tabs, ChooseSheet loads one into SheetData, which the grid shows, and the import
 * passes that same dataset to ImportSheet before turning to the report page. The tab index is also
 * the index into m_sheets and m_read, so the three must be filled and emptied together. m_chosen
 * is -1 while no sheet is ready, and the import does nothing then.
 */
#include "framework/forms/import/TImportFromExcelFrm.h"

#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

TImportFromExcelFrm::TImportFromExcelFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ImportFromExcelFrm"));
    resize(760, 520);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    Pages = new QTabWidget(ClientArea());
    Pages->setObjectName(QStringLiteral("PageControl1"));
    auto* dataPage = new QWidget(Pages);
    dataPage->setObjectName(QStringLiteral("tsData"));
    auto* dataLayout = new QVBoxLayout(dataPage);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    SheetGrid = new TDBGrid(dataPage);
    SheetGrid->setObjectName(QStringLiteral("gridData"));
    SheetGrid->SetReadOnly(true);
    // The grid is bound to SheetData once; later code opens and closes that dataset and need not
    // touch the grid.
    SheetGrid->SetDataSet(&SheetData);
    dataLayout->addWidget(SheetGrid, 1);
    SheetTabs = new QTabBar(dataPage);
    SheetTabs->setObjectName(QStringLiteral("TabSet1"));
    SheetTabs->setShape(QTabBar::RoundedSouth);
    SheetTabs->hide();
    dataLayout->addWidget(SheetTabs);
    Pages->addTab(dataPage, QStringLiteral("导入数据"));
    ReportMemo = new QPlainTextEdit(Pages);
    ReportMemo->setObjectName(QStringLiteral("MemoReport"));
    ReportMemo->setReadOnly(true);
    Pages->addTab(ReportMemo, QStringLiteral("错误报告"));
    // The report is shown by the import, not chosen by the user.
    Pages->setTabVisible(1, false);
    layout->addWidget(Pages, 1);
    connect(SheetTabs, &QTabBar::currentChanged, this, [this](int index) {
        // The tab bar reports -1 when its last tab is removed, as happens on opening another
        // workbook.
        if (index < 0) return;
        try {
            ChooseSheet(index);
        } catch (const std::exception& e) {
            // An exception must not pass out of a slot into Qt's event handling, so a sheet that
            // fails to load is reported here.
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        }
    });

    Actions = new TActionList(this, QStringLiteral("ActionList1"));
    actGetFromExcel = AddActionButton(*Actions, QStringLiteral("actGetFromExcel"), QStringLiteral("选择文件"), QStringLiteral("选择文件"),
                                      [this] { actGetFromExcelExecute(); });
    actImport = AddActionButton(*Actions, QStringLiteral("actImport"), QStringLiteral("导入"), QStringLiteral("导入"),
                                [this] { actImportExecute(); });
    // Worked out anew at each update, so the button also goes off when a new file fails to open
    // and m_chosen stays -1.
    actImport->OnUpdate = [this](TAction* a) { a->setEnabled(m_chosen >= 0 && SheetData.Active()); };
    actImport->setEnabled(false);
    actFormatHint = AddActionButton(*Actions, QStringLiteral("actFormatHint"), QStringLiteral("导入格式说明"), QStringLiteral("导入格式说明"),
                                    [this] { ShowFormatHint(); });
    btnCancel()->setText(QStringLiteral("关闭"));
}

TImportFromExcelFrm::~TImportFromExcelFrm()
{
    // The rows are closed before the workbook copies are deleted.
    SheetData.Close();
    for (const QString& copy : m_copies) QFile::remove(copy);
}

void TImportFromExcelFrm::actGetFromExcelExecute()
{
    // ChooseFile, when set, takes the place of the file dialog. An empty name means that the user
    // cancelled, and the workbook already open stays as it is.
    const QString file = ChooseFile ? ChooseFile()
                                    : QFileDialog::getOpenFileName(this, QStringLiteral("选择文件"), QString(),
                                                                   QStringLiteral("Excel (*.xls *.xlsx)"));
    if (file.isEmpty()) return;
    OpenWorkbook(file);
}

bool TImportFromExcelFrm::OpenWorkbook(const QString& fileName)
{
    // The former workbook is forgotten before the new one is read, so a failure leaves nothing to
    // import. m_sheets is emptied before the tabs go: removing them makes the bar report new
    // current tabs, and ChooseSheet then finds each index out of range and returns.
    SheetData.Close();
    m_chosen = -1;
    m_sheets.clear();
    m_read.clear();
    while (SheetTabs->count() > 0) SheetTabs->removeTab(0);
    QString copy;
    try {
        Pages->setCurrentIndex(0);
        WaitBoxScope wait(QStringLiteral("正在读取数据，请稍等......"));
        OpenExcelConnection(ExcelCon, fileName, copy);
        // The earlier copies stay until the window goes, as the user may still look at their rows.
        m_copies << copy;
        QStringList tables;
        ExcelCon.GetTableNames(tables);
        // Sheets go by the names the workbook gives them, without the "$"
        // the connection adds to make them tables.
        for (QString t : tables) {
            // The connection's "Sheet1$" becomes "Sheet1", the name shown on the tab and used in
            // the queries.
            if (t.endsWith(u'$')) t.chop(1);
            if (IsSheetImportable(t)) m_sheets << t;
        }
    } catch (const std::exception& e) {
        // The copy may have been made before the error came. It is listed for deletion all the
        // same, and the test keeps out one that was already added above.
        if (!copy.isEmpty() && !m_copies.contains(copy)) m_copies << copy;
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    // One empty slot for each sheet, needed before ChooseSheet indexes into it; an empty slot
    // means "not read yet".
    m_read.resize(size_t(m_sheets.size()));
    AfterReadExcel(int(m_sheets.size()));
    if (m_sheets.isEmpty())
        return false;
    {
        // Adding the first tab makes it current and would signal a change. With signals blocked
        // the first sheet is loaded once, by the call below, and an error in it is shown once.
        const QSignalBlocker quiet(SheetTabs);
        for (const QString& s : m_sheets) SheetTabs->addTab(s);
        SheetTabs->setCurrentIndex(0);
    }
    SheetTabs->show();
    Pages->setCurrentIndex(0);
    // The first sheet is shown at once.
    try {
        ChooseSheet(0);
    } catch (const std::exception& e) {
        // The result is still true: the workbook is open and another tab can be chosen.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
    }
    return true;
}

// The column names of the opened rows serve as titles. The brackets in the query allow sheet names
// with blanks.
QStringList TImportFromExcelFrm::SheetTitles(const QString& sheet)
{
    TADODataSet rows;
    rows.SetConnection(&ExcelCon);
    rows.SetCommandText(QStringLiteral("Select * from [%1]").arg(sheet));
    rows.Open();
    QStringList titles;
    for (int i = 0; i < rows.FieldCount(); ++i) titles << rows.Fields(i).FieldName();
    return titles;
}

// One column is enough; a sheet without rows is accepted too.
bool TImportFromExcelFrm::IsSheetImportable(const QString& sheet) { return !SheetTitles(sheet).isEmpty(); }

void TImportFromExcelFrm::AfterReadExcel(int sheetCount)
{
    if (sheetCount == 0)
        MessageBox(this, QStringLiteral("EXCEL表中没有符合导入条件的数据表格！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TImportFromExcelFrm::ChooseSheet(int index)
{
    if (index < 0 || index >= m_sheets.size()) return;
    WaitCursor wait;
    // A sheet is read from the workbook once: choosing its tab again shows
    // the rows read the first time. A sheet that cannot be read leaves the
    // one shown before.
    if (const auto& rows = m_read[size_t(index)]) {
        SheetData.Close();
        SheetData.OpenOnRecordset(rows);
    } else {
        // The sheet is opened in a dataset of its own first. If that throws, SheetData has not
        // been touched and goes on showing the former sheet.
        TADODataSet read;
        read.SetConnection(&ExcelCon);
        read.SetCommandText(QStringLiteral("Select * from [%1]").arg(m_sheets[index]));
        read.Open();
        SheetData.Close();
        SheetData.OpenOnRecordset(read.RecordsetPtr());
        // Runs once for each sheet read, before its rows are kept, so rows shown again from m_read
        // are already prepared. If it throws, the slot stays empty and the next choice reads the
        // sheet afresh.
        PrepareSheetData(SheetData);
        m_read[size_t(index)] = SheetData.RecordsetPtr();
    }
    m_chosen = index;
    actImport->setEnabled(true);
}

void TImportFromExcelFrm::actImportExecute()
{
    // Checked here as well as in OnUpdate, because the method can be called without the button.
    if (m_chosen < 0 || !SheetData.Active()) return;
    {
        WaitBoxScope wait(QStringLiteral("正在导入数据，请稍等......"));
        // If this throws, AfterImport is not reached: the sheet stays chosen and the import can be
        // started again.
        ImportSheet(SheetData);
    }
    AfterImport();
}

void TImportFromExcelFrm::AfterImport()
{
    // The sheet is no longer chosen, so a second click cannot import the same rows twice. The tabs
    // stay hidden until OpenWorkbook shows them for the next file.
    Pages->setCurrentIndex(1);
    SheetTabs->hide();
    m_chosen = -1;
    actImport->setEnabled(false);
}

void TImportFromExcelFrm::ShowFormatHint()
{
    // The notes window is built on first use and kept: its size and text
    // stay what they were the first time.
    if (!m_hintDialog) {
        m_hintDialog = new QDialog(this);
        m_hintDialog->setObjectName(QStringLiteral("HintDialog"));
        m_hintDialog->setWindowTitle(windowTitle() + QStringLiteral(":导入格式说明"));
        m_hintDialog->resize(GetHintDialogSize());
        auto* layout = new QVBoxLayout(m_hintDialog);
        auto* memo = new QPlainTextEdit(m_hintDialog);
        memo->setObjectName(QStringLiteral("MemoHint"));
        memo->setReadOnly(true);
        QStringList lines;
        GetFormatHint(lines);
        memo->setPlainText(lines.join(QStringLiteral("\r\n")));
        layout->addWidget(memo);
        auto* close = new QPushButton(QStringLiteral("关闭"), m_hintDialog);
        close->setObjectName(QStringLiteral("btnCancel"));
        connect(close, &QPushButton::clicked, m_hintDialog, &QDialog::reject);
        layout->addWidget(close, 0, Qt::AlignRight);
    }
    // RunHintDialog, when set, can show the window itself; exec() follows if it is not set or
    // returns false.
    if (!RunHintDialog || !RunHintDialog(*m_hintDialog)) m_hintDialog->exec();
}

void TImportFromExcelFrm::AddReportLine(const QString& text)
{
    // No line break is added, so callers must put it into the text. m_report keeps the text
    // exactly as given and ReportText returns that, since the memo does not keep "\r\n" as it was.
    m_report += text;
    ReportMemo->setPlainText(m_report);
}

QString TImportFromExcelFrm::ReportText() const { return m_report; }

void TImportFromExcelFrm::ClearReport()
{
    // The text and the memo are emptied together; otherwise the next AddReportLine would bring the
    // old lines back.
    m_report.clear();
    ReportMemo->clear();
}

} // namespace orvia
