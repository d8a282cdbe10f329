/*
 * Lists and edits goods requisitions and moves their lines from temporary to formal product names.
 * Describe hands the base form its tables, edits, lookups, columns and rule; the code here adds
 * the expected-arrival picker and the behaviour of the lines. Opening the detail dataset rebuilds
 * the line helpers and event links, which give a line its keys, quantity and day and lock its
 * columns. The picker's day reaches a line when a product is chosen, or goes to all lines at once
 * in ExpectedDateLeft. SetFormalNames runs the naming dialog and queries again after OK.
 */
#include "modules/purchasing/requisitions/TTBA010Form.h"

#include "modules/purchasing/requisitions/TTBA010_KForm.h"
#include "platform/ui/Action.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/requisitions/TTBA010Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA010");

} // namespace

// Static, because the constructor passes the result to its base class before the form itself
// exists.
TBillFormDescriptor TTBA010Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    // A finished-goods request may carry the same number: the kind is part of every read.
    d.Master = {QStringLiteral("TBA010"), QStringLiteral("SELECT * FROM TBA010 WHERE BlKindNo = 'TBA010'"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,DeptNo,OperationEmpNo,RecManNo,RecDt,OperationTypeNo,BlProcStateNo,"
                               "BlActStateNo,ShiftOutBlKindNo,ShiftOutBlNo,Memo"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBA011"), QStringLiteral("SELECT * FROM TBA011 WHERE BlKindNo = 'TBA010'"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,Num,CTableRowMark,RationNum,PrdExp,"
                               "ExpecArriveDt,Memo,PrdTempName"),
                QStringLiteral("RowNo")};
    // The list's SELECT carries no kind, unlike the two above; the kind term is built by
    // GetQueryTemplateKind in TRequisitionBillForm.
    d.Result = {QStringLiteral("VBA010"), QStringLiteral("SELECT * FROM VBA010"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("请购单号"), true},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("请购部门")},
                     {QStringLiteral("OperationEmpNo"), QStringLiteral("请购人")},
                     {QStringLiteral("OperationDt"), QStringLiteral("请购日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ShiftOutBlNo"), QStringLiteral("采购计划单号"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单时间"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    // Master and line fields share this one list: PrdWithinNo and MainMeasUnitNo belong to the
    // lines, the others to the master.
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074_2_QUERY")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    // LockTemporaryName finds the MainMeasUnitNo and PrdTempName columns by these field names and
    // locks them at run time; under another name they would be passed over and stay open.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, false, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("PrdExp"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品描述")},
                       {QStringLiteral("ExpecArriveDt"), 90, TCellEditorKind::Date, false, false, QStringLiteral("期望到货日期")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")},
                       {QStringLiteral("PrdTempName"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("商品临时名称")}};
    d.QuantityFields = {QStringLiteral("Num")};
    d.Rule = RuleOf<TTBA010Rule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBA010Form::TTBA010Form(QWidget* parent)
    : TRequisitionBillForm(Describe(), {QStringLiteral("该商品请购单已被转出,不能修改"), QStringLiteral("该商品请购单已被转出,不能删除")}, parent)
{
    setObjectName(QStringLiteral("TBA010Form"));
    setWindowTitle(QStringLiteral("商品请购单"));
    // "期望到货日期:" on the requisition, bound to no field.
    m_expected = new TDateEdit(panSingleTable());
    m_expected->setObjectName(QStringLiteral("ExpecArriveDtPicker"));
    m_expected->setDate(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date());
    // The starting day counts as already accepted, so leaving the picker untouched asks nothing.
    m_expectedShown = m_expected->date();
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("期望到货日期:"), m_expected);
    // Qt sends editingFinished on Enter as well as on loss of focus, so one entry can arrive
    // twice; the comparison with m_expectedShown absorbs the second call.
    connect(m_expected, &QAbstractSpinBox::editingFinished, this, [this] { ExpectedDateLeft(); });
    ActionList()->addAction(QStringLiteral("ActSetPrdName"), QStringLiteral("确定商品名称"))->OnExecute = [this](TAction*) {
        SetFormalNames();
    };
}

void TTBA010Form::SetFormalNames()
{
    if (!DataModule()) return;
    // The dialog is made once, owned by the form and used again; Open reads the names afresh each
    // time.
    if (!m_nameDialog) m_nameDialog = new TTBA010_KForm(DataModule()->DBConn, this);
    m_nameDialog->Open();
    const int answer = runNameDialog ? runNameDialog(*m_nameDialog) : m_nameDialog->ShowModal();
    // Only OK can mean that stored lines changed; after a cancel the list is left as it stands.
    if (answer == mrOk) QueryWithRights();
}

TTBA010Form::~TTBA010Form()
{
    // These handlers call back into the form, so they are dropped while its members still exist.
    m_lineLinks.clear();
    m_lineScroll = {};
}

// Read-only belongs to the whole column, not to one cell, so the lock fits the current line only
// and has to be set again after a scroll, a new line or a change of product. A line with product
// P1 locks both columns; one whose product is blank or only spaces opens both.
void TTBA010Form::LockTemporaryName()
{
    if (!DetailGrid() || !datasetDetail.Active()) return;
    const bool named = !datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed().isEmpty();
    TDBGridColumns& columns = DetailGrid()->Columns();
    if (TColumn* name = columns.FindColumnByField(QStringLiteral("PrdTempName"))) name->SetReadOnly(named);
    if (TColumn* unit = columns.FindColumnByField(QStringLiteral("MainMeasUnitNo"))) unit->SetReadOnly(named);
}

void TTBA010Form::InitNewRecord()
{
    TRequisitionBillForm::InitNewRecord();
    FillNewOperatorBill(*this, datasetMaster, Kind);
}

void TTBA010Form::DataSetOpened(TDataSet& dataSet)
{
    TRequisitionBillForm::DataSetOpened(dataSet);
    // Other datasets are reported here too; the links below belong to the detail alone.
    if (&dataSet != &datasetDetail) return;
    // Opening the detail again comes through here again. The old links go first, otherwise one
    // change of product would run the handler twice.
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo"), QStringLiteral("MainMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
    // A new line belongs to the requisition; a product chosen is wanted once unless said otherwise.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& product) {
        // Acts only while the line is being edited or inserted, because it writes further fields
        // of the same line.
        if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
        // Comes before the blank check, so that clearing the product opens the temporary name and
        // the unit again; quantity and day then stay as they are.
        LockTemporaryName();
        if (product.AsString().trimmed().isEmpty()) return;
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        // A null or zero quantity becomes 1, while a 5 already typed stays 5. The day below is
        // treated differently: a filled picker overwrites the line's day, even one entered by
        // hand.
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
        // ... by the day the requisition wants its goods.
        if (m_expected && !m_expected->isEmpty())
            datasetDetail.FieldByName(QStringLiteral("ExpecArriveDt")).SetValue(Variant(DateTime::fromQDate(m_expected->date())));
    }));
    m_lineScroll = datasetDetail.AfterScroll.connect([this](TDataSet&) { LockTemporaryName(); });
    // A new line takes its kind and number from the master, which ties it to this requisition, so
    // the master must hold both before a line is added.
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& lines) {
        for (const char* field : {"BlKindNo", "BlNo"})
            lines.FieldByName(QString::fromLatin1(field)).SetValue(datasetMaster.FieldByName(QString::fromLatin1(field)).Value());
        LockTemporaryName();
    });
}

