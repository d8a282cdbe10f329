/*
 * Builds and drives the form for registering sales invoice books, finding them and changing the
 * state of their invoices. Describe() gives the base form its tables, columns and input rule, and
 * the constructor adds the query panel, the four state actions and the dataset handlers.
 * GetStartCondition() turns the panel into the SQL condition for the book list. Scrolling the book
 * or its invoices leads to UpdateBookActions(), which decides which actions are offered. An action
 * runs through perform(), which calls the input rule, shows a refusal and then reloads, so the
 * datasets are read again whether or not it succeeded.
 */
#include "modules/sales/invoices/TTBB003Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/sales/invoices/TTBB003InputRule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::sales {

namespace {

// One constant serves as bill kind, sequence key and master table name, so changing it moves all
// three together.
const QString Kind = QStringLiteral("TBB003");
// Thrown as an Exception by GetStartCondition(), so no condition is returned for a range the wrong
// way round.
const QString RangeRefusal = QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");

// For ASCII identifiers such as column names and lookup codes. The Chinese captions go through
// QString::fromUtf8 instead, since reading them as Latin-1 would garble them.
QString field(const char* name) { return QString::fromLatin1(name); }

// What the lists and the book's fields are called.
const std::pair<const char*, const char*> Captions[] = {
    {"InvBookNo", "发票本号"}, {"Start1Dt", "启用日期"}, {"ComNo", "公司"}, {"ComNm", "公司"}, {"InvTypeNo", "发票类型"},
    {"InvTypeName", "发票类型"}, {"StartNo", "起始号码"}, {"InvPages", "发票份数"}, {"ReceiveDeptNo", "领用部门"},
    {"ReceiveDeptName", "领用部门"}, {"ReceiveManNo", "领用人"}, {"ReceiveManName", "领用人"}, {"LogoutDt", "注销日期"},
    {"RegManNo", "制单人"}, {"BlDt", "制单时间"}, {"Memo", "备注"}, {"RowNo", "行号"}, {"InvNo", "发票号码"},
    {"MakeOutSum", "开票金额"}, {"MakeOutDt", "开票日期"}, {"CAUnitNm", "客户"}, {"InvVerifyNo", "核销号"},
    {"InvStateNo", "发票状态"}, {"InvStateName", "发票状态"}, {"HandleManNo", "经手人"}, {"HandleManName", "经手人"}};

} // namespace

