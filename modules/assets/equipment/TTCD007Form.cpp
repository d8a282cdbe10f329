/*
 * Enters, finds and checks two kinds of equipment bill that share the tables TCD007 and TCD008:
 * the issue of pieces to an employee and their return. Describe builds the descriptor the base
 * form works from, and the kind string chooses the wording, the columns and the lock code. An
 * issue takes its rows from the picker or from a preset handed over by its opener, while a return
 * lists what the employee holds and keeps the ticked rows at saving. Field changes drive the
 * refilling, and m_loading, shared by both classes, holds back pieceChanged and LoadHeldEquipment
 * while code fills the fields itself.
 */
#include "modules/assets/equipment/TTCD007Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/assets/common/ComputedValue.h"
#include "modules/assets/picker/TUnitPicking.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TConditionRows.h"
#include "modules/assets/equipment/TTCD007Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/interfaces/Rights.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <tuple>

namespace orvia::modules::assets {

// Both kinds use the same master and detail tables, so BlKindNo is what tells their bills apart.
// Any kind other than "TCD007" gets the return's wording and lock code, but the tick column and
// the issue columns are added for "TCD007_2" alone.
TBillFormDescriptor TTCD007Form::Describe(const QString& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.Master = {QStringLiteral("TCD007"), QStringLiteral("SELECT * FROM TCD007"),
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OperationEmpNo,OperationDt,RecManNo,RecDt,Memo"), QStringLiteral("BlNo")};
    // Rows are read from the view VCD008_02, which also supplies display columns such as
    // EquipmentName. The column list names just the four fields that belong to the bill row
    // itself.
    d.Detail = {QStringLiteral("TCD008"), QStringLiteral("SELECT * FROM VCD008_02"), QStringLiteral("BlNo,RowNo,RowMark,EquipmentSysNo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VCD007"), QStringLiteral("SELECT * FROM VCD007"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("OperationEmpNo"), kind == u"TCD007" ? QStringLiteral("领用人") : QStringLiteral("还入人")},
                     {QStringLiteral("OperationDt"), kind == u"TCD007" ? QStringLiteral("领用日期") : QStringLiteral("还入日期")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("EquipmentSysNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("系统号")},
                       {QStringLiteral("EquipmentName"), 140, TCellEditorKind::Auto, true, false, QStringLiteral("设备名称")},
                       {QStringLiteral("EquipmentListNo"), 100, TCellEditorKind::Auto, true, false, QStringLiteral("设备编号")},
                       {QStringLiteral("ComNm"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("公司")},
                       {QStringLiteral("EquipmentCfgMessage"), 200, TCellEditorKind::Auto, true, false, QStringLiteral("配置信息")}};
    if (kind == u"TCD007_2") {
        // A return ticks the employee's pieces: none is typed, and each shows the issue it came with.
        d.DetailColumns[1].ReadOnly = true;
        // MARK goes in at index 1 and pushes EquipmentSysNo to index 2, so the read-only flag
        // above has to be set before this insert. Done afterwards, index 1 would be the tick
        // column and the user could not tick.
        d.DetailColumns.insert(d.DetailColumns.begin() + 1, {QStringLiteral("MARK"), 30, TCellEditorKind::Auto, false, false, QStringLiteral(" ")});
        d.DetailColumns.push_back({QStringLiteral("UseBlNo"), 110, TCellEditorKind::Auto, true, false, QStringLiteral("领用单号")});
        d.DetailColumns.push_back({QStringLiteral("UseDt"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("领用日期")});
    }
    // An issue whose pieces moved later is shown, not changed; a return so overtaken keeps only its ticks open.
    if (kind == u"TCD007") d.RelationCodes = {{QStringLiteral("BILLSTATE_EQUIPMENTHR"), {}}};
    else d.RelationCodes = {{QStringLiteral("BILLSTATE_EQUIPMENTLY"), {QStringLiteral("gridDetail.MARK")}}};
    d.Rule = RuleOf<TTCD007Rule>();
    d.PrintTemplate = kind;
    return d;
}

TTCD007Form::TTCD007Form(QWidget* parent) : TTCD007Form(Describe(), QStringLiteral("设备领用单"), parent) {}

TTCD007Form::TTCD007Form(const TBillFormDescriptor& descriptor, const QString& caption, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent)
{
    setObjectName(QStringLiteral("%1Form").arg(descriptor.BillKind));
    setWindowTitle(caption);
    new QFormLayout(panQuery());
    TConditionRows query(*panQuery());
    m_qBlNo = query.Edit("QBlNo", "单据号码:");
    QDeptNo = query.Lookup("QDeptNo", "TAF066", "部门:");
    QEmpNo = query.Lookup("QEmpNo", "TAF074", descriptor.BillKind == u"TCD007" ? "领用人:" : "还入人:");
    std::tie(QdtFrom, QdtTo) = query.DateRange("QdtFrom", "QdtTo", descriptor.BillKind == u"TCD007" ? "领用日期:" : "还入日期:");
    // A return stops here, without a picker or a refresh action. Later code tests m_picking to
    // tell an issue from a return, so creating it for both kinds would switch on the issue's
    // behaviour in returns.
    if (descriptor.BillKind != u"TCD007") return;
    m_picking = new TUnitPicking(*this, QStringLiteral("TCD007"));
    // The list is read when the picker asks, not now, so it gets what the latest CheckRelationKind
    // put into LockedSysNos.
    m_picking->lockedSysNos = [this] { return LockedSysNos.join(u','); };
    // This hidden action is a signal and not a command for the user: AfterBillSaved executes it,
    // so an opener can hook its own refresh to it.
    actRefreshTCD003 = ActionList1()->addAction(QStringLiteral("actRefreshTCD003"), QString(), TagNoRightNeeded);
    actRefreshTCD003->setVisible(false);
    // The old handler is copied into the lambda before OnExecute is replaced. Reading OnExecute
    // inside the lambda instead would make it call itself without end.
    if (TAction* append = Action(QStringLiteral("actAppend")))
        append->OnExecute = [this, inherited = append->OnExecute](TAction* action) { appendThroughPicker(inherited, action); };
}

// Puts the choice of pieces before the append. The plain append runs at once when the pieces are
// already given (a preset), when DirectEntry is set, or when there is no data module to pick from.
void TTCD007Form::appendThroughPicker(const std::function<void(TAction*)>& inherited, TAction* action)
{
    if (DirectEntry || !PresetSysNos.isEmpty() || !DataModule()) {
        inherited(action);
        return;
    }
    const QString blNo = GetRule() ? GetRule()->GetNewBillNo().toString().trimmed() : QString();
    // The bill number is drawn first because the picker works under it. The callback starts the
    // real append and holds its variables by reference, so it may only run while this method is
    // still active.
    m_picking->ExecuteBeforeAppend(blNo, [&] {
        inherited(action);
        return true;
    });
}

// Fills a new issue with the preset pieces found in the opener's data set. Rows come in the order
// of the source, not of the preset: with preset "A1,A2" and source rows A2, A3, A1 the bill gets
// A2, then A1. A preset number that the source does not hold adds no row.
void TTCD007Form::fillFromPreset()
{
    if (PresetSysNos.isEmpty() || !PresetSource || !PresetSource->Active()) return;
    const QStringList preset = PresetSysNos.split(u',', Qt::SkipEmptyParts);
    // A field the source lacks reads as empty text, so openers with different column sets can be
    // walked by the same code.
    const auto text = [](TDataSet& row, const char* name) {
        const TField* f = row.FindField(QString::fromLatin1(name));
        return f ? f->AsString().trimmed() : QString();
    };
    // Walked on a clone, so the opener's grid keeps its row.
    TDataSet walk;
    walk.Clone(*PresetSource);
    TDataSet* source = &walk;
    // Setting EquipmentSysNo below would otherwise fire pieceChanged and query the database for
    // each row. The rollback restores the earlier value even when a row throws.
    QScopedValueRollback<bool> busy(m_loading, true);
    for (source->First(); !source->Eof(); source->Next()) {
        // PresetFromAssets chooses the field names: asset rows carry the system number as
        // BankrollID, other sources as EquipmentSysNo. The value is trimmed before the comparison,
        // so the preset's parts must come without blanks around the commas.
        const QString sysNo = text(*source, PresetFromAssets ? "BankrollID" : "EquipmentSysNo");
        if (!preset.contains(sysNo)) continue;
        datasetDetail.Append();
        const auto put = [&](const char* field, const QString& value) { putComputed(datasetDetail.FieldByName(QString::fromLatin1(field)), Variant(value)); };
        datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).SetValue(Variant(sysNo));
        put("EquipmentName", text(*source, "EquipmentName"));
        // The ledger's piece rows carry the piece's number as EquipmentListNo.
        const char* number = PresetFromAssets ? "BankrollNo" : source->FindField(QStringLiteral("EquipmentNo")) ? "EquipmentNo" : "EquipmentListNo";
        put("EquipmentListNo", text(*source, number));
        put("EquipmentCfgMessage", OneLine(text(*source, "EquipmentCfgMessage")));
        put("ComNm", text(*source, PresetFromAssets ? "ComNm" : "EquipmentComNm"));
        datasetDetail.Post();
    }
    datasetDetail.First();
}

// The preset serves one bill. It is emptied before the opener is signalled, so the next append no
// longer repeats the same pieces and, unless DirectEntry is set, an issue goes through the picker
// again.
void TTCD007Form::AfterBillSaved()
{
    TvqQueryInputForm::AfterBillSaved();
    m_wasBillSaved = true;
    if (PresetSysNos.isEmpty() || !PresetSource) return;
    PresetSysNos.clear();
    if (actRefreshTCD003) actRefreshTCD003->Execute();
}

TTCD007Form::~TTCD007Form() = default;

// Each optional term ends in " AND " and the kind term closes the condition, so the text is
// complete even when no field is filled, and a search in one form never lists the other kind's
// bills. With a number typed, the department, employee and dates are not even checked.
TSqlCondition TTCD007Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString typed = m_qBlNo->text().trimmed();
    if (!typed.isEmpty()) {
        // A number names the bill: the other terms are left aside.
        c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(typed)).sql(QStringLiteral(" ESCAPE '\\' AND "));
        return c.sql(QStringLiteral("BlKindNo = ")).value(GetBlKindNo());
    }
    // The order of the dates matters only when both are given; one alone leaves the range open on
    // the other side.
    if (!QdtFrom->isEmpty() && !QdtTo->isEmpty() && QdtFrom->date() > QdtTo->date())
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    for (auto [chooser, column] : {std::pair{QDeptNo, "DeptNo"}, {QEmpNo, "OperationEmpNo"}})
        if (const QString key = chooser->Value().trimmed(); !key.isEmpty())
            c.sql(QStringLiteral("%1 = ").arg(QLatin1String(column))).value(key).sql(QStringLiteral(" AND "));
    if (!QdtFrom->isEmpty()) c.sql(QStringLiteral("OperationDt >= ")).value(Variant(DateTime::fromQDate(QdtFrom->date()))).sql(QStringLiteral(" AND "));
    // The upper bound is the start of the following day, because OperationDt can carry a time. Up
    // to 5 March becomes "before 6 March 00:00", so a bill of 5 March 16:30 is found; "<= 5 March"
    // would miss it.
    if (!QdtTo->isEmpty())
        c.sql(QStringLiteral("OperationDt < ")).value(Variant(DateTime::fromQDate(QdtTo->date().addDays(1)))).sql(QStringLiteral(" AND "));
    return c.sql(QStringLiteral("BlKindNo = ")).value(GetBlKindNo());
}

namespace {
// The phrases of these bills take their one argument as "%1" (the data server's) or "%s".
QString phraseWith(const QString& phrase, const QString& arg)
{
    // QString::arg fills "%1" but leaves "%s" as it stands, so the marker has to be looked for
    // first.
    return phrase.contains(QStringLiteral("%1")) ? phrase.arg(arg) : FormatPhrase(phrase, {arg});
}
} // namespace

QString TTCD007Form::OneLine(const QString& text)
{
    QString out = text;
    // The pair "\r\n" must be replaced before the single characters. "a\r\nb" then becomes "a",
    // two blanks, "b"; the other way round it would get four blanks.
    return out.replace(QStringLiteral("\r\n"), QStringLiteral("  ")).replace(u'\n', QStringLiteral("  ")).replace(u'\r', QStringLiteral("  "));
}

void TTCD007Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // A bill entered for another form keeps the pieces it was opened with.
    if (m_picking) m_picking->Action()->setEnabled((state == FormStates::Append || state == FormStates::Edit) && !DirectEntry);
}

void TTCD007Form::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    // The issue's rows come from "选择设备", never typed one by one.
    if (m_picking && action) action->setVisible(GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit);
}

// Fills the descriptive columns when the system number of an issue row changes. An empty or
// unknown number clears them, so a row never keeps the name of the piece it held before. Outside
// entry, or while code fills the rows, nothing happens.
void TTCD007Form::pieceChanged()
{
    if (m_loading || !DataModule() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    QScopedValueRollback<bool> busy(m_loading, true);
    const QString sysNo = datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).AsString().trimmed();
    auto piece = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT EquipmentName, EquipmentNo, EquipmentCfgMessage, ComNm FROM VCD008_03 WHERE SysNo = :No"),
                                 {{QStringLiteral("No"), Variant(sysNo)}});
    const bool found = !sysNo.isEmpty() && !piece->IsEmpty();
    // The column argument is the position in the SELECT above: 0 name, 1 number, 2 configuration,
    // 3 company. Reordering that SELECT means changing these numbers too. Configuration is written
    // separately below because it must first be brought onto one line.
    const auto put = [&](const char* field, int column) {
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field)))
            putComputed(*f, found ? piece->Fields(column).Value() : Variant::null());
    };
    put("EquipmentName", 0);
    put("EquipmentListNo", 1);
    put("ComNm", 3);
    if (TField* f = datasetDetail.FindField(QStringLiteral("EquipmentCfgMessage")))
        putComputed(*f, found ? Variant(OneLine(piece->Fields(2).AsString())) : Variant::null());
}

