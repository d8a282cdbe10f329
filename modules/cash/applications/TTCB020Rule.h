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
    // The contract payment stage (its RowMark within the contract) the
    // application draws on, -1 for none. A save links the application to it
    // in TCB019, and the server holds the application to what the stage has
    // left after the other applications linked to it. A changed application
    // with none set keeps the stage it is linked to.
    int ContractRowMark = -1;
    static int GetContractRowMark(TADOConnection& connection, const QString& contractNo, const QString& payApplyNo);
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
    void WritePlanLink();

    TApplicationEmployeeRows m_rows;
    bool m_rowsSet = false;
};

} // namespace orvia::modules::cash