// Static because the constructor passes its result to the base class, before any member of this
// form exists.
TBillFormDescriptor TTBB003Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = Kind;
    d.BillNoField = field("InvBookNo");
    // LogoutDt is left out of the column list although SELECT * reads it and the form shows it.
    // Logging out goes through the rule's own operations, not through the entry fields.
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBB003"),
                QStringLiteral("InvBookNo,Start1Dt,ComNo,InvTypeNo,StartNo,InvPages,ReceiveDeptNo,ReceiveManNo,RegManNo,BlDt,Memo"),
                field("InvBookNo")};
    // The invoices with the customer of their verification; a book's save writes none of their use.
    d.Detail = {QStringLiteral("TBB004"),
                QStringLiteral("SELECT I.ID, I.InvBookNo, I.RowNo, I.RowMark, I.InvNo, I.MakeOutSum, I.MakeOutDt, V.CAUnitNo, V.CAUnitNm, "
                               "I.InvVerifyNo, I.InvStateNo, I.HandleManNo FROM TBB004 I LEFT OUTER JOIN VBB006 V ON V.InvVerifyNo = I.InvVerifyNo"),
                QStringLiteral("InvBookNo,RowNo,RowMark,InvNo,InvStateNo,HandleManNo"), field("RowNo")};
    d.Result = {QStringLiteral("VBB003"), QStringLiteral("SELECT * FROM VBB003"), {}, field("InvBookNo")};
    d.MasterEdits = {{field("InvBookNo"), QStringLiteral("发票本号"), true}, {field("Start1Dt"), QStringLiteral("启用日期")},
                     {field("ComNo"), QStringLiteral("公司")},              {field("InvTypeNo"), QStringLiteral("发票类型")},
                     {field("StartNo"), QStringLiteral("起始号码")},        {field("InvPages"), QStringLiteral("发票份数")},
                     {field("ReceiveDeptNo"), QStringLiteral("领用部门")},  {field("ReceiveManNo"), QStringLiteral("领 用 人")},
                     {field("LogoutDt"), QStringLiteral("注销日期"), true}, {field("RegManNo"), QStringLiteral("制 单 人"), true},
                     {field("BlDt"), QStringLiteral("制单时间"), true},     {field("Memo"), QStringLiteral("备    注")}};
    d.Lookups = {{field("ComNo"), field("TAF022")},       {field("InvTypeNo"), field("TAS022")}, {field("ReceiveDeptNo"), field("TAF066_1")},
                 {field("ReceiveManNo"), field("TAF074")}, {field("RegManNo"), field("TAF074")},  {field("InvStateNo"), field("TAS023")},
                 {field("HandleManNo"), field("TAF074")}};
    // Invoices are made by the rule, never typed.
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("InvNo"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("发票号码")},
                       {field("MakeOutSum"), 100, TCellEditorKind::Auto, true, true, QStringLiteral("开票金额")},
                       {field("MakeOutDt"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("开票日期")},
                       {field("CAUnitNm"), 160, TCellEditorKind::Auto, true, false, QStringLiteral("客户")},
                       {field("InvVerifyNo"), 70, TCellEditorKind::Auto, true, false, QStringLiteral("核销号")},
                       {field("InvStateNo"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("发票状态")},
                       {field("HandleManNo"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("经手人")}};
    d.MoneyFields = {field("MakeOutSum")};
    // BookRule() casts the form's rule to this type without checking, so the two must be changed
    // together.
    d.Rule = RuleOf<TTBB003InputRule>();
    return d;
}

// The order matters within the constructor: the actions must be added before Action() looks them
// up, and the controls must exist before the handlers that read them.
TTBB003Form::TTBB003Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB003Form"));
    setWindowTitle(QStringLiteral("销售发票"));
    const std::pair<const char*, const char*> own[] = {
        {"ActLogOut", "注销"}, {"ActUnLogOut", "取消注销"}, {"ActBlankOut", "作废"}, {"ActUnBlankOut", "取消作废"}};
    // The four actions start disabled because no book is loaded yet; UpdateBookActions() enables
    // them later.
    for (const auto& [name, caption] : own) ActionList()->addAction(QLatin1String(name), QString::fromUtf8(caption))->setEnabled(false);
    Action(field("ActLogOut"))->OnExecute = [this](TAction*) { ActLogOutExecute(); };
    Action(field("ActUnLogOut"))->OnExecute = [this](TAction*) { ActUnLogOutExecute(); };
    Action(field("ActBlankOut"))->OnExecute = [this](TAction*) { ActBlankOutExecute(); };
    Action(field("ActUnBlankOut"))->OnExecute = [this](TAction*) { ActUnBlankOutExecute(); };

    auto* rows = new QFormLayout(panQuery());
    // Adds one labelled lookup row and returns the combo for the member that GetStartCondition()
    // reads. The panel is the Qt parent and deletes the combo, so the members are plain pointers
    // that must not be deleted here.
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(panQuery());
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        rows->addRow(QString::fromUtf8(caption), combo);
        return combo;
    };
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(panQuery());
        e->setObjectName(QLatin1String(name));
        rows->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    QComNo = lookup("QComNo", "TAF022", "公司:");
    vqLookUpComboBox23 = lookup("vqLookUpComboBox23", "TAF066", "领用部门:");
    vqLookUpComboBox24 = lookup("vqLookUpComboBox24", "TAF074", "领用人:");
    wwDBDateTimePicker3 = new TDateEdit(panQuery());
    wwDBDateTimePicker3->setObjectName(QStringLiteral("wwDBDateTimePicker3"));
    wwDBDateTimePicker4 = new TDateEdit(panQuery());
    wwDBDateTimePicker4->setObjectName(QStringLiteral("wwDBDateTimePicker4"));
    auto* days = new QHBoxLayout;
    days->addWidget(wwDBDateTimePicker3);
    days->addWidget(new QLabel(QStringLiteral("至:"), panQuery()));
    days->addWidget(wwDBDateTimePicker4);
    rows->addRow(QStringLiteral("启用日期:"), days);
    vqLookUpComboBox26 = lookup("vqLookUpComboBox26", "TAF071_2", "客户:");
    vqLookUpComboBox22 = lookup("vqLookUpComboBox22", "TAS022", "发票类型:");
    wwDBEdit5 = edit("wwDBEdit5", "发票本号:");
    wwDBEdit6 = edit("wwDBEdit6", "发票号码:");
    wwDBEdit7 = edit("wwDBEdit7", "发票金额:");
    wwDBEdit7->setPlaceholderText(QStringLiteral("请输入数字"));
    vqLookUpComboBox25 = lookup("vqLookUpComboBox25", "TAS023", "发票状态:");
    RecManNo = lookup("RecManNo", "TAF074", "制单人:");

    // The receiver is one of the receiving department's staff, in the book and in the query.
    if (QWidget* receiver = MasterControl(field("ReceiveManNo")))
        new TDepartmentStaffOffer(*receiver, *this, [this]() -> std::optional<QString> {
            // Outside entry there is no department to offer staff for. During entry the department
            // is read at the time of the call, so a department changed a moment ago already
            // counts.
            if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return std::nullopt;
            return datasetMaster.FieldByName(field("ReceiveDeptNo")).AsString().trimmed();
        });
    new TDepartmentStaffOffer(*vqLookUpComboBox24, *this, [this]() -> std::optional<QString> {
        const QString dept = TQueryConditionBuilder::ControlValue(*vqLookUpComboBox23);
        // Several chosen departments come as one comma-separated text, such as "01,02". That names
        // no single department, so it is treated like an empty choice.
        if (dept.isEmpty() || dept.contains(u',')) return std::nullopt;
        return dept;
    });
    // The operations follow the book shown and its current invoice.
    m_links.push_back(datasetMaster.AfterScroll.connect([this](TDataSet&) { UpdateBookActions(); }));
    m_links.push_back(datasetDetail.AfterScroll.connect([this](TDataSet&) { UpdateBookActions(); }));
    // Opening counts as well as scrolling, because the void actions depend on whether the invoices
    // are open and have a row.
    m_links.push_back(datasetDetail.AfterOpen.connect([this](TDataSet&) { UpdateBookActions(); }));
    // Choosing an invoice in the list below opens the book at that invoice.
    m_links.push_back(dataSetResultDetail.AfterScroll.connect([this](TDataSet&) {
        // The list may move the book's current invoice only while browsing; during entry it would
        // shift the row under the user. An empty list has no number to look for.
        if (GetFormState() != FormStates::Browse || !datasetDetail.Active() || dataSetResultDetail.IsEmpty()) return;
        if (datasetDetail.Locate(field("InvNo"), dataSetResultDetail.FieldByName(field("InvNo")).Value())) UpdateBookActions();
    }));
}

