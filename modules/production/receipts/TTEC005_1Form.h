#pragma once
// "产成品退库单": received finished goods taken back out of their depot,
// made only from a receipt's lines ("从产成品入库单导入"; the toolbar's append
// runs it, the plain append is hidden).

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/production/materials/MaterialForms.h"

#include <functional>

namespace orvia::modules::production {

class TTEC005_1ImportDialog;

class TTEC005_1Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEC005_1Form(QWidget* parent = nullptr);
    ~TTEC005_1Form() override;
    static TBillFormDescriptor Describe();

    bool ActFromTEC005Execute();
    std::function<int(TTEC005_1ImportDialog&)> runImportDialog;

protected:
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    QString GetShiftToBlNoFieldName() const override { return QStringLiteral("ShiftToBlNo"); }

private:
    TTEC005_1ImportDialog* m_import = nullptr;
    TMaterialLines m_lines;
};

} // namespace orvia::modules::production
