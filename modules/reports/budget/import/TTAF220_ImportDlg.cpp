/*
 * Lets the user pick a workbook, shows its structure in a grid and writes that structure to the
 * report. ReadWorkbook fills both m_structure and ExcelDataSet; the grid shows the latter, while
 * ImportStructure writes only from m_structure. The caller sets ReportNo and ReportName before
 * ShowModal, which reads a file before any window appears. Another file can be picked while the
 * window is open, and a successful read replaces both.
 */
#include "modules/reports/budget/import/TTAF220_ImportDlg.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/sheet/WorkbookConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::budget {

TTAF220_ImportDlg::TTAF220_ImportDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220_ImportDlg"));
    setWindowTitle(QStringLiteral("报表结构导入窗"));
    resize(720, 480);
    auto* area = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("报表名称:"), ClientArea()));
    ReportNmDBEdit = new QLineEdit(ClientArea());
    ReportNmDBEdit->setObjectName(QStringLiteral("ReportNmDBEdit"));
    ReportNmDBEdit->setReadOnly(true);
    top->addWidget(ReportNmDBEdit, 1);
    area->addLayout(top);
    auto* source = new TDataSource(this);
    // The data set is still closed here; ReadWorkbook creates its fields and builds the grid
    // columns from them.
    source->setDataSet(&ExcelDataSet);
    gridStruct = new TDBGrid(ClientArea());
    gridStruct->setObjectName(QStringLiteral("gridStruct"));
    gridStruct->SetDataSource(source);
    gridStruct->SetReadOnly(true);
    area->addWidget(gridStruct, 1);
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, &TTAF220_ImportDlg::ActOKExecute);
    QPushButton* file = AddButton(QStringLiteral("btnSelectFile"), QStringLiteral("选择文件"));
    connect(file, &QPushButton::clicked, this, &TTAF220_ImportDlg::ActSelectFileExecute);
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

TTAF220_ImportDlg::~TTAF220_ImportDlg() = default;

void TTAF220_ImportDlg::FormShow()
{
    TvqDialog::FormShow();
    ReportNmDBEdit->setText(ReportName);
}

// A cancelled choice or a workbook that could not be read answers mrCancel without showing the
// window.
int TTAF220_ImportDlg::ShowModal()
{
    const QString file = ChooseFile ? ChooseFile()
                                    : QFileDialog::getOpenFileName(this, QStringLiteral("选择文件"), QString(),
                                                                   QStringLiteral("Microsoft Excel文件(*.xls *.xlsx)"));
    if (file.isEmpty() || !ReadWorkbook(file)) return mrCancel;
    if (runModal) return runModal(*this);
    return TvqDialog::ShowModal();
}

void TTAF220_ImportDlg::ActSelectFileExecute()
{
    const QString file = ChooseFile ? ChooseFile()
                                    : QFileDialog::getOpenFileName(this, QStringLiteral("选择文件"), QString(),
                                                                   QStringLiteral("Microsoft Excel文件(*.xls *.xlsx)"));
    if (!file.isEmpty()) ReadWorkbook(file);
}

// Answers false when the workbook does not open or lists no tables. In both cases m_structure and
// the grid keep what an earlier file gave, so that structure can still be imported.
bool TTAF220_ImportDlg::ReadWorkbook(const QString& fileName)
{
    QString copy;
    try {
        OpenExcelConnection(m_excel, fileName, copy);
    } catch (const std::exception& e) {
        // The framework's own exceptions carry their text as a QString; the text of others is
        // decoded from UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMsgBox(this, own ? own->message() : QStringLiteral("打开文件 %1 出错！\n%2").arg(fileName, QString::fromUtf8(e.what())),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        // The copy may exist already when opening fails, in which case its name is set and it is
        // removed here.
        if (!copy.isEmpty()) QFile::remove(copy);
        return false;
    }
    bool read = false;
    {
        // The inner block destroys the data set before the connection it uses is closed, and the
        // connection is closed before the working copy is deleted.
        TADODataSet sheet;
        sheet.SetConnection(&m_excel);
        QStringList tables;
        m_excel.GetTableNames(tables);
        if (!tables.isEmpty()) {
            sheet.SetCommandText(QStringLiteral("Select * from [%1]").arg(tables.first()));
            sheet.Open();
            m_structure = ReadReportStructure(sheet);
            read = true;
        }
    }
    m_excel.Close();
    // The working copy goes whatever happened.
    QFile::remove(copy);
    if (!read) return false;
    // The data rows, titled by their read labels.
    ExcelDataSet.Close();
    // The old field definitions must go first, since the new file may have another number of
    // columns. Fields are named F1, F2 and so on by position, because labels read from a sheet may
    // be equal; the label serves only as the title.
    ExcelDataSet.FieldDefs().Clear();
    for (int c = 0; c < m_structure.labels.size(); ++c) ExcelDataSet.FieldDefs().Add(QStringLiteral("F%1").arg(c + 1), ftString, 200);
    ExcelDataSet.CreateDataSet();
    for (int c = 0; c < m_structure.labels.size(); ++c) ExcelDataSet.Fields(c).SetDisplayLabel(m_structure.labels[c]);
    for (const QStringList& row : m_structure.rows) {
        ExcelDataSet.Append();
        for (int c = 0; c < row.size(); ++c) ExcelDataSet.Fields(c).SetAsString(row[c]);
        ExcelDataSet.Post();
    }
    ExcelDataSet.First();
    gridStruct->Columns().RebuildFromFields(ExcelDataSet);
    // The titles are set again on the rebuilt columns, and the loop stops at the shorter of the
    // two lists.
    for (int c = 0; c < gridStruct->Columns().Count() && c < m_structure.labels.size(); ++c)
        gridStruct->Columns()[c].SetTitle(m_structure.labels[c]);
    return true;
}

void TTAF220_ImportDlg::ActOKExecute()
{
    ImportStructure();
}

// Asks before replacing only when the report already has items; without them, replace stays false
// and nothing is deleted beforehand.
void TTAF220_ImportDlg::ImportStructure()
{
    TADOConnection& c = DataModule()->DBConn;
    bool replace = false;
    if (ReportHasItems(c, ReportNo)) {
        if (ShowMsgBox(this, QStringLiteral("该报表数据已经存在，是否覆盖?"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION, 0) != IDYES) {
            // Declining closes the window with mrOk as well, so that result alone does not tell
            // the caller that something was imported.
            setModalResult(mrOk);
            return;
        }
        replace = true;
    }
    try {
        ImportReportStructure(c, ReportNo, m_structure, replace);
    } catch (const std::exception& e) {
        // Nothing was changed: the window stays, and says why.
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMsgBox(this, QStringLiteral("导入失败，报表未作任何修改。\n") + (own ? own->message() : QString::fromUtf8(e.what())), QStringLiteral("提示"),
                   MB_OK | MB_ICONERROR, 0);
        return;
    }
    ShowMsgBox(this, QStringLiteral("保存成功"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
    setModalResult(mrOk);
}

} // namespace orvia::modules::budget
