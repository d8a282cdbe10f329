/*
 * Runs the production order form: entry of orders, a query panel, a filtered result list and a
 * grid with the materials of the current order. The panel's choices become SQL in
 * GetStartCondition, while the strip above the list narrows the rows already read through
 * FilterRecord; DoAtBeforeQueryPost copies the panel's choices to the strip so that the two agree.
 * Scrolling the result list reloads the materials and the make-or-outsource radio pair. That pair
 * is not bound to the dataset: showMark reads it from a row and BeforePost writes it back. Three
 * further actions open dialogs for the chosen orders.
 */
#include "modules/production/orders/TTEB001Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/bills/BillSql.h"
#include "modules/production/orders/TTEB001Rule.h"
#include "modules/production/orders/TTEB001MaterialForm.h"
#include "modules/production/orders/TTEB001_KForm.h"
#include "modules/production/orders/TTEB001_MForm.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "modules/production/common/TQueryPanelRows.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The row of a form layout that holds the button, shown or hidden with its caption.
void showRowOf(QFormLayout& rows, QAbstractButton* button, bool shown)
{
    // The button must be a direct item of the layout in the row's field cell, as indexOf does not
    // look into nested layouts. If no row matches, nothing changes.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (QLayoutItem* item = rows.itemAt(r, QFormLayout::FieldRole); item && item->layout() && item->layout()->indexOf(button) >= 0) {
            rows.setRowVisible(r, shown);
            return;
        }
}

} // namespace

TBillFormDescriptor TTEB001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTEB001Rule::Kind();
    d.Master = {field("TEB001"), QStringLiteral("SELECT * FROM TEB001"),
                QStringLiteral("BlKindNo,BlNo,ComNo,DeptNo,OrderOperationTypeNo,OrderDt,CompleteTime,RecDt,RecManNo,AuditDt,AuditManNo,Memo,"
                               "BlProcStateNo,BlActStateNo,ShiftToBlKindNo,ShiftToBlNo,CloseManNo,CloseTime,ConsignExteriorMark"),
                field("BlNo")};
    // RowMark is stored with each line but has no grid column; the materials refer to their order
    // line by it.
    d.Detail = {field("TEB002"), QStringLiteral("SELECT * FROM TEB002"), QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,Num,Exp"),
                field("RowNo")};
    // The view supplies the scheduling state PCState, which the list filter and the query
    // condition use and the master's field list does not contain.
    d.Result = {field("VEB001"), QStringLiteral("SELECT * FROM VEB001"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("订单号"), true},
                     {field("OrderOperationTypeNo"), QStringLiteral("订单类型")},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("DeptNo"), QStringLiteral("部门")},
                     {field("OrderDt"), QStringLiteral("订单日期")},
                     {field("CompleteTime"), QStringLiteral("完工日期")},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单时间"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},          {field("DeptNo"), field("TAF066_1")},
                 {field("OrderOperationTypeNo"), field("TAF080")}, {field("RecManNo"), field("TAF074")},
                 {field("PrdWithinNo"), field("TAF068")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 180, TCellEditorKind::Auto, false, false, QStringLiteral("产品")},
                       {field("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {field("Exp"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("说明")}};
    d.QuantityFields = {field("Num")};
    d.Rule = RuleOf<TTEB001Rule>();
    d.PrintTemplate = TTEB001Rule::Kind();
    return d;
}

TTEB001Form::TTEB001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEB001Form"));
    setWindowTitle(QStringLiteral("生产订单"));
    m_materialSource.setDataSet(&MaterialDataSet);
    m_materialGrid = new TDBGrid(this);
    m_materialGrid->setObjectName(QStringLiteral("MaterialGrid"));
    m_materialGrid->SetDataSource(&m_materialSource);
    // The grid is for looking only; materials are changed through the dialogs behind the actions
    // below.
    m_materialGrid->SetReadOnly(true);
    // Below the order's lines, always in sight: what the lines take.
    if (auto* below = qobject_cast<QVBoxLayout*>(panDetail()->layout())) {
        below->addWidget(new QLabel(QStringLiteral("物料清单:"), panDetail()));
        below->addWidget(m_materialGrid);
    }
    ActionList()->addAction(QStringLiteral("ActQLMaterial"), QStringLiteral("物料处理"))->OnExecute = [this](TAction*) { ActQLMaterialExecute(); };
    ActionList()->addAction(QStringLiteral("ActMaintain"), QStringLiteral("维护"))->OnExecute = [this](TAction*) { ActMaintainExecute(); };
    ActionList()->addAction(QStringLiteral("ActView"), QStringLiteral("查看"))->OnExecute = [this](TAction*) { ActViewMaterialsExecute(); };
    // Each move in the result list queries the server for the materials of the new row, and sets
    // the radio pair from that same row.
    m_orderScroll = datasetResult.AfterScroll.connect([this](TDataSet&) {
        LoadMaterials();
        showMark(datasetResult);
    });
    CEMarkRadio = new QButtonGroup(this);
    CEMarkRadio->setObjectName(QStringLiteral("CEMarkRadio"));
    auto* marks = new QHBoxLayout;
    for (const char* text : {"自制订单", "委外订单"}) {
        auto* choice = new QRadioButton(QString::fromUtf8(text), panSingleTable());
        // The id is the number of buttons before the adding, so the first choice gets 0 and the
        // second 1. BeforePost and showMark rely on 1 meaning outsourced.
        CEMarkRadio->addButton(choice, CEMarkRadio->buttons().size());
        marks->addWidget(choice);
    }
    CEMarkRadio->button(0)->setChecked(true);
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QString(), marks);
    buildQueryPanel();
    buildListStates();
}