// Narrows the employee chooser to the chosen department. Without a department the filter text
// stays empty and the chooser's filter is switched off.
void TTCD007Form::departmentChanged()
{
    auto* employees = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("OperationEmpNo")));
    const Variant dept = datasetMaster.FieldByName(QStringLiteral("DeptNo")).Value();
    QString filter;
    if (auto* dm = dynamic_cast<TDM*>(DataModule()); dm && !dept.isNull() && !dept.toString().trimmed().isEmpty())
        dm->GetDeptEmpFilter(dept, false, filter);
    if (employees) {
        employees->SetFilter(filter);
        employees->SetFiltered(!filter.isEmpty());
    }
    // During entry an employee who is not in the new department's filter is cleared; a bill merely
    // being shown keeps its value.
    TField& employee = datasetMaster.FieldByName(QStringLiteral("OperationEmpNo"));
    if (filter.isEmpty() || employee.IsNull() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    const QString offered = QStringLiteral("ID=") + sql::quotedLiteral(employee.AsString());
    // The filter is expected as "ID=..." terms joined by " or ". It is split and compared term by
    // term, so employee 12 is not taken as present because 123 is; a plain text search would not
    // be as strict in every case.
    if (!filter.split(QStringLiteral(" or ")).contains(offered)) employee.SetValue(Variant::null());
}

