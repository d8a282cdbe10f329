/*
 * Edits a routing head in TEA002 together with its steps in TEA003. Filling times, reordering and
 * importing work on the open datasets and run only while the head is being edited or inserted.
 * DataSetOpened() connects the step dataset's events, so each posted or deleted step refreshes the
 * total, and a new step receives its routing number and position. SetFormState() decides on
 * entering an edit whether open job tickets lock the operations; the delete action and the
 * operation field follow that flag.
 */
#include "modules/production/structure/TTEA002_2Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "modules/production/common/TProductionRule.h"
#include "modules/production/structure/TTEA002_2Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QHash>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

// The head and steps are edited in their tables, while the result list reads the view-like source
// VEA002. TechnicsNo is the bill number and is absent from the head edits; RowMark is carried with
// the steps but gets no grid column.
TBillFormDescriptor TTEA002_2Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = field("TEA002");
    d.BillNoField = field("TechnicsNo");
    d.Master = {field("TEA002"), QStringLiteral("SELECT * FROM TEA002"), QStringLiteral("TechnicsNo,TechnicsName,TechnicsCode,PrdWithinNo,TechnicsExp"),
                field("ID")};
    d.Detail = {field("TEA003"), QStringLiteral("SELECT * FROM TEA003"),
                QStringLiteral("TechnicsNo,RowNo,RowMark,WorkingProNo,WorkingProSn,StandardWorkTime,WorkingProDemand"), field("WorkingProSn")};
    d.Result = {field("VEA002"), QStringLiteral("SELECT * FROM VEA002"), {}, field("ID")};
    d.MasterEdits = {{field("PrdWithinNo"), QStringLiteral("产成品")},
                     {field("TechnicsName"), QStringLiteral("工艺名称")},
                     {field("TechnicsCode"), QStringLiteral("工艺助记码")},
                     {field("TechnicsExp"), QStringLiteral("工艺说明")}};
    d.Lookups = {{field("PrdWithinNo"), field("TAF068")}, {field("WorkingProNo"), field("TEA001")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("WorkingProNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("工序名称")},
                       {field("WorkingProSn"), 70, TCellEditorKind::Number, false, false, QStringLiteral("工序顺序")},
                       {field("StandardWorkTime"), 80, TCellEditorKind::Number, false, true, QStringLiteral("标准工时")},
                       {field("WorkingProDemand"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("工序要求")}};
    d.Rule = RuleOf<TTEA002_2Rule>();
    return d;
}

TTEA002_2Form::TTEA002_2Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA002Form"));
    setWindowTitle(QStringLiteral("设置工艺流程"));
    m_total = new QLabel(QStringLiteral("0"), panSingleTable());
    m_total->setObjectName(QStringLiteral("TotalWorkTimeLabel"));
    // The row is added only if the panel uses a form layout; otherwise the label exists without a
    // caption.
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("总工时:"), m_total);
    CopyPrd = new TvqLookUpComboBox2(panSingleTable());
    CopyPrd->setObjectName(QStringLiteral("CopyPrd"));
    CopyPrd->setDispatchCode(field("TAF068_TEA002"));
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("导入自:"), CopyPrd);
    ActionList()->addAction(QStringLiteral("ActFillValues"), QStringLiteral("下填"))->OnExecute = [this](TAction*) { ActFillValuesExecute(); };
    ActionList()->addAction(QStringLiteral("ActSort"), QStringLiteral("排序"))->OnExecute = [this](TAction*) { ActSortExecute(); };
    // The steps' operations stay while open job tickets follow the routing: no step is taken away.
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail"))) {
        // The inherited handler is copied into the lambda before OnExecute is overwritten, so the
        // normal delete still runs. The lock is tested at each click, which covers a lock that is
        // set long after construction.
        remove->OnExecute = [this, inherited = remove->OnExecute](TAction* a) {
            if (!m_locked && inherited) inherited(a);
        };
    }
    TAction* copy = ActionList()->addAction(QStringLiteral("ActCopyNew"), QStringLiteral("导入"));
    copy->setToolTip(QStringLiteral("从其它产成品导入工艺流程"));
    copy->OnExecute = [this](TAction*) { ImportRoutingFrom(TQueryConditionBuilder::ControlValue(*CopyPrd)); };
}

namespace {

// The steps belong to the head's edit, so the step actions use this test to refuse work while the
// head is only being viewed.
bool entering(const TDataSet& head) { return head.State() == dsEdit || head.State() == dsInsert; }

} // namespace

// Walks by record number from the current step to the last. With times 5, 8, 3, 2 and the second
// step current, the result is 5, 8, 8, 8 and the total goes from 18 to 29. Steps before the
// current one are untouched.
void TTEA002_2Form::ActFillValuesExecute()
{
    TADODataSet& steps = datasetDetail;
    if (!entering(datasetMaster) || !steps.Active() || steps.IsEmpty()) return;
    // Posting first makes a time still being typed the one that is copied, and leaves no open edit
    // when the cursor starts to move.
    if (steps.State() != dsBrowse) steps.Post();
    const Variant time = steps.FieldByName(field("StandardWorkTime")).Value();
    const int from = steps.RecNo();
    for (int at = from; at <= steps.RecordCount(); ++at) {
        steps.SetRecNo(at);
        steps.Edit();
        steps.FieldByName(field("StandardWorkTime")).SetValue(time);
        steps.Post();
    }
    steps.SetRecNo(from);
    RecalcTotalWorkTime();
}