void TTBA010Form::ExpectedDateLeft()
{
    const QDate day = m_expected->isEmpty() ? QDate() : m_expected->date();
    // An emptied picker gives an invalid day and ends here, while m_expectedShown keeps the last
    // accepted day.
    if (day == m_expectedShown || !day.isValid()) return;
    const TField& asked = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    // Whole days are compared, and an unset request day lets any day pass. For a request of the
    // 10th, the 9th is refused and the picker goes back to the last accepted day, while the 10th
    // goes on.
    if (!asked.IsNull() && day < asked.AsDateTime().toQDateTime().date()) {
        MessageBox(this, QStringLiteral("期望到货日期应该比请购日期大"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        m_expected->setDate(m_expectedShown);
        return;
    }
    // Remembered before the question is put: focus moving to the message box can finish the
    // editing once more, and that call must find the day unchanged. The day stays whatever the
    // answer, for products chosen later.
    m_expectedShown = day;
    // Outside entry and editing the day is only remembered and no line is touched.
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // No is the default button, since Yes also overwrites days that were set line by line.
    if (MessageBox(this,
                   QStringLiteral("是否将商品明细中的 '期望到货日期' 全部改为 '%1' ？").arg(day.toString(QStringLiteral("yyyy-MM-dd"))),
                   QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // A line still being edited is posted first, so that its input is kept before First moves
    // away.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    // Each line is posted before Next leaves it. The loop ends behind the last line, not on the
    // line the user was on.
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("ExpecArriveDt")).SetValue(Variant(DateTime::fromQDate(day)));
        datasetDetail.Post();
    }
}

} // namespace orvia::modules::purchasing
