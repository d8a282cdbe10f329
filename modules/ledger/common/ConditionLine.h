#pragma once
// A line of conditions above a voucher list or print: captions, code-table
// boxes and voucher-number boxes that take digits only, left to right.

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace orvia {
class TSqlCondition;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::ledger {

class ConditionLine {
public:
    // The line's panel, named, under the parent.
    ConditionLine(QWidget* parent, const char* name);
    QWidget* Panel() const { return m_panel; }
    QHBoxLayout* Layout() const { return m_line; }
    void Caption(const char* text);
    // A caption, then the box of the code table's dispatch code.
    TvqLookUpComboBox2* Lookup(const char* name, const char* code, const char* caption);
    // A voucher number.
    QLineEdit* Number(const char* name);

    // The condition with " AND " added when it holds terms already, for the next term.
    static TSqlCondition& And(TSqlCondition& condition);
    // The list of the form again on the line's condition ("1=1" when it has none), not while a bill is typed.
    static void Requery(TvqQueryInputForm& form, const TSqlCondition& condition);

private:
    QWidget* m_panel;
    QHBoxLayout* m_line;
};

} // namespace orvia::modules::ledger