// Offers the steps' operations to the order dialog and passes its keys to ApplyChosenOperations().
// Returns false, with the order unchanged, when nothing can be sorted or the dialog is not
// confirmed.
bool TTEA002_2Form::ActSortExecute()
{
    TADODataSet& steps = datasetDetail;
    if (!entering(datasetMaster) || !steps.Active() || steps.IsEmpty() || !DataModule()) return false;
    if (steps.State() != dsBrowse) steps.Post();
    // The steps in their sequence, each shown by its operation's name.
    std::vector<std::pair<int, QString>> order;
    for (steps.First(); !steps.Eof(); steps.Next())
        order.emplace_back(steps.FieldByName(field("WorkingProSn")).AsInteger(), steps.FieldByName(field("WorkingProNo")).AsString().trimmed());
    // Stable, so steps sharing a sequence number keep the order in which the dataset gave them.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto names = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT WorkingProNo, WorkingProName FROM TEA001"), {});
    QHash<QString, QString> nameOf;
    for (names->First(); !names->Eof(); names->Next()) nameOf.insert(names->Fields(0).AsString().trimmed(), names->Fields(1).AsString());
    QStringList texts, keys;
    for (const auto& [sn, operation] : order) {
        keys << operation;
        // An operation not found in TEA001 is shown by its number, so it still appears in the
        // dialog.
        texts << nameOf.value(operation, operation);
    }
    TVQTaxiDialog dialog(QStringLiteral("工序排序"), 300, this);
    dialog.SetItems(texts, keys);
    if ((runSort ? runSort(dialog) : dialog.ShowModal()) != mrOk) return false;
    ApplyChosenOperations(dialog.Keys());
    return true;
}

