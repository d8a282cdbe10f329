/*
 * Lists and maintains the asset codes in TAC041 and opens the number schemes of the current one.
 * Describe names the tables for the base form, the constructor adds entry fields, query fields and
 * a type tree, and GetQueryCondition joins the last two into the list's condition. Saves pass
 * through TTAC041Rule, which refuses missing fields and a name that another code has. Deleting and
 * stopping share one lookup, IsReferenced, in the rows of the opening entry.
 */
#include "modules/assets/numbering/TTAC041Form.h"

#include "modules/assets/numbering/TTAC043Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/NavigationPanel.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

class TTAC041Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("BankrollNo"); }

protected:
    void BeforeSave() override
    {
        // A delete skips both checks, since a row on its way out needs neither its fields filled
        // nor its name free. The base step still runs for it.
        if (SaveMode != SaveModes::Delete) {
            TDataSet& code = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            checks::CheckRequiredFields(code, QStringLiteral("BankrollName,BankrollCode,BankrollTypeNo"));
            const QString name = code.FieldByName(field("BankrollName")).AsString().trimmed();
            const TField& id = code.FieldByName(field("ID"));
            // The record's own ID is left out so that an edit can keep its name: with ID 7, only
            // rows other than 7 count. A record whose ID is still null asks with 0. COUNT(*)
            // answers with one row even when nothing matches, so Fields(0) is read without a test
            // for empty.
            auto taken = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TAC041 WHERE BankrollName = :Name AND ID <> :ID"),
                                         {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}});
            if (taken->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("资产名称 \"") + name + QStringLiteral("\"已经存在！"));
        }
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAC041Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAC041");
    d.KeyField = d.BillNoField = field("BankrollNo");
    d.Master = {QStringLiteral("TAC041"), QStringLiteral("SELECT * FROM TAC041"),
                QStringLiteral("BankrollNo,BankrollName,BankrollCode,BankrollTypeNo,StopUseState"), field("ID")};
    // The list reads the view VAC041 and is keyed by BankrollNo, the field ActSetSnExecute and
    // IsReferenced take from its current row.
    d.Result = {QStringLiteral("TAC041RESULT"), QStringLiteral("SELECT * FROM VAC041"), {}, field("BankrollNo")};
    return d;
}

TTAC041Form::TTAC041Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC041Form"));
    setWindowTitle(QStringLiteral("资产编码设置"));
    MasterEdit(field("BankrollNo"), QStringLiteral("资产编码:"))->setEnabled(false);
    MasterEdit(field("BankrollName"), QStringLiteral("资产名称:"));
    MasterEdit(field("BankrollCode"), QStringLiteral("资产简称:"));
    MasterLookup(field("BankrollTypeNo"), QStringLiteral("TAC042"), QStringLiteral("资产类型:"));
    TConditionRows query = QueryPanelRows();
    QBankrollNo = query.Edit("QBankrollNo", "资产编码:");
    QBankrollName = query.Edit("QBankrollName", "资产名称:");
    QBankrollCode = query.Edit("QBankrollCode", "资产简称:");
    QBankrollTypeNo = query.Lookup("QBankrollTypeNo", "TAC042", "资产类型:");
    if (QVBoxLayout* column = AddLeftPanel(*this, ClientArea())) {
        TypeTree = AddNavigationTree(*column, "TreeView", "资产类型",
                                     QStringLiteral("SELECT '-1' AS ID, NULL AS PID, '全部' AS Name, 0 AS ListSn UNION "
                                                    "SELECT BankrollTypeNo AS ID, NULL AS PID, BankrollTypeName AS Name, 1 AS ListSn FROM TAC042 "
                                                    "WHERE StopUseState = 1 ORDER BY ListSn, Name"));
        // A node counts only once the list is open. FormShow fills the tree before its first
        // query, and without this test a node made current during the filling could start a read
        // ahead of that query.
        connect(TypeTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (datasetResult.Active()) ReadListUnderCondition();
        });
    }
    ActionList()->addAction(QStringLiteral("ActSetSn"), QStringLiteral("设置资产编号"), -1)->OnExecute = [this](TAction*) { ActSetSnExecute(); };
}

bool TTAC041Form::ActSetSnExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // The scheme form is a local object, so either way of showing it must return only when the
    // form is done with. BankrollNo is set beforehand because the form lists that code's schemes
    // as soon as it is shown.
    TTAC043Form schemes(this);
    schemes.setDataModule(DataModule());
    schemes.BankrollNo = datasetResult.FieldByName(field("BankrollNo")).AsString().trimmed();
    schemes.Initialize();
    schemes.resize(728, 500);
    if (runSchemeForm) runSchemeForm(schemes);
    else ShowChildModal(&schemes);
    // The list shows the scheme in use as it now is.
    Refresh();
    return true;
}

std::unique_ptr<TRule> TTAC041Form::CreateRule()
{
    return std::make_unique<TTAC041Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

bool TTAC041Form::IsReferenced(const QString& refusal)
{
    // With no data module, open list or current row there is nothing to look up, and false lets
    // the caller go on.
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 FROM TCD002 WHERE BankrollNo = :Code"),
                        {{QStringLiteral("Code"), Variant(datasetResult.FieldByName(field("BankrollNo")).AsString().trimmed())}})
            ->IsEmpty())
        return false;
    MessageBox(GetMessageParent(), refusal, QStringLiteral("提示"), MB_OK | MB_ICONQUESTION);
    return true;
}

bool TTAC041Form::FormDeleteBefore()
{
    // The base form is asked first; if it says no, neither the lookup nor its message runs.
    return TvqBaseCustomizeTableForm::FormDeleteBefore() && !IsReferenced(QStringLiteral("该资产编码已经被引用，不能删除！"));
}

void TTAC041Form::SetStopUse()
{
    if (!IsReferenced(QStringLiteral("该资产编码已经被引用，不能停用！"))) TvqBaseCustomizeTableForm::SetStopUse();
}

void TTAC041Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // True means in use, whatever the name suggests: the type tree likewise takes StopUseState = 1
    // for the types it offers.
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTAC041Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (DataModule()) FillTreeOnce(TypeTree, DataModule()->DBConn);
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAC041Form::GetQueryCondition() const
{
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{field("BankrollNo"), QStringLiteral("="), QStringLiteral("QBankrollNo")},
                                                            {field("BankrollName"), QStringLiteral("like"), QStringLiteral("QBankrollName")},
                                                            {field("BankrollCode"), QStringLiteral("like"), QStringLiteral("QBankrollCode")},
                                                            {field("BankrollTypeNo"), QStringLiteral("in"), QStringLiteral("QBankrollTypeNo")}});
    // The tree's type narrows whatever the query fields gave, so one type in QBankrollTypeNo and a
    // different one in the tree leave no rows. An empty node adds nothing.
    if (const QString type = ChosenNode(TypeTree); !type.isEmpty()) c.sql(QStringLiteral(" AND BankrollTypeNo = ")).value(Variant(type));
    return c;
}

} // namespace orvia::modules::assets
