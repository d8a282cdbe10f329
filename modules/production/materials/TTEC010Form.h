#pragma once
// "生产报损单": materials production lost after their issue, made only from
// an issue bill's lines ("从领料单转入"; the toolbar's append runs it) or,
// through a hidden action, a return bill's ("从退料单转入"). Each line is
// valued at the company's latest stock unit cost; no stock moves.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/production/materials/MaterialForms.h"

#include <functional>

namespace orvia::modules::production {

class TImportTEC10Dlg;

class TTEC010Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC010Form(QWidget* parent = nullptr);
    ~TTEC010Form() override;
    static TBillFormDescriptor Describe();

    bool ActFromTEC001Execute();
    bool ActFromTEC001_1Execute();
    std::function<int(TImportTEC10Dlg&)> runImportDialog;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    bool showImportDialog(const QString& sourceKind);
    TImportTEC10Dlg* m_import = nullptr;
    TMaterialLines m_lines;
};

} // namespace orvia::modules::production