void TTEB001Form::buildListStates()
{
    QWidget* column = ResultGrid() ? ResultGrid()->parentWidget() : nullptr;
    auto* columnRows = column ? qobject_cast<QBoxLayout*>(column->layout()) : nullptr;
    // Without a result grid in a box layout there is no strip, and ListAuditState and its row stay
    // unset. The other methods test for that before they touch the strip.
    if (!columnRows) return;
    auto* strip = new QFrame(column);
    strip->setObjectName(QStringLiteral("panListStates"));
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto group = [this](QWidget* holder, QHBoxLayout* line, const char* name, const char* caption, std::initializer_list<const char*> texts) {
        auto* choices = new QButtonGroup(this);
        choices->setObjectName(QLatin1String(name));
        line->addWidget(new QLabel(QString::fromUtf8(caption), holder));
        for (const char* text : texts) {
            auto* choice = new QRadioButton(QString::fromUtf8(text), holder);
            // Ids follow the order of the texts from 0, and FilterRecord reads them by number, so
            // reordering the texts changes what each choice filters.
            choices->addButton(choice, int(choices->buttons().size()));
            line->addWidget(choice);
        }
        // Setting a button by code does not emit idClicked, so neither this default nor
        // DoAtBeforeQueryPost refreshes the filter; only clicks do.
        choices->button(0)->setChecked(true);
        // Each click narrows the rows read again; nothing is read from the server.
        connect(choices, &QButtonGroup::idClicked, this, [this] { RefreshFilterState(); });
        return choices;
    };
    // The approval caption and its buttons get a holder of their own, so that FormShow can hide
    // them together while the scheduling choices stay.
    m_listAuditRow = new QWidget(strip);
    auto* auditLine = new QHBoxLayout(m_listAuditRow);
    auditLine->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_listAuditRow);
    ListAuditState = group(m_listAuditRow, auditLine, "ListAuditState", "审批状态：", {"全部", "已审批", "未审批"});
    ListPrdState = group(strip, row, "ListPrdState", "排产状态：", {"全部", "全部排产", "部分排产", "未排产"});
    row->addStretch();
    // Index 0 puts the strip above the grid in the same column.
    columnRows->insertWidget(0, strip);
}

void TTEB001Form::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    // A row the base has refused stays refused, and rows of other datasets pass untouched.
    if (!accept || &ds != &datasetResult || !ListAuditState) return;
    if (const int audit = ListAuditState->checkedId(); audit > 0) {
        // The states STA and INS count as waiting for approval. A missing or empty state is not
        // among them, so it passes as approved.
        const TField* state = ds.FindField(field("BlProcStateNo"));
        const QString s = state ? state->AsString().trimmed().toUpper() : QString();
        const bool waiting = s == u"STA" || s == u"INS";
        accept = audit == 1 ? !waiting : waiting;
    }
    // Choices 1, 2 and 3 stand for the stored states 0, 1 and 2: the third button, partly
    // scheduled, has id 2 and keeps rows with PCState 1. A row without a state is shown only under
    // the first choice.
    if (const int scheduled = ListPrdState->checkedId(); accept && scheduled > 0) {
        const TField* state = ds.FindField(field("PCState"));
        accept = state && !state->IsNull() && state->AsInteger() == scheduled - 1;
    }
}

