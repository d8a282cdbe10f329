#pragma once
// "绩效计量单位编码设置": the units in which assessed work is counted. A unit
// gets its code when first saved; its name is unique; a unit an assessment
// type counts in is not deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::payroll {

class TTCE014_SCForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE014_SCForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VCE014"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::payroll
