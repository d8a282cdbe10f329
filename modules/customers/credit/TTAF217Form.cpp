/*
 * Maintains the credit lines of customers, with the customers under control on the left and the
 * lines of the current one beside them. Scrolling CustDataSet calls SetUnitNo, which changes the
 * customer whose lines are shown; code that walks or reopens the list suspends that handler.
 * DoPost keeps a query in two forms, m_customerQuery for the customers and m_lineCondition for the
 * lines. Control flags are edited in the list's local copy, gathered in m_changedFlags and written
 * by ActOkSetExecute. Adding lines and granting or cancelling control run in dialogs, after which
 * the customers are loaded again.
 */
#include "modules/customers/credit/TTAF217Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/CreditRoutines.h"
#include "modules/customers/credit/TSetCustCredFrom.h"
#include "modules/customers/credit/TTAF217_1Form.h"
#include "modules/customers/rows/TUnitRowsRule.h"
#include "platform/db/Field.h"
#include "modules/customers/credit/TCreditDepartments.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/GridRoutines.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/WaitCursor.h"
#include "framework/forms/FormDataInterface.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTimer>
#include <optional>
#include <QLabel>
#include <QHash>
#include <QPushButton>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// One row per customer under control and state of its lines, with their totals; `lines` narrows the
// lines (a customer without such lines is then not listed), `names` the customers.
TSqlCondition customerList(const TSqlCondition& lines, const TSqlCondition& names)
{
    // StopUseState is part of the grouping, so a customer with lines in use and stopped lines
    // gives two rows, each with its own sums. A customer without lines gives one row with a null
    // state and zero sums, but only through the outer join of the unrestricted case.
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT U.IfCredStandingContl, U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, L.StopUseState AS CustUseState, "
                         "CAST(SUM(COALESCE(L.CredStandingSum, 0)) AS MONEY) AS CredStandingSum, CAST(SUM(COALESCE(L.AlUseSum, 0)) AS MONEY) AS AlUseSum, "
                         "CAST(SUM(COALESCE(L.UnUseSum, 0)) AS MONEY) AS UnUseSum FROM TAF071 U "));
    if (lines.isEmpty()) {
        c.sql(QStringLiteral("LEFT OUTER JOIN VAF217 L ON L.CustNo = U.CAUnitNo "));
    } else {
        c.sql(QStringLiteral("JOIN (SELECT * FROM VAF217 WHERE ")).statement(lines.Text(), lines.Params());
        c.sql(QStringLiteral(") L ON L.CustNo = U.CAUnitNo "));
    }
    c.sql(QStringLiteral("WHERE U.CAUnitTypeNo <> 2 AND U.IfCredStandingContl = 1 AND U.StopUseState = 1 "));
    // The brackets keep an OR inside the name condition from undoing the conditions before it.
    if (!names.isEmpty()) c.sql(QStringLiteral("AND (")).statement(names.Text(), names.Params()).sql(QStringLiteral(") "));
    c.sql(QStringLiteral("GROUP BY U.IfCredStandingContl, U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, L.StopUseState ORDER BY U.CAUnitNm"));
    return c;
}

// Ids run from 0 in the order of the texts, and the checkedId tests in this form depend on that
// order, with 0 as the unrestricted choice. The list needs at least one text, because button 0 is
// checked unconditionally. Only the group is returned; callers reach the row widget as the parent
// of button 0.
QButtonGroup* radioRow(QWidget* parent, const QString& name, std::initializer_list<const char*> texts)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    int id = 0;
    for (const char* text : texts) {
        auto* button = new QRadioButton(QString::fromUtf8(text), box);
        group->addButton(button, id++);
        row->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

// A QDateEdit cannot be empty, so its minimum date stands for "no date" and is shown as a blank.
// The special text is a space because Qt ignores an empty one. dateOf turns the minimum back into
// no value, so that day itself cannot be used as a bound.
QDateEdit* optionalDate(QWidget* parent, const QString& name)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumDate(QDate(1900, 1, 1));
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(edit->minimumDate());
    return edit;
}

std::optional<QDate> dateOf(const QDateEdit* edit)
{
    if (!edit || edit->date() == edit->minimumDate()) return std::nullopt;
    return edit->date();
}

QLineEdit* numberEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("请输入数字"));
    return edit;
}

} // namespace

TBillFormDescriptor TTAF217Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = CreditLineKind;
    d.KeyField = d.BillNoField = QStringLiteral("CredStandingNo");
    d.Master = {QStringLiteral("TAF217"), QStringLiteral("SELECT * FROM TAF217"),
                QStringLiteral("CredStandingNo,CredStandingTypeMark,CustNo,CredStandingSum,CredStandingPeriodLimit,VolidPeriod,"
                               "OperationDeptList,StopUseState,OperationCom"),
                QStringLiteral("CredStandingNo")};
    // The columns by name: the amounts the view computes keep their money type on every backend.
    d.Result = {QStringLiteral("VAF217"),
                QStringLiteral("SELECT ID, CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, VolidPeriod, "
                               "OperationDeptList, StopUseState, OperationCom, WorkoutManNo, AuditState, AuditMan, CredStandingType, "
                               "CredStandingPeriodLimitDay, Ifoverdue, IfoverdueState, AlUseSum, UnUseSum, CAUnitNm, ComNm, EmpNm, "
                               "AuditStateNm, StopUseStateNm, CAST(OperationDeptList AS VARCHAR(500)) AS DeptList FROM VAF217"),
                {},
                QStringLiteral("CredStandingNo")};
    d.Lookups = {{QStringLiteral("CustNo"), QStringLiteral("TAF071_2_Cred")}, {QStringLiteral("OperationCom"), QStringLiteral("TAF022_NAll")}};
    return d;
}

