#pragma once
// "员工客户表": which employee looks after which external unit, one link at
// a time. Embedded in the customer forms it keeps the current unit's links.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/core/DateTime.h"

#include <functional>
#include <optional>
#include <utility>

class QLineEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::customers {

class TTAD006Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD006Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit* QEmpNm = nullptr;
    QLineEdit* QCustName = nullptr;
    TvqLookUpComboBox2* QDeptNo = nullptr;

    // "从销货单中自动生成": links made from the sales deliveries of the days
    // chosen (ChooseRange, answered by tests; empty: the range dialog).
    void actCatchFromTBC003Execute();
    using DateRange = std::pair<DateTime, DateTime>;
    std::function<std::optional<DateRange>()> ChooseRange;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("BlNo"); }
    QString GetViewName() override { return QStringLiteral("VAD006"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAD006")}; }
    TSqlCondition GetQueryCondition() const override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    std::optional<DateRange> rangeDialog();
};

} // namespace orvia::modules::customers
