#pragma once
// The read-only text boxes of the help pages: a description in the window's
// font at one and a half lines' spacing, as high as its lines, without frame
// or scroll bars.

#include <QTextEdit>

namespace orvia::help {

// Applies the paragraph spacing rule to the whole text (1: one and a half
// lines) and gives the focus back to the edit's parent where it can take it.
void SetRichEditLineSpacing(QTextEdit& edit, int rule);

class THelpTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit THelpTextBox(QWidget* parent = nullptr);
    // The text as plain text, spaced one and a half lines.
    void setText(const QString& text);
    QString text() const { return toPlainText(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};

} // namespace orvia::help
