/*
 * Shows the entries of one settlement party in a read-only grid with a summed footer. ShowParty
 * loads the data and resets the window; the check box then filters the loaded rows without another
 * query. Each change of filter rebuilds the footer, and the public sums are worked out over the
 * same filtered rows. Clicking a bill number hands the entry's kind and number to the bill opener.
 */
#include "modules/expenses/payments/TTCA004CANoForm.h"

#include "framework/forms/BillOpening.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/VQGridEhFooter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

namespace {

// Orientation multiplies the amount to give it its sign. A null unverified sum becomes 0, so the
// filter and the sums meet a number in every row.
const QString Entries = QStringLiteral(
    "SELECT BlKindNo, BlNo, BlKindName, DeptNm, OperationEmpNm, GathPayTypeName, OtherGathPayClsName, Orientation * Sum AS Balance, "
    "COALESCE(NoVerifySum, 0) AS NOVerifySum FROM VCC010 WHERE ComNo = :Com AND SquareManTypeNo = :Kind AND SquareManNo = :Party ORDER BY BlNo");

} // namespace

TTCA004CANoForm::TTCA004CANoForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTCA004CANoForm"));
    setWindowTitle(QStringLiteral("往来余额"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    auto* head = new QHBoxLayout;
    m_company = new QLabel(ClientArea());
    m_company->setObjectName(QStringLiteral("LBComNm"));
    m_party = new QLabel(ClientArea());
    m_party->setObjectName(QStringLiteral("LbSquareManNm"));
    auto* label = new QLabel(QStringLiteral("不含未完结金额为零:"), ClientArea());
    label->setObjectName(QStringLiteral("Label8"));
    m_noVerify = new QCheckBox(ClientArea());
    m_noVerify->setObjectName(QStringLiteral("NoVerifyMoney"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_company, m_party}) head->addWidget(w);
    head->addStretch();
    head->addWidget(label);
    head->addWidget(m_noVerify);
    column->addLayout(head);
    auto* source = new TDataSource(this);
    source->setDataSet(&datasetResult);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->SetDataSource(source);
    m_grid->SetReadOnly(true);
    column->addWidget(m_grid);
    m_footer = std::make_unique<TVQGridEhFooter>(m_grid);
    m_footer->AddFields(QStringLiteral("BlNo"), fvtStaticText);
    m_footer->AddFields(QStringLiteral("Balance,NOVerifySum"), fvtSum);
    connect(m_noVerify, &QCheckBox::toggled, this, [this] { applyFilter(); });
    // Clicks on other columns do nothing.
    m_grid->OnCellClick = [this](TColumn& c) {
        if (c.FieldName().compare(QLatin1String("BlNo"), Qt::CaseInsensitive) == 0) OpenEntryBill();
    };
    btnCancel()->setText(QStringLiteral("关闭"));
    resize(760, 420);
}

// Defined here, where TVQGridEhFooter is a complete type; the header merely declares it, and
// unique_ptr needs the full type to delete it.
TTCA004CANoForm::~TTCA004CANoForm() = default;

void TTCA004CANoForm::ShowParty(TADOConnection& connection, const QString& company, const QString& companyName, const QString& partyType, const QString& party,
                                const QString& partyName)
{
    datasetResult.Close();
    // A filter left from the previous party is switched off before the new entries are read.
    datasetResult.SetFiltered(false);
    datasetResult.SetConnection(&connection);
    datasetResult.SetCommandText(Entries);
    datasetResult.Parameters().ParamByName(QStringLiteral("Com")).SetValue(Variant(company));
    datasetResult.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(partyType));
    datasetResult.Parameters().ParamByName(QStringLiteral("Party")).SetValue(Variant(party));
    datasetResult.Open();
    SetDisplayLabels(datasetResult, QStringLiteral("VCC010"));
    // Set after the general labels, so these captions hold for the two computed columns.
    for (const auto& [name, caption] : {std::pair{"Balance", "余额"}, {"NOVerifySum", "未核销金额"}})
        if (TField* f = datasetResult.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    if (TField* kind = datasetResult.FindField(QStringLiteral("BlKindNo"))) kind->SetVisible(false);
    m_company->setText(QStringLiteral("公司：") + companyName);
    m_party->setText(QStringLiteral("结算人：") + partyName);
    // Unticking would fire toggled and run applyFilter; blocking the signal leaves the single call
    // below, which is needed anyway when the box was already unticked.
    const QSignalBlocker quiet(m_noVerify);
    m_noVerify->setChecked(false);
    applyFilter();
}

void TTCA004CANoForm::applyFilter()
{
    if (!datasetResult.Active()) return;
    datasetResult.SetFiltered(false);
    if (m_noVerify->isChecked()) {
        // Entries whose unverified sum is zero or negative are hidden.
        datasetResult.SetFilter(QStringLiteral("NOVerifySum > 0"));
        datasetResult.SetFiltered(true);
    }
    // Rebuilt after every filter change, so that the totals follow the rows now listed.
    m_footer->ShowFooter();
    m_footer->SetFooterText(QStringLiteral("BlNo"), QStringLiteral(" 合计:"));
    m_footer->ApplyFooterTypes();
}

// Walks a clone, so the grid's cursor stays where the user left it. The filter is copied to the
// clone to count the listed rows alone: entries of 100 and 50 with 0 and 50 unverified give a
// balance of 150, or 50 once the box is ticked. A closed dataset gives zero.
Currency TTCA004CANoForm::sumOf(const char* name) const
{
    Currency total;
    if (!datasetResult.Active()) return total;
    TDataSet walk;
    // Clone takes a non-const dataset, hence the cast in this const method.
    walk.Clone(const_cast<TADODataSet&>(datasetResult));
    walk.SetFilter(datasetResult.Filter());
    walk.SetFiltered(datasetResult.Filtered());
    for (walk.First(); !walk.Eof(); walk.Next()) total += walk.FieldByName(QString::fromLatin1(name)).AsCurrency();
    return total;
}

Currency TTCA004CANoForm::BalanceSum() const { return sumOf("Balance"); }

Currency TTCA004CANoForm::NoVerifySum() const { return sumOf("NOVerifySum"); }

void TTCA004CANoForm::OpenEntryBill()
{
    // Does nothing without a current entry, as there would be no bill to read the kind and number
    // from.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    WaitCursor wait;
    OpenBill(datasetResult.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
             QStringLiteral("BlNo"));
}

} // namespace orvia::modules::expenses