TTAF217Form::TTAF217Form(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("CustNo"), QStringLiteral("VAF217"),
                    {{"CredStandingType", "信誉类型"}, {"VolidPeriod", "有效期"}, {"CredStandingPeriodLimitDay", "信誉期限"},
                     {"AlUseSum", "已用金额"}, {"CredStandingSum", "信誉金额"}, {"UnUseSum", "未用金额"}, {"ComNm", "业务公司"},
                     {"DeptList", "业务部门"}, {"AuditStateNm", "审核状态"}, {"StopUseStateNm", "状态"}},
                    parent)
{
    setObjectName(QStringLiteral("TAF217Form"));
    setWindowTitle(QStringLiteral("信誉设置"));
    MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071_2_Cred"), QStringLiteral("客户"));
    MasterEdit(QStringLiteral("CredStandingSum"), QStringLiteral("信誉金额"));
    MasterEdit(QStringLiteral("VolidPeriod"), QStringLiteral("有效期"));
    MasterEdit(QStringLiteral("CredStandingPeriodLimit"), QStringLiteral("信誉期限"));
    // The departments are chosen, shown by their names.
    auto* depts = new QWidget(panSingleTable());
    auto* row = new QHBoxLayout(depts);
    row->setContentsMargins(0, 0, 0, 0);
    DeptListText = new QLineEdit(depts);
    DeptListText->setObjectName(QStringLiteral("DeptListText"));
    DeptListText->setReadOnly(true);
    row->addWidget(DeptListText, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), depts);
    choose->setObjectName(QStringLiteral("DeptListButton"));
    row->addWidget(choose);
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("业务部门"), depts);
    connect(choose, &QPushButton::clicked, this, [this] { DeptListCustomDlg(); });
    MasterLookup(QStringLiteral("OperationCom"), QStringLiteral("TAF022_NAll"), QStringLiteral("业务公司"));
    // The kind is chosen by its radio, written to the line before it is saved.
    auto* kinds = new QWidget(panSingleTable());
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    // The two radios have no link to the record. InitNewRecord and DoEdit set them, and BeforePost
    // writes the choice back.
    FixedRadio = new QRadioButton(QStringLiteral("固定信誉"), kinds);
    FixedRadio->setObjectName(QStringLiteral("FixedRadio"));
    TemporaryRadio = new QRadioButton(QStringLiteral("临时信誉"), kinds);
    TemporaryRadio->setObjectName(QStringLiteral("TemporaryRadio"));
    kindRow->addWidget(FixedRadio);
    kindRow->addWidget(TemporaryRadio);
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("信誉类型"), kinds);
    makeQueryPanel();

    // The customers left of the lines.
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) {
        auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
        sides->setObjectName(QStringLiteral("Splitter1"));
        auto* left = new QWidget(sides);
        left->setObjectName(QStringLiteral("Panel2"));
        // The customers never fold away entirely, and the splitter is drawn as two lines.
        left->setMinimumWidth(5);
        sides->setChildrenCollapsible(false);
        sides->setStyleSheet(QStringLiteral("QSplitter::handle { border-left: 1px solid #9bb1d6; border-right: 1px solid #9bb1d6; }"));
        auto* layout = new QVBoxLayout(left);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("授信客户"), left));
        makeCustomerBar(left);
        m_custSource.setDataSet(&CustDataSet);
        CustGrid = new TDBGrid(left);
        CustGrid->setObjectName(QStringLiteral("CustGrid"));
        CustGrid->SetDataSource(&m_custSource);
        layout->addWidget(CustGrid, 1);
        CustGrid->OnTitleClick = [this](TColumn& column) {
            if (column.FieldName() == u"IfCredStandingContl") ToggleAllControlFlags();
        };
        auto* outer = static_cast<QVBoxLayout*>(ClientArea()->layout());
        // The layout item that replaceWidget returns belongs to the caller and is deleted; the
        // splitter with the lines moves into the new one.
        delete outer->replaceWidget(split, sides);
        outer->setStretchFactor(sides, 1);
        sides->addWidget(left);
        sides->addWidget(split);
        sides->setSizes({300, 500});
    }
    // Each line shows the names of its departments.
    datasetResult.AfterOpen.add([this](TDataSet& lines) {
        if (!DataModule()) return;
        FillFromColumn(lines, QStringLiteral("DeptList"), QStringLiteral("OperationDeptList"),
                       [this](const QString& numbers) { return DepartmentNames(DataModule()->DBConn, numbers); });
    });
    // -1 stands for no customer, so an empty list also empties the lines. Moving between two rows
    // of one customer, one per state of the lines, leaves UnitNo alone and does not load the same
    // lines again.
    CustDataSet.AfterScroll.add([this](TDataSet& rows) {
        const QString unit = rows.Active() && !rows.IsEmpty() ? fieldText(rows, QStringLiteral("CAUnitNo")) : QStringLiteral("-1");
        if (unit != UnitNo) SetUnitNo(unit);
    });
    // The control flags are edited in the list's own copy (its changes wait for a batch never sent) and
    // written together by ActOkSet.
    CustDataSet.SetLockType(ltBatchOptimistic);
    // No query delivers this column. customersOpened gives it to TGridSelect as the field of the
    // check marks.
    CustDataSet.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    datasetResult.AfterScroll.add([this](TDataSet&) { linesScrolled(); });
    // A single-shot timer that each radio click starts afresh, so several quick clicks filter the
    // lines once, 100 ms after the last.
    m_linesTimer = new QTimer(this);
    m_linesTimer->setSingleShot(true);
    m_linesTimer->setInterval(100);
    connect(m_linesTimer, &QTimer::timeout, this, [this] {
        if (!datasetResult.Active()) return;
        ApplyResultFilter();
        RefreshFilterState();
    });
    // Starting the timer again puts off the reload of the customers, so triggers less than 200 ms
    // apart lead to one reload.
    m_custTimer = new QTimer(this);
    m_custTimer->setSingleShot(true);
    m_custTimer->setInterval(200);
    connect(m_custTimer, &QTimer::timeout, this, [this] { FilterCustomers(); });
    ActionList()->addAction(QStringLiteral("ActViewTBC003"), QStringLiteral("查看销货单"), 104)->OnExecute = [this](TAction*) { ActViewTBC003Execute(); };
    // A line's used amount opens its bills.
    auto* used = new TGridEhLink(ResultGrid());
    used->SetLinkFields(QStringLiteral(",AlUseSum,"));
    used->Mode = 2;
    used->OnLinkClick = [this](int, int, TColumn&) { ActViewTBC003Execute(); };
    ActionList()->addAction(QStringLiteral("ActEditContl"), QStringLiteral("授信控制"), 203)->OnExecute = [this](TAction*) { EditControlFlags(); };
    ActionList()->addAction(QStringLiteral("ActOkSet"), QStringLiteral("确定授信控制"), 203)->OnExecute = [this](TAction*) { ActOkSetExecute(); };
    ActionList()->addAction(QStringLiteral("ActCancelSet"), QStringLiteral("取消授信控制"), 203)->OnExecute =
        [this](TAction*) { ActCancelSetExecute(); };
    ActionList()->addAction(QStringLiteral("actPLAppend"), QStringLiteral("批量新增信誉金"), 201)->OnExecute =
        [this](TAction*) { actPLAppendExecute(); };
    ActionList()->addAction(QStringLiteral("ActSetCont"), QStringLiteral("添加授信客户"), 201)->OnExecute = [this](TAction*) { ActSetContExecute(); };
    ActionList()->addAction(QStringLiteral("actReSetCont"), QStringLiteral("取消授信客户"), 204)->OnExecute =
        [this](TAction*) { actReSetContExecute(); };
    ActionList()->addAction(QStringLiteral("ActionDyAudit"), QStringLiteral("审核"), 223)->OnExecute = [this](TAction*) { AuditCurrentLine(true); };
    ActionList()->addAction(QStringLiteral("ActCancelAudit"), QStringLiteral("取消审核"), 223)->OnExecute =
        [this](TAction*) { AuditCurrentLine(false); };
}

