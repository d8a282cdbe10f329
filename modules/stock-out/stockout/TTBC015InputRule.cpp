#include "modules/stock-out/stockout/TTBC015InputRule.h"

#include "database/schema/Schema.h"
#include "domain/bills/StockInSources.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillWriteBack.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

namespace orvia::modules::stock_out {

namespace {

QString trimmed(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The source line table of a kind, where this account set has it.
bills::StockInSource sourceOf(const QString& kind)
{
    bills::StockInSource source = bills::StockOutSourceOf(kind);
    if (source.known() && !schema::Schema::accountSet().table(source.lineTable)) return {};
    return source;
}

} // namespace

const QString& TTBC015InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBC015");
    return kind;
}

TTBC015InputRule::TTBC015InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

QString TTBC015InputRule::sourceKind() const { return trimmed(Master(), "ShiftToBlKindNo"); }

void TTBC015InputRule::BeforeSave()
{
    if (SaveMode != SaveModes::Delete) {
        TADODataSet& master = Master();
        if (master.State() == dsBrowse && !master.IsEmpty()) master.Edit();
        TCheckFields check(&master, trimmed(master, "ShiftToBN"), &Lines(), Connection());
        check.RequiredMasterFields = QStringLiteral("BlNo,OperationDt,ComNo,EmpNo,DeptNo,DepotNo,RecManNo,OperationTypeNo");
        check.RequiredDetailFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num");
        check.TaxRateField.clear();
        const bills::StockInSource source = sourceOf(sourceKind());
        if (source.known() && !bills::IsUncountedStockOutKind(sourceKind())) {
            check.SourceTable = source.lineTable;
            check.SourceNumField = source.numField;
            check.SourceAddupField = source.addupField;
        }
        check.WriteMode = SaveMode;
        check.Check();
    }
    TPurchaseBillRule::BeforeSave();
}

void TTBC015InputRule::stampKind()
{
    TADODataSet& master = Master();
    if (master.State() == dsBrowse) master.Edit();
    master.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    master.Post();
    TADODataSet& lines = Lines();
    for (lines.First(); !lines.Eof(); lines.Next())
        if (trimmed(lines, "BlKindNo") != Kind()) {
            lines.Edit();
            lines.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
            lines.Post();
        }
}

// The confirmation comes once the save's approval step has made the bill effective ("REA").
void TTBC015InputRule::AppendSave()
{
    stampKind();
    TPurchaseBillRule::AppendSave();
    autoAffirm();
}

void TTBC015InputRule::EditSave()
{
    stampKind();
    TPurchaseBillRule::EditSave();
    autoAffirm();
}

bool TTBC015InputRule::UseBillFlow()
{
    // A confirmed stock-out changed (only possible with the confirmation off) stays confirmed.
    return SaveMode == SaveModes::Append || trimmed(Master(), "BlProcStateNo").toUpper() != u"END";
}

void TTBC015InputRule::BeforeAppendPost()
{
    TPurchaseBillRule::BeforeAppendPost();
    writeBackSource();
    saveDeliveryText(true);
}

void TTBC015InputRule::BeforeEditPost()
{
    // A confirmed stock-out is refused by the server while the confirmation is in use.
    QueueNotTakenCheck();
    writeBackSource();
    TPurchaseBillRule::BeforeEditPost();
    saveDeliveryText(true);
}

void TTBC015InputRule::BeforeDeleteBill()
{
    // A confirmed stock-out, or one made with its source, is refused by the server too.
    QueueNotTakenCheck();
    // Without lines the write-back gives the source lines back what the bill issued.
    TADODataSet& lines = Lines();
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
    writeBackSource();
    saveDeliveryText(false);
    TPurchaseBillRule::BeforeDeleteBill();
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                   {{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}});
}

void TTBC015InputRule::writeBackSource()
{
    const QString kind = sourceKind();
    if (kind.isEmpty() || trimmed(Master(), "ShiftToBN").isEmpty() || bills::IsUncountedStockOutKind(kind)) return;
    const bills::StockInSource source = sourceOf(kind);
    if (!source.known()) return;
    bills::TBillWriteBack back(kind, &Master(), &Lines());
    back.DetailTable = QStringLiteral("TBC016");
    back.SourceTable = source.lineTable;
    back.AddupNumField = source.addupField;
    back.LimitField = source.numField;
    back.WriteBack();
}

// The bill's one delivery text, written under the number the save gave the bill.
void TTBC015InputRule::saveDeliveryText(bool keep)
{
    const bills::SqlArgs bill{{QStringLiteral("Kind"), Kind()}, {QStringLiteral("No"), Master().FieldByName(QStringLiteral("BlNo")).Value()}};
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF311 WHERE BlKindNo = :Kind AND BlNo = :No AND ClsNo = '1'"), bill);
    const QString text = DeliveryText.trimmed();
    if (!keep || text.isEmpty()) return;
    bills::SqlArgs row = bill;
    row.push_back({QStringLiteral("Text"), Variant(text)});
    bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF311 (BlKindNo, BlNo, ClsNo, AddMessage) VALUES (:Kind, :No, '1', :Text)"), row);
}

void TTBC015InputRule::autoAffirm()
{
    if (!checks::IsStockAffirmOff(Kind(), Connection())) return;
    // Inside the save: a confirmation that fails fails the save with its reason.
    checks::AffirmStockOutBills(trimmed(Master(), "ShiftToBN"), trimmed(Master(), "BlNo"), Connection());
}

} // namespace orvia::modules::stock_out
