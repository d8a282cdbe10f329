#pragma once
// The Excel import dialog that module imports extend: "选择文件" reads a
// workbook (a working copy in the temporary folder; every copy the window
// made is removed with it) and offers as tabs the sheets the heir accepts,
// the first shown at once; choosing a tab shows the sheet on "导入数据"; "导入" hands the sheet to the heir and then
// shows "错误报告"; "导入格式说明" shows the heir's notes. The heir answers
// its hooks: which sheets it takes, what it does with a sheet just read,
// how it imports one, what its notes say. Each sheet is read once per workbook.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QPlainTextEdit;
class QTabBar;
class QTabWidget;

namespace orvia {

class TAction;
class TActionList;
class TDBGrid;

class TImportFromExcelFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TImportFromExcelFrm(QWidget* parent = nullptr);
    ~TImportFromExcelFrm() override;

    // The workbook connection ("ExcelCon") and the chosen sheet's rows.
    TADOConnection ExcelCon{QStringLiteral("ExcelCon")};
    TADODataSet SheetData;
    // The sheets offered (those the heir accepts), and the chosen one (-1: none).
    const QStringList& Sheets() const { return m_sheets; }
    // The working copies made for this window, the latest last.
    const QStringList& TempWorkbooks() const { return m_copies; }
    int ChosenSheet() const { return m_chosen; }

    // "选择文件": the file from ChooseFile (a file dialog when unset); empty: nothing.
    void actGetFromExcelExecute();
    std::function<QString()> ChooseFile;
    // Reads the workbook and lists its sheets; false when it cannot be read (said in a box).
    bool OpenWorkbook(const QString& fileName);
    // Shows the sheet of the tab.
    void ChooseSheet(int index);
    // "导入": the chosen sheet to ImportSheet, then the report page.
    void actImportExecute();
    // "导入格式说明".
    void ShowFormatHint();
    // Runs the notes window (tests look at it); empty or false: shown modally.
    std::function<bool(QDialog&)> RunHintDialog;

    void AddReportLine(const QString& text);
    // The report as it was added (CR LF kept).
    QString ReportText() const;
    void ClearReport();
    // Column titles of the workbook's sheet.
    QStringList SheetTitles(const QString& sheet);

    TActionList* Actions = nullptr;
    TAction* actGetFromExcel = nullptr;
    TAction* actImport = nullptr;
    TAction* actFormatHint = nullptr;
    QTabWidget* Pages = nullptr;
    QTabBar* SheetTabs = nullptr;
    TDBGrid* SheetGrid = nullptr;
    QPlainTextEdit* ReportMemo = nullptr;

protected:
    // The hooks.
    virtual bool IsSheetImportable(const QString& sheet);
    // The rows of a sheet just read (once per sheet and workbook).
    virtual void PrepareSheetData(TDataSet& sheet) { Q_UNUSED(sheet); }
    // The number of sheets offered; none gives "EXCEL表中没有符合导入条件的数据表格！".
    virtual void AfterReadExcel(int sheetCount);
    virtual void ImportSheet(TDataSet& sheet) { Q_UNUSED(sheet); }
    virtual void GetFormatHint(QStringList& lines) { Q_UNUSED(lines); }
    virtual QSize GetHintDialogSize() const { return {700, 450}; }
    virtual void AfterImport();

private:
    QStringList m_copies; // the working copies of the workbooks read, removed with the window
    QString m_report; // as added, line breaks and all
    QStringList m_sheets;
    std::vector<std::shared_ptr<Recordset>> m_read; // per offered sheet, once read
    int m_chosen = -1;
    QDialog* m_hintDialog = nullptr; // the notes window, built on first use
};

} // namespace orvia
