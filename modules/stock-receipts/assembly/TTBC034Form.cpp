#include "modules/stock-receipts/assembly/TTBC034Form.h"

#include "modules/stock-receipts/assembly/TTBC034InputRule.h"

namespace orvia::modules::stock_receipts {

const TAssemblyFormFields& TTBC034Form::Fields()
{
    static const TAssemblyFormFields fields{TTBC034InputRule::Kind(), QStringLiteral("PrdCost"), QStringLiteral("TAF068"),
                                            QStringLiteral("组装商品:")};
    return fields;
}

TBillFormDescriptor TTBC034Form::Describe()
{
    TBillFormDescriptor d;
    DescribeHead(d, Fields(), QStringLiteral("AssembleCost"), {QStringLiteral("组装商品"), QStringLiteral("组装出数量"), QStringLiteral("组装单号"), QStringLiteral("组装成本")});
    d.Master = {QStringLiteral("TBC034"), QStringLiteral("SELECT * FROM TBC034"),
                QStringLiteral("BlKindNo,AssembleBN,ComNo,DeptNo,OperationEmpNo,PrdWithinNo,Num,DepotNo,RecManNo,RecDt,AuditManNo,AuditDt,"
                               "BlProcStateNo,BlActStateNo,AssembleCost,Memo,OperationDt,OperationTypeNo"),
                QStringLiteral("AssembleBN")};
    d.Detail = {QStringLiteral("TBC035"), QStringLiteral("SELECT * FROM TBC035"),
                QStringLiteral("AssembleBN,RowNo,RowMark,InclusivePrdNo,ActualNum,PrdCost,PrdRation"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC034"), QStringLiteral("SELECT * FROM VBC034"), {}, QStringLiteral("AssembleBN")};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("InclusivePrdNo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("组装材料")},
                       {QStringLiteral("PrdRation"), 80, TCellEditorKind::Number, false, false, QStringLiteral("配比")},
                       {QStringLiteral("ActualNum"), 80, TCellEditorKind::Number, false, true, QStringLiteral("实际数量")},
                       {QStringLiteral("PrdCost"), 100, TCellEditorKind::Number, true, true, QStringLiteral("成本")},
                       {QStringLiteral("TxPlanPrice"), 90, TCellEditorKind::Number, true, false, QStringLiteral("核算成本单价")}};
    d.Rule = RuleOf<TTBC034InputRule>();
    return d;
}

TTBC034Form::TTBC034Form(QWidget* parent) : TAssemblyBillForm(Describe(), Fields(), parent)
{
    setObjectName(QStringLiteral("TBC034Form"));
    setWindowTitle(QStringLiteral("组装单"));
}

} // namespace orvia::modules::stock_receipts
