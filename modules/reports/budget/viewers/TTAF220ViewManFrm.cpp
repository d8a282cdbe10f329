/*
 * Lets the user tick which operators may view one report and stores the ticks as its whole viewer
 * list. Execute fills the list from the database, ticks the viewers it was given and runs the
 * dialog. Save reads the ticks back through Chosen and sends them with the report number Execute
 * kept, so Execute has to run first. Login IDs travel as trimmed text throughout, while names are
 * only displayed.
 */
#include "modules/reports/budget/viewers/TTAF220ViewManFrm.h"

#include "modules/reports/budget/rights/ReportRights.h"
#include "modules/reports/budget/viewers/ViewerRows.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace orvia::modules::budget {

TTAF220ViewManFrm::TTAF220ViewManFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220ViewManFrm"));
    setWindowTitle(QStringLiteral("设置查看人"));
    auto* form = new QFormLayout(ClientArea());
    EdtReportName = new QLineEdit(ClientArea());
    EdtReportName->setObjectName(QStringLiteral("edtReportName"));
    EdtReportName->setEnabled(false);
    ViewManID = new QListWidget(ClientArea());
    ViewManID->setObjectName(QStringLiteral("ViewManID"));
    ViewManID->setSortingEnabled(true);
    form->addRow(QStringLiteral("报表名称："), EdtReportName);
    form->addRow(QStringLiteral("查看人："), ViewManID);
    BtnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("退出"));
    connect(BtnOK, &QPushButton::clicked, this, &TTAF220ViewManFrm::Save);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

int TTAF220ViewManFrm::Execute(const QString& reportNo, const QString& reportName, const QString& viewers)
{
    Initialize();
    m_report = reportNo.trimmed();
    EdtReportName->setText(reportName);
    ViewManID->clear();
    // The ID is converted to text because ticks are matched as strings. DISTINCT works on the ID
    // and name pair.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT CONVERT(varchar(20), LoginID) AS ID, EmpNm FROM VAQ"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // Sorting may move the item on insertion, so the following calls use its pointer, not a
        // row index.
        auto* item = new QListWidgetItem(rows->Fields(1).AsString().trimmed(), ViewManID);
        item->setData(Qt::UserRole, rows->Fields(0).AsString().trimmed());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Ticks can only be set once the items exist.
    SetChosen(ViewersOfList(viewers));
    // Clears the result of an earlier run.
    setModalResult(mrNone);
    return runModal ? runModal(*this) : ShowModal();
}

QStringList TTAF220ViewManFrm::Chosen() const
{
    QStringList out;
    for (int i = 0; i < ViewManID->count(); ++i)
        if (ViewManID->item(i)->checkState() == Qt::Checked) out << ViewManID->item(i)->data(Qt::UserRole).toString();
    return out;
}

void TTAF220ViewManFrm::SetChosen(const QStringList& loginIds)
{
    // Visits every item, so IDs absent from loginIds lose their tick: with items 7 and 12, passing
    // 12 unticks 7.
    for (int i = 0; i < ViewManID->count(); ++i)
        ViewManID->item(i)->setCheckState(loginIds.contains(ViewManID->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
}

void TTAF220ViewManFrm::Save()
{
    try {
        // Replace with no ticks passes an empty list. If this throws, mrOk is not set and the
        // ticks stay for another try.
        ReportRights(DataModule()->DBConn).ChangeViewers({m_report}, Chosen(), ViewerChange::Replace);
        setModalResult(mrOk);
    } catch (const std::exception& e) {
        // The pointer cast gives null for foreign exceptions, whose text is then read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

} // namespace orvia::modules::budget
