/*
 * Builds a window that lists the approval answers the logged-in operator gave within a range of
 * days and opens the bill behind a row. The first show runs the view action, which queries the
 * database, rebuilds the grid and the list of kinds, and hands the chosen kind to ChooseKind. That
 * method only filters the rows already loaded, while a changed date counts from the next run of
 * the view action. Grid, filter and bill opening share DataSetLog and its current row.
 */
#include "modules/system/approval/TTAS034Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridEhLink.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TTAS034Form::TTAS034Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAS034Form"));
    setCaption(QStringLiteral("查看审批日志"));
    resize(860, 520);
    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    // Exceptions of the work, such as a failed query, end here in a message box, because Qt does
    // not support them leaving a slot. ViewLog itself catches nothing, so a direct caller gets the
    // exception.
    const auto guardedWork = [this](std::function<void()> work) {
        return [this, work](TAction*) {
            try {
                work();
            } catch (const std::exception& e) {
                MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            }
        };
    };
    TAction* view = m_actions->addAction(QStringLiteral("ActViewLog"), QStringLiteral("查看日志"));
    view->OnExecute = guardedWork([this] { ViewLog(); });
    TAction* close = m_actions->addAction(QStringLiteral("ActClose"), QStringLiteral("退出"));
    // The `this->` is needed: a bare `close` would name the local action, not the window's method.
    close->OnExecute = [this](TAction*) { this->close(); };

    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    const QDate today = BusinessClock::currentDate();
    const auto date = [this](const char* name, const QDate& value) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setDate(value);
        return d;
    };
    // The range starts as the whole current month: on 10 February 2024 it runs from 2024-02-01 to
    // 2024-02-29.
    DtFrom = date("DtFrom", QDate(today.year(), today.month(), 1));
    DtTo = date("DtTo", QDate(today.year(), today.month(), today.daysInMonth()));
    AffirmMan = new QLineEdit(this);
    AffirmMan->setObjectName(QStringLiteral("AffirmMan"));
    AffirmMan->setReadOnly(true);
    DyBlKindNo = new QComboBox(this);
    DyBlKindNo->setObjectName(QStringLiteral("DyBlKindNo"));
    DyBlKindNo->setMinimumWidth(160);
    auto* viewButton = new QPushButton(QStringLiteral("查看"), this);
    viewButton->setObjectName(QStringLiteral("BtnView"));
    auto* closeButton = new QPushButton(QStringLiteral("退出"), this);
    closeButton->setObjectName(QStringLiteral("BtnClose"));
    // The button goes through the action, so a click gets the same error handling as any other way
    // of running it.
    connect(viewButton, &QPushButton::clicked, view, [view] { view->Execute(); });
    connect(closeButton, &QPushButton::clicked, close, [close] { close->Execute(); });
    top->addWidget(new QLabel(QStringLiteral("审批日期:"), this));
    top->addWidget(DtFrom);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(DtTo);
    top->addWidget(new QLabel(QStringLiteral("审批人:"), this));
    top->addWidget(AffirmMan);
    top->addWidget(new QLabel(QStringLiteral("单据种类:"), this));
    top->addWidget(DyBlKindNo);
    top->addStretch(1);
    top->addWidget(viewButton);
    top->addWidget(closeButton);
    layout->addLayout(top);
    GridLog = new TDBGrid(this);
    GridLog->setObjectName(QStringLiteral("GridLog"));
    GridLog->SetReadOnly(true);
    m_source.setDataSet(&DataSetLog);
    GridLog->SetDataSource(&m_source);
    layout->addWidget(GridLog, 1);
    auto* links = new TGridEhLink(GridLog);
    links->SetLinkFields(QStringLiteral("BlNo"));
    // The click's own arguments are ignored; OpenCurrentBill relies on the clicked row being the
    // dataset's current one.
    links->OnLinkClick = [this](int, int, TColumn&) { OpenCurrentBill(); };
    DataSetLog.SetName(QStringLiteral("DataSetLog"));
    DataSetLog.SetLockType(ltReadOnly);
    // `activated` fires for the user's choice alone, so refilling the box in ViewLog does not
    // filter on half-built entries; ViewLog calls ChooseKind itself at its end.
    connect(DyBlKindNo, qOverload<int>(&QComboBox::activated), this, [this](int) { ChooseKind(DyBlKindNo->currentData().toString()); });
}

// Detaches the dataset while both members are alive; the grid, a child widget, is deleted only
// later by the base destructor.
TTAS034Form::~TTAS034Form() { m_source.setDataSet(nullptr); }

