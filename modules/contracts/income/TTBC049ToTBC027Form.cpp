/*
 * Lists contract service lines in a read-only grid and turns the chosen open one into a new
 * service-income bill. RefreshList loads the rows, the two check boxes filter them through
 * OnFilterRecord, and RenumberRows numbers what passes. CreateBill reads the contract and the line
 * again from the database, fills the bill window and dates it. A saved bill comes back as an event
 * that runs RefreshList, so amounts left and row colours follow. PayState, computed in the query,
 * decides the colour, the filter and whether a bill may be made.
 */
#include "modules/contracts/income/TTBC049ToTBC027Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The fixed income's service lines of approved, active sales contracts, with what is left of each to bill;
// a line is billed once neither quantity nor amount is left.
const char* const Lines =
    "SELECT V.BlKindNo, V.BlNo, V.RowNo, V.RowMark, C.ExteriorUnitNo, C.CAUnitNm, V.ServiceChargeNo, V.ServiceChargeName, V.MeasUnitNo, "
    "V.MeasUnitNm AS MeasUnitName, V.Num, V.Price, V.TxSum, V.Taxrate, V.UnTxSum, V.Tax, V.AddupTurnNum, V.UnShiftNum, V.AddupTurnTxSum, "
    "V.UnShiftTxSum, V.OperationDt, V.PayDt, CASE WHEN V.UnShiftNum > 0 OR V.UnShiftTxSum > 0 THEN 0 ELSE 1 END AS PayState "
    "FROM VBC049 V INNER JOIN TBC049 L ON L.ID = V.ID "
    "INNER JOIN VBC046_Base C ON C.BlKindNo = V.BlKindNo AND C.BlNo = V.BlNo "
    "WHERE V.BlKindNo = 'TBC046_3' AND COALESCE(V.ServiceChargeNo, '') <> '' AND COALESCE(L.OriginTableName, '') = 'TBF005' "
    "AND C.BlActStateNo = 'Active' AND C.BlProcStateNo = 'REA'";

// Used as a set of names to show, not as an order. The other columns, such as BlNo, RowMark and
// PayState, are hidden but still read by the code here.
const char* const Shown = "RowNo,CAUnitNm,ServiceChargeName,MeasUnitName,Num,Price,TxSum,OperationDt,PayDt";

// The controls the user still fills in the bill: its department, staff, day, business type, batch and memo,
// and the quantity and price of its line.
QString openControls(TvqBaseInputForm& form)
{
    QStringList open;
    // A master control the bill does not have is skipped. The line's columns are named through
    // their grid: a grid called G adds G.Num and G.Price to the comma-separated result.
    for (const char* name : {"DeptNo", "EmpNo", "OperationDt", "OperationTypeNo", "Batch", "Memo"})
        if (QWidget* control = form.MasterControl(field(name))) open << control->objectName();
    if (TDBGrid* grid = form.DetailGrid())
        for (const char* column : {"Num", "Price"}) open << grid->objectName() + u'.' + field(column);
    return open.join(u',');
}

} // namespace

QColor TTBC049ToTBC027Form::BilledColour() { return QColor(0xC9, 0xDE, 0xF5); }

