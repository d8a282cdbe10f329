/*
 * Builds the rebate bill window, its query panel, its entry rows and its two totals, from a
 * TRebateBook, so that one class serves several kinds of bill. Describe turns the book into the
 * descriptor the base form is constructed with, and the constructor then adds the controls that
 * depend on the same book. GetStartCondition reads the query panel back into SQL over the list
 * view. Opening, posting and deleting rows lead to refreshTotals, which sums the bill's rows and
 * the listed bills anew. The event handlers capture the form, so they are held in link vectors
 * that the destructor empties first.
 */
#include "modules/purchasing/rebates/TTBA006Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/rebates/TTBA006InputRule.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::purchasing {

namespace {

const FieldCaption Captions[] = {
    {"BlNo", "单据号码"},       {"OperationDt", "业务日期"},  {"BlDt", "制单日期"},       {"ComNo", "公司"},
    {"ComNm", "公司"},          {"CAUnitNo", "供应商"},       {"CAUnitNm", "供应商"},     {"RecManNo", "制单人"},
    {"RecManName", "制单人"},   {"Memo", "备注"},             {"BlProcStateName", "单据状态"}, {"BlActStateName", "活动状态"},
    {"CheckStateName", "审批状态"}, {"RowNo", "行号"},        {"RtnKindNo", "返款种类"},   {"RtnKindName", "返款种类"},
    {"RtnSum", "返款金额"},     {"Brief", "说明"},            {"PDt", "产生日期"},        {"FDt", "放入日期"},
    {"BrdClsNo", "品牌类别"},   {"BrdClsName", "品牌类别"},   {"DeptNo", "归属部门"},     {"DeptNm", "归属部门"},
    {"OperationEmpNo", "归属员工"}, {"EmpNm", "归属员工"}, {"ContractNo", "合同号"}};

QString moneyText(const Currency& sum) { return QLocale(QLocale::C).toString(sum.toDouble(), 'f', 2); }

} // namespace

// The purchase variant leaves contract and rowDaysFromBill false, so it has no contract edit,
// column or query row, and new rows take no days from the bill. The title stays empty because a
// phrase number above 0 supplies it.
TRebateBook TTBA006Form::PurchaseBook()
{
    TRebateBook b;
    b.kind = TTBA006InputRule::Kind();
    b.masterTable = QStringLiteral("TBA006");
    b.detailTable = QStringLiteral("TBA007");
    b.listView = QStringLiteral("VBA006");
    b.partyCaption = QStringLiteral("供应商");
    b.partyDispatch = QStringLiteral("TAF071_3");
    b.rebateKinds = QStringLiteral("TAF108_02");
    b.rebateKindTree = QStringLiteral("TAF108_05");
    b.name = QStringLiteral("TBA006Form");
    b.titlePhrase = 5811;
    b.relationCode = QStringLiteral("CGFKRELATE");
    return b;
}

