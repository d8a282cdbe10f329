/*
 * Stacks a title bar of fixed height over a centre widget and folds by hiding that widget and
 * fixing the section's own height. The constructor builds the parts and ends in SetExpanded, which
 * sets everything that depends on the state; a click on the fold button reaches the same method
 * through Toggle.
 */
#include "framework/forms/reportlayout/TFoldingSection.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

constexpr int TitleBarHeight = 24;

} // namespace

TFoldingSection::TFoldingSection(const QString& objectName, const QString& caption, QWidget* centre, QWidget* parent)
    : QWidget(parent), Centre(centre)
{
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new QWidget(this);
    m_title->setObjectName(objectName + QStringLiteral("Title"));
    m_title->setFixedHeight(TitleBarHeight);
    auto* bar = new QHBoxLayout(m_title);
    bar->setContentsMargins(2, 0, 2, 0);
    FoldButton = new QToolButton(m_title);
    FoldButton->setObjectName(objectName + QStringLiteral("Fold"));
    FoldButton->setAutoRaise(true);
    Caption = new QLabel(caption, m_title);
    SetButton = new QPushButton(QStringLiteral("设置"), m_title);
    SetButton->setObjectName(objectName + QStringLiteral("Set"));
    bar->addWidget(FoldButton);
    bar->addWidget(Caption);
    bar->addStretch(1);
    bar->addWidget(SetButton);
    // The separator lies over the title's lower edge, free of the bar's layout.
    Separator = new QFrame(m_title);
    Separator->setFrameShape(QFrame::HLine);
    Separator->hide();
    column->addWidget(m_title);
    // The section becomes the centre's parent, so the centre is deleted together with it.
    centre->setParent(this);
    column->addWidget(centre, 1);
    connect(FoldButton, &QToolButton::clicked, this, &TFoldingSection::Toggle);
    // Comes last because SetExpanded uses the button, the centre and the separator, which must
    // exist by then.
    SetExpanded(true);
}

int TFoldingSection::TitleHeight() const
{
    return m_title->height();
}

void TFoldingSection::SetExpanded(bool expanded)
{
    m_expanded = expanded;
    FoldButton->setText(expanded ? QStringLiteral("－") : QStringLiteral("＋"));
    FoldButton->setToolTip(expanded ? QStringLiteral("收起") : QStringLiteral("展开"));
    Centre->setVisible(expanded);
    Separator->setVisible(!expanded);
    setFixedHeight(expanded ? ExpandedHeight : TitleBarHeight);
}

void TFoldingSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At a width of 200 the line runs from 15 for 173 pixels, leaving 12 free on the right; below
    // 27 the width stays at 0 instead of going negative.
    Separator->setGeometry(15, TitleBarHeight - 2, std::max(0, width() - 27), 2);
}

} // namespace orvia
