#pragma once
// "报表结构导入窗": a report's items and columns replaced by the first sheet
// of a workbook (first column: the items; the header: the columns). The
// sheet is shown with its read header; "确定" imports it after asking
// whether to replace what the report has.

#include "modules/reports/budget/import/ReportStructureImport.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::budget {

class TTAF220_ImportDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAF220_ImportDlg(QWidget* parent = nullptr);
    ~TTAF220_ImportDlg() override;

    QString ReportNo, ReportName;
    // Asks for the workbook first; the window shows only when one was read.
    int ShowModal();
    // "选择文件": the file from ChooseFile (a file dialog when unset).
    void ActSelectFileExecute();
    bool ReadWorkbook(const QString& fileName);
    // "确定": the structure imported; the window closes with OK unless the import failed.
    void ActOKExecute();
    void ImportStructure();
    std::function<QString()> ChooseFile;
    // Runs the shown window (tests answer it); empty: modally.
    std::function<int(TTAF220_ImportDlg&)> runModal;

    const ReportStructure& Structure() const { return m_structure; }
    TClientDataSet ExcelDataSet;
    TDBGrid* gridStruct = nullptr;
    QLineEdit* ReportNmDBEdit = nullptr;

protected:
    void FormShow() override;

private:
    TADOConnection m_excel{QStringLiteral("ExcelCon")};
    ReportStructure m_structure;
};

} // namespace orvia::modules::budget
