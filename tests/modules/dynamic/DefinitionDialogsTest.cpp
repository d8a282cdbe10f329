// The dialogs of a dynamic report's definition: the item attributes (order
// by dragging, levels, the marks' rules, written through the server for the
// maker or maintainers) and the header field tree (edits refused once
// statement figures exist, blank names refused, Cancel keeping the saved tree).
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/dynamic/TDefReportAttDlgFm.h"
#include "modules/reports/dynamic/TDefineReportheadFm.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::dynamic;
using namespace orvia::testing;

namespace {

// Adds nothing of its own; the separate type gives these parameterised tests their own suite name.
class DefinitionDialogsTest : public DynamicTest {};

// Number and name are the same letter, so results read easily. The positions are not set here:
// callers number the rows 1 to 5 themselves.
std::vector<TReportItemAttributes::Row> fiveItems()
{
    std::vector<TReportItemAttributes::Row> rows;
    for (const char* no : {"A", "B", "C", "D", "E"})
        rows.push_back({QString::fromLatin1(no), QString::fromLatin1(no)});
    return rows;
}

// Joins each item's number and its ListSn in row order, so one text such as "A1E2B3C4D5" checks
// both the order of the rows and their renumbering.
QString order(const TReportItemAttributes& items)
{
    QString text;
    for (const auto& row : items.Rows) text += row.ReportProjNo + QString::number(row.ListSn);
    return text;
}

TEST(ReportItemAttributes, MovesLevelsAndMarksFollowTheirRules)
{
    TReportItemAttributes items;
    items.Rows = fiveItems();
    for (int i = 0; i < 5; ++i) items.Rows[size_t(i)].ListSn = i + 1;
    // Positions count from 1. E goes from 5 to 2 and B, C and D each move down one; the second
    // call is the exact reverse and restores the start.
    items.Move(5, 2);
    EXPECT_EQ(order(items), QStringLiteral("A1E2B3C4D5"));
    items.Move(2, 5);
    EXPECT_EQ(order(items), QStringLiteral("A1B2C3D4E5"));

    // A null refusal means the entry is accepted. The valid "3" comes last, so the checks after
    // the loop see its effect.
    const struct {
        const char* entry;
        const char* refusal;
    } levels[] = {{"", "级次不能为空！"}, {"0", "级次必须大于0。"}, {"-2", "级次必须大于0。"}, {"x", "“x”不是有效的整数。"}, {"3", nullptr}};
    for (const auto& c : levels) {
        SCOPED_TRACE(c.entry);
        // B and D are the ticked items and 1 is the current row. With ticked items the current row
        // is left alone; with none, as in the later call, the level goes to the row given.
        const auto refused = items.ApplyLevel(QString::fromLatin1(c.entry), {QStringLiteral("B"), QStringLiteral("D")}, 1);
        EXPECT_EQ(refused.value_or(QString()), c.refusal ? QString::fromUtf8(c.refusal) : QString());
    }
    // The indent is the level less one, two spaces each: level 3 gives indent 2 and four spaces.
    EXPECT_EQ(TReportItemAttributes::Indented(*items.At(2)), QStringLiteral("    B"));
    EXPECT_EQ(items.At(4)->Indent, 2);
    EXPECT_EQ(items.At(1)->Level, 1) << "only the ticked items";
    items.ApplyLevel(QStringLiteral("1"), {}, 2);
    EXPECT_EQ(TReportItemAttributes::Indented(*items.At(2)), QStringLiteral("B"));

    // An item with a data source cannot become a label, so the call returns a message and leaves
    // the mark unset.
    items.At(3)->HasExpression = true;
    EXPECT_TRUE(items.SetTextMark(3, true).has_value());
    EXPECT_FALSE(items.At(3)->TextMark);
    EXPECT_FALSE(items.SetFoldRowMark(1, true).has_value());
    // Setting the split start on row 4 is not refused; it takes the mark away from row 1.
    EXPECT_FALSE(items.SetFoldRowMark(4, true).has_value());
    EXPECT_FALSE(items.At(1)->FoldRowMark) << "one split start only";
    // The two marks exclude each other whichever is set first: row 4 starts a split and so must be
    // printed, and row 5, once not printed, cannot start one.
    EXPECT_EQ(items.SetPrinted(4, false).value_or(QString()), QStringLiteral("分栏打印起始行不能作为不打印的行！"));
    EXPECT_FALSE(items.SetPrinted(5, false).has_value());
    EXPECT_EQ(items.SetFoldRowMark(5, true).value_or(QString()), QStringLiteral("不打印的行不能作为分栏打印起始行！"));
    // One line per item, fields parted by tabs. The second field is the position counted from 0,
    // although ListSn counted from 1 above.
    EXPECT_TRUE(items.Lines().startsWith(QStringLiteral("A\t0\t1\t0\t0\t0\t0\nB\t1\t")));
}

TEST_P(DefinitionDialogsTest, TheAttributesDialogReordersAndWritesTheItems)
{
    TDefReportAttDlgFm dialog;
    dialog.setDataModule(dm.get());
    std::vector<TReportItemAttributes::Row> rows{{QStringLiteral("RN3540"), QStringLiteral("收入")},
                                                 {QStringLiteral("RN3541"), QStringLiteral("成本")}};
    rows[0].HasExpression = true;
    dialog.LoadItems(QStringLiteral("N3540"), rows);
    boxes.requests.clear();
    // Changing the check state sets off the dialog's own handling, as a click would, so the
    // message and the undoing are both tested.
    dialog.gridResult->item(0, TDefReportAttDlgFm::TextColumn)->setCheckState(Qt::Checked);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("报表项目【收入】已经存在关联的数据源，不能设为标签项。"));
    EXPECT_EQ(dialog.gridResult->item(0, TDefReportAttDlgFm::TextColumn)->checkState(), Qt::Unchecked) << "undone";
    // From here on grid row 0 is 成本 (RN3541) and row 1 is 收入 (RN3540).
    dialog.MoveItem(2, 1);
    dialog.gridResult->item(0, TDefReportAttDlgFm::MarkColumn)->setCheckState(Qt::Checked);
    // Answers in place of the level prompt, so the test does not stop at an input box.
    dialog.AskLevel = [](int) { return std::optional<QString>(QStringLiteral("2")); };
    dialog.EditLevel();
    EXPECT_EQ(dialog.gridResult->item(0, TDefReportAttDlgFm::NameColumn)->text(), QStringLiteral("  成本"));
    dialog.SaveItems();
    // The stored positions count from 0 in the new order: 成本 has 0 and 收入 has 1.
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = 'RN3541'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = 'RN3540'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ProjEnterQuan FROM TAF221 WHERE ReportProjNo = 'RN3541'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ReportProjName FROM TAF221 WHERE ReportProjNo = 'RN3541'")), QStringLiteral("成本")) << "names are not written";

