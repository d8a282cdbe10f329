#pragma once
// The level tree beside the report grid: a row of level buttons (0 to the
// number of group fields) over a painted column per level with the open and
// closed marks and bracket lines of the rows on screen. A click in a level
// column opens or closes that group.

#include <QWidget>

class QHBoxLayout;
class QToolButton;

namespace orvia {

class TReportRecordNode;

class TRecordNodeTree : public QWidget {
    Q_OBJECT
public:
    explicit TRecordNodeTree(QWidget* parent = nullptr);

    static constexpr int LevelWidth = 16;
    // The node shown; the buttons are made anew for its levels.
    void SetNode(TReportRecordNode* node);
    TReportRecordNode* Node() const { return m_node; }
    void SetRowGeometry(int titleHeight, int rowHeight);
    int RowHeight() const { return m_rowHeight; }
    QToolButton* LevelButton(int level) const;
    int LevelButtonCount() const { return int(m_buttons.size()); }
    // The box of the tree (below the buttons).
    QWidget* TreeBox() const { return m_box; }

private:
    void paintTree(QWidget* box);
    void clickTree(const QPoint& at);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TReportRecordNode* m_node = nullptr;
    QWidget* m_levelBar;
    QWidget* m_box;
    std::vector<QToolButton*> m_buttons;
    int m_rowHeight = 19;
};

} // namespace orvia