// The columns carry their view's name because InvVerifyNo exists in both views and would otherwise
// be ambiguous. The left join keeps invoices that have no verification yet; their customer columns
// come back null.
QString TTBB003Form::GetDetailSelectSQL() const
{
    // The listed books' invoices with their state, handler and the customer of their verification.
    return QStringLiteral(
        "SELECT VBB004.ID, VBB004.InvBookNo, VBB004.RowNo, VBB004.RowMark, VBB004.InvNo, VBB004.MakeOutSum, VBB004.MakeOutDt, "
        "VBB004.InvVerifyNo, VBB006.CAUnitNo, VBB006.CAUnitNm, VBB004.InvStateNo, VBB004.InvStateName, VBB004.HandleManNo, "
        "VBB004.HandleManName FROM VBB004 LEFT JOIN VBB006 ON VBB004.InvVerifyNo = VBB006.InvVerifyNo");
}

void TTBB003Form::FormCreate()
{
    TvqQueryInputForm::FormCreate();
    // A blank phrase leaves the title set in the constructor.
    if (const QString caption = GetPhrase(5061); !caption.trimmed().isEmpty()) setWindowTitle(caption);
    // The book register's words for the bill actions.
    for (const auto& [name, caption] :
         {std::pair{"actAppend", "注册"}, {"actAppendButton", "注册"}, {"actEdit", "注册修改"}, {"actDelete", "注册删除"}})
        if (TAction* a = Action(QLatin1String(name))) a->setText(QString::fromUtf8(caption));
}

