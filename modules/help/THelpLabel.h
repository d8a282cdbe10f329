#pragma once
// A clickable help item on a help page: blue, underlined with the hand
// cursor while the mouse is over it, its longer text as hint; it carries the
// item's key, class and type for whoever handles the click.

#include <QLabel>

namespace orvia::help {

class THelpLabel : public QLabel {
    Q_OBJECT
public:
    explicit THelpLabel(QWidget* parent = nullptr);

    // Off: "(已停用)" follows the caption.
    void SetInUse(bool inUse);
    // The longer text shown while the mouse rests on the label: wrapped at
    // the help windows' hint width and kept up until the mouse leaves.
    void SetHint(const QString& text);
    static constexpr int HintWidth = 253;
    bool InUse() const { return m_inUse; }

    QString Key;
    QString ClassCode;
    QString TypeCode;

signals:
    void clicked(orvia::help::THelpLabel* label);
    void doubleClicked(orvia::help::THelpLabel* label);

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_inUse = true;
};

// One step of the help centre's path bar: its topic kind and code.
class THelpPathLabel : public THelpLabel {
    Q_OBJECT
public:
    using THelpLabel::THelpLabel;
    int Kind = 0;
};

} // namespace orvia::help