TTAF217Form::~TTAF217Form() = default;

// The order of the pairs matters. ActSetCont takes its visibility from actAppend before
// actReSetCont takes its own from ActSetCont; the other way round, actReSetCont would copy a state
// that is still to change.
void TTAF217Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    const std::pair<const char*, const char*> pairs[] = {
        {"actAppendButton", "actAppend"}, {"ActSetCont", "actAppend"}, {"actReSetCont", "ActSetCont"}, {"ActCancelAudit", "ActionDyAudit"}};
    for (const auto& [follower, leader] : pairs) {
        TAction* f = Action(QLatin1String(follower));
        TAction* l = Action(QLatin1String(leader));
        if (f && l) f->setVisible(l->isVisible());
    }
}

std::unique_ptr<TRule> TTAF217Form::CreateRule()
{
    return std::make_unique<TUnitRowsRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                           TUnitRowsColumns{QStringLiteral("TAF217"), QStringLiteral("CustNo"),
                                                         QStringLiteral("CredStandingTypeMark,CustNo,CredStandingSum,CredStandingPeriodLimit,VolidPeriod"),
                                                         CreditLineKind, {}, {}});
}

// Opens the customer list again under the query and the words of the filter box, then goes back to
// the customer that was current. Called after changes that can alter the totals, the flags or the
// membership of the list.
void TTAF217Form::RefreshCustomers()
{
    const QString current = CustDataSet.Active() && !CustDataSet.IsEmpty() ? fieldText(CustDataSet, QStringLiteral("CAUnitNo")) : QString();
    TSqlCondition names;
    if (CustFilter)
        if (const QStringList words = CustFilter->text().trimmed().split(u' ', Qt::SkipEmptyParts); !words.isEmpty()) {
            // Every word in the name, or every word in the code.
            for (const char* column : {"U.CAUnitNm", "U.CAUnitCode"}) {
                // An empty condition marks the first column. The words "ab cd" give (name has ab
                // AND name has cd) OR (code has ab AND code has cd), so a match split between name
                // and code does not count.
                names.sql(names.isEmpty() ? QStringLiteral("(") : QStringLiteral(") OR ("));
                for (int i = 0; i < words.size(); ++i) {
                    if (i > 0) names.sql(QStringLiteral(" AND "));
                    // The words travel as values. LikeContainsPattern and the ESCAPE clause must
                    // agree on the backslash, or a percent sign typed by the user would act as a
                    // wildcard.
                    names.sql(QLatin1String(column) + QStringLiteral(" LIKE ")).value(Variant(LikeContainsPattern(words[i]))).sql(QStringLiteral(" ESCAPE '\\'"));
                }
            }
            names.sql(QStringLiteral(")"));
        }
    {
        // Closing, opening and locating would each move the cursor and could switch the lines. The
        // handler sleeps for this block, and SetUnitNo is called once afterwards.
        auto still = CustDataSet.AfterScroll.suspend();
        CustDataSet.Close();
        OpenSqlCondition(CustDataSet, DataModule()->DBConn, customerList(m_customerQuery ? *m_customerQuery : TSqlCondition(), names));
        if (!current.isEmpty()) CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(current));
    }
    customersOpened();
    // Called even when the customer is the same as before, unlike in the scroll handler, so a
    // changed line condition can take effect. With no customers the unit becomes -1.
    SetUnitNo(CustDataSet.IsEmpty() ? QStringLiteral("-1") : fieldText(CustDataSet, QStringLiteral("CAUnitNo")));
}