// Lists the bill's pieces that also stand on a bill with a later OperationDt, whichever kind that
// bill is. For an issue of 1 March with P1 and P2 and a return of 5 March with P1, the answer is
// P1. Equal times do not count as later. The flag chooses names for messages or system numbers for
// comparing.
QStringList TTCD007Form::laterMovedPieces(const QString& blNo, bool names) const
{
    QStringList out;
    if (!DataModule() || blNo.trimmed().isEmpty()) return out;
    auto found = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT DISTINCT %1 FROM VCD008_02 V INNER JOIN TCD007 B ON B.BlNo = V.BlNo WHERE V.BlNo = :BlNo AND EXISTS "
                       "(SELECT 1 FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo WHERE X.EquipmentSysNo = V.EquipmentSysNo "
                       "AND Y.OperationDt > B.OperationDt) ORDER BY %1")
            .arg(names ? QStringLiteral("V.EquipmentName") : QStringLiteral("V.EquipmentSysNo")),
        {{QStringLiteral("BlNo"), Variant(blNo.trimmed())}});
    for (found->First(); !found->Eof(); found->Next()) out << found->Fields(0).AsString().trimmed();
    return out;
}

// True means the bill is bound by later movements and the message says by which pieces.
// LockedSysNos is refilled on each check of this code, also with an empty list, so the picker does
// not see the pieces of a bill looked at earlier. Other codes go to the base form.
bool TTCD007Form::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key)
{
    if (code.trimmed().toUpper() != u"BILLSTATE_EQUIPMENTHR") return TvqQueryInputForm::CheckRelationKind(code, blKindNo, mode, message, key);
    LockedSysNos = laterMovedPieces(key, false);
    if (LockedSysNos.isEmpty()) return false;
    message = phraseWith(GetPhrase(7506), LockedSysNos.join(u','));
    return true;
}

