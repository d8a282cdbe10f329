#include "framework/controls/TFoldingFrame.h"

#include <QVBoxLayout>

namespace orvia {

TFoldingFrame::TFoldingFrame(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FoldingFrame"));
    resize(443, 212);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new TvqFoldingPanel(this);
    m_panel->setObjectName(QStringLiteral("FoldingPanel"));
    m_panel->SetTitleText(QStringLiteral("导航名称"));
    m_panel->SetTitleColor(QColor(0xF2, 0xF2, 0xF2));
    m_panel->SetPanelHeight(212);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(pal);
    m_panel->setAutoFillBackground(true);
    layout->addWidget(m_panel);
    connect(m_panel, &TvqFoldingPanel::Expand, this, &TFoldingFrame::foldingExpanded);
    connect(m_panel, &TvqFoldingPanel::PanelCheck, this, &TFoldingFrame::DoFrameAction);
}

void TFoldingFrame::SetFrameData(const QString&) {}
QString TFoldingFrame::GetFrameText(const QString&) { return {}; }
void TFoldingFrame::DoFrameAction(bool) {}

void TFoldingFrame::foldingExpanded(bool expanded)
{
    // In a parent's layout the frame keeps its height by being fixed at it;
    // outside one it is simply resized.
    const bool laidOut = parentWidget() && parentWidget()->layout();
    auto setHeight = [&](int h) { laidOut ? setFixedHeight(h) : resize(width(), h); };
    if (expanded) {
        // The frame gets back the height it had when it was folded.
        if (m_foldedFrameHeight > 0) setHeight(m_foldedFrameHeight);
        return;
    }
    m_foldedFrameHeight = height();
    setHeight(m_panel->FoldedHeight() + 1);
}

} // namespace orvia
