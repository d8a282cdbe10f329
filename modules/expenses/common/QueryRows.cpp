/*
 * Builds two pieces of a query form: a labelled row of exclusive choices, and an SQL condition
 * that searches remarks on bills and their lines.
 */
#include "modules/expenses/common/QueryRows.h"

#include "modules/purchasing/common/PurchaseQueryTerms.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvia::modules::expenses {

QButtonGroup* AddRadioRow(QFormLayout& rows, QWidget& owner, const QString& caption, const char* name, std::initializer_list<const char*> items)
{
    auto* row = new QWidget(&owner);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(row);
    group->setObjectName(QLatin1String(name));
    row->setObjectName(QLatin1String(name) + QStringLiteral("Row"));
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(QString::fromUtf8(item), row);
        // Ids count up from 0 in item order, so checkedId() gives the place of the choice.
        group->addButton(button, id++);
        line->addWidget(button);
    }
    line->addStretch();
    // Needs at least one item; with an empty list button(0) is null.
    group->button(0)->setChecked(true);
    rows.addRow(caption, row);
    return group;
}

void AddRemarkTerm(TSqlCondition& c, const QString& typed, const QString& key, const QString& lines)
{
    const QString memo = typed.trimmed();
    if (memo.isEmpty()) return;
    // The outer bracket keeps the OR from loosening the conditions already joined by AND.
    c.sql(QStringLiteral(" AND ("));
    purchasing::AddLikeTerm(c, QStringLiteral("Memo"), memo);
    // Both key and lines go into the text as they are, so they must be fixed names from code, not
    // typed input.
    c.sql(QStringLiteral(" OR %1 IN (SELECT L.%1 FROM %2 L WHERE ").arg(key, lines));
    purchasing::AddLikeTerm(c, QStringLiteral("L.Memo"), memo);
    c.sql(QStringLiteral("))"));
}

} // namespace orvia::modules::expenses
