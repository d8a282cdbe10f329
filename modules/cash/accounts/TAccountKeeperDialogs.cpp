/*
 * Lets the user decide which employees keep which company accounts, in two dialogs built on the
 * two-list picker. One takes several keepers and starts from the accounts they already keep; the
 * caller reads the result from it. The other handles a single keeper and writes his accounts
 * through a stored procedure when confirmed. For both, RegisterDefinition supplies the captions,
 * columns and refusals under the name the constructor sets, and Open must have read the accounts
 * before the dialog is run. Dialogs are run through RunKeeperDialog, so a runner can stand in for
 * the modal loop.
 */
#include "modules/cash/accounts/TAccountKeeperDialogs.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickRowSet.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "platform/core/Exceptions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::cash {

namespace {

// A definition is registered under one of these names and the dialog asks for it by the same one,
// so the two uses must agree.
const QString AccountsChoice = QStringLiteral("TTAC010_1RecyFormEx");
const QString OneKeeperChoice = QStringLiteral("TTAC010_1RecyForm");
const QString NoKeeper = QStringLiteral("请选择需要设置的账户管理员！");

// Every account with its bank, bank account number and whether its company is in use: only
// those of companies in use are offered, but a keeper's others stay his.
std::unique_ptr<TDataSet> openAccounts(TADOConnection& db)
{
    // StopUseState = 1 means in use here, contrary to what the name suggests. An account whose
    // company is not found has a null there, falls to ELSE and counts as not in use.
    return bills::openRows(db, QStringLiteral("SELECT A.AccountNo AS ID, A.AccountName AS Name, A.AccountCode AS Code, A.OpenAccountBank, A.Accounts, "
                                              "A.ComNo, CASE WHEN C.StopUseState = 1 THEN 1 ELSE 0 END AS ComInUse FROM TAC009 A "
                                              "LEFT OUTER JOIN TAF022 C ON C.ComNo = A.ComNo ORDER BY A.AccountSn, A.AccountNo"));
}

bool offered(const pick::PickRowSet& rows, int row) { return rows.Value(row, QStringLiteral("ComInUse")).trimmed() == u"1"; }

// The accounts the employees keep; `offeredOnly`: those of companies in use.
QStringList accountsKeptBy(TADOConnection& db, const QStringList& employees, bool offeredOnly)
{
    QStringList accounts;
    // Without employees there is nothing to put in the IN list, so the query is not made.
    if (employees.isEmpty()) return accounts;
    TSqlCondition kept;
    // DISTINCT because two keepers may share an account: if one keeps A1 and A2 and the other A2
    // and A3, the result is A1, A2, A3.
    kept.sql(QStringLiteral("SELECT DISTINCT K.AccountNo FROM TAC010 K INNER JOIN TAC009 A ON A.AccountNo = K.AccountNo WHERE "))
        .inList(QStringLiteral("K.EmpNo"), employees);
    if (offeredOnly) kept.sql(QStringLiteral(" AND A.ComNo IN (SELECT ComNo FROM TAF022 WHERE StopUseState = 1)"));
    kept.sql(QStringLiteral(" ORDER BY K.AccountNo"));
    TADODataSet rows;
    OpenSqlCondition(rows, db, kept);
    for (; !rows.Eof(); rows.Next()) accounts << rows.Fields(0).AsString().trimmed();
    return accounts;
}

// Both account choices: candidates and chosen accounts, narrowed by company.
pick::PickDefinition accountChoice(const QString& name, const QString& caption, const QString& allNode)
{
    pick::PickDefinition d = pick::twoListPicker(name, caption);
    d.columns = {{QStringLiteral("Name"), QStringLiteral("名称")},
                 {QStringLiteral("OpenAccountBank"), QStringLiteral("开户银行")},
                 {QStringLiteral("Accounts"), QStringLiteral("账号")}};
    d.searchFields = {QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("Accounts")};
    // The companies form a flat list, as ParentNo is null throughout. Picking one narrows the
    // accounts by ComNo.
    d.tree = pick::PickTreeNarrower{QStringLiteral("公司"),
                                    QStringLiteral("SELECT ComNo AS NodeNo, ComNm AS NodeName, NULL AS ParentNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComNm"),
                                    allNode, QStringLiteral("ComNo"), true};
    // Accounts of companies not in use are read as well but turned away here, so they can still
    // belong to a keeper without being offered.
    d.acceptRow = [](const TPickDialog&, const pick::PickRowSet& rows, int row) { return offered(rows, row); };
    return d;
}

// Prepares the dialog but does not run it. The request holds a plain pointer to the rows, so the
// caller owns them through `rows` and must keep them as long as the dialog uses them. The request
// is built anew, so nothing from an earlier Open carries over.
void runQuietly(TPickDialog& d, TADOConnection& db, std::unique_ptr<TDataSet>& rows, const QStringList& chosen)
{
    rows = openAccounts(db);
    d.request = TLookupSelectRequest();
    d.request.source = rows.get();
    d.request.keyField = QStringLiteral("ID");
    d.request.codeField = QStringLiteral("Code");
    d.request.nameField = QStringLiteral("Name");
    d.request.multiple = true;
    d.request.canAppend = false;
    d.request.selectedIds = chosen;
    d.Prepare();
}

// Open may be called more than once; the panel is inserted only if the layout does not hold it
// yet.
void addTopPanel(TPickDialog& d, QWidget* panel)
{
    if (auto* root = qobject_cast<QBoxLayout*>(d.layout()); root && root->indexOf(panel) < 0) root->insertWidget(0, panel);
}

} // namespace

