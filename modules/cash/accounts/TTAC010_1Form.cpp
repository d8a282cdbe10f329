/*
 * Shows which employees keep which accounts, in two forms over the table TAC010, each with
 * navigation at the left of its list. In the first form a company narrows the keepers and a keeper
 * narrows the rows; in the second a company narrows the accounts and an account narrows the rows.
 * A choice at the left raises a signal that leads to ReadListUnderCondition, and GetQueryCondition
 * adds the present choices to the query. Signals are blocked while a navigation list is refilled,
 * so half-filled contents start no query. The first form changes rows only through a dialog, while
 * the second has an input field for the control mark.
 */
#include "modules/cash/accounts/TTAC010_1Form.h"
#include "framework/forms/NavigationPanel.h"
#include "modules/cash/accounts/TAccountKeeperDialogs.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "framework/controls/TNavigateTreeView.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Both forms save through this rule, since TTAC010Form takes over the descriptor that names it.
// The row's ID serves as key and as bill number.
class TTAC010Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ID"); }

protected:
    void BeforeSave() override
    {
        // A delete needs no filled fields, so only new and edited rows are tested for employee and
        // account.
        if (SaveMode != SaveModes::Delete) checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("EmpNo,AccountNo"));
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC010_1Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = field("ID");
    d.BillNoField = field("ID");
    d.Master = {QStringLiteral("TAC010"), QStringLiteral("SELECT * FROM TAC010"), QStringLiteral("EmpNo,AccountNo,ContlMark"), {}};
    d.Result = {QStringLiteral("TAC010RESULT"), QStringLiteral("SELECT * FROM VAC010_1"), {}, {}};
    d.Rule = RuleOf<TTAC010Rule>();
    return d;
}

TTAC010_1Form::TTAC010_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC010_1Form"));
    setWindowTitle(QStringLiteral("账户管理员设置"));
    MasterLookup(field("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("账户管理员:"));
    MasterLookup(field("AccountNo"), QStringLiteral("TAC009"), QStringLiteral("账户:"));
    TAction* relation = ActionList()->addAction(QStringLiteral("actRelation"), QStringLiteral("设置账户管理员"));
    relation->setTag(-1);
    relation->OnExecute = [this](TAction*) { SetKeeperAccounts(); };
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);
    // The companies and, below them, the keepers of the company chosen: the list shows the current keeper's accounts.
    QVBoxLayout* column = AddLeftPanel(*this, ClientArea());
    // Without a left panel the tree and the keeper list stay null, which is why the other methods
    // test m_keepers before using it.
    if (!column) return;
    m_companies = AddNavigationTree(*column, "DeptTreeView", "公司导航", CompaniesWithRoot(" 全部"));
    column->addWidget(new QLabel(QStringLiteral("员工导航"), column->parentWidget()));
    m_keepers = new QListWidget(column->parentWidget());
    m_keepers->setObjectName(QStringLiteral("EmpGrid"));
    m_keepers->setSortingEnabled(true);
    column->addWidget(m_keepers, 2);
    connect(m_companies->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { LoadAdministratorList(); });
    connect(m_keepers, &QListWidget::currentRowChanged, this, [this] {
        // The list is read again only while browsing, so a change of keeper does not reload it
        // under a record being entered.
        if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly || FormState == FormStates::NoBill) ReadListUnderCondition();
    });
}

