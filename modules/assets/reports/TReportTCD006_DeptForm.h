#pragma once
// "折旧费用统计表": the depreciation of the units month by month with their
// company, department, employee, type and asset, grouped by month,
// department, type and asset with the depreciation summed. The months run
// from the first day of the first month to the last day of the last one,
// that day's rows included.

#include "modules/sales/reports/TSalesReportForm.h"

#include <functional>

namespace orvia::modules::assets {

class TTCD003_CardForm;

class TReportTCD006_DeptForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportTCD006_DeptForm(QWidget* parent = nullptr);

    // The type tree's node of the codes without a type.
    static inline const QString Unclassified = QStringLiteral("-99999");
    TvqLookUpTreeView* BankrollTypeTree = nullptr;
    TvqLookUpComboBox2* qEquipmentNo = nullptr;

    QString ConditionText() override;
    QString GetViewName() const { return QStringLiteral("VCD006_Dept"); }
    // A double click on a row: the card of its unit, modal (tests answer it; empty: shown).
    void OpenCurrentRow(const QString& selectedField) override;
    std::function<void(TTCD003_CardForm&)> runCard;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    bool UseTempView() override { return false; }
};

} // namespace orvia::modules::assets
