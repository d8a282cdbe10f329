#pragma once
// The navigation column of the menu pages: one clickable row per node
// (systems and special entries), an upper group in the nodes' order and a
// lower group at the foot for the nodes marked GodownMark, with one row
// highlighted as the current one. What a row opens is its owner's business.

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QLabel;

namespace orvia {

struct TNavigationNode {
    QString NodeNo;
    QString ParentNo; // empty for a top node
    QString NodeName;
    int TypeCode = 1; // 1 a system
    bool GodownMark = false; // a row of the lower group
};

class TNavigationPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int RowHeight = 30;
    static const QColor Background;  // RGB 231, 238, 248
    static const QColor LineColour;  // RGB 155, 177, 214

    TNavigationPanel(QWidget* owner, std::vector<TNavigationNode> nodes);

    // Node keys whose selection leaves the row colours as they are ("-3,-4").
    QString NoHighlightNodes;
    // A click on the current row climbs to its parent.
    bool ClimbOnReclick = true;
    // After an upper row (or none: nullptr) was made current.
    std::function<void(QLabel* row)> OnNodeSelect;
    // A click on a lower row, with its node key and its caption trimmed.
    std::function<void(QLabel* row, const QString& nodeNo, const QString& caption)> OnLowerNodeClick;

    void BuildRows();
    void SelectNode(const QString& nodeNo);
    // Activates the n-th visible upper row (from 0); nothing when there is none.
    void SelectByIndex(int index);
    void SetNodeVisible(const QString& nodeNo, bool visible);
    // Every row back in the panel's colour; the node's row white, unless it is
    // listed in NoHighlightNodes. "0" highlights none.
    void HighlightRow(QLabel* row);
    // Every row in the panel's colour and, unless none is wanted ("" or an
    // unknown key), the node's row white; the current node stays.
    void PaintRows(const QString& whiteNodeNo);
    QString GetCurrentNode() const { return m_current; }
    QString GetCurrentCaption() const;

    QList<QLabel*> UpperRows() const { return m_upper; }
    QList<QLabel*> LowerRows() const { return m_lower; }
    // Whether the row of the node is painted white (the current one).
    bool IsHighlighted(const QString& nodeNo) const;
    int RowCount() const { return int(m_upper.size() + m_lower.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addRow(const TNavigationNode& node);
    QWidget* addLine();
    void rowClick(QLabel* row);
    void lowerRowClick(QLabel* row);
    void activateRow(QLabel* row);
    QString resolveClickedNode(const QString& nodeNo) const;
    const TNavigationNode* node(const QString& nodeNo) const;
    void layoutRows();
    static void paintRow(QLabel* row, const QColor& colour);

    std::vector<TNavigationNode> m_nodes;
    QList<QLabel*> m_upper;
    QList<QLabel*> m_lower;
    QWidget* m_topLine = nullptr;
    QWidget* m_bottomLine = nullptr;
    QString m_current = QStringLiteral("0");
};

} // namespace orvia
