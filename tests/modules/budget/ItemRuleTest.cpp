// The rule of a budget report's items without a window: places after the
// report's last item, names of their own within a report, one sequence for
// both set-up windows, moves that refuse a parent below the item, the budget
// layout's cells against the structure-only save, the batch entry boxes and
// the calculation levels dropped by every change.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/items/InputCandidates.h"
#include "modules/reports/budget/items/TTAF221_1Rule.h"
#include "platform/db/ClientDataSet.h"

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Tests work on one rule object and the two datasets it is given, against a real database.
// append() and openItem() leave a posted record in master, save() then hands it to the rule, and
// the checks read the tables back by SQL instead of trusting master. So the order is fixed: set
// the rule's fields, fill master, save, compare. An empty text from save() means success and any
// other text is the refusal. The candidate test stands apart: it calls a plain function and needs
// neither rule nor database.
class ItemRuleTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here; otherwise the rule would be built without a usable connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // The first number drawn afterwards is expected to be RN1001, well clear of the seeded RN1
        // and RN2.
        numberAbove({"TAF221", "TAF222"});
        rule = std::make_unique<TTAF221_1Rule>(dm->DBConn, &master, &list);
        rule->ReportNo = QStringLiteral("N1");
    }
    // A new item of the rule's report; the saved number, or the refusal as "!" + message.
    QString append(TTAF221_1Rule& r, const QString& name, const QString& parent = {}, const QString& formula = {})
    {
        // The condition is never true, so the dataset opens with the table's columns and no rows,
        // and the appended record is its only one.
        openOn(master, QStringLiteral("SELECT * FROM TAF221 WHERE 1=2"));
        master.Append();
        master.FieldByName(QStringLiteral("ReportNo")).SetValue(Variant(r.ReportNo));
        master.FieldByName(QStringLiteral("ReportProjName")).SetValue(Variant(name));
        // Without a parent the field is not set at all, so the rule sees an untouched field and
        // not an empty text.
        if (!parent.isEmpty()) master.FieldByName(QStringLiteral("ParentNo")).SetValue(Variant(parent));
        if (!formula.isEmpty()) master.FieldByName(QStringLiteral("ProjExpressions")).SetValue(Variant(formula));
        master.Post();
        const QString refused = save(r, SaveModes::Append);
        // The number is drawn during the save, so it can be read from master only after it.
        return refused.isEmpty() ? master.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed() : u'!' + refused;
    }
    // The item opened for modify (or delete) with the change applied.
    void openItem(const char* item, const std::function<void()>& change = {})
    {
        openOn(master, QStringLiteral("SELECT * FROM TAF221 WHERE ReportProjNo = '%1'").arg(QString::fromLatin1(item)));
        master.Edit();
        // The default argument is an empty std::function, and calling that would throw. Without a
        // change the record still goes through Edit and Post.
        if (change) change();
        master.Post();
    }
    // Renders an item's cells as column=expression/mark in column order, for example "COL1=DNP16/3
    // COL2=DNP16/3". A Null expression shows as "null" and a Null mark as nothing, so both can be
    // told from stored values. An item without cells gives an empty text.
    QString cells(const char* item)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ReportColumnNo, Expressions, ExpressionsMark FROM TAF222 WHERE ReportProjNo = '%1' ORDER BY ReportColumnNo")
                               .arg(QString::fromLatin1(item)));
        while (c->next()) out << c->value(0).toString() + u'=' + c->value(1).toStringOr(QStringLiteral("null")) + u'/' + c->value(2).toStringOr(QString());
        return out.join(u' ');
    }
    TADODataSet master, list;
    // Declared after the datasets it points to, so it is destroyed before them.
    std::unique_ptr<TTAF221_1Rule> rule;
};