TAction* TTAS034Form::Action(const QString& name) const { return m_actions->findAction(name); }

void TTAS034Form::GetActionLists(QList<TActionList*>& list)
{
    TvqStandardForm::GetActionLists(list);
    list << m_actions;
}

void TTAS034Form::FormShow()
{
    TvqStandardForm::FormShow();
    // The mark is set only once a data module is there, so a show without one leaves the first
    // query to a later show.
    if (m_shown || !DataModule()) return;
    m_shown = true;
    AffirmMan->setText(DataModule()->LoginInfo.HandlerNm);
    Action(QStringLiteral("ActViewLog"))->Execute();
}

void TTAS034Form::ViewLog()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Read before the box is cleared below; on the first run the box is empty and this is an empty
    // text.
    const QString kept = DyBlKindNo->currentData().toString();
    // A filter left from the last choice would hide the other kinds from the loop that collects
    // them.
    DataSetLog.SetFiltered(false);
    DataSetLog.Close();
    DataSetLog.SetConnection(&dm->DBConn);
    // Whole days: from the start of the first to before the day after the last.
    DataSetLog.SetCommandText(QStringLiteral(
        "SELECT BlKindNo, BlKindName, BlNo, HandleName, AffirmManNm, AffirmTime, AffirmNotion, ExamineResultNm FROM VAW025 "
        "WHERE AffirmManNo = :Man AND AffirmTime >= :DayFrom AND AffirmTime < :DayAfter ORDER BY AffirmTime, ID"));
    DataSetLog.Parameters().ParamByName(QStringLiteral("Man")).SetValue(Variant(dm->LoginInfo.HandlerNo));
    DataSetLog.Parameters().ParamByName(QStringLiteral("DayFrom")).SetValue(Variant(DateTime::fromQDate(DtFrom->date())));
    // With 2024-03-31 as the last day the bound is 2024-04-01 00:00, so an answer at 23:59:59
    // still counts.
    DataSetLog.Parameters().ParamByName(QStringLiteral("DayAfter")).SetValue(Variant(DateTime::fromQDate(DtTo->date().addDays(1))));
    DataSetLog.Open();
    SetDisplayLabels(DataSetLog, QStringLiteral("VAS034"));
    // Hidden, not dropped: the filter and the opening of a bill still read this field.
    DataSetLog.FieldByName(QStringLiteral("BlKindNo")).SetVisible(false);
    GridLog->Columns().RebuildFromFields(DataSetLog);
    TGridColumnAutoFit(GridLog).AutoFit();
    // The kinds listed, the one chosen kept while it is listed.
    QList<std::pair<QString, QString>> kinds;
    // Kinds come in the order of their earliest answer in the range. Number and name are compared
    // together, so one number under two names gives two entries.
    for (DataSetLog.First(); !DataSetLog.Eof(); DataSetLog.Next()) {
        const std::pair<QString, QString> k{DataSetLog.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(),
                                            DataSetLog.FieldByName(QStringLiteral("BlKindName")).AsString().trimmed()};
        if (!kinds.contains(k)) kinds << k;
    }
    DataSetLog.First();
    DyBlKindNo->clear();
    DyBlKindNo->addItem(QStringLiteral("<全  部>"), AllKinds);
    for (const auto& [kind, name] : kinds) DyBlKindNo->addItem(name, kind);
    const int at = DyBlKindNo->findData(kept);
    // Index 0 is the entry for all kinds and -1 means the kept kind is no longer listed; both
    // select entry 0.
    DyBlKindNo->setCurrentIndex(at > 0 ? at : 0);
    ChooseKind(DyBlKindNo->currentData().toString());
}

void TTAS034Form::ChooseKind(const QString& kind)
{
    // The dataset is closed before the first query and after one that failed.
    if (!DataSetLog.Active()) return;
    if (kind.isEmpty() || kind == AllKinds) {
        DataSetLog.SetFiltered(false);
    } else {
        DataSetLog.SetFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(kind));
        DataSetLog.SetFiltered(true);
    }
    DataSetLog.First();
}

void TTAS034Form::OpenCurrentBill()
{
    // A filter that leaves no row also ends here, as there is no current bill to open.
    if (!DataSetLog.Active() || DataSetLog.IsEmpty()) return;
    const QString bill = DataSetLog.FieldByName(QStringLiteral("BlNo")).AsString();
    OpenBillsForApproval(this, DataSetLog.FieldByName(QStringLiteral("BlKindNo")).AsString(), sql::quotedLiteral(bill), bill);
}

} // namespace orvia::modules::system
