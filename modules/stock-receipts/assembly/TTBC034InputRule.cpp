#include "modules/stock-receipts/assembly/TTBC034InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <optional>

namespace orvia::modules::stock_receipts {

const TAssemblyBillFields& TTBC034InputRule::Kind()
{
    static const TAssemblyBillFields fields{QStringLiteral("TBC034"), QStringLiteral("AssembleBN"), QStringLiteral("PrdWithinNo"),
                                            QStringLiteral("InclusivePrdNo"), QStringLiteral("ActualNum")};
    return fields;
}

TTBC034InputRule::TTBC034InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TAssemblyBillRule(connection, descriptor, master, detail, list, Kind())
{
}

QString TTBC034InputRule::RequiredMasterFields() const
{
    return QStringLiteral("ComNo,DeptNo,OperationEmpNo,PrdWithinNo,Num,DepotNo,RecManNo,RecDt,BlProcStateNo,BlActStateNo,OperationDt,"
                          "OperationTypeNo");
}

void TTBC034InputRule::SetAssembleCost()
{
    TADODataSet& lines = Lines();
    if (lines.State() == dsEdit || lines.State() == dsInsert) lines.Post();
    if (lines.IsEmpty()) return;
    std::optional<Currency> sum = Currency();
    const TBookmark at = lines.GetBookmark();
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const TField& cost = lines.FieldByName(QStringLiteral("PrdCost"));
        if (cost.IsNull()) sum.reset();
        else if (sum) *sum += cost.AsCurrency();
    }
    lines.GotoBookmark(at);
    if (Master().State() == dsBrowse) Master().Edit();
    TField& target = Master().FieldByName(QStringLiteral("AssembleCost"));
    if (sum) target.SetValue(Variant(*sum));
    else target.Clear();
}

void TTBC034InputRule::BeforeAppendPost()
{
    TAssemblyBillRule::BeforeAppendPost();
    SetAssembleCost();
}

void TTBC034InputRule::EditSave()
{
    SetAssembleCost();
    TAssemblyBillRule::EditSave();
}

void TTBC034InputRule::CheckAssemblyConflicts(const QString& billNo)
{
    const QString product = Master().FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    const QStringList components = LineProducts();
    if (components.contains(product)) throw EDatabaseError(QStringLiteral("组装单主表商品不能作为本单明细记录的组装材料!"));
    if (components.isEmpty()) throw EDatabaseError(QStringLiteral("请录入组装明细记录!"));
    const TMonthTerms t = MonthTerms(billNo, product);
    if (Count(QStringLiteral("SELECT COUNT(L.AssembleBN) FROM TBC035 L INNER JOIN TBC034 M ON M.AssembleBN = L.AssembleBN "
                             "WHERE L.InclusivePrdNo = :Prd") + t.inMonth + t.notOwn, t.ofProduct) > 0)
        throw EDatabaseError(QStringLiteral("组装单主表商品不能在本月其它组装单的明细表中出现!"));
    if (Count(QStringLiteral("SELECT COUNT(M.AssembleBN) FROM TBC034 M WHERE M.PrdWithinNo IN (:LIST)") + t.inMonth + t.notOwn, t.others,
              components) > 0)
        throw EDatabaseError(QStringLiteral("组装单的明细商品不能在本月其它组装单的主表商品中出现!"));
    bills::SqlArgs split = t.month;
    split.emplace_back(QStringLiteral("Prd"), product);
    split.emplace_back(QStringLiteral("Prd2"), product);
    if (Count(QStringLiteral("SELECT COUNT(M.SplitBN) FROM TBC036 M INNER JOIN TBC037 L ON L.SplitBN = M.SplitBN "
                             "WHERE (M.SplitPrdNo = :Prd OR L.SplitIncomePrdNo = :Prd2)") + t.inMonth, split) > 0)
        throw EDatabaseError(QStringLiteral("组装单主表商品不能在本月其它拆分单的主表和明细表中出现!"));
}

} // namespace orvia::modules::stock_receipts
