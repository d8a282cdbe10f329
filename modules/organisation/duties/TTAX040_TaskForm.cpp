/*
 * Builds a task list dialog around a list that lives elsewhere. The constructor lays out a
 * read-only duty name, a row of buttons and the empty host widget PanTask, and binds the close
 * button itself. The other buttons have no action until BindTasks connects them to the embedded
 * form's actions, so call it before the dialog is used.
 */
#include "modules/organisation/duties/TTAX040_TaskForm.h"

#include "modules/organisation/duties/TTDF003Form.h"
#include "platform/ui/Action.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

TTAX040_TaskForm::TTAX040_TaskForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAX040_TaskForm"));
    setWindowTitle(QStringLiteral("任务列表"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(860, 520);
    // The dialog's own button panel is hidden because the toolbar built below takes over its work.
    panButton()->hide();
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("职责名称:"), ClientArea()));
    FQDutyNm = new QLineEdit(ClientArea());
    FQDutyNm->setObjectName(QStringLiteral("FQDutyNm"));
    FQDutyNm->setReadOnly(true);
    top->addWidget(FQDutyNm, 1);
    column->addLayout(top);
    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* name) {
        auto* b = new TToolButton(ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    TBtnAppend = button("TBtnAppend");
    TBtnEdit = button("TBtnEdit");
    TBtnDelete = button("TBtnDelete");
    TBtnOk = button("TBtnOk");
    TBtnCancel = button("TBtnCancel");
    btViewCol = button("btViewCol");
    BtClose = button("BtClose");
    auto* close = new QAction(QStringLiteral("退出"), this);
    connect(close, &QAction::triggered, this, [this] { setModalResult(mrCancel); });
    // Closing belongs to the dialog and not to the task list, so BtClose gets a local action that
    // ends with mrCancel.
    BtClose->setAction(close);
    bar->addStretch();
    column->addLayout(bar);
    PanTask = new QWidget(ClientArea());
    PanTask->setObjectName(QStringLiteral("PanTask"));
    // The host has no margins, so an embedded list fills PanTask to its edges.
    auto* host = new QVBoxLayout(PanTask);
    host->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PanTask, 1);
}

void TTAX040_TaskForm::BindTasks(TTDF003Form& tasks)
{
    // The names must match those the task form registers, because Action looks them up by text.
    const std::pair<TToolButton*, const char*> bound[] = {{TBtnAppend, "actAppend"}, {TBtnEdit, "actEdit"}, {TBtnDelete, "actDelete"},
                                                          {TBtnOk, "actPost"},       {TBtnCancel, "actCancel"}, {btViewCol, "actViewCol"}};
    for (const auto& [button, action] : bound) button->setAction(tasks.Action(QString::fromLatin1(action)));
}

} // namespace orvia::modules::organisation
