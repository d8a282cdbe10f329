/*
 * Lists and edits opening sales entries, with the queried rows in datasetResult and the entry
 * being edited in datasetMaster. Describe names the tables and fields once, for the base form and
 * for the rule that CreateRule builds. A query opens the result list, and that opening renews the
 * three totals on the status line. An entry with a verification number is guarded twice: the form
 * refuses by the listed row before editing or deleting, and the rule queues a check on the
 * connection when the change is written.
 */
#include "modules/sales/invoices/TTBB005Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/sales/invoices/TTBB003InputRule.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

const QString Kind = QStringLiteral("TBB005");

QString field(const char* name) { return QString::fromLatin1(name); }

class TTBB005InputRule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("StartNo"); }

protected:
    void BeforeSave() override
    {
        TDescribedRule::BeforeSave();
        // A delete skips the check, so an incomplete entry can still be removed. StartNo is not
        // among the fields asked for: its edit box is disabled and the user cannot fill it.
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("ComNo,SquareManTypeNo,CAUnitNo,BlNo,Sum"));
    }
    // A verified entry stays as it is, whatever this form loaded.
    void BeforeEditPost() override
    {
        TDescribedRule::BeforeEditPost();
        notTaken("MODIFY");
    }
    void BeforeDeleteBill() override
    {
        // Queued ahead of the base step, so whatever that step adds for the delete comes after the
        // check.
        notTaken("DELETE");
        TDescribedRule::BeforeDeleteBill();
    }

private:
    // The entry number is read from the master dataset at the moment of the call, so the row
    // concerned must still be current there.
    void notTaken(const char* mode)
    {
        TTBB003InputRule::QueueNotTaken(*Connection(), Kind, GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("StartNo")).AsString(),
                                        mode);
    }
};

} // namespace

// Editing works on TBB005, the list on the view VBB005. PaySum and UnPaySum are named as money
// fields but not among the master's fields; ShowTotals reads them from the list.
TBillFormDescriptor TTBB005Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.BillNoField = field("StartNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBB005"), QStringLiteral("StartNo,ComNo,SquareManTypeNo,CAUnitNo,BlNo,Sum"), field("ID")};
    d.Result = {QStringLiteral("VBB005"), QStringLiteral("SELECT * FROM VBB005"), {}, field("CAUnitNm")};
    d.Lookups = {{field("ComNo"), field("TAF022")}, {field("SquareManTypeNo"), field("TAS021")}, {field("CAUnitNo"), field("VAF120")}};
    d.MoneyFields = {field("Sum"), field("PaySum"), field("UnPaySum")};
    return d;
}

TTBB005Form::TTBB005Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB005Form"));
    setWindowTitle(QStringLiteral("销售发票期初录入"));
    MasterEdit(field("StartNo"), QStringLiteral("期初编号:"))->setEnabled(false);
    MasterLookup(field("ComNo"), field("TAF022"), QStringLiteral("公司:"));
    TvqDBLookUpComboBox2* kinds = MasterLookup(field("SquareManTypeNo"), field("TAS021"), QStringLiteral("结算人类型:"));
    MasterLookup(field("CAUnitNo"), field("VAF120"), QStringLiteral("客户:"));
    MasterEdit(field("BlNo"), QStringLiteral("单据号:"));
    MasterEdit(field("Sum"), QStringLiteral("金额:"));
    MasterEdit(field("InvVerifyNo"), QStringLiteral("发票核销号:"))->setEnabled(false);
    // The party is one of the kind chosen; employees settle no sales.
    if (kinds) {
        kinds->SetFilter(QStringLiteral("Code <> 'YG'"));
        kinds->SetFiltered(true);
    }

    TConditionRows rows = QueryPanelRows();
    wwDBEdit6 = rows.Edit("wwDBEdit6", "期初编号:");
    wwDBEdit9 = rows.Edit("wwDBEdit9", "发票核销号:");
    QComNo = rows.Lookup("QComNo", "TAF022", "公司:");
    vqLookUpComboBox22 = rows.Lookup("vqLookUpComboBox22", "TAS021", "结算人类型:");
    vqLookUpComboBox22->setFilter(QStringLiteral("Code = 'WLDW' or Code = 'GS'"));
    vqLookUpComboBox22->setFiltered(true);
    vqLookUpComboBox23 = rows.Lookup("vqLookUpComboBox23", "VAF120", "结算人:");
    wwDBEdit7 = rows.Edit("wwDBEdit7", "单 据 号:");
    wwDBEdit8 = rows.Edit("wwDBEdit8", "金额:");
    wwDBEdit8->setPlaceholderText(QStringLiteral("请输入数字"));
    // The filter is worked out each time the list drops down, since the kind may have changed
    // meanwhile. "GS" gives the GS parties and another single kind the WLDW ones; no kind, or
    // several joined as "GS,WLDW", gives all but YG.
    vqLookUpComboBox23->OnDropDown = [this] {
        const QString kind = TQueryConditionBuilder::ControlValue(*vqLookUpComboBox22);
        vqLookUpComboBox23->setFilter(kind.isEmpty() || kind.contains(u',') ? QStringLiteral("SquareManTypeNo <> 'YG'")
                                                                           : QStringLiteral("SquareManTypeNo = '%1'").arg(kind == u"GS" ? u"GS" : u"WLDW"));
        vqLookUpComboBox23->setFiltered(true);
    };

    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("StatusTotals"));
    auto* line = new QHBoxLayout(totals);
    // Each tuple carries the address of a label member, so the loop sets the very pointers that
    // ShowTotals writes through later.
    for (auto [label, name, caption] : {std::tuple{&SumLabel, "SumLabel", "应付票额合计"}, {&PaySumLabel, "PaySumLabel", "实收票额合计"},
                                        {&UnPaySumLabel, "UnPaySumLabel", "未收票额合计"}}) {
        line->addWidget(new QLabel(QString::fromUtf8(caption) + u':', totals));
        *label = new QLabel(QStringLiteral("0.00"), totals);
        (*label)->setObjectName(QLatin1String(name));
        line->addWidget(*label);
    }
    line->addStretch(1);
    if (QWidget* strip = LabCount() ? LabCount()->parentWidget() : nullptr)
        if (QLayout* l = strip->layout()) l->addWidget(totals);
    datasetResult.AfterOpen.add([this](TDataSet&) { ShowTotals(); });
}

