/*
 * Lets the user search fund bills and hands the chosen numbers back as a quoted list. The settings
 * supply the list SQL, its key field, the captions and the optional conditions, so one dialog
 * serves several kinds of bill. A caller may narrow it with FixFor before showing it. Query turns
 * the condition rows into bound SQL, opens ImportMaster and rebuilds the grid with a tick column;
 * Import reads the ticks, checks the total and fills Result. The tick helper depends on the open
 * rows and the grid, so it is dropped before either changes and made anew after each successful
 * query.
 */
#include "modules/cash/pickers/TFundBillSelDialog.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::cash {

namespace {

// A calculated field added to the list on the client; the grid's ticks live in it, so listSql need
// not return it.
const QString MarkField = QStringLiteral("Mark");

// The keys chosen in a lookup: one, several, or none.
QStringList chosen(const TvqLookUpComboBox2& combo)
{
    // MultiChoiceKey only signals that several keys were ticked; the keys themselves are in
    // ChosenKeys. An empty value gives an empty list, which the caller takes as no restriction.
    const QString value = combo.Value().trimmed();
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return combo.ChosenKeys();
    QStringList keys;
    for (const QString& k : value.split(u',', Qt::SkipEmptyParts)) keys << k.trimmed();
    return keys;
}

// The column name goes into the SQL text as it is, so pass only names fixed in the code; the dates
// are bound as values. An empty edit leaves its side of the range open.
void addDays(TSqlCondition& c, const char* column, const TDateEdit& from, const TDateEdit& to)
{
    // The last day counts whole.
    if (!from.isEmpty()) c.sql(QStringLiteral(" AND %1 >= ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(from.date())));
    // With 31 March as the last day the test is before 1 April 00:00, so a bill of 31 March 17:45
    // is found.
    if (!to.isEmpty()) c.sql(QStringLiteral(" AND %1 < ").arg(QLatin1String(column))).value(Variant(DateTime::fromQDate(to.date().addDays(1))));
}

} // namespace

TFundBillSelDialog::TFundBillSelDialog(TvqDM& dataModule, Settings settings, QWidget* parent) : TvqDialog(parent), m_settings(std::move(settings))
{
    setDataModule(&dataModule);
    setObjectName(QString::fromLatin1(m_settings.objectName));
    setWindowTitle(QString::fromUtf8(m_settings.caption));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    auto* conditions = new QWidget(ClientArea());
    conditions->setObjectName(QStringLiteral("panCondition"));
    new QFormLayout(conditions);
    column->addWidget(conditions);
    TConditionRows rows(*conditions);
    m_billNo = rows.Edit(m_settings.numberName, "单据号:");
    m_company = rows.Lookup("QComNo", "TAF022_INAll", m_settings.companyCaption);
    m_parties = rows.Lookup("QSquareManNo", "VAF120_WLDW", m_settings.partyCaption);
    // Made only with byArrival, so GetWhereCondition tests the pointer before using it.
    if (m_settings.byArrival) m_emp = rows.Lookup("QOperationEmpNo", "TAF074", "业务人员:");
    m_maker = rows.Lookup("QRecMan", "TAF074", "制单人:");
    if (m_settings.byArrival) {
        m_byMaking = new QRadioButton(QStringLiteral("制单日期"), conditions);
        m_byMaking->setObjectName(QStringLiteral("RadioRecDt"));
        m_byMaking->setChecked(true);
        rows.Add(QString(), m_byMaking);
    }
    // With byArrival the radio button above already names the range, so its caption stays blank.
    std::tie(m_from, m_to) = rows.DateRange("RecDtFrom", "RecDtTo", m_settings.byArrival ? "" : "制单日期:");
    if (m_settings.byArrival) {
        m_byArrival = new QRadioButton(QStringLiteral("到帐日期"), conditions);
        m_byArrival->setObjectName(QStringLiteral("RadioSquareDt"));
        rows.Add(QString(), m_byArrival);
        std::tie(m_from1, m_to1) = rows.DateRange("RecDtFrom1", "RecDtTo1", "");
        // A switch toggles both buttons, one off and one on; testing for on runs the handler once.
        for (QRadioButton* r : {m_byMaking, m_byArrival}) connect(r, &QRadioButton::toggled, this, [this](bool on) {
                if (on) dateKindChosen();
            });
    }
    m_account = rows.Lookup("QAccountNo", "FKALLAccountNo", m_settings.accountCaption);
    m_sumFrom = rows.Edit("QSquareSum", "结算金额:");
    m_sumTo = rows.Edit("QSquareSum2", "至");
    for (QLineEdit* e : {m_sumFrom, m_sumTo}) e->setPlaceholderText(QStringLiteral("请输入数字"));
    m_project = rows.Lookup("QProjNo", "TAF081", "项目:");
    // "-1" stands for no restriction, as an empty value does in GetWhereCondition.
    m_company->SetValue(QStringLiteral("-1"));
    m_account->SetValue(QStringLiteral("-1"));
    // The accounts offered are the chosen company's, cash and bank alike.
    connect(m_company, &TvqLookUpComboBox2::VQOnChange, this, [this] { offerAccounts(); });
    m_account->OnDropDown = [this] { offerAccounts(); };
    // This month's bills at first.
    const QDate today = GetServerDateTime(&dataModule.DBConn).date();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    // The making-date button was checked before its signal was connected, so the first enabling of
    // the date edits has to be done by hand, once all four exist.
    if (m_settings.byArrival) dateKindChosen();

    ImportMaster.SetConnection(&dataModule.DBConn);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&ImportMaster);
    m_source->AutoEdit = false;
    m_grid->SetDataSource(m_source);
    column->addWidget(m_grid, 1);
    connect(AddButton(QStringLiteral("btnQuery"), QStringLiteral("查询")), &QPushButton::clicked, this, [this] { Query(); });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        // A refused import leaves the dialog open, with the list and ticks as they were.
        if (Import()) setModalResult(mrOk);
    });
    connect(AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    resize(800, 500);
}

