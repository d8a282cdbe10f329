/*
 * Works out the balances of a grouped voucher report on its tree of nodes. RunningBalance rewrites
 * the closing columns of the rows themselves; GroupBalances reads those rows and carries opening
 * and closing values up the tree, so it has to come after. YearToDateSums does the same for the
 * year columns, HideZeroGroups drops groups without an amount, and NetDebitCredit reduces a
 * group's two sides to one. Groups of months are treated apart, because balances carry over from
 * month to month and must not be added up.
 */
#include "modules/statements/ledgerreports/VoucherBalanceSteps.h"

#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <vector>

namespace orvia::modules::statements {

namespace {

// An empty value counts as zero, so a group without a figure does not disturb a sum.
Currency money(const Variant& v) { return v.isEmpty() ? Currency() : v.toCurrency(); }

// Hidden nodes are left out here, and so out of the running balance and the sums built on this
// list.
std::vector<TRecordNode*> visibleChildren(TRecordNode& node)
{
    std::vector<TRecordNode*> out;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (node.Child(i)->Visible) out.push_back(node.Child(i));
    return out;
}

// The values a group shows as the debit and credit of one signed balance.
std::pair<Variant, Variant> sides(Currency balance)
{
    // A balance of -30 gives debit 0 and credit 30; zero gives 0 on both sides.
    if (balance < Currency()) return {Variant(Currency()), Variant(-balance)};
    return {Variant(balance), Variant(Currency())};
}

} // namespace

int TVoucherBalanceSteps::index(const QString& field) const { return m_aggregates.IndexOf(field); }

// Reads the debit closing column as each row's signed amount and replaces it with the balance so
// far. Amounts 100, -130 and 50 become debit 100, credit 30 and debit 20. The input is
// overwritten, so a second run over the same rows would add up balances instead of amounts.
void TVoucherBalanceSteps::RunningBalance(TRecordNode& root)
{
    TField* debit = m_rows.FindField(QStringLiteral("EndLendSum"));
    TField* credit = m_rows.FindField(QStringLiteral("EndLoadSum"));
    if (!debit || !credit) return;
    // Rows are edited in place, so the read-only state is lifted for the run and put back at the
    // end.
    const bool readOnly = m_rows.ReadOnly();
    m_rows.SetReadOnly(false);
    const auto run = [&](auto&& self, TRecordNode& node) -> void {
        if (!node.ChildrenAreRows()) {
            for (int i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
            return;
        }
        // Starts at zero for each lowest group, so no balance runs over from one group into the
        // next.
        Currency total;
        for (TRecordNode* row : visibleChildren(node)) {
            m_rows.GotoBookmark(row->Bookmark);
            total += debit->IsNull() ? Currency() : debit->AsCurrency();
            m_rows.Edit();
            if (total < Currency()) {
                debit->SetValue(Variant::null());
                credit->SetValue(Variant(-total));
            } else {
                debit->SetValue(Variant(total));
                credit->SetValue(Variant::null());
            }
            m_rows.Post();
            // The bookmark is taken again after Post, so that the node keeps pointing at the row
            // just written.
            row->Bookmark = m_rows.GetBookmark();
        }
    };
    run(run, root);
    m_rows.SetReadOnly(readOnly);
}

void TVoucherBalanceSteps::GroupBalances(TRecordNode& root, const QString& monthField)
{
    const int bd = index(QStringLiteral("BeginLendSum")), bc = index(QStringLiteral("BeginLoadSum"));
    const int ed = index(QStringLiteral("EndLendSum")), ec = index(QStringLiteral("EndLoadSum"));
    if (bd < 0 || bc < 0 || ed < 0 || ec < 0) return;
    balancesOf(root, monthField, bd, bc, ed, ec);
}

void TVoucherBalanceSteps::balancesOf(TRecordNode& group, const QString& monthField, int bd, int bc, int ed, int ec)
{
    const std::vector<TRecordNode*> children = visibleChildren(group);
    Currency openDebit, openCredit, closeDebit, closeCredit;
    const auto field = [&](const char* name) {
        const TField* f = m_rows.FindField(QString::fromLatin1(name));
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    // The rows already hold running balances, so the group opens with its first visible row and
    // closes with its last; adding them up would count the same balance repeatedly.
    if (group.ChildrenAreRows()) {
        if (!children.empty()) {
            m_rows.GotoBookmark(children.front()->Bookmark);
            openDebit = field("BeginLendSum");
            openCredit = field("BeginLoadSum");
            m_rows.GotoBookmark(children.back()->Bookmark);
            closeDebit = field("EndLendSum");
            closeCredit = field("EndLoadSum");
        }
    } else {
        // Children come first, as the group's own values are taken from theirs.
        for (TRecordNode* child : children) balancesOf(*child, monthField, bd, bc, ed, ec);
        // Months follow on from each other: if January goes from 100 to 120 and February from 120
        // to 90, the group opens at 100 and closes at 90. OfMonths is true only with at least one
        // visible child, so front() and back() are valid.
        if (OfMonths(group, monthField)) {
            TGroupNode* first = children.front()->AsGroup();
            TGroupNode* last = children.back()->AsGroup();
            openDebit = money(first->GetValue(bd));
            openCredit = money(first->GetValue(bc));
            closeDebit = money(last->GetValue(ed));
            closeCredit = money(last->GetValue(ec));
        } else {
            // Debit and credit are added separately: children closing on debit 100 and credit 40
            // give both figures, which NetDebitCredit can net later.
            for (TRecordNode* child : children) {
                TGroupNode* g = child->AsGroup();
                if (!g) continue;
                openDebit += money(g->GetValue(bd));
                openCredit += money(g->GetValue(bc));
                closeDebit += money(g->GetValue(ed));
                closeCredit += money(g->GetValue(ec));
            }
        }
    }
    // A group without visible children gets four zeros.
    SetNodeValue(group, bd, Variant(openDebit));
    SetNodeValue(group, bc, Variant(openCredit));
    SetNodeValue(group, ed, Variant(closeDebit));
    SetNodeValue(group, ec, Variant(closeCredit));
}

bool TVoucherBalanceSteps::OfMonths(TRecordNode& group, const QString& monthField)
{
    const std::vector<TRecordNode*> children = visibleChildren(group);
    const TGroupNode* firstChild = children.empty() ? nullptr : children.front()->AsGroup();
    // Only the first visible child is looked at, its siblings being taken as groups on the same
    // field. The field may be any name in the comma-separated list; an empty list means no group
    // counts as months.
    return firstChild && !monthField.isEmpty() && monthField.split(u',').contains(firstChild->FieldName, Qt::CaseInsensitive);
}

void TVoucherBalanceSteps::YearToDateSums(TRecordNode& root, const QString& monthField)
{
    const int yd = index(QStringLiteral("YearLendSum")), yc = index(QStringLiteral("YearLoadSum"));
    if (yd < 0 || yc < 0) return;
    const auto sums = [&](auto&& self, TRecordNode& group) -> void {
        // The lowest groups keep the year figures they already have; only the levels above are
        // worked out.
        if (group.ChildrenAreRows()) return;
        const std::vector<TRecordNode*> children = visibleChildren(group);
        for (TRecordNode* child : children) self(self, *child);
        Currency debit, credit;
        // A month's figure already includes the earlier months, so only the last one counts: 10,
        // 25 and 45 give 45, not 80.
        for (TRecordNode* child : OfMonths(group, monthField) ? std::vector<TRecordNode*>{children.back()} : children)
            if (TGroupNode* g = child->AsGroup()) {
                debit += money(g->GetValue(yd));
                credit += money(g->GetValue(yc));
            }
        SetNodeValue(group, yd, Variant(debit));
        SetNodeValue(group, yc, Variant(credit));
    };
    sums(sums, root);
}

void TVoucherBalanceSteps::HideZeroGroups(TRecordNode& root, const QString& first, const QString& second)
{
    const int a = index(first), b = index(second);
    if (a < 0 || b < 0 || !root.HasChildren() || !root.Child(0)->IsGroup()) return;
    const auto hide = [&](auto&& self, TRecordNode& node) -> bool {
        if (node.ChildrenAreRows()) {
            TGroupNode* g = node.AsGroup();
            // Both values must be zero for the group to go; debit 50 against credit 50 stays. A
            // group hidden earlier is not shown again.
            node.Visible = node.Visible && g && !(money(g->GetValue(a)) == Currency() && money(g->GetValue(b)) == Currency());
            return node.Visible;
        }
        bool any = false;
        // The loop does not stop at the first visible child, because the remaining ones still have
        // to be tested themselves.
        for (int i = 0; i < node.ChildCount(); ++i)
            if (node.Child(i)->Visible && self(self, *node.Child(i))) any = true;
        // The root has no parent and stays visible even when nothing is left below it.
        if (node.Parent()) node.Visible = any;
        return any;
    };
    hide(hide, root);
}

void TVoucherBalanceSteps::NetDebitCredit(TRecordNode& node, const QString& debit, const QString& credit)
{
    const int d = index(debit), c = index(credit);
    TGroupNode* g = node.AsGroup();
    if (d < 0 || c < 0 || !g || node.ChildrenAreRows() || !node.HasChildren()) return;
    const Currency dv = money(g->GetValue(d)), cv = money(g->GetValue(c));
    // With one side at zero there is nothing to net, and the groups below are left as they are
    // too.
    if (dv == Currency() || cv == Currency()) return;
    // Debit 100 and credit 40 become 60 and 0; 40 and 100 become 0 and 60.
    const auto [netDebit, netCredit] = sides(dv - cv);
    SetNodeValue(node, d, netDebit);
    SetNodeValue(node, c, netCredit);
    // The children are netted after their parent, whose figures were summed beforehand and so do
    // not change with theirs. The lowest groups return at the test above and keep both sides.
    for (int i = 0; i < node.ChildCount(); ++i) NetDebitCredit(*node.Child(i), debit, credit);
}

} // namespace orvia::modules::statements
