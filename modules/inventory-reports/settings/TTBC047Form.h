#pragma once
// "成本计算设置": one costing setting per company: the method (TAS040), whether
// stock is costed per depot ("分仓" / "不分仓") and whether cost adjustment
// bills take part ("参与" / "不参与"). A company already set is not offered
// for a new row, and an edited row keeps its company.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia {
class TRadioGroup;
}

namespace orvia::modules::inventory_reports {

class TTBC047Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC047Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TRadioGroup* DepotCalc() const { return m_depotCalc; }
    TRadioGroup* AdjustCalc() const { return m_adjustCalc; }
    // "ComNo <> '…'" for every company that has a row, joined by " and "; empty for none.
    QString GetFreeCompanyFilter() const;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ComNo"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void BeforePost() override;
    bool FormEditBefore() override;
    void SetFormState(uint8_t state) override;
    void FormShow() override;

private:
    void syncRadios();

    TRadioGroup* m_depotCalc = nullptr;
    TRadioGroup* m_adjustCalc = nullptr;
};

} // namespace orvia::modules::inventory_reports
