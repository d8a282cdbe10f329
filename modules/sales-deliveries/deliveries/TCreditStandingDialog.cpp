/*
 * Lists credit standings in a grid above a credit panel and lets one be taken or its deliveries be
 * looked at. ShowStandings loads the rows, replaces department numbers by names and fills the
 * panel; from then on each scroll of the grid rewrites the panel's limit and term. The current row
 * of Standings is the one shared state: CurrentStanding, the confirm button and ShowDeliveries all
 * read it.
 */
#include "modules/sales-deliveries/deliveries/TCreditStandingDialog.h"

#include "framework/data/bills/BillSql.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/sales-deliveries/deliveries/TCustomerCreditPanel.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orvia::modules::sales_deliveries {

namespace {

// One caption table serves both queries, the standings and their deliveries.
const purchasing::FieldCaption Captions[] = {
    {"CredStandingNo", "信誉金编号"}, {"CredStandingType", "信誉类型"}, {"CredStandingSum", "信用额度"}, {"AlUseSum", "已用金额"},
    {"UnUseSum", "未用金额"},        {"CredStandingPeriodLimit", "信用账期"}, {"VolidPeriod", "有效期"}, {"Ifoverdue", "是否逾期"},
    {"DeptList", "使用部门"},        {"BlNo", "单据号码"},             {"Sum", "金额"},          {"CredStandingExamine", "失信审批"}};

// The area must already have a QVBoxLayout, because the cast below is unchecked. The data source
// becomes a child of the area, while the rows stay owned by the caller and must outlive the grid's
// use of them.
TDBGrid* addGrid(QWidget* area, TDataSet& rows, const QString& name)
{
    auto* source = new TDataSource(area);
    source->setDataSet(&rows);
    auto* grid = new TDBGrid(area);
    grid->setObjectName(name);
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    static_cast<QVBoxLayout*>(area->layout())->addWidget(grid);
    return grid;
}

} // namespace

TCreditStandingDialog::TCreditStandingDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("PanelSelCred"));
    setWindowTitle(GetPhrase(8042));
    resize(625, 362);
    new QVBoxLayout(ClientArea());
    m_grid = addGrid(ClientArea(), Standings, QStringLiteral("GridCred"));
    m_panel = new TCustomerCreditPanel(ClientArea());
    ClientArea()->layout()->addWidget(m_panel);
    // The panel's limit and term are the current standing's.
    m_scrollLink = Standings.AfterScroll.connect([this](TDataSet&) { showCurrentTerms(); });
    QPushButton* deliveries = AddButton(QStringLiteral("BtnQuery"), QStringLiteral("查看销货单"));
    deliveries->setToolTip(QStringLiteral("查看信誉金的销货明细"));
    connect(deliveries, &QPushButton::clicked, this, [this] { ShowDeliveries(); });
    m_ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    // With an empty list the click does nothing, so mrOk from this button means that a standing is
    // current.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (!CurrentStanding().isEmpty()) setModalResult(mrOk);
    });
}

void TCreditStandingDialog::ShowStandings(const QStringList& standingNos, const QString& customer, bool choosing)
{
    Standings.Close();
    Standings.SetConnection(&m_connection);
    // One parameter per number, so two numbers give "CredStandingNo IN (:S0, :S1)" and the values
    // are set by the same index after the command text.
    QStringList marks;
    for (int i = 0; i < standingNos.size(); ++i) marks << QStringLiteral(":S%1").arg(i);
    // No number asks for none.
    Standings.SetCommandText(QStringLiteral("SELECT CredStandingNo, CredStandingType, CredStandingSum, AlUseSum, UnUseSum, "
                                            "CredStandingPeriodLimit, VolidPeriod, Ifoverdue, OperationDeptList AS DeptList, OperationDeptList "
                                            "FROM VAF217 WHERE %1 ORDER BY CredStandingNo")
                                 .arg(marks.isEmpty() ? QStringLiteral("1 = 2") : u"CredStandingNo IN (" + marks.join(u", ") + u')'));
    for (int i = 0; i < standingNos.size(); ++i) Standings.Parameters().ParamByName(QStringLiteral("S%1").arg(i)).SetValue(standingNos[i]);
    Standings.Open();
    purchasing::LabelUnnamedFields(Standings, Captions);
    // The department list is selected twice: the DeptList copy is overwritten with names, while
    // this raw one stays as their source and is only hidden.
    Standings.FieldByName(QStringLiteral("OperationDeptList")).SetVisible(false);
    fillDepartmentNames();
    Standings.First();
    m_ok->setVisible(choosing);
    // The order counts: this call also writes a limit and a term, and showCurrentTerms then puts
    // them in the format used while scrolling.
    m_panel->ShowCustomerCreditStatus(m_connection, customer, CurrentStanding(), false);
    showCurrentTerms();
}

