#pragma once
// A panel with a title strip that folds its content away: the expand button
// or a double-click on the title collapses it to the height of the title, the
// next one gives it back its full height, also a height the user set by
// resizing it while it was open. Side bars stack several of them; an optional
// check box in the title switches a panel on and off as a whole.

#include <QFrame>
#include <functional>

class QCheckBox;
class QToolButton;

namespace orvia {

class TvqFoldingPanel : public QFrame {
    Q_OBJECT
public:
    explicit TvqFoldingPanel(QWidget* parent = nullptr);

    int TitleHeight() const { return m_titleHeight; }
    void SetTitleHeight(int height);
    QColor TitleColor() const { return m_titleColor; }
    void SetTitleColor(const QColor& colour);
    QString TitleText() const { return m_titleText; }
    void SetTitleText(const QString& text);
    int PanelHeight() const { return m_panelHeight; }
    void SetPanelHeight(int height);
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    bool ButtonVisible() const { return m_buttonVisible; }
    void SetButtonVisible(bool visible);
    bool TitleVisible() const { return m_titleVisible; }
    void SetTitleVisible(bool visible);
    bool ButtonOnLeft() const { return m_buttonOnLeft; }
    void SetButtonOnLeft(bool onLeft);
    void SetShowCheck(bool show);
    bool IfShowCheck = false;

    QToolButton* ButtonForExpand() const { return m_button; }
    QCheckBox* TitleCheck() const { return m_check; }
    // The height of the panel folded to its title (the frame included).
    int FoldedHeight() const { return frameHeight(m_titleHeight); }
    // Where the title text starts: 30 pixels in with the button on the left, else 10.
    int TitleTextLeft() const;

    // Called before a fold or unfold, after BeforeExpand.
    std::function<void()> DealExpandEvent;

    // Folds or unfolds: BeforeExpand with the old state, the new height and
    // glyph, then Expanded with the new state.
    void DoExpand(bool expanded);

signals:
    void BeforeExpand(bool expanded);
    void Expand(bool expanded);
    void PanelCheck(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int frameHeight(int h) const { return h + 2 * frameWidth(); }
    void placeButtons();
    void applyHeight(int height);
    void updateMargins();

    int m_titleHeight = 25;
    QColor m_titleColor = QColor(0xF2, 0xF2, 0xF2);
    QString m_titleText = QStringLiteral("FoldingTitle");
    int m_panelHeight = 0;
    bool m_expanded = true;
    bool m_buttonVisible = true;
    bool m_titleVisible = true;
    bool m_buttonOnLeft = true;
    bool m_applying = false;
    QToolButton* m_button;
    QCheckBox* m_check;
};

} // namespace orvia
