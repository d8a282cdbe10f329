/*
 * Decides in memory whether a dataset row passes the filters an operator set. SetGroups takes the
 * raw entries, Prepare turns those that restrict something into resolved fields and parsed bounds,
 * and Accepts runs matches over that prepared list for the current row. Prepared entries point
 * into m_groups and at the dataset's fields, so SetGroups empties them and Prepare has to run
 * again before the new groups take effect.
 */
#include "framework/data/query/TQuickFilter.h"

#include "framework/common/DateRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

std::optional<double> number(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

bool TQuickFilter::IsStateNameField(const QString& fieldName)
{
    return fieldName.compare(u"BLPROCSTATENAME", Qt::CaseInsensitive) == 0;
}

bool TQuickFilter::IsPlainTextField(const QString& fieldName)
{
    // atEnd ties a pattern to the end of the name: FILEPATH matches PATH, PATHNO does not, while
    // EXP matches anywhere.
    static const struct {
        bool atEnd;
        const char* pattern;
    } patterns[] = {{false, "MEMO"}, {false, "DESCR"}, {false, "BRIEF"}, {false, "EXP"},
                    {false, "TEXT"}, {true, "PATH"},   {true, "LIST"}};
    const QString name = fieldName.toUpper();
    for (const auto& p : patterns) {
        const QString pattern = QString::fromLatin1(p.pattern);
        if (p.atEnd ? name.endsWith(pattern) : name.contains(pattern)) return true;
    }
    return false;
}

TQuickFilter::Kind TQuickFilter::KindOf(TFieldType type, int size, const QString& fieldName)
{
    switch (type) {
    case ftString:
    // Both conditions must hold: a 50-character MEMO column is still List, a 51-character one is
    // Text.
    case ftFixedChar: return size > 50 && IsPlainTextField(fieldName) ? Kind::Text : Kind::List;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc: return Kind::Number;
    case ftBoolean: return Kind::Boolean;
    case ftDate:
    case ftTime:
    case ftDateTime: return Kind::Date;
    default: return Kind::None;
    }
}

void TQuickFilter::SetGroups(std::vector<Group> groups)
{
    m_groups = std::move(groups);
    m_prepared.clear();
}

void TQuickFilter::Prepare(const TDataSet& dataSet)
{
    m_prepared.clear();
    for (const Group& g : m_groups) {
        Prepared p{&g, dataSet.FindField(g.FieldName), IsStateNameField(g.FieldName)};
        // A continue inside the switch below also moves on to the next group, so a group that
        // restricts nothing never reaches push_back.
        if (!p.field || g.kind == Kind::None) continue;
        switch (g.kind) {
        case Kind::Text:
            p.text = g.Text.trimmed();
            if (p.text.isEmpty()) continue;
            break;
        case Kind::List:
            if (g.Values.trimmed().isEmpty()) continue;
            // The list is matched as text, never split: a chosen value may hold a comma itself.
            p.text = g.Values;
            p.commaList = u',' + g.Values + u',';
            // The empty entry may be chosen quoted, as a bare pair of quotes, or unquoted between
            // commas; the wrapping commas let the first and last items match like the middle ones.
            p.acceptsEmpty = p.text.contains(u'\'' + NullEntry() + u'\'') || p.text.contains(QString(2, u'\'')) ||
                             p.commaList.contains(u',' + NullEntry() + u',');
            break;
        case Kind::Number:
            p.low = number(g.Low);
            p.high = number(g.High);
            if (!p.low && !p.high) continue;
            break;
        case Kind::Boolean:
            p.boolValue = g.BoolValue.trimmed().toInt();
            if (p.boolValue != 0 && p.boolValue != 1) continue;
            break;
        case Kind::Date:
            p.fromSerial = g.From.serial();
            // The upper bound is exclusive: To on the 5th becomes the start of the 6th, so a row
            // at 23:59 on the 5th still passes in matches.
            p.toSerial = g.To.serial() == 0 ? 0 : GetRelativeDate(rdNextDay, rtStartOfDay, g.To).serial();
            if (p.fromSerial == 0 && p.toSerial == 0) continue;
            break;
        case Kind::None: continue;
        }
        m_prepared.push_back(std::move(p));
    }
}

bool TQuickFilter::Accepts() const
{
    for (const Prepared& p : m_prepared)
        if (!matches(p)) return false;
    return true;
}

bool TQuickFilter::matches(const Prepared& p) const
{
    const TField& f = *p.field;
    switch (p.group->kind) {
    case Kind::Text: {
        if (f.IsNull()) return false;
        const QString cell = p.byDisplayText ? f.DisplayText() : f.AsString();
        return !cell.isEmpty() && cell.contains(p.text, Qt::CaseInsensitive);
    }
    case Kind::List: {
        const QString cell = p.byDisplayText ? f.DisplayText() : f.AsString();
        if (cell.isEmpty()) return p.acceptsEmpty;
        // With Values 'a','b' the cell a is found by its quotes; an unquoted a,b is held as ,a,b,
        // and the cell b is found as ,b, in it. Case counts here, unlike in Text.
        return p.text.contains(u'\'' + cell + u'\'') || p.commaList.contains(u',' + cell + u',');
    }
    case Kind::Number: {
        if (f.IsNull()) return false;
        const double v = f.AsFloat();
        return (!p.low || v >= *p.low) && (!p.high || v <= *p.high);
    }
    case Kind::Boolean: return p.boolValue == 1 ? !f.IsNull() && f.AsBoolean() : f.IsNull() || !f.AsBoolean();
    case Kind::Date: {
        if (f.IsNull()) return false;
        const double v = f.AsDateTime().serial();
        return (p.fromSerial == 0 || v >= p.fromSerial) && (p.toSerial == 0 || v < p.toSerial);
    }
    case Kind::None: return true;
    }
    return true;
}

} // namespace orvia