    // An operator who neither made nor maintains the report is refused by the server.
    auto other = connect(Path::Remote);
    // A separate connection with its own login, so the dialog's data module stays logged in as
    // before.
    ASSERT_EQ(logIn(*other, 2, seededPassword(2)), 0);
    // The line is well formed and would move 收入 to position 5; the unchanged 1 afterwards shows
    // that the refusal wrote nothing.
    EXPECT_THROW(bills::callProcedure(*other, QStringLiteral("DynamicReportAttributes;1"),
                                      {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))},
                                       {QStringLiteral("@Items"), Variant(QStringLiteral("RN3540\t5\t1\t0\t0\t0\t0"))}}),
                 std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = 'RN3540'")), QStringLiteral("1"));
}

TEST_P(DefinitionDialogsTest, ARowDroppedOnAnotherTakesItsPlace)
{
    TDefReportAttDlgFm dialog;
    dialog.setDataModule(dm.get());
    dialog.resize(500, 400);
    std::vector<TReportItemAttributes::Row> rows = fiveItems();
    for (int i = 0; i < 5; ++i) rows[size_t(i)].ListSn = i + 1;
    dialog.LoadItems(QStringLiteral("N3540"), rows);
    // The grid has to be laid out for visualItemRect to give the place of a row.
    dialog.show();
    // Row 5 dragged onto row 2: rows 2 to 4 move down to 3 to 5.
    dialog.gridResult->setCurrentCell(4, TDefReportAttDlgFm::NameColumn);
    const QPoint at = dialog.gridResult->visualItemRect(dialog.gridResult->item(1, TDefReportAttDlgFm::NameColumn)).center();
    QMimeData data;
    // Qt's item views recognise a dragged row by this type. The data is left empty, so the row to
    // move can only come from the current cell set above.
    data.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
    // The drag enters the grid first, as a mouse drag does: the drop goes to the widget that took the enter.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.gridResult->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, since the point was worked out in its coordinates.
    QCoreApplication::sendEvent(dialog.gridResult->viewport(), &drop);
    EXPECT_EQ(order(dialog.Items()), QStringLiteral("A1E2B3C4D5"));
    EXPECT_EQ(dialog.gridResult->rowCount(), 5) << "the drop moves, it copies nothing";
}