TFundBillSelDialog::~TFundBillSelDialog()
{
    // The grid is a child widget and outlives ImportMaster, as Qt deletes children in the base
    // destructor. It is therefore detached here, after the tick helper that works on it is gone.
    m_choice.reset();
    m_grid->SetDataSource(nullptr);
}

void TFundBillSelDialog::dateKindChosen()
{
    // The chosen kind's days are open, the other's shut.
    const bool arrival = m_byArrival->isChecked();
    for (const auto& [edit, open] : {std::pair{m_from, !arrival}, {m_to, !arrival}, {m_from1, arrival}, {m_to1, arrival}}) edit->setEnabled(open);
}

void TFundBillSelDialog::offerAccounts()
{
    const QString company = m_company->Value().trimmed();
    const bool one = !company.isEmpty() && company != u"-1";
    // The rows "-1" (no restriction) and "-2" (bills without an account) belong to no single
    // company, so the filter names them to keep them on offer.
    m_account->setFilter(one ? QStringLiteral("(ComNo=%1) or (ID = '-1') or (ID = '-2')").arg(sql::quotedLiteral(company)) : QString());
    m_account->setFiltered(one);
}

// Sets the caller's limits before the dialog is shown. A given company or party list is filled in
// and locked; a blank one stays open to the user. The fixed condition has no row on screen but
// joins each query, and a zero maxTotal means no limit.
void TFundBillSelDialog::FixFor(const TSqlCondition& fixed, const QString& company, const QString& parties, Currency maxTotal)
{
    FixedCondition = fixed;
    if (!company.trimmed().isEmpty()) {
        m_company->SetValue(company.trimmed());
        m_company->setEnabled(false);
    }
    if (!parties.trimmed().isEmpty()) {
        m_parties->SetValues(parties.trimmed());
        m_parties->setEnabled(false);
    }
    MaxTotal = maxTotal;
}

TSqlCondition TFundBillSelDialog::GetWhereCondition() const
{
    TSqlCondition c(QStringLiteral("FbS"));
    // Lets each later piece start with " AND " whether or not others came before it.
    c.sql(QStringLiteral("1=1"));
    // The brackets keep an OR inside the fixed condition from loosening the conditions that
    // follow.
    if (!FixedCondition.isEmpty()) c.sql(QStringLiteral(" AND (")).statement(FixedCondition.Text(), FixedCondition.Params()).sql(QStringLiteral(")"));
    const QString company = m_company->Value().trimmed();
    const bool oneCompany = !company.isEmpty() && company != u"-1";
    if (oneCompany) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(company));
    c.sql(QStringLiteral(" AND SquareManTypeNo = 'WLDW'"));
    const auto within = [&c](const char* column, const QStringList& keys) {
        if (!keys.isEmpty()) c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(keys);
    };
    within("SquareManNo", chosen(*m_parties));
    // A number finds its bill whatever the other filters say, within the company and the parties.
    if (const QString no = m_billNo->text().trimmed(); !no.isEmpty()) {
        c.sql(QStringLiteral(" AND %1 LIKE ").arg(m_settings.keyField)).value(LikeContainsPattern(no)).sql(QStringLiteral(" ESCAPE '\\'"));
        // The fixed condition and the party type were added above and still hold. Dates, account,
        // maker, sums and project are skipped, so last year's bill is found although the dates
        // start at this month.
        return c;
    }
    const QString account = m_account->Value().trimmed();
    // Three cases: "-2" asks for bills without an account, a real account for its own bills, and
    // no choice falls back to the accounts of the chosen company. With no company either, accounts
    // are not restricted.
    if (account == u"-2") c.sql(QStringLiteral(" AND AccountNo IS NULL"));
    else if (!account.isEmpty() && account != u"-1") c.sql(QStringLiteral(" AND AccountNo = ")).value(Variant(account));
    else if (oneCompany) {
        c.sql(QStringLiteral(" AND (AccountNo IN (SELECT AccountNo FROM TAC009 WHERE ComNo = ")).value(Variant(company)).sql(QStringLiteral(")"));
        // In SQL a NULL account never satisfies IN, so bills without one would drop out unless
        // asked for here.
        if (m_settings.withoutAccountInCompany) c.sql(QStringLiteral(" OR AccountNo IS NULL"));
        c.sql(QStringLiteral(")"));
    }
    if (m_emp) within("OperationEmpNo", chosen(*m_emp));
    if (m_byArrival && m_byArrival->isChecked()) addDays(c, "SquareDt", *m_from1, *m_to1);
    else addDays(c, "RecDt", *m_from, *m_to);
    within("RecManNo", chosen(*m_maker));
    for (const auto& [edit, op] : {std::pair{m_sumFrom, ">="}, {m_sumTo, "<="}}) {
        const QString typed = edit->text().trimmed();
        if (typed.isEmpty()) continue;
        // Both ends count: 100 and 500 give SquareSum >= 100 AND SquareSum <= 500. Text that is no
        // number throws, and Query shows the message.
        const auto sum = Currency::parse(typed);
        if (!sum) throw Exception(QStringLiteral("结算金额“%1”不是数字！").arg(typed));
        c.sql(QStringLiteral(" AND SquareSum %1 ").arg(QLatin1String(op))).value(Variant(*sum));
    }
    within("ProjNo", chosen(*m_project));
    return c;
}

