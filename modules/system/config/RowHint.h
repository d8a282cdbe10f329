#pragma once
// The hint of a list's current row: when the mouse rests on that row for a
// second, a text of the row shows 16 pixels below the cursor, at most 200
// pixels wide, for a little over a second. Other rows show nothing, and the
// list's own tooltips are kept back meanwhile.

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QFontMetrics;

namespace orvia::modules::system {

class TRowHint : public QObject {
public:
    static constexpr int RestMs = 1000;
    static constexpr int ShownMs = 1002;
    static constexpr int Below = 16;
    static constexpr int MaxWidth = 200;

    // `textOfCurrent`: the hint of the current row, empty for none.
    TRowHint(QAbstractItemView& view, std::function<QString()> textOfCurrent);
    // The resting time runs on this timer.
    QTimer& RestTimer() { return m_rest; }
    // The hint shown (empty when none) and where (global position of its top left).
    const QString& ShownText() const { return m_shown; }
    QPoint ShownAt() const { return m_shownAt; }

    // The text broken into lines no wider than `width` (Chinese texts have no
    // spaces, so a line may break between any two characters).
    static QString Wrapped(const QString& text, const QFontMetrics& metrics, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onCurrentRow(const QPoint& pos) const;
    void show();
    void hide();

    QAbstractItemView& m_view;
    std::function<QString()> m_text;
    QTimer m_rest;
    QPoint m_pos;
    QString m_shown;
    QPoint m_shownAt;
};

} // namespace orvia::modules::system
