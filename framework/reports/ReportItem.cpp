/*
 * Loads a tree of report items from a query, ties them to data origins and writes one row per item
 * with its period values. LoadChildren hands Origins and Mode down from the item it is called on,
 * so both are set before it; MatchOrigins then links the items, and CalcItem writes the rows. The
 * amounts come from an item's own origin or from its children with their directions. Derived
 * columns are read back from the row being written, so the order of writing matters.
 */
#include "framework/reports/ReportItem.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QHash>

namespace orvia {

namespace {

// The whole trimmed text has to be a number: "12" passes, "12a" and an empty text fail.
bool isInteger(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

// Zero cells stay empty.
Variant written(const Variant& value)
{
    if (value.isNull())
        return value;
    return value.toCurrency() == Currency() ? Variant::null() : value;
}

// A written cell read back: an empty one counts as 0.
Currency readBack(TDataSet& rows, int column)
{
    const Variant v = rows.Fields(column).Value();
    return v.isNull() ? Currency() : v.toCurrency();
}

Variant plus(const Variant& sum, const Variant& value, int direction)
{
    // A sum of 100, a value of 30 and direction -1 give 70.
    return Variant(sum.toCurrency() + value.toCurrency() * Currency::fromInt(direction));
}

} // namespace

TReportItem::TReportItem() : TGroupNode(Variant::null(), QString()) {}

int TReportItem::GetLevel() const
{
    // This holds for a root without children too, so level 100 does not prove that an item has a
    // parent.
    if (!HasChildren())
        return DetailLevel;
    int level = 0;
    for (const TRecordNode* at = Parent(); at; at = at->Parent())
        ++level;
    return level;
}

bool TReportItem::IsNumeric() const { return ReportItemNo.isEmpty() || isInteger(ReportItemNo); }

// Reads the query into memory once, because the recursion goes through the rows again for each
// item it descends into.
int TReportItem::LoadChildren(TDataSet& items)
{
    std::vector<std::vector<Variant>> rows;
    for (items.First(); !items.Eof(); items.Next()) {
        std::vector<Variant> row;
        for (int c = 0; c < 5; ++c)
            row.push_back(items.Fields(c).Value());
        rows.push_back(std::move(row));
    }
    loadChildren(rows);
    return ChildCount();
}

void TReportItem::loadChildren(const std::vector<std::vector<Variant>>& rows)
{
    for (const std::vector<Variant>& row : rows) {
        const QString parent = row[2].isNull() ? QString() : row[2].toString();
        // A null parent counts as empty text and so matches an unnumbered root.
        if (parent != ReportItemNo)
            continue;
        auto child = std::make_unique<TReportItem>();
        child->ReportItemNo = row[0].toString();
        child->ReportItemName = row[1].toString();
        child->Direction = int(row[3].toIntOr(1));
        child->SpaceLevel = int(row[4].toIntOr(0));
        child->Origins = Origins;
        child->Expanded = false;
        child->Visible = true;
        child->Mode = Mode;
        AddChild(std::move(child));
    }
    // An item numbered like one of its ancestors would load its subtree without end.
    for (int i = 0; i < ChildCount(); ++i) {
        TReportItem* child = ChildItem(i);
        // For the rows 10 at the top, 20 under 10 and 10 under 20, the second 10 stays in the tree
        // but gets no children. An unnumbered item is stopped too, as it would pick up the top
        // items again.
        bool repeats = child->ReportItemNo.isEmpty();
        for (const TRecordNode* at = this; at && !repeats; at = at->Parent())
            repeats = static_cast<const TReportItem*>(at)->ReportItemNo == child->ReportItemNo;
        if (!repeats)
            child->loadChildren(rows);
    }
}

int TReportItem::MatchOrigins(TDataSet& origins)
{
    QHash<QString, int> firstOrigin;
    for (origins.First(); !origins.Eof(); origins.Next()) {
        const QString item = origins.Fields(0).AsString();
        if (!firstOrigin.contains(item))
            firstOrigin.insert(item, origins.Fields(1).AsInteger());
    }
    matchOrigins(firstOrigin);
    return ChildCount();
}

void TReportItem::matchOrigins(const QHash<QString, int>& firstOrigin)
{
    // An item linked before keeps its origin; an origin number that is not found leaves the item
    // without one.
    if (!Origin && Origins) {
        if (const auto it = firstOrigin.constFind(ReportItemNo); it != firstOrigin.constEnd())
            if (TDataOrigin* found = Origins->FindByNo(it.value())) {
                Origin = found;
                Origin->ItemNo = ReportItemNo;
            }
    }
    for (int i = 0; i < ChildCount(); ++i)
        ChildItem(i)->matchOrigins(firstOrigin);
}

// An origin takes precedence over children. Without one, a numeric item starts at 0 and adds its
// children by direction, so it is 0 even with no children, while a missing origin value stays
// null. A non-numeric item ignores its children.
Variant TReportItem::GetValue(int i) const
{
    const auto originValue = [this](int index) {
        return index >= 0 && index < int(Origin->Values.size()) ? Origin->Values[size_t(index)] : Variant::null();
    };
    if (!IsNumeric())
        return Origin ? originValue(i) : Variant::null();
    if (Origin) {
        const Variant v = originValue(i);
        return v.isNull() ? v : plus(Variant(Currency()), v, 1);
    }
    Variant sum{Currency()};
    for (int c = 0; c < ChildCount(); ++c) {
        const TReportItem* child = ChildItem(c);
        if (const Variant v = child->GetValue(i); !v.isNull())
            sum = plus(sum, v, child->Direction);
    }
    return sum;
}

// For child origins of 50 and -20, both with direction 1, part 0 gives 30, part 1 gives 50 and
// part 2 gives -20. With direction -1 on the second child, part 2 becomes 20.
Variant TReportItem::GetPartValue(int i, int part) const
{
    Variant sum{Currency()};
    if (Origin) {
        const Variant v = i >= 0 && i < int(Origin->Values.size()) ? Origin->Values[size_t(i)] : Variant::null();
        if (!v.isNull()) {
            const Currency c = v.toCurrency();
            if (part == 0 || (part == 1 && c > Currency()) || (part == 2 && c < Currency()))
                sum = Variant(c);
        }
        return sum;
    }
    for (int c = 0; c < ChildCount(); ++c) {
        const TReportItem* child = ChildItem(c);
        if (const Variant v = child->GetPartValue(i, part); !v.isNull())
            sum = plus(sum, v, child->Direction);
    }
    return sum;
}

// Leaves the new record open: the caller adds the values and posts it.
void TReportItem::appendFixedColumns(TDataSet& rows)
{
    rows.Append();
    rows.Fields(0).SetValue(Variant(false));
    rows.Fields(1).SetValue(Variant(ReportItemNo));
    const auto* parent = static_cast<const TReportItem*>(Parent());
    rows.Fields(2).SetValue(Variant(parent ? parent->ReportItemNo : QString()));
    rows.Fields(3).SetValue(Variant(int64_t(GetLevel())));
    rows.Fields(4).SetValue(Variant(QString(2 * std::max(0, SpaceLevel), QLatin1Char(' ')) + ReportItemName));
}

void TReportItem::CalcItem(TDataSet& rows)
{
    if (Mode == 1) {
        CalcItemBalance(rows);
        return;
    }
    if (Parent()) {
        appendFixedColumns(rows);
        const int count = rows.FieldCount();
        if (count > 5) {
            if (IsNumeric()) {
                rows.Fields(5).SetValue(written(GetValue(0)));
                int k = 1;
                // Even columns take the next value, odd ones the running total. An opening value
                // of 100 and periods of 20 and 30 give 100, 20, 120, 30, 150 in columns 5 to 9.
                for (int c = 6; c < count; ++c) {
                    if (c % 2 == 0)
                        rows.Fields(c).SetValue(written(GetValue(k++)));
                    else // the running total: the one before (or the opening value) and this period
                        rows.Fields(c).SetValue(written(Variant(readBack(rows, c - 2) + readBack(rows, c - 1))));
                }
            } else {
                for (int c = 5; c < count; ++c)
                    rows.Fields(c).SetValue(written(GetValue(c - 5)));
            }
        }
        rows.Post();
        Bookmark = rows.GetBookmark();
    }
    for (int i = 0; i < ChildCount(); ++i)
        ChildItem(i)->CalcItem(rows);
}

void TReportItem::CalcItemBalance(TDataSet& rows)
{
    if (Parent()) {
        appendFixedColumns(rows);
        const int count = rows.FieldCount();
        auto set = [&rows](int column, const Currency& value) { rows.Fields(column).SetValue(written(Variant(value))); };
        auto get = [&rows](int column) { return readBack(rows, column); };
        // Column 5 is worked out from the other three and so comes last. Parts of 50 and -20 in
        // value 0 and a value 1 of 130 give 50, 20 and 130 in columns 6 to 8, and 130 - 50 + 20 =
        // 100 in column 5.
        if (count >= 9) {
            set(6, GetPartValue(0, 1).toCurrency());
            set(7, -GetPartValue(0, 2).toCurrency()); // the negative part shown positive
            set(8, GetPartValue(1, 0).toCurrency());
            set(5, get(8) - get(6) + get(7));
            int t = 2;
            // Blocks of four columns from 9 on; one that does not fit whole is not written. With 9
            // columns the first test lets j = 0 through, as -1 / 4 is 0, and the second stops it.
            for (int j = 0; j <= (count - 10) / 4 && 9 + 4 * j + 3 < count; ++j) {
                const int b = 9 + 4 * j;
                // Here value t is the whole one and t + 1 the split one, the reverse of the
                // opening block: j = 0 uses values 2 and 3, j = 2 uses 4 and 5.
                if (j % 2 == 0) {
                    set(b + 1, GetPartValue(t + 1, 1).toCurrency());
                    set(b + 2, -GetPartValue(t + 1, 2).toCurrency());
                    set(b + 3, GetPartValue(t, 0).toCurrency());
                    set(b, get(b + 3) - get(b + 1) + get(b + 2));
                    t += 2;
                } else {
                    // Running totals: the block before the previous one (the opening block for j = 1) and the previous.
                    for (int k = 0; k < 4; ++k)
                        set(b + k, get(b - 8 + k) + get(b - 4 + k));
                }
            }
        }
        rows.Post();
        Bookmark = rows.GetBookmark();
    }
    // Goes through CalcItem, so that each child's own Mode decides its layout.
    for (int i = 0; i < ChildCount(); ++i)
        ChildItem(i)->CalcItem(rows);
}

} // namespace orvia
