#pragma once
// "报表项目导入窗": report items appended from a sheet with the columns
// "项目编码" and "项目名称" (the code is required but the items are
// numbered from the item sequence); a name the report has, or that the
// sheet repeats, stops the import with nothing written.

#include "framework/forms/import/TImportFromExcelFrm.h"

namespace orvia::modules::budget {

class TTAF221ImportForm : public TImportFromExcelFrm {
    Q_OBJECT
public:
    explicit TTAF221ImportForm(QWidget* parent = nullptr);
    QString ReportNo;

protected:
    bool IsSheetImportable(const QString& sheet) override;
    void ImportSheet(TDataSet& sheet) override;
    void GetFormatHint(QStringList& lines) override;
    QSize GetHintDialogSize() const override { return {500, 350}; }
};

} // namespace orvia::modules::budget
