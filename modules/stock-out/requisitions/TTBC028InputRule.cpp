#include "modules/stock-out/requisitions/TTBC028InputRule.h"

#include "framework/data/bills/NegativeStock.h"
#include "framework/data/bills/TTimeCalculate.h"
#include "platform/db/Field.h"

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

bool TTBC028InputRule::held() const
{
    return Master().FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() == u"MAK";
}

bool TTBC028InputRule::fromLendOuts() const
{
    const QString kind = Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed().toUpper();
    return kind == u"TBC009" || kind == u"TBC009_3";
}

bool TTBC028InputRule::UseBillFlow() { return !held(); }

void TTBC028InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OperationTypeNo,OperationDt,RecDt,ComNo,DeptNo,EmpNo,RecManNo,BlProcStateNo,BlActStateNo,DepotNo"),
                    QStringLiteral("PrdWithinNo,Num,Taxrate"), true);
    TPurchaseBillRule::BeforeSave();
    // Lent goods left the depot already: only a bill of the depot's own stock is held for a shortage.
    if (SaveMode == SaveModes::Append && !fromLendOuts())
        bills::ApplyNegativeStockControl(*Connection(), Master(), Lines(), Master().FieldByName(QStringLiteral("DepotNo")).AsString().trimmed(),
                                         QStringLiteral("Num"), WarnShortage);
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
}

void TTBC028InputRule::EditSave()
{
    stampKind();
    TPurchaseBillRule::EditSave();
}

void TTBC028InputRule::AfterAppendPost()
{
    TPurchaseBillRule::AfterAppendPost();
    // A bill held back books nothing (its leg waits for the refer).
    if (!fromLendOuts()) bills::TTimeCalculate(&Lines(), &Master()).CalcForAppend();
}

void TTBC028InputRule::BeforeEditPost()
{
    // Lines stock-outs issued or returns gave back stay at least what they took.
    QueueNotTakenCheck();
    TPurchaseBillRule::BeforeEditPost();
    if (!fromLendOuts() && !held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(false);
}

void TTBC028InputRule::AfterEditPost()
{
    TPurchaseBillRule::AfterEditPost();
    if (!fromLendOuts() && !held()) bills::TTimeCalculate(&Lines(), &Master()).CalcForEdit(true);
}

void TTBC028InputRule::BeforeDeleteBill()
{
    QueueNotTakenCheck();
    TADODataSet& lines = Lines();
    if (!fromLendOuts() && !held()) bills::TTimeCalculate(&lines, &Master()).CalcForDelete();
    TPurchaseBillRule::BeforeDeleteBill();
}

} // namespace orvia::modules::stock_out
