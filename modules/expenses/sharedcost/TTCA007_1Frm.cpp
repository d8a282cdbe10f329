/*
 * Turns the shared-cost form into the accrual bill by changing its descriptor, its subject list
 * and the rule's subject table, while entry and saving stay with the base form.
 */
#include "modules/expenses/sharedcost/TTCA007_1Frm.h"

#include "modules/expenses/sharedcost/TTCA007Rule.h"

namespace orvia::modules::expenses {

TBillFormDescriptor TTCA007_1Frm::Describe()
{
    TBillFormDescriptor d = TTCA007Frm::Describe();
    // Both forms use the same tables, so this kind is what marks and finds the accrual bills.
    d.BillKind = QStringLiteral("TCA007_1");
    d.PrintTemplate = d.BillKind;
    for (TMasterEditDecl& edit : d.MasterEdits)
        if (edit.Field == u"OperationDt") edit.Caption = QStringLiteral("计提月份");
    for (TDetailColumnDecl& column : d.DetailColumns)
        if (column.Field == u"ApportSum") column.Title = QStringLiteral("计提金额");
    return d;
}

TTCA007_1Frm::TTCA007_1Frm(QWidget* parent) : TTCA007Frm(Describe(), QStringLiteral("TAC001_10"), QStringLiteral("计提科目:"), parent)
{
    setObjectName(QStringLiteral("TCA007_1Frm"));
    setWindowTitle(QStringLiteral("费用计提单"));
}

void TTCA007_1Frm::ConfigureRule(TTCA007Rule& rule)
{
    // These must name the table behind the subjects the lookup offers, or the rule would look for
    // a chosen subject among the shared-cost ones.
    rule.SubjectTable = QStringLiteral("TAC001");
    rule.SubjectKey = QStringLiteral("ChargeSubjectNo");
}

} // namespace orvia::modules::expenses
