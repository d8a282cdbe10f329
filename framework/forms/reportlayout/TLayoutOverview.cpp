/*
 * Turns the three stored settings of a layout into plain lists and renders them as text. Read
 * parses each stored fragment, matches its entries against the report's groups, summary items and
 * grid columns, and fills the public fields. Condition values are the exception: they come from
 * the report's controls after the layout has been applied to them for a moment. Description and
 * Describe both render what sections() builds, one as a string with CR LF breaks, the other as
 * coloured text in an edit.
 */
#include "framework/forms/reportlayout/TLayoutOverview.h"

#include "framework/controls/TSelectItems.h"
#include "framework/forms/reportlayout/TConditionValuesKept.h"
#include "framework/forms/reportlayout/TLayoutWizard.h"
#include "framework/forms/reports/TControlGroup.h"
#include "framework/forms/reports/TReportTemplate.h"
#include "platform/ui/grid/DBGrid.h"

#include <QColor>
#include <QDateTimeEdit>
#include <QDomDocument>
#include <QTextCursor>
#include <QTextEdit>

namespace orvia {

namespace {

const QString Indent = QStringLiteral("    ");
const QString SectionBreak = QStringLiteral("\r\n\r\n");

// A missing attribute reads as an empty string and so counts as false, as does a null element.
bool isTrue(const QDomElement& e, const char* name)
{
    return e.attribute(QString::fromLatin1(name)).compare(u"true", Qt::CaseInsensitive) == 0;
}

// The added root lets a fragment hold several elements side by side, which XML does not allow at
// the top level. Malformed text gives a null element; lookups on it give null elements again, so
// the caller simply finds nothing. The caller owns the document and keeps it while walking the
// result.
QDomElement parse(const QString& fragment, QDomDocument& doc)
{
    if (!doc.setContent(QStringLiteral("<ReportData>") + fragment + QStringLiteral("</ReportData>")))
        return {};
    return doc.documentElement();
}

// Searches all depths below the element and takes the first match in document order; an empty name
// or no match gives a null element.
QDomElement elementNamed(const QDomElement& within, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDomNodeList found = within.elementsByTagName(name);
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

QString periodName(int kind)
{
    static const QStringList names{QStringLiteral("本日"), QStringLiteral("本周"), QStringLiteral("本月"), QStringLiteral("本季"), QStringLiteral("本年")};
    // Kinds outside 1 to 5 give an empty string, which the caller takes as "no period": 3 gives
    // 本月, 0 gives nothing.
    return kind >= 1 && kind <= 5 ? names.at(kind - 1) : QString();
}

// The layout's chosen conditions of one group in its stored order (the rest in the group's order).
std::vector<TOverviewCondition> chosenConditions(const TControlGroup& group, const QDomElement& filter, const QStringList& order)
{
    std::vector<TOverviewCondition> chosen;
    for (int g = 0; g < group.GetGroupCount(); ++g) {
        const TConditionControls* controls = group.GetGroup(g);
        if (TControlGroup::IsPlaceholder(group.GetCaption(g)) || !controls || controls->empty())
            continue;
        // The group's first control stands for the whole condition: its stored Visible decides
        // whether the condition is listed, its stored Enabled whether it is fixed. Without a
        // stored entry the condition counts as not chosen.
        const QDomElement first = elementNamed(filter, controls->front().second->objectName());
        if (first.isNull() || !isTrue(first, "Visible"))
            continue;
        TOverviewCondition c{group.GetCaption(g), group.GetConditionText(3, g).trimmed(), !isTrue(first, "Enabled")};
        // A date picker stored with a period shows the period's name instead of the dates in the
        // controls; if several pickers have one, the last wins.
        for (const auto& entry : *controls)
            if (qobject_cast<QDateTimeEdit*>(entry.second))
                if (const QString period = periodName(elementNamed(filter, entry.second->objectName()).attribute(QStringLiteral("DateType")).toInt());
                    !period.isEmpty())
                    c.Value = period;
        chosen.push_back(c);
    }
    // A caption missing from the order is placed at order.size(), behind all the listed ones. With
    // the order B, A and the group A, C, B the places are 1, 2, 0, giving B, A, C. The stable sort
    // keeps the group's order among equals, so an empty order changes nothing.
    std::stable_sort(chosen.begin(), chosen.end(), [&order](const TOverviewCondition& a, const TOverviewCondition& b) {
        const auto place = [&order](const QString& caption) {
            const qsizetype at = order.indexOf(caption);
            return at < 0 ? order.size() : at;
        };
        return place(a.Caption) < place(b.Caption);
    });
    return chosen;
}

} // namespace

TLayoutOverview TLayoutOverview::Read(const TLayoutSources& sources, int number)
{
    TLayoutOverview overview;
    if (number <= 0 || !sources.Template)
        return overview;
    TReportTemplate& layouts = *sources.Template;
    const TLayoutRow* row = layouts.FindLayout(number);
    // The row's note comes first; NoteOf is asked only when there is no row. With neither, the
    // overview stays empty and Number remains 0.
    const std::optional<QString> note = row ? std::optional<QString>(row->Note) : layouts.NoteOf(number);
    if (!note)
        return overview;
    overview.Number = number;
    overview.Note = note->trimmed();
    // A layout not yet complete has its note only.
    const auto fragments = row ? layouts.StoredFragments(number) : std::nullopt;
    if (!fragments)
        return overview;
    const QString& conditions = (*fragments)[0];
    const QString& totals = (*fragments)[1];
    const QString& columns = (*fragments)[2];
    // A fragment of blanks only counts as not stored, so its section is left out of the
    // description altogether.
    overview.HasConditions = !conditions.trimmed().isEmpty();
    overview.HasSummary = !totals.trimmed().isEmpty();
    overview.HasListFields = !columns.trimmed().isEmpty();
    if (overview.HasConditions) {
        QDomDocument doc;
        const QDomElement root = parse(conditions, doc);
        const QDomElement filter = root.firstChildElement(QStringLiteral("FilterStr"));
        QStringList order;
        // The element names under ListSn are the captions in encoded form. One leading underscore
        // is dropped before decoding, and document order becomes the display order.
        for (QDomElement e = root.firstChildElement(QStringLiteral("ListSn")).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            order << TReportTemplate::DecodeEntry(e.tagName().startsWith(u'_') ? e.tagName().mid(1) : e.tagName());
        // The values as the layout sets them, read from the report's own controls.
        const TConditionValuesKept kept(layouts);
        // This overwrites the report's live controls, so the keeper above must already hold their
        // values. chosenConditions reads the values from those controls and has to run inside this
        // block, before the keeper puts the old ones back.
        layouts.ApplyFilterComponents(number);
        if (sources.QueryGroup)
            overview.Query = chosenConditions(*sources.QueryGroup, filter, order);
        // The stored order is passed for the query conditions only; filter conditions stay in
        // their group's order.
        if (sources.FilterGroup)
            overview.Filter = chosenConditions(*sources.FilterGroup, filter, {});
    }
    if (overview.HasSummary && sources.GroupItems) {
        QDomDocument doc;
        const QDomElement summary = parse(totals, doc).firstChildElement(QStringLiteral("TatolField"));
        for (QDomElement e = summary.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const TSelectItem* item = sources.GroupItems->Find(e.tagName());
            // The tag name must equal the item's FieldName exactly; entries with no such item in
            // the report are left out.
            if (!item || item->FieldName != e.tagName())
                continue;
            TOverviewSummary s{item->Caption, isTrue(e, "Fixed"), {}};
            static const QString digits = QStringLiteral("一二三四五六七八九");
            for (const QString& level : e.attribute(QStringLiteral("LevelChecked")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                // A multi-level item counts its levels from 1, any other from 0; both are named from "一".
                const int name = level.toInt() - (item->MultiDim ? 1 : 0);
                // With "1,3" checked, a multi-level item gives 一级 and 三级, any other 二级 and 四级. A
                // negative Depth yields no levels, and a number beyond the nine digits is skipped.
                if (item->Depth >= 0 && name >= 0 && name < digits.size())
                    s.Levels << digits.mid(name, 1) + QStringLiteral("级");
            }
            overview.Summary.push_back(s);
        }
    }
    if (overview.HasListFields) {
        QDomDocument doc;
        const QDomElement shown = parse(columns, doc).firstChildElement(QStringLiteral("VisibleField"));
        for (QDomElement e = shown.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Entries marked Selected are left out here, and a missing mark counts as not
            // selected. Level columns are sorted out twice, by the stored Tag here and by the live
            // column's Tag below.
            if (isTrue(e, "Selected") || e.attribute(QStringLiteral("Tag")).toInt() >= 1)
                continue;
            const QString field = e.attribute(QStringLiteral("FieldName"));
            const TColumn* column = sources.Grid ? sources.Grid->Columns().FindColumnByField(field) : nullptr;
            if (column && column->Tag() >= 1)
                continue; // a level column is the summary's, not a list field
            // The field name stands in when the grid has no such column or the column has no
            // title.
            overview.Columns << (column && !column->Title().isEmpty() ? column->Title() : field);
        }
    }
    return overview;
}

QStringList TLayoutOverview::SummaryTexts(bool fixed) const
{
    QStringList out;
    for (const TOverviewSummary& s : Summary) {
        if (s.Fixed != fixed)
            continue;
        // An item without levels is listed once by its caption; 部门 with 一级 and 二级 becomes 部门一级 and
        // 部门二级.
        if (s.Levels.isEmpty())
            out << s.Caption;
        for (const QString& level : s.Levels)
            out << s.Caption + level;
    }
    return out;
}

std::vector<TLayoutOverview::TSection> TLayoutOverview::sections() const
{
    std::vector<TSection> out;
    const QString joiner = QStringLiteral("、");
    if (!Note.isEmpty())
        out.push_back({QStringLiteral("说明:"), Note});
    if (HasConditions) {
        QStringList fixed, editable;
        // Fixed conditions show their value; those left to the user show the caption alone.
        for (const TOverviewCondition& c : Query)
            (c.Fixed ? fixed : editable) << (c.Fixed ? c.Caption + QStringLiteral(": ") + c.Value : c.Caption);
        // Only the lines after the first are indented here, since Description and Describe put the
        // indent before the text themselves. A stored setting with nothing chosen still gives its
        // heading, with empty text.
        out.push_back({QStringLiteral("固定查询条件："), fixed.join(QStringLiteral("\r\n") + Indent)});
        out.push_back({QStringLiteral("可选查询条件："), editable.join(joiner)});
    }
    if (HasSummary) {
        out.push_back({QStringLiteral("可选汇总字段："), SummaryTexts(false).join(joiner)});
        out.push_back({QStringLiteral("固定汇总字段："), SummaryTexts(true).join(joiner)});
    }
    if (HasListFields)
        out.push_back({QStringLiteral("显示列："), Columns.join(joiner)});
    return out;
}

QString TLayoutOverview::Description() const
{
    QStringList parts;
    for (const TSection& s : sections())
        parts << s.Heading + QStringLiteral("\r\n") + Indent + s.Text;
    return parts.join(SectionBreak);
}

void TLayoutOverview::Describe(QTextEdit& edit) const
{
    edit.clear();
    QTextCursor cursor(edit.document());
    QTextCharFormat text;
    text.setForeground(QColor(Qt::black));
    QTextCharFormat heading;
    heading.setForeground(QColor(Qt::blue));
    const std::vector<TSection> all = sections();
    for (size_t i = 0; i < all.size(); ++i) {
        // The format is passed with each insertion, so a heading's blue does not run on into the
        // text after it.
        cursor.insertText(all[i].Heading, heading);
        // The document's own line breaks: a CR LF would show as two.
        cursor.insertText(QStringLiteral("\n") + Indent + QString(all[i].Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), text);
        // The blank line goes between sections only, so the edit does not end in empty lines.
        if (i + 1 < all.size())
            cursor.insertText(QStringLiteral("\n\n"), text);
    }
}

} // namespace orvia