TEST_P(DefinitionDialogsTest, TheHeaderTreeIsEditedSavedAndRefusedWithStatementFigures)
{
    TDefineReportheadFm dialog;
    dialog.setDataModule(dm.get());
    // Each bracket pair is a field with its children nested inside: A has the leaves B and C, and
    // D is a leaf itself. A leaf's path joins the names with "|".
    dialog.LoadHeader(QStringLiteral("N3540"), QStringLiteral("[A[B][C]][D]"));
    EXPECT_EQ(dialog.LeafPaths(), QStringList({"A|B", "A|C", "D"}));
    QStringList names{QStringLiteral("E")};
    // Hands out the prepared names one at a time and then acts as a cancelled prompt, so an
    // unexpected question adds nothing.
    dialog.AskName = [&](const QString&) -> std::optional<QString> {
        if (names.isEmpty()) return std::nullopt;
        return names.takeFirst();
    };
    dialog.KindTreeView->setCurrentItem(dialog.KindTreeView->topLevelItem(1));
    dialog.NewChildNode();
    // D is no longer a leaf once it has a child, so its path is replaced by "D|E".
    EXPECT_EQ(dialog.LeafPaths(), QStringList({"A|B", "A|C", "D|E"}));
    boxes.requests.clear();
    // Spaces alone count as blank. The text saved below has no extra root, so the refused node was
    // not left in the tree.
    names = {QStringLiteral("  ")};
    dialog.NewRootNode();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("字段名称不能为空。"));
    dialog.SaveHeader();
    EXPECT_EQ(text(QStringLiteral("SELECT FieldNameList FROM TAF220 WHERE ReportNo = 'N3540'")), QStringLiteral("[A[B][C]][D[E]]"));

    // With statement figures only renaming stays possible; Cancel brings back the saved tree.
    direct(QStringLiteral("INSERT INTO TAC070 (FinanceDataID, ReportTemplateNo, ComNo) VALUES (3541, 'N3540', '01')"));
    dialog.KindTreeView->setCurrentItem(dialog.KindTreeView->topLevelItem(0));
    boxes.requests.clear();
    dialog.DeleteNode();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该报表已存在报表数据，不能再进行此操作。"));
    names = {QStringLiteral("A2")};
    // Renaming keeps the number and order of the leaves, which is why it is still allowed when
    // deleting is not.
    dialog.EditNode();
    EXPECT_EQ(dialog.HeaderText(), QStringLiteral("[A2[B][C]][D[E]]"));
    // Cancel returns to the last saved text, with E under D, and not to the text first loaded.
    dialog.CancelEdits();
    EXPECT_EQ(dialog.HeaderText(), QStringLiteral("[A[B][C]][D[E]]"));

    // The server refuses a list that loses leaves once figures exist, and a blank name at any time.
    for (const char* list : {"[A[B][C]]", "[A[]]", "[A[B]", "[ ]"}) {
        // In turn: a list without the leaf under D, an empty name, a bracket left open and a name
        // of one space. The procedure is called directly, so the refusal is the server's and not
        // the dialog's.
        SCOPED_TRACE(list);
        EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("DynamicReportHeader;1"),
                                          {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3540"))},
                                           {QStringLiteral("@FieldNameList"), Variant(QString::fromUtf8(list))}}),
                     std::exception);
    }
    // The stored list is still the one saved before the refused calls.
    EXPECT_EQ(text(QStringLiteral("SELECT FieldNameList FROM TAF220 WHERE ReportNo = 'N3540'")), QStringLiteral("[A[B][C]][D[E]]"));
}

// Runs the dialog tests on both backends; the ReportItemAttributes test works on plain rows and
// runs once.
ORVIA_BOTH_BACKENDS(DefinitionDialogsTest);

} // namespace
