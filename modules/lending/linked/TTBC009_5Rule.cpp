#include "modules/lending/linked/TTBC009_5Rule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orvia::modules::lending {

namespace {

const QString CompaniesRefusal = QStringLiteral("借出公司不能等于借入公司");

} // namespace

const stock_receipts::TMirrorBillSpec& TTBC009_5Rule::MirrorSpec()
{
    static const stock_receipts::TMirrorBillSpec spec{
        .masterTable = QStringLiteral("TBC005"),
        .lineTable = QStringLiteral("TBC006"),
        .kind = QStringLiteral("TBC005_3"),
        .sourceKind = QStringLiteral("TBC009_5"),
        .sourceTable = QStringLiteral("TBC009"),
        .copiedMaster = {QStringLiteral("OperationDt"), QStringLiteral("BlDt"), QStringLiteral("DeptNo"), QStringLiteral("EmpNo"),
                         QStringLiteral("RecManNo"), QStringLiteral("BlTypeNo"), QStringLiteral("BlProcStateNo"),
                         QStringLiteral("BlActStateNo"), QStringLiteral("ContractNo"), QStringLiteral("Batch"), QStringLiteral("NetPNo"),
                         QStringLiteral("Memo"), QStringLiteral("OperationTypeNo")},
        .copiedLine = {QStringLiteral("RowNo"), QStringLiteral("RowMark"), QStringLiteral("PrdWithinNo"), QStringLiteral("MainMeasUnitNo"),
                       QStringLiteral("AssistMeasUnitNo"), QStringLiteral("Num"), QStringLiteral("AssistNum"), QStringLiteral("Price"),
                       QStringLiteral("TxSum"), QStringLiteral("Taxrate"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")},
        .costColumn = QStringLiteral("BorrowCost"),
        .sourceCostField = QStringLiteral("BlnCost"),
        .depotField = QStringLiteral("InDepotNo")};
    return spec;
}

TTBC009_5Rule::TTBC009_5Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* detail, TADODataSet* list)
    : TTBC009InputRule(connection, descriptor, master, detail, list, TLendOutKind::Linked())
{
}

stock_receipts::TMirrorBill TTBC009_5Rule::mirror() { return {*Connection(), MirrorSpec(), Master(), Lines()}; }

void TTBC009_5Rule::queueCompaniesCheck()
{
    bills::callProcedure(*Connection(), QStringLiteral("CheckLinkedCompanies;1"),
                         {{QStringLiteral("@BlKindNo"), MirrorSpec().sourceKind},
                          {QStringLiteral("@BlNo"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC009_5Rule::BeforeSave()
{
    TADODataSet& master = Master();
    const QString lending = master.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (!lending.isEmpty() && lending == master.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed())
        throw EDatabaseError(CompaniesRefusal);
    TTBC009InputRule::BeforeSave();
    if (SaveMode == SaveModes::Modify) checkTakenLines();
}

void TTBC009_5Rule::checkTakenLines()
{
    // What returns took of a line, or later bills of its mirror line, stays: the line keeps at least that.
    stock_receipts::TMirrorBill pair = mirror();
    pair.Find();
    TDataSet lines;
    lines.Clone(Lines());
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const auto num = [&](const char* f) {
            TField& field = lines.FieldByName(QString::fromLatin1(f));
            return field.IsNull() ? 0.0 : field.AsFloat();
        };
        const double taken = std::max({num("AddupTurnNum"), num("AddupOutInNum"), pair.MovedOf(lines.FieldByName(QStringLiteral("RowMark")).AsInteger())});
        if (num("Num") < taken) throw EDatabaseError(QStringLiteral("数量不能小于被导出数！"));
    }
}

void TTBC009_5Rule::AppendSave()
{
    TTBC009InputRule::AppendSave();
    mirror().SyncState();
}

void TTBC009_5Rule::EditSave()
{
    TTBC009InputRule::EditSave();
    mirror().SyncState();
}

void TTBC009_5Rule::AfterAppendPost()
{
    TTBC009InputRule::AfterAppendPost();
    queueCompaniesCheck();
    stock_receipts::TMirrorBill pair = mirror();
    pair.Write(true);
    // Born in the lend-out's state: a waiting mirror books nothing until the lend-out is referred.
    pair.Book(1, SaveHandle(SaveMode));
}

void TTBC009_5Rule::BeforeEditPost()
{
    TTBC009InputRule::BeforeEditPost();
    stock_receipts::TMirrorBill pair = mirror();
    pair.Find();
    pair.Book(2, SaveHandle(SaveMode));
}

void TTBC009_5Rule::AfterEditPost()
{
    TTBC009InputRule::AfterEditPost();
    queueCompaniesCheck();
    stock_receipts::TMirrorBill pair = mirror();
    pair.Find();
    pair.Write(false);
    pair.SyncState();
    pair.Book(1, SaveHandle(SaveMode));
}

void TTBC009_5Rule::BeforeDeleteBill()
{
    queueCompaniesCheck();
    TTBC009InputRule::BeforeDeleteBill();
    stock_receipts::TMirrorBill pair = mirror();
    pair.Find();
    pair.Book(2, SaveHandle(SaveMode));
    pair.Remove();
}

} // namespace orvia::modules::lending
