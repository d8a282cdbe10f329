/*
 * Searches money received and shows the hits as a list to read, taken either from the receipts
 * view or from the bank's records. One check box, m_bank, decides the source: build() ties the
 * unit box to it, GetQueryCondition() picks its columns by it, and DoPost() points the list's
 * dataset description at the matching view before the base class posts the query. Condition and
 * description therefore have to follow the same switch. m_showsBank changes only once a query has
 * left the input state, so it tells what the list holds, not what is ticked.
 */
#include "modules/cash/query/TTCB001Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TRule.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString ReceiptsSql = QStringLiteral("SELECT * FROM VCB001");
// This text brings its own WHERE while ReceiptsSql has none, and GetQueryCondition() returns bare
// terms with neither WHERE nor AND in front, so whatever joins them must cope with both shapes.
const QString BankRecordsSql = QStringLiteral("SELECT * FROM VCB013 WHERE GathPayKindNo = '借'");

} // namespace

TBillFormDescriptor TTCB001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = field("TCB001");
    d.BillNoField = field("GathBN");
    d.Master = {field("TCB001"), QStringLiteral("SELECT * FROM TCB001"), {}, field("ID")};
    d.Result = {field("VCB001"), ReceiptsSql, {}, field("GathBN")};
    d.MoneyFields = {field("SquareSum"), field("BankSquareSum"), field("Balance")};
    return d;
}

TTCB001Form::TTCB001Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCB001Form"));
    setWindowTitle(QStringLiteral("收款查询"));
    build();
}

void TTCB001Form::build()
{
    TConditionRows rows = QueryPanelRows();
    m_company = rows.Lookup("QComNo", "TAF022", "公司:");
    m_unit = rows.Lookup("QCAUnitNo", "VAF120_WLDW", "往来单位:");
    m_from = rows.Edit("FMoney", "金额范围:");
    m_to = rows.Edit("TMoney", "至");
    // Digits and one decimal point.
    for (QLineEdit* e : {m_from, m_to})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), e));
    std::tie(m_dtFrom, m_dtTo) = rows.DateRange("dtFrom", "dtTo", "收款日期:");
    // One reading of the business clock serves both ends of the range. addMonths keeps to valid
    // dates, so on 31 March the range starts on the last day of February.
    const QDate today = BusinessClock::today().date();
    m_dtFrom->setDate(today.addMonths(-1));
    m_dtTo->setDate(today);
    m_bank = new QCheckBox(QStringLiteral("银行收款查询:"), &rows.Panel());
    m_bank->setObjectName(QStringLiteral("QBankCashMark"));
    rows.Add(QString(), m_bank);
    // The bank's records name no unit of ours.
    connect(m_bank, &QCheckBox::toggled, this, [this](bool on) {
        // Cleared before it is disabled, so that no unit stays on show in a box that no longer
        // counts; unticking gives back an empty box.
        if (on) m_unit->SetValue(QString());
        m_unit->setEnabled(!on);
    });
}

void TTCB001Form::RefreshActionStates()
{
    // The base runs first so that the settings below are the last ones applied.
    TvqBaseCustomizeTableForm::RefreshActionStates();
    // A list to read: nothing is entered, changed or removed here.
    for (const char* name : {"actAppend", "actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setVisible(false);
            a->setEnabled(false);
        }
}

TSqlCondition TTCB001Form::GetQueryCondition() const
{
    const bool bank = m_bank->isChecked();
    const QString sum = bank ? field("BankSquareSum") : field("SquareSum");
    const QString day = bank ? field("BankSquareDt") : field("SquareDt");
    TSqlCondition c;
    // The company term has no condition and comes first, which lets the later terms start with
    // AND. DoPost() has refused a blank company by then.
    c.sql(QStringLiteral("ComNo = ")).value(Variant(m_company->Value().trimmed()));
    if (const QString unit = m_unit->Value().trimmed(); !bank && !unit.isEmpty()) c.sql(QStringLiteral(" AND SquareManNo = ")).value(Variant(unit));
    const auto from = Currency::parse(m_from->text().trimmed());
    const auto to = Currency::parse(m_to->text().trimmed());
    // An upper limit alone also brings a lower one of zero: with only 500 entered the terms are >=
    // 0 and <= 500, which leaves negative sums out. A lower limit alone stays open upwards.
    if (from) c.sql(QStringLiteral(" AND %1 >= ").arg(sum)).value(Variant(*from));
    else if (to) c.sql(QStringLiteral(" AND %1 >= 0").arg(sum));
    if (to) c.sql(QStringLiteral(" AND %1 <= ").arg(sum)).value(Variant(*to));
    // Without a first day the days do not count; the last day counts whole.
    if (!m_dtFrom->isEmpty()) {
        c.sql(QStringLiteral(" AND %1 >= ").arg(day)).value(Variant(DateTime::fromQDate(m_dtFrom->date())));
        // The bound is the day after, itself excluded: 31 March becomes < 1 April, so a receipt of
        // 15:30 on 31 March still matches.
        if (!m_dtTo->isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(day)).value(Variant(DateTime::fromQDate(m_dtTo->date().addDays(1))));
    }
    return c;
}

void TTCB001Form::DoPost()
{
    if (GetFormState() != FormStates::QueryInput) return TvqBaseCustomizeTableForm::DoPost();
    const auto refuse = [this](int phrase) {
        MessageBox(this, GetPhrase(phrase), GetPhrase(7008) + QStringLiteral("(%1)").arg(phrase), MB_OK | MB_ICONINFORMATION);
    };
    if (m_company->Value().trimmed().isEmpty()) return refuse(7212);
    const bool bank = m_bank->isChecked();
    // The unit is required for receipts only; with the bank switch on its box is disabled and
    // could not be filled.
    if (!bank && m_unit->Value().trimmed().isEmpty()) return refuse(7213);
    // Both views share one list, so each query sets all four properties in both cases; one left
    // out would keep the value of the previous query's view.
    if (TDatasetInfo* list = GetRule() ? GetRule()->GetDatasetInfo(DatasetKind::List) : nullptr) {
        list->SelectSQL = bank ? BankRecordsSql : ReceiptsSql;
        list->OrderField = bank ? field("BankSquareDt") : QString();
        list->TableName = bank ? field("VCB013") : field("VCB001");
        list->KeyField = bank ? field("ID") : field("GathBN");
    }
    TvqBaseCustomizeTableForm::DoPost();
    // Still in the input state, the query did not go through, and the labels and m_showsBank must
    // go on describing the old list.
    if (GetFormState() == FormStates::QueryInput) return;
    m_showsBank = bank;
    SetDisplayLabels(datasetResult, bank ? field("VCB013") : field("VCB001"));
    if (LabCount() && datasetResult.Active()) {
        QString text = GetPhrase(2037);
        LabCount()->setText(text.replace(QStringLiteral("%d"), QString::number(datasetResult.RecordCount())));
    }
    // An empty result is reported after the fact: the form has already left the input state and
    // stays there.
    if (datasetResult.Active() && datasetResult.IsEmpty()) refuse(7214);
}

} // namespace orvia::modules::cash