void TTCD007Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The time is read once, so the operation date and the record date of a new bill start out
    // identical.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(GetBlKindNo()));
    if (DataModule()) datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    // Only an issue is filled here. A return also reaches this method, but ticks its preset among
    // the held pieces in its own InitNewRecord.
    if (m_picking) fillFromPreset();
}

// Hooks the field handlers up each time a data set opens. The old links are cleared first so that
// reopening replaces them and does not add a second set. The number handler is for issues alone,
// since a return's rows are not typed.
void TTCD007Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_fieldLinks.clear();
        m_fieldLinks.push_back(datasetMaster.FieldByName(QStringLiteral("DeptNo")).OnChange.connect([this](TField&) { departmentChanged(); }));
    }
    if (&dataSet != &datasetDetail) return;
    m_rowLinks.clear();
    if (m_picking) m_rowLinks.push_back(datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).OnChange.connect([this](TField&) { pieceChanged(); }));
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_rowHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
}

// With this kind the base constructor returns before it creates the picker, which leaves the
// picker branches of the inherited methods unused.
TTCD007_2Form::TTCD007_2Form(QWidget* parent) : TTCD007Form(Describe(QStringLiteral("TCD007_2")), QStringLiteral("设备还入单"), parent) {}

// The held pieces are loaded anew when the employee, department or date changes. ComNo is not
// among these fields, because LoadHeldEquipment asks for the pieces of every company.
void TTCD007_2Form::DataSetOpened(TDataSet& dataSet)
{
    TTCD007Form::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_changes.clear();
    for (const char* name : {"OperationEmpNo", "DeptNo", "OperationDt"})
        m_changes.push_back(datasetMaster.FieldByName(QString::fromLatin1(name)).OnChange.connect([this](TField&) { LoadHeldEquipment(); }));
}

