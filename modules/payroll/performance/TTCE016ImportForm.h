#pragma once
// "员工单价导入": the unit prices of a type priced per employee from a sheet
// of a workbook with the columns 部门, 员工 and 单价. Each row's employee is
// found by his name and department; the rows that cannot be taken are left
// out and said in the report under the count of those imported.

#include "framework/forms/import/TImportFromExcelFrm.h"

namespace orvia::modules::payroll {

class TTCE016ImportForm : public TImportFromExcelFrm {
    Q_OBJECT
public:
    TTCE016ImportForm(int objectNo, QString assessTypeNo, QWidget* parent = nullptr);

    // The columns a sheet must have to be offered.
    static const QStringList& Titles();
    // Whether the last import saved any price.
    bool Imported() const { return m_imported; }

protected:
    bool IsSheetImportable(const QString& sheet) override;
    void ImportSheet(TDataSet& sheet) override;
    void GetFormatHint(QStringList& lines) override;
    QSize GetHintDialogSize() const override { return {520, 450}; }

private:
    int m_objectNo;
    QString m_type;
    bool m_imported = false;
};

} // namespace orvia::modules::payroll
