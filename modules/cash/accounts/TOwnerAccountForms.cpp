/*
 * Builds the two screens on which bank accounts of outside units and of employees are listed,
 * searched and edited. A shared form holds what they have in common and is steered by a constant
 * naming table, prefix and columns; the same constant is bound into the save rule, so form and
 * rule work on the same table. Searching goes through GetQueryCondition, where each level adds to
 * the condition of the one below. Before an edit, FormEditBefore finds out whether the owner may
 * change, and SetFormState then locks or frees the owner's control accordingly. The employees'
 * form adds a department tree and suggestions for the bank name.
 */
#include "modules/cash/accounts/TOwnerAccountForms.h"

#include "framework/forms/NavigationPanel.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "modules/cash/accounts/OwnerAccounts.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStringListModel>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

constexpr const char* LogColumns = "NoType,No,CAUnitNm,PrimaryName,PrdWithinNm,HandlerNo,EmpNm,HandleTime";

// The values follow the order of the members of TOwnerAccountKind. The fifth, "3" here and "4"
// below, is the kind under which number changes are logged and must equal the first value of the
// matching ChangeLogKind, or the log dialog would look for other rows than the rule writes.
const TOwnerAccountKind UnitAccounts{"TAC012", "WLDW", "CAUnitNo", "OpenAccountBankName", "3", "CAUnitNo,OpenAccountBankName,Accounts,OpenAccountBankKindNo"};
const TOwnerAccountKind EmployeeAccounts{"TAC013", "YG", "EmpNo", "OpenAccountUnitName", "4", "EmpNo,Accounts,OpenAccountUnitName,AccountType"};

// Binds a kind at compile time, because the rule factory passes only the connection, descriptor
// and datasets. The second dataset is dropped, as an account has no detail rows.
template <const TOwnerAccountKind& Kind>
class TKindRule : public TOwnerAccountRule {
public:
    TKindRule(TADOConnection& c, const TBillFormDescriptor& d, TADODataSet* m, TADODataSet*, TADODataSet* l) : TOwnerAccountRule(c, d, m, l, Kind) {}
};

TBillFormDescriptor describe(const TOwnerAccountKind& kind, const char* fields, TRuleFactory rule)
{
    TBillFormDescriptor d;
    d.SequenceKey = field(kind.table);
    d.KeyField = field("ID");
    d.BillNoField = field("AccountNo");
    d.Master = {field(kind.table), QStringLiteral("SELECT * FROM ") + field(kind.table), field(fields), {}};
    // The list is read from a view named after the table with its first letter replaced: TAC012
    // gives VAC012. Edits go to the table itself.
    const QString view = QStringLiteral("V") + field(kind.table).mid(1);
    d.Result = {field(kind.table) + QStringLiteral("RESULT"), QStringLiteral("SELECT * FROM ") + view, {}, {}};
    d.Rule = std::move(rule);
    return d;
}

} // namespace

TOwnerAccountForm::TOwnerAccountForm(const TBillFormDescriptor& descriptor, const TOwnerAccountKind& kind, const char* ownerTable,
                                     const char* ownerCode, const char* ownerName, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_kind(kind), m_ownerTable(field(ownerTable)), m_ownerCode(field(ownerCode)),
      m_ownerName(field(ownerName))
{
    // The action is looked up by name and may be absent, hence the test.
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);
    m_logs = std::make_unique<TAccountLogViewers>(*this, TAccountLogKinds{"ActViewCountHistory", "ActViewBankHistory", kind.numberLogKind, kind.table, LogColumns});
    TAction* log = ActionList()->addAction(QStringLiteral("ActViewAlterLog"), QStringLiteral("查看修改日志"));
    log->setTag(-1);
    log->OnExecute = [this](TAction*) { ShowChangeLog(); };
}

// Starts from the owner of the current row. With no row the owner is empty, and the dialog opens
// without choosing one. If the name column is missing, the owner's number serves as the name.
void TOwnerAccountForm::ShowChangeLog()
{
    TAccountChangeLogDialog dialog(DataModule()->DBConn, ChangeLogKind(), this);
    const bool current = datasetResult.Active() && !datasetResult.IsEmpty();
    const QString ownerField = field(m_kind.ownerField);
    const QString owner = current ? datasetResult.FieldByName(ownerField).AsString().trimmed() : QString();
    const TField* ownerName = current ? datasetResult.FindField(m_ownerName) : nullptr;
    dialog.Open(owner, ownerName ? ownerName->AsString().trimmed() : owner);
    // With a runner set the dialog is shown without blocking and handed to it; otherwise it is
    // modal.
    if (runChangeLog) {
        dialog.ShowAsWindow();
        runChangeLog(dialog);
    } else {
        dialog.ShowModal();
    }
}

