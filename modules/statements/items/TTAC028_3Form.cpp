/*
 * Narrows the shared item window to object 2022 and splits its items into two tables by
 * AuxiliaryMark. The radio group's index is the shared state: the tree SQL, the query condition,
 * the mark of a new record and the blocked actions read it through ShownTable. Changing it reloads
 * the tree, queries again and selects the first item. A save goes through the base DoPost first
 * and then renumbers the saved item among its siblings, in the order the tree shows them.
 */
#include "modules/statements/items/TTAC028_3Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/FormRoutines.h"
#include "modules/ledger/cashflow/TTCC002Form_Set.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace orvia::modules::statements {

namespace {

constexpr int CashFlowObject = 2022;
// What "全部" leaves the user: a view of both tables.
constexpr const char* EditingActions[] = {"actAppend", "actEdit", "actDelete", "ActSetSub", "actTaxis"};

} // namespace

TTAC028_3Form::TTAC028_3Form(QWidget* parent) : TFinaceReportSetForm(CashFlowObject, QStringLiteral("TAC028_3"), QStringLiteral("TAC028_4"), parent)
{
    setObjectName(QStringLiteral("TAC028_3Form"));
    AuxiliaryType = new TRadioGroup(QString(), this);
    AuxiliaryType->setObjectName(QStringLiteral("AuxiliaryType"));
    // The captions stand in the order of the Table values 0, 1 and 2, because the chosen index is
    // read back as a Table.
    AuxiliaryType->setItems({QStringLiteral("主表"), QStringLiteral("副表"), QStringLiteral("全部")});
    AuxiliaryType->setColumns(3);
    AuxiliaryType->setItemIndex(MainTable);
    // The group moves into the tree's own column only if that column has a vertical layout;
    // otherwise it stays a child of the form.
    if (auto* left = TreeView()->parentWidget(); left && qobject_cast<QVBoxLayout*>(left->layout())) {
        AuxiliaryType->setParent(left);
        static_cast<QVBoxLayout*>(left->layout())->insertWidget(2, AuxiliaryType);
    }
    // Connected after the first index is set, so that setting it starts no reload during
    // construction.
    connect(AuxiliaryType, &TRadioGroup::itemIndexChanged, this, [this] { auxiliaryTypeChange(); });
    // Items move under any item, not only within their own top branch.
    AnyBranchMoves = true;
    for (const char* name : EditingActions)
        if (TAction* a = Action(QString::fromLatin1(name))) {
            // The earlier handler is kept and runs first, so its own conditions still count; the
            // check after it can only switch the action off, never on.
            auto before = a->OnUpdate;
            a->OnUpdate = [this, before](TAction* self) {
                if (before) before(self);
                if (ShownTable() == AllTables) self->setEnabled(false);
            };
        }
    ActionList()->addAction(QStringLiteral("ACTSetTCC002Form"), QStringLiteral("现金项目归集"))->OnExecute = [this](TAction*) { ShowCollection(); };
}

// An index other than 1 or 2, such as -1 for no choice, counts as the main table.
TTAC028_3Form::Table TTAC028_3Form::ShownTable() const
{
    const int i = AuxiliaryType->ItemIndex();
    return i == SupplementaryTable ? SupplementaryTable : i == AllTables ? AllTables : MainTable;
}

void TTAC028_3Form::SetShownTable(Table table) { AuxiliaryType->setItemIndex(table); }

// The text starts with AND, so it must follow another condition. The alias brings its own dot:
// with "I." the supplementary table gives " AND I.AuxiliaryMark = 1". An item whose mark is null
// belongs to the main table.
QString TTAC028_3Form::tableCondition(const QString& alias) const
{
    switch (ShownTable()) {
    case MainTable: return QStringLiteral(" AND (%1AuxiliaryMark = 0 OR %1AuxiliaryMark IS NULL)").arg(alias);
    case SupplementaryTable: return QStringLiteral(" AND %1AuxiliaryMark = 1").arg(alias);
    case AllTables: break;
    }
    return {};
}

