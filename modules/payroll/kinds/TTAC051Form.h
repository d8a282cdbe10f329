#pragma once
// "收入种类设置": the income kinds, each paid out through a payment kind (or
// deducted through one), taxable or not, with its labour-cost mark and, for a
// computed kind, its formula over other kinds and the payroll items
// ("设置公式"). A kind in use by a bill, a template or another kind's formula
// is not deleted; a system kind is neither changed nor deleted.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>
#include <optional>

namespace orvia {
class TGridResultSortForm;
}

namespace orvia {
class TDBCheckBox;
}

namespace orvia::modules::payroll {

class TVQExpressionSetForm;

class TTAC051Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC051Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TAction* ActSetSn = nullptr; // "排序"
    // Acts in the ordering dialog instead of showing it modally (tests drive it so).
    std::function<int(TGridResultSortForm&)> RunSort;

    TAction* ActSetCalc = nullptr; // "设置公式"
    // The formula editor ("公式编辑器"): given the display formula, the text typed; nothing when cancelled.
    std::function<std::optional<QString>(const QString& display)> EditFormula;
    // Runs the formula editor instead of showing it modally when set (tests drive it so).
    std::function<int(TVQExpressionSetForm&)> RunEditor;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VAC051"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void RefreshActionStates() override;

private:
    void setCalc();
    std::optional<QString> askFormula(const QString& code, const QString& stored);
    TVQExpressionSetForm* editor_ = nullptr; // made at the first "设置公式", kept with the window
    TDBCheckBox* taxable_ = nullptr;          // "是否应税:"
};

} // namespace orvia::modules::payroll
