/*
 * Shows the contracts attached to a sales contract and lets the user attach more or release some.
 * Relate fills the picker through Setup, takes (kind, number) pairs from Chosen and hands them to
 * write; CancelRelate builds the same pairs from the tab's own rows and hands them to the same
 * write. That method updates TBC046 in one transaction and reloads the tab. The picker needs its
 * data module before Setup is called, or its list stays closed.
 */
#include "modules/contracts/lines/TTBC046_RelateForm.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// write opens the operation on each contract with this handle.
constexpr int ModifyHandle = 203;

} // namespace

// ------------------------------------------------------------------ the picker

TTBC046_RelateSelectForm::TTBC046_RelateSelectForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TBC046_RelateSelectForm"));
    setWindowTitle(QStringLiteral("合同关联选择窗"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_source = new TDataSource(this);
    m_source->setDataSet(&Candidates);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridResult"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles a row without a modifier key, so several contracts can be
    // picked one after another.
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(m_grid);
    auto* actions = new TActionList(this, QStringLiteral("ActionList"));
    // The modal result is set only while the dialog runs modally; shown in another way, both
    // buttons just hide the window.
    ActionCancel = AddActionButton(*actions, QStringLiteral("ActionCancel"), QStringLiteral("取消"), QStringLiteral("取消"), [this] {
        if (isModalRunning()) setModalResult(mrCancel);
        hide();
    });
    ActionOK = AddActionButton(*actions, QStringLiteral("ActionOK"), QStringLiteral("确定"), QStringLiteral("确定"), [this] {
        if (isModalRunning()) setModalResult(mrOk);
        hide();
    });
    resize(760, 480);
}

TTBC046_RelateSelectForm::~TTBC046_RelateSelectForm() = default;

void TTBC046_RelateSelectForm::Setup(const QString& salesNo)
{
    // Closing first means that an early return leaves an empty picker, not the candidates of an
    // earlier sales contract.
    Candidates.Close();
    if (!DataModule()) return;
    // The purchase and expense contracts of the sales contract's company that serve none yet.
    OpenSqlCondition(Candidates, DataModule()->DBConn,
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT * FROM VBC046_Relate WHERE COALESCE(ShiftToBlNo, '') = '' AND ComNo IN "
                                             "(SELECT ComNo FROM TBC046 WHERE BlKindNo = 'TBC046_3' AND BlNo = "))
                         .value(Variant(salesNo))
                         .sql(QStringLiteral(") ORDER BY BlKindNo, BlNo")));
    SetDisplayLabels(Candidates, QStringLiteral("VBC046_Relate"));
    // Hidden columns stay in the dataset: Chosen still reads BlKindNo from it. A column the view
    // lacks is skipped.
    for (const char* hidden : {"ID", "ContractClsNo", "BlKindNo", "ComNo", "BlProcStateNo", "BlActStateNo", "ShiftToBlKindNo", "ShiftToBlNo"})
        if (TField* f = Candidates.FindField(field(hidden))) f->SetVisible(false);
}

std::vector<std::pair<QString, QString>> TTBC046_RelateSelectForm::Chosen() const
{
    // The selection model doesn't promise rows in list order, so they are sorted before reading.
    std::vector<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    // Reading through a clone leaves the cursor of Candidates, and with it the grid's current row,
    // where it was. The const_cast is needed because this method is const and Clone takes a
    // non-const dataset.
    TDataSet view;
    view.Clone(const_cast<TADODataSet&>(Candidates));
    std::vector<std::pair<QString, QString>> out;
    for (int row : rows) {
        // Grid rows count from 0 and records from 1: selected rows 4 and 0 are sorted to 0 and 4
        // and read records 1 and 5.
        view.SetRecNo(row + 1);
        out.emplace_back(view.FieldByName(field("BlKindNo")).AsString().trimmed(), view.FieldByName(field("BlNo")).AsString().trimmed());
    }
    return out;
}

// ------------------------------------------------------------------ the tab

TTBC046_RelateForm::TTBC046_RelateForm(QWidget* parent)
    : TContractBillsTab({"TBC046_RelateForm", "VBC046_Relate", "", "ShiftToBlNo",
                         {{"BlKindName", "合同种类"}, {"BlNo", "合同编码"}, {"ContractNo", "合同号"}, {"ContractName", "合同名称"},
                          {"ContractClsName", "合同类别"}, {"ContractSum", "合同金额"}}},
                        parent)
{
    // Rows are chosen by their contract's number.
    RowMarkFieldName = field("BlNo");
    auto* actions = new TActionList(this, QStringLiteral("ActionListRelate"));
    const auto add = [&](const char* name, const char* caption, void (TTBC046_RelateForm::*work)()) {
        TAction* a = actions->addAction(field(name), QString::fromUtf8(caption));
        // The handler outlives the constructor, so it captures work by value. An Exception thrown
        // by Relate or CancelRelate, such as the one write raises, ends here as a message box.
        a->OnExecute = [this, work](TAction*) {
            try {
                (this->*work)();
            } catch (const Exception& e) {
                messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            }
        };
        PopupEdit()->addAction(a);
        return a;
    };
    ActRelate = add("ActRelate", "关联采购合同", &TTBC046_RelateForm::Relate);
    ActCancelRelate = add("ActCancelRelate", "取消关联采购合同", &TTBC046_RelateForm::CancelRelate);
}

