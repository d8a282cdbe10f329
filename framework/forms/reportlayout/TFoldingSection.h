#pragma once
// One folding section of the layout overview: a title bar (fold button,
// caption, "设置") over a centre widget. Expanded it is 130 high; folded it
// shrinks to its title bar and a separator line shows under the caption.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace orvia {

class TFoldingSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int ExpandedHeight = 130;

    TFoldingSection(const QString& objectName, const QString& caption, QWidget* centre, QWidget* parent = nullptr);

    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded);
    void Toggle() { SetExpanded(!m_expanded); }
    int TitleHeight() const;

    QToolButton* FoldButton;
    QLabel* Caption;
    QPushButton* SetButton;
    QFrame* Separator;
    QWidget* Centre;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_title;
    bool m_expanded = true;
};

} // namespace orvia
