#include "modules/stock-receipts/assembly/TTBC036InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_receipts {

const TAssemblyBillFields& TTBC036InputRule::Kind()
{
    static const TAssemblyBillFields fields{QStringLiteral("TBC036"), QStringLiteral("SplitBN"), QStringLiteral("SplitPrdNo"),
                                            QStringLiteral("SplitIncomePrdNo"), QStringLiteral("SplitNum")};
    return fields;
}

TTBC036InputRule::TTBC036InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TAssemblyBillRule(connection, descriptor, master, detail, list, Kind())
{
}

QString TTBC036InputRule::RequiredMasterFields() const
{
    return QStringLiteral("ComNo,DeptNo,OperationEmpNo,SplitPrdNo,Num,DepotNo,RecManNo,RecDt,BlProcStateNo,BlActStateNo,OperationDt,"
                          "OperationTypeNo");
}

void TTBC036InputRule::SetSplitCost()
{
    TADODataSet& master = Master();
    auto price = bills::openRows(*Connection(),
                                 QStringLiteral("SELECT StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Prd"),
                                 {{QStringLiteral("Com"), master.FieldByName(QStringLiteral("ComNo")).Value()},
                                  {QStringLiteral("Depot"), master.FieldByName(QStringLiteral("DepotNo")).Value()},
                                  {QStringLiteral("Prd"), master.FieldByName(QStringLiteral("SplitPrdNo")).Value()}});
    if (price->IsEmpty()) return;
    if (master.State() == dsBrowse) master.Edit();
    const Currency cost = price->Fields(0).AsCurrency() * Currency::fromDouble(master.FieldByName(QStringLiteral("Num")).AsFloat());
    master.FieldByName(QStringLiteral("PrdCost")).SetValue(Variant(cost.rounded(2)));
}

void TTBC036InputRule::BeforeAppendPost()
{
    TAssemblyBillRule::BeforeAppendPost();
    SetSplitCost();
}

void TTBC036InputRule::EditSave()
{
    SetSplitCost();
    TAssemblyBillRule::EditSave();
}

void TTBC036InputRule::CheckSplitConflicts(const QString& billNo)
{
    const QString product = Master().FieldByName(QStringLiteral("SplitPrdNo")).AsString().trimmed();
    const QStringList obtained = LineProducts();
    if (obtained.contains(product)) throw EDatabaseError(QStringLiteral("拆分单主表商品不能作为本单明细记录的组装材料!"));
    if (obtained.isEmpty()) throw EDatabaseError(QStringLiteral("请录入拆分明细记录!"));
    const TMonthTerms t = MonthTerms(billNo, product);
    if (Count(QStringLiteral("SELECT COUNT(L.SplitBN) FROM TBC037 L INNER JOIN TBC036 M ON L.SplitBN = M.SplitBN "
                             "WHERE L.SplitIncomePrdNo = :Prd") + t.inMonth + t.notOwn, t.ofProduct) > 0)
        throw EDatabaseError(QStringLiteral("拆分单主表商品不能在本月其它拆分单的明细表中出现!"));
    if (Count(QStringLiteral("SELECT COUNT(M.SplitBN) FROM TBC036 M WHERE M.SplitPrdNo IN (:LIST)") + t.inMonth + t.notOwn, t.others, obtained) > 0)
        throw EDatabaseError(QStringLiteral("拆分单明细表商品不能在本月拆分单主表商品中出现!"));
    bills::SqlArgs assembled = t.month;
    assembled.emplace_back(QStringLiteral("Prd"), product);
    if (Count(QStringLiteral("SELECT COUNT(M.AssembleBN) FROM TBC034 M WHERE M.PrdWithinNo = :Prd") + t.inMonth, assembled) > 0)
        throw EDatabaseError(QStringLiteral("拆分单主表商品不能在本月组装单主表商品中出现!"));
    if (Count(QStringLiteral("SELECT COUNT(L.AssembleBN) FROM TBC035 L INNER JOIN TBC034 M ON L.AssembleBN = M.AssembleBN "
                             "WHERE (M.PrdWithinNo IN (:LIST) OR L.InclusivePrdNo IN (:LIST2))") + t.inMonth, t.month, obtained) > 0)
        throw EDatabaseError(QStringLiteral("拆分单明细表商品不能在本月其它组装单的主表和明细表的商品出现!"));
}

} // namespace orvia::modules::stock_receipts
