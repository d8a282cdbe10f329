/*
 * Maintains the states of purchase orders: one table without lines, queried by number, code and
 * name. Describe and CreateRule give the base form its tables and its rule, while the form adds
 * the edits and turns the query panel into a condition. On a save the rule checks the required
 * fields and then looks for another state with the same sequence number or name; on a delete it
 * hands the state's key to a stored procedure. A refused save is thrown as an exception.
 */
#include "modules/purchasing/states/TTAF110Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::purchasing {

namespace {

// A state needs its name, code and sequence number; sequence number and name are its own
// (the unique indexes hold them for two saves at once as well).
class TTAF110Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("OrderStateNo"); }

protected:
    void BeforeSave() override
    {
        TDescribedRule::BeforeSave();
        // A delete comes through here too and needs no name, code or free sequence number; its own
        // check is in BeforeDeleteBill.
        if (SaveMode == SaveModes::Delete) return;
        TDataSet& state = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(state, QStringLiteral("OrderStateName,OrderStateCode,OrderNo"));
        // Follows the required check, so neither comparison runs on an empty value. The code is
        // required as well, but this rule lets it repeat.
        refuseTaken(state, QStringLiteral("OrderNo"), QStringLiteral("字段“顺序号”重复!"));
        refuseTaken(state, QStringLiteral("OrderStateName"), QStringLiteral("名称重复!"));
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // Orders that reached the state keep naming it.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{QStringLiteral("@Kind"), Variant(QStringLiteral("TAF110"))},
                              {QStringLiteral("@Key"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(
                                                           QStringLiteral("OrderStateNo")).Value()}});
    }

private:
    // Counts the other states holding the value and leaves out the state's own row. State 7 with
    // sequence number 3 is refused when state 5 also has 3 (count 1), but can be saved again with
    // its own 3 (count 0).
    void refuseTaken(TDataSet& state, const QString& field, const QString& refusal)
    {
        // A column name cannot be a parameter, so it is put into the text through
        // bills::identifier; both values are bound.
        auto others = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT COUNT(*) FROM TAF110 WHERE %1 = :Value AND OrderStateNo <> :No")
                                          .arg(bills::identifier(field)),
                                      {{QStringLiteral("Value"), state.FieldByName(field).Value()},
                                       {QStringLiteral("No"), state.FieldByName(QStringLiteral("OrderStateNo")).AsString()}});
        if (others->Fields(0).AsInteger() > 0) throw EDatabaseError(refusal);
    }
};

} // namespace

TBillFormDescriptor TTAF110Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF110");
    d.KeyField = d.BillNoField = QStringLiteral("OrderStateNo");
    d.Master = {QStringLiteral("TAF110"), QStringLiteral("SELECT * FROM TAF110"),
                QStringLiteral("OrderStateNo,OrderStateName,OrderStateCode,OrderNo,StopUseState"), QStringLiteral("OrderNo")};
    // The list reads VAF110 while edits go to TAF110; both are ordered by OrderNo, so the states
    // appear in their sequence.
    d.Result = {QStringLiteral("VAF110"), QStringLiteral("SELECT * FROM VAF110"), {}, QStringLiteral("OrderNo")};
    return d;
}

TTAF110Form::TTAF110Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF110Form"));
    setWindowTitle(QStringLiteral("采购订单状态设置"));
    // Closed to typing, because the rule uses this number to tell the state from the others and to
    // look for its use.
    MasterEdit(QStringLiteral("OrderStateNo"), QStringLiteral("订单状态编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("OrderStateCode"), QStringLiteral("订单状态助记码:"));
    MasterEdit(QStringLiteral("OrderStateName"), QStringLiteral("订单状态名称:"));
    MasterEdit(QStringLiteral("OrderNo"), QStringLiteral("顺序号:"));
    // The condition panel may hold a layout of its own already.
    auto* panel = new QWidget(panCondition());
    panel->setObjectName(QStringLiteral("panConditionEdits"));
    auto* query = new QFormLayout(panel);
    // Qt allows a widget only one layout, so the edits sit on a panel of their own, which joins
    // the present layout or a new one.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(panCondition()))->addWidget(panel);
    m_qNo = AddTextRow(*query, QStringLiteral("编码:"), QStringLiteral("wwDBEdit5"));
    m_qCode = AddTextRow(*query, QStringLiteral("助记码:"), QStringLiteral("wwDBEdit6"));
    m_qName = AddTextRow(*query, QStringLiteral("名称:"), QStringLiteral("wwDBEdit7"));
}

std::unique_ptr<TRule> TTAF110Form::CreateRule()
{
    // The nullptr takes the place of a detail dataset, as a state has no lines. A data module must
    // exist by now, since its connection is taken at once.
    return std::make_unique<TTAF110Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAF110Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTAF110Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The first showing lists all states; a result already open is kept, so showing the form again
    // does not replace the user's query.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAF110Form::GetQueryCondition() const
{
    TSqlCondition c;
    // True for every row, so that a later term can begin with AND and the condition is still valid
    // when none follows.
    c.sql(QStringLiteral("1=1"));
    // The number has to match as a whole: 12 finds state 12 but not 112. Code and name are matched
    // by a part of their text.
    if (const QString no = m_qNo->text().trimmed(); !no.isEmpty()) c.sql(QStringLiteral(" AND OrderStateNo = ")).value(no);
    AddContainsTerm(c, QStringLiteral("OrderStateCode"), m_qCode->text());
    AddContainsTerm(c, QStringLiteral("OrderStateName"), m_qName->text());
    return c;
}

} // namespace orvia::modules::purchasing