TEST_P(ItemRuleTest, PlacesFollowTheLastItemNamesAreTheReportsOwnAndBothWindowsNumberApart)
{
    rule->StructureOnly = true;
    const QString a = append(*rule, QStringLiteral("差旅费"), QStringLiteral("RN1"));
    EXPECT_EQ(a, QStringLiteral("RN1001"));
    // The path is the parent's path with the item's own number added, closed by a slash at both
    // ends.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF221 WHERE ReportProjNo = 'RN1001'")), QStringLiteral("/RN1/RN1001/"));
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = 'RN1001'")), 2);
    const QString b = append(*rule, QStringLiteral("招待费"));
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = '%1'").arg(b)), 3);
    openItem("RN1001");
    EXPECT_EQ(save(*rule, SaveModes::Delete), QString());
    // RN1001 held place 2 and the second new item holds 3. After the delete three items remain
    // (RN1, RN2 and that one), so numbering by row count would hand out 3 again; the largest place
    // gives 3 + 1 = 4.
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = '%1'").arg(append(*rule, QStringLiteral("会议费")))), 4)
        << "the largest place plus one, also after a delete";

    // A name is the report's own; its own unchanged name, or another report's, is no duplicate.
    EXPECT_EQ(append(*rule, QStringLiteral("办公费")), QStringLiteral("!该项目名称已存在！"));
    // An empty name is refused by a message of its own, before any question of duplicates.
    EXPECT_TRUE(append(*rule, QString()).contains(QStringLiteral("没有填写")));
    openItem("RN2", [&] { master.FieldByName(QStringLiteral("ListSn")).SetValue(Variant(1)); });
    EXPECT_EQ(save(*rule, SaveModes::Modify), QString());
    // 合计 is the name of RN1 in the same report, so renaming RN2 to it must fail although RN2
    // exists already.
    openItem("RN2", [&] { master.FieldByName(QStringLiteral("ReportProjName")).SetValue(Variant(QStringLiteral("合计"))); });
    EXPECT_EQ(save(*rule, SaveModes::Modify), QStringLiteral("该项目名称已存在！"));
    // The second rule shares master and list with the first; only ReportNo separates what the two
    // save.
    TTAF221_1Rule other(dm->DBConn, &master, &list);
    other.ReportNo = QStringLiteral("N3");
    other.StructureOnly = true;
    EXPECT_TRUE(append(other, QStringLiteral("办公费")).startsWith(QLatin1String("RN")));

    // The other window's rule draws from the same sequence: the numbers never meet.
    QSet<QString> numbers;
    // The names differ in every round so that the name check stays out of the way. A number given
    // twice would collapse in the set and leave fewer than six entries.
    for (int i = 0; i < 3; ++i) {
        numbers << append(*rule, QStringLiteral("甲%1").arg(i));
        numbers << append(other, QStringLiteral("乙%1").arg(i));
    }
    EXPECT_EQ(numbers.size(), 6);
    // The insert goes past the rule straight to the table. A QSet has no order, so the number
    // taken may belong to N1 or N3, and the key has to refuse it whichever report holds it.
    EXPECT_THROW(direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName) VALUES ('N3', '%1', '重号')").arg(*numbers.begin())),
                 std::exception)
        << "the unique key refuses a number twice";
}

