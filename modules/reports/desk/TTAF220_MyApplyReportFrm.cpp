/*
 * Lists the reports of an operator's pending applications that are not in the excluded list, and
 * withdraws the selected one after a confirmation. OpenMyApplications must run before the window
 * is shown, as it sets the login number and the exclusions that each reload uses. The grid and
 * m_numbers are filled together, so a grid row is also the index of its report number. ExitWindow
 * turns m_changed into the modal result by which the caller decides whether to reload.
 */
#include "modules/reports/desk/TTAF220_MyApplyReportFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/desk/ReportDeskData.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia {

TTAF220_MyApplyReportFrm::TTAF220_MyApplyReportFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220_MyApplyReportFrm"));
    setWindowTitle(QStringLiteral("我申请的报表"));
    resize(420, 360);
    // The dialog's own client area holds the list and its buttons; its button row is not this window's.
    panButton()->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("DBGrid1"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("报表名称"), QStringLiteral("报表编码")});
    // The number column is kept in the grid but hidden; the operator picks by name.
    Grid->setColumnHidden(1, true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnDelete = new QPushButton(QStringLiteral("删除"), this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnDelete->hide(); // placed, kept out of the layout's view
    connect(BtnDelete, &QPushButton::clicked, this, [this] { WithdrawApplication(); });
    BtnExit = new QPushButton(QStringLiteral("退出"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    connect(BtnExit, &QPushButton::clicked, this, [this] { ExitWindow(); });
    buttons->addStretch();
    buttons->addWidget(BtnDelete);
    buttons->addWidget(BtnExit);
    layout->addLayout(buttons);
}

void TTAF220_MyApplyReportFrm::OpenMyApplications(const QString& loginNo, const QString& excluded)
{
    m_changed = false;
    m_loginNo = loginNo.trimmed();
    // The exclusions arrive as one quoted list and are split once, so that the rows can be
    // compared with whole values.
    m_excluded = QuotedListValues(excluded);
    ReloadMyApplications();
}

void TTAF220_MyApplyReportFrm::ReloadMyApplications()
{
    // Both are emptied before the data module is checked, so without one the window shows an empty
    // list and not rows of an earlier load.
    m_numbers.clear();
    Grid->setRowCount(0);
    TvqDM* dm = DataModule();
    if (!dm)
        return;
    const QStringList applied = PendingApplications(dm->DBConn, m_loginNo);
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ReportNo, ReportName FROM TAF220 WHERE ReportListKind = '1' ORDER BY ID"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString number = rows->FieldByName(QStringLiteral("ReportNo")).AsString().trimmed();
        // Names come from the registered reports, so an applied number that is not registered gets
        // no row. The order is that of the registered reports, not that of the applications.
        if (!applied.contains(number) || m_excluded.contains(number))
            continue;
        const int at = Grid->rowCount();
        Grid->insertRow(at);
        Grid->setItem(at, 0, new QTableWidgetItem(rows->FieldByName(QStringLiteral("ReportName")).AsString().trimmed()));
        Grid->setItem(at, 1, new QTableWidgetItem(number));
        m_numbers << number;
    }
    // Selecting the first row gives WithdrawApplication a current row without a click.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

void TTAF220_MyApplyReportFrm::WithdrawApplication()
{
    const int row = Grid->currentRow();
    TvqDM* dm = DataModule();
    // An empty grid has current row -1. The upper bound protects the index into m_numbers.
    if (!dm || row < 0 || row >= m_numbers.size())
        return;
    const QString name = Grid->item(row, 0)->text();
    const int answer = messageBox(this, GetPhrase(7789).replace(QStringLiteral("%s"), name), QString(), MB_OKCANCEL);
    m_changed = true;
    // The number from m_numbers identifies the report; the name is only shown in the question.
    if (answer == IDOK)
        modules::budget::ReportRights(dm->DBConn).Withdraw(m_numbers[row]);
    // The list is read again whatever the answer was, so it also picks up changes made elsewhere
    // in the meantime.
    ReloadMyApplications();
}

void TTAF220_MyApplyReportFrm::ExitWindow() { setModalResult(m_changed ? mrOk : mrCancel); }

} // namespace orvia
