/*
 * Turns the remark dialog into a panel inside a host widget, worked through the grid's context
 * menu, with an optional timed reload. The check box and seconds field drive the timer, whose
 * ticks take the same path as the menu's "刷新". Changes made through the inherited actions come
 * back by way of RemarksChanged, which renews the count in the title and the state of the menu
 * entries.
 */
#include "framework/forms/TBillRemarkRefreshFrm.h"

#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orvia {

TBillRemarkRefreshFrm::TBillRemarkRefreshFrm(TADOConnection& connection, QWidget* host) : TBillRemarkDialog(connection, host)
{
    setObjectName(QStringLiteral("BillRemarkRefreshFrm"));
    // As a plain widget it is embedded in the host instead of opening as a window of its own.
    setWindowFlags(Qt::Widget);
    if (host) {
        if (!host->layout()) (new QVBoxLayout(host))->setContentsMargins(0, 0, 0, 0);
        host->layout()->addWidget(this);
    }
    // Reached through the list's menu only.
    for (const char* name : {"btnCancel", "btnAppend", "btnEdit", "btnDel", "btnQuery", "btnRefresh"})
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name))) b->hide();
    m_refresh = Actions()->addAction(QStringLiteral("actRefresh"), QStringLiteral("刷新"));
    m_refresh->OnExecute = [this](TAction*) { RefreshAndCount(); };
    m_menu = new QMenu(DtView());
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    for (TAction* a : {AppendAction(), EditAction(), DeleteAction(), m_refresh}) m_menu->addAction(a);
    DtView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DtView(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Brought up to date just before the menu shows, so that change and delete match the list
        // as it stands.
        updateActions();
        m_menu->popup(DtView()->viewport()->mapToGlobal(at));
    });

    m_auto = new QCheckBox(QStringLiteral("自动刷新"), panButton());
    m_auto->setObjectName(QStringLiteral("chkAutoRefresh"));
    m_seconds = new QSpinBox(panButton());
    m_seconds->setObjectName(QStringLiteral("speSeconds"));
    m_seconds->setRange(2, 600);
    m_seconds->setSingleStep(2);
    m_seconds->setValue(2);
    // Chosen with the arrows, never typed.
    if (auto* text = m_seconds->findChild<QLineEdit*>()) text->setReadOnly(true);
    m_seconds->setEnabled(false);
    auto* unit = new QLabel(QStringLiteral("秒"), panButton());
    if (auto* row = qobject_cast<QHBoxLayout*>(panButton()->layout())) {
        row->insertWidget(0, m_auto);
        row->insertWidget(1, m_seconds);
        row->insertWidget(2, unit);
    }
    connect(m_auto, &QCheckBox::toggled, this, [this] { autoRefreshChanged(); });
    // A new interval takes effect at once while the timer runs; otherwise it waits for the box to
    // be checked.
    connect(m_seconds, &QSpinBox::valueChanged, this, [this] {
        if (m_auto->isChecked()) autoRefreshChanged();
    });
    connect(&m_timer, &QTimer::timeout, this, [this] { RefreshAndCount(); });
    updateActions();
}

// Replaces the title set by ShowRemarks, for example with "批注(3 条)"; a list that is not open
// counts as 0. ShowRemarks does not lead here, so its own title stands until the next change or
// refresh.
void TBillRemarkRefreshFrm::ShowRemarkCount()
{
    const int rows = Remarks().Active() ? Remarks().RecordCount() : 0;
    ViewTitle()->setText(QStringLiteral("批注(%1 条)").arg(rows));
    updateActions();
}

void TBillRemarkRefreshFrm::StartAutoRefresh(int intervalMs)
{
    // A QTimer with interval 0 would fire whenever the event loop is idle, hence at least 1 ms.
    // Starting a running timer restarts it with the new interval.
    m_timer.start(std::max(1, intervalMs));
}

void TBillRemarkRefreshFrm::StopAutoRefresh() { m_timer.stop(); }

void TBillRemarkRefreshFrm::RefreshAndCount()
{
    RefreshRemarks();
    ShowRemarkCount();
}

void TBillRemarkRefreshFrm::RemarksChanged() { ShowRemarkCount(); }

// Adding stays possible on an empty list; changing and deleting need a row.
void TBillRemarkRefreshFrm::updateActions()
{
    const bool rows = Remarks().Active() && !Remarks().IsEmpty();
    EditAction()->setEnabled(rows);
    DeleteAction()->setEnabled(rows);
}

void TBillRemarkRefreshFrm::autoRefreshChanged()
{
    m_seconds->setEnabled(m_auto->isChecked());
    // The field holds seconds and the timer takes milliseconds: 2 gives 2000.
    if (m_auto->isChecked())
        StartAutoRefresh(m_seconds->value() * 1000);
    else
        StopAutoRefresh();
}

} // namespace orvia