// Runs after each opening by RefreshCustomers. Captions and visibility are set every time, whereas
// the check marks, the check-all box and the footer are created on the first call only. The flag
// column shows only while the control flags are being edited.
void TTAF217Form::customersOpened()
{
    SetDisplayLabels(CustDataSet, QStringLiteral("VAF217"));
    if (TField* f = CustDataSet.FindField(QStringLiteral("CAUnitNm"))) f->SetDisplayLabel(QStringLiteral("客户"));
    if (TField* f = CustDataSet.FindField(QStringLiteral("IfCredStandingContl"))) {
        f->SetDisplayLabel(GetPhrase(8067));
        f->SetVisible(m_editingFlags);
    }
    for (const char* hidden : {"CAUnitNo", "CustUseState"})
        if (TField* f = CustDataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    ShowColumnsAsFields(*CustGrid);
    if (!m_custSelect) {
        m_custSelect = std::make_unique<TGridSelect>(CustGrid, QStringLiteral("Mark"), QStringLiteral("CAUnitNo"));
        m_custSelect->Checkable = true;
        auto* all = new QCheckBox(CustGrid);
        all->setObjectName(QStringLiteral("chkVQIfCheckAll_1"));
        all->move(6, 5);
        all->show();
        connect(all, &QCheckBox::toggled, this, [this](bool on) {
            WaitCursor wait;
            if (on) m_custSelect->SelectAll();
            else m_custSelect->UnselectAll();
        });
        m_custFooter = std::make_unique<TVQGridEhFooter>(CustGrid);
        m_custFooter->AddFields(QStringLiteral("CAUnitNm"), fvtStaticText);
        m_custFooter->AddFields(QStringLiteral("CredStandingSum,AlUseSum,UnUseSum"), fvtSum);
    }
    // Looked up after ShowColumnsAsFields has arranged the columns, so the check marks end up in
    // front.
    if (TColumn* mark = CustGrid->Columns().FindColumnByField(QStringLiteral("Mark"))) {
        mark->SetVisible(true);
        mark->SetIndex(0);
    }
    m_custFooter->ShowFooter();
    m_custFooter->SetFooterText(QStringLiteral("CAUnitNm"), GetPhrase(8073));
    m_custFooter->ApplyFooterTypes();
}

// Reached from m_custTimer, so the data module is tested before the list is opened again.
void TTAF217Form::FilterCustomers()
{
    if (DataModule()) RefreshCustomers();
}

// The first showing loads the customers; later ones stop after the base call because m_shown is
// set. ShowAll comes before RefreshCustomers, so the lines are loaded under the wider choice.
void TTAF217Form::FormShow()
{
    TUnitRowsForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    // A customer's lines are listed in use and stopped alike.
    ShowAll();
    RefreshCustomers();
    if (HiddenAppendMode) {
        // Never seen: the batch dialog for the preset customers, then the form closes.
        setGeometry(-3000, 0, 0, 0);
        // Every customer, not only those under control: the caller puts them under it afterwards.
        if (auto* customer = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("CustNo"))))
            customer->setDispatchCode(QStringLiteral("TAF071_2"));
        // Returns only when the batch dialog has ended, so close follows the finished work. The
        // customers come from PresetCustNos when the caller filled it.
        actPLAppendExecute();
        close();
    }
}

void TTAF217Form::DataSetOpened(TDataSet& dataSet)
{
    TUnitRowsForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetResult) return;
    // Hidden columns are still read by code: AuditState decides which audit action is enabled,
    // CredStandingNo identifies the line, and OperationDeptList is the source of the department
    // names.
    for (const char* hidden : {"ID", "CredStandingNo", "CredStandingTypeMark", "CustNo", "CredStandingPeriodLimit", "OperationDeptList",
                               "StopUseState", "OperationCom", "WorkoutManNo", "AuditState", "AuditMan", "Ifoverdue", "IfoverdueState",
                               "CAUnitNm", "EmpNm"})
        if (TField* f = datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TTAF217Form::makeQueryPanel()
{
    QFrame* panel = panCondition();
    auto* form = new QFormLayout;
    // A layout that is already there must be a box layout, because the cast is not checked. The
    // form rows are then added below its contents instead of replacing them.
    if (panel->layout()) static_cast<QBoxLayout*>(panel->layout())->addLayout(form);
    else panel->setLayout(form);
    QCustNo = new TvqLookUpComboBox2(panel);
    QCustNo->setObjectName(QStringLiteral("QCustNo"));
    QCustNo->setDispatchCode(QStringLiteral("TAF071_2_Cred"));
    QCustNo->setDisplayNullText(QStringLiteral("  <全  部>"));
    form->addRow(QStringLiteral("客户:"), QCustNo);
    QTypeMark = radioRow(panel, QStringLiteral("QTypeMark"), {"全部", "固定", "临时"});
    form->addRow(QStringLiteral("信誉类型:"), QTypeMark->button(0)->parentWidget());
    // The two edits were created on the panel and move into a box of their own, so the pair and
    // the word between them take up one row of the form.
    const auto range = [&](const QString& caption, QWidget* from, QWidget* to) {
        auto* box = new QWidget(panel);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        from->setParent(box);
        to->setParent(box);
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("到"), box));
        row->addWidget(to);
        form->addRow(caption, box);
    };
    QVolidFrom = optionalDate(panel, QStringLiteral("QVolidFrom"));
    QVolidTo = optionalDate(panel, QStringLiteral("QVolidTo"));
    range(QStringLiteral("有效期:"), QVolidFrom, QVolidTo);
    QSumFrom = numberEdit(panel, QStringLiteral("QSumFrom"));
    QSumTo = numberEdit(panel, QStringLiteral("QSumTo"));
    range(QStringLiteral("信誉金额:"), QSumFrom, QSumTo);
    QPeriodFrom = numberEdit(panel, QStringLiteral("QPeriodFrom"));
    QPeriodTo = numberEdit(panel, QStringLiteral("QPeriodTo"));
    range(QStringLiteral("信誉期限:"), QPeriodFrom, QPeriodTo);
    QCustState = radioRow(panel, QStringLiteral("QCustState"), {"全部", "启用", "停用"});
    form->addRow(QStringLiteral("客户状态:"), QCustState->button(0)->parentWidget());
}

