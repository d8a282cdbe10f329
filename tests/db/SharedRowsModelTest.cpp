// Random edits through a dataset and its clone, checked step by step against a
// plain model of the rows, their statuses and both cursors.

#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace orvia;
using namespace orvia::test;

namespace {

// What two unfiltered datasets over the same rows should show. Each method mirrors one dataset
// operation and must be called after it, with `who` as the index of the dataset that made the
// change.
struct Model {
    std::vector<int> order;          // ids of the live rows
    std::map<int, RowStatus> status; // live and deleted rows (new rows deleted again vanish)
    int cur[2] = {0, 0};             // cursor index of each dataset, -1 when empty

    // The dataset that inserts moves to the new row, while the other stays on the row it had. With
    // the other at index 1, an insert at 0 or 1 pushes its row to index 2, so its cursor becomes
    // 2. An empty dataset lands on the new row.
    void inserted(int who, int pos, int id)
    {
        order.insert(order.begin() + pos, id);
        status[id] = RowStatus::New;
        int other = 1 - who;
        cur[who] = pos;
        if (cur[other] < 0)
            cur[other] = 0;
        else if (cur[other] >= pos)
            ++cur[other];
    }
    // Needs at least one live row. A cursor on the deleted row takes the row that moves into its
    // place, or the new last one: deleting index 4 of 5 rows gives index 3. A cursor further down
    // drops by one to stay on its row.
    void deleted(int who)
    {
        // Copied first, because the loop below overwrites cur[who] while still comparing against
        // the old position.
        int pos = cur[who];
        int id = order[size_t(pos)];
        order.erase(order.begin() + pos);
        if (status[id] == RowStatus::New)
            status.erase(id);
        else
            status[id] = RowStatus::Deleted;
        int n = int(order.size());
        for (int d = 0; d < 2; ++d) {
            if (n == 0)
                cur[d] = -1;
            else if (d == who || cur[d] == pos)
                cur[d] = std::min(pos, n - 1);
            else if (cur[d] > pos)
                --cur[d];
        }
    }
    void edited(int who)
    {
        int id = order[size_t(cur[who])];
        // A new row stays new however often it is edited, since it has no loaded state to differ
        // from.
        if (status[id] == RowStatus::Unmodified)
            status[id] = RowStatus::Modified;
    }
    // Leaves the order and the cursors alone, because deleted rows have already left both.
    void accepted()
    {
        // The loop steps the iterator itself: erase() returns the next one, as the erased one can
        // no longer be advanced.
        for (auto it = status.begin(); it != status.end();)
            if (it->second == RowStatus::Deleted)
                it = status.erase(it);
            else
                (it++)->second = RowStatus::Unmodified;
    }
};

TEST(SharedRowsModelTest, DatasetAndCloneAgreeWithAModelThroughRandomEdits)
{
    TDataSet a;
    a.OpenOnRecordset(itemRecordset(fiveItems()));
    TDataSet b;
    b.Clone(a);
    TDataSet* ds[2] = {&a, &b};
    Model m;
    m.order = {1, 2, 3, 4, 5};
    for (int id : m.order)
        m.status[id] = RowStatus::Unmodified;

    // A fixed seed makes each run take the same steps, so a failing step number can be reproduced.
    std::mt19937 rng(20261218);
    // New ids start well above the loaded 1 to 5, so an id names one row for the whole test.
    int nextId = 100;
    for (int step = 0; step < 3000; ++step) {
        int who = int(rng() % 2);
        TDataSet& d = *ds[who];
        int n = int(m.order.size());
        int op = int(rng() % 100);
        if (op < 20) {
            d.Append();
            d.FieldByName("ID").SetAsInteger(nextId);
            d.Post();
            m.inserted(who, n, nextId++);
        } else if (op < 40) {
            d.Insert();
            d.FieldByName("ID").SetAsInteger(nextId);
            d.Post();
            // Insert places the row before the current one. With no rows the cursor is -1, so the
            // position is raised to 0.
            m.inserted(who, std::max(m.cur[who], 0), nextId++);
        } else if (op < 60 && n > 0) {
            d.Delete();
            m.deleted(who);
        } else if (op < 75 && n > 0) {
            d.Edit();
            d.FieldByName("Name").SetAsString(QStringLiteral("n%1").arg(step));
            d.Post();
            m.edited(who);
        } else if (op < 97 && n > 0) {
            int r = int(rng() % uint32_t(n));
            d.SetRecNo(r + 1);
            m.cur[who] = r;
        } else if (op < 99) {
            // Meant for op 97 and 98, but with no rows left the branches above are skipped and
            // every op from 40 to 98 arrives here.
            d.UpdateBatch();
            m.accepted();
        } else if (n > 0) {
            d.Edit(); // an untouched edit changes nothing
            d.Cancel();
        }

        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        for (int k = 0; k < 2; ++k) {
            TDataSet& v = *ds[k];
            ASSERT_EQ(v.RecordCount(), int(m.order.size()));
            // RecNo counts from 1 and is 0 for an empty dataset, which gives the model's -1.
            ASSERT_EQ(v.RecNo() - 1, m.cur[k]) << "dataset " << k;
            if (m.cur[k] >= 0) {
                ASSERT_EQ(v.FieldByName("ID").AsInteger(), m.order[size_t(m.cur[k])]) << "dataset " << k;
            }
        }
        // Comparing every row is slow, so it is done on every 50th step and on the last nine; the
        // checks above run on each step.
        if (step % 50 == 0 || step > 2990) {
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < int(m.order.size()); ++i) {
                    ASSERT_EQ(ds[k]->ValueAt(i, 0).toInt(), m.order[size_t(i)]);
                    ASSERT_EQ(ds[k]->StatusAt(i), m.status[m.order[size_t(i)]]);
                }
            size_t pending = 0;
            // Adds one for each row that is not unmodified. Deleted rows are still in the map and
            // count as pending; new rows that were deleted again are not.
            for (auto& [id, s] : m.status)
                pending += s != RowStatus::Unmodified;
            ASSERT_EQ(a.GetRecordset()->PendingChanges().size(), pending);
        }
    }
    // Undoing everything pending gives back exactly the rows as last accepted.
    a.CancelBatch();
    std::vector<int> accepted;
    // Modified and deleted rows were part of the accepted state and return; only new ones go.
    for (auto& [id, s] : m.status)
        if (s != RowStatus::New)
            accepted.push_back(id);
    std::vector<int> now = ids(a);
    // The map yields its ids in ascending order, while the dataset has its rows where they were
    // inserted, so both must be sorted to compare.
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, accepted);
    EXPECT_EQ(ids(b).size(), accepted.size());
}

} // namespace

