/*
 * Offers scheduling bills and their drawable materials, and ties the ticked rows to one chosen
 * operation. Loading source rows rebuilds the operation list, which resets the choice to all; each
 * choice then re-ticks and filters the rows and decides whether the import button is open. Import
 * refuses while all operations are shown, and DoImportMaster records the chosen operation in the
 * target bill.
 */
#include "modules/production/materials/TTEC001ImportDlg.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::production {

namespace {

const QString AllOperations = QStringLiteral("-1");
const QString Tick = QStringLiteral("check");

} // namespace

TTEC001ImportDlg::TTEC001ImportDlg(QWidget* parent) : TSourceBillImportDlg(QStringLiteral("排产单号:"), QStringLiteral("TEB003"), parent)
{
    setObjectName(QStringLiteral("TEC001ImportDlg"));
    setWindowTitle(QStringLiteral("排产单查询"));
    MasterSQL = QStringLiteral("SELECT * FROM VEB003 WHERE BlKindNo = 'TEB003' AND CompleteTime IS NULL AND BlActStateNo = 'Active' "
                               "AND BlProcStateNo = 'REA'");
    MasterFields = QStringLiteral("BlNo,PrdNm,Num,PlanStartWorkingDt,PlanCompleteDt,RecManNm,RecDt,Memo");
    // Source and target lists pair up by position: ProduceDeptNo goes to DeptNo and BlNo to
    // ShiftToBlNo. A field added to one needs its partner at the same place in the other, here and
    // in the detail lists.
    MasterSourceFields = QStringLiteral("ComNo,ProduceDeptNo,BlNo,BlKindNo,Memo");
    MasterTargetFields = QStringLiteral("ComNo,DeptNo,ShiftToBlNo,ShiftToBlKindNo,Memo");
    DetailSQL = QStringLiteral("SELECT * FROM VEC002_1 WHERE Num > 0.0001 AND (AssistMaterialMark = 0 OR AssistMaterialMark IS NULL)");
    DetailFields = QStringLiteral("InclusivePrdNm,LeadNum,Num,RationNum,WorkingProName,MeasUnitName,TEB007Memo");
    DetailSourceFields = QStringLiteral("InclusivePrdNo,Num,MeasUnitNo,TEB007Memo");
    DetailTargetFields = QStringLiteral("PrdWithinNo,Num,MainMeasUnitNo,Memo");
    LinkFields = QStringLiteral("BlNo");
    ProductField = QStringLiteral("InclusivePrdNo");
    // Rows are ticked by the operation chosen, never all at once.
    CheckAllOnScroll = false;
    MasterLabelTable = QStringLiteral("VEB003");
    DetailLabelTable = QStringLiteral("VEC002_1");
    DrawWorkingProNo = new QComboBox(this);
    DrawWorkingProNo->setObjectName(QStringLiteral("DrawWorkingProNo"));
    // Adding Number to the base's form layout made that row widget its parent, which is how the
    // layout is reached here.
    if (auto* form = Number->parentWidget() ? qobject_cast<QFormLayout*>(Number->parentWidget()->layout()) : nullptr)
        form->addRow(QStringLiteral("可领料工序:(必选)"), DrawWorkingProNo);
    connect(DrawWorkingProNo, &QComboBox::currentIndexChanged, this, [this] { Reported([this] { DrawWorkingProNoChange(); }); });
}

QString TTEC001ImportDlg::ChosenOperation() const
{
    // An emptied box has index -1 and counts as all operations, which Import refuses.
    return DrawWorkingProNo->currentIndex() < 0 ? AllOperations : DrawWorkingProNo->currentData().toString();
}

void TTEC001ImportDlg::LoadSourceRows()
{
    TSourceBillImportDlg::LoadSourceRows();
    BuildOperationList();
}

// One item per operation of the shown rows, in order of first appearance, after "<全  部>".
void TTEC001ImportDlg::BuildOperationList()
{
    // Clearing and filling the box would fire currentIndexChanged while the list is half built.
    // The signals stay blocked, and the closing call applies the choice once.
    const QSignalBlocker quiet(DrawWorkingProNo);
    DrawWorkingProNo->clear();
    DrawWorkingProNo->addItem(QStringLiteral("<全  部>"), AllOperations);
    if (ImportDetail.Active()) {
        TDataSet rows;
        rows.Clone(ImportDetail);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString no = rows.FieldByName(QStringLiteral("DrawWorkingProNo")).AsString().trimmed();
            if (no.isEmpty() || DrawWorkingProNo->findData(no) >= 0) continue;
            DrawWorkingProNo->addItem(rows.FieldByName(QStringLiteral("WorkingProName")).AsString().trimmed(), no);
        }
    }
    DrawWorkingProNo->setCurrentIndex(0);
    DrawWorkingProNoChange();
}

// An operation chosen shows and ticks its rows, and only those; "<全  部>" shows all, none ticked.
void TTEC001ImportDlg::DrawWorkingProNoChange()
{
    const QString operation = ChosenOperation();
    // The old filter must go before the walk. Going from operation 10 to 20 with it still on, the
    // walk would miss the rows of 20 and leave them unticked.
    ImportDetailEx.SetFilter(QString());
    ImportDetailEx.SetFiltered(false);
    if (!ImportDetailEx.Active() || !ImportDetailEx.FindField(Tick)) return;
    // Counted again from zero, as every row's tick is rewritten below.
    m_selectedCount = 0;
    for (ImportDetailEx.First(); !ImportDetailEx.Eof(); ImportDetailEx.Next()) {
        const bool ticked = operation != AllOperations &&
                            ImportDetailEx.FieldByName(QStringLiteral("DrawWorkingProNo")).AsString().trimmed() == operation;
        ImportDetailEx.Edit();
        ImportDetailEx.FieldByName(Tick).SetValue(ticked);
        ImportDetailEx.Post();
        if (ticked) ++m_selectedCount;
    }
    if (operation != AllOperations) {
        ImportDetailEx.SetFilter(QStringLiteral("DrawWorkingProNo = ") + sql::quotedLiteral(operation));
        ImportDetailEx.SetFiltered(true);
    }
    ImportDetailEx.First();
    // Asked last, once the ticks and their count match the new choice.
    ActionImport->setEnabled(ImportAllowed());
}

void TTEC001ImportDlg::Import()
{
    if (ChosenOperation() == AllOperations) {
        MessageBox(this, QStringLiteral("请选择具体可领料工序！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TSourceBillImportDlg::Import();
}

void TTEC001ImportDlg::DoImportMaster()
{
    TSourceBillImportDlg::DoImportMaster();
    if (!TargetMaster) return;
    // A dataset in browse state takes no field values, so it is put into edit first; one already
    // being entered is left in its state.
    if (TargetMaster->State() == dsBrowse) TargetMaster->Edit();
    // The operation is in neither master field list, so it is written here; the form's sets box
    // later looks up rations by it.
    TargetMaster->FieldByName(QStringLiteral("DrawWorkingProNo")).SetValue(ChosenOperation());
}

} // namespace orvia::modules::production