TTBC046_RelateForm::~TTBC046_RelateForm() = default;

std::unique_ptr<TDetailRule> TTBC046_RelateForm::GetDetailRule()
{
    auto rule = TContractBillsTab::GetDetailRule();
    // Only the list's SELECT is replaced; the rest of the base rule stays as it was built.
    rule->GetDatasetInfo(DetailRuleKind::List)->SelectSQL = QStringLiteral("SELECT * FROM VBC046_Relate");
    return rule;
}

// Only ActRelate is registered; ActCancelRelate copies its visibility in RefreshActions.
void TTBC046_RelateForm::BeforeApplyTabPope() { RegisterTabAction(PageCode(), field("2447"), ActRelate); }

void TTBC046_RelateForm::SetContractState(const QString& actState)
{
    m_actState = actState.trimmed();
    RefreshActions();
}

void TTBC046_RelateForm::RefreshActions()
{
    TContractBillsTab::RefreshActions();
    // A refresh that comes before the constructor has created the actions stops here.
    if (!ActRelate) return;
    const bool open = datasetResult.Active() && m_actState == u"Active" && !BillNo().isEmpty();
    ActRelate->setEnabled(open);
    // Releasing also needs at least one attached contract in the list.
    ActCancelRelate->setEnabled(open && !datasetResult.IsEmpty());
    ActCancelRelate->setVisible(ActRelate->isVisible());
}

// Both statements guard the current relation in their WHERE clause: relating touches only a
// contract without a sales contract, and releasing only one that names this sales contract. A row
// that changed hands meanwhile is therefore left alone.
void TTBC046_RelateForm::write(const std::vector<std::pair<QString, QString>>& contracts, bool relate)
{
    TADOTransaction transaction(DataModule()->DBConn);
    for (const auto& [kind, no] : contracts) {
        // The operation is opened inside the transaction and before the contract's UPDATE, so a
        // throw at any contract keeps the commit from being reached for the whole batch.
        OpenOperation(DataModule()->DBConn, TOperation::OfBill(kind, ModifyHandle, {no}));
        const bills::SqlArgs args{{QStringLiteral("Sales"), Variant(BillNo())}, {QStringLiteral("Kind"), Variant(kind)}, {QStringLiteral("No"), Variant(no)}};
        // A contract serving another sales contract keeps it.
        if (relate)
            bills::execute(DataModule()->DBConn,
                           QStringLiteral("UPDATE TBC046 SET ShiftToBlKindNo = 'TBC046_3', ShiftToBlNo = :Sales WHERE BlKindNo = :Kind AND BlNo = :No "
                                          "AND COALESCE(ShiftToBlNo, '') = ''"),
                           args);
        else
            bills::execute(DataModule()->DBConn,
                           QStringLiteral("UPDATE TBC046 SET ShiftToBlKindNo = NULL, ShiftToBlNo = NULL WHERE BlKindNo = :Kind AND BlNo = :No "
                                          "AND ShiftToBlKindNo = 'TBC046_3' AND ShiftToBlNo = :Sales"),
                           args);
    }
    transaction.commit();
    ShowBillDetail(BillNo());
    if (!relate) return;
    // An UPDATE that matches no row raises no error, so the reloaded list shows what was really
    // attached. If A and B were chosen and B was taken by another sales contract meanwhile, A
    // stays committed, the message names B, and Relate's success message is skipped.
    for (const auto& [kind, no] : contracts)
        if (!datasetResult.Locate(field("BlNo"), Variant(no))) throw EDatabaseError(QStringLiteral("合同%1已关联其它销售合同！").arg(no));
}

void TTBC046_RelateForm::Relate()
{
    TTBC046_RelateSelectForm picker(this);
    picker.setDataModule(DataModule());
    picker.Setup(BillNo());
    // A set runPicker stands in for ShowModal and must return mrOk for the choice to count.
    if ((runPicker ? runPicker(picker) : picker.ShowModal()) != mrOk) return;
    const auto chosen = picker.Chosen();
    if (chosen.empty()) return;
    write(chosen, true);
    messageBox(this, QStringLiteral("关联合同成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

void TTBC046_RelateForm::CancelRelate()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (messageBox(this, QStringLiteral("确定要取消合同关联？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    QStringList ticked = Marks()->Keys();
    // The keys are compared with plain field text below, so their quotes have to go.
    for (QString& no : ticked) no.remove(u'\'');
    std::vector<std::pair<QString, QString>> chosen;
    TDataSet rows;
    rows.Clone(datasetResult);
    const QString current = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString no = rows.FieldByName(field("BlNo")).AsString().trimmed();
        // With A and B ticked, those two rows are released; with nothing ticked, only the row
        // under the cursor. A ticked number that is not in the list is ignored.
        if (ticked.isEmpty() ? no == current : ticked.contains(no)) chosen.emplace_back(rows.FieldByName(field("BlKindNo")).AsString().trimmed(), no);
    }
    write(chosen, false);
}

} // namespace orvia::modules::contracts