namespace {

int indexOf(const std::vector<int>& v, int id)
{
    auto it = std::find(v.begin(), v.end(), id);
    return it == v.end() ? -1 : int(it - v.begin());
}

// After removing position `pos` of a list now `n` long, a cursor moves as the datasets do.
int afterRemoval(int cur, int pos, int n, bool own)
{
    // With no rows left the cursor is -1, as in an empty dataset.
    if (n == 0)
        return -1;
    if (own || cur == pos)
        return std::min(pos, n - 1);
    return cur > pos ? cur - 1 : cur;
}

// Here the two datasets no longer show the same rows, so each has its own list and cursor in the
// model: `order` for a and `view` for b. The rows in `view` are always a subset of those in
// `order`, but may stand in another sequence.
TEST(SharedRowsModelTest, FilteredCloneKeepsItsOwnViewThroughRandomEdits)
{
    TDataSet a;
    a.OpenOnRecordset(itemRecordset(fiveItems()));
    TDataSet b;
    b.Clone(a);
    // The five loaded rows fail this filter and the new ids from 100 pass it, so b starts empty
    // and then shows exactly the rows added during the test.
    b.SetFilter("ID > 50");
    b.SetFiltered(true);
    std::vector<int> order = {1, 2, 3, 4, 5}; // a's rows
    std::vector<int> view;                    // b's rows
    int curA = 0, curB = -1;
    ASSERT_EQ(b.RecordCount(), 0);

    std::mt19937 rng(7);
    int nextId = 100;
    for (int step = 0; step < 3000; ++step) {
        bool byA = rng() % 2;
        int op = int(rng() % 100);
        int n = int(order.size()), vn = int(view.size());
        if (op < 40) {
            bool append = op < 20;
            int id = nextId++;
            TDataSet& d = byA ? a : b;
            append ? d.Append() : d.Insert();
            d.FieldByName("ID").SetAsInteger(id);
            d.Post();
            if (byA) {
                int p = append ? n : std::max(curA, 0);
                order.insert(order.begin() + p, id);
                curA = p;
                // A row posted through a goes to the end of b's view, wherever it stands in a. b's
                // cursor therefore keeps its index, unless b was empty.
                view.push_back(id);
                if (curB < 0)
                    curB = 0;
            } else {
                int q = append ? vn : std::max(curB, 0);
                // An insert through b goes before b's current row in a's order as well. With order
                // {1, 100, 2, 101}, view {100, 101} and b on 101, q is 1 and p is 3. An append, or
                // an insert into an empty view, goes to the end of a.
                int p = q < vn ? indexOf(order, view[size_t(q)]) : n;
                view.insert(view.begin() + q, id);
                curB = q;
                order.insert(order.begin() + p, id);
                if (curA < 0)
                    curA = 0;
                else if (curA >= p)
                    ++curA;
            }
        } else if (op < 60 && (byA ? n : vn) > 0) {
            int id;
            if (byA) {
                a.Delete();
                id = order[size_t(curA)];
            } else {
                b.Delete();
                id = view[size_t(curB)];
            }
            // Both positions are looked up before either list changes. p is always found, but q is
            // -1 when a deletes one of the five loaded rows, which b does not show.
            int p = indexOf(order, id), q = indexOf(view, id);
            order.erase(order.begin() + p);
            curA = afterRemoval(curA, p, int(order.size()), byA);
            if (q >= 0) {
                view.erase(view.begin() + q);
                curB = afterRemoval(curB, q, int(view.size()), !byA);
            }
        } else if (op < 75 && (byA ? n : vn) > 0) {
            // The filter reads only the ID, so a new name moves no row in or out of b and the
            // model stays as it is.
            TDataSet& d = byA ? a : b;
            d.Edit();
            d.FieldByName("Name").SetAsString(QStringLiteral("n%1").arg(step));
            d.Post();
        } else if ((byA ? n : vn) > 0) {
            // If the chosen dataset is empty, no branch from op 40 up applies; the step changes
            // nothing and only the checks run.
            int r = int(rng() % uint32_t(byA ? n : vn));
            (byA ? a : b).SetRecNo(r + 1);
            (byA ? curA : curB) = r;
        }

        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op) + (byA ? " a" : " b"));
        ASSERT_EQ(a.RecordCount(), int(order.size()));
        ASSERT_EQ(b.RecordCount(), int(view.size()));
        ASSERT_EQ(a.RecNo() - 1, curA);
        ASSERT_EQ(b.RecNo() - 1, curB);
        if (curA >= 0) {
            ASSERT_EQ(a.FieldByName("ID").AsInteger(), order[size_t(curA)]);
        }
        if (curB >= 0) {
            ASSERT_EQ(b.FieldByName("ID").AsInteger(), view[size_t(curB)]);
        }
        // Every 100th step compares all rows, which also catches a wrong sequence away from the
        // two cursors.
        if (step % 100 == 0) {
            for (int i = 0; i < int(order.size()); ++i)
                ASSERT_EQ(a.ValueAt(i, 0).toInt(), order[size_t(i)]);
            for (int i = 0; i < int(view.size()); ++i)
                ASSERT_EQ(b.ValueAt(i, 0).toInt(), view[size_t(i)]);
        }
    }
}

} // namespace
