/*
 * Holds the steps that material bill forms have in common, from describing the datasets to filling
 * a new bill. DescribeMaterialBill ties the master, detail and result queries to one bill kind,
 * and InitMaterialBill sets the head of a new bill. TMaterialLines then hooks into the detail
 * dataset, so each new line copies its key from that head and gets a unit when it is posted.
 * AppendThroughImport wraps the form's own append action around a dialog and undoes the append if
 * the dialog is not confirmed.
 */
#include "modules/production/materials/MaterialForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Form.h"

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TBillFormDescriptor DescribeMaterialBill(const QString& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    // One condition serves all three queries, so the list, the head and the lines cannot drift to
    // different kinds.
    const QString ofKind = QStringLiteral(" WHERE BlKindNo = '%1'").arg(kind);
    d.Master = {field("TEC001"), QStringLiteral("SELECT * FROM TEC001") + ofKind,
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OperationTypeNo,OperationDt,OperationEmpNo,DepotNo,BlDt,RecManNo,BlProcStateNo,"
                               "BlActStateNo,ShiftToBlKindNo,ShiftToBlNo,Memo,DrawWorkingProNo,ArrangeProDrawMark"),
                field("BlNo")};
    d.Detail = {field("TEC002"), QStringLiteral("SELECT * FROM TEC002") + ofKind,
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,Num,DrawCost,ShiftToBlKindNo,ShiftToBlNo,"
                               "ShiftToBlRowMark,Memo"),
                field("RowNo")};
    d.Result = {field("VEC001"), QStringLiteral("SELECT * FROM VEC001") + ofKind, {}, field("BlNo")};
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("DeptNo"), field("TAF066_1")},
                 {field("OperationEmpNo"), field("TAF074")}, {field("DepotNo"), field("TAF062")},
                 {field("OperationTypeNo"), field("TAF080")}, {field("RecManNo"), field("TAF074")},
                 {field("DrawWorkingProNo"), field("TEA001")}, {field("PrdWithinNo"), field("TAF068")},
                 {field("MainMeasUnitNo"), field("TAF184")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("材料")},
                       {field("Num"), 90, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {field("AddupWithdrawalNum"), 90, TCellEditorKind::Number, true, false, QStringLiteral("已退料数量")},
                       {field("AddupRejectNum"), 90, TCellEditorKind::Number, true, false, QStringLiteral("已报损数量")},
                       {field("AddupOutInNum"), 90, TCellEditorKind::Number, true, false, QStringLiteral("已出入库数量")},
                       {field("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {field("DrawCost"), 90, TCellEditorKind::Number, true, true, QStringLiteral("成本")},
                       {field("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {field("Num")};
    d.CostFields = {field("DrawCost")};
    d.PrintTemplate = kind;
    return d;
}

// Works in two stages: kind, dates and states are set in any case, while the maker and the
// operation type need the data module and stay untouched without it.
void InitMaterialBill(TvqBaseInputForm& form, const QString& kind, const QString& dateField)
{
    TDataSet& master = form.datasetMaster;
    TADOConnection* conn = form.DataModule() ? &form.DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    master.FieldByName(field("BlKindNo")).SetValue(kind);
    // When it was made: BlDt of an issue or return, RecDt of a scrap.
    for (const char* made : {"BlDt", "RecDt"})
        if (TField* f = master.FindField(field(made))) f->SetValue(Variant(now));
    // The time of day is cut off: at 14:30 on 17 May the field gets 17 May alone, while BlDt or
    // RecDt above keeps the full moment.
    master.FieldByName(dateField).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    master.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    master.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
    if (!conn) return;
    master.FieldByName(field("RecManNo")).SetValue(form.DataModule()->LoginInfo.HandlerNo);
    // Not every bill served here has this field, so it is looked up with FindField and its absence
    // ends the method quietly.
    TField* operationType = master.FindField(field("OperationTypeNo"));
    if (!operationType) return;
    auto type = bills::openRows(*conn,
                                QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND StopUseState = 1 ORDER BY OperationTypeCode"),
                                {{field("Kind"), kind}});
    // The first row by OperationTypeCode is the default; a kind without a usable type leaves the
    // field as it was.
    if (!type->Eof()) operationType->SetValue(type->Fields(0).Value());
}

// May be called again when the detail is reopened: the old helpers are dropped before new ones are
// made, and the two connections are replaced. The handlers hold the form by reference, so it must
// outlive them.
void TMaterialLines::Attach(TvqBaseInputForm& form)
{
    TDataSet& lines = form.datasetDetail;
    m_helpers.clear();
    m_helpers.push_back(std::make_unique<TDatasetRowNum>(&lines, field("RowNo")));
    m_helpers.push_back(std::make_unique<TDatasetRowMark>(&lines, field("RowMark"), QString()));
    m_new = lines.OnNewRecord.connect([&form](TDataSet& rows) {
        for (const char* f : {"BlKindNo", "BlNo"}) rows.FieldByName(field(f)).SetValue(form.datasetMaster.FieldByName(field(f)).Value());
    });
    m_post = lines.BeforePost.connect([&form](TDataSet& rows) {
        TField& unit = rows.FieldByName(field("MainMeasUnitNo"));
        // A unit already on the line, for instance one brought by an import, is kept and saves the
        // query.
        if (!unit.IsNull() && !unit.AsString().trimmed().isEmpty()) return;
        if (!form.DataModule()) return;
        auto product = bills::openRows(form.DataModule()->DBConn, QStringLiteral("SELECT MainMeasUnitNo FROM TAF068 WHERE PrdWithinNo = :No"),
                                       {{field("No"), rows.FieldByName(field("PrdWithinNo")).AsString().trimmed()}});
        if (!product->Eof()) unit.SetValue(product->Fields(0).Value());
    });
}

// Returns true with the form still in append state and the dialog's data in it; saving is left to
// the user or the caller. A false result means that the append did not start or was cancelled
// again.
bool AppendThroughImport(TvqBaseInputForm& form, const std::function<int()>& run)
{
    TAction* append = form.Action(QStringLiteral("actAppend"));
    if (!append) return false;
    // A bill made by import only keeps its plain append hidden; the import passes through it.
    const bool shown = append->isVisible();
    append->setVisible(true);
    // Execute alone is not enough: the form must really have reached the append state, or the
    // dialog would write into whatever bill is open.
    const bool started = append->Execute() && form.GetFormState() == FormStates::Append;
    append->setVisible(shown);
    if (!started) return false;
    int answer = mrNone;
    {
        // The list keeps still while the dialog runs: a move in it would load another bill over the new one.
        auto quietList = form.datasetResult.AfterScroll.suspend();
        answer = run();
    }
    if (answer == mrOk) return true;
    // This runs after the block above has ended, so the list's AfterScroll is active again while
    // the new bill is dropped.
    form.Cancel(false);
    return false;
}

QString ContainsPattern(const QString& text)
{
    QString escaped = text;
    // The escape sign must be doubled first. Done last, it would also double the signs just added
    // for "%" and "_". The text "5%_a!" becomes "%5!%!_a!!%".
    escaped.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    return u'%' + escaped + u'%';
}

double DepotStock(TADOConnection& connection, const QString& company, const QString& depot, const QString& product)
{
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Prd"),
                               {{field("Com"), company.trimmed()}, {field("Depot"), depot.trimmed()}, {field("Prd"), product.trimmed()}});
    // A stock row whose quantity is null counts as 0 too, just like a missing row.
    return row->Eof() ? 0.0 : row->Fields(0).Value().toDoubleOr(0.0);
}

} // namespace orvia::modules::production