TSqlCondition TOwnerAccountForm::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    // The pieces below start with " AND ", so something must stand before them even when the base
    // class gives no condition.
    if (c.LiteralText().trimmed().isEmpty()) c.sql(QStringLiteral("1=1"));
    const QString owner = field(m_kind.ownerField);
    // The list holds the owner's number, while the boxes take a code or a name, so each is looked
    // up in the owner's table. A code typed for a unit adds: AND CAUnitNo IN (SELECT CAUnitNo FROM
    // TAF071 WHERE CAUnitCode LIKE the pattern). The pattern is bound as a value, and ESCAPE lets
    // a typed wildcard be matched literally.
    for (const auto& [box, column] : {std::pair{m_qCode, m_ownerCode}, {m_qName, m_ownerName}}) {
        const QString typed = box ? box->text().trimmed() : QString();
        if (typed.isEmpty()) continue;
        c.sql(QStringLiteral(" AND %1 IN (SELECT %1 FROM %2 WHERE %3 LIKE ").arg(owner, m_ownerTable, column))
            .value(Variant(LikeContainsPattern(typed)))
            .sql(QStringLiteral(" ESCAPE '\\')"));
    }
    // Goes by position, so it depends on the order in which the constructors list the choices: 0
    // is everything and adds nothing, 1 is kind 0, and 2 is kind 1.
    if (m_qBankKind && m_qBankKind->currentIndex() > 0)
        c.sql(QStringLiteral(" AND OpenAccountBankKindNo = ")).value(Variant(m_qBankKind->currentIndex() == 2 ? 1 : 0));
    return c;
}

// True means in use, despite the field's name; FormEditBefore reads the owner's field of that name
// the same way.
void TOwnerAccountForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TOwnerAccountForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The full list is read only if no result is open yet, so showing the form again keeps the
    // rows found.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TOwnerAccountForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    const QString table = field(m_kind.table);
    // The list takes its labels under the view's name, the other datasets under the table's.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("V") + table.mid(1) : table);
    if (&dataSet != &datasetResult) return;
    for (const QString& hidden : HiddenColumns())
        if (TField* f = dataSet.FindField(hidden)) f->SetVisible(false);
    // Only the shown text changes, the field keeps its number. Null shows nothing, 1 the first
    // bank name, and any other number the second.
    if (TField* kind = dataSet.FindField(field("OpenAccountBankKindNo")))
        kind->OnGetText.add([](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : f.AsInteger() == 1 ? QStringLiteral("工商银行") : QStringLiteral("其他银行");
        });
}

// Tells the user before the delete is started; the rule's BeforeSave has the server check again
// when it is carried out.
bool TOwnerAccountForm::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (!TOwnerAccountRule::IsSettlementAccountUsed(DataModule()->DBConn, datasetResult.FieldByName(field("AccountNo")).AsString().trimmed()))
        return true;
    MessageBox(this, GetPhrase(7245), GetPhrase(7008) + QStringLiteral("(7245)"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// Refuses to edit an account whose owner is deleted or out of use. The owner is read from the
// server, as his state may have changed since the list was loaded.
bool TOwnerAccountForm::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    TADOConnection& c = DataModule()->DBConn;
    // Remembered for SetFormState, which runs when the form goes into editing and has no row
    // lookup of its own.
    m_ownerKept = TOwnerAccountRule::IsSettlementAccountUsed(c, datasetResult.FieldByName(field("AccountNo")).AsString().trimmed());
    const QString ownerField = field(m_kind.ownerField);
    auto owner = bills::openRows(c, QStringLiteral("SELECT StopUseState FROM %1 WHERE %2 = :Owner").arg(m_ownerTable, ownerField),
                                 {{QStringLiteral("Owner"), Variant(datasetResult.FieldByName(ownerField).AsString().trimmed())}});
    const bool gone = owner->IsEmpty();
    if (!gone && owner->Fields(0).AsBoolean()) return true;
    const auto [text, caption] = OwnerRefusal(gone);
    MessageBox(this, text, caption, MB_OK | MB_ICONINFORMATION);
    return false;
}

// The owner's control is set after the base class has dealt with the state. For a new account it
// is free whatever m_ownerKept says, since that value comes from the last account opened for
// editing.
void TOwnerAccountForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    if (state != FormStates::Edit && state != FormStates::Append) return;
    const bool ownerFree = state == FormStates::Append || !m_ownerKept;
    if (QWidget* owner = MasterControl(field(m_kind.ownerField))) owner->setEnabled(ownerFree);
}

