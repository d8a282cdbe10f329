/*
 * Builds the query panel for facility bills and turns what is entered there into a condition on
 * the bill list. The constructor creates the inputs, Condition reads them, and Run passes the
 * condition to the form through QueryByPanel, which shows a failure as a message. The selects in
 * Sources tell how bills are found by facility name and, where given, by facility kind.
 */
#include "modules/facilities/bills/FacilityBillQuery.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::facilities {

namespace {

// One select of bill numbers with its single parameter filled in.
void addSubquery(TSqlCondition& c, const char* select, const QString& name, const Variant& value)
{
    const QString text = QString::fromUtf8(select);
    const QString marker = u':' + name;
    const qsizetype at = text.indexOf(marker);
    // The text is cut at the marker and the value goes in between as a value, not as SQL text.
    // Only the first marker is replaced, so the select must contain it exactly once.
    c.sql(QStringLiteral(" AND BlNo IN (") + text.left(at)).value(value).sql(text.mid(at + marker.size()) + u')');
}

} // namespace

FacilityBillQuery::FacilityBillQuery(QWidget& panel, Sources sources) : m_sources(sources)
{
    if (!panel.layout()) new QFormLayout(&panel);
    TConditionRows query(panel);
    m_bill = query.Edit("QBlNo", "单据号码：");
    m_registrar = query.Lookup("QRegManNo", "TAF074", "登记人：");
    std::tie(m_from, m_to) = query.DateRange("QRegDtFrom", "QRegDtTo", "登记日期：");
    m_facility = query.Edit("QEstablishmentName", "设施名称：");
    // Without a select for kinds there is no such input, and Condition tests m_node for that.
    if (m_sources.byNode) m_node = query.Lookup("QClsNo", "TDG002_Kind", "设施类型：");
}

TSqlCondition FacilityBillQuery::Condition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // A bill number stands alone.
    if (const QString bill = m_bill->text().trimmed(); !bill.isEmpty()) {
        c.sql(QStringLiteral(" AND BlNo LIKE ")).value(Variant(u'%' + bill + u'%'));
        // Registrar, dates, facility and kind are ignored then, and the order of the dates is not
        // checked.
        return c;
    }
    QStringList registrars = m_registrar->ChosenKeys();
    // With no ticked keys, a single chosen value counts as a list of one; the multiple-choice
    // marker itself is no registrar.
    if (registrars.isEmpty() && !m_registrar->Value().trimmed().isEmpty() && m_registrar->Value() != TvqLookUpComboBox2::MultiChoiceKey)
        registrars << m_registrar->Value().trimmed();
    if (!registrars.isEmpty()) c.sql(QStringLiteral(" AND RegManNo IN ")).valueList(registrars);
    if (!m_from->isEmpty() && !m_to->isEmpty() && m_from->date() > m_to->date()) throw Exception(QStringLiteral("开始时间不能大于结束时间！"));
    // From the first day's start to before the day after the second.
    if (!m_from->isEmpty()) c.sql(QStringLiteral(" AND RegDt >= ")).value(Variant(DateTime::fromQDate(m_from->date())));
    // With 3 March as the last day the limit is 4 March 0:00, so a bill of 3 March 18:00 is found.
    if (!m_to->isEmpty()) c.sql(QStringLiteral(" AND RegDt < ")).value(Variant(DateTime::fromQDate(m_to->date().addDays(1))));
    if (const QString name = m_facility->text().trimmed(); !name.isEmpty())
        addSubquery(c, m_sources.byName, QStringLiteral("Name"), Variant(u'%' + name + u'%'));
    if (m_node)
        if (const QString node = m_node->Value().trimmed(); !node.isEmpty() && node != TvqLookUpComboBox2::MultiChoiceKey)
            addSubquery(c, m_sources.byNode, QStringLiteral("Path"), Variant(QStringLiteral("%/") + node + QStringLiteral("/%")));
    return c;
}

QString QueryByPanel(TvqQueryInputForm& form, const std::function<TSqlCondition()>& condition)
{
    try {
        // The condition is built inside the try, so wrongly ordered dates are reported like a
        // failed query. The caller gets the message text, or an empty string on success.
        form.RunQuery(condition(), false, true);
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        form.MessageBox(&form, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return text;
    }
    return {};
}

QString FacilityBillQuery::Run(TvqQueryInputForm& form) const
{
    return QueryByPanel(form, [this] { return Condition(); });
}

} // namespace orvia::modules::facilities