// The panel must already have its vertical layout, which the constructor sets before the call; the
// casts here rely on it. The radios filter lines that are already loaded, while the name box leads
// to a new customer query.
void TTAF217Form::makeCustomerBar(QWidget* panel)
{
    auto* bar = new QWidget(panel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("客户:"), bar));
    CustFilter = new QLineEdit(bar);
    CustFilter->setObjectName(QStringLiteral("Cust"));
    row->addWidget(CustFilter, 1);
    static_cast<QVBoxLayout*>(panel->layout())->addWidget(bar);
    StopUseStateRadio = radioRow(panel, QStringLiteral("StopUseState"), {"全部", "启用", "停用"});
    AuditRadio = radioRow(panel, QStringLiteral("wwRadioGroup1"), {"全部", "已审核", "未审核"});
    static_cast<QVBoxLayout*>(panel->layout())->addWidget(StopUseStateRadio->button(0)->parentWidget());
    static_cast<QVBoxLayout*>(panel->layout())->addWidget(AuditRadio->button(0)->parentWidget());
    // editingFinished comes with Enter or when the box loses the focus, so the database is not
    // queried for each letter.
    connect(CustFilter, &QLineEdit::editingFinished, this, [this] { m_custTimer->start(); });
    for (QButtonGroup* group : {StopUseStateRadio, AuditRadio})
        connect(group, &QButtonGroup::idClicked, this, [this] { m_linesTimer->start(); });
}

// Builds the condition that narrows both the customers and the lines. It throws an Exception
// carrying a phrase for an unreadable number or a reversed pair, and DoPost catches that before
// the query runs. Untouched controls add nothing, which leaves 1=1.
TSqlCondition TTAF217Form::CreditQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (QTypeMark->checkedId() == 1) c.sql(QStringLiteral(" AND CredStandingTypeMark = 1"));
    if (QTypeMark->checkedId() == 2) c.sql(QStringLiteral(" AND CredStandingTypeMark = 0"));
    if (const QStringList chosen = QCustNo->ChosenKeys(); !chosen.isEmpty()) c.sql(QStringLiteral(" AND CustNo IN ")).valueList(chosen);
    // Each pair of bounds compared as numbers; a reversed pair stops the query with its phrase.
    const auto bounds = [&](QLineEdit* from, QLineEdit* to, const char* column, int phrase, bool money) {
        // Either bound may stay empty: 100 in the first edit alone gives >= 100 with no upper
        // limit. As numbers, 9 to 10 is a proper range, though as text 10 sorts before 9. Equal
        // bounds pass.
        const QString low = from->text().trimmed(), high = to->text().trimmed();
        const auto number = [&](const QString& text) -> Variant {
            if (money) {
                const auto value = Currency::parse(text);
                if (!value) throw Exception(GetPhrase(phrase));
                return Variant(*value);
            }
            // Periods are whole numbers: toInt refuses 12.5, and the phrase of the pair is thrown.
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok) throw Exception(GetPhrase(phrase));
            return Variant(value);
        };
        const Variant lowValue = low.isEmpty() ? Variant() : number(low), highValue = high.isEmpty() ? Variant() : number(high);
        if (!low.isEmpty() && !high.isEmpty() && Variant::compare(highValue, lowValue) < 0) throw Exception(GetPhrase(phrase));
        if (!low.isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(QLatin1String(column))).value(lowValue);
        if (!high.isEmpty()) c.sql(QStringLiteral(" AND %1 <= ").arg(QLatin1String(column))).value(highValue);
    };
    bounds(QSumFrom, QSumTo, "CredStandingSum", 8062, true);
    bounds(QPeriodFrom, QPeriodTo, "CredStandingPeriodLimit", 8063, false);
    const std::optional<QDate> from = dateOf(QVolidFrom), to = dateOf(QVolidTo);
    if (from && to && *to < *from) throw Exception(GetPhrase(8064));
    if (from) c.sql(QStringLiteral(" AND VolidPeriod >= ")).value(Variant(DateTime::fromQDate(*from)));
    // The whole end day: before the next one.
    if (to) c.sql(QStringLiteral(" AND VolidPeriod < ")).value(Variant(DateTime::fromQDate(to->addDays(1))));
    // The test is on the StopUseState of the credit line, where 1 is in use and 0 is stopped. A
    // customer with lines in both states is therefore found under either choice, with only the
    // matching lines in the totals.
    if (QCustState->checkedId() == 1) c.sql(QStringLiteral(" AND StopUseState = 1"));
    if (QCustState->checkedId() == 2) c.sql(QStringLiteral(" AND StopUseState = 0"));
    return c;
}

TSqlCondition TTAF217Form::GetQueryCondition() const { return CreditQueryCondition(); }

// Joins the inherited condition with the last query, in brackets so that both must hold. The
// two-argument arg fills both places in one pass, so a %1 inside the condition text is not
// mistaken for a place.
QString TTAF217Form::GetDefaultCondition() const
{
    const QString own = TUnitRowsForm::GetDefaultCondition();
    return m_lineCondition.isEmpty() ? own : QStringLiteral("%1 AND (%2)").arg(own, m_lineCondition);
}

