#pragma once
// "支付种类设置": the payment kinds through which income is paid out, in their
// order. The system kinds ("1" taxable wage, "2" income tax) stay; a kind that an
// income kind pays through is not deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

namespace orvia {
class TGridResultSortForm;
}

namespace orvia::modules::payroll {

class TTAC050Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC050Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TAction* ActSetSn = nullptr; // "排序"
    // Acts in the ordering dialog instead of showing it modally (tests drive it so).
    std::function<int(TGridResultSortForm&)> RunSort;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VAC050"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
};

} // namespace orvia::modules::payroll