TBillFormDescriptor TTAC012Form::Describe()
{
    return describe(UnitAccounts, "AccountNo,CAUnitNo,AccountSn,OpenAccountBankName,Accounts,Used,OpenAccountBankKindNo,ProvinceName,CityName,StopUseState",
                    RuleOf<TKindRule<UnitAccounts>>());
}

TTAC012Form::TTAC012Form(QWidget* parent) : TOwnerAccountForm(Describe(), UnitAccounts, "TAF071", "CAUnitCode", "CAUnitNm", parent)
{
    setObjectName(QStringLiteral("TAC012Form"));
    setWindowTitle(QStringLiteral("外部单位账户设置"));
    MasterLookup(field("CAUnitNo"), QStringLiteral("TAF071"), QStringLiteral("外部单位:"));
    MasterEdit(field("OpenAccountBankName"), QStringLiteral("开户银行:"));
    MasterEdit(field("Accounts"), QStringLiteral("账号:"));
    MasterLookup(field("OpenAccountBankKindNo"), QStringLiteral("TAC009_BankKindNo"), QStringLiteral("开户行种类:"));
    MasterEdit(field("Used"), QStringLiteral("备注:"));
    TConditionRows query = QueryPanelRows();
    // The code box comes first and the name box second, matching the owner columns given to the
    // base constructor.
    setQueryControls(query.Edit("QCAUnitCode", "外部单位助记码:"), query.Edit("QCAUnitNm", "外部单位名称:"),
                     query.Choice("QBankKind", "开户行种类:", {{"全部", ""}, {"其他银行", "0"}, {"工商银行", "1"}}));
}

TAccountChangeLogKind TTAC012Form::ChangeLogKind() const { return {"3", "TAC012", "CAUnitNo", "TAF071", "CAUnitNm", "往来单位名称", "TAF071"}; }

// DataSetOpened looks these up one by one and passes over a name the list does not have.
QStringList TTAC012Form::HiddenColumns() const
{
    return {"ID", "AccountNo", "CAUnitNo", "AccountSn", "ListSn", "ProvinceName", "CityName", "CAUnitCode", "CAUnitTypeNo"};
}

// The null at the end means that the log dialog gets no owner chooser and shows the changes of all
// employees' accounts.
TAccountChangeLogKind TTAC013Form::ChangeLogKind() const { return {"4", "TAC013", "EmpNo", "TAF074", "EmpNm", "员工名称", nullptr}; }

TBillFormDescriptor TTAC013Form::Describe()
{
    TBillFormDescriptor d = describe(EmployeeAccounts, "AccountNo,AccountSn,EmpNo,OpenAccountUnitName,Accounts,Used,StopUseState,OpenAccountBankKindNo,AccountType",
                                     RuleOf<TKindRule<EmployeeAccounts>>());
    // The account types chosen, one or several.
    d.QueryConditions = {{field("AccountType"), QStringLiteral("in"), QStringLiteral("QAccountType")}};
    return d;
}

TTAC013Form::TTAC013Form(QWidget* parent) : TOwnerAccountForm(Describe(), EmployeeAccounts, "TAF074", "EmpCode", "EmpNm", parent)
{
    setObjectName(QStringLiteral("TAC013Form"));
    setWindowTitle(QStringLiteral("员工账户设置"));
    MasterLookup(field("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工名称:"));
    // The bank is typed in capitals, the banks already named offered as it is typed.
    TDBEdit* bank = MasterEdit(field("OpenAccountUnitName"), QStringLiteral("开户银行:"));
    // Stays empty until SetFormState fills it at the start of an entry or edit.
    m_banks = new QStringListModel(this);
    auto* offered = new QCompleter(m_banks, bank);
    offered->setCaseSensitivity(Qt::CaseInsensitive);
    offered->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    bank->setCompleter(offered);
    // textEdited comes only from the user's typing, so the setText inside does not call this
    // again. setText moves the cursor to the end, so its place is put back; otherwise typing in
    // the middle of a name would jump.
    connect(bank, &QLineEdit::textEdited, bank, [bank](const QString& text) {
        if (const QString upper = text.toUpper(); upper != text) {
            const int at = bank->cursorPosition();
            bank->setText(upper);
            bank->setCursorPosition(at);
        }
    });
    MasterLookup(field("AccountType"), QStringLiteral("TAC013_AccType"), QStringLiteral("账户类型:"));
    MasterEdit(field("Accounts"), QStringLiteral("账号:"));
    MasterLookup(field("OpenAccountBankKindNo"), QStringLiteral("TAC009_BankKindNo"), QStringLiteral("开户行种类:"));
    MasterEdit(field("Used"), QStringLiteral("备注:"));
    TConditionRows query = QueryPanelRows();
    setQueryControls(query.Edit("QEmpCode", "员工助记码:"), query.Edit("QEmpNm", "员工名称:"),
                     query.Choice("QBankKind", "开户行种类:", {{"全部", ""}, {"其他银行", "0"}, {"工商银行", "1"}}));
    // Carries the name that Describe gives in QueryConditions, which links the choice to the
    // AccountType column, so the two must stay alike.
    m_qAccountType = query.Lookup("QAccountType", "TAC013_AccType", "账户类型:");
    // The departments stand left of the list.
    QVBoxLayout* column = AddLeftPanel(*this, ClientArea());
    // Without a left panel there is no tree, and m_deptTree stays null; SetFormState and
    // GetQueryCondition allow for that.
    if (!column) return;
    // An empty parent is turned into null, so a top department is treated the same whichever way
    // it was stored.
    m_deptTree = AddNavigationTree(*column, "DeptTreeView", " 部门",
                                   QStringLiteral("SELECT DeptNo AS ID, CASE WHEN Up IS NULL OR Up = '' THEN NULL ELSE Up END AS PID, "
                                                  "DeptNm AS Name, NoPath, ListSn FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"),
                                   "部门导航");
    m_deptTree->AddRootNode = true;
    // Choosing a department searches at once, but only while browsing, so the list is not replaced
    // under a record being edited.
    connect(m_deptTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly) QueryAccounts();
    });
}