std::unique_ptr<TRule> TTBB005Form::CreateRule()
{
    // The rule gets the addresses of the form's own datasets and works on their current rows, so
    // they have to outlive it.
    return std::make_unique<TTBB005InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTBB005Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A blank phrase leaves the title set in the constructor.
    if (const QString caption = GetPhrase(5031); !caption.trimmed().isEmpty()) setWindowTitle(caption);
    // "1=1" lists every entry at the first show; a list that is already open is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTBB005Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    // Another kind of party: the party is chosen again.
    m_links.clear();
    // Connected anew at each opening of the master dataset. The party emptied here is a required
    // field, so the save refuses the entry until one is chosen again.
    if (TField* kind = datasetMaster.FindField(field("SquareManTypeNo")))
        m_links.push_back(kind->OnChange.connect([this](TField&) {
            if (TField* party = datasetMaster.FindField(field("CAUnitNo")); party && !party->IsNull()) party->SetValue(Variant::null());
        }));
}

void TTBB005Form::ShowTotals()
{
    // A clone is walked so that the cursor of the visible list stays where the user left it. Nulls
    // and a missing column add nothing: 100.10, null and 50.25 give 150.35. The sum is kept in
    // Currency and turned into a double only for display.
    const auto total = [this](const char* name) {
        Currency sum;
        TDataSet rows;
        rows.Clone(datasetResult);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const TField* f = rows.FindField(field(name)); f && !f->IsNull()) sum = sum + f->AsCurrency();
        return formatFloat(QStringLiteral("#,##0.00"), sum.toDouble());
    };
    SumLabel->setText(total("Sum"));
    PaySumLabel->setText(total("PaySum"));
    UnPaySumLabel->setText(total("UnPaySum"));
}

// Judges the current row of the list as it was last read; any value but null counts as verified.
bool TTBB005Form::verified() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() && !datasetResult.FieldByName(field("InvVerifyNo")).IsNull();
}

bool TTBB005Form::FormEditBefore()
{
    if (!verified()) return TvqBaseCustomizeTableForm::FormEditBefore();
    MessageBox(GetMessageParent(), QStringLiteral("此单据不能被编辑"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The base step is asked first here, unlike in FormEditBefore, so when it refuses, the message
// about the verification does not appear.
bool TTBB005Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (!verified()) return true;
    MessageBox(GetMessageParent(), QStringLiteral("此单据不能被删除!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

TSqlCondition TTBB005Form::GetQueryCondition() const
{
    TSqlCondition c;
    // A typed opening number is the whole condition.
    if (const QString no = wwDBEdit6->text().trimmed(); !no.isEmpty()) return c.sql(QStringLiteral("StartNo = ")).value(no);
    c.sql(QStringLiteral("1=1"));
    // The number is compared as text, so typed digits are found inside it, as 12 in 3125.
    if (const QString no = wwDBEdit9->text().trimmed(); !no.isEmpty())
        c.sql(QStringLiteral(" AND CAST(InvVerifyNo AS VARCHAR(20)) LIKE ")).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
    // Several chosen keys arrive joined by commas: "A,B" becomes IN with two values, and empty
    // parts are dropped.
    for (auto [combo, column] : {std::pair{QComNo, "ComNo"}, {vqLookUpComboBox22, "SquareManTypeNo"}, {vqLookUpComboBox23, "CAUnitNo"}})
        if (const QString keys = TQueryConditionBuilder::ControlValue(*combo); !keys.isEmpty())
            c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(keys.split(u',', Qt::SkipEmptyParts));
    if (const QString bill = wwDBEdit7->text().trimmed(); !bill.isEmpty())
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(LikeContainsPattern(bill)).sql(QStringLiteral(" ESCAPE '\\'"));
    bool whole = false;
    if (const qlonglong amount = wwDBEdit8->text().trimmed().toLongLong(&whole); whole) c.sql(QStringLiteral(" AND Sum = ")).value(Variant(amount));
    return c;
}

} // namespace orvia::modules::sales
