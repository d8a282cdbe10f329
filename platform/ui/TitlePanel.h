#pragma once
// The title strip a form carries in place of the window caption: the caption,
// a yellow sub-caption and a silver note on the left, the title centred in
// yellow, and small buttons for edit help, field help, minimize,
// maximize/restore and close. Dragging the strip moves the window;
// double-clicking maximizes or restores it.

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace orvia {

class TTitlePanel : public QWidget {
    Q_OBJECT
public:
    explicit TTitlePanel(QWidget* form);

    // "caption_sub-caption_note"; parts may be missing.
    void SetTitleText(const QString& text);
    void SetHintText(const QString& text);
    QString HintText() const { return m_hintText; }
    // Shows and enables the buttons by the form's window hints and state.
    void UpdateButtons();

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

private:
    QToolButton* addButton(const char* name, const QString& glyph, const QString& hint);

    QLabel* m_caption;
    QLabel* m_subCaption;
    QLabel* m_note;
    QLabel* m_hint;
    QString m_hintText;
    QPoint m_dragOffset;
    QList<QToolButton*> m_buttons;
};

} // namespace orvia
