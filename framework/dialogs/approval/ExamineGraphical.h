#pragma once
// The drawn chain of a bill's approval steps: one node per step, left to right
// at equal distances, joined by arrows, the current step in its own picture
// with a marker under it. A node's hint tells who approves and when.

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <functional>
#include <vector>

namespace orvia {

class TDataSet;

class TGraphicalNode : public QAbstractButton {
    Q_OBJECT
public:
    explicit TGraphicalNode(QWidget* parent);

    QString Key;
    QString HintText;
    int Position = 0; // from 1
    // The caption moves by this many pixels while the node is pressed.
    int PressedShift = 0;
    bool Current() const { return m_current; }
    void SetPicture(const QPixmap& picture, bool current);

    // How long a hint stays and after how long it shows again.
    static constexpr int HintHideMs = 1500;
    static constexpr int HintReshowMs = 5000;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void showHint();

    QPixmap m_picture;
    bool m_current = false;
    QTimer m_reshow;
};

class TExamineGraphical : public QWidget {
    Q_OBJECT
public:
    explicit TExamineGraphical(QWidget* owner);

    int NodeHeight = 30;
    int NodeWidth = 80;
    bool HandCursor = true;
    QString CurrentKey;
    std::function<void(TGraphicalNode&)> OnNodeClick;

    // One node per visible field: key the field's name, caption its title, hint
    // its value in the current record.
    void Fill(TDataSet& dataSet);
    // The nodes whose key is `key` (ignoring case) take the current picture.
    void SetCurrent(const QString& key);
    // Draws the arrows between the nodes and the marker under the node of `key`.
    void Redraw(const QString& key);

    const std::vector<TGraphicalNode*>& Nodes() const { return m_nodes; }
    TGraphicalNode* FindNode(const QString& key) const;
    // The drawing surface under the nodes.
    const QImage& Surface() const { return m_surface; }

    // The node pictures: a normal step and the step in turn.
    static QPixmap NodePicture(bool current, const QSize& size);
    static QColor LineColor() { return QColor(51, 102, 204); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNodes();
    void clearNodes();

    std::vector<TGraphicalNode*> m_nodes;
    QImage m_surface;
    QString m_marked;
};

} // namespace orvia
