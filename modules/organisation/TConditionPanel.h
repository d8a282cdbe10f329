#pragma once
// The condition controls of a form's query panel, a row each (caption and
// control); the rows go at the head of the panel when this goes.

#include <QString>

class QFormLayout;
class QLineEdit;
class QWidget;

namespace orvia::modules::organisation {

class TConditionPanel {
public:
    explicit TConditionPanel(QWidget* panel);
    ~TConditionPanel();
    TConditionPanel(const TConditionPanel&) = delete;
    TConditionPanel& operator=(const TConditionPanel&) = delete;

    // An edit named for the query's terms (objectName = name).
    QLineEdit* Edit(const QString& name, const QString& caption);
    // Any other control, named by its caller.
    void Add(const QString& caption, QWidget* control);

private:
    QWidget* m_panel;
    QFormLayout* m_rows;
};

} // namespace orvia::modules::organisation
