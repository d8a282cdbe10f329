#pragma once
// An edit that shows a grey prompt while it is empty and has no focus.

#include <QLineEdit>

namespace orvia::help {

class THintDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit THintDBEdit(QWidget* parent = nullptr);

    QString NullText;
    // Whether the prompt is drawn now.
    bool PromptShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace orvia::help