TTBC049ToTBC027Form::TTBC049ToTBC027Form(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TBC049ToTBC027Form"));
    setWindowTitle(QStringLiteral("生成服务收入单"));
    // In batch mode a posted row stays in the local rowset until a batch update is asked for.
    // RenumberRows relies on this, as it posts a new RowNo to each row it visits.
    datasetResult.SetLockType(ltBatchOptimistic);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* bar = new QHBoxLayout;
    alCreate = new QCheckBox(QStringLiteral("已生成"), ClientArea());
    alCreate->setObjectName(QStringLiteral("alCreate"));
    UnCreate = new QCheckBox(QStringLiteral("未生成"), ClientArea());
    UnCreate->setObjectName(QStringLiteral("UnCreate"));
    for (QCheckBox* box : {alCreate, UnCreate}) {
        box->setChecked(true);
        bar->addWidget(box);
        // The clicked signal comes from a click and not from setChecked, so code that changes a
        // box must refilter by itself.
        connect(box, &QCheckBox::clicked, this, [this] { filterChanged(); });
    }
    bar->addWidget(new QLabel(QStringLiteral("记录数:"), ClientArea()));
    LabelCount = new QLabel(QStringLiteral("0"), ClientArea());
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    bar->addWidget(LabelCount);
    bar->addStretch();
    layout->addLayout(bar);
    m_panFilter = new QWidget(ClientArea());
    m_panFilter->setObjectName(QStringLiteral("panFilter"));
    layout->addWidget(m_panFilter);
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetResult);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetDataSource(m_source);
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    gridResult->SetFooterRowCount(1);
    // The state is read by the painted row's index, not from the current record, so painting does
    // not move the cursor. A negative row and a closed dataset keep their normal look.
    gridResult->OnGetCellParams = [this](TCellParams& cell) {
        if (!datasetResult.Active() || cell.row < 0) return;
        const TField* state = datasetResult.FindField(field("PayState"));
        if (state && datasetResult.ValueAt(cell.row, state->Index()).toInt() == 1) cell.background = BilledColour();
    };
    layout->addWidget(gridResult);
    m_fit = new TGridColumnAutoFit(gridResult);
    m_footer = std::make_unique<TVQGridEhFooter>(gridResult);
    m_footer->AddFields(field("RowNo"), fvtStaticText);
    m_footer->AddFields(field("TxSum"), fvtSum);

    m_filterLink = datasetResult.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) {
        // Both boxes alike: every line; else the billed or the open ones.
        if (alCreate->isChecked() == UnCreate->isChecked()) return;
        const bool billed = rows.FieldByName(field("PayState")).AsInteger() == 1;
        // With just alCreate ticked, lines with PayState 1 pass; with just UnCreate ticked, the
        // others do.
        accept = alCreate->isChecked() ? billed : !billed;
    });
    // MayCreate looks at the current row, so the button has to be set again on each move. The
    // action is assigned below, before anything opens the dataset.
    m_scrollLink = datasetResult.AfterScroll.connect([this](TDataSet&) { ActCreateTBC027->setEnabled(MayCreate()); });

    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    ActCreateTBC027 = AddActionButton(*m_actions, QStringLiteral("ActCreateTBC027"), QStringLiteral("生成服务收入单"),
                                      QStringLiteral("生成服务收入单"), [this] { CreateBill(); });
    ActFilter = AddActionButton(*m_actions, QStringLiteral("ActFilter"), QStringLiteral("过滤"), QStringLiteral("过滤"), [this] {
        // The filter bar exists from the first RefreshList on; until then the action does nothing.
        // The panel is loaded again only when the dialog returns true.
        if (m_filterBar && m_filterBar->ShowFilterSetDialog()) LoadContainerUI(m_panFilter);
    });
    ActClose = AddActionButton(*m_actions, QStringLiteral("ActClose"), QStringLiteral("退出"), QStringLiteral("退出"), [this] {
        // A modal run needs a result to end; otherwise hiding is enough. The object stays alive
        // with its list and its bill window.
        if (isModalRunning()) setModalResult(mrCancel);
        hide();
    });
    ActCreateTBC027->setEnabled(false);
    resize(860, 520);
}

// Defined here and not in the header, because the unique_ptr members need the complete types,
// which the header only declares forward.
TTBC049ToTBC027Form::~TTBC049ToTBC027Form() = default;

