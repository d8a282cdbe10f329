/*
 * Builds a small hidden query panel and turns its fields into one SQL condition for the plan list.
 * The button calls Run, which asks Condition for the terms and gives them to the form's RunQuery.
 * The purchase state is not held here: it is read from the list's own combo at each query, so that
 * combo and the form must outlive this object.
 */
#include "modules/purchasing/plans/TPlanQuickFilter.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QPushButton>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA013");

} // namespace

TPlanQuickFilter::TPlanQuickFilter(TvqQueryInputForm& form, QWidget& strip, const QComboBox& purchaseState)
    : QObject(&form), m_form(form), m_purchaseState(purchaseState)
{
    m_panel = new QFrame(&strip);
    m_panel->setObjectName(QStringLiteral("panQuickFilter"));
    auto* rows = new QFormLayout(m_panel);
    m_company = AddLookupRow(*rows, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_type = AddLookupRow(*rows, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // TAF080 is narrowed to the types of this bill kind.
    m_type->setFilter(QStringLiteral("BlKindNo = '%1'").arg(Kind));
    m_type->setFiltered(true);
    const TDayRangeEdits days = AddDayRangeRow(*rows, QStringLiteral("计划日期:"), QStringLiteral("dtFrom"), QStringLiteral("dtTo"),
                                               form.DataModule() ? &form.DataModule()->DBConn : nullptr);
    m_from = days.from;
    m_to = days.to;
    auto* run = new QPushButton(QStringLiteral("查询"), m_panel);
    run->setObjectName(QStringLiteral("btnQuickQuery"));
    rows->addRow(run);
    connect(run, &QPushButton::clicked, this, [this] { Run(); });
    // The strip may be laid out as a box or as a form; with any other layout the panel is still
    // its child but gets no place in it.
    if (auto* box = qobject_cast<QBoxLayout*>(strip.layout())) box->addWidget(m_panel);
    else if (auto* form = qobject_cast<QFormLayout*>(strip.layout())) form->addRow(m_panel);
    m_panel->hide();
}

TSqlCondition TPlanQuickFilter::Condition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("BlKindNo = ")).value(Kind);
    AddChoiceTerm(c, QStringLiteral("ComNo"), m_company);
    AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_from, m_to);
    AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_type);
    // Bought: every piece the plan wants is on orders; not bought: the others.
    const QString sums = QStringLiteral("SELECT BlNo FROM TBA014 WHERE BlKindNo = 'TBA013' GROUP BY BlNo "
                                        "HAVING SUM(Num) = SUM(COALESCE(AddupTurnNum, 0))");
    // Index 1 keeps the plans in the subquery, 2 the rest, and any other index adds no term. The
    // sums run over the whole plan: lines of 10 and 5 with 10 and 2 taken give 15 against 12, so
    // the plan counts as not bought.
    if (const int state = m_purchaseState.currentIndex(); state == 1) c.sql(QStringLiteral(" AND BlNo IN (") + sums + u')');
    else if (state == 2) c.sql(QStringLiteral(" AND BlNo NOT IN (") + sums + u')');
    // A plan without lines is missing from the sums and would pass NOT IN; this term keeps it out.
    return c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBA014 WHERE BlKindNo = 'TBA013')"));
}

void TPlanQuickFilter::Run()
{
    try {
        // Condition() is built inside the try so that its exceptions are caught too; none may
        // leave a Qt slot.
        m_form.RunQuery(Condition(), false, true);
    } catch (const std::exception& e) {
        // Days that end before they start: the list stays as it was.
        messageBox(&m_form, QString::fromUtf8(e.what()), captionHint());
    }
}

} // namespace orvia::modules::purchasing