void TTCD007_2Form::InitNewRecord()
{
    // The defaults and presets below change several watched fields. Holding m_loading over all of
    // them leaves a single load, made once the employee and date are both in place.
    m_loading = true;
    TTCD007Form::InitNewRecord();
    if (!PresetEmpNo.isEmpty()) {
        const Variant company = PresetComNo.isEmpty() ? GetEmpComNo(PresetEmpNo) : Variant(PresetComNo);
        datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(company);
        // The department goes in before the employee because departmentChanged does not look at
        // m_loading and could clear an employee already entered.
        datasetMaster.FieldByName(QStringLiteral("DeptNo")).SetValue(GetEmpDeptNo(PresetEmpNo));
        datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).SetValue(Variant(PresetEmpNo));
    }
    m_loading = false;
    LoadHeldEquipment();
    if (PresetSysNos.isEmpty()) return;
    const QStringList preset = PresetSysNos.split(u',', Qt::SkipEmptyParts);
    // Ticks the preset pieces among those just loaded. A preset piece the employee does not hold
    // has no row here and is passed over.
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        if (preset.contains(datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).AsString().trimmed())) {
            datasetDetail.Edit();
            datasetDetail.FieldByName(QStringLiteral("MARK")).SetValue(Variant(true));
            datasetDetail.Post();
        }
    datasetDetail.First();
}

