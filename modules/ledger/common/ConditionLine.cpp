/*
 * Builds a row of query controls inside one panel and helps forms turn their contents into a
 * query. Controls are added to the layout in the order of the calls, and the panel owns them, so
 * they outlive the ConditionLine object that made them.
 */
#include "modules/ledger/common/ConditionLine.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::ledger {

// m_panel must stay declared before m_line, because the layout is constructed on the panel.
ConditionLine::ConditionLine(QWidget* parent, const char* name) : m_panel(new QWidget(parent)), m_line(new QHBoxLayout(m_panel))
{
    m_panel->setObjectName(QLatin1String(name));
    m_line->setContentsMargins(0, 0, 0, 0);
}

void ConditionLine::Caption(const char* text) { m_line->addWidget(new QLabel(QString::fromUtf8(text), m_panel)); }

TvqLookUpComboBox2* ConditionLine::Lookup(const char* name, const char* code, const char* caption)
{
    Caption(caption);
    auto* combo = new TvqLookUpComboBox2(m_panel);
    combo->setObjectName(QLatin1String(name));
    combo->setDispatchCode(QLatin1String(code));
    m_line->addWidget(combo);
    return combo;
}

QLineEdit* ConditionLine::Number(const char* name)
{
    auto* e = new QLineEdit(m_panel);
    e->setObjectName(QLatin1String(name));
    e->setValidator(new QIntValidator(0, 999999, e));
    m_line->addWidget(e);
    return e;
}

TSqlCondition& ConditionLine::And(TSqlCondition& condition)
{
    // Call this right before adding a term: the first one gets no AND, a later one does, and a
    // call without a term leaves a dangling AND.
    if (!condition.isEmpty()) condition.sql(QStringLiteral(" AND "));
    return condition;
}

void ConditionLine::Requery(TvqQueryInputForm& form, const TSqlCondition& condition)
{
    // A new query would replace the record being entered, so the call does nothing in these two
    // states.
    if (form.GetFormState() == FormStates::Append || form.GetFormState() == FormStates::Edit) return;
    form.RunQuery(condition.isEmpty() ? TSqlCondition().sql(QStringLiteral("1=1")) : condition, false, true);
}

} // namespace orvia::modules::ledger