// Serves both saving and querying, told apart by FormState. When saving, the customer is noted
// beforehand, because the save may move the list, and is found again only if the save went
// through.
void TTAF217Form::DoPost()
{
    if (FormState != FormStates::QueryInput) {
        const QString customer = UnitNo;
        TUnitRowsForm::DoPost();
        if (LastPostSaved()) CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(customer));
        return;
    }
    // A query narrows the customers to those with such lines, and the lines of the current one.
    std::unique_ptr<TSqlCondition> condition;
    // The condition is built before the base runs, as this is where bad input throws. The message
    // then leaves the form in query input with the entries in place.
    try {
        condition = std::make_unique<TSqlCondition>(CreditQueryCondition());
    } catch (const std::exception& e) {
        // An Exception carries its message as a QString; other errors offer only the bytes of
        // what(), read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // If the form is still in query input after the base call, the query did not go through, and
    // the former conditions stay in force.
    TUnitRowsForm::DoPost();
    if (FormState == FormStates::QueryInput) return;
    // The lines need plain text, since GetDefaultCondition answers a string, while the customer
    // query keeps its values apart. LiteralText must be taken before the move, which empties the
    // pointer. Both are set before RefreshCustomers, which reads m_customerQuery.
    m_lineCondition = condition->LiteralText();
    m_customerQuery = std::move(condition);
    RefreshCustomers();
}

// Turns the two radio groups into a filter over the loaded lines: 启用 with 未审核 gives
// StopUseState<>0 and AuditState=0. The groups exist only when the constructor found splitMain,
// hence the null tests. Filtering also stays on without any text when there is a filter bar.
void TTAF217Form::ApplyResultFilter()
{
    QStringList parts;
    if (StopUseStateRadio && StopUseStateRadio->checkedId() == 1) parts << QStringLiteral("StopUseState<>0");
    if (StopUseStateRadio && StopUseStateRadio->checkedId() == 2) parts << QStringLiteral("StopUseState=0");
    if (AuditRadio && AuditRadio->checkedId() == 1) parts << QStringLiteral("AuditState=1");
    if (AuditRadio && AuditRadio->checkedId() == 2) parts << QStringLiteral("AuditState=0");
    datasetResult.SetFiltered(false);
    datasetResult.SetFilter(parts.join(QStringLiteral(" and ")));
    datasetResult.SetFiltered(!parts.isEmpty() || FilterBar());
}

void TTAF217Form::InitNewRecord()
{
    TUnitRowsForm::InitNewRecord();
    // A new line belongs to the current line's customer, else to the current customer.
    if (datasetResult.Active() && !datasetResult.IsEmpty())
        datasetMaster.FieldByName(QStringLiteral("CustNo")).SetValue(Variant(fieldText(datasetResult, QStringLiteral("CustNo"))));
    // The field and the radio start out alike, so BeforePost has nothing to write unless the user
    // picks the other kind. DeptListText is not bound to the record and would otherwise still show
    // the departments of the line edited before.
    datasetMaster.FieldByName(QStringLiteral("CredStandingTypeMark")).SetValue(Variant(true));
    FixedRadio->setChecked(true);
    DeptListText->clear();
}

// Writes the kind chosen by radio into the record, true for fixed and false for temporary. An
// unchanged kind returns early, so the record is not put into edit state for nothing; a null kind
// counts as changed.
void TTAF217Form::BeforePost()
{
    TUnitRowsForm::BeforePost();
    if (!datasetMaster.Active() || (FormState != FormStates::Append && FormState != FormStates::Edit)) return;
    TField& kind = datasetMaster.FieldByName(QStringLiteral("CredStandingTypeMark"));
    if (!kind.IsNull() && kind.AsBoolean() == FixedRadio->isChecked()) return;
    // A field can be set only while the record is being edited or inserted, so a browsing dataset
    // is switched first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    kind.SetValue(Variant(FixedRadio->isChecked()));
}

// The customer list and its filter are locked during entry, because a change of customer would
// swap the lines underneath. The customer of an existing line is read-only, while in a new line it
// may still be chosen. CustGrid and CustFilter are null when the constructor found no splitMain.
void TTAF217Form::SetFormState(uint8_t state)
{
    TUnitRowsForm::SetFormState(state);
    // While a line is entered its customer stays.
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (CustGrid) CustGrid->setEnabled(!entering);
    if (CustFilter) CustFilter->setEnabled(!entering);
    if (TField* customer = datasetMaster.Active() ? datasetMaster.FindField(QStringLiteral("CustNo")) : nullptr)
        customer->SetReadOnly(state == FormStates::Edit);
}

// Without a line the three actions are off. With one, exactly one of the two audit actions is
// enabled: an audited line can only be released, another one only audited.
void TTAF217Form::linesScrolled()
{
    const bool any = datasetResult.Active() && !datasetResult.IsEmpty();
    for (const char* name : {"ActViewTBC003", "ActionDyAudit", "ActCancelAudit"})
        if (TAction* a = Action(QLatin1String(name))) a->setEnabled(any);
    if (!any) return;
    const bool audited = fieldText(datasetResult, QStringLiteral("AuditState")) == u"1";
    if (TAction* a = Action(QStringLiteral("ActionDyAudit"))) a->setEnabled(!audited);
    if (TAction* a = Action(QStringLiteral("ActCancelAudit"))) a->setEnabled(audited);
}