void TTBC049ToTBC027Form::RefreshList()
{
    if (!DataModule()) return;
    // The current line is remembered by contract number and row mark, since closing the dataset
    // loses the position. The contract kind is fixed by the query and need not be part of the key.
    // Both stay null on the first load or when the list was empty.
    Variant no, mark;
    if (datasetResult.Active() && !datasetResult.IsEmpty()) {
        no = datasetResult.FieldByName(field("BlNo")).Value();
        mark = datasetResult.FieldByName(field("RowMark")).Value();
    }
    datasetResult.Close();
    OpenSqlCondition(datasetResult, DataModule()->DBConn,
                     TSqlCondition().sql(QString::fromLatin1(Lines)).sql(QStringLiteral(" ORDER BY C.CAUnitNm, V.ServiceChargeName, V.BlNo, V.RowNo")));
    const QStringList shown = field(Shown).split(u',');
    for (int i = 0; i < datasetResult.FieldCount(); ++i) {
        TField& f = datasetResult.Fields(i);
        f.SetVisible(shown.contains(f.FieldName()));
    }
    SetDisplayLabels(datasetResult, QStringLiteral("VBC049"));
    m_footer->ShowFooter();
    m_footer->SetFooterText(field("RowNo"), QStringLiteral("合计:"));
    m_footer->ApplyFooterTypes();
    // Built once and kept over later refreshes. It is bound to the login and the grid, so it has
    // to wait for the data module. After filtering through it the rows are numbered again.
    if (!m_filterBar) {
        m_filterBar = std::make_unique<TFilterBuilder>(QString::number(DataModule()->LoginInfo.LoginID), &DataModule()->DBConn, gridResult,
                                                       objectName());
        m_filterBar->BuildOnPanel(m_panFilter, 0);
        m_filterBar->OnFiltered = [this] { RenumberRows(); };
    }
    // The order matters: the filter goes on first so that the numbers and the count cover the rows
    // let through, and Locate comes after the renumbering, which moves the cursor itself.
    datasetResult.SetFiltered(true);
    RenumberRows();
    if (!no.isNull()) datasetResult.Locate(QStringLiteral("BlNo;RowMark"), std::vector<Variant>{no, mark});
    m_fit->AutoFit();
    ActCreateTBC027->setEnabled(MayCreate());
}

// Numbers the rows in place from 1, replacing the contract's own RowNo in the local list. With the
// dataset closed it shows and returns 0.
int TTBC049ToTBC027Form::RenumberRows()
{
    int count = 0;
    if (datasetResult.Active()) {
        const int at = datasetResult.RecNo();
        // Keeps the grid from following each step of the loop; it needs the matching
        // EnableControls below.
        datasetResult.DisableControls();
        for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) {
            datasetResult.Edit();
            datasetResult.FieldByName(field("RowNo")).SetValue(Variant(++count));
            datasetResult.Post();
        }
        // The old position is kept only if it still exists: record 5 of a list now holding 3 rows
        // falls back to the first.
        if (at > 0 && at <= count) datasetResult.SetRecNo(at);
        else datasetResult.First();
        datasetResult.EnableControls();
    }
    LabelCount->setText(QString::number(count));
    return count;
}

void TTBC049ToTBC027Form::filterChanged()
{
    if (!datasetResult.Active()) return;
    // The dataset does not know that the boxes changed. Switching the filter off and on makes it
    // ask OnFilterRecord again for its rows.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    RenumberRows();
    ActCreateTBC027->setEnabled(MayCreate());
}

bool TTBC049ToTBC027Form::MayCreate() const
{
    // The order of the tests matters, as PayState can be read only from an open dataset with a
    // current row.
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(field("PayState")).AsInteger() != 1;
}