void TTEB001Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    // A query run from the panel shows the list as the panel chose it.
    if (!ListAuditState || GetFormState() != FormStates::QueryInput) return;
    // checkedId is -1 when no button is checked; max turns that into 0, so button() finds a
    // button. The panel and the strip list their texts in the same order, so the ids can be copied
    // across.
    ListAuditState->button(std::max(0, QAuditState->checkedId()))->setChecked(true);
    ListPrdState->button(std::max(0, OrderPrdStaGroup->checkedId()))->setChecked(true);
}

void TTEB001Form::buildQueryPanel()
{
    auto* panel = new TQueryPanelRows(*panQuery());
    QBlNoEdit = panel->edit("QBlNoEdit", "生产订单号:");
    QComNoCmb = panel->lookup("QComNoCmb", "TAF022", "公司:");
    QDeptLU = new TvqLookUpTreeView(panQuery());
    QDeptLU->setObjectName(QStringLiteral("QDeptLU"));
    QDeptLU->PathField = QStringLiteral("Nopath");
    panel->rows().addRow(QStringLiteral("部门:"), QDeptLU);
    // The tree source has no connection yet; FormShow sets it and loads the departments.
    m_departments = new TTreeSqlSource(this);
    QOrderTypeLU = panel->lookup("QOrderTypeLU", "TAF080_All", "订单类型:");
    // The lookup holds the types of other bill kinds too, so it is filtered to those of production
    // orders.
    QOrderTypeLU->setFilter(QStringLiteral("BlKindNo = 'TEB001'"));
    QOrderTypeLU->setFiltered(true);
    // The call fills the three members passed at its end, so the radio and both pickers can be
    // used from here on.
    panel->range("RadioOrderDt", "订单日期:", "QOrderDtSPicker", "QOrderDtEPicker", RadioOrderDt, QOrderDtSPicker, QOrderDtEPicker);
    panel->range("RadioComDt", "计划日期:", "QComDtSPicker", "QComDtEPicker", RadioComDt, QComDtSPicker, QComDtEPicker);
    panel->range("RadioRecDt", "制单日期:", "QRecDtSPicker", "QRecDtEPicker", RadioRecDt, QRecDtSPicker, QRecDtEPicker);
    QRecManNo = panel->lookup("QRecManNo", "TAF074_All", "制单人:");
    // GetStartCondition works with the position of each text in these lists, so the order here and
    // the cases there must be changed together.
    QAuditState = panel->choices("QAuditState", "审批状态:", {"全部", "已审批", "未审批"});
    OderCloseState = panel->choices("OderCloseState", "订单状态:", {"全部", "已关闭", "未关闭"});
    OrderPrdStaGroup = panel->choices("OrderPrdStaGroup", "排产状态:", {"全部", "全部排产", "部分排产", "未排产"});
    InDepotStaGroup = panel->choices("InDepotStaGroup", "成品入库状态:", {"全部", "全部入库", "部分入库", "未入库"});
    QPrdLU = panel->lookup("QPrdLU", "TAF068_BM_All", "产品:");
    QMemo = panel->edit("QMemo", "备注:");
    CEMarkRadioGroup = panel->choices("CEMarkRadioGroup", "委外标识:", {"全部", "自制", "委外"});
    // The made-date range from the first of this month to today, the other two cleared.
    const QDate today = BusinessClock::currentDate();
    // Opened on 17 May, the range runs from 1 May to 17 May.
    QRecDtSPicker->setDate(QDate(today.year(), today.month(), 1));
    QRecDtEPicker->setDate(today);
    RadioRecDt->setChecked(true);
}