// Shows the bills that used the current line, together with its three amounts. The dialog is for
// viewing only: the confirm button is hidden, the grid is read-only, and nothing is refreshed
// afterwards.
void TTAF217Form::ActViewTBC003Execute()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    TvqBaseCustDialog dialog(this);
    dialog.setObjectName(QStringLiteral("BillsDialog"));
    dialog.setWindowTitle(QStringLiteral("信誉金对应销货单"));
    dialog.btnYes->hide();
    dialog.ContinueBox->hide();
    dialog.SetModalSize(QPoint(625, 325));
    auto* layout = new QVBoxLayout(dialog.pnlMain);
    auto* sums = new QLabel(QStringLiteral("  信誉金额:%1  已用:%2  未用:%3")
                                .arg(datasetResult.FieldByName(QStringLiteral("CredStandingSum")).DisplayText(),
                                     datasetResult.FieldByName(QStringLiteral("AlUseSum")).DisplayText(),
                                     datasetResult.FieldByName(QStringLiteral("UnUseSum")).DisplayText()),
                            dialog.pnlMain);
    sums->setObjectName(QStringLiteral("LineSums"));
    layout->addWidget(sums);
    TADODataSet bills;
    TSqlCondition q;
    q.sql(QStringLiteral("SELECT * FROM VAF218 WHERE CredStandingNo = ")).value(Variant(fieldText(datasetResult, QStringLiteral("CredStandingNo"))));
    OpenSqlCondition(bills, DataModule()->DBConn, q);
    SetDisplayLabels(bills, QStringLiteral("VAF218"));
    for (const char* hidden : {"ID", "BlKindNo", "CredStandingNo", "CredStandingExamineState", "CredStandingExamineManNo", "IfoverdueState"})
        if (TField* f = bills.FindField(QLatin1String(hidden))) f->SetVisible(false);
    TDataSource source;
    source.setDataSet(&bills);
    auto* grid = new TDBGrid(dialog.pnlMain);
    grid->setObjectName(QStringLiteral("GridBl"));
    grid->SetReadOnly(true);
    grid->SetDataSource(&source);
    auto* link = new TGridEhLink(grid);
    link->SetLinkFields(QStringLiteral(",BlNo,"));
    link->Mode = 2;
    // The dataset is a local captured by reference. That holds because the dialog runs inside this
    // method, so the link is clicked while the bills still exist.
    link->OnLinkClick = [grid, &bills](int, int, TColumn&) {
        DrillReportFromGrid(*grid, fieldText(bills, QStringLiteral("BlKindNo")), QStringLiteral("BlNo"), fieldText(bills, QStringLiteral("BlNo")));
    };
    layout->addWidget(grid, 1);
    dialog.pnlMain->show();
    if (RunBillsDialog) RunBillsDialog(dialog);
    else dialog.ShowModal();
}

// m_editingFlags keeps the flag column visible if the list is opened again meanwhile, and
// m_titleFlag makes the first click on the title set the flags. ActSetCont stays disabled until
// ActCancelSetExecute enables it again.
void TTAF217Form::EditControlFlags()
{
    m_editingFlags = true;
    m_titleFlag = true;
    if (TField* f = CustDataSet.FindField(QStringLiteral("IfCredStandingContl"))) f->SetVisible(true);
    if (TAction* a = Action(QStringLiteral("ActSetCont"))) a->setEnabled(false);
}