void TTAC010_1Form::FormShow()
{
    FillTreeOnce(m_companies, DataModule()->DBConn);
    // Filling the companies may already have loaded the keepers through the selection signal; they
    // are loaded here only when the list is still empty. The query further down likewise runs only
    // if no earlier choice has opened the result.
    if (m_keepers && m_keepers->count() == 0) LoadAdministratorList();
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// The row shows the employee's name, so the number is carried in UserRole. Without a panel or a
// current row the result is empty, which GetQueryCondition takes as no restriction by keeper.
QString TTAC010_1Form::CurrentAdministrator() const
{
    const QListWidgetItem* item = m_keepers ? m_keepers->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Setting the row raises currentRowChanged, which reads the list, but only if the row really
// changes. False means the employee is not among the rows, and the current row is then left alone.
bool TTAC010_1Form::ChooseAdministrator(const QString& employee)
{
    for (int i = 0; m_keepers && i < m_keepers->count(); ++i)
        if (m_keepers->item(i)->data(Qt::UserRole).toString() == employee) {
            m_keepers->setCurrentRow(i);
            return true;
        }
    return false;
}

void TTAC010_1Form::LoadAdministratorList()
{
    if (!m_keepers) return;
    // The keepers of the chosen company's accounts, each once, the current one kept.
    const QString keep = CurrentAdministrator(), company = ChosenNode(m_companies);
    // The joins give one row for each account kept, so an employee with three accounts would come
    // three times without DISTINCT. Employees whose StopUseState is not 1 are left out.
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT DISTINCT E.EmpNo, E.EmpNm FROM TAF074 E INNER JOIN TAC010 K ON K.EmpNo = E.EmpNo INNER JOIN TAC009 A ON A.AccountNo = K.AccountNo "
                         "WHERE E.StopUseState = 1"));
    if (!company.isEmpty()) c.sql(QStringLiteral(" AND A.ComNo = ")).value(Variant(company));
    TADODataSet rows;
    OpenSqlCondition(rows, DataModule()->DBConn, c);
    {
        // Clearing the list would otherwise report a lost current row and start a query. The block
        // ends before a keeper is chosen below, because that choice has to raise the signal.
        const QSignalBlocker quiet(m_keepers);
        m_keepers->clear();
        for (; !rows.Eof(); rows.Next()) {
            auto* item = new QListWidgetItem(rows.Fields(1).AsString().trimmed(), m_keepers);
            item->setData(Qt::UserRole, rows.Fields(0).AsString().trimmed());
        }
        m_keepers->sortItems();
    }
    // Three outcomes: the former keeper is still listed and is chosen again; he is gone and row 0
    // is taken; or there are no rows at all. In the last case no row change is signalled, so the
    // list is read directly to drop the former keeper's accounts.
    if (!ChooseAdministrator(keep) && m_keepers->count() > 0) m_keepers->setCurrentRow(0);
    else if (m_keepers->count() == 0 && (FormState == FormStates::Browse || FormState == FormStates::NoBill)) ReadListUnderCondition();
}

TSqlCondition TTAC010_1Form::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    // The parts added below begin with AND, so an empty base condition needs something in front.
    // With company 01 and keeper 7 it reads 1=1 AND ComNo = 01 AND EmpNo = 7.
    if (c.LiteralText().trimmed().isEmpty()) c.sql(QStringLiteral("1=1"));
    if (const QString company = ChosenNode(m_companies); !company.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    if (const QString keeper = CurrentAdministrator(); !keeper.isEmpty()) c.sql(QStringLiteral(" AND EmpNo = ")).value(Variant(keeper));
    return c;
}

void TTAC010_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VAC010_1") : QStringLiteral("TAC010"));
    // The key columns are hidden but stay in the data set: SetKeeperAccounts reads EmpNo from it
    // and locates rows by it.
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "DeptNo", "EmpNo", "AccountNo", "ListSn", "ComNo", "BankCashMark", "StopUseState"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

void TTAC010_1Form::SetFormState(uint8_t state)
{
    // The base form goes first, so whatever it enables for the state ends up disabled by the loop.
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The rows change only through "设置账户管理员".
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = Action(field(name))) a->setEnabled(false);
}

void TTAC010_1Form::SetKeeperAccounts()
{
    // The dialog opens on the keeper chosen at the left, else on the one in the current list row,
    // else on nobody.
    const QString current = !CurrentAdministrator().isEmpty() ? CurrentAdministrator()
                            : datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("EmpNo")).AsString().trimmed()
                                                                                  : QString();
    TTAC010_1RecyForm choice(DataModule()->DBConn, this);
    choice.Open(current);
    if (RunKeeperDialog(choice) != QDialog::Accepted) return;
    const QString employee = choice.Employee();
    // The keepers are reloaded first, because the dialog may have given an employee his first
    // account or taken his last. If he is not listed, perhaps because his accounts belong to
    // another company, the rows are read again under the present choice. Locate comes last, since
    // it needs the fresh rows.
    LoadAdministratorList();
    if (!ChooseAdministrator(employee)) ReadListUnderCondition();
    datasetResult.Locate(field("EmpNo"), Variant(employee));
}

// Only the view behind the list differs from the first form; table, key and rule are shared.
TBillFormDescriptor TTAC010Form::Describe()
{
    TBillFormDescriptor d = TTAC010_1Form::Describe();
    d.Result = {QStringLiteral("TAC010RESULT"), QStringLiteral("SELECT * FROM VAC010"), {}, {}};
    return d;
}

