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
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074_2_QUERY")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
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

namespace {

const char* const PlanStates[] = {"全部", "未计划", "已计划"};
const char* const ExamineStates[] = {"全部", "已审批", "未审批"};

template <size_t N>
QComboBox* stateChoice(QFormLayout& rows, const QString& caption, const QString& name, const char* const (&items)[N])
{
    auto* choice = new QComboBox(rows.parentWidget());
    choice->setObjectName(name);
    for (const char* item : items) choice->addItem(QString::fromUtf8(item));
    rows.addRow(caption, choice);
    return choice;
}

} // namespace

TTBA010Form::TTBA010Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA010Form"));
    setWindowTitle(QStringLiteral("商品请购单"));
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = AddTextRow(*query, QStringLiteral("请购单号:"), QStringLiteral("QBlNoEdit"));
    const TDayRangeEdits days = AddDayRangeRow(*query, QStringLiteral("请购日期:"), QStringLiteral("QOperationDtSP"),
                                               QStringLiteral("QOperationDtCP"), DataModule() ? &DataModule()->DBConn : nullptr);
    m_qFrom = days.from;
    m_qTo = days.to;
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qPlanState = stateChoice(*query, QStringLiteral("计划状态:"), QStringLiteral("QPlanStateCmB"), PlanStates);
    m_qExamineState = stateChoice(*query, QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), ExamineStates);

    // The list's own narrowing, above it.
    auto* filters = new QFrame(this);
    filters->setObjectName(QStringLiteral("panListStates"));
    auto* filterRows = new QFormLayout(filters);
    m_planState = stateChoice(*filterRows, QStringLiteral("计划状态:"), QStringLiteral("PlanStateCmB"), PlanStates);
    m_examineState = stateChoice(*filterRows, QStringLiteral("审批状态:"), QStringLiteral("QSPRGroup"), ExamineStates);
    if (auto* box = ResultGrid() && ResultGrid()->parentWidget() ? qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout()) : nullptr)
        box->insertWidget(0, filters);
    for (QComboBox* choice : {m_planState, m_examineState})
        connect(choice, &QComboBox::currentIndexChanged, this, [this] { RefreshFilterState(); });

    // "期望到货日期:" on the requisition, bound to no field.
    m_expected = new TDateEdit(panSingleTable());
    m_expected->setObjectName(QStringLiteral("ExpecArriveDtPicker"));
    m_expected->setDate(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date());
    m_expectedShown = m_expected->date();
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("期望到货日期:"), m_expected);
    connect(m_expected, &QAbstractSpinBox::editingFinished, this, [this] { ExpectedDateLeft(); });
    ActionList()->addAction(QStringLiteral("ActSetPrdName"), QStringLiteral("确定商品名称"))->OnExecute = [this](TAction*) {
        SetFormalNames();
    };
}

void TTBA010Form::SetFormalNames()
{
    if (!DataModule()) return;
    if (!m_nameDialog) m_nameDialog = new TTBA010_KForm(DataModule()->DBConn, this);
    m_nameDialog->Open();
    const int answer = runNameDialog ? runNameDialog(*m_nameDialog) : m_nameDialog->ShowModal();
    if (answer == mrOk) QueryWithRights();
}

TTBA010Form::~TTBA010Form()
{
    m_lineLinks.clear();
    m_listFilter = {};
}

void TTBA010Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    FillNewOperatorBill(*this, datasetMaster, Kind);
}

void TTBA010Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo"), QStringLiteral("MainMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
    // A new line belongs to the requisition; a product chosen is wanted once unless said otherwise.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& product) {
        if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
        if (product.AsString().trimmed().isEmpty()) return;
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
        // ... by the day the requisition wants its goods.
        if (m_expected && !m_expected->isEmpty())
            datasetDetail.FieldByName(QStringLiteral("ExpecArriveDt")).SetValue(Variant(DateTime::fromQDate(m_expected->date())));
    }));
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& lines) {
        for (const char* field : {"BlKindNo", "BlNo"})
            lines.FieldByName(QString::fromLatin1(field)).SetValue(datasetMaster.FieldByName(QString::fromLatin1(field)).Value());
    });
}