// One runner serves the whole program. It is returned by reference, so a caller sets it by
// assigning to the result.
std::function<int(TPickDialog&)>& KeeperDialogRunner()
{
    static std::function<int(TPickDialog&)> runner;
    return runner;
}

int RunKeeperDialog(TPickDialog& d) { return KeeperDialogRunner() ? KeeperDialogRunner()(d) : d.exec(); }

std::optional<QStringList> ChooseKeeperEmployees(QWidget* parent, TADOConnection& db, const QStringList& preselected)
{
    // Every employee but the super user's, with the department he works in now.
    auto employees = bills::openRows(
        db, QStringLiteral("SELECT E.EmpNo AS ID, E.EmpCode AS Code, E.EmpNm AS Name, E.StopUseState, D.NoPath, E.GH FROM TAF074 E "
                           "LEFT OUTER JOIN TAF183 P ON P.EmpNo = E.EmpNo AND P.StopUseState = 1 LEFT OUTER JOIN TAF066 D ON D.DeptNo = P.DeptNo "
                           "WHERE E.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL) ORDER BY E.EmpNm"));
    // Declared after `employees` and so destroyed before it, since the request points to those
    // rows without owning them.
    TPickDialog dialog(parent);
    dialog.SetDefinitionName(QStringLiteral("TVQEmpMutiSelect"));
    TLookupSelectRequest& request = dialog.request;
    request.source = employees.get();
    request.keyField = QStringLiteral("ID");
    request.codeField = QStringLiteral("Code");
    request.nameField = QStringLiteral("Name");
    request.title = QStringLiteral("选择账户管理员");
    request.multiple = true;
    request.canAppend = false;
    request.selectedIds = preselected;
    dialog.Prepare();
    dialog.setWindowTitle(request.title);
    // No value means cancelled, while an empty list means confirmed with nobody chosen; a caller
    // can tell them apart.
    if (RunKeeperDialog(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.SelectedIds;
}

// --- accounts chosen with their keepers -------------------------------------------------------

void TTAC010_1RecyFormEx::RegisterDefinition()
{
    pick::PickDefinition d = accountChoice(AccountsChoice, QStringLiteral("设置管理员账户"), QStringLiteral("全部"));
    d.candidateCaption = QStringLiteral("待选账户:");
    d.chosenCaption = QStringLiteral("已选账户：");
    d.noneChosenCaption = QStringLiteral("已选账户:");
    // The missing keeper is reported before the missing accounts, and an empty text lets the
    // confirmation through.
    d.okRefusal = [](const TPickDialog& dialog) {
        const auto* self = qobject_cast<const TTAC010_1RecyFormEx*>(&dialog);
        if (self && self->Administrators().isEmpty()) return QStringLiteral("请选择账户管理员！");
        if (dialog.ChosenIds().isEmpty()) return QStringLiteral("请选择账户！");
        return QString();
    };
    pick::RegisterPickDefinition(std::move(d));
}

TTAC010_1RecyFormEx::TTAC010_1RecyFormEx(TADOConnection& db, QWidget* parent) : TPickDialog(parent), m_db(db)
{
    SetDefinitionName(AccountsChoice);
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTop"));
    auto* row = new QHBoxLayout(panel);
    row->addWidget(new QLabel(QStringLiteral("账户管理员:"), panel));
    OperationEmpNo = new QLineEdit(panel);
    OperationEmpNo->setObjectName(QStringLiteral("OperationEmpNo"));
    OperationEmpNo->setReadOnly(true);
    OperationEmpNo->setPlaceholderText(TvqLookUpComboBox2::AllText);
    row->addWidget(OperationEmpNo, 1);
    HandlerNo = new QPushButton(QStringLiteral("…"), panel);
    HandlerNo->setObjectName(QStringLiteral("HandlerNo"));
    row->addWidget(HandlerNo);
    connect(HandlerNo, &QPushButton::clicked, this, [this] { ChooseAdministrators(); });
    // Hidden until Open puts it into the dialog's layout, which happens after Prepare.
    panel->hide();
}

void TTAC010_1RecyFormEx::Open(const QStringList& preselected)
{
    runQuietly(*this, m_db, m_accounts, preselected);
    if (auto* panel = findChild<QWidget*>(QStringLiteral("PanelTop"))) {
        addTopPanel(*this, panel);
        panel->show();
    }
}

// The dialog is run even if the choice of keepers was cancelled; they can still be picked with the
// button, and okRefusal stops a confirmation without them. Open has to come first, as nothing is
// read here.
bool TTAC010_1RecyFormEx::Execute()
{
    ChooseAdministrators();
    return RunKeeperDialog(*this) == QDialog::Accepted;
}

void TTAC010_1RecyFormEx::ChooseAdministrators()
{
    const std::optional<QStringList> chosen = ChooseKeeperEmployees(this, m_db, m_administrators);
    if (!chosen || chosen->isEmpty()) {
        // Nothing chosen (or the choice cancelled): the box is cleared, the accounts stay.
        m_administrators.clear();
        OperationEmpNo->clear();
        return;
    }
    // Stored before the accounts are loaded, because LoadAdministratorAccounts works from this
    // member.
    m_administrators = *chosen;
    QStringList names;
    TSqlCondition named;
    // The dialog returns employee numbers only, so the names for the box are read here. They come
    // in the server's order, not necessarily in the order chosen.
    named.sql(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE ")).inList(QStringLiteral("EmpNo"), m_administrators);
    TADODataSet rows;
    OpenSqlCondition(rows, m_db, named);
    for (; !rows.Eof(); rows.Next()) names << rows.Fields(0).AsString().trimmed();
    OperationEmpNo->setText(names.join(u','));
    LoadAdministratorAccounts();
}

// Takes the accounts of all the chosen keepers together and puts them in place of those chosen so
// far, preselected ones included.
void TTAC010_1RecyFormEx::LoadAdministratorAccounts()
{
    // Accounts of a company no longer in use are not offered and stay out.
    SetChosenIds(accountsKeptBy(m_db, m_administrators, true));
}

// --- the accounts of one keeper ---------------------------------------------------------------

void TTAC010_1RecyForm::RegisterDefinition()
{
    pick::PickDefinition d = accountChoice(OneKeeperChoice, QStringLiteral("管理员帐户设置"), QStringLiteral("  全部"));
    d.candidateCaption = QStringLiteral("待关联的帐户");
    d.chosenCaption = QStringLiteral("已关联的帐户");
    d.noneChosenCaption = QStringLiteral("已关联的帐户");
    // Shared by both ways of adding, so no account can be moved over before a keeper is named. A
    // dialog of another class is let through.
    const auto chosen = [](TPickDialog& dialog) {
        auto* self = qobject_cast<TTAC010_1RecyForm*>(&dialog);
        return !self || self->CheckAdministratorChosen();
    };
    d.beforeAdd = [chosen](TPickDialog& dialog, const QString&) { return chosen(dialog); };
    d.beforeAddAll = [chosen](TPickDialog& dialog, const QStringList&) { return chosen(dialog); };
    // Only gives the text of the refusal; the message box and the focus belong to
    // CheckAdministratorChosen, which is used when adding.
    d.okRefusal = [](const TPickDialog& dialog) {
        const auto* self = qobject_cast<const TTAC010_1RecyForm*>(&dialog);
        return self && self->Employee().isEmpty() ? NoKeeper : QString();
    };
    d.onAccept = [](TPickDialog& dialog, const QStringList&) {
        if (auto* self = qobject_cast<TTAC010_1RecyForm*>(&dialog)) self->Save();
    };
    pick::RegisterPickDefinition(std::move(d));
}

TTAC010_1RecyForm::TTAC010_1RecyForm(TADOConnection& db, QWidget* parent) : TPickDialog(parent), m_db(db)
{
    SetDefinitionName(OneKeeperChoice);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTop"));
    auto* row = new QHBoxLayout(panel);
    row->addWidget(new QLabel(QStringLiteral("账户管理员:"), panel));
    OperationEmpNo = new TvqLookUpComboBox2(panel);
    OperationEmpNo->setObjectName(QStringLiteral("OperationEmpNo"));
    OperationEmpNo->setDispatchCode(QStringLiteral("TAF074"));
    row->addWidget(OperationEmpNo, 1);
    connect(OperationEmpNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadAccountLists(); });
    panel->hide();
}

void TTAC010_1RecyForm::Open(const QString& employee)
{
    // No accounts are preselected here, because LoadAccountLists sets them once the keeper is
    // known.
    runQuietly(*this, m_db, m_accounts, {});
    if (auto* panel = findChild<QWidget*>(QStringLiteral("PanelTop"))) {
        addTopPanel(*this, panel);
        panel->show();
    }
    if (!employee.isEmpty()) {
        // Without the blocker the new value would load the accounts through VQOnChange and the
        // call below would load them a second time. That call is needed in either case: without an
        // employee it empties the chosen list.
        const QSignalBlocker quiet(OperationEmpNo);
        OperationEmpNo->SetValue(employee);
    }
    LoadAccountLists();
}

// Several employees ticked in the lookup count as none, since this dialog and its Save deal with
// one keeper.
QString TTAC010_1RecyForm::Employee() const
{
    const QString value = OperationEmpNo->Value().trimmed();
    return value == TvqLookUpComboBox2::MultiChoiceKey ? QString() : value;
}

bool TTAC010_1RecyForm::CheckAdministratorChosen()
{
    if (!Employee().isEmpty()) return true;
    messageBox(this, NoKeeper, captionHint(), MB_OK | MB_ICONINFORMATION);
    OperationEmpNo->setFocus();
    return false;
}

// Passing false also brings in his accounts in companies no longer in use. Leaving them out would
// drop them from the list that Save sends, though the user never removed them.
void TTAC010_1RecyForm::LoadAccountLists()
{
    const QString employee = Employee();
    SetChosenIds(employee.isEmpty() ? QStringList() : accountsKeptBy(m_db, {employee}, false));
}

// Sends the chosen accounts as one comma-separated list, such as A1,A2, with the one keeper. On
// failure the stored accounts are loaded again before the error is raised, so the dialog shows
// what the server holds and the user's unsaved choice is given up.
void TTAC010_1RecyForm::Save()
{
    try {
        bills::callProcedure(m_db, QStringLiteral("SetAccountKeepers;1"),
                             {{QStringLiteral("@AccountList"), Variant(ChosenIds().join(u','))}, {QStringLiteral("@EmpList"), Variant(Employee())},
                              {QStringLiteral("@Replace"), Variant(2)}});
    } catch (const std::exception& e) {
        LoadAccountLists();
        throw EDatabaseError(QStringLiteral("存盘失败") + u'\n' + QString::fromUtf8(e.what()));
    }
}

} // namespace orvia::modules::cash