void TTBC049ToTBC027Form::CreateBill()
{
    // Checked here as well as on the button, because the method is public and can be called
    // without the action.
    if (!DataModule() || !MayCreate()) return;
    WaitBoxScope wait(QStringLiteral("正在生成数据,请稍侯......"));
    // The bill window is made hidden on the first use and then reused. If the class does not yield
    // a TvqBaseInputForm, m_bill stays empty and the next call tries again. The listener is
    // registered along with the making, so a reused window is not registered twice.
    if (!m_bill) {
        m_bill.reset(qobject_cast<TvqBaseInputForm*>(CreateObjectForm(GetBillClass(QStringLiteral("TBC003_4")), QStringLiteral("TBC003_4"), ShowHidden)));
        if (!m_bill) return;
        if (auto* listened = qobject_cast<TvqQueryInputForm*>(m_bill.get())) listened->AddListenerForm(QStringLiteral("FTBF005ViewForm"), this);
    }
    if (prepareBillForm) prepareBillForm(*m_bill);
    TADOConnection& conn = DataModule()->DBConn;
    const Variant no = datasetResult.FieldByName(field("BlNo")).Value();
    const Variant mark = datasetResult.FieldByName(field("RowMark")).Value();
    auto contract = bills::openRows(conn, QStringLiteral("SELECT * FROM TBC046 WHERE BlKindNo = 'TBC046_3' AND BlNo = :No"), {{QStringLiteral("No"), no}});
    // The line as it stands now, not as the list last read it.
    auto line = bills::openRows(conn, QString::fromLatin1(Lines) + QStringLiteral(" AND V.BlNo = :No AND V.RowMark = :Mark"),
                                {{QStringLiteral("No"), no}, {QStringLiteral("Mark"), mark}});
    // The line can have been billed, or its contract can have left the approved and active state,
    // since the list was read. Then no bill is begun and the list is read again to show it.
    if (contract->IsEmpty() || line->IsEmpty() || line->FieldByName(field("PayState")).AsInteger() == 1) {
        RefreshList();
        return;
    }
    // Each map pairs a bill field with its source field, the contract filling the master and the
    // line the detail. Quantity and amount come from what is left: a line of 12 with UnShiftNum 8
    // opens a bill for 8.
    m_bill->AppendFromDataSets(
        {contract.get(), line.get()}, {&m_bill->datasetMaster, &m_bill->datasetDetail},
        {QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,CAUnitNo=ExteriorUnitNo,"
                        "ContractNo=ContractNo"),
         QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBlNo=BlNo,ShiftToBlRowMark=RowMark,ServiceChargeNo=ServiceChargeNo,MainMeasUnitNo=MeasUnitNo,"
                        "Num=UnShiftNum,TxSum=UnShiftTxSum,Taxrate=Taxrate")},
        openControls(*m_bill));
    // Without a bill in append state there is no new master row to date, so the fields below must
    // not be touched.
    if (m_bill->GetFormState() != FormStates::Append) return;
    // Dated as the line; due as many days later as the line is.
    TDataSet& master = m_bill->datasetMaster;
    // Fields can be set only in an edit or insert state, so a row already posted by the filling is
    // reopened.
    if (master.State() == dsBrowse) master.Edit();
    const TField& day = line->FieldByName(field("OperationDt"));
    if (!day.IsNull()) {
        master.FieldByName(field("OperationDt")).SetValue(day.Value());
        const TField& due = line->FieldByName(field("PayDt"));
        // Whole days between the two dates, times of day left out: a line of 1 March payable on 6
        // March gives 5. A pay date before the line's date gives a negative number. If either date
        // is null, AccountDt keeps the value it had.
        if (!due.IsNull())
            master.FieldByName(field("AccountDt"))
                .SetValue(Variant(int(day.AsDateTime().toQDateTime().date().daysTo(due.AsDateTime().toQDateTime().date()))));
    }
    master.Post();
}

bool TTBC049ToTBC027Form::event(QEvent* e)
{
    // A bill was saved: its line shows what is left of it now.
    if (e->type() == TBillSavedEvent::EventType) {
        // Returning true ends the handling of this event; all others go on to the base class.
        // RefreshList finds the chosen line again by its key.
        RefreshList();
        return true;
    }
    return TvqDialog::event(e);
}

} // namespace orvia::modules::contracts
