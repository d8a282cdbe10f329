#pragma once
// "生产退料单": material returns, made only from an issue bill's lines
// ("从领料单转入"; the toolbar's append runs it, the plain append is hidden).
// After the import only the quantities and remarks of the lines change.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/production/materials/MaterialForms.h"

#include <functional>

namespace orvia::modules::production {

class TImportTEC001_1FromTEC001Dlg;

class TTEC001_1Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC001_1Form(QWidget* parent = nullptr);
    ~TTEC001_1Form() override;
    static TBillFormDescriptor Describe();

    bool ActFromTEC001Execute();
    std::function<int(TImportTEC001_1FromTEC001Dlg&)> runImportDialog;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    TImportTEC001_1FromTEC001Dlg* m_import = nullptr;
    TMaterialLines m_lines;
};

} // namespace orvia::modules::production