void TTEB001Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // The connection is tested so that the tree is loaded at the first show only; later shows keep
    // it.
    if (DataModule() && !m_departments->Connection) {
        m_departments->Connection = &DataModule()->DBConn;
        SetLookupTreeSQL(*QDeptLU, *m_departments, QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"));
    }
    // Approval states mean nothing where the kind is never checked nor audited.
    if (DataModule() && m_listAuditRow) {
        // Read at every show, so a changed setting of the bill kind takes effect when the form is
        // shown again.
        const BillKindMarks marks = ReadBillKindMarks(TTEB001Rule::Kind(), &DataModule()->DBConn);
        const bool approved = marks.check || marks.audit;
        m_listAuditRow->setVisible(approved);
        if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) showRowOf(*rows, QAuditState->button(0), approved);
        if (!approved) {
            // Both hidden groups go back to the first choice; otherwise a choice the user can no
            // longer see would go on narrowing the list.
            ListAuditState->button(0)->setChecked(true);
            QAuditState->button(0)->setChecked(true);
        }
    }
}

TSqlCondition TTEB001Form::GetStartCondition() const
{
    // The condition is put together piece by piece from the controls, with typed values added
    // through value() and not pasted into the text. If an order number is typed, the method
    // returns before it reads the other controls.
    TSqlCondition c;
    // A typed number alone decides.
    if (const QString number = QBlNoEdit->text().trimmed(); !number.isEmpty())
        return c.sql(QStringLiteral("BlNo LIKE ")).value(LikeContainsPattern(number)).sql(QStringLiteral(" ESCAPE '\\' AND BlKindNo = 'TEB001'"));
    // An always true start lets each later part begin with AND, whichever of them is the first to
    // apply.
    c.sql(QStringLiteral("1=1"));
    // Adds nothing when the control is empty. Otherwise the comma-separated keys become one list
    // after the head, and the tail closes whatever bracket the head has opened.
    const auto chosen = [&c](const TvqLookUpComboBox2* combo, const QString& head, const QString& tail) {
        if (const QString keys = TQueryConditionBuilder::ControlValue(*combo); !keys.isEmpty())
            c.sql(head).valueList(keys.split(u',', Qt::SkipEmptyParts)).sql(tail);
    };
    chosen(QOrderTypeLU, QStringLiteral(" AND OrderOperationTypeNo IN "), {});
    chosen(QComNoCmb, QStringLiteral(" AND ComNo IN "), {});
    // A department stands for its sub-tree; the tree's condition compares the stored paths only.
    if (const QString departments = QDeptLU->GetCondition(); !departments.isEmpty())
        c.sql(QStringLiteral(" AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE %1)").arg(departments));
    // Each range runs from the first day at 00:00:00 to the end of the last day.
    const auto days = [&c](const char* column, const TDateEdit* from, const TDateEdit* to) {
        // Either end may be left open, and equal dates give a single day. Only an end before the
        // start is refused, and the exception stops the query from being built.
        if (!from->isEmpty() && !to->isEmpty() && to->date() < from->date())
            throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        if (!from->isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(from->date())));
        // The bound is midnight after the last day, and exclusive: a range ending on 31 May takes
        // everything before 1 June 00:00, however late in the day.
        if (!to->isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
    };
    // The radios beside the ranges are not read here; a range counts as soon as one of its pickers
    // holds a date, and several ranges apply together.
    days("OrderDt", QOrderDtSPicker, QOrderDtEPicker);
    days("CompleteTime", QComDtSPicker, QComDtEPicker);
    days("RecDt", QRecDtSPicker, QRecDtEPicker);
    chosen(QRecManNo, QStringLiteral(" AND RecManNo IN "), {});
    // The same split as in FilterRecord: STA and INS are the states still waiting, and the rest
    // count as approved.
    switch (QAuditState->checkedId()) {
    case 1: c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA', 'INS')")); break;
    case 2: c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')")); break;
    default: break;
    }
    // Closed orders are those in state Pause and open ones those in state Active; an order in
    // another state shows only under the first choice.
    switch (OderCloseState->checkedId()) {
    case 1: c.sql(QStringLiteral(" AND BlActStateNo = 'Pause'")); break;
    case 2: c.sql(QStringLiteral(" AND BlActStateNo = 'Active'")); break;
    default: break;
    }
    // The button ids run one ahead of the stored states, so id 3, not scheduled, asks for PCState
    // 2.
    if (const int scheduled = OrderPrdStaGroup->checkedId(); scheduled > 0) c.sql(QStringLiteral(" AND PCState = ")).value(Variant(scheduled - 1));
    // Received in full (0), in part (1) or not at all (-1), over the order's lines.
    if (const int received = InDepotStaGroup->checkedId(); received > 0)
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM (SELECT BlNo, CASE WHEN CPRKNum <= 0 THEN -1 WHEN CPRKNum >= Num THEN 0 ELSE 1 END AS "
                             "RKCheckNum FROM (SELECT BlNo, COALESCE(SUM(CPRKNum), 0) AS CPRKNum, COALESCE(SUM(Num), 0) AS Num FROM VEB002 "
                             "GROUP BY BlNo) T1) T2 WHERE RKCheckNum = "))
            .value(Variant(received == 1 ? 0 : received == 2 ? 1 : -1))
            .sql(QStringLiteral(")"));
    // An order matches if at least one of its lines has a chosen product. The head opens the
    // bracket of the subquery, which the tail closes.
    chosen(QPrdLU, QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TEB002 WHERE PrdWithinNo IN "), QStringLiteral(")"));
    if (const QString memo = QMemo->text().trimmed(); !memo.isEmpty())
        c.sql(QStringLiteral(" AND Memo LIKE ")).value(LikeContainsPattern(memo)).sql(QStringLiteral(" ESCAPE '\\'"));
    // Id 1 asks for orders made in-house, with the mark false, and id 2 for outsourced ones, with
    // the mark true.
    if (const int mark = CEMarkRadioGroup->checkedId(); mark > 0) c.sql(QStringLiteral(" AND ConsignExteriorMark = ")).value(Variant(mark == 2));
    return c;
}

