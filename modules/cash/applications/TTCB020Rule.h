#pragma once
// The rule of a payment application (one row of TCB020, its employee rows in
// TCB021). A new application is stored "STA" and put in effect by the bill
// flow; it asks for more than nothing, and the server holds it to no less
// than what its payments paid and keeps one that has payments from being
// deleted.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Currency.h"

#include <vector>

namespace orvia::modules::cash {

// One employee an application pays, with his part.
struct TApplicationEmployeeRow {
    QString empNo, gh, empNm, deptNo, deptNm;
    Currency sum;
    QString memo;
};
using TApplicationEmployeeRows = std::vector<TApplicationEmployeeRow>;

class TTCB020Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    // The employee rows the next save writes in place of the saved ones; a
    // save without them set keeps the saved rows.
    void SetEmployeeRows(const TApplicationEmployeeRows& rows)
    {
        m_rows = rows;
        m_rowsSet = true;
    }
    void DropEmployeeRows()
    {
        m_rows.clear();
        m_rowsSet = false;
    }
    bool EmployeeRowsSet() const { return m_rowsSet; }
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }
    bool IsMasterOnly() const override { return true; }

protected:
    void DoSave(int mode) override;
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    QString number() const;
    void queueLimits(int mode);
    void writeEmployeeRows();

    TApplicationEmployeeRows m_rows;
    bool m_rowsSet = false;
};

} // namespace orvia::modules::cash
