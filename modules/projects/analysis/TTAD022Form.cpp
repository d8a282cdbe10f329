/*
 * Lists the fault analyses recorded for one serial number and lets the current demand's equipment
 * row edit its own. The opener fills the public key fields and calls LoadAnalysis, which opens the
 * rows and remembers the IDs of the own ones. Each scroll refits the read-only state to the
 * current row, and edits stay in the data set until SaveAnalysis. That compares the remembered IDs
 * with the rows left and writes deletes, updates and inserts in one scope. CurrentIsOwn decides
 * ownership for display, deletion and saving alike.
 */
#include "modules/projects/analysis/TTAD022Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/projects/common/ShownColumns.h"
#include "modules/projects/demands/TTDF005Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace orvia::modules::projects {

namespace {

// The demand's page operation writes its analyses.
constexpr int PageHandle = 270;

// A null lookup leaves the column as plain text; otherwise it is the code for the cell's lookup
// editor.
struct EditedColumn {
    const char* field;
    const char* title;
    const char* lookup;
};
// This table drives both the unlocking of fields in fitCurrentRow and the choice of cell editors
// in LoadAnalysis.
const EditedColumn EditedColumns[] = {{"PartsNo", "损坏部件", "TAF068_SC_1"}, {"FailCauseNo", "故障原因", "TAD015"}, {"Memo", "备注", nullptr}};

// Blank text is stored as null: "  " gives null and " A1 " gives "A1". SaveAnalysis also uses it
// to test for a missing cause, so a cause of spaces counts as missing.
Variant textOrNull(const TDataSet& rows, const char* name)
{
    const TField& f = rows.FieldByName(QLatin1String(name));
    return f.IsNull() || f.AsString().trimmed().isEmpty() ? Variant::null() : Variant(f.AsString().trimmed());
}

} // namespace

TTAD022Form::TTAD022Form(TvqDM& dm, QWidget* parent) : TvqDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TAD022Form"));
    setWindowTitle(QStringLiteral("设备故障分析"));
    auto* body = new QVBoxLayout(ClientArea());
    auto* top = new QFormLayout;
    Serial = new QLineEdit(ClientArea());
    Serial->setObjectName(QStringLiteral("edtSerial"));
    Serial->setReadOnly(true);
    top->addRow(QStringLiteral("序列号:"), Serial);
    Kind = new TvqLookUpComboBox2(ClientArea());
    Kind->setObjectName(QStringLiteral("lkpEquipmentNo"));
    Kind->setDispatchCode(QStringLiteral("TAF067"));
    Kind->setEnabled(false);
    top->addRow(QStringLiteral("设备类别:"), Kind);
    body->addLayout(top);
    Rows.SetConnection(&dm.DBConn);
    // The rows are written by the save below, never on their own.
    Rows.SetLockType(ltBatchOptimistic);
    Rows.AfterOpen.add([](TDataSet& rows) {
        ShowOnlyColumns(rows, {{"PartsNo", "损坏部件"}, {"PartsNm", "部件名称"}, {"FailCauseNo", "故障原因"}, {"FailCauseName", "原因名称"},
                               {"Memo", "备注"}, {"ServiceDemandNo", "服务需求号"}});
        // Every field starts locked; fitCurrentRow then opens just the edited columns, and just on
        // own rows.
        for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetReadOnly(true);
    });
    Rows.AfterScroll.add([this](TDataSet&) { fitCurrentRow(); });
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridAnalysis"));
    m_grid->SetDataSet(&Rows);
    body->addWidget(m_grid);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    ActAdd = actions->addAction(QStringLiteral("ActAdd"), QStringLiteral("增加"), TagNoRightNeeded, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ActAdd->OnExecute = [this](TAction*) { AppendRow(); };
    ActDelete = actions->addAction(QStringLiteral("ActDelete"), QStringLiteral("删除"), TagNoRightNeeded, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ActDelete->OnExecute = [this](TAction*) { DeleteCurrent(); };
    // With this policy Qt builds the grid's context menu from the actions added to it below.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->addAction(ActAdd);
    m_grid->addAction(ActDelete);
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { SaveAnalysis(); });
    SetModalSize(QPoint(560, 360));
}