TTEB001Form::~TTEB001Form()
{
    // Both handlers capture this form. Their connections are dropped before any member is
    // destroyed, so a dataset event during teardown cannot reach it.
    m_orderScroll = {};
    m_lineNew = {};
}

void TTEB001Form::LoadMaterials()
{
    if (!DataModule()) return;
    // With no current order the query still runs, with an empty number, so the grid keeps its
    // columns and captions.
    const QString billNo = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("BlNo")).AsString() : QString();
    // Closed first, because the command and its parameter are set anew for every order.
    MaterialDataSet.Close();
    MaterialDataSet.SetConnection(&DataModule()->DBConn);
    // The outer join keeps a material whose order line is not found, with LineRowNo left null.
    // Lines are matched by row mark, and their row number serves for display and sorting.
    MaterialDataSet.SetCommandText(QStringLiteral("SELECT M.RowNo, L.RowNo AS LineRowNo, M.PrdCode, M.PrdNm, M.SingleRationNum, M.Num, "
                                                  "M.WorkingProName, M.AssistMaterialMark, M.Memo FROM VEB007 M LEFT OUTER JOIN TEB002 L ON "
                                                  "L.BlNo = M.BlNo AND L.RowMark = M.OrderRowMark WHERE M.BlNo = :BlNo "
                                                  "ORDER BY L.RowNo, M.RowNo"));
    MaterialDataSet.Parameters().ParamByName(field("BlNo")).SetValue(Variant(billNo));
    MaterialDataSet.Open();
    // The captions are set after every opening, as they need the fields of the opened dataset.
    // LineRowNo is an alias of this query and not a column of VEB007, so it gets its caption by
    // hand.
    SetDisplayLabels(MaterialDataSet, field("VEB007"));
    MaterialDataSet.FieldByName(field("LineRowNo")).SetDisplayLabel(QStringLiteral("订单行号"));
}