// The cast is unchecked and holds only because Describe() names TTBB003InputRule as the rule. With
// another rule type there, each use here would be undefined behaviour.
TTBB003InputRule& TTBB003Form::BookRule() const { return *static_cast<TTBB003InputRule*>(GetRule()); }

// The base fills the new record first, so the values set here win. Without a data module there is
// neither server clock nor login, and the base's values stay.
void TTBB003Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // The clock is read once for both fields, so the start day and the entry time cannot fall on
    // different sides of midnight.
    const DateTime now = GetServerDateTime(&dm->DBConn);
    // Only the day is kept: an entry made at 14:30 gets a start date at 00:00, while BlDt keeps
    // the time.
    datasetMaster.FieldByName(field("Start1Dt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    datasetMaster.FieldByName(field("BlDt")).SetValue(Variant(now));
    if (!dm->LoginInfo.HandlerNo.trimmed().isEmpty()) datasetMaster.FieldByName(field("RegManNo")).SetValue(dm->LoginInfo.HandlerNo.trimmed());
}

// Checks the page count before the base's own checks, so a refusal shows just this message. A
// count of 0 or -1 is refused, and 1 is the smallest that passes.
bool TTBB003Form::CheckBeforePost()
{
    if (datasetMaster.FieldByName(field("InvPages")).AsInteger() <= 0) {
        MessageBox(GetMessageParent(), QStringLiteral("发票份数必须大于0！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::CheckBeforePost();
}

// The base decides first; if it refuses, this method adds no second message. After that the rule
// must find all invoices of the book still blank.
bool TTBB003Form::FormEditBefore()
{
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    if (BookRule().AllInvoicesBlank()) return true;
    MessageBox(GetMessageParent(), QStringLiteral("此单据不能被编辑"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Same order and same condition as for editing, with its own message.
bool TTBB003Form::FormDeleteBefore()
{
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    if (BookRule().AllInvoicesBlank()) return true;
    MessageBox(GetMessageParent(), QStringLiteral("此单据不能删除"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Runs for whichever dataset was opened, so the labels and formats below are applied by field name
// and skipped where the field is missing.
void TTBB003Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        // Another receiving department: the receiver is chosen again.
        m_fieldLinks.clear();
        if (TField* dept = datasetMaster.FindField(field("ReceiveDeptNo")))
            m_fieldLinks.push_back(dept->OnChange.connect([this](TField&) {
                // Only a change made during entry clears the receiver. When a stored book is
                // loaded or browsed, its receiver must stay as saved.
                if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
                if (TField* man = datasetMaster.FindField(field("ReceiveManNo")); man && !man->IsNull()) man->SetValue(Variant::null());
            }));
    }
    // Key and name columns, such as ComNo and ComNm, share a caption, so a list reads the same
    // whichever of them it shows.
    for (const auto& [name, caption] : Captions)
        if (TField* f = dataSet.FindField(QLatin1String(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    for (const char* date : {"Start1Dt", "LogoutDt"})
        if (TField* f = dataSet.FindField(QLatin1String(date))) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // An amount of 1234.5 is shown as 1,234.50.
    if (TField* f = dataSet.FindField(field("MakeOutSum"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

// The checks run in order of precedence: book number, invoice number, then the remaining fields
// together. A typed number returns early, so the date range is then neither checked nor used.
TSqlCondition TTBB003Form::GetStartCondition() const
{
    TSqlCondition c;
    // A typed book number, or a typed invoice number, is the whole condition.
    if (const QString book = wwDBEdit5->text().trimmed(); !book.isEmpty())
        return c.sql(QStringLiteral("InvBookNo LIKE ")).value(LikeContainsPattern(book)).sql(QStringLiteral(" ESCAPE '\\'"));
    // The number is cast to text so that part of it can be matched: typing 234 finds the book that
    // holds invoice 12345.
    if (const QString invoice = wwDBEdit6->text().trimmed(); !invoice.isEmpty())
        return c.sql(QStringLiteral("InvBookNo IN (SELECT InvBookNo FROM TBB004 WHERE CAST(InvNo AS VARCHAR(20)) LIKE "))
            .value(LikeContainsPattern(invoice))
            .sql(QStringLiteral(" ESCAPE '\\')"));
    // Always true, so that each condition below can begin with AND, and an empty panel still
    // yields a valid condition.
    c.sql(QStringLiteral("1=1"));
    // The same day on both sides is allowed; only a start after the end is refused. With one side
    // empty the range is open there.
    if (!wwDBDateTimePicker3->isEmpty() && !wwDBDateTimePicker4->isEmpty() && wwDBDateTimePicker3->date() > wwDBDateTimePicker4->date())
        throw Exception(RangeRefusal);
    if (!wwDBDateTimePicker3->isEmpty()) c.sql(QStringLiteral(" AND Start1Dt >= ")).value(Variant(DateTime::fromQDate(wwDBDateTimePicker3->date())));
    // The end day counts in full: choosing the 10th gives "before the 11th", which also takes in a
    // start date stored with a time on the 10th.
    if (!wwDBDateTimePicker4->isEmpty())
        c.sql(QStringLiteral(" AND Start1Dt < ")).value(Variant(DateTime::fromQDate(wwDBDateTimePicker4->date().addDays(1))));
    // Adds nothing for an empty choice. Keys "01,02" become an IN list of two values. The column
    // name is put straight into the SQL text, so it must be a literal from this code and never
    // user input.
    const auto choice = [&c](const TvqLookUpComboBox2* combo, const char* column) {
        if (const QString keys = TQueryConditionBuilder::ControlValue(*combo); !keys.isEmpty())
            c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(keys.split(u',', Qt::SkipEmptyParts));
    };
    choice(QComNo, "ComNo");
    choice(vqLookUpComboBox22, "InvTypeNo");
    choice(vqLookUpComboBox23, "ReceiveDeptNo");
    choice(vqLookUpComboBox24, "ReceiveManNo");
    choice(RecManNo, "RegManNo");
    // Books holding an invoice of that amount, that state, that customer.
    bool whole = false;
    if (const qlonglong amount = wwDBEdit7->text().trimmed().toLongLong(&whole); whole)
        c.sql(QStringLiteral(" AND InvBookNo IN (SELECT InvBookNo FROM TBB004 WHERE MakeOutSum = ")).value(Variant(amount)).sql(QStringLiteral(")"));
    // A subquery of its own, tested apart from the amount and the customer: a book matches when
    // one of its invoices has the state and a different one has the amount.
    if (const QString states = TQueryConditionBuilder::ControlValue(*vqLookUpComboBox25); !states.isEmpty())
        c.sql(QStringLiteral(" AND InvBookNo IN (SELECT InvBookNo FROM TBB004 WHERE InvStateNo IN "))
            .valueList(states.split(u',', Qt::SkipEmptyParts))
            .sql(QStringLiteral(")"));
    // The inner join drops invoices without a verification, so a book of unverified invoices
    // matches no customer.
    if (const QString customers = TQueryConditionBuilder::ControlValue(*vqLookUpComboBox26); !customers.isEmpty())
        c.sql(QStringLiteral(" AND InvBookNo IN (SELECT I.InvBookNo FROM TBB004 I INNER JOIN TBB006 V ON V.InvVerifyNo = I.InvVerifyNo "
                             "WHERE V.CAUnitNo IN "))
            .valueList(customers.split(u',', Qt::SkipEmptyParts))
            .sql(QStringLiteral(")"));
    return c;
}

// Needs to run after each change of book, invoice or stored state, since the actions keep their
// last setting in between.
void TTBB003Form::UpdateBookActions()
{
    const bool entering = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    // False during entry, which turns off all four actions: the tests below either include it or
    // end with an empty state.
    const bool shown = datasetMaster.Active() && !datasetMaster.IsEmpty() && !entering;
    const bool loggedOut = shown && !datasetMaster.FieldByName(field("LogoutDt")).IsNull();
    // The null test on LogoutDt makes logging out and its undo exclude each other. The rule is
    // asked last, so it is not called when no book is shown.
    Action(field("ActLogOut"))->setEnabled(shown && !loggedOut && BookRule().HasBlankInvoice());
    Action(field("ActUnLogOut"))->setEnabled(shown && loggedOut && BookRule().HasLogoutInvoice());
    const QString state = shown && datasetDetail.Active() && !datasetDetail.IsEmpty()
                              ? datasetDetail.FieldByName(field("InvStateNo")).AsString().trimmed()
                              : QString();
    // Void is offered for the states WY and YY and its undo for ZF, so never both at once; any
    // other state, or none, disables both.
    Action(field("ActBlankOut"))->setEnabled(state == u"WY" || state == u"YY");
    Action(field("ActUnBlankOut"))->setEnabled(state == u"ZF");
}

// The steps build on each other: the book number is read before the list is refreshed, the book is
// loaded from the list, and only then can the invoice be found in it. A null invoice skips that
// last search.
void TTBB003Form::reloadAt(const Variant& invoice)
{
    const QString book = datasetMaster.FieldByName(field("InvBookNo")).AsString().trimmed();
    RefreshResultRows(book, field("InvBookNo"));
    LoadCurrentBill();
    if (!invoice.isNull() && datasetDetail.Active()) datasetDetail.Locate(field("InvNo"), invoice);
    UpdateBookActions();
}

// The reload follows a refusal too, so the form shows what is stored and not what was attempted.
// Only exceptions derived from std::exception are turned into a message; others leave before the
// reload.
void TTBB003Form::perform(const std::function<void()>& operation, const Variant& invoice)
{
    try {
        operation();
    } catch (const std::exception& e) {
        MessageBox(GetMessageParent(), QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    reloadAt(invoice);
}

// Works on the book as a whole, so a null invoice is passed and no row is searched for afterwards.
void TTBB003Form::ActLogOutExecute() { perform([this] { BookRule().LogOut(); }, Variant()); }

void TTBB003Form::ActUnLogOutExecute() { perform([this] { BookRule().UnLogOut(); }, Variant()); }

// The invoice number is handed back through the parameter before the question is asked, so it is
// set even when the answer is No. Callers use it only after true.
bool TTBB003Form::confirmInvoice(const char* question, Variant& invoice)
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return false;
    invoice = datasetDetail.FieldByName(field("InvNo")).Value();
    // The second button, No, is the default, so pressing Enter by habit does not change the
    // invoice.
    return MessageBox(GetMessageParent(), QString::fromUtf8(question) + invoice.toString() + QStringLiteral(" ？"), QStringLiteral("提示"),
                      MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDNO;
}

// The number is saved before the operation because the reload reads the invoices again and needs
// it to return to the same row. BlankOut() itself is passed no number.
void TTBB003Form::ActBlankOutExecute()
{
    Variant invoice;
    if (confirmInvoice("是否作废发票号码: ", invoice)) perform([this] { BookRule().BlankOut(); }, invoice);
}

// Follows the same path as voiding, with its own question and the rule's reverse operation.
void TTBB003Form::ActUnBlankOutExecute()
{
    Variant invoice;
    if (confirmInvoice("是否取消作废发票号码: ", invoice)) perform([this] { BookRule().UnBlankOut(); }, invoice);
}

} // namespace orvia::modules::sales