// Walks a clone, so the grid's current row does not move. A number without a department row is
// left out, and a list without a known department ends as an empty text.
void TCreditStandingDialog::fillDepartmentNames()
{
    TDataSet rows;
    rows.Clone(Standings);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // "'D1','D2'": the departments' names, the last read first, as the list always showed them.
        QStringList names;
        const QString list = rows.FieldByName(QStringLiteral("OperationDeptList")).AsString();
        for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
            // Each item is still a quoted SQL literal, so it is unquoted before it can be used as
            // a parameter value.
            const QString no = sql::literalText(item.trimmed()).trimmed();
            if (no.isEmpty()) continue;
            auto name = bills::openRows(m_connection, QStringLiteral("SELECT DeptNm FROM TAF066 WHERE DeptNo = :No"), {{QStringLiteral("No"), Variant(no)}});
            if (!name->IsEmpty()) names.prepend(name->Fields(0).AsString().trimmed());
        }
        rows.SettleFieldValue(QStringLiteral("DeptList"), Variant(names.join(QStringLiteral("，"))));
    }
}

void TCreditStandingDialog::showCurrentTerms()
{
    const bool none = !Standings.Active() || Standings.IsEmpty();
    const auto figure = [&](const char* field) {
        if (none) return QStringLiteral("0");
        const TField& f = Standings.FieldByName(QString::fromLatin1(field));
        // Two decimals are written first, so that the zeros cut off are decimals only: 5000
        // becomes "5000.00" and then "5000", and 12.5 becomes "12.50" and then "12.5".
        return f.IsNull() ? QStringLiteral("0") : QString::number(f.AsFloat(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    };
    m_panel->CreditLimit->setText(figure("CredStandingSum"));
    m_panel->CreditTerm->setText(figure("CredStandingPeriodLimit"));
}

// Empty as well before the first ShowStandings, when the dataset is not open yet.
QString TCreditStandingDialog::CurrentStanding() const
{
    if (!Standings.Active() || Standings.IsEmpty()) return {};
    return Standings.FieldByName(QStringLiteral("CredStandingNo")).AsString().trimmed();
}

void TCreditStandingDialog::ShowDeliveries()
{
    const QString standing = CurrentStanding();
    if (standing.isEmpty()) return;
    // The window and its grid are built once and stay bound to the Deliveries member, so later
    // calls only reload that dataset.
    if (!m_deliveriesWindow) {
        m_deliveriesWindow = new TvqDialog(this);
        m_deliveriesWindow->setObjectName(QStringLiteral("PanelBl"));
        m_deliveriesWindow->setWindowTitle(GetPhrase(8055));
        m_deliveriesWindow->resize(625, 325);
        new QVBoxLayout(m_deliveriesWindow->ClientArea());
        addGrid(m_deliveriesWindow->ClientArea(), Deliveries, QStringLiteral("GridBl"));
    }
    Deliveries.Close();
    Deliveries.SetConnection(&m_connection);
    Deliveries.SetCommandText(QStringLiteral("SELECT BlKindNo, BlNo, Sum, Ifoverdue, CredStandingExamine, CredStandingExamineManNm, "
                                             "CredStandingExamineTime, Memo FROM VAF218 WHERE CredStandingNo = :No ORDER BY BlNo"));
    Deliveries.Parameters().ParamByName(QStringLiteral("No")).SetValue(standing);
    Deliveries.Open();
    purchasing::LabelUnnamedFields(Deliveries, Captions);
    if (runDeliveries) runDeliveries(*m_deliveriesWindow);
    else m_deliveriesWindow->ShowModal();
}

} // namespace orvia::modules::sales_deliveries