// Rows is a member and is destroyed before the base class deletes the child widgets, so the grid
// has to let go of it here, while both still exist.
TTAD022Form::~TTAD022Form() { m_grid->SetDataSet(nullptr); }

// Needs the handed-in fields filled beforehand. The query goes by serial number alone, so rows of
// other demands appear too.
void TTAD022Form::LoadAnalysis()
{
    Serial->setText(SerialNo);
    Kind->SetValue(EquipmentNo);
    Rows.Close();
    Rows.SetCommandText(QStringLiteral("SELECT * FROM VAD022_1 WHERE PrdListNo = :Serial ORDER BY ID"));
    Rows.Parameters().ParamByName(QStringLiteral("Serial")).SetValue(Variant(SerialNo.trimmed()));
    Rows.Open();
    // These IDs are the baseline for the save: an own row that was loaded but is no longer present
    // then is deleted from the table.
    m_loadedOwn.clear();
    for (Rows.First(); !Rows.Eof(); Rows.Next())
        if (CurrentIsOwn()) m_loadedOwn << Rows.FieldByName(QStringLiteral("ID")).AsInteger();
    TDBGridColumns& columns = m_grid->Columns();
    // Editors are set after opening, once the columns can be matched to their fields by name, and
    // a column that already has one is skipped, so loading again adds no second editor.
    for (int i = 0; i < columns.Count(); ++i)
        for (const EditedColumn& c : EditedColumns)
            if (c.lookup && columns[i].FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0 && !columns[i].Editor())
                columns[i].SetEditor(TControlCellEditor::For(columns[i], TCellEditorKind::Lookup, QString::fromLatin1(c.lookup)));
    // A unit without analyses starts with a new row ready for typing. That row is an own row like
    // the others, so it must get a cause or be deleted before the save goes through.
    if (Rows.IsEmpty()) AppendRow();
    else Rows.First();
    fitCurrentRow();
}

// A row being inserted is own whatever its columns hold, since AppendRow fills them only after the
// insert has begun. Otherwise both demand and mark must match: with demand D1 and mark 2, a row of
// D1 with mark 3 stays read only. A null mark never matches, not even when RowMark is 0.
bool TTAD022Form::CurrentIsOwn() const
{
    if (!Rows.Active()) return false;
    if (Rows.State() == dsInsert) return true;
    if (Rows.IsEmpty()) return false;
    const TField& demand = Rows.FieldByName(QStringLiteral("ServiceDemandNo"));
    const TField& mark = Rows.FieldByName(QStringLiteral("RowMark"));
    return demand.AsString().trimmed() == ServiceDemandNo.trimmed() && !mark.IsNull() && mark.AsInteger() == RowMark;
}

// Only the demand's own rows take typing; "删除" follows them.
void TTAD022Form::fitCurrentRow()
{
    const bool own = CurrentIsOwn();
    for (const EditedColumn& c : EditedColumns)
        if (TField* f = Rows.FindField(QLatin1String(c.field))) f->SetReadOnly(!own);
    if (ActDelete) ActDelete->setEnabled(own);
}

void TTAD022Form::AppendRow()
{
    if (!Rows.Active()) return;
    // A row still being edited is posted first, so its typing is kept before the new one starts.
    if (Rows.State() != dsBrowse) Rows.Post();
    Rows.Append();
    // The row belongs to the handed equipment row; those columns are never typed.
    for (const auto& [name, value] : {std::pair{"ServiceDemandNo", Variant(ServiceDemandNo.trimmed())}, {"RowMark", Variant(RowMark)},
                                      {"EquipmentSn", Variant(EquipmentSn)}}) {
        // These fields were locked when the rows were opened, so each is unlocked for the one
        // assignment and then put back as it was.
        TField& f = Rows.FieldByName(QLatin1String(name));
        const bool locked = f.ReadOnly();
        f.SetReadOnly(false);
        f.SetValue(value);
        f.SetReadOnly(locked);
    }
    fitCurrentRow();
}

void TTAD022Form::DeleteCurrent()
{
    // Repeats the ownership test, so a call that does not come through the disabled action cannot
    // remove another demand's row.
    if (!CurrentIsOwn()) return;
    // Takes the row out of the data set only; the table row goes in SaveAnalysis, when its ID is
    // found missing.
    Rows.Delete();
    fitCurrentRow();
}

