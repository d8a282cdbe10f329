#include "modules/stock-out/requisitions/TTBC028InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/LentGoodsSale.h"
#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "modules/purchasing/common/SourceLineLimit.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <map>


namespace orvia::modules::stock_out {

const QString& TTBC028InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC028");
    return kind;
}

TTBC028InputRule::TTBC028InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

TTBC028InputRule::~TTBC028InputRule() = default;

bool TTBC028InputRule::held() const
{
    return Master().FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() == u"MAK";
}

bool TTBC028InputRule::FromLendOuts() const
{
    return bills::TLentGoodsSale::IsLendOutKind(Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed());
}

void TTBC028InputRule::prepareLentGoods()
{
    if (!FromLendOuts()) {
        m_lentGoods.reset();
        return;
    }
    bills::TLentGoodsSale::Setup setup;
    setup.billKind = Kind();
    setup.lineTable = QStringLiteral("TBC029");
    // A line names its lent line by the lend-out's number it carries while entered, and the lent line's mark.
    setup.sourceNoField = QStringLiteral("ShiftToBlNo");
    setup.summed = {QStringLiteral("Num"), QStringLiteral("CostSum"), QStringLiteral("Tax")};
    for (const QString& f : GetDatasetInfo(DatasetKind::Detail)->FieldList.split(u',', Qt::SkipEmptyParts)) setup.written << f.trimmed();
    m_lentGoods = std::make_unique<bills::TLentGoodsSale>(*Connection(), setup);
    m_lentGoods->Prepare(Master(), Lines(), Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed(), SaveMode);
}

// The lend-return follows its requisition's states, after the save's flow steps in the same batch.
void TTBC028InputRule::copyStatesToLendReturn()
{
    if (m_lentGoods)
        bills::TLentGoodsSale::CopyStatesToLendReturns(*Connection(), Kind(), QStringLiteral("TBC028"),
                                                       {Master().FieldByName(QStringLiteral("BlNo")).AsString()});
}

bool TTBC028InputRule::UseBillFlow() { return !held(); }

void TTBC028InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OperationTypeNo,OperationDt,RecDt,ComNo,DeptNo,EmpNo,RecManNo,BlProcStateNo,BlActStateNo,DepotNo"),
                    QStringLiteral("PrdWithinNo,Num,Taxrate"), true);
    TPurchaseBillRule::BeforeSave();
    checkContractLines();
    prepareLentGoods();
    // Lent goods left the depot already: only a bill of the depot's own stock is held for a shortage.
    if (SaveMode == SaveModes::Append && !FromLendOuts())
        bills::ApplyNegativeStockControl(*Connection(), Master(), Lines(), Master().FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
}

void TTBC028InputRule::checkContractLines()
{
    // A service contract's lines are taken within their quantity (the contract keeps no count: its view
    // reads what the requisitions took); a goods contract's are not counted.
    if (SaveMode == SaveModes::Delete || Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TBC046_3") return;
    const bills::SqlArgs contract{{QStringLiteral("Kind"), Variant(QStringLiteral("TBC046_3"))},
                                  {QStringLiteral("No"), Master().FieldByName(QStringLiteral("ShiftToBlNo")).Value()}};
    if (purchasing::FirstLineAboveSource(*Connection(),
                                         QStringLiteral("SELECT RowMark, Num, AddupTurnNum FROM VBC048_2 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                         contract, QStringLiteral("TBC029"), Kind(), Master().FieldByName(QStringLiteral("BlNo")).Value(), Lines()))
        throw EDatabaseError(QStringLiteral("数量超出了。"));
}

void TTBC028InputRule::recheckContractLines()
{
    if (Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() != u"TBC046_3") return;
    // Inside the save, the contract locked: another client's requisition of the same lines, saved meanwhile, counts.
    std::map<int, double> taken;
    TDataSet rows;
    rows.Clone(Lines());
    for (rows.First(); !rows.Eof(); rows.Next())
        if (const TField& mark = rows.FieldByName(QStringLiteral("ShiftToBlRowMark")); !mark.IsNull())
            taken[mark.AsInteger()] += rows.FieldByName(QStringLiteral("Num")).Value().toDoubleOr(0.0);
    QStringList lines;
    for (const auto& entry : taken) lines << QStringLiteral("%1=%2").arg(entry.first).arg(entry.second, 0, 'g', 17);
    bills::callProcedure(*Connection(), QStringLiteral("ContractMaterialOpen;1"),
                         {{QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("ShiftToBlNo")).Value()},
                          {QStringLiteral("@Except"), Master().FieldByName(QStringLiteral("BlNo")).Value()},
                          {QStringLiteral("@Lines"), Variant(lines.join(u'\n'))}});
}

void TTBC028InputRule::stampKind()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    master.Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), Kind());
}

void TTBC028InputRule::AppendSave()
{
    stampKind();
    TPurchaseBillRule::AppendSave();
    copyStatesToLendReturn();
}

void TTBC028InputRule::EditSave()
{
    stampKind();
    TPurchaseBillRule::EditSave();
    copyStatesToLendReturn();
}

void TTBC028InputRule::BeforeAppendPost()
{
    TPurchaseBillRule::BeforeAppendPost();
    recheckContractLines();
    // The lent lines taken, the lines merged per product and the lend-return, in the save's batch.
    if (m_lentGoods) m_lentGoods->Write(Master(), Lines());
}

void TTBC028InputRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    // A bill held back books nothing (its leg waits for the refer).
    if (!FromLendOuts()) bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC028InputRule::BeforeEditPost()
{
    // Lines stock-outs issued or returns gave back stay at least what they took.
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeEditPost();
    recheckContractLines();
    if (m_lentGoods) m_lentGoods->Write(Master(), Lines());
    if (!FromLendOuts() && !held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC028InputRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    if (!FromLendOuts() && !held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC028InputRule::BeforeDeleteBill()
{
    QueueNotTakenCheck();
    TADODataSet& lines = Lines();
    if (!FromLendOuts() && !held()) bills::TTimeCalculate(&lines, &Master()).CalcForDelete();
    // The links, the turned quantities and the lend-return go with the requisition.
    if (m_lentGoods) m_lentGoods->Write(Master(), lines);
    TPurchaseBillRule::BeforeDeleteBill();
}

} // namespace orvia::modules::stock_out