void TTBA010Form::FormShow()
{
    // After the framework's quick filter, whose rule takes every row it does not refuse.
    m_listFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        const auto passes = [&row](const QComboBox* choice, const char* field) {
            const TField* f = row.FindField(QString::fromLatin1(field));
            return choice->currentIndex() <= 0 || (f && !f->IsNull() && f->AsInteger() == choice->currentIndex() - 1);
        };
        accept = accept && passes(m_planState, "PlanStateNo") && passes(m_examineState, "ExamineStateNo");
    });
    TvqQueryInputForm::FormShow();
}

void TTBA010Form::ExpectedDateLeft()
{
    const QDate day = m_expected->isEmpty() ? QDate() : m_expected->date();
    if (day == m_expectedShown || !day.isValid()) return;
    const TField& asked = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    if (!asked.IsNull() && day < asked.AsDateTime().toQDateTime().date()) {
        MessageBox(this, QStringLiteral("期望到货日期应该比请购日期大"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        m_expected->setDate(m_expectedShown);
        return;
    }
    m_expectedShown = day;
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    if (MessageBox(this,
                   QStringLiteral("是否将商品明细中的 '期望到货日期' 全部改为 '%1' ？").arg(day.toString(QStringLiteral("yyyy-MM-dd"))),
                   QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("ExpecArriveDt")).SetValue(Variant(DateTime::fromQDate(day)));
        datasetDetail.Post();
    }
}

bool TTBA010Form::taken(const QString& refusal)
{
    if (!DataModule() || !datasetMaster.Active() || datasetMaster.IsEmpty()) return false;
    // Read as stored: a plan made from it since the list was read counts too.
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT COUNT(*) FROM TBA010 M WHERE M.BlKindNo = :Kind AND M.BlNo = :BlNo AND "
                                              "(COALESCE(M.ShiftOutBlNo, '') <> '' OR EXISTS (SELECT 1 FROM TBA019 L WHERE "
                                              "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo))"),
                               {{QStringLiteral("Kind"), Kind}, {QStringLiteral("BlNo"), datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString()}});
    if (row->Fields(0).AsInteger() == 0) return false;
    MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool TTBA010Form::FormEditBefore()
{
    if (taken(QStringLiteral("该商品请购单已被转出,不能修改"))) return false;
    return TvqQueryInputForm::FormEditBefore();
}

bool TTBA010Form::FormDeleteBefore()
{
    if (taken(QStringLiteral("该商品请购单已被转出,不能删除"))) return false;
    return TvqQueryInputForm::FormDeleteBefore();
}

QString TTBA010Form::GetDefaultQueryCondition() const
{
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = 'TBA010'");
}

TSqlCondition TTBA010Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString number = m_qBlNo->text().trimmed(); !number.isEmpty()) {
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    if (const int plan = m_qPlanState->currentIndex(); plan > 0) c.sql(QStringLiteral(" AND PlanStateNo = ")).value(Variant(plan - 1));
    if (const int examined = m_qExamineState->currentIndex(); examined > 0)
        c.sql(QStringLiteral(" AND ExamineStateNo = ")).value(Variant(examined - 1));
    if (const QString memo = m_qMemo->text().trimmed(); !memo.isEmpty()) {
        // The memo of the requisition or of one of its lines.
        c.sql(QStringLiteral(" AND ("));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral(" OR BlNo IN (SELECT BlNo FROM TBA011 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(" AND "));
        AddLikeTerm(c, QStringLiteral("Memo"), memo);
        c.sql(QStringLiteral("))"));
    }
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

} // namespace orvia::modules::purchasing