// The join takes only formula rows without a column number, so a formula stored for a column
// neither marks the item nor repeats its row. The template literal and the table condition go in
// with one arg call, so a percent sign in the template number is not taken for a placeholder.
QString TTAC028_3Form::GetTreeSQL() const
{
    // A top item names its table; formulas, column breaks and labels are marked as in the other statements.
    return QStringLiteral("SELECT I.ReportProjNo, I.ParentReportProjNo, I.ReportProjName + "
                          "CASE WHEN I.ParentReportProjNo IS NULL AND I.AuxiliaryMark = 1 THEN '(副表)' "
                          "WHEN I.ParentReportProjNo IS NULL THEN '(主表)' ELSE '' END + "
                          "CASE WHEN F.ID IS NULL THEN '' ELSE '(公式)' END + CASE WHEN I.IfColumnbreakStart = 1 THEN '(分割点)' ELSE '' END + "
                          "CASE WHEN I.TextMark = 1 THEN '(标签项)' ELSE '' END AS ReportProjName, I.NoPath, I.NamePath, I.ListSn, I.Level, "
                          "1 AS StopUseState FROM TAC028 I "
                          "LEFT OUTER JOIN TAF222 F ON F.ReportProjNo = I.ReportProjNo AND F.ReportColumnNo IS NULL "
                          "WHERE I.ReportObjectNo = %1 AND I.TemplateNo = %2%3 ORDER BY I.AuxiliaryMark")
        .arg(CashFlowObject)
        .arg(sql::quotedLiteral(TemplateNo()), tableCondition(QStringLiteral("I.")));
}

TSqlCondition TTAC028_3Form::GetQueryCondition() const
{
    // The same condition narrows the tree and the query, which keeps the two on the same table.
    TSqlCondition c = TFinaceReportSetForm::GetQueryCondition();
    c.sql(tableCondition(QString()));
    return c;
}

void TTAC028_3Form::auxiliaryTypeChange()
{
    if (!DataModule() || !datasetResult.Active()) return;
    {
        // The tree's signals are held back while its nodes are replaced, so the reload sets off no
        // selection handling before the query below has run.
        const QSignalBlocker quiet(TreeView());
        ReloadTree();
    }
    // The first item of the table shown, or none.
    QTreeWidgetItem* top = TreeView()->topLevelItemCount() > 0 ? TreeView()->topLevelItem(0) : nullptr;
    QTreeWidgetItem* first = top && top->childCount() > 0 ? top->child(0) : nullptr;
    Query(GetQueryCondition().LiteralText());
    if (first) {
        SelectNode(first->data(0, Qt::UserRole).toString());
        first->setExpanded(true);
        SyncTreeWithResult();
    }
    // Applying the present state again lets the actions and the dragging follow the table now
    // shown.
    SetFormState(FormState);
}

void TTAC028_3Form::FormShow()
{
    TFinaceReportSetForm::FormShow();
    AuxiliaryType->setItemIndex(MainTable);
}

void TTAC028_3Form::InitNewRecord()
{
    TFinaceReportSetForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("DataOrientation")).SetValue(1);
    // In the view of both tables 0 stays the answer when the selected key has no row or its mark
    // is null; a non-zero mark there becomes 1.
    int mark = ShownTable() == SupplementaryTable ? 1 : 0;
    if (ShownTable() == AllTables && DataModule()) {
        // Under the chosen item a new one belongs to that item's table.
        auto up = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AuxiliaryMark FROM TAC028 WHERE ReportProjNo = :No"),
                                  {{QStringLiteral("No"), Variant(SelectedKey())}});
        if (!up->IsEmpty() && !up->Fields(0).IsNull()) mark = up->Fields(0).AsInteger() != 0 ? 1 : 0;
    }
    datasetMaster.FieldByName(QStringLiteral("AuxiliaryMark")).SetValue(mark);
}

