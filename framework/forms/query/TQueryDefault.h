#pragma once
// The default values of a form's query panel for the operator: the values of
// the panel's direct children as "name=value" pairs joined by ";", stored per
// form and operator and put back into the same controls.

#include <QString>

class QWidget;

namespace orvia {

class TADOConnection;

class TQueryDefault {
public:
    // The operator is the logged-in one (his HandlerNo).
    explicit TQueryDefault(TADOConnection& connection);
    void SetFormName(const QString& name) { m_formName = name; }

    // False when the values could not be stored (nothing is shown).
    bool SaveDefaults(QWidget* container);
    void ApplyDefaults(QWidget* panel);

    // The pairs of the container's visible direct children that hold a value.
    static QString CollectValues(QWidget* container);
    static void ApplyValue(QWidget* control, const QString& value);
    static QString ValueOf(QWidget* control);

private:
    TADOConnection& m_connection;
    QString m_user;
    QString m_formName;
};

} // namespace orvia