// Reads what the entered employee holds, without changing the bill. No employee or no data module
// gives an empty list. The company limit is optional: a new return takes the pieces of all
// companies, an edited one only those of the bill's company.
std::vector<TTCD007_2Form::Held> TTCD007_2Form::heldPieces(bool ofCompany)
{
    std::vector<Held> out;
    const QString employee = datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).AsString().trimmed();
    if (employee.isEmpty() || !DataModule()) return out;
    QString sql = QStringLiteral("SELECT SysNo, EquipmentName, EquipmentNo, EquipmentCfgMessage, UseBlNo, UseDt FROM VCD008_03 "
                                 "WHERE HolderEmpNo = :Emp AND EquipmentTransactNo IS NULL");
    bills::SqlArgs args{{QStringLiteral("Emp"), Variant(employee)}};
    const TField& at = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    // A piece cannot come back before it was issued, so the issue must lie before the end of the
    // return's day. For a return of 10 March 09:00 the limit is 11 March 00:00, which still admits
    // an issue of 10 March 15:00.
    if (!at.IsNull()) {
        sql += QStringLiteral(" AND UseDt < :Next");
        args.push_back({QStringLiteral("Next"), Variant(DateTime::fromQDate(at.AsDateTime().date().addDays(1)))});
    }
    if (ofCompany) {
        sql += QStringLiteral(" AND HolderComNo = :Com");
        args.push_back({QStringLiteral("Com"), Variant(datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString().trimmed())});
    }
    auto found = bills::openRows(DataModule()->DBConn, sql + QStringLiteral(" ORDER BY SysNo"), args);
    for (found->First(); !found->Eof(); found->Next())
        out.push_back({found->Fields(0).AsString().trimmed(), found->Fields(1).AsString(), found->Fields(2).AsString(), found->Fields(3).AsString(),
                       found->Fields(4).AsString(), found->Fields(5).Value()});
    return out;
}

// Adds one held piece, unticked, so that returning it takes a deliberate tick. The issue number
// and date are left empty when a bill is edited, where SetFormState hides their columns.
void TTCD007_2Form::appendHeld(const Held& piece, bool withIssue)
{
    datasetDetail.Append();
    datasetDetail.FieldByName(QStringLiteral("MARK")).SetValue(Variant(false));
    datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).SetValue(Variant(piece.sysNo));
    datasetDetail.FieldByName(QStringLiteral("EquipmentName")).SetValue(Variant(piece.name));
    datasetDetail.FieldByName(QStringLiteral("EquipmentListNo")).SetValue(Variant(piece.listNo));
    datasetDetail.FieldByName(QStringLiteral("EquipmentCfgMessage")).SetValue(Variant(OneLine(piece.config)));
    if (withIssue) {
        datasetDetail.FieldByName(QStringLiteral("UseBlNo")).SetValue(Variant(piece.useBlNo));
        datasetDetail.FieldByName(QStringLiteral("UseDt")).SetValue(piece.useDt);
    }
    datasetDetail.Post();
}

