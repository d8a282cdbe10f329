/*
 * Shows the accounting periods, lets their first days be changed and makes all twelve at once. The
 * action takes the year from the server's clock and calls MakePeriods, which inserts the rows in
 * one operation scope and then reads the list again. The record dialog's saves go through the rule
 * instead, which turns down new records.
 */
#include "modules/ledger/settings/TTAF138Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QDate>

namespace orvia::modules::ledger {

namespace {

// A period keeps its number and month; its first day is what may change.
class TTAF138Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("CourseSn"); }

protected:
    void BeforeSave() override
    {
        // MakePeriods is not stopped by this, as it writes its rows with INSERT statements of its
        // own.
        if (SaveMode == SaveModes::Append) throw EDatabaseError(QStringLiteral("会计期间由“生成期间”生成。"));
        if (SaveMode == SaveModes::Modify && GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("StartDt")).IsNull())
            throw EDatabaseError(QStringLiteral("\"起始日期\" 没有填写！"));
        TDescribedRule::BeforeSave();
    }
};

} // namespace

TBillFormDescriptor TTAF138Form::Describe()
{
    TBillFormDescriptor d;
    // No SequenceKey is set: the period numbers come from the loop in MakePeriods, not from a
    // counter.
    d.BillKind = QStringLiteral("TAF138");
    d.KeyField = d.BillNoField = QStringLiteral("CourseSn");
    d.Master = {QStringLiteral("TAF138"), QStringLiteral("SELECT * FROM TAF138"), QStringLiteral("CourseSn,Month,StartDt,Start1Dt"),
                QStringLiteral("CourseSn")};
    d.Result = {QStringLiteral("TAF138"), QStringLiteral("SELECT * FROM TAF138"), {}, QStringLiteral("CourseSn")};
    return d;
}

// Start1Dt has no caption here, which makes the base form hide it in the list.
TTAF138Form::TTAF138Form(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("CourseSn"), QStringLiteral("期间")}, {QStringLiteral("Month"), QStringLiteral("月份")},
                           {QStringLiteral("StartDt"), QStringLiteral("起始日期")}},
                          parent)
{
    setObjectName(QStringLiteral("TAF138Form"));
    setWindowTitle(QStringLiteral("会计期间"));
    MasterEdit(QStringLiteral("CourseSn"), QStringLiteral("期间"))->setReadOnly(true);
    MasterEdit(QStringLiteral("Month"), QStringLiteral("月份"))->setReadOnly(true);
    MasterEdit(QStringLiteral("StartDt"), QStringLiteral("起始日期"));
    ActionList()->addAction(QStringLiteral("ActCreatePeriods"), QStringLiteral("生成期间"))->OnExecute = [this](TAction*) {
        // MakePeriods refuses by throwing; caught here, the refusal reaches the user as a notice.
        try {
            MakePeriods(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date().year());
        } catch (const Exception& e) {
            MessageBox(GetMessageParent(), e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    };
}

void TTAF138Form::MakePeriods(int year)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // One row of whatever year is enough to refuse, because the query has no condition on the
    // year.
    if (!bills::openRows(dm->DBConn, QStringLiteral("SELECT CourseSn FROM TAF138"))->IsEmpty())
        throw EDatabaseError(QStringLiteral("会计期间已经生成。"));
    // The scope spans all twelve inserts and is committed after the last, so a failure at the
    // seventh does not leave six periods behind. Without a rule the object number is 0.
    TOperationScope tx(dm->DBConn, TOperation::OfObject(GetRule() ? GetRule()->ObjectNo.toIntOr(0) : 0, 201));
    for (int m = 1; m <= 12; ++m) {
        // The loop value is both period number and month: for 2024, 3 gives period 3, month 3, and
        // both dates at 1 March 2024.
        const Variant first(DateTime::fromQDate(QDate(year, m, 1)));
        bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TAF138 (CourseSn, Month, StartDt, Start1Dt) VALUES (:Sn, :Month, :Day, :Day)"),
                       {{QStringLiteral("Sn"), Variant(m)}, {QStringLiteral("Month"), Variant(m)}, {QStringLiteral("Day"), first}});
    }
    tx.commit();
    // Read only after the commit, so the list shows the stored periods.
    Query(QStringLiteral("1=1"));
}

std::unique_ptr<TRule> TTAF138Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF138Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

} // namespace orvia::modules::ledger
