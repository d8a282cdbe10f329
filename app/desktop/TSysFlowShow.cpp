/*
 * Embeds a flow-chart form below a strip with the system's path and links both to the owner.
 * ShowFlow does the main work: it hands the chart the data module, loads the flow, then sets the
 * path and, from the path's length, the back button. Clicks go to handlers the owner installs; a
 * path click without a handler is ignored.
 */
#include "app/desktop/TSysFlowShow.h"

#include "app/desktop/TTitlePath.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {
constexpr int TitleHeight = 95;
}

TSysFlowShow::TSysFlowShow(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("SysFlowShow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelLabel = new QWidget(this);
    PanelLabel->setObjectName(QStringLiteral("PanelLabel"));
    PanelLabel->setFixedHeight(TitleHeight);
    PanelLabel->hide();
    auto* strip = new QHBoxLayout(PanelLabel);
    strip->setContentsMargins(0, 0, 8, 0);
    m_path = new TTitlePath(PanelLabel);
    // The path reports number and name; just the name goes on to the owner.
    m_path->OnClick = [this](const QString&, const QString& name) {
        if (OnTitleClick) OnTitleClick(name);
    };
    strip->addWidget(m_path, 1);
    SpeedButtonBack = new QToolButton(PanelLabel);
    SpeedButtonBack->setObjectName(QStringLiteral("SpeedButtonBack"));
    SpeedButtonBack->setText(QStringLiteral("返回"));
    SpeedButtonBack->setToolTip(QStringLiteral("返回"));
    SpeedButtonBack->setAutoRaise(true);
    SpeedButtonBack->hide();
    strip->addWidget(SpeedButtonBack, 0, Qt::AlignBottom);
    SpeedButton2 = new QToolButton(PanelLabel);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("帮助"));
    SpeedButton2->setToolTip(QStringLiteral("查看帮助"));
    SpeedButton2->setAutoRaise(true);
    strip->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    layout->addWidget(PanelLabel);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("PanelClient"));
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    m_flow = new TObjectFlowViewForm(client);
    // Qt::Widget makes the form a plain child inside the client panel instead of a window of its
    // own.
    m_flow->setWindowFlags(Qt::Widget);
    clientLayout->addWidget(m_flow);
    layout->addWidget(client, 1);
    ActExportBmp = new QAction(QStringLiteral("导出图片"), this);
    ActExportBmp->setObjectName(QStringLiteral("ActExportBmp"));
    ActExportBmp->setVisible(false);
    connect(ActExportBmp, &QAction::triggered, m_flow, [this] { m_flow->ActExportBmpExecute(); });
}

void TSysFlowShow::ShowFlow(const QString& flowKey, const QString& noPath, const QString& namePath)
{
    m_flowKey = flowKey;
    // Handed over before LoadFlow, and again on each call, so the chart loads with the data module
    // this form has now.
    m_flow->setDataModule(DataModule());
    m_flow->LoadFlow(flowKey, TObjectFlowViewForm::ObjectFlow, 1);
    m_flow->show();
    m_path->SetPath(noPath, namePath);
    // Below the top the path leads back.
    SpeedButtonBack->setVisible(m_path->Labels().size() > 1);
}

// A later handler replaces the earlier one; there is no list of listeners.
void TSysFlowShow::SetElementHandler(ElementHandler handler) { m_flow->OnElementAction = std::move(handler); }

} // namespace orvia
