/*
 * Maintains the tax levels of TAC057 whose TaxrateKind is 0. The rate has its own edit box:
 * SetFormState fills it with a percentage and BeforePost writes it back to the dataset as a
 * fraction. The rule demands a limit and a rate, lets a new level in only above the present
 * maxima, and gives it the next level number. Saves and deletes also call RAC057_1 with the level
 * concerned.
 */
#include "modules/payroll/settings/TTAC057Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::payroll {

namespace {

const QString Kind = QStringLiteral("TAC057");

QString field(const char* name) { return QString::fromLatin1(name); }

// The rule of the tax levels; the order and the quick deductions are the server's, in the save's batch.
class TTAC057Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ID"); }

protected:
    TDataSet& record() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    // The level is read from the record at the moment of the call, so TaxrateLeveled must be
    // filled by then; for a new row BeforeAppendPost does that.
    void queue(const char* mode)
    {
        bills::callProcedure(*Connection(), QStringLiteral("RAC057_1"),
                             {{QStringLiteral("@TaxrateKind"), Variant(0)},
                              {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))},
                              {QStringLiteral("@Level"), Variant(record().FieldByName(field("TaxrateLeveled")).AsInteger())}});
    }
    void BeforeSave() override
    {
        // A delete calls the procedure before the base step and skips the checks on limit and
        // rate, which concern only rows that stay.
        if (SaveMode == SaveModes::Delete) {
            queue("DELETE");
            TDescribedRule::BeforeSave();
            return;
        }
        checks::CheckRequiredFields(record(), QStringLiteral("IncomeUpperLimit,Taxrate"));
        if (SaveMode == SaveModes::Append) {
            auto top = bills::openRows(*Connection(), QStringLiteral("SELECT MAX(IncomeUpperLimit) AS IncomeUpperLimit, MAX(Taxrate) AS Taxrate "
                                                                     "FROM TAC057 WHERE TaxrateKind=0"));
            // MAX over no rows still returns one row, holding nulls. Both bounds then become 0, so
            // the first level needs a limit and a rate above zero.
            const Currency limit = top->FieldByName(field("IncomeUpperLimit")).IsNull() ? Currency() : top->FieldByName(field("IncomeUpperLimit")).AsCurrency();
            const double rate = top->FieldByName(field("Taxrate")).IsNull() ? 0 : top->FieldByName(field("Taxrate")).AsFloat();
            if (record().FieldByName(field("IncomeUpperLimit")).AsCurrency() <= limit)
                throw EDatabaseError(QStringLiteral("收入上限必须大于当前税率表中最大收入上限值（%1）！").arg(limit.toString()));
            // Rates are compared as doubles, so the small margin makes a rate equal but for its
            // last bits count as equal. With a top rate of 0.1, another 0.1 is refused and 0.125
            // passes. The margin lies far below the six decimals the form stores.
            if (record().FieldByName(field("Taxrate")).AsFloat() <= rate + 1e-9)
                throw EDatabaseError(QStringLiteral("税率必须大于当前税率表中最大税率值（%1%）！").arg(rate * 100));
        }
        TDescribedRule::BeforeSave();
    }
    void BeforeAppendPost() override
    {
        TDescribedRule::BeforeAppendPost();
        // Levels count from 0: an empty table gives -1 + 1 = 0, and a highest level of 6 gives 7.
        auto next = bills::openRows(*Connection(), QStringLiteral("SELECT ISNULL(MAX(TaxrateLeveled),-1)+1 AS TaxrateLeveled FROM TAC057 WHERE TaxrateKind=0"));
        TDataSet& r = record();
        // Field values are set in an editing state, so a record back in browse is reopened first.
        if (r.State() == dsBrowse) r.Edit();
        r.FieldByName(field("TaxrateLeveled")).SetValue(Variant(next->FieldByName(field("TaxrateLeveled")).AsInteger()));
        r.FieldByName(field("SCalcDSum")).SetAsCurrency(Currency());
        r.FieldByName(field("TaxrateKind")).SetValue(Variant(0));
    }
    // The call comes after the post, when the record already carries the level number set in
    // BeforeAppendPost.
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        queue("SAVED");
    }
    void AfterEditPost() override
    {
        TDescribedRule::AfterEditPost();
        queue("SAVED");
    }
};

} // namespace

TBillFormDescriptor TTAC057Form::Describe()
{
    TBillFormDescriptor d;
    // A level has no separate bill number, so ID serves as both, in agreement with the rule's
    // GetBillNoField.
    d.KeyField = d.BillNoField = field("ID");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TAC057"), QStringLiteral("TaxrateLeveled,IncomeUpperLimit,Taxrate,SCalcDSum,TaxrateKind"), field("ID")};
    d.Result = {field("VAC057"), QStringLiteral("SELECT * FROM VAC057 WHERE TaxrateKind=0"), {}, field("TaxrateLeveled")};
    d.Rule = RuleOf<TTAC057Rule>();
    return d;
}

TTAC057Form::TTAC057Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC057Form"));
    setWindowTitle(QStringLiteral("所得税率表设置"));
    MasterEdit(field("IncomeUpperLimit"), QStringLiteral("收入上限:"));
    // The cast is unchecked: the rate row can be added only while the base panel's layout is a
    // QFormLayout.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    m_rate = new QLineEdit(panSingleTable());
    m_rate->setObjectName(QStringLiteral("edtTaxrate"));
    m_rate->setPlaceholderText(QStringLiteral("请输入数字"));
    layout->addRow(QStringLiteral("税率(%):"), m_rate);
}

void TTAC057Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The list is short: it shows every row at once.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTAC057Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("TaxrateKind")).SetValue(Variant(0));
    // The box is not bound to the dataset, so without this the rate of the record shown before
    // would stay and be stored with the new one.
    m_rate->clear();
}

void TTAC057Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    if (state != FormStates::Edit || !datasetMaster.Active()) return;
    const TField& rate = datasetMaster.FieldByName(field("Taxrate"));
    // Ten significant digits hide binary noise: 0.07 * 100 is 7.000000000000001 as a double but
    // shows as 7, and 0.125 shows as 12.5.
    m_rate->setText(rate.IsNull() ? QString() : QString::number(rate.AsFloat() * 100, 'g', 10));
}

void TTAC057Form::BeforePost()
{
    TvqBaseCustomizeTableForm::BeforePost();
    const uint8_t state = GetFormState();
    // In other states the box holds nothing to store, so the field is left alone.
    if (state != FormStates::Append && state != FormStates::Edit) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    TField& rate = datasetMaster.FieldByName(field("Taxrate"));
    const QString typed = m_rate->text().trimmed();
    // An empty box becomes null instead of 0, so the rule's required-field check sees the rate as
    // missing.
    if (typed.isEmpty()) {
        rate.SetValue(Variant::null());
        return;
    }
    bool ok = false;
    const double percent = typed.toDouble(&ok);
    if (!ok) throw Exception(QStringLiteral("所得税必须为数字！"));
    // Kept as the decimal the percentage gives (12.5 -> 0.125), not as the nearest double.
    rate.SetValue(Variant(QString::number(percent / 100, 'f', 6)));
}

void TTAC057Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, field("VAC057"));
}

} // namespace orvia::modules::payroll
