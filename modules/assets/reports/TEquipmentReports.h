#pragma once
// The equipment reports. "设备领用还入统计表": every piece not disposed,
// registered once and issued or not now, with its latest issue or return,
// counted by type and code. "员工设备领用统计表": every issue of such a piece,
// with whether it came back after it, counted by department, employee, type
// and code. Both choose types in a tree (待分类: codes without one) and codes;
// the second also issue days, employees and departments.

#include "modules/sales/reports/TSalesReportForm.h"

namespace orvia::modules::assets {

// What both reports share: the company, the type tree and the code chooser, and their terms.
class TEquipmentReportForm : public sales::TOrderLinesReportForm {
    Q_OBJECT
public:
    using TOrderLinesReportForm::TOrderLinesReportForm;
    static inline const QString Unclassified = QStringLiteral("-99999");
    TvqLookUpTreeView* BankrollTypeTree = nullptr;
    TvqLookUpComboBox2* qEquipmentNo = nullptr;

protected:
    void AddEquipmentConditions();
    void AddEquipmentTerms(ReportTerms& terms);
    // "设备分类" grouped by as many levels as the asset-type tree is deep, its levels of kind `levelKind`.
    void AddTypeItem(TSelectItems& items, int levelKind);
    bool UseTempView() override { return false; }
    static constexpr int DepartmentLevels = 3;
};

class TTCD003_1ReportForm : public TEquipmentReportForm {
    Q_OBJECT
public:
    static constexpr int TypeLevels = 3;
    Q_INVOKABLE explicit TTCD003_1ReportForm(QWidget* parent = nullptr);
    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
};

class TTCD003_2ReportForm : public TEquipmentReportForm {
    Q_OBJECT
public:
    static constexpr int TypeLevels = 4;
    Q_INVOKABLE explicit TTCD003_2ReportForm(QWidget* parent = nullptr);
    QString ConditionText() override;

protected:
    void InitGroupItems(TSelectItems& items) override;
    void InitTotalVariants(TAggregateList& list) override;
    void SetQueryParams(TParameters& params, bool emptyRun) override;
};

} // namespace orvia::modules::assets