// Replaces all rows with the pieces now held, so ticks already set are lost and rows saved on an
// edited bill go too. It acts only during entry and never inside itself.
void TTCD007_2Form::LoadHeldEquipment()
{
    if (m_loading || !datasetDetail.Active() || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    m_loading = true;
    // The guard clears the flag on every way out, also on an exception; left set, it would block
    // all later loads.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // A row still being edited is dropped first, since the whole list is about to be rebuilt.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Cancel();
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
    for (const Held& piece : heldPieces(false)) appendHeld(piece, true);
    datasetDetail.First();
}

void TTCD007_2Form::BeforeShowEditDialog()
{
    TTCD007Form::BeforeShowEditDialog();
    // The bill's own pieces ticked, and the employee's other pieces of the company offered beside them.
    QStringList onBill;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        onBill << datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).AsString().trimmed();
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("MARK")).SetValue(Variant(true));
        datasetDetail.Post();
    }
    // The check keeps a piece from standing on the bill twice. With P1 and P2 saved and P2 and P3
    // reported as held, P1 and P2 stay ticked and only P3 is added, unticked.
    for (const Held& piece : heldPieces(true))
        if (!onBill.contains(piece.sysNo)) appendHeld(piece, false);
    datasetDetail.First();
}

// Ticks can be changed only during entry. The issue columns show only while appending, because
// rows offered during an edit are added without their issue number and date.
void TTCD007_2Form::SetFormState(uint8_t state)
{
    TTCD007Form::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (datasetDetail.Active())
        if (TField* mark = datasetDetail.FindField(QStringLiteral("MARK"))) mark->SetReadOnly(!entering);
    if (TDBGrid* grid = DetailGrid())
        for (const char* name : {"UseBlNo", "UseDt"})
            if (TColumn* column = grid->Columns().FindColumnByField(QString::fromLatin1(name))) column->SetVisible(state == FormStates::Append);
}

// The return's counterpart of the issue check, under its own code. It puts equipment names in the
// message and leaves LockedSysNos alone, as a return has no picker to read it.
bool TTCD007_2Form::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key)
{
    if (code.trimmed().toUpper() != u"BILLSTATE_EQUIPMENTLY") return TTCD007Form::CheckRelationKind(code, blKindNo, mode, message, key);
    const QStringList names = laterMovedPieces(key, true);
    if (names.isEmpty()) return false;
    message = phraseWith(GetPhrase(7505), names.join(u','));
    return true;
}

// The base method hides the action only when there is a picker, so a return has to switch it off
// itself, in every state.
void TTCD007_2Form::AppendDetailUpdate(TAction* action)
{
    TTCD007Form::AppendDetailUpdate(action);
    // The rows are the employee's pieces, never typed.
    if (action) action->setEnabled(false);
}

// Cuts the bill down to its ticked pieces before the base check runs. Its own refusals all come
// before the first deletion, so after one of them the user still has the full list to tick.
bool TTCD007_2Form::CheckBeforePost()
{
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return TTCD007Form::CheckBeforePost();
    // A tick not yet posted is written first, so that the scan below counts it.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Post();
    const auto pieceOf = [this] { return datasetDetail.FieldByName(QStringLiteral("EquipmentSysNo")).AsString().trimmed(); };
    const auto refuse = [this](const QString& text) {
        MessageBox(GetMessageParent(), text, QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    };
    datasetDetail.First();
    // A single row without a system number counts as no detail at all.
    if (datasetDetail.IsEmpty() || (datasetDetail.RecordCount() == 1 && pieceOf().isEmpty()))
        return refuse(QStringLiteral("不能保存数据：明细记录不能为空！"));
    bool anyTicked = false;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        anyTicked = anyTicked || (datasetDetail.FieldByName(QStringLiteral("MARK")).AsBoolean() && !pieceOf().isEmpty());
    if (!anyTicked) return refuse(QStringLiteral("请勾选要还入的设备！"));
    // Only the ticked pieces are returned.
    datasetDetail.First();
    // Next is called only when the row stays, because after Delete the cursor already stands on
    // the following row. With P1 and P2 unticked and P3 ticked, moving on after deleting P1 would
    // jump over P2 and leave it on the bill.
    while (!datasetDetail.Eof()) {
        if (!datasetDetail.FieldByName(QStringLiteral("MARK")).AsBoolean() || pieceOf().isEmpty()) datasetDetail.Delete();
        else datasetDetail.Next();
    }
    datasetDetail.First();
    return TTCD007Form::CheckBeforePost();
}

} // namespace orvia::modules::assets