void TFundBillSelDialog::Query()
{
    try {
        // Built before anything is closed, so a mistyped sum leaves the previous list and its
        // ticks in place.
        const TSqlCondition c = GetWhereCondition();
        m_choice.reset();
        ImportMaster.Close();
        // The list SQL becomes the derived table L, so the conditions, the key and the sort can
        // name only columns it returns.
        ImportMaster.SetCommandText(QStringLiteral("SELECT * FROM (%1) L WHERE ").arg(m_settings.listSql) + c.Text() +
                                    QStringLiteral(" ORDER BY %1").arg(m_settings.keyField));
        c.Bind(ImportMaster.Parameters());
        // Added before opening, and only when missing, so a repeated query does not create it
        // twice.
        if (!ImportMaster.FindField(MarkField)) ImportMaster.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        ImportMaster.Open();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    for (const QString& table : m_settings.captionTables) SetDisplayLabels(ImportMaster, table);
    // Everything is hidden first, then the mark and the configured columns are shown; a configured
    // name the list lacks is passed over. This has to precede the rebuild, which takes the grid's
    // columns from the fields.
    for (int i = 0; i < ImportMaster.FieldCount(); ++i) ImportMaster.Fields(i).SetVisible(false);
    ImportMaster.FieldByName(MarkField).SetVisible(true);
    for (const char* name : m_settings.columns)
        if (TField* f = ImportMaster.FindField(QString::fromLatin1(name))) f->SetVisible(true);
    if (TField* sum = ImportMaster.FindField(QStringLiteral("SquareSum"))) sum->SetDisplayFormat(QStringLiteral("#,##0.00"));
    m_grid->Columns().RebuildFromFields(ImportMaster);
    if (TColumn* mark = m_grid->Columns().FindColumnByField(MarkField))
        if (const int at = m_grid->Columns().IndexOf(mark); at > 0) m_grid->Columns().Move(at, 0);
    m_choice = std::make_unique<TGridSelect>(m_grid, MarkField, m_settings.keyField);
    m_choice->Checkable = true;
    m_choice->RefreshChecks();
}

// Result is written only on success, as in 'A1','A2'; a refusal leaves its former value.
bool TFundBillSelDialog::Import()
{
    const auto refuse = [this](const QString& text, const QString& caption) {
        MessageBox(this, text, caption, MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (!ImportMaster.Active() || ImportMaster.IsEmpty()) return refuse(GetPhrase(7012), GetPhrase(7008) + QStringLiteral("(7012)"));
    QStringList picked;
    if (m_choice) m_choice->GetSelectedList(picked);
    // None ticked: the current bill.
    const int key = ImportMaster.FieldByName(m_settings.keyField).Index();
    if (picked.isEmpty()) picked << ImportMaster.FieldByName(m_settings.keyField).AsString().trimmed();
    // Zero means no limit. With a limit of 1000, picks of 600 and 400 pass, while 600 and 400.01
    // are refused. Rows are read by index, so the current record does not move.
    if (MaxTotal != Currency()) {
        const int sum = ImportMaster.FieldByName(QStringLiteral("SquareSum")).Index();
        Currency total;
        for (int r = 0; r < ImportMaster.RecordCount(); ++r)
            if (picked.contains(ImportMaster.ValueAt(r, key).toString().trimmed())) total += ImportMaster.ValueAt(r, sum).toCurrency();
        if (total > MaxTotal) return refuse(QString::fromUtf8(m_settings.tooMuch), QStringLiteral("提示"));
    }
    QStringList quoted;
    for (const QString& no : picked) quoted << sql::quotedLiteral(no);
    Result = quoted.join(u',');
    return true;
}

} // namespace orvia::modules::cash
