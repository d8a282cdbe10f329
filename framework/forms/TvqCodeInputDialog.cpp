#include "framework/forms/TvqCodeInputDialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TvqCodeInputDialog::TvqCodeInputDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("vqQueryInputDialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    new QVBoxLayout(ClientArea());
    ClientArea()->layout()->setContentsMargins(4, 4, 4, 4);
    m_continueBox = new QCheckBox(QStringLiteral("连续录入"), panButton());
    m_continueBox->setObjectName(QStringLiteral("ContAppendBox"));
    static_cast<QHBoxLayout*>(panButton()->layout())->insertWidget(0, m_continueBox);
    m_btnYes = AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
}

void TvqCodeInputDialog::TakePanel(QWidget* panel)
{
    panel->setParent(ClientArea());
    ClientArea()->layout()->addWidget(panel);
    panel->show();
}

void TvqCodeInputDialog::FormShow()
{
    TvqDialog::FormShow();
    ApplyDialogSize();
}

} // namespace orvia