// The tree is filled before the base class shows the form and reads the first list.
void TTAC013Form::FormShow()
{
    FillTreeOnce(m_deptTree, DataModule()->DBConn);
    TOwnerAccountForm::FormShow();
}

void TTAC013Form::SetFormState(uint8_t state)
{
    TOwnerAccountForm::SetFormState(state);
    // Read again each time, so bank names saved since the last entry are offered too. DISTINCT
    // works on the stored text, and names differing only in outer blanks become equal once
    // trimmed, hence the second test for duplicates.
    if (state == FormStates::Append || state == FormStates::Edit) {
        QStringList names;
        for (auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT OpenAccountUnitName FROM TAC013"), {}); !rows->Eof(); rows->Next())
            if (const QString name = rows->Fields(0).AsString().trimmed(); !name.isEmpty() && !names.contains(name)) names << name;
        names.sort();
        m_banks->setStringList(names);
    }
    // Disables the whole panel around the tree while a record is entered or edited.
    if (m_deptTree) m_deptTree->parentWidget()->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

TSqlCondition TTAC013Form::GetQueryCondition() const
{
    TSqlCondition c = TOwnerAccountForm::GetQueryCondition();
    const int node = m_deptTree ? m_deptTree->SelectedNode() : -1;
    const TNaTreeNodeEx* record = node >= 0 ? m_deptTree->Record(node) : nullptr;
    // With no node selected, or the added root node, the list is not narrowed by department.
    if (!record || record->Root) return c;
    // The employees in service in the department or below it.
    c.sql(QStringLiteral(" AND EmpNo IN (SELECT EmpNo FROM TAF183 WHERE StopUseState = 1 AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE "));
    // Writes its condition on NoPath straight into the innermost WHERE opened above, so it must
    // come between that piece and the two closing brackets.
    m_deptTree->BuildNodeCondition(node, QStringLiteral("NoPath"), c);
    c.sql(QStringLiteral("))"));
    return c;
}

// AccountType is among the fields a save requires, so a new account starts with 1 instead of being
// empty.
void TTAC013Form::InitNewRecord()
{
    TOwnerAccountForm::InitNewRecord();
    datasetMaster.FieldByName(field("AccountType")).SetValue(Variant(1));
}

// The phrase number is also shown in the caption, so a deleted unit gives (7243) and one out of
// use (7244).
std::pair<QString, QString> TTAC012Form::OwnerRefusal(bool gone) const
{
    const int phrase = gone ? 7243 : 7244;
    return {GetPhrase(phrase), GetPhrase(7008) + QStringLiteral("(%1)").arg(phrase)};
}

std::pair<QString, QString> TTAC013Form::OwnerRefusal(bool gone) const
{
    return {gone ? QStringLiteral("该员工已被删除,不能修改。") : QStringLiteral("该员工已被停用,不能修改。"), QStringLiteral("提示")};
}

QStringList TTAC013Form::HiddenColumns() const { return {"ID", "AccountNo", "AccountSn", "EmpNo", "AccountType"}; }

} // namespace orvia::modules::cash