TEST_P(ItemRuleTest, AMoveBelowTheItemItselfIsRefusedAndWritesNothing)
{
    // RN12 is chosen because its text begins with RN1, which would mislead a comparison of bare
    // prefixes.
    direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn) VALUES ('N1', 'RN12', '十二', '', '/RN12/', 1, 3)"));
    // Levels are seeded before the move so that their fate shows: 2 means they were left alone, 0
    // that they were dropped.
    seedLevels("N1");
    const auto paths = [&]() -> QString {
        return text(QStringLiteral("SELECT NoPath FROM TAF221 WHERE ReportProjNo = 'RN1'")) + u' ' +
               text(QStringLiteral("SELECT NoPath FROM TAF221 WHERE ReportProjNo = 'RN2'")) + u' ' +
               text(QStringLiteral("SELECT NoPath FROM TAF221 WHERE ReportProjNo = 'RN12'"));
    };
    // RN2 has the path /RN1/RN2/, so hanging RN1 below it would close a circle. MoveItem reports a
    // refusal by throwing, unlike save(), which returns a text.
    EXPECT_THROW(rule->MoveItem(QStringLiteral("RN1"), QStringLiteral("RN2")), std::exception);
    EXPECT_EQ(paths(), QStringLiteral("/RN1/ /RN1/RN2/ /RN12/"));
    EXPECT_EQ(levels("N1"), 2) << "nothing of a refused move is written";
    // The top level is a valid target for any item, so the item itself is the only reason left to
    // refuse.
    EXPECT_THROW(rule->MoveItem(QStringLiteral("RN9"), std::nullopt), std::exception) << "an item of another report";

    // Whole keys: RN12 is not below RN1.
    rule->MoveItem(QStringLiteral("RN1"), QStringLiteral("RN12"));
    // The path /RN12/ holds "/RN1" but not "/RN1/", so the closing slash lets this move pass. The
    // sub-item moves along: /RN1/RN2/ becomes /RN12/RN1/RN2/.
    EXPECT_EQ(paths(), QStringLiteral("/RN12/RN1/ /RN12/RN1/RN2/ /RN12/"));
    EXPECT_EQ(levels("N1"), 0);
    rule->MoveItem(QStringLiteral("RN1"), std::nullopt);
    EXPECT_EQ(paths(), QStringLiteral("/RN1/ /RN1/RN2/ /RN12/"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportProjNo = 'RN1' AND ParentNo IS NULL")), 1) << "no parent is Null";

    TADODataSet tree;
    rule->OpenItemTree(QStringLiteral("N2"), &tree);
    // N2 has no items, so the one record is the root 全部 that the tree adds itself.
    EXPECT_EQ(tree.RecordCount(), 1);
    EXPECT_EQ(tree.FieldByName(QStringLiteral("ReportProjName")).AsString(), QStringLiteral("全部"));
    rule->OpenItemTree(QStringLiteral("N1"), &tree);
    // The root plus RN1, RN2 and RN12.
    ASSERT_EQ(tree.RecordCount(), 4);
    tree.Last();
    // In the tree a top item hangs below the root -1, so its path gains that step; the stored path
    // is still /RN12/.
    EXPECT_EQ(tree.FieldByName(QStringLiteral("NoPath")).AsString(), QStringLiteral("/-1/RN12/"));
    EXPECT_EQ(tree.FieldByName(QStringLiteral("ParentNo")).AsString(), QStringLiteral("-1"));
}

TEST_P(ItemRuleTest, TheBudgetLayoutWritesItsCellsAndAStructureOnlySaveKeepsTheRowFormula)
{
    // The structure window's save: the row formula stays, no budget cell appears.
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'SUM[RN1]' WHERE ReportProjNo = 'RN1'"));
    // Seeded again before each save under test, since an earlier save has already dropped the
    // levels and a 0 would prove nothing.
    seedLevels("N1");
    rule->StructureOnly = true;
    openItem("RN1", [&] { master.FieldByName(QStringLiteral("ReportProjName")).SetValue(Variant(QStringLiteral("总计"))); });
    EXPECT_EQ(save(*rule, SaveModes::Modify), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = 'RN1'")), QStringLiteral("SUM[RN1]"));
    EXPECT_EQ(cells("RN1"), QString());
    // Renaming RN1 has to rewrite the name paths of its sub-items too, here that of RN2.
    EXPECT_EQ(text(QStringLiteral("SELECT NamePath FROM TAF221 WHERE ReportProjNo = 'RN2'")), QStringLiteral("/总计/办公费/"));
    EXPECT_EQ(levels("N1"), 0);

    // The budget layout: a budget taken from another item is stored as that item's budget cell, the cells of the
    // report taking theirs from it (old bare rows too) give way, and the sub-report is linked to this item only.
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL1', 'RN9', 0)"));
    // The link starts at RN1, so the save of RN2 has to move it and not merely set it.
    direct(QStringLiteral("UPDATE TAF220 SET ParentReportProj = 'RN1' WHERE ReportNo = 'N2'"));
    rule->StructureOnly = false;
    rule->SubReportNo = QStringLiteral("N2");
    rule->BudgetExpression = QStringLiteral("RN9");
    rule->ExecExpression = QStringLiteral("DNP16");
    seedLevels("N1");
    // No field of the item changes; the cells and the link come from the rule's own fields alone.
    openItem("RN2");
    EXPECT_EQ(save(*rule, SaveModes::Modify), QString());
    // The bare budget RN9 is expanded to CELL[RN9|COL1] with mark 3, while the execution formula
    // goes to COL2 unchanged with mark 0.
    EXPECT_EQ(cells("RN2"), QStringLiteral("COL1=CELL[RN9|COL1]/3 COL2=DNP16/0"));
    EXPECT_EQ(cells("RN1"), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReportProj FROM TAF220 WHERE ReportNo = 'N2'")), QStringLiteral("RN2"));
    EXPECT_EQ(rule->GetSubReportOfItem(QStringLiteral("N1"), QStringLiteral("RN2")), QStringLiteral("N2"));
    EXPECT_EQ(rule->GetSubReports(QStringLiteral("N1")), QStringLiteral("N2"));
    const ItemExpressions e = rule->GetItemExpressions(QStringLiteral("N1"), QStringLiteral("RN2"));
    // The budget comes back in its stored form, not as the RN9 that was set.
    EXPECT_EQ(e.budget + u' ' + e.exec, QStringLiteral("CELL[RN9|COL1] DNP16"));
    EXPECT_EQ(levels("N1"), 0);

    // A row-formula item drops its cells; a deleted item takes its cells along, its sub-items stay.
    rule->IsRowFormulaItem = true;
    // The budget and execution expressions from the save before are still set on the rule; being a
    // row-formula item must win over them.
    openItem("RN2", [&] { master.FieldByName(QStringLiteral("ProjExpressions")).SetValue(Variant(QStringLiteral("RN1*2"))); });
    EXPECT_EQ(save(*rule, SaveModes::Modify), QString());
    EXPECT_EQ(cells("RN2"), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = 'RN2'")), QStringLiteral("RN1*2"));
    // RN1 gets a cell first, otherwise the check after the delete would hold for an item that had
    // none.
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL1', 'DNP16', 3)"));
    seedLevels("N1");
    openItem("RN1");
    EXPECT_EQ(save(*rule, SaveModes::Delete), QString());
    EXPECT_EQ(cells("RN1"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF221 WHERE ReportProjNo = 'RN2'")), 1);
    EXPECT_EQ(levels("N1"), 0);
}

TEST(InputCandidates, TheFormulaThatGovernsACellDecidesWhetherItIsACandidateAndItsBox)
{
    // Mark 1 selects the row formula, 2 the column's and 3 the cell's. Without a mark a filled
    // column formula beats the others: row RN1 with column DNP16 gives DNP16, a ticked box. Mark 1
    // holds even when the row is empty, so a column DNP16 does not help there. The box is ticked
    // for DNP16, unticked when no formula is found, and has no value otherwise.
    const struct {
        const char *mark, *row, *column, *cell;
        bool candidate;
        int box; // -1 none, 0 false, 1 true
    } cases[] = {
        {"", "DNP16", "", "", true, 1},          // the row formula is entry by hand
        {"1", "RN1*2", "", "DNP16", false, -1},   // a real row formula governs
        {"3", "RN1*2", "", "RN5", true, -1},      // the cell's own formula governs, not entry by hand
        {"3", "", "", "DNP16", true, 1},
        {"", "", "", "", true, 0},
        {"", "", "COL1*2", "DNP16", false, -1},  // a column formula governs without a mark
        {"2", "", "DNP16", "", true, 1},
        {"1", "", "DNP16", "", false, -1},
        {"", "RN1", "DNP16", "", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mark) + "/" + c.row + "/" + c.column + "/" + c.cell);
        const InputCandidate got = InputCandidateOf(QString::fromLatin1(c.mark), QString::fromLatin1(c.row), QString::fromLatin1(c.column),
                                                    QString::fromLatin1(c.cell));
        EXPECT_EQ(got.candidate, c.candidate);
        // A missing value becomes -1 so that three states compare as one int; an unticked box and
        // no box are different results.
        EXPECT_EQ(got.entered.has_value() ? int(*got.entered) : -1, c.box);
    }
}

TEST_P(ItemRuleTest, BatchEntryBoxesWriteOnlyWhatTheyHold)
{
    direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL2', '实际|本月', 'N1', 2)"));
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL2', 'RN5', 3)"));
    seedLevels("N1");
    TClientDataSet grid;
    // The grid has one boolean field for each report column, named by the column's number, beside
    // the item's number.
    grid.FieldDefs().Add(QStringLiteral("SelAll"), ftBoolean);
    grid.FieldDefs().Add(QStringLiteral("ReportProjNo"), ftString, 20);
    grid.FieldDefs().Add(QStringLiteral("COL1"), ftBoolean);
    grid.FieldDefs().Add(QStringLiteral("COL2"), ftBoolean);
    grid.CreateDataSet();
    const auto row = [&](const char* item, const Variant& col1, const Variant& col2) {
        grid.Append();
        grid.FieldByName(QStringLiteral("SelAll")).SetValue(Variant(true));
        grid.FieldByName(QStringLiteral("ReportProjNo")).SetValue(Variant(QString::fromLatin1(item)));
        grid.FieldByName(QStringLiteral("COL1")).SetValue(col1);
        grid.FieldByName(QStringLiteral("COL2")).SetValue(col2);
        grid.Post();
    };
    row("RN1", Variant(false), Variant(true));   // no COL1 cell to delete: no error; RN5 becomes entry by hand
    // A box has three states: true writes an entry cell, false removes one, and Null leaves the
    // cell alone.
    row("RN2", Variant(false), Variant::null()); // its entry cell goes, COL2 untouched
    // The filter hides RN2, yet its cell is expected to go: the rule must work through all rows of
    // the grid, not just those shown.
    grid.SetFilter(QStringLiteral("ReportProjNo = 'RN1'"));
    grid.SetFiltered(true);
    rule->SetInputCells(grid);
    EXPECT_EQ(cells("RN1"), QStringLiteral("COL2=DNP16/3"));
    EXPECT_EQ(cells("RN2"), QString());
    EXPECT_EQ(levels("N1"), 0);
    // First() lands on RN1 with the filter on or off, since it is also the first row appended.
    grid.First();
    grid.Edit();
    grid.FieldByName(QStringLiteral("COL1")).SetValue(Variant(true));
    grid.Post();
    rule->SetInputCells(grid);
    // COL2 was ticked in both runs and still has one cell, so writing a ticked box again does not
    // double it.
    EXPECT_EQ(cells("RN1"), QStringLiteral("COL1=DNP16/3 COL2=DNP16/3"));
    EXPECT_FALSE(text(QStringLiteral("SELECT DataOriginNo FROM TAF222 WHERE ReportProjNo = 'RN1' AND ReportColumnNo = 'COL1'")).isEmpty());
}

} // namespace

// TEST_P bodies run only once they are instantiated with parameters, which happens here; the plain
// TEST above runs without it.
ORVIA_BOTH_BACKENDS(ItemRuleTest);
