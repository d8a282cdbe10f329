#pragma once
// The employee import from a workbook: each row of a sheet with 姓名, 简称,
// 公司, 部门 and 工号 becomes an employee of that company and department
// (both added when missing), with unique job numbers, names and short
// names. The extended mode also takes the personal data, the date of entry
// and a first department change; the communication columns named like the
// communication kinds go to the address book. One transaction: a failure
// anywhere leaves nothing and says why.

#include "framework/forms/import/TImportFromExcelFrm.h"

class QProgressBar;

namespace orvia::modules::organisation {

class TTAF074ImportForm : public TImportFromExcelFrm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074ImportForm(QWidget* parent = nullptr);

    bool IfExtendImport = false;
    bool IfImportMessage = false;
    // The object whose append the import is; 0: the employees' ("TAF074").
    int ImportObjectNo = 0;
    QProgressBar* ProgressBar1 = nullptr;

    void ImportSheet(TDataSet& sheet) override;
    bool IsSheetImportable(const QString& sheet) override;
    void GetFormatHint(QStringList& lines) override;
    // The titles a sheet needs (the extended mode's three more).
    QStringList RequiredTitles() const;
    bool TitlesQualify(const QStringList& titles) const;

private:
    struct Run;
    void importExtendInfo(Run& run, TDataSet& sheet);
    void importMessageInfo(Run& run, TDataSet& sheet);
    QString deptNoByName(Run& run, const QString& name, TDataSet& sheet);
    void entryAndDeptChange(Run& run, TDataSet& sheet, const QString& empNo, bool deptChangePossible, QStringList& sets,
                            std::vector<std::pair<QString, Variant>>& values);
};

} // namespace orvia::modules::organisation
