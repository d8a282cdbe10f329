#pragma once
// A month box that may hold none: its lowest date shows blank. From blank,
// stepping or typing starts at the current month, so a user who types
// "202603" gets 2026年03月 rather than a year of 1900.

#include <QDateEdit>

namespace orvia::modules::budget {

class MonthBox : public QDateEdit {
    Q_OBJECT
public:
    explicit MonthBox(QWidget* parent = nullptr);

    bool IsBlank() const { return date() == minimumDate(); }
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startAtCurrentMonth();
};

} // namespace orvia::modules::budget