TTAC010Form::TTAC010Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC010Form"));
    setWindowTitle(QStringLiteral("帐户管理员设置"));
    MasterLookup(field("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工编码:"));
    MasterLookup(field("AccountNo"), QStringLiteral("TAC009"), QStringLiteral("帐户编码:"));
    auto* control = new TDBCheckBox(QString(), panSingleTable());
    control->setObjectName(QStringLiteral("ContlMark"));
    control->setDataSource(DataSourceMaster());
    control->setDataField(field("ContlMark"));
    // The check box gets a labelled row only if the input panel is laid out as a form; otherwise
    // it is just a child of the panel.
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(new QLabel(QStringLiteral("控制标识:"), panSingleTable()), control);
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);

    // The trees stand left of the list.
    QVBoxLayout* column = AddLeftPanel(*this, ClientArea());
    if (!column) return;
    m_companies = AddNavigationTree(*column, "TreeView", "公司导航", CompaniesWithRoot(" 全部公司"));
    m_accounts = AddNavigationTree(*column, "AccTreeView", "帐户导航", QString());
    connect(m_companies->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { companyChosen(); });
    connect(m_accounts->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly || FormState == FormStates::NoBill) ReadListUnderCondition();
    });
}

QString TTAC010Form::chosen(const TSigleNaviTreeView* tree) const { return ChosenNode(tree); }

// Rebuilds the account tree for the company and puts it on its first root, then reads the list
// once.
void TTAC010Form::companyChosen()
{
    // The accounts of the chosen company, every account for "全部公司".
    const QString company = chosen(m_companies);
    // The first SELECT yields the same constant row for every account, and UNION folds these into
    // one. The WHERE added below belongs to the second SELECT only, so the entry for all accounts
    // remains under a company that has none. Its leading blank serves to sort it ahead of the
    // names.
    QString accounts = QStringLiteral("SELECT '-1' AS ID, NULL AS PID, ' 全部账户' AS Name FROM TAC009 UNION SELECT AccountNo AS ID, NULL AS PID, AccountName AS Name FROM TAC009");
    // The company goes into the SQL text itself, so it is quoted as a literal.
    if (!company.isEmpty()) accounts += QStringLiteral(" WHERE ComNo = ") + sql::quotedLiteral(company);
    m_accounts->SetSQL(accounts + QStringLiteral(" ORDER BY Name"));
    m_accounts->SetConnection(&DataModule()->DBConn);
    {
        // Filling the tree and setting its first root would each raise currentChanged and read the
        // list; blocked, they leave a single read at the end.
        const QSignalBlocker quiet(m_accounts->selectionModel());
        m_accounts->FillTree();
        if (!m_accounts->Nodes().Roots().empty()) m_accounts->setCurrentIndex(m_accounts->treeModel()->indexOf(m_accounts->Nodes().Roots().front()));
    }
    if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly || FormState == FormStates::NoBill) ReadListUnderCondition();
}

void TTAC010Form::FormShow()
{
    FillTreeOnce(m_companies, DataModule()->DBConn);
    // An account tree that already has nodes was filled by the company signal and is left as it
    // is.
    if (m_accounts && m_accounts->Nodes().Count() == 0) {
        const QSignalBlocker quiet(m_accounts->selectionModel());
        companyChosen();
    }
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAC010Form::GetQueryCondition() const
{
    TSqlCondition c = TvqBaseCustomizeTableForm::GetQueryCondition();
    if (c.LiteralText().trimmed().isEmpty()) c.sql(QStringLiteral("1=1"));
    // The company is matched through the accounts it owns in TAC009, and a chosen account narrows
    // the rows further; both conditions apply together.
    if (const QString company = chosen(m_companies); !company.isEmpty())
        c.sql(QStringLiteral(" AND AccountNo IN (SELECT AccountNo FROM TAC009 WHERE ComNo = ")).value(Variant(company)).sql(QStringLiteral(")"));
    if (const QString account = chosen(m_accounts); !account.isEmpty()) c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    return c;
}

void TTAC010Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VAC010") : QStringLiteral("TAC010"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "EmpNo", "AccountNo", "ListSn", "StopUseState"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

void TTAC010Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // Disables the panel around the company tree while a record is entered, so no new choice there
    // can reload the list meanwhile.
    if (m_companies) m_companies->parentWidget()->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

void TTAC010Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A new keeper starts with the control mark ticked. It is set after the base form's own
    // defaults, so it stands until the user unticks it.
    datasetMaster.FieldByName(field("ContlMark")).SetValue(Variant(true));
}

} // namespace orvia::modules::cash
