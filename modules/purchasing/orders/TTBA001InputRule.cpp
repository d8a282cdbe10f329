#include "modules/purchasing/orders/TTBA001InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/ShiftLinks.h"
#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

namespace orvia::modules::purchasing {

namespace {

constexpr int StateRowsKey = 5;

bool filled(const TField& f) { return !f.IsNull() && !f.AsString().trimmed().isEmpty(); }

} // namespace

const QString& TTBA001InputRule::Kind()
{
    static const QString kind = QStringLiteral("TBA001");
    return kind;
}

TTBA001InputRule::TTBA001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                   TADODataSet* detail, TADODataSet* list)
    : TPurchaseBillRule(connection, descriptor, master, detail, list, Kind())
{
}

void TTBA001InputRule::SetStateRows(TADODataSet* rows)
{
    m_states = rows;
    TDatasetInfo info;
    info.DataSet = rows;
    info.Kind = DatasetKind::Detail;
    info.TableName = QStringLiteral("TBA008");
    info.KeyField = QStringLiteral("ID");
    info.NumberField = QStringLiteral("BlNo");
    info.FieldList = QStringLiteral("BlNo,RowNo,RowMark,OrderStateDt,OrderStateNo,NowStateMark,Memo");
    info.SelectSQL = QStringLiteral("SELECT * FROM TBA008");
    info.OrderField = QStringLiteral("RowNo");
    AddDataSet(StateRowsKey, info);
}

void TTBA001InputRule::BeforeSave()
{
    CheckBillFields(QStringLiteral("BlNo,OperationDt,CAUnitNo,ComNo,EmpNo,DeptNo,RecManNo,OperationTypeNo"),
                    QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"), true);
    if (SaveMode != SaveModes::Delete) checkStateRows();
}

void TTBA001InputRule::checkStateRows()
{
    if (!m_states || !m_states->Active()) return;
    if (m_states->State() == dsEdit || m_states->State() == dsInsert) m_states->Post();
    if (m_states->IsEmpty()) return;
    if (filled(m_states->FieldByName(QStringLiteral("OrderStateNo")))) {
        TCheckFields check(nullptr, QString(), m_states, Connection());
        check.RequiredDetailFields = QStringLiteral("OrderStateNo,NowStateMark");
        check.QuantityField.clear();
        check.TaxRateField.clear();
        check.WriteMode = SaveMode;
        check.Check();
        return;
    }
    // The current row names no state: it is a row the user started and left.
    m_states->Delete();
}

void TTBA001InputRule::stampRows()
{
    TADODataSet* master = &Master();
    const bool editing = master->State() != dsBrowse;
    if (!editing) master->Edit();
    master->FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind());
    // An order is settled with the supplier, an external unit.
    master->FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
    master->Post();
    SetFieldValueAll(Lines(), QStringLiteral("BlKindNo"), Kind());
}

bool TTBA001InputRule::fromPlans() const
{
    return Master().FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() ==
           u"TBA013";
}

void TTBA001InputRule::writeBackPlans()
{
    // The order's lines from plan lines: one link per plan line (TBA017), the plan
    // lines' ordered quantity moved by the change, checked against their
    // quantity on the server; the order keeps one line per product.
    const TDatasetInfo* lines = GetDatasetInfo(DatasetKind::Detail);
    bills::ShiftSource plans;
    plans.sourceTable = QStringLiteral("TBA014");
    plans.sourceKind = QStringLiteral("TBA013");
    plans.sourceNoField = QStringLiteral("ShiftToBlNo");
    plans.links = &bills::planOrderLinks();
    QStringList fields;
    for (const QString& f : lines->FieldList.split(u',', Qt::SkipEmptyParts)) fields << f.trimmed();
    bills::BatchShiftToWriteBack(Master(), *lines->DataSet, lines->TableName, fields, plans,
                                 Kind());
}

void TTBA001InputRule::BeforeAppendPost()
{
    stampRows();
    if (fromPlans()) writeBackPlans();
}

void TTBA001InputRule::BeforeEditPost()
{
    stampRows();
    if (fromPlans()) writeBackPlans();
}

void TTBA001InputRule::BeforeDeleteBill()
{
    // An order that later bills took stays.
    QueueNotTakenCheck();
    if (fromPlans()) {
        // Without lines the write-back gives every plan line back what the order took.
        TADODataSet& lines = Lines();
        while (!lines.IsEmpty()) {
            lines.First();
            lines.Delete();
        }
        writeBackPlans();
    }
    TPurchaseBillRule::BeforeDeleteBill();
    // The state rows of the order go with it, also those another user added since it was read.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TBA008 WHERE BlNo = :BlNo"),
                   {{QStringLiteral("BlNo"), GetBillNo()}});
}

} // namespace orvia::modules::purchasing
