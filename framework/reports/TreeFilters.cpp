/*
 * Narrows a built group tree by switching Visible flags, either on its lowest groups by an
 * aggregate value or on its rows by a dataset field. The public filters wrap their comparison in a
 * test and hand it to one recursive walk, which hides the nodes that fail and then sets each
 * group's flag from what stayed below it. Row tests move the dataset's cursor to the row's
 * bookmark first. A node already hidden is not tested again, so several filters narrow one after
 * the other until ShowAllNodes resets the flags.
 */
#include "framework/reports/TreeFilters.h"

#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportData.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <functional>
#include <optional>

namespace orvia {

namespace {

bool isLowestGroup(const TRecordNode& node) { return node.IsGroup() && node.ChildrenAreRows(); }
bool isRow(const TRecordNode& node) { return node.GetLevel() == TRecordNode::DetailLevel; }

// The common walk: tests the nodes `tested` picks, hides those whose test
// differs from keep (a test that gives no answer leaves the node alone and
// out of its group's count), and answers whether anything below stays.
using Test = std::function<std::optional<bool>(TRecordNode&)>;

// A group's answer is true only when a tested child passed or something deeper did, so a group
// without children is hidden. With keep false the sense turns round: a test of true hides the
// child.
bool walk(TRecordNode& node, const std::function<bool(const TRecordNode&)>& tested, const Test& test, bool keep)
{
    if (!node.Visible)
        return false;
    if (!node.IsGroup())
        return node.Visible;
    bool result = false;
    for (int i = 0; i < node.ChildCount(); ++i) {
        TRecordNode& child = *node.Child(i);
        if (tested(child)) {
            if (!child.Visible)
                continue;
            const std::optional<bool> outcome = test(child);
            if (!outcome)
                continue;
            if (*outcome == keep)
                result = true;
            else
                child.Visible = false;
        } else {
            // The recursive call stands first so that it runs even when result is already true;
            // with the operands swapped, later subgroups would go unfiltered.
            result = walk(child, tested, test, keep) || result;
        }
    }
    node.Visible = result;
    return result;
}

void groupWalk(TRecordNode* node, const Test& test, bool keep)
{
    if (!node || !node->Visible)
        return;
    if (node->ChildrenAreRows()) // a report without group fields
        return;
    walk(*node, isLowestGroup, test, keep);
}

bool inRange(const Variant& v, const Variant& low, const Variant& high)
{
    // Both bounds belong to the range: 10 to 20 lets 10 and 20 pass.
    return (low.isEmpty() || Variant::compare(v, low) >= 0) && (high.isEmpty() || Variant::compare(v, high) <= 0);
}

std::optional<bool> rowTest(TDataSet& rows, TField& field, TRecordNode& row, const std::function<bool(TField&)>& test)
{
    try {
        // The field reads the dataset's current record, so the cursor must stand on this row
        // before the test; it is left there afterwards.
        rows.GotoBookmark(row.Bookmark);
        return test(field);
    } catch (const std::exception&) {
        return std::nullopt; // the row is skipped
    }
}

} // namespace

bool CompareByCode(const Variant& v, const Variant& x, int code)
{
    switch (code) {
    case 1: return Variant::compare(v, x) == 0;
    case 2: return Variant::compare(v, x) != 0;
    case 3: return Variant::compare(v, x) > 0;
    case 4: return Variant::compare(v, x) < 0;
    case 5: return Variant::compare(v, x) >= 0;
    case 6: return Variant::compare(v, x) <= 0;
    // The quotes keep a value from matching part of another: A is found in 'A','B' and gives
    // false, but it is not found in 'AB','C' and gives true.
    case 7: return !x.toString().contains(QLatin1Char('\'') + v.toString() + QLatin1Char('\''));
    default: return false;
    }
}

void ShowAllNodes(TRecordNode* node)
{
    if (!node)
        return;
    node->Visible = true;
    if (node->IsGroup())
        for (int i = 0; i < node->ChildCount(); ++i)
            ShowAllNodes(node->Child(i));
}

void HideGroupsEqualTo(int aggregateIndex, const Variant& x, TRecordNode* node)
{
    // The test is equality and keep is false, so a group equal to x differs from keep and is
    // hidden.
    FilterGroupsByValue(aggregateIndex, x, node, 1, false);
}

void FilterGroupsByValue(int aggregateIndex, const Variant& x, TRecordNode* node, int code, bool keep)
{
    groupWalk(node, [&](TRecordNode& g) -> std::optional<bool> {
        if (code == 7)
            return false;
        return CompareByCode(g.AsGroup()->GetValue(aggregateIndex), x, code);
    }, keep);
}

void FilterGroupsByRange(int aggregateIndex, const Variant& low, const Variant& high, TRecordNode* node, int code, bool keep)
{
    if (low.isEmpty() && high.isEmpty())
        return;
    groupWalk(node, [&](TRecordNode& g) -> std::optional<bool> {
        return code != 1 || inRange(g.AsGroup()->GetValue(aggregateIndex), low, high);
    }, keep);
}

void FilterRowsByField(TDataSet& rows, const QString& fieldName, const Variant& x, TRecordNode* node, int code, bool keep)
{
    if (!node)
        return;
    TField* field = rows.FindField(fieldName);
    if (!field) // hiding every group for a mistyped column would look like an empty report
        MissingTotalField(fieldName);
    walk(*node, isRow, [&](TRecordNode& row) {
        return rowTest(rows, *field, row, [&](TField& f) {
            return code == 7 ? CompareByCode(f.AsString(), x, 7) : CompareByCode(f.Value(), x, code);
        });
    }, keep);
}

void FilterRowsByRange(TDataSet& rows, const QString& fieldName, const Variant& low, const Variant& high,
                       TRecordNode* node, int code, bool keep)
{
    if (!node || (low.isEmpty() && high.isEmpty()))
        return;
    TField* field = rows.FindField(fieldName);
    if (!field)
        MissingTotalField(fieldName);
    walk(*node, isRow, [&](TRecordNode& row) {
        return rowTest(rows, *field, row, [&](TField& f) { return code != 1 || inRange(f.Value(), low, high); });
    }, keep);
}

} // namespace orvia
