#pragma once
// The marker of a menu entry that carries user-defined reports: a small
// picture at the entry's right end. While the pointer is over it the picture
// is framed and its entry painted as pointed at; moving over it asks for the
// entry's report list.

#include <QFrame>

#include <array>
#include <functional>

class QLabel;

namespace orvia {

class TMenuObject;

class TMyImageEx : public QFrame {
    Q_OBJECT
public:
    static constexpr int MarkerWidth = 20;
    static constexpr int MarkerHeight = 14;

    explicit TMyImageEx(TMenuObject* entry);

    QLabel* Image() const { return m_image; }
    bool FrameShown() const;
    std::function<void()> OnImageMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFrame(bool shown);

    TMenuObject* m_entry;
    QLabel* m_image;
    std::array<QFrame*, 4> m_lines{}; // top, left, right, bottom
};

} // namespace orvia
