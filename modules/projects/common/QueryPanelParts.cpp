/*
 * Builds shared rows for query panels and turns what is chosen in them into SQL. The Add...Row
 * functions create the controls, and ChosenOf and the Add...Term functions read them when the
 * query is put together. Each term starts with AND, so the condition must already hold something
 * it can follow.
 */
#include "modules/projects/common/QueryPanelParts.h"

#include "framework/controls/TNavigateTreeView.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvia::modules::projects {

TSigleNaviTreeView* AddClassTreeRow(QFormLayout& rows, const QString& caption, const QString& name, const QString& sql)
{
    auto* tree = new TSigleNaviTreeView(rows.parentWidget());
    tree->setObjectName(name);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->SetMutilCheck(true);
    tree->SetSQL(sql);
    tree->setMinimumHeight(90);
    rows.addRow(caption, tree);
    return tree;
}

std::array<QRadioButton*, 3> AddChoiceRow(QFormLayout& rows, const QString& caption, const QString& name, const char* first, const char* second)
{
    auto* holder = new QWidget(rows.parentWidget());
    holder->setObjectName(name);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    // The ids 0, 1 and 2 equal the array positions, so position, id and the result of ChosenOf
    // agree.
    auto* group = new QButtonGroup(holder);
    std::array<QRadioButton*, 3> out{};
    int i = 0;
    for (const char* text : {"全部", first, second}) {
        auto* r = new QRadioButton(QString::fromUtf8(text), holder);
        group->addButton(r, i);
        line->addWidget(r);
        out[size_t(i++)] = r;
    }
    out[0]->setChecked(true);
    rows.addRow(caption, holder);
    return out;
}

// Starts at 1 because 0 is the fallback: it covers the first button, no choice at all and a chosen
// button that is disabled.
int ChosenOf(const std::array<QRadioButton*, 3>& choice)
{
    for (int i = 1; i < 3; ++i)
        if (choice[size_t(i)]->isChecked() && choice[size_t(i)]->isEnabled()) return i;
    return 0;
}

void AddTickedDepartmentsTerm(TSqlCondition& c, const QString& field, const TSigleNaviTreeView& departments)
{
    if (departments.GetValues().isEmpty()) return;
    const TSqlCondition ticked = departments.GetCondition(field, QStringLiteral("DeptNo"), QStringLiteral("NoPath"), QStringLiteral("TAF066"));
    c.sql(QStringLiteral(" AND "));
    // The parameters travel with the text they belong to.
    c.statement(ticked.Text(), ticked.Params());
}

void AddTickedCustomerClassesTerm(TSqlCondition& c, const QString& field, const TSigleNaviTreeView& classes)
{
    if (classes.GetValues().isEmpty()) return;
    // The column is written with the alias L because this text is placed inside the subselect
    // below, where TAD010 is named L. Change both together.
    const TSqlCondition ticked =
        classes.GetCondition(QStringLiteral("L.CustClsNo"), QStringLiteral("CustClsNo"), QStringLiteral("ClsNoPath"), QStringLiteral("TAD011"));
    c.sql(QStringLiteral(" AND ") + field + QStringLiteral(" IN (SELECT L.CustNo FROM TAD010 L WHERE L.CustNo IS NOT NULL AND "));
    c.statement(ticked.Text(), ticked.Params());
    c.sql(QStringLiteral(")"));
}

} // namespace orvia::modules::projects
