/*
 * Forms the values that groups of a report tree hold for their aggregate columns: sums, overdue
 * status, closing and opening balances, and ratios. An aggregate's position in its list is also
 * its slot among a group's stored values, so Bind has to come before values are read or stored.
 * GetNodeValue combines the dataset's current row with what the group already holds, while
 * FinishNode settles opening balances from the children. After a filter, the two functions at the
 * end rebuild sums and ratios from the visible nodes, then run FinishNode on the node they were
 * given.
 */
#include "framework/reports/Aggregates.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <cmath>

namespace orvia {

namespace {

const QString Overdue = QStringLiteral("逾期");
const QString NotOverdue = QStringLiteral("未逾期");

bool integral(const Variant& v)
{
    switch (v.type()) {
    case VarType::SmallInt: case VarType::Integer: case VarType::Int64: case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

// The exact amount of a value, scaled by the currency scale.
int64_t scaledAmount(const Variant& v)
{
    if (v.type() == VarType::Currency)
        return v.toCurrency().scaled();
    if (integral(v))
        return v.toInt64() * Currency::Scale;
    // A whole number held as a float (a count, a quantity) is exact as it is:
    // only fractions need the way through its decimal digits.
    const double d = v.toDouble();
    // The bound keeps the product within 64 bits: at four decimals 1e14 becomes 1e18, below the
    // limit of about 9.2e18. Larger numbers and fractions go through fromDouble.
    if (std::trunc(d) == d && std::fabs(d) < 1e14)
        return int64_t(d) * Currency::Scale;
    return Currency::fromDouble(d).scaled();
}

bool isSum(const TVariant& a) { return dynamic_cast<const TSumVariant*>(&a) != nullptr; }
bool isRatio(const TVariant& a) { return dynamic_cast<const TDivisionVariant*>(&a) != nullptr; }

} // namespace

Variant AddExact(const Variant& a, const Variant& b)
{
    // Two empty values give the integer 0 rather than null, so a total over nothing is still a
    // number.
    if (a.isEmpty() && b.isEmpty())
        return Variant(0);
    // An empty operand does not end the integer path: null + 5 stays the integer 5. One float or
    // currency operand moves the sum to scaled amounts: 2 + 0.5 is 20000 + 5000 = 25000, which is
    // 2.5.
    if ((a.isEmpty() || integral(a)) && (b.isEmpty() || integral(b)))
        return Variant(int64_t((a.isEmpty() ? 0 : a.toInt64()) + (b.isEmpty() ? 0 : b.toInt64())));
    const int64_t x = a.isEmpty() ? 0 : scaledAmount(a);
    const int64_t y = b.isEmpty() ? 0 : scaledAmount(b);
    return Variant(Currency::fromScaled(x) + Currency::fromScaled(y));
}

// --- base -------------------------------------------------------------------------

void TVariant::Bind(const TAggregateList* aggregates)
{
    Aggregates = aggregates;
    // The slot is found by name and the first match wins, so two aggregates declared for the same
    // column would share one slot.
    ValueIndex = aggregates ? aggregates->IndexOf(EffectField) : -1;
}

// Reads whatever row the dataset stands on, so the caller positions it first. Without a bound
// field the value is null.
Variant TVariant::RowValue() const { return Field ? Field->Value() : Variant::null(); }

Variant TVariant::GetNodeValue(TRecordNode&) { return RowValue(); }

bool TVariant::IsNumericType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

bool TVariant::IsNumericColumn() const { return Field && IsNumericType(Field->DataType()); }

// --- sum and status ------------------------------------------------------------------

Variant TSumVariant::GetNodeValue(TRecordNode& node)
{
    TGroupNode* group = node.AsGroup();
    if (!group)
        return RowValue();
    // Returns the stored total plus the current row without storing it. The caller stores the
    // result, once per row and group; a repeated call after storing would count the row twice.
    return AddExact(group->GetValue(ValueIndex), RowValue());
}

// Overdue sticks: the current row or the stored status is enough to keep it, and no later row
// resets it. Any other text, and null, reads as not overdue.
Variant TAccountDtOverVariant::GetNodeValue(TRecordNode& node)
{
    const Variant v = RowValue();
    if (!v.isEmpty() && v.toString() == Overdue)
        return Overdue;
    if (TGroupNode* group = node.AsGroup()) {
        const Variant stored = group->GetValue(ValueIndex);
        if (!stored.isEmpty() && stored.toString() == Overdue)
            return Overdue;
    }
    return NotOverdue;
}

// --- closing balance -------------------------------------------------------------------

TDownVariant::TDownVariant(QString columnName, QString dateFields, bool checkIfsum)
    : TVariant(std::move(columnName)), DateFields(std::move(dateFields))
{
    CheckIfsum = checkIfsum;
}

void TDownVariant::SetGroupFields(const QString& groupFieldList)
{
    TVariant::SetGroupFields(groupFieldList);
    QStringList dateNames = DateFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (auto& name : dateNames)
        name = name.trimmed();
    // Month and day groups count as date periods even when the caller's list leaves them out.
    for (const QString fixed : {QStringLiteral("YEARMONTH"), QStringLiteral("YEARMONTHDAY")})
        if (!dateNames.contains(fixed, Qt::CaseInsensitive))
            dateNames << fixed;
    DateLevels.clear();
    const QStringList fields = groupFieldList.split(QLatin1Char(','));
    // Levels are kept as text, and the first group field is level 2. For the group list
    // "DEPT,YEARMONTH" the month is at index 1, so the level stored is "3".
    for (int i = 0; i < fields.size(); ++i)
        if (dateNames.contains(fields[i].trimmed(), Qt::CaseInsensitive))
            DateLevels << QString::number(i + 2);
}

Variant TDownVariant::GetNodeValue(TRecordNode& node)
{
    TGroupNode* group = node.AsGroup();
    if (!group)
        return Variant::null();
    // A single child that is a row means the group has just received its first row, the one whose
    // balance counts. With more rows, or with groups below, the stored value is returned
    // unchanged.
    if (group->ChildCount() == 1 && !group->Child(0)->IsGroup()) {
        Variant v = RowValue();
        const bool numeric = IsNumericColumn();
        if (v.isEmpty() && numeric)
            v = Variant(0.0);
        // Starts at the parent, because this group's own value goes back to the caller. With
        // CheckIfsum set, another call while the group still has one row would add the balance to
        // the groups above again.
        if (numeric && group->Parent())
            PropagateBalanceUp(group->Parent(), ValueIndex, v);
        return v;
    }
    return group->GetValue(ValueIndex);
}

void TDownVariant::PropagateBalanceUp(TRecordNode* node, int index, const Variant& value)
{
    for (TRecordNode* at = node; at; at = at->Parent()) {
        TGroupNode* group = at->AsGroup();
        if (!group || !group->HasChildren())
            return;
        const int level = group->Child(0)->GetLevel();
        // A second date period stops the walk here and for all groups above. With January at 100
        // and February at 80, the parent takes 100 while January is its only child and keeps it
        // when February arrives.
        if (DateLevels.contains(QString::number(level)) && group->ChildCount() > 1)
            return;
        // Without CheckIfsum this null is what gets stored, so the groups above show no balance.
        Variant next = Variant::null();
        if (CheckIfsum) {
            Variant cur = index >= 0 && size_t(index) < group->Values.size() ? group->Values[size_t(index)] : Variant();
            if (cur.isUnassigned())
                cur = Variant(0); // never stored
            if (cur.isNull() && value.isEmpty())
                next = Variant(0);
            else if (cur.isNull())
                next = value;
            else if (value.isEmpty())
                next = cur;
            else
                next = AddExact(cur, value);
        }
        SetNodeValue(*group, index, next);
    }
}

// --- opening balance ----------------------------------------------------------------------

TDownBeginVariant::TDownBeginVariant(QString columnName, bool checkIfsum) : TVariant(std::move(columnName))
{
    CheckIfsum = checkIfsum;
}

void TDownBeginVariant::SetGroupFields(const QString& groupFieldList)
{
    TVariant::SetGroupFields(groupFieldList);
    // Reset first, so that a level from an earlier group list cannot survive when the new list
    // lacks that field.
    YearMonthLevel = YearMonthDayLevel = -1;
    const QStringList fields = groupFieldList.split(QLatin1Char(','));
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = fields[i].trimmed().toUpper();
        if (name == QLatin1String("YEARMONTH"))
            YearMonthLevel = i + 2;
        else if (name == QLatin1String("YEARMONTHDAY"))
            YearMonthDayLevel = i + 2;
    }
}

// Works from the bottom up: a lowest group reads its first row, a higher group reads the values
// its children have just stored. It moves the dataset to other rows, so callers cannot count on
// its position afterwards.
void TDownBeginVariant::FinishNode(TRecordNode& node)
{
    TGroupNode* group = node.AsGroup();
    if (!group || !group->Visible || !group->HasChildren())
        return;
    if (group->ChildrenAreRows()) {
        bool anyVisible = false;
        for (int i = 0; i < group->ChildCount() && !anyVisible; ++i)
            anyVisible = group->Child(i)->Visible;
        Variant v = Variant::null();
        // One visible row is enough for the group to have a value, but the value is read from the
        // first row, whether that one is visible or not.
        if (anyVisible && Field) {
            Field->DataSet()->GotoBookmark(group->Child(0)->Bookmark);
            v = Field->Value();
        }
        if (v.isEmpty() && IsNumericColumn())
            v = Variant(0.0);
        SetNodeValue(*group, ValueIndex, v);
        return;
    }
    // Ends before descending, so a higher group that does not add up keeps its stored value.
    if (!CheckIfsum || !IsNumericColumn())
        return;
    bool anyVisible = false;
    for (int i = 0; i < group->ChildCount(); ++i) {
        TRecordNode* child = group->Child(i);
        if (child->Visible) {
            anyVisible = true;
            // Must run before the value is formed below, which reads the children's stored values.
            FinishNode(*child);
        }
    }
    const int firstLevel = group->Child(0)->GetLevel();
    Variant v;
    // Opening balances of successive periods do not add up. January at 100 and February at 130
    // give 100, the balance at the start of the span, not 230.
    if ((firstLevel == YearMonthLevel || firstLevel == YearMonthDayLevel) && group->ChildCount() > 1) {
        v = anyVisible ? group->Child(0)->AsGroup()->GetValue(ValueIndex) : Variant(0.0);
    } else {
        // Children that are not periods, or a lone period, are added up; hidden ones and empty
        // values are left out.
        v = Variant(0.0);
        for (int i = 0; i < group->ChildCount(); ++i) {
            TRecordNode* child = group->Child(i);
            if (child->Visible)
                if (const Variant cv = child->AsGroup()->GetValue(ValueIndex); !cv.isEmpty())
                    v = AddExact(v, cv);
        }
    }
    SetNodeValue(*group, ValueIndex, v);
}

// --- ratio --------------------------------------------------------------------------------

TDivisionVariant::TDivisionVariant(QString columnName, QString numField, QString sumField)
    : TVariant(std::move(columnName)), SumField(std::move(sumField)), NumField(std::move(numField))
{
}

// Both operand columns have to be in the list by now: one added later leaves its index at -1 until
// the next Bind.
void TDivisionVariant::Bind(const TAggregateList* aggregates)
{
    TVariant::Bind(aggregates);
    SumIndex = aggregates ? aggregates->IndexOf(SumField) : -1;
    NumIndex = aggregates ? aggregates->IndexOf(NumField) : -1;
}

Variant TDivisionVariant::Ratio(const Variant& dividend, const Variant& divisor)
{
    if (divisor.isEmpty() || dividend.isEmpty() || std::fabs(divisor.toDouble()) < 0.000001)
        return Variant(0.0);
    // A divisor can pass the check above and still vanish at four decimals: 0.00002 scales to 0,
    // so it needs its own guard.
    const int64_t d = scaledAmount(divisor);
    if (d == 0)
        return Variant(0.0);
    // Both amounts carry the same scale, which cancels out: 50 / 200 is 500000 / 2000000 = 0.25.
    // The quotient itself is not rounded to four decimals.
    return Variant(double(scaledAmount(dividend)) / double(d));
}

Variant TDivisionVariant::GetNodeValue(TRecordNode& node)
{
    TGroupNode* group = node.AsGroup();
    if (!group)
        return RowValue();
    // SumField is the dividend and NumField the divisor, although the constructor takes NumField
    // first.
    return Ratio(group->GetValue(SumIndex), group->GetValue(NumIndex));
}

// --- list --------------------------------------------------------------------------------

TVariant& TAggregateList::Add(std::unique_ptr<TVariant> aggregate)
{
    // The list holds pointers, so the returned reference stays valid as more aggregates are added,
    // until Clear.
    m_items.push_back(std::move(aggregate));
    return *m_items.back();
}

int TAggregateList::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->EffectField.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The list keeps ownership of the result, which is null for an unknown name.
TVariant* TAggregateList::Find(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : m_items[size_t(i)].get();
}

// --- re-totalling ---------------------------------------------------------------------------

namespace {

// The totals below are added onto the stored values, so old sums have to go first. Balances and
// status columns are not rebuilt and keep what they hold.
void zeroSumsAndRatios(TGroupNode& group, const TAggregateList& aggregates)
{
    for (int j = 0; j < aggregates.Count(); ++j) {
        const TVariant& a = aggregates.At(j);
        if (isSum(a) || isRatio(a))
            SetNodeValue(group, a.ValueIndex, Variant(0));
    }
}

void totalsFromGroups(TRecordNode* node, const TAggregateList& aggregates)
{
    // Lowest groups are left as they are; their stored sums are the starting point for the groups
    // above.
    if (!node || !node->Visible || !node->HasChildren() || node->ChildrenAreRows())
        return;
    TGroupNode& group = *node->AsGroup();
    zeroSumsAndRatios(group, aggregates);
    for (int c = 0; c < group.ChildCount(); ++c) {
        TRecordNode* child = group.Child(c);
        if (!child->Visible)
            continue;
        if (!child->ChildrenAreRows())
            totalsFromGroups(child, aggregates);
        TGroupNode* childGroup = child->AsGroup();
        for (int j = 0; j < int(group.Values.size()) && j < aggregates.Count(); ++j) {
            TVariant& a = aggregates.At(j);
            if (isSum(a))
                SetNodeValue(group, a.ValueIndex, AddExact(group.GetValue(a.ValueIndex), childGroup->GetValue(a.ValueIndex)));
            else if (isRatio(a))
                SetNodeValue(group, a.ValueIndex, a.GetNodeValue(group));
        }
    }
}

void totalsFromRows(TDataSet& rows, TRecordNode* node, TRecordNode* start, const TAggregateList& aggregates)
{
    if (!node || !node->Visible || !node->HasChildren())
        return;
    TGroupNode& group = *node->AsGroup();
    zeroSumsAndRatios(group, aggregates);
    if (group.ChildrenAreRows()) {
        std::vector<std::pair<TVariant*, TField*>> sums;
        // Fields are looked up once, before the row loop. A sum whose column the dataset lacks
        // gets a null field and stays 0.
        for (int j = 0; j < aggregates.Count(); ++j)
            if (TVariant& a = aggregates.At(j); isSum(a))
                sums.emplace_back(&a, rows.FindField(a.EffectField));
        for (int c = 0; c < group.ChildCount(); ++c) {
            TRecordNode* row = group.Child(c);
            if (!row->Visible)
                continue;
            rows.GotoBookmark(row->Bookmark);
            for (auto& sum : sums)
                if (sum.second)
                    SetNodeValue(group, sum.first->ValueIndex, AddExact(group.GetValue(sum.first->ValueIndex), sum.second->Value()));
        }
    } else {
        for (int c = 0; c < group.ChildCount(); ++c) {
            TRecordNode* child = group.Child(c);
            if (!child->Visible)
                continue;
            // The child's sums must be complete before they are added here and before its ratio is
            // taken from them.
            totalsFromRows(rows, child, start, aggregates);
            TGroupNode* childGroup = child->AsGroup();
            for (int j = 0; j < aggregates.Count(); ++j) {
                TVariant& a = aggregates.At(j);
                if (isSum(a))
                    SetNodeValue(group, a.ValueIndex, AddExact(group.GetValue(a.ValueIndex), childGroup->GetValue(a.ValueIndex)));
                else if (isRatio(a))
                    SetNodeValue(*childGroup, a.ValueIndex, a.GetNodeValue(*childGroup));
            }
        }
    }
    // The other groups get their ratio from their parent's loop; the starting node has no parent
    // in this walk. Ratios come from the sums, not from the ratios below: 10/100 and 30/100 give
    // 40/200 = 0.2.
    if (node == start)
        for (int j = 0; j < aggregates.Count(); ++j)
            if (TVariant& a = aggregates.At(j); isRatio(a))
                SetNodeValue(group, a.ValueIndex, a.GetNodeValue(group));
}

// Only the given node is passed on; an aggregate that needs the groups below, such as the opening
// balance, descends by itself.
void finishAll(TRecordNode* node, const TAggregateList& aggregates)
{
    if (!node)
        return;
    for (int j = 0; j < aggregates.Count(); ++j)
        aggregates.At(j).FinishNode(*node);
}

} // namespace

// Rows hidden inside a lowest group still count here, since that group's stored sums are not
// rebuilt.
void CalcNodeTotals(TRecordNode* node, const TAggregateList& aggregates)
{
    totalsFromGroups(node, aggregates);
    finishAll(node, aggregates);
}

// Visits the visible rows through their bookmarks and leaves the dataset on another row, so a
// caller that needs its position has to restore it.
void CalcNodeTotalsFromProc(TDataSet& rows, TRecordNode* node, const TAggregateList& aggregates)
{
    totalsFromRows(rows, node, node, aggregates);
    finishAll(node, aggregates);
}

} // namespace orvia