// Returns false when the head is not being entered, no product is given, the user declines, or the
// product has no routing; the entered data is then unchanged. Otherwise the head texts are
// replaced first and the steps after them.
bool TTEA002_2Form::ImportRoutingFrom(const QString& product)
{
    if (!entering(datasetMaster) || product.trimmed().isEmpty() || !DataModule()) return false;
    // Cancel is the default button, since agreeing overwrites what has been entered.
    if (MessageBox(this, QStringLiteral("是否将该产成品工艺流程导入本表"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
        return false;
    TADOConnection& conn = DataModule()->DBConn;
    auto head = bills::openRows(conn, QStringLiteral("SELECT TechnicsNo, TechnicsName, TechnicsCode, TechnicsExp FROM TEA002 WHERE PrdWithinNo = :P"),
                                {{field("P"), Variant(product.trimmed())}});
    if (head->IsEmpty()) return false;
    for (const char* name : {"TechnicsName", "TechnicsCode", "TechnicsExp"})
        datasetMaster.FieldByName(field(name)).SetValue(head->FieldByName(field(name)).Value());
    auto from = bills::openRows(conn,
                                QStringLiteral("SELECT WorkingProNo, WorkingProSn, StandardWorkTime, WorkingProDemand FROM TEA003 WHERE TechnicsNo = :T "
                                               "ORDER BY WorkingProSn, RowNo"),
                                {{field("T"), head->FieldByName(field("TechnicsNo")).Value()}});
    // A source routing without steps replaces only the head texts; the entered steps stay, and the
    // result is still true.
    if (from->IsEmpty()) return true;
    TADODataSet& steps = datasetDetail;
    // A half-entered step is dropped rather than posted, as all the entered steps are about to be
    // deleted.
    if (steps.State() != dsBrowse) steps.Cancel();
    while (!steps.IsEmpty()) {
        steps.First();
        steps.Delete();
    }
    for (from->First(); !from->Eof(); from->Next()) {
        steps.Append();
        // The source's TechnicsNo and RowNo are not copied: the new-record handler has already
        // given the step this routing's number and its own row number. That handler's sequence
        // number is overwritten with the source's.
        for (const char* name : {"WorkingProNo", "WorkingProSn", "StandardWorkTime", "WorkingProDemand"})
            steps.FieldByName(field(name)).SetValue(from->FieldByName(field(name)).Value());
        steps.Post();
    }
    steps.First();
    RecalcTotalWorkTime();
    return true;
}

TTEA002_2Form::~TTEA002_2Form()
{
    // The handlers capture this form, so they are disconnected before its members and base class
    // are destroyed.
    m_stepNew = {};
    m_stepPost = {};
    m_stepDelete = {};
}

void TTEA002_2Form::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    // Applied after the base has decided the action's state, so the lock can only take permission
    // away.
    if (m_locked) action->setEnabled(false);
}

// An edit of a routing that open job tickets follow says so at once and keeps the steps' operations.
void TTEA002_2Form::SetFormState(uint8_t state)
{
    // Kept so that the notice below appears when the lock begins, not each time the state is set
    // again during a locked edit.
    const bool wasLocked = m_locked;
    m_locked = false;
    if (state == FormStates::Edit && DataModule() && datasetMaster.Active() && !datasetMaster.IsEmpty()) {
        // Leads from the routing to its product, from there to the TEB003 rows for that product
        // and to their TEB004 tickets. A ticket counts only while CompleteTime is null and it has
        // at least one TEB005 row.
        auto open = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT MIN(J.BlNo) FROM TEB004 J INNER JOIN TEB003 S ON S.BlNo = J.ShiftToBlNo INNER JOIN TEA002 T ON "
                                                   "T.PrdWithinNo = S.ArrangeProPrdNo WHERE T.TechnicsNo = :T AND J.CompleteTime IS NULL AND "
                                                   "EXISTS (SELECT 1 FROM TEB005 O WHERE O.BlNo = J.BlNo)"),
                                    {{field("T"), datasetMaster.FieldByName(field("TechnicsNo")).Value()}});
        // MIN without grouping returns one row even when no ticket matches, so the null test, not
        // the row count, tells whether there is one.
        m_locked = !open->IsEmpty() && !open->Fields(0).IsNull();
    }
    if (TField* operation = datasetDetail.FindField(field("WorkingProNo"))) operation->SetReadOnly(m_locked);
    TvqQueryInputForm::SetFormState(state);
    // Repeated after the base call, which may have set the action's state anew.
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail")); remove && m_locked) remove->setEnabled(false);
    if (m_locked && !wasLocked)
        MessageBox(this, QStringLiteral("该商品对应工艺已被未完工的随工单引用，只能部分修改"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Adds up the steps and puts the cursor back where it was. The posting and deleting loops in this
// form depend on that, because each Post or Delete fires this method through the events.
void TTEA002_2Form::RecalcTotalWorkTime()
{
    Currency total;
    // Only in browse state, because moving through the rows would disturb a step that is still
    // being edited.
    if (datasetDetail.Active() && !datasetDetail.IsEmpty() && datasetDetail.State() == dsBrowse) {
        const TBookmark at = datasetDetail.GetBookmark();
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) total += QuantityOf(datasetDetail.FieldByName(field("StandardWorkTime")));
        if (datasetDetail.BookmarkValid(at)) datasetDetail.GotoBookmark(at);
    }
    m_total->setText(total.toString());
}

// Deletes first, then numbers. With steps A, B, C and the chosen order C, A, D, step B goes, C
// becomes 1, A becomes 2, and D is appended as 3. Kept steps retain their time and requirement
// text.
void TTEA002_2Form::ApplyChosenOperations(const QStringList& operations)
{
    TADODataSet& steps = datasetDetail;
    if (steps.State() == dsEdit || steps.State() == dsInsert) steps.Post();
    for (steps.First(); !steps.Eof();) {
        const QString op = steps.FieldByName(field("WorkingProNo")).AsString().trimmed();
        // No Next() after a delete: the following row moves into the cursor's place and would be
        // skipped.
        if (op.isEmpty() || !operations.contains(op)) steps.Delete();
        else steps.Next();
    }
    int sn = 0;
    for (const QString& op : operations) {
        ++sn;
        if (steps.Locate(field("WorkingProNo"), Variant(op))) steps.Edit();
        else {
            steps.Append();
            steps.FieldByName(field("WorkingProNo")).SetValue(op);
        }
        // Written for new steps too, replacing the position the new-record handler gave them.
        steps.FieldByName(field("WorkingProSn")).SetValue(Variant(sn));
        steps.FieldByName(field("RowNo")).SetValue(Variant(sn));
        steps.Post();
    }
    steps.First();
    RecalcTotalWorkTime();
}

void TTEA002_2Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    m_total->setText(QStringLiteral("0"));
}

void TTEA002_2Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The base reports other datasets here as well; only the steps need the handlers below.
    if (&dataSet != &datasetDetail) return;
    // The steps can be opened again, so the old helper goes before a new one is attached, and the
    // assignments below replace the earlier connections.
    m_stepHelpers.clear();
    m_stepHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // A new step runs after the others.
    m_stepNew = datasetDetail.OnNewRecord.connect([this](TDataSet& steps) {
        // Ties the step to the head being entered, whose number the user does not type in the
        // grid.
        steps.FieldByName(field("TechnicsNo")).SetValue(datasetMaster.FieldByName(field("TechnicsNo")).Value());
        const int next = steps.RecordCount() + 1;
        steps.FieldByName(field("WorkingProSn")).SetValue(Variant(next));
        steps.FieldByName(field("RowNo")).SetValue(Variant(next));
    });
    m_stepPost = datasetDetail.AfterPost.connect([this](TDataSet&) { RecalcTotalWorkTime(); });
    m_stepDelete = datasetDetail.AfterDelete.connect([this](TDataSet&) { RecalcTotalWorkTime(); });

    // Opening rows fires neither post nor delete, so the total of the loaded steps is worked out
    // here.
    RecalcTotalWorkTime();
}

} // namespace orvia::modules::production