// Works in two passes over the rows: the first checks every own row and collects the IDs still
// present, the second writes. Nothing reaches the database unless all own rows have a cause.
bool TTAD022Form::SaveAnalysis()
{
    if (Rows.State() != dsBrowse) Rows.Post();
    const QString demand = ServiceDemandNo.trimmed();
    QList<int> kept;
    for (Rows.First(); !Rows.Eof(); Rows.Next()) {
        if (!CurrentIsOwn()) continue;
        // Returning from inside the loop leaves the cursor on the row that lacks its cause, where
        // the user can fill it in.
        if (textOrNull(Rows, "FailCauseNo").isNull()) {
            MessageBox(this, GetPhrase(9010), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            fitCurrentRow();
            return false;
        }
        // A new row has no ID yet and is left out here; the second pass inserts it.
        if (!Rows.FieldByName(QStringLiteral("ID")).IsNull()) kept << Rows.FieldByName(QStringLiteral("ID")).AsInteger();
    }
    try {
        TADOConnection& connection = m_dm.DBConn;
        TOperationScope scope(connection, TOperation::OfBill(TTDF005Rule::Kind(), PageHandle, {demand}, QStringLiteral("ProjNo")));
        const bills::SqlArgs own{{QStringLiteral("No"), Variant(demand)}, {QStringLiteral("Mark"), Variant(RowMark)}};
        // With 11 and 12 loaded and 11 deleted in the grid, kept holds 12 and only 11 is deleted
        // from the table.
        for (int id : m_loadedOwn)
            if (!kept.contains(id)) {
                bills::SqlArgs args = own;
                args.push_back({QStringLiteral("ID"), Variant(id)});
                // Demand and mark are repeated beside the ID, here and in the update, so that a
                // statement can touch only rows of this equipment row.
                bills::execute(connection, QStringLiteral("DELETE FROM TAD022 WHERE ID = :ID AND ServiceDemandNo = :No AND RowMark = :Mark"), args);
            }
        for (Rows.First(); !Rows.Eof(); Rows.Next()) {
            if (!CurrentIsOwn()) continue;
            bills::SqlArgs args = own;
            args.push_back({QStringLiteral("Sn"), Variant(EquipmentSn)});
            args.push_back({QStringLiteral("Cause"), textOrNull(Rows, "FailCauseNo")});
            args.push_back({QStringLiteral("Memo"), textOrNull(Rows, "Memo")});
            args.push_back({QStringLiteral("Part"), textOrNull(Rows, "PartsNo")});
            const TField& id = Rows.FieldByName(QStringLiteral("ID"));
            // A null ID tells a row added in this dialog from a loaded one, and so chooses between
            // insert and update. Loaded own rows are updated even when unchanged.
            if (id.IsNull()) {
                bills::execute(connection,
                               QStringLiteral("INSERT INTO TAD022 (ServiceDemandNo, EquipmentSn, RowMark, FailCauseNo, Memo, PartsNo) "
                                              "VALUES (:No, :Sn, :Mark, :Cause, :Memo, :Part)"),
                               args);
            } else {
                args.push_back({QStringLiteral("ID"), Variant(id.AsInteger())});
                bills::execute(connection,
                               QStringLiteral("UPDATE TAD022 SET EquipmentSn = :Sn, FailCauseNo = :Cause, Memo = :Memo, PartsNo = :Part "
                                              "WHERE ID = :ID AND ServiceDemandNo = :No AND RowMark = :Mark"),
                               args);
            }
        }
        // Reached only when every statement has succeeded; an exception skips it and goes to the
        // handler below.
        scope.commit();
    } catch (const std::exception& e) {
        // The framework's own exceptions carry their text as a QString; for others what() is read
        // as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, GetPhrase(10047) + QStringLiteral("\n") + (own ? own->message() : QString::fromUtf8(e.what())), GetPhrase(7008),
                   MB_OK | MB_ICONINFORMATION);
        // The rows and m_loadedOwn are as they were before the attempt, so pressing 确定 again
        // repeats the whole save.
        return false;
    }
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::projects