// Changes the flag of the current customer in the local copy only. Taking control off is refused
// while TAF218 holds a bill on one of the customer's lines; putting it on needs no such test.
// False means that nothing was changed.
bool TTAF217Form::SetControlFlag(bool on)
{
    if (!CustDataSet.Active() || CustDataSet.IsEmpty()) return false;
    const QString unit = fieldText(CustDataSet, QStringLiteral("CAUnitNo"));
    if (!on) {
        TSqlCondition used;
        used.sql(QStringLiteral("SELECT COUNT(*) AS N FROM TAF218 B JOIN TAF217 L ON L.CredStandingNo = B.CredStandingNo WHERE L.CustNo = "))
            .value(Variant(unit));
        TADODataSet rows;
        OpenSqlCondition(rows, DataModule()->DBConn, used);
        if (rows.Fields(0).AsInteger() > 0) {
            MessageBox(this, GetPhrase(8071), GetPhrase(7008) + QStringLiteral("(8071)"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    // Keyed by customer, so the last choice wins: on and then off leaves one entry, off.
    // ActOkSetExecute hands this map over for writing.
    m_changedFlags[unit] = on;
    // Every row of the customer (one per state of its lines) shows the flag.
    auto still = CustDataSet.AfterScroll.suspend();
    const int at = CustDataSet.RecNo();
    for (CustDataSet.First(); !CustDataSet.Eof(); CustDataSet.Next())
        if (fieldText(CustDataSet, QStringLiteral("CAUnitNo")) == unit) {
            CustDataSet.Edit();
            CustDataSet.FieldByName(QStringLiteral("IfCredStandingContl")).SetValue(Variant(on));
            CustDataSet.Post();
        }
    CustDataSet.SetRecNo(at);
    return true;
}

// Puts each customer through SetControlFlag, so the test for bills applies here too. When
// clearing, a customer with bills brings up the message and keeps the flag, and the walk goes on.
void TTAF217Form::ToggleAllControlFlags()
{
    if (!m_editingFlags) return;
    // The first click sets every flag, the next clears them, and so on.
    const bool on = m_titleFlag;
    m_titleFlag = !m_titleFlag;
    auto still = CustDataSet.AfterScroll.suspend();
    const int at = CustDataSet.RecNo();
    for (CustDataSet.First(); !CustDataSet.Eof(); CustDataSet.Next()) {
        // SetControlFlag walks through the same dataset itself, so the row is noted and put back
        // before Next; a lost position could skip rows or repeat them.
        const int row = CustDataSet.RecNo();
        SetControlFlag(on);
        CustDataSet.SetRecNo(row);
    }
    CustDataSet.SetRecNo(at);
}

// On failure the collected flags and the edit mode stay, so the operator can try again or cancel.
// On success ActCancelSetExecute only ends the mode, as the flags are already written by then.
void TTAF217Form::ActOkSetExecute()
{
    try {
        setCreditControl(DataModule()->DBConn, m_changedFlags);
    } catch (const std::exception& e) {
        MessageBox(this, GetPhrase(8070) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), GetPhrase(7008) + QStringLiteral("(8070)"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    MessageBox(this, GetPhrase(8069), GetPhrase(7008) + QStringLiteral("(8069)"), MB_OK | MB_ICONINFORMATION);
    ActCancelSetExecute();
}

// Reopening the list drops the local edits and brings the stored flags back. m_editingFlags must
// be cleared before that, because customersOpened reads it to decide whether the flag column
// shows.
void TTAF217Form::ActCancelSetExecute()
{
    m_changedFlags.clear();
    m_editingFlags = false;
    RefreshCustomers();
    if (TAction* a = Action(QStringLiteral("ActSetCont"))) a->setEnabled(true);
}

void TTAF217Form::DoAppend() { actPLAppendExecute(); }

// The customers come from the first source that has any: the preset ones, then the checked rows,
// then the current row. With three rows checked, the current row counts only if it is among them.
// Without a customer no dialog opens.
void TTAF217Form::actPLAppendExecute()
{
    QStringList customers = PresetCustNos;
    if (customers.isEmpty() && m_custSelect) m_custSelect->GetSelectedList(customers);
    if (customers.isEmpty() && CustDataSet.Active() && !CustDataSet.IsEmpty()) customers << fieldText(CustDataSet, QStringLiteral("CAUnitNo"));
    if (customers.isEmpty()) return;
    TTAF217_1Form dialog(*this);
    dialog.CustNoList = customers;
    dialog.LoadCustomers();
    if (RunBatchDialog)
        RunBatchDialog(dialog);
    else
        dialog.exec();
    // Loaded again whatever the dialog answered, and then set on the first customer of the batch.
    RefreshCustomers();
    CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(customers.first()));
}

// Answers true, after showing the phrase, when the current line is audited, so editing and
// deleting can stop there. Without a current line it answers false and shows nothing.
bool TTAF217Form::refuseAudited(int phrase)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || fieldText(datasetResult, QStringLiteral("AuditState")) != u"1") return false;
    MessageBox(this, GetPhrase(phrase), GetPhrase(7008) + QStringLiteral("(8068)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTAF217Form::DoEdit()
{
    if (refuseAudited(8202)) return;
    // The radios and the department text are not bound to the record, so they are filled from
    // datasetMaster once the base has begun the edit.
    TUnitRowsForm::DoEdit();
    (fieldText(datasetMaster, QStringLiteral("CredStandingTypeMark")) == u"1" ? FixedRadio : TemporaryRadio)->setChecked(true);
    DeptListText->setText(DepartmentNames(DataModule()->DBConn, fieldText(datasetMaster, QStringLiteral("OperationDeptList"))));
}

// Works only while a line is being entered. The current numbers go in through chosen and the new
// ones come out of it; a cancelled chooser leaves the record untouched, and OK with no department
// writes null instead of an empty text. An ObjectNo that is not positive falls back to
// CreditObject for the rights.
void TTAF217Form::DeptListCustomDlg()
{
    if (!datasetMaster.Active() || (FormState != FormStates::Append && FormState != FormStates::Edit)) return;
    QString chosen = fieldText(datasetMaster, QStringLiteral("OperationDeptList"));
    if (!ChooseDepartments(*this, ObjectNo > 0 ? ObjectNo : CreditObject, chosen, RunChooser)) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("OperationDeptList")).SetValue(chosen.isEmpty() ? Variant::null() : Variant(chosen));
    DeptListText->setText(DepartmentNames(DataModule()->DBConn, chosen));
}

// The audit test comes first, so an audited line is refused before the base gets to run its own
// step.
bool TTAF217Form::FormDeleteBefore() { return !refuseAudited(8203) && TUnitRowsForm::FormDeleteBefore(); }

// The operator has already confirmed in SetStopUse or SetStartUse. The customers are loaded again
// because they are grouped by the state of their lines: stopping one of two lines in use turns one
// customer row into two.
void TTAF217Form::setLineInUse(bool inUse)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Noted before the write, since the line has to be found again after the requery.
    const QString line = fieldText(datasetResult, QStringLiteral("CredStandingNo"));
    setCreditLineInUse(DataModule()->DBConn, line, inUse);
    RequeryAndLocate(Variant(line));
    RefreshCustomers();
}

// Cancel is the default button of the question, so pressing Enter by reflex leaves the line in
// use.
void TTAF217Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    setLineInUse(false);
}

void TTAF217Form::SetStartUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (MessageBox(this, GetPhrase(1054), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    setLineInUse(true);
}

// Shared by the granting and the cancelling window. The data module is set before Initialize
// because the window's FormCreate builds its class tree only when it has one, and Locate needs the
// list that Initialize opens. The customers are loaded again even when the window was cancelled.
void TTAF217Form::runCreditCustomers(TSetCustCredFrom& window)
{
    window.setWindowFlags(Qt::Dialog);
    window.setDataModule(DataModule());
    window.Initialize();
    // The candidates start at the current customer (the cancel lists the credit customers).
    if (CustDataSet.Active() && !CustDataSet.IsEmpty())
        window.AllDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(fieldText(CustDataSet, QStringLiteral("CAUnitNo"))));
    if (RunCreditCustomers) RunCreditCustomers(window);
    else window.ShowModal();
    RefreshCustomers();
}

void TTAF217Form::ActSetContExecute()
{
    TSetCustCredFrom window(this);
    runCreditCustomers(window);
    // SetCustNos is filled only when the grid dialog was accepted. The customer can be found here
    // because runCreditCustomers has already loaded the list again, now with the newly granted
    // ones.
    if (!window.SetCustNos.isEmpty()) CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(window.SetCustNos.first()));
}

void TTAF217Form::actReSetContExecute()
{
    TReSetCustCredFrom window(this);
    runCreditCustomers(window);
}

// Sets or removes the audit of the current line in the name of the operator's HandlerNo. The
// success message is reached only if auditCreditLine did not throw. Finding the line again gives
// linesScrolled the new state for the two audit actions. The customer list is not reloaded, as its
// rows do not depend on the audit.
void TTAF217Form::AuditCurrentLine(bool audit)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString line = fieldText(datasetResult, QStringLiteral("CredStandingNo"));
    auditCreditLine(DataModule()->DBConn, line, audit, DataModule()->LoginInfo.HandlerNo);
    MessageBox(this, audit ? QStringLiteral("审核成功!") : QStringLiteral("取消审核成功!"), QStringLiteral("提示"), MB_OK);
    RequeryAndLocate(Variant(line));
}

} // namespace orvia::modules::customers
