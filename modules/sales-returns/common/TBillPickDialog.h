#pragma once
// What the bill-picking dialogs of the returns and the service income bills
// share: the condition panel (number, days from the first of the month, company,
// department, employee, business type) with the operator's rights on the
// source kind, the days asked again while they end before they start, lines
// taken only with a quantity, and the bill, lines and rule they fill.

#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"
#include "platform/db/Field.h"

namespace orvia::modules::sales_returns {

template <class Base>
class TBillPickDialog : public Base {
public:
    TBillPickDialog(QWidget* parent, const purchasing::TPickQueryNames& names, QString sourceKind)
        : Base(parent), Conditions(*this->panCondition, names), m_sourceKind(std::move(sourceKind))
    {
        this->LinkFields = QStringLiteral("BlNo");
        this->MasterKeyField = QStringLiteral("BlNo");
    }

    purchasing::TPickQueryPanel Conditions;

    void SetTarget(TDataSet& master, TDataSet& lines, TRule& rule)
    {
        this->TargetMaster = &master;
        this->TargetDetail = &lines;
        this->SetRule(&rule);
    }

protected:
    void FormCreate() override
    {
        Base::FormCreate();
        Conditions.StartThisMonth(this->DataModule() ? &this->DataModule()->DBConn : nullptr,
                                  QStringLiteral("BlKindNo = '%1'").arg(m_sourceKind));
    }
    void RegisterQueryControls() override { Conditions.RegisterWith(*this); }
    int ShowConditionDialog() override
    {
        return Conditions.AskWithDaysInOrder(*this, [this] { return Base::ShowConditionDialog(); });
    }
    bool CanImportRow(TDataSet& sourceRow, TDataSet&) override { return sourceRow.FieldByName(QStringLiteral("Num")).AsFloat() > 0; }
    QString GetDefaultSourceBlKindNo() override { return m_sourceKind; }

private:
    QString m_sourceKind;
};

} // namespace orvia::modules::sales_returns