// The key is read before the base saves, so an edited item is still known if the dataset has moved
// afterwards. An appended item's number is read again after the save, when it is final.
void TTAC028_3Form::DoPost()
{
    const QString key = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed() : QString();
    const bool appending = FormState == FormStates::Append;
    TFinaceReportSetForm::DoPost();
    if (!LastPostSaved()) return;
    QString saved = key;
    if (appending || saved.isEmpty()) saved = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed() : key;
    renumberAfterSave(saved);
}

// Renumbering works from the tree as it stands after the save: the keys of all children of the
// item's parent are collected from top to bottom and stored in that order. If the item is not
// found in the tree or has no parent node, the stored order is left alone.
void TTAC028_3Form::renumberAfterSave(const QString& key)
{
    if (key.isEmpty() || !DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    auto row = bills::openRows(c, QStringLiteral("SELECT ParentReportProjNo FROM TAC028 WHERE ReportProjNo = :No"), {{QStringLiteral("No"), Variant(key)}});
    if (row->IsEmpty()) return;
    if (row->Fields(0).IsNull() || row->Fields(0).AsString().trimmed().isEmpty()) {
        // A top item (the main or the supplementary table) keeps its fixed place.
        TOperationScope tx(c, TOperation::OfObject(ObjectNo, 203));
        bills::execute(c, QStringLiteral("UPDATE TAC028 SET ListSn = 2 WHERE ReportProjNo = :No"), {{QStringLiteral("No"), Variant(key)}});
        tx.commit();
        return;
    }
    if (!SelectNode(key)) return;
    QTreeWidgetItem* parent = TreeView()->currentItem() ? TreeView()->currentItem()->parent() : nullptr;
    if (!parent) return;
    QStringList keys;
    for (int i = 0; i < parent->childCount(); ++i) keys << parent->child(i)->data(0, Qt::UserRole).toString();
    SaveNodeOrder(keys);
    ReloadTree();
    // The reload replaces the nodes, so the item is found again by its key.
    SelectNode(key);
}

// The dragged item is taken to be the selected one. It is refused when its row is gone or has no
// parent; what remains is left to the base rule.
bool TTAC028_3Form::CanDropOn(const QString& targetKey) const
{
    if (ShownTable() == AllTables) return false;
    // A top item (a whole table) stays where it is.
    const QString dragged = SelectedKey();
    if (dragged != TopKey && !dragged.isEmpty() && DataModule()) {
        auto row = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ParentReportProjNo FROM TAC028 WHERE ReportProjNo = :No"),
                                   {{QStringLiteral("No"), Variant(dragged)}});
        if (row->IsEmpty() || row->Fields(0).IsNull() || row->Fields(0).AsString().trimmed().isEmpty()) return false;
    }
    return TFinaceReportSetForm::CanDropOn(targetKey);
}

// The base sets the actions for the state first, so the switching off must come after it or would
// be undone.
void TTAC028_3Form::SetFormState(uint8_t state)
{
    TFinaceReportSetForm::SetFormState(state);
    if (!AuxiliaryType || ShownTable() != AllTables) return;
    for (const char* name : EditingActions)
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
    TreeView()->setDragEnabled(false);
}

void TTAC028_3Form::ShowCollection()
{
    // The window is created hidden so that its parent and title are set before it appears. The
    // unique_ptr deletes it when this method returns, so runCollection must not keep the
    // reference.
    auto* form = qobject_cast<ledger::TTCC002Form_Set*>(
        CreateObjectForm(&ledger::TTCC002Form_Set::staticMetaObject, QStringLiteral("TCC002_GJ"), ShowHidden));
    if (!form) return;
    std::unique_ptr<ledger::TTCC002Form_Set> owned(form);
    form->setParent(this, Qt::Window);
    form->setWindowTitle(QStringLiteral("现金项目归集"));
    if (runCollection) runCollection(*form);
    else form->ShowModal();
}

} // namespace orvia::modules::statements
