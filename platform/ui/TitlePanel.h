#pragma once
// The title strip a form carries in place of the window caption: the caption,
// a yellow sub-caption and a silver note on the left, the title centred in
// yellow, and small buttons for edit help, field help, minimize,
// maximize/restore and close. Dragging the strip moves the window (through
// the window system where it can, so the window manager keeps control);
// double-clicking maximizes or restores it. The texts keep their weight and
// colours and follow the size of the parent's font.

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace orvia {

class TTitlePanel : public QWidget {
    Q_OBJECT
public:
    explicit TTitlePanel(QWidget* form);

    // "caption_sub-caption_note"; parts may be missing; from a fourth part on
    // the parts stay joined by "_" in the note.
    void SetTitleText(const QString& text);
    // The title centred in the whole strip, in yellow.
    void SetHintText(const QString& text);
    QString HintText() const { return m_hintText; }
    // Shows and enables the buttons by the form's window hints and state; a
    // minimized form leaves the maximize/restore button as it was.
    void UpdateButtons();
    // Whether the maximize button shows the restore glyph.
    bool ShowsRestore() const { return m_restoreGlyph; }

    bool ShowEditHelp = false;
    bool ShowHelpButton = false;
    std::function<void()> OnEditHelpClick;
    std::function<void()> OnHelpClick;

    QLabel* captionLabel() const { return m_caption; }
    QLabel* subCaptionLabel() const { return m_subCaption; }
    QLabel* noteLabel() const { return m_note; }
    QLabel* hintLabel() const { return m_hint; }
    QToolButton* titleButton(const char* name) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const char* name, int glyph, const QString& hint);
    void centreHintLabel();
    void followParentFont();
    void toggleMaximized();

    QLabel* m_caption;
    QLabel* m_subCaption;
    QLabel* m_note;
    QLabel* m_hint = nullptr;
    QString m_hintText;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_restoreGlyph = false;
    QList<QToolButton*> m_buttons;
};

} // namespace orvia
