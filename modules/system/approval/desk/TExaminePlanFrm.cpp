/*
 * Builds the window's fixed contents, a waiting text above a bar; it does no counting itself, so
 * the caller sets the bar's maximum and position and may replace the text for another kind of
 * work.
 */
#include "modules/system/approval/desk/TExaminePlanFrm.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace orvia::modules::system {

TExaminePlanFrm::TExaminePlanFrm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ExaminePlanFrm"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(320, 64);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("正在审批单据，请稍候……"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    pbPlan = new QProgressBar(this);
    pbPlan->setObjectName(QStringLiteral("pbPlan"));
    layout->addWidget(Label1);
    layout->addWidget(pbPlan);
}

} // namespace orvia::modules::system
