#include "modules/cash/accounts/TTAC010_1Form.h"
#include "modules/cash/accounts/TAccountKeeperDialogs.h"

#include "framework/data/bills/BillSql.h"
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
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC010Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ID"); }

protected:
    void BeforeSave() override
    {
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
}

void TTAC010_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC010_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VAC010_1") : QStringLiteral("TAC010"));
    if (&dataSet == &datasetResult)
        for (const char* hidden : {"ID", "DeptNo", "EmpNo", "AccountNo", "ListSn", "ComNo", "BankCashMark", "StopUseState"})
            if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

void TTAC010_1Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The rows change only through "设置账户管理员".
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = Action(field(name))) a->setEnabled(false);
}

void TTAC010_1Form::SetKeeperAccounts()
{
    const QString current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("EmpNo")).AsString().trimmed() : QString();
    TTAC010_1RecyForm choice(DataModule()->DBConn, this);
    choice.Open(current);
    if (RunKeeperDialog(choice) != QDialog::Accepted) return;
    const QString employee = choice.Employee();
    Query(QStringLiteral("1=1"));
    datasetResult.Locate(field("EmpNo"), Variant(employee));
}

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
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) rows->addRow(new QLabel(QStringLiteral("控制标识:"), panSingleTable()), control);
    if (TAction* examine = Action(QStringLiteral("actExamine"))) examine->setVisible(false);

    // The trees stand left of the list.
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* outer = split ? qobject_cast<QVBoxLayout*>(ClientArea()->layout()) : nullptr;
    if (!outer) return;
    auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
    sides->setObjectName(QStringLiteral("splitTrees"));
    delete outer->replaceWidget(split, sides);
    auto* panel = new QFrame(sides);
    panel->setObjectName(QStringLiteral("TreePanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    const auto tree = [&](const char* name, const char* caption) {
        column->addWidget(new QLabel(QString::fromUtf8(caption), panel));
        auto* view = new TSigleNaviTreeView(panel);
        view->setObjectName(field(name));
        view->setHeaderHidden(true);
        view->setToolTip(QString::fromUtf8(caption));
        column->addWidget(view, 1);
        return view;
    };
    m_companies = tree("TreeView", "公司导航");
    m_companies->SetSQL(QStringLiteral("SELECT '-1' AS ID, NULL AS PID, ' 全部公司' AS Name FROM TAF022 UNION "
                                       "SELECT ComNo AS ID, NULL AS PID, ComNm AS Name FROM TAF022 WHERE StopUseState = 1 ORDER BY Name"));
    m_accounts = tree("AccTreeView", "帐户导航");
    sides->addWidget(panel);
    sides->addWidget(split);
    sides->setStretchFactor(1, 1);
    connect(m_companies->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { companyChosen(); });
    connect(m_accounts->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly || FormState == FormStates::NoBill) ReadListUnderCondition();
    });
}

QString TTAC010Form::chosen(const TSigleNaviTreeView* tree) const
{
    const TNaTreeNodeEx* record = tree && tree->SelectedNode() >= 0 ? tree->Record(tree->SelectedNode()) : nullptr;
    return record && record->ID != u"-1" ? record->ID.trimmed() : QString();
}

void TTAC010Form::companyChosen()
{
    // The accounts of the chosen company, every account for "全部公司".
    const QString company = chosen(m_companies);
    QString accounts = QStringLiteral("SELECT '-1' AS ID, NULL AS PID, ' 全部账户' AS Name FROM TAC009 UNION SELECT AccountNo AS ID, NULL AS PID, AccountName AS Name FROM TAC009");
    if (!company.isEmpty()) accounts += QStringLiteral(" WHERE ComNo = ") + sql::quotedLiteral(company);
    m_accounts->SetSQL(accounts + QStringLiteral(" ORDER BY Name"));
    m_accounts->SetConnection(&DataModule()->DBConn);
    {
        const QSignalBlocker quiet(m_accounts->selectionModel());
        m_accounts->FillTree();
        if (!m_accounts->Nodes().Roots().empty()) m_accounts->setCurrentIndex(m_accounts->treeModel()->indexOf(m_accounts->Nodes().Roots().front()));
    }
    if (FormState == FormStates::Browse || FormState == FormStates::BrowseOnly || FormState == FormStates::NoBill) ReadListUnderCondition();
}

void TTAC010Form::FormShow()
{
    if (m_companies && m_companies->Nodes().Count() == 0) {
        m_companies->SetConnection(&DataModule()->DBConn);
        const QSignalBlocker quiet(m_companies->selectionModel());
        m_companies->FillTree();
        if (!m_companies->Nodes().Roots().empty()) m_companies->setCurrentIndex(m_companies->treeModel()->indexOf(m_companies->Nodes().Roots().front()));
    }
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
    if (m_companies) m_companies->parentWidget()->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

void TTAC010Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("ContlMark")).SetValue(Variant(true));
}

} // namespace orvia::modules::cash
