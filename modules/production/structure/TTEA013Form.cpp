/*
 * Keeps the serial-number rules of products: prefix, number of digits, start number and the last
 * number used. InitNewRecord fills a new rule so the operator sees its values, and TTEA013Rule
 * completes and checks them at save. For a new rule one procedure runs before the write to stop
 * the rule in use, and another runs after a new or changed rule is written. An opener can bind the
 * form to one product through TargetPrdNo, which has to be set before the form is shown.
 */
#include "modules/production/structure/TTEA013Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::production {

namespace {

const QString Kind = QStringLiteral("TEA013");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTEA013Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("ID"); }

protected:
    TDataSet& rule() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    // A new rule is completed first and checked afterwards, so the defaults pass through the same
    // checks as typed values. Deleting skips both parts.
    void BeforeSave() override
    {
        if (SaveMode == SaveModes::Append) {
            // A new rule starts at its start number, changed now by the operator, and is the one in use.
            if (rule().State() == dsBrowse) rule().Edit();
            // Fills a field that is null or blank and leaves a typed value alone.
            const auto fill = [this](const char* name, const Variant& value) {
                TField& f = rule().FieldByName(field(name));
                if (f.IsNull() || f.AsString().trimmed().isEmpty()) f.SetValue(value);
            };
            // A reference to the field, not a copy of its value: once StartSn has been filled
            // below, start reads the filled number.
            const TField& start = rule().FieldByName(field("StartSn"));
            fill("StartSn", Variant(1));
            // The counter holds the last number used, one below the start: start 100 gives 99, so
            // the next number is 100. A start below 1 counts as 1 here and gives 0; the check
            // further down then refuses it.
            fill("NowMostSn", Variant(QString::number(std::max(start.AsInteger(), 1) - 1)));
            // Set again at save, so the time is that of the change and not of opening the entry.
            rule().FieldByName(field("ChangeTime")).SetValue(Variant(GetServerDateTime(Connection())));
            if (!OperatorNo.isEmpty()) rule().FieldByName(field("ChangeManNo")).SetValue(OperatorNo);
            // With no operator known and no name in the field, a dash keeps the required check
            // below from refusing the rule.
            fill("ChangeManNo", Variant(QStringLiteral("-")));
            // Despite the field's name, true goes with the rule in use.
            rule().FieldByName(field("StopUseState")).SetValue(Variant(true));
        }
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(rule(), QStringLiteral("PrdWithinNo,PrdSnDigit,NowMostSn,ChangeTime,ChangeManNo,StartSn,StopUseState"));
            const QString current = rule().FieldByName(field("NowMostSn")).AsString().trimmed();
            const int digits = rule().FieldByName(field("PrdSnDigit")).AsInteger();
            // The digits must lie between 1 and 10, both included; the message names just the
            // upper end.
            if (digits < 1 || digits > 10) throw EDatabaseError(QStringLiteral("最大位数不能超过十位"));
            if (rule().FieldByName(field("StartSn")).AsInteger() < 1) throw EDatabaseError(QStringLiteral("起始流水号应大于0"));
            // The start may be at most one past the counter, so that no number is skipped: with
            // the counter at 41, 42 passes and 43 is refused. A counter that is not a number reads
            // as 0.
            if (rule().FieldByName(field("StartSn")).AsInteger() > current.toLongLong() + 1)
                throw EDatabaseError(QStringLiteral("前缀未被修改,起始流水号不能大于当前流水号%1加1").arg(current));
            // Compares the length of the text, leading zeros included: a counter of "0041" needs
            // at least 4 digits.
            if (digits < current.size()) throw EDatabaseError(QStringLiteral("序号位数应大于等于当前最大序号长度"));
        }
        TDescribedRule::BeforeSave();
    }
    // The rule in use stops before the new one is written: one rule in use per product.
    void BeforeAppendPost() override
    {
        // Runs for new rules alone. An edited rule keeps its place, so nothing is stopped for it.
        bills::callProcedure(*Connection(), QStringLiteral("TEA013Replacing;1"),
                             {{QStringLiteral("@PrdWithinNo"), rule().FieldByName(field("PrdWithinNo")).AsString()}});
    }
    void AfterAppendPost() override { queueSaved(); }
    void AfterEditPost() override { queueSaved(); }

private:
    // Shared by new and edited rules, and called after the post because the procedure finds the
    // rule by its ID.
    void queueSaved()
    {
        bills::callProcedure(*Connection(), QStringLiteral("TEA013Saved;1"), {{QStringLiteral("@ID"), rule().FieldByName(field("ID")).Value()}});
    }
};

} // namespace

TBillFormDescriptor TTEA013Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = Kind;
    d.KeyField = d.BillNoField = field("ID");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TEA013"),
                QStringLiteral("ID,ListPrefix,PrdWithinNo,PrdSnDigit,NowMostSn,ChangeTime,ChangeManNo,StartSn,StopUseState"), field("ID")};
    d.Result = {field("VEA013"), QStringLiteral("SELECT * FROM VEA013"), {}, field("ID")};
    d.Lookups = {{field("PrdWithinNo"), field("TAF068")}, {field("ChangeManNo"), field("TAF074")}};
    return d;
}

TTEA013Form::TTEA013Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TEA013Form"));
    setWindowTitle(QStringLiteral("设置序列号"));
    // Kept so that FormShow can lock the product when the form is opened for one.
    m_product = MasterEdit(field("PrdWithinNo"), QStringLiteral("产成品:"));
    MasterEdit(field("ListPrefix"), QStringLiteral("前缀:"));
    MasterEdit(field("PrdSnDigit"), QStringLiteral("流水号位数:"));
    MasterEdit(field("StartSn"), QStringLiteral("起始流水号:"));
    MasterEdit(field("NowMostSn"), QStringLiteral("当前流水号:"));
    // Time and person of the change are filled by the program, so they are shown but cannot be
    // typed.
    MasterEdit(field("ChangeTime"), QStringLiteral("变更时间:"))->setEnabled(false);
    MasterEdit(field("ChangeManNo"), QStringLiteral("变更人:"))->setEnabled(false);
}

// Describe names no rule for this form, so it is made here. There are no detail rows, hence the
// null detail. The data module must be present, since its connection is used directly.
std::unique_ptr<TRule> TTEA013Form::CreateRule()
{
    return std::make_unique<TTEA013Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

// Start 1 with counter 0 is a consistent pair: the first number drawn would be 1. Anyone changing
// these must keep the start no more than one past the counter, or the rule refuses an untouched
// entry.
void TTEA013Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (!TargetPrdNo.isEmpty()) datasetMaster.FieldByName(field("PrdWithinNo")).SetValue(TargetPrdNo);
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    datasetMaster.FieldByName(field("ChangeTime")).SetValue(Variant(GetServerDateTime(conn)));
    if (DataModule()) datasetMaster.FieldByName(field("ChangeManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    datasetMaster.FieldByName(field("StartSn")).SetValue(Variant(1));
    datasetMaster.FieldByName(field("NowMostSn")).SetValue(QStringLiteral("0"));
    datasetMaster.FieldByName(field("StopUseState")).SetValue(Variant(true));
}

void TTEA013Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Opened for one product, the form keeps to its rules.
    m_product->setEnabled(TargetPrdNo.isEmpty());
    // An opener that has already run its own query keeps that list; otherwise the rules of all
    // products are shown.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::production
