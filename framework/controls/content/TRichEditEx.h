#pragma once
// The rich-text box of content blocks and record views: a read-only text
// edit that tells clicks and double clicks to its owner.

#include <QTextEdit>
#include <functional>

namespace orvia {

class TRichEditEx : public QTextEdit {
    Q_OBJECT
public:
    explicit TRichEditEx(QWidget* parent = nullptr);
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Height in pixels of the text "高" in `font`.
int textHeightOf(const QFont& font);

} // namespace orvia