// Static and fed by its parameter alone, because it runs while the base is being constructed,
// before m_book exists.
TBillFormDescriptor TTBA006Form::Describe(const TRebateBook& book)
{
    TBillFormDescriptor d;
    d.BillKind = book.kind;
    d.Master = {book.masterTable, QStringLiteral("SELECT * FROM ") + book.masterTable,
                QStringLiteral("BlNo,ComNo,CAUnitNo,OperationDt,BlDt,RecManNo,Memo,BlKindNo,BlProcStateNo,BlActStateNo") +
                    (book.contract ? QStringLiteral(",ContractNo") : QString()),
                QStringLiteral("BlNo")};
    // RowMark is among the row's columns but has no grid column; the row mark helper made in
    // DataSetOpened works on it.
    d.Detail = {book.detailTable, QStringLiteral("SELECT * FROM ") + book.detailTable,
                QStringLiteral("BlNo,RowNo,RowMark,RtnKindNo,BrdClsNo,RtnSum,Brief,PDt,FDt,OperationEmpNo,DeptNo"),
                QStringLiteral("RowNo")};
    d.Result = {book.listView, QStringLiteral("SELECT * FROM ") + book.listView, {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("CAUnitNo"), book.partyCaption}};
    // Added here, before the loop below, so that the contract number stands between the party and
    // the bill number. The edits then run ComNo, OperationDt, CAUnitNo, ContractNo, BlNo, BlDt,
    // RecManNo, Memo.
    if (book.contract) d.MasterEdits.push_back({QStringLiteral("ContractNo"), QStringLiteral("合同号")});
    for (const TMasterEditDecl& e : std::initializer_list<TMasterEditDecl>{{QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                                                                   {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                                                                   {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                                                                   {QStringLiteral("Memo"), QStringLiteral("备注")}})
        d.MasterEdits.push_back(e);
    // Rows pick their kind from rebateKinds, while the query panel offers rebateKindTree, where a
    // chosen kind also stands for its branch.
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("CAUnitNo"), book.partyDispatch},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("RtnKindNo"), book.rebateKinds},
                 {QStringLiteral("BrdClsNo"), QStringLiteral("TAF075")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("RtnKindNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("返款种类")},
                       {QStringLiteral("RtnSum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("返款金额")},
                       {QStringLiteral("Brief"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("说明")},
                       {QStringLiteral("PDt"), 90, TCellEditorKind::Date, false, false, QStringLiteral("产生日期")},
                       {QStringLiteral("FDt"), 90, TCellEditorKind::Date, false, false, QStringLiteral("放入日期")},
                       {QStringLiteral("BrdClsNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("品牌类别")},
                       {QStringLiteral("DeptNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("归属部门")},
                       {QStringLiteral("OperationEmpNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("归属员工")}};
    d.MoneyFields = {QStringLiteral("RtnSum")};
    // A verified bill (or one another bill refers to) keeps its remark and descriptions open, nothing else.
    const QStringList remarks{QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Brief")};
    // A book without a relation code adds none here, and REFERRED below is then the one entry.
    if (!book.relationCode.isEmpty()) d.RelationCodes.push_back({book.relationCode, remarks});
    d.RelationCodes.push_back({QStringLiteral("REFERRED"), remarks});
    d.Rule = RuleOf<TTBA006InputRule>();
    d.PrintTemplate = book.kind;
    return d;
}

TTBA006Form::TTBA006Form(QWidget* parent) : TTBA006Form(PurchaseBook(), parent) {}

// The book is copied into m_book because the other constructor passes a temporary that is gone
// once construction ends, while queries and new records need it later.
TTBA006Form::TTBA006Form(const TRebateBook& book, QWidget* parent) : TvqQueryInputForm(Describe(book), parent), m_book(book)
{
    setObjectName(book.name);
    setWindowTitle(book.titlePhrase > 0 ? GetPhrase(book.titlePhrase) : book.title);
    auto* query = new QFormLayout(panQuery());
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qSupplier = AddLookupRow(*query, book.partyCaption + u':', QStringLiteral("vqLookUpComboBox23"), book.partyDispatch);
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("BlNo"));
    m_qKind = AddLookupRow(*query, QStringLiteral("返款种类:"), QStringLiteral("vqLookUpComboBox21"), book.rebateKindTree);
    // Without a contract number the pointer stays null, and GetStartCondition tests it for that
    // reason.
    if (book.contract) m_qContract = AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    m_qMaker = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("RecManNo1"), QStringLiteral("TAF074"));
    auto* approval = new QWidget(panQuery());
    auto* approvalRow = new QHBoxLayout(approval);
    approvalRow->setContentsMargins(0, 0, 0, 0);
    m_approval = new QButtonGroup(this);
    m_approval->setObjectName(QStringLiteral("SPRGroup"));
    int item = 0;
    // The ids follow the order of the captions: 0 all, 1 approved, 2 not yet approved.
    // GetStartCondition compares against 1 and 2, so a new caption in front would shift the
    // meaning of both.
    for (const char* caption : {"全部", "已审批", "未审批"}) {
        auto* choice = new QRadioButton(QString::fromUtf8(caption), approval);
        m_approval->addButton(choice, item++);
        approvalRow->addWidget(choice);
    }
    m_approval->button(0)->setChecked(true);
    query->addRow(QStringLiteral("审批状态:"), approval);
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const struct {
        const char* caption;
        const char* radio;
        const char* from;
        // The order must match dayFields in GetStartCondition, since both are read with the same
        // index.
        const char* to;
    } ranges[] = {{"业务日期:", "RadioButton1", "wwDBDateTimePicker2", "wwDBDateTimePicker3"},
                  {"产生日期:", "RadioButton2", "PDtFrom", "PDtTo"},
                  {"放入日期:", "RadioButton3", "FDtFrom", "FDtTo"}};
    for (int i = 0; i < 3; ++i) {
        auto* choice = new QRadioButton(QString::fromUtf8(ranges[i].caption), panQuery());
        choice->setObjectName(QString::fromLatin1(ranges[i].radio));
        const TDayRangeEdits days = AddDayRangeRow(*query, choice, QString::fromLatin1(ranges[i].from),
                                                   QString::fromLatin1(ranges[i].to), conn);
        m_ranges[i] = {choice, days.from, days.to};
        // The index is captured by value because the handler outlives the loop. Switching a radio
        // off is ignored; the one switched on opens its own days and closes the others.
        connect(choice, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ChooseDateRange(i);
        });
    }
    // Checked after the loop, not inside it, because the handler calls ChooseDateRange, which
    // touches the controls of all three ranges. The direct call that follows sets the edits even
    // if the radio did not toggle.
    m_ranges[0].choice->setChecked(true);
    ChooseDateRange(0);

    // The bill's total beside its remark, the list's below the list.
    m_billTotal = new QLineEdit(panSingleTable());
    m_billTotal->setObjectName(QStringLiteral("RtnSum"));
    m_billTotal->setReadOnly(true);
    // If the panel has another layout the row is left out, but the edit still exists, so
    // refreshTotals can write to it.
    if (auto* entry = qobject_cast<QFormLayout*>(panSingleTable()->layout())) entry->addRow(QStringLiteral("返款金额合计:"), m_billTotal);
    // Created on the form before the detail panel is tested, so the pointer is valid even when
    // there is no such panel to show it in.
    m_listTotal = new QLineEdit(this);
    m_listTotal->setObjectName(QStringLiteral("SumEdit"));
    m_listTotal->setReadOnly(true);
    if (panDetail() && panDetail()->layout()) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(new QLabel(QStringLiteral("返款合计:"), panDetail()));
        row->addWidget(m_listTotal);
        if (auto* box = qobject_cast<QBoxLayout*>(panDetail()->layout())) box->addLayout(row);
    }
    if (book.rowDaysFromBill)
        // Before the row mark carries the days of the row posted last.
        m_totalLinks.push_back(datasetDetail.OnNewRecord.connect([this](TDataSet& rows) {
            // With the master closed the value is null and both days stay empty. Otherwise a bill
            // dated the 5th starts its row with the 5th as both the day it arose and the day it
            // was put in.
            const Variant day = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("OperationDt")).Value() : Variant();
            for (const char* f : {"PDt", "FDt"}) rows.FieldByName(QString::fromLatin1(f)).SetValue(day);
        }));
    // The list total changes when the list is opened, the bill total when a row is posted or
    // deleted. Opening the detail is covered by DataSetOpened.
    m_totalLinks.push_back(datasetResult.AfterOpen.connect([this](TDataSet&) { refreshTotals(); }));
    m_totalLinks.push_back(datasetDetail.AfterPost.connect([this](TDataSet&) { refreshTotals(); }));
    m_totalLinks.push_back(datasetDetail.AfterDelete.connect([this](TDataSet&) { refreshTotals(); }));
}

TTBA006Form::~TTBA006Form()
{
    // The handlers capture this and write to its edits, while the datasets belong to the base part
    // and live longer. The links therefore go before any member does.
    m_lineLinks.clear();
    m_totalLinks.clear();
}

// The item must be 0, 1 or 2, the ids given in the constructor; no button exists for another
// number.
void TTBA006Form::SetQueryApproval(int item) { m_approval->button(item)->setChecked(true); }

void TTBA006Form::ChooseDateRange(int range)
{
    // The chosen range's days are open; the others are empty and closed.
    for (int i = 0; i < 3; ++i) {
        const bool chosen = i == range;
        // Set only on a difference. Checking a radio fires its handler, which calls this method
        // again; that inner call finds the radio already as wanted, so the recursion ends.
        if (m_ranges[i].choice->isChecked() != chosen) m_ranges[i].choice->setChecked(chosen);
        for (TDateEdit* edit : {m_ranges[i].from, m_ranges[i].to}) {
            edit->setEnabled(chosen);
            if (!chosen) edit->clearDate();
        }
    }
}

void TTBA006Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One reading of the server's clock serves both dates below, so they cannot fall on different
    // days around midnight.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(m_book.kind);
    // STA is one of the two states the query counts as not yet approved, so a new bill appears
    // under 未审批.
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    // The time of day is dropped: a bill made at 14:30 on the 5th gets the 5th alone, while BlDt
    // keeps the time.
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    // The company is taken from the query panel when exactly one is chosen there. With none or
    // several the choice is unclear, and the field stays as the base left it.
    if (const QStringList companies = ChosenLookupKeys(m_qCom); companies.size() == 1)
        datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(companies.first());
    if (DataModule() && !DataModule()->LoginInfo.HandlerNo.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
}

void TTBA006Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    LabelUnnamedFields(dataSet, Captions);
    if (TField* f = dataSet.FindField(QStringLiteral("RtnSum"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The list and the master need captions and the money format alone; the helpers and links
    // below belong to the bill's rows.
    if (&dataSet != &datasetDetail) return;
    // The detail can open more than once, so the earlier links and helpers go before new ones are
    // made. Otherwise two sets would act on the same rows.
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    // Consecutive rebates usually share their days, brand class and owner.
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"),
                                                              QStringLiteral("PDt,FDt,BrdClsNo,DeptNo,OperationEmpNo")));
    // Another department's employee is no owner of the rebate.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("DeptNo")).OnChange.connect([this](TField&) {
        // The employee is emptied only while a row is being edited or inserted. For the user this
        // fixes an order: department first, then employee, since changing the department later
        // blanks the employee again.
        if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert)
            datasetDetail.FieldByName(QStringLiteral("OperationEmpNo")).SetValue(Variant::null());
    }));
    refreshTotals();
}

void TTBA006Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    refreshTotals();
}

// Sums both totals from scratch on each call instead of adjusting them, so it can be called at any
// time and in any order. A closed dataset gives 0.00.
void TTBA006Form::refreshTotals()
{
    Currency bill;
    if (datasetDetail.Active()) {
        TDataSet rows;
        // The loop walks a clone, so the row the user stands on in the grid does not move. Empty
        // sums are skipped: rows of 100.00, null and 25.50 show "125.50".
        rows.Clone(datasetDetail);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const TField& sum = rows.FieldByName(QStringLiteral("RtnSum")); !sum.IsNull()) bill += sum.AsCurrency();
    }
    m_billTotal->setText(moneyText(bill));
    // Every listed bill's rebates: the list carries each bill's sum.
    Currency list;
    if (datasetResult.Active()) {
        TDataSet rows;
        rows.Clone(datasetResult);
        // FindField is used here, unlike for the bill's rows, so a list view without a RtnSum
        // column yields 0.00 instead of failing.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const TField* sum = rows.FindField(QStringLiteral("RtnSum")); sum && !sum->IsNull()) list += sum->AsCurrency();
    }
    m_listTotal->setText(moneyText(list));
}

QString TTBA006Form::GetDefaultQueryCondition() const
{
    // The default limit is on the bill's business day, the same field as the first of the three
    // date ranges.
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr);
}

TSqlCondition TTBA006Form::GetStartCondition() const
{
    TSqlCondition c;
    // A condition that holds for every row comes first, so that the terms below can each start
    // with AND, whichever of them are present.
    c.sql(QStringLiteral("1=1"));
    // A typed number is the whole condition.
    if (const QString number = m_qBlNo->text().trimmed(); !number.isEmpty()) {
        // Company, kind, approval and days are ignored from here on: a typed number finds its bill
        // even outside the chosen dates. Blanks alone count as nothing typed.
        AddContainsTerm(c, QStringLiteral("BlNo"), number);
        return c;
    }
    // A chosen kind takes its whole branch.
    if (const QStringList kinds = ChosenLookupKeys(m_qKind); !kinds.isEmpty() && DataModule()) {
        // The inner query starts from 1=0, which matches nothing, so that each chosen kind can add
        // itself with OR. Kinds A and B, both with a path, give: 1=0 OR number = A OR path like
        // A's OR number = B OR path like B's. Starting from 1=1 would let every kind through.
        c.sql(QStringLiteral(" AND BlNo IN (SELECT R.BlNo FROM %1 R WHERE R.RtnKindNo IN (SELECT K.RtnKindNo FROM TAF108 K WHERE 1=0")
                  .arg(bills::identifier(m_book.detailTable)));
        for (const QString& kind : kinds) {
            // The kind's path is read from the tree table when the query is built, so a kind that
            // has been moved is searched where it stands now.
            const QString path = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT NoPath FROM TAF108 WHERE RtnKindNo = :K"),
                                                 {{QStringLiteral("K"), Variant(kind)}})
                                     ->Fields(0)
                                     .AsString()
                                     .trimmed();
            c.sql(QStringLiteral(" OR K.RtnKindNo = ")).value(kind);
            // A kind without a path has no branch to compare with and matches by its own number
            // alone.
            if (!path.isEmpty()) {
                c.sql(QStringLiteral(" OR "));
                AddLikeTerm(c, QStringLiteral("K.NoPath"), path);
            }
        }
        // Closes both the query over the kinds and the one over the rebate rows.
        c.sql(QStringLiteral("))"));
    }
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qSupplier);
    AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    if (m_qContract) AddContainsTerm(c, QStringLiteral("ContractNo"), m_qContract->text());
    // Whatever is neither STA nor INS counts as approved. A bill whose state is null meets neither
    // condition, as SQL comparisons with null do not hold, and shows up only under 全部.
    if (m_approval->checkedId() == 1) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA', 'INS')"));
    else if (m_approval->checkedId() == 2) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA', 'INS')"));
    // The first field is on the list itself; the R. prefix of the other two refers to the rebate
    // rows inside the subquery opened below. That subquery is separate from the one for kinds, so
    // a bill qualifies when one row has the kind and a different row has the day.
    const QString dayFields[] = {QStringLiteral("OperationDt"), QStringLiteral("R.PDt"), QStringLiteral("R.FDt")};
    for (int i = 0; i < 3; ++i) {
        const Range& r = m_ranges[i];
        // A range with neither day filled in sets no limit; with just one of them filled the term
        // is still added.
        if (!r.choice->isChecked() || (r.from->isEmpty() && r.to->isEmpty())) continue;
        // The rebates' own days: a bill with a row in the range.
        if (i > 0) c.sql(QStringLiteral(" AND BlNo IN (SELECT R.BlNo FROM %1 R WHERE 1=1").arg(bills::identifier(m_book.detailTable)));
        AddDayRangeTerm(c, dayFields[i], r.from, r.to);
        // Closes the subquery opened for the rebates' own days; the business day, index 0, opened
        // none.
        if (i > 0) c.sql(QStringLiteral(")"));
    }
    return c;
}

} // namespace orvia::modules::purchasing