void TTEB001Form::ActQLMaterialExecute()
{
    if (!DataModule()) return;
    QStringList orders = Marks().Keys();
    // Marked orders come first; the current row stands in only when none is marked.
    if (orders.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) orders << datasetResult.FieldByName(field("BlNo")).AsString();
    if (!m_browse) m_browse = new TTEB001_MForm(*DataModule(), this);
    // A text that is not empty is the reason the orders cannot be handled; it is shown, and the
    // dialog does not open.
    if (const QString refusal = m_browse->SetBills(orders, TTEB001_MForm::Orders); !refusal.isEmpty()) {
        MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_browse->Refresh();
    // runBrowse, when set, takes the place of the modal call, so the form can be driven without an
    // open dialog.
    if (runBrowse) runBrowse(*m_browse);
    else m_browse->ShowModal();
}

void TTEB001Form::ActMaintainExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_maintenance) m_maintenance = new TTEB001_KForm(*DataModule(), this);
    m_maintenance->OrderBlNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    // The dialog is kept between calls, so the product of an earlier opening is cleared and the
    // order alone decides what Prepare loads.
    m_maintenance->OrderPrdWithinNo.clear();
    m_maintenance->OpenedForProduct = false;
    m_maintenance->Prepare();
    if (runMaintenance) runMaintenance(*m_maintenance);
    else m_maintenance->ShowModal();
    // The materials may have changed in the dialog, and the list has not scrolled, so the grid is
    // reloaded by hand.
    LoadMaterials();
}

void TTEB001Form::ActViewMaterialsExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_materialQuery) m_materialQuery = new TTEB001MaterialForm(*DataModule(), this);
    // The order must be set before Prepare, since the dialog is reused and would otherwise still
    // hold the previous one.
    m_materialQuery->OrderBlNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    m_materialQuery->Prepare();
    if (runMaterialQuery) runMaterialQuery(*m_materialQuery);
    else m_materialQuery->ShowModal();
    LoadMaterials();
}

void TTEB001Form::showMark(TDataSet& rows)
{
    // An empty or closed dataset, a missing field and a false mark all lead to the first button,
    // so the pair never keeps the choice of another order.
    const TField* mark = rows.Active() && !rows.IsEmpty() ? rows.FindField(field("ConsignExteriorMark")) : nullptr;
    CEMarkRadio->button(mark && mark->AsBoolean() ? 1 : 0)->setChecked(true);
}

void TTEB001Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // In the edit state the pair follows the master record being edited and not the row of the
    // result list.
    if (state == FormStates::Edit) showMark(datasetMaster);
}

void TTEB001Form::BeforePost()
{
    TvqQueryInputForm::BeforePost();
    // The field can be written only in an editing state, so a master at rest in browse is put into
    // edit first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // This is where the user's choice in the radio pair reaches the record; without it, the mark
    // would stay as it was loaded or preset.
    datasetMaster.FieldByName(field("ConsignExteriorMark")).SetValue(Variant(CEMarkRadio->checkedId() == 1));
}

void TTEB001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One reading of the server's clock serves both dates below, so they cannot fall on different
    // days around midnight.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(field("BlKindNo")).SetValue(TTEB001Rule::Kind());
    // STA is one of the waiting states, so a new order counts as not approved in the query and in
    // the list filter.
    datasetMaster.FieldByName(field("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(field("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(field("RecDt")).SetValue(Variant(now));
    // The order date is cut to the day, while RecDt keeps the time.
    datasetMaster.FieldByName(field("OrderDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    datasetMaster.FieldByName(field("ConsignExteriorMark")).SetValue(Variant(0));
    // The pair may still show the order last looked at, so it is set back together with the field.
    CEMarkRadio->button(0)->setChecked(true);
    // The maker and the default type need the data module; without it they are left for entry.
    if (!DataModule()) return;
    datasetMaster.FieldByName(field("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    // The first order type of the kind.
    auto type = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND StopUseState = 1 ORDER BY OperationTypeCode"),
                                {{field("Kind"), TTEB001Rule::Kind()}});
    // When the kind has no usable type the field stays empty.
    if (!type->Eof()) datasetMaster.FieldByName(field("OrderOperationTypeNo")).SetValue(type->Fields(0).Value());
}

void TTEB001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetDetail) return;
    // The detail dataset can be opened again, so the old helpers go before new ones are made;
    // otherwise two sets would act on the same lines.
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // Assigning the connection replaces that of an earlier opening, so a new line is filled by one
    // handler. It copies the order's kind and number from the master as they stand at that moment.
    m_lineNew = datasetDetail.OnNewRecord.connect([this](TDataSet& lines) {
        for (const char* f : {"BlKindNo", "BlNo"}) lines.FieldByName(field(f)).SetValue(datasetMaster.FieldByName(field(f)).Value());
    });
}

} // namespace orvia::modules::production
