// Voucher templates and the links of bill kinds as an accountant keeps them:
// a template needs its rows, each with its group, side, subject and amount
// item; the alternative entries of an expense kind must agree on side and
// merge mark (those of a purchase invoice need not); a kind has one
// template. A link of a kind is known by all its values: the same link twice
// is refused, a second, different one of the kind is kept. In detail mode a
// delivery's lines add the rows of their product class's template. The
// batch copy dialog offers the leaf sub-items whose templates do not hold the
// copied subjects, and copies the ticked rows into the chosen ones.
#include "tests/modules/posting/PostingFixture.h"

#include "modules/ledger/posting/KindLinkForms.h"
#include "modules/ledger/posting/TTAC031SetModeDg.h"
#include "modules/ledger/posting/TTAC031_BatchCopyDg.h"

#include <QTreeWidget>
#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Drives the template and link forms through their own actions and dialogs, then checks the
// outcome in the tables they write. Each test prepares its rows with the fixture's helpers or
// direct SQL, puts a callback in place of a dialog where one would open, acts on the form, and
// compares text rows or counts read back. Message boxes are answered from boxes.answers and
// recorded in boxes.requests, so a test clears the requests before the step whose message it wants
// to see. Steps inside one test build on each other's saved rows, so their order matters.
class TemplatesTest : public PostingTest {};

// Runs all cases against the same tables, so a later case meets what the earlier ones saved. The
// fifth is refused only because the fourth kept a TBA004 template, and the last can be saved only
// because the three refused TCA004 cases before it left no template of that kind.
TEST_P(TemplatesTest, ATemplateIsSavedWholeAndItsGroupsAgreeWhereTheKindAsks)
{
    // Each line reads group, side, subject, amount item and, optionally, the merge mark. In the
    // second case both lines are in group 1 but their sides are 1 and -1; in the third the sides
    // agree and only the merge marks differ. The last case shows that the comparison stays within
    // a group: group 2 may take the other side.
    const struct {
        const char* kind;
        std::initializer_list<TemplateLine> lines;
        // Empty means the template must be saved; otherwise the refusal must contain this text.
        QString message;
    } cases[] = {
        {"TCA004", {}, QStringLiteral("凭证细表记录数不能为0。")},
        {"TCA004", {{1, 1, "S6401", "UnTxSum"}, {1, -1, "S1405", "UnTxSum"}}, QStringLiteral("备选分录中的借贷方向、合并标识不一致！")},
        {"TCA004", {{1, 1, "S6401", "UnTxSum", true}, {1, 1, "S1405", "UnTxSum"}}, QStringLiteral("备选分录中的借贷方向、合并标识不一致！")},
        {"TBA004", {{1, 1, "S1405", "UnTxSum"}, {1, -1, "S2202", "UnTxSum"}}, QString()},
        {"TBA004", {{1, 1, "S1405", "Tax"}}, QStringLiteral("该单据种类的出账模板已经存在。")},
        {"TCA004", {{1, 1, "S6401", "UnTxSum"}, {1, 1, "S1405", "UnTxSum"}, {2, -1, "S2202", "ExpenseSum"}}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString saved = keepTemplate(c.kind, c.lines);
        EXPECT_TRUE(c.message.isEmpty() ? saved.isEmpty() : saved.contains(c.message)) << saved.toStdString();
    }
    // Two rows for TBA004 and three for TCA004 are those of the fourth and sixth cases, so the
    // refused saves added nothing to either template.
    EXPECT_EQ(rows(QStringLiteral("SELECT T.BlKindNo, COUNT(*) FROM TAC031 T INNER JOIN TAC032 R ON R.TemplateNo = T.TemplateNo GROUP BY T.BlKindNo ORDER BY T.BlKindNo")),
              (QStringList{QStringLiteral("TBA004 | 2"), QStringLiteral("TCA004 | 3")}));
    // A row without its amount item names it.
    EXPECT_TRUE(keepTemplate("TBC001", {{1, 1, "S1405", ""}}).contains(QStringLiteral("没有填写")));
}

// Adds four links that differ only in the tax subject: S2221 is saved, S2221 again is refused,
// S2202 is kept beside it, and the one with no tax subject is refused, which leaves two rows.
TEST_P(TemplatesTest, ALinkOfAKindIsKnownByAllItsValues)
{
    auto links = make<TTAC016Form>();
    const struct {
        const char* tax;
        QString message;
    } cases[] = {{"S2221", QString()}, {"S2221", QStringLiteral("该关联已经存在。")}, {"S2202", QString()}, {"", QStringLiteral("没有填写")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tax);
        // The append has to succeed on the third and fourth rounds too, whatever state the refused
        // save of the second left the form in.
        ASSERT_TRUE(links->Action(QStringLiteral("actAppend"))->Execute());
        type(*links, "BlKindNo", QStringLiteral("TBC003"));
        type(*links, "OperationSubjectNo", QStringLiteral("S6001"));
        // For the empty case the field is left untouched, so what is tested is a value that was
        // never entered.
        if (*c.tax) type(*links, "TaxSubjectNo", QString::fromLatin1(c.tax));
        const QString saved = post(*links);
        EXPECT_TRUE(c.message.isEmpty() ? saved.isEmpty() : saved.contains(c.message)) << saved.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC016")), 2);
    // A link changed to another's values is refused; saved unchanged it stands.
    links->Query(QStringLiteral("1=1"));
    // The ID is read from the table because editRow finds the row by it; the other values of the
    // two links are the same.
    const QString second = text(QStringLiteral("SELECT ID FROM TAC016 WHERE TaxSubjectNo = 'S2202'"));
    ASSERT_TRUE(editRow(*links, "ID", second.toLatin1().constData()));
    // Nothing was typed, so the duplicate check must not take the link for a copy of itself.
    EXPECT_EQ(post(*links), QString());
    ASSERT_TRUE(editRow(*links, "ID", second.toLatin1().constData()));
    // With S2221 typed in, the second link would carry exactly the values of the first.
    type(*links, "TaxSubjectNo", QStringLiteral("S2221"));
    EXPECT_TRUE(post(*links).contains(QStringLiteral("该关联已经存在。")));

    auto types = make<TTAC017Form>();
    // The same kind and voucher type are entered twice: the first round must save, the second must
    // be refused.
    for (const QString& expected : {QString(), QStringLiteral("该关联已经存在。")}) {
        ASSERT_TRUE(types->Action(QStringLiteral("actAppend"))->Execute());
        type(*types, "BlKindNo", QStringLiteral("TBC003"));
        type(*types, "VoucherTypeNo", QStringLiteral("11000"));
        const QString saved = post(*types);
        EXPECT_TRUE(expected.isEmpty() ? saved.isEmpty() : saved.contains(expected)) << saved.toStdString();
    }
}

// Follows the mode from its dialog into the posted voucher: with TBC003 in detail mode, the lines
// of product P1 bring in the rows kept for class K1, while the general sales template still serves
// the kind.
TEST_P(TemplatesTest, InDetailModeEachLineTakesItsProductClassTemplate)
{
    salesTemplate();
    // The last two arguments make this the template of sub-item K1 with field type 4, the type
    // used for product classes. The merge mark on both rows is what lets the costs of two bills
    // fall together further down.
    ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S6401", "SaleCost", true, "结转成本"}, {2, -1, "S1405", "SaleCost", true, "结转成本"}}, "K1", 4), QString());
    // Only P1 is put into K1, so P2 on the first bill serves as the line that must find no class
    // template.
    direct(QStringLiteral("UPDATE TAF068 SET PrdClsNo = 'K1' WHERE PrdWithinNo = 'P1'"));
    sale("TBC003", "XS1", {{"P1", 100, 13}, {"P2", 50, 6}});
    sale("TBC003", "XS2", {{"P1", 200, 26}});
    // Gives every line a cost to post: 100 becomes 50 and 200 becomes 100 for P1, and 50 becomes
    // 25 for P2. P1's total of 150 is the figure expected in the voucher; 175 would mean that P2
    // had been counted as well.
    direct(QStringLiteral("UPDATE TBC004 SET SaleCost = UnTxSum / 2"));
    auto templates = make<TTAC031Form>();
    // The mode chosen in its dialog: cancelled, nothing changes; confirmed, the sales key alone turns to detail.
    for (int answer : {mrCancel, mrOk}) {
        // The callback stands in for the user. It sets the mode to 1 in both rounds and only the
        // answer differs, so finding mode 0 again at the start of the second round proves that the
        // cancelled round kept nothing.
        templates->runModeDialog = [answer](TTAC031SetModeDg& dialog) {
            EXPECT_EQ(dialog.GetMode(QStringLiteral("TBC003")), QStringLiteral("0"));
            // A kind that has no mode gives an empty text, which is different from mode 0.
            EXPECT_EQ(dialog.GetMode(QStringLiteral("TBC999")), QString());
            dialog.SetMode(QStringLiteral("TBC003"), QStringLiteral("1"));
            return answer;
        };
        // The result tells whether the choice was confirmed, so it must be false after a cancel.
        EXPECT_EQ(templates->ChooseMode(QStringLiteral("TBC003")), answer == mrOk);
    }
    EXPECT_EQ(templates->PostingMode(QStringLiteral("TBC003")), QStringLiteral("1"));
    // Changing one kind must leave the modes of the others as they were.
    EXPECT_EQ(templates->PostingMode(QStringLiteral("ZJCZ")), QStringLiteral("0"));
    auto form = posting<TTCC007_3Form>();
    form->SelectAll(true);
    // The starting text differs from the empty one expected after posting, so the test also fails
    // if the voucher form is never run.
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = confirm(message);
    ASSERT_TRUE(form->PostVoucher());
    EXPECT_EQ(message, QString());
    // The class's cost rows of both bills are merged; the pencil (another class) adds none.
    EXPECT_EQ(rows(QStringLiteral("SELECT SubjectNo, JDOrientation, SUM(Sum) FROM TCC002 WHERE Brief = '结转成本' GROUP BY SubjectNo, JDOrientation ORDER BY SubjectNo")),
              (QStringList{QStringLiteral("S1405 | -1 | 150"), QStringLiteral("S6401 | 1 | 150")}));
    // One row for each of the two subjects, although two bills were posted. The sums above would
    // be 150 even with unmerged rows; this count is what shows the merging.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC002 WHERE Brief = '结转成本'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC022")), 3);
}

// Copies K1's two rows first into two classes that can take them, then into a pair of which one
// cannot, and checks that the second call changes nothing at all.
TEST_P(TemplatesTest, ABatchCopyGoesIntoEveryTargetOrIntoNone)
{
    // K4 has K5 below it and so may not carry a template; K3 has nothing below it and may.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K4', 'K4', '办公', NULL, '/K4/'), "
                          "('K5', 'K5', '纸张', 'K4', '/K4/K5/'), ('K3', 'K3', '玩具', NULL, '/K3/')"));
    ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S6401", "SaleCost", true, "结转成本"}, {2, -1, "S1405", "SaleCost", true, "结转成本"}}, "K1", 4), QString());
    // K1's template is the only one at this point, so the unfiltered query gives just its row IDs,
    // in row order.
    QList<int> ids;
    for (const QString& id : rows(QStringLiteral("SELECT ID FROM TAC032 ORDER BY RowNo"))) ids << id.toInt();
    auto form = make<TTAC031Form>();
    // The targets are given as K3, K2 while the check below sorts by class, so the order of the
    // call does not matter to it. An empty result means success.
    EXPECT_EQ(form->BatchCopy(QStringLiteral("TBC003"), 4, ids, {QStringLiteral("K3"), QStringLiteral("K2")}), QString());
    const QString copied = QStringLiteral("SELECT T.BlField, R.RowMark, R.AcctSubjectNo, R.JDOrientation FROM TAC031 T INNER JOIN TAC032 R "
                                          "ON R.TemplateNo = T.TemplateNo WHERE T.BlField IN ('K2', 'K3', 'K4') ORDER BY T.BlField, R.RowNo");
    const QStringList both{QStringLiteral("K2 | 1 | S6401 | 1"), QStringLiteral("K2 | 2 | S1405 | -1"), QStringLiteral("K3 | 1 | S6401 | 1"),
                           QStringLiteral("K3 | 2 | S1405 | -1")};
    EXPECT_EQ(rows(copied), both);
    // A parent class among the targets: nothing of the copy is written, K2's template included.
    EXPECT_TRUE(form->BatchCopy(QStringLiteral("TBC003"), 4, ids, {QStringLiteral("K2"), QStringLiteral("K4")}).contains(QStringLiteral("K4")));
    EXPECT_EQ(rows(copied), both);
    // The three heads are K1's own and the two copies of the first call; the refused call must not
    // leave a head without rows either.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC031")), 3);
}

// Walks through both pages of the dialog: choosing rows, then choosing targets. Only K1's S1405
// row stays ticked, and the targets offered depend on that tick, since a class already holding the
// subject is left out.
TEST_P(TemplatesTest, TheBatchCopyDialogOffersOnlyLeavesNotHoldingTheRowsAndCopiesTheTickedOnes)
{
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K4', 'K4', '办公', NULL, '/K4/'), "
                          "('K5', 'K5', '纸张', 'K4', '/K4/K5/'), ('K3', 'K3', '玩具', NULL, '/K3/')"));
    // The text is a list of kind=mode pairs; TBC003=1 puts deliveries into detail mode, where
    // their sub-items are product classes.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = 'TBC001=0,TBC003=1,TBC003_4=0,ZJCZ=0,TBC028=0' WHERE CfgNo = 'TAC031'"));
    ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S6401", "SaleCost", true, "结转成本"}, {2, -1, "S1405", "SaleCost", true, "结转成本"}}, "K1", 4), QString());
    ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S1405", "SaleCost"}}, "K2", 4), QString()); // holds a subject of the copy
    auto form = make<TTAC031Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The copy starts from the template the form stands on, so the result list is moved to K1
    // first; the next check confirms that the master record followed.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("TemplateNo"), Variant(text(QStringLiteral("SELECT TemplateNo FROM TAC031 WHERE BlField = 'K1'")))));
    ASSERT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlField")).AsString().trimmed(), QStringLiteral("K1"));
    // The ID of the one row that will be copied, looked up by subject because IDs are given out on
    // saving.
    const int costRow = text(QStringLiteral("SELECT R.ID FROM TAC032 R INNER JOIN TAC031 T ON T.TemplateNo = R.TemplateNo "
                                            "WHERE T.BlField = 'K1' AND R.AcctSubjectNo = 'S1405'"))
                            .toInt();
    QStringList offered;
    // A failed ASSERT inside this callback leaves only the callback, not the test; the checks
    // after BatchCopyRows still run on whatever was collected up to then.
    form->runBatchCopyDialog = [&](TTAC031_BatchCopyDg& dialog) {
        dialog.show();
        ASSERT_EQ(dialog.Rows.RecordCount(), 2);
        // Nothing ticked: refused, still on the rows.
        dialog.Tick(costRow, false);
        dialog.Tick(text(QStringLiteral("SELECT R.ID FROM TAC032 R INNER JOIN TAC031 T ON T.TemplateNo = R.TemplateNo "
                                        "WHERE T.BlField = 'K1' AND R.AcctSubjectNo = 'S6401'")).toInt(),
                    false);
        // Emptied here so that the box found after Next can only come from its refusal.
        boxes.requests.clear();
        EXPECT_FALSE(dialog.Next());
        EXPECT_FALSE(boxes.requests.isEmpty());
        dialog.Tick(costRow, true);
        ASSERT_TRUE(dialog.Next());
        // The user data of an item holds the sub-item's number, while its text is for display.
        for (int i = 0; i < dialog.Candidates->count(); ++i) offered << dialog.Candidates->item(i)->data(Qt::UserRole).toString();
        // All candidates are chosen and K5 is put back, so K5 must end without a template although
        // it was offered.
        dialog.ChooseAll();
        dialog.Unchoose(QStringLiteral("K5"));
        // Set beforehand to answer the box raised while saving.
        boxes.answers = {IDOK};
        EXPECT_TRUE(dialog.Save());
    };
    EXPECT_TRUE(form->BatchCopyRows());
    // The source, K2 (which holds S1405) and the parent K4 are not offered.
    offered.sort();
    // Sorted first, so the test depends on which classes are offered and not on their order in the
    // list.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("K3"), QStringLiteral("K5")}));
    // K3 gets the ticked S1405 row alone; S6401 was unticked, and K5, put back among the
    // candidates, has no rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT T.BlField, R.AcctSubjectNo, R.JDOrientation FROM TAC031 T INNER JOIN TAC032 R ON R.TemplateNo = T.TemplateNo "
                                  "WHERE T.BlField IN ('K3', 'K5') ORDER BY T.BlField, R.RowNo")),
              (QStringList{QStringLiteral("K3 | S1405 | -1")}));
}

// The navigation tree of the copy: the sub-items that may be copied into,
// each under its parent; a chosen node shows only the candidates below it,
// and "move all" moves only those shown.
TEST_P(TemplatesTest, TheBatchCopyTreeNarrowsTheCandidatesToTheChosenNode)
{
    // K4 gets two classes below it, so a list narrowed to K4 can be told from the full one, which
    // also holds K3.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K4', 'K4', '办公', NULL, '/K4/'), "
                          "('K5', 'K5', '纸张', 'K4', '/K4/K5/'), ('K6', 'K6', '笔', 'K4', '/K4/K6/'), ('K3', 'K3', '玩具', NULL, '/K3/')"));
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = 'TBC001=0,TBC003=1,TBC003_4=0,ZJCZ=0,TBC028=0' WHERE CfgNo = 'TAC031'"));
    ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S6401", "SaleCost", true, "结转成本"}, {2, -1, "S1405", "SaleCost", true, "结转成本"}}, "K1", 4), QString());
    auto form = make<TTAC031Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("TemplateNo"), Variant(text(QStringLiteral("SELECT TemplateNo FROM TAC031 WHERE BlField = 'K1'")))));
    QStringList roots, underK4, allShown, chosen;
    form->runBatchCopyDialog = [&](TTAC031_BatchCopyDg& dialog) {
        dialog.show();
        // No row is ticked by hand here: the dialog opens with the rows ticked, so the first page
        // can be left at once.
        ASSERT_TRUE(dialog.Next());
        ASSERT_FALSE(dialog.NaviTree->isHidden());
        // Taken before a node is chosen, as the measure for the narrowed list below.
        allShown = dialog.ShownCandidates();
        QTreeWidgetItem* k4 = nullptr;
        for (int i = 0; i < dialog.NaviTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = dialog.NaviTree->topLevelItem(i);
            roots << node->data(0, Qt::UserRole).toString();
            if (roots.back() == u"K4") k4 = node;
        }
        // Stops the callback before the pointer is used if K4 is not in the tree.
        ASSERT_NE(k4, nullptr);
        EXPECT_EQ(k4->childCount(), 2);
        // Making the node current is all a user's click would do; the candidate list must follow
        // from that.
        dialog.NaviTree->setCurrentItem(k4);
        underK4 = dialog.ShownCandidates();
        dialog.ChooseAll();
        for (int i = 0; i < dialog.Chosen->count(); ++i) chosen << dialog.Chosen->item(i)->data(Qt::UserRole).toString();
        // What remains must be the full list less the two moved classes. Had "move all" taken the
        // candidates that were not shown as well, the count would be 0.
        EXPECT_EQ(dialog.Candidates->count(), int(allShown.size() - underK4.size()));
    };
    // The callback does not save, so only the lists it collected are checked.
    form->BatchCopyRows();
    roots.sort();
    allShown.sort();
    // K4 is a root although it cannot be copied into itself, because it leads to K5 and K6. K1,
    // the source of the copy, is absent.
    EXPECT_TRUE(roots.contains(QStringLiteral("K3")) && roots.contains(QStringLiteral("K4")) && !roots.contains(QStringLiteral("K1"))) << roots.join(u',').toStdString();
    EXPECT_TRUE(allShown.contains(QStringLiteral("K3")) && allShown.contains(QStringLiteral("K5")) && allShown.contains(QStringLiteral("K6")));
    // Not sorted before the comparison, so the order in which the candidates are shown is checked
    // here too.
    EXPECT_EQ(underK4, (QStringList{QStringLiteral("K5"), QStringLiteral("K6")}));
    EXPECT_EQ(chosen, underK4);
}

// The two trees of the template window: the kinds under their families, a
// kind's sub-items with their row counts; a sub-item's template shows the
// general template's rows beside its own, is made for the chosen sub-item,
// and takes only current-account subjects under the receipts and payments of sales.
TEST_P(TemplatesTest, TheTreesChooseTheTemplateAndItsSubItemAndRestrictItsSubjects)
{
    // Added only if the database does not already hold the kind, so that the insert does not
    // double it.
    if (count(QStringLiteral("SELECT COUNT(*) FROM TAS025 WHERE GathPayKindNo = '1'")) == 0)
        direct(QStringLiteral("INSERT INTO TAS025 (GathPayKindNo, GathPayKindCode, GathPayKindName, ListSn) VALUES ('1', '1', '销售收付', 1)"));
    // Kept without a sub-item, which makes it the general template of the kind; its single S1405
    // row is the one P1 later shows as inherited.
    ASSERT_EQ(keepTemplate("TCB001_1", {{1, 1, "S1405", "SquareSum", false, "收款"}}), QString());
    auto form = make<TTAC031Form>(1000, 700);
    QStringList groups;
    for (int i = 0; i < form->BlKindTreeView->topLevelItemCount(); ++i) groups << form->BlKindTreeView->topLevelItem(i)->text(0);
    EXPECT_TRUE(groups.contains(QStringLiteral("销售")) && groups.contains(QStringLiteral("资金"))) << groups.join(u',').toStdString();
    EXPECT_FALSE(form->SelectedKind().isEmpty()) << "the first kind is chosen";

    ASSERT_TRUE(form->SelectKind(QStringLiteral("TCB001_1")));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), QStringLiteral("TCB001_1"));
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    EXPECT_EQ(form->Inherited.RecordCount(), 0) << "the general template inherits nothing";
    // P1 has no template of its own yet, so the master is empty while the general row appears in
    // Inherited. The tree's key is not the stored value: the template saved below carries BlField
    // 1 and FieldType 1.
    ASSERT_TRUE(form->SelectItem(QStringLiteral("P1")));
    // 1 stands for the limit to current-account subjects; a product class further down gives 0.
    EXPECT_EQ(form->SubjectRestriction(), 1);
    EXPECT_TRUE(form->datasetMaster.IsEmpty());
    ASSERT_EQ(form->Inherited.RecordCount(), 1);
    EXPECT_EQ(form->Inherited.FieldByName(QStringLiteral("AcctSubjectNo")).AsString().trimmed(), QStringLiteral("S1405"));

    // A new template is the chosen sub-item's; its subject must be a current-account one.
    const auto keep = [&](const char* subject) {
        form->Action(QStringLiteral("actAppend"))->Execute();
        TADODataSet& rows = form->datasetDetail;
        // The append may already have opened a detail row; then that one is filled in and no
        // second row is begun.
        if (rows.State() != dsInsert) rows.Append();
        rows.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(2));
        rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(-1));
        rows.FieldByName(QStringLiteral("AcctSubjectNo")).SetValue(QString::fromLatin1(subject));
        rows.FieldByName(QStringLiteral("SumOrigin")).SetValue(QStringLiteral("SquareSum"));
        rows.Post();
        return post(*form);
    };
    boxes.requests.clear();
    // The returned text is not looked at: the refusal is proved by the missing template and by the
    // text of the boxes raised on the way.
    keep("S6001");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC031 WHERE BlField = '1'")), 0);
    QStringList shown;
    for (const auto& request : boxes.requests) shown << request.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("所选会计科目必须是往来核算科目"))) << shown.join(u'|').toStdString();
    // A refused save can leave the form in append or edit. It is cancelled so that the next try
    // starts with a fresh template.
    if (form->GetFormState() == FormStates::Append || form->GetFormState() == FormStates::Edit) form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_EQ(keep("S1122"), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT T.BlKindNo, T.BlField, T.FieldType, R.AcctSubjectNo FROM TAC031 T INNER JOIN TAC032 R ON R.TemplateNo = T.TemplateNo "
                                  "WHERE T.BlField = '1'")),
              (QStringList{QStringLiteral("TCB001_1 | 1 | 1 | S1122")}));
    // The item tree counts the sub-item's rows once read again.
    ASSERT_TRUE(form->SelectKind(QStringLiteral("TCB001_1")));
    // Finds the items at any depth whose text ends in "(1)". There must be exactly one, so no
    // other sub-item has picked up P1's count.
    const auto found = form->GetPayTreeView->findItems(QStringLiteral("*(1)"), Qt::MatchWildcard | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front()->data(0, Qt::UserRole).toString(), QStringLiteral("P1"));

    // A product class with classes below it carries no template.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K4', 'K4', '办公', NULL, '/K4/'), "
                          "('K5', 'K5', '纸张', 'K4', '/K4/K5/')"));
    // Turns TBC003 to detail mode while the form is already open; choosing the kind next must
    // offer the product classes.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = 'TBC001=0,TBC003=1,TBC003_4=0,ZJCZ=0,TBC028=0' WHERE CfgNo = 'TAC031'"));
    ASSERT_TRUE(form->SelectKind(QStringLiteral("TBC003")));
    ASSERT_TRUE(form->SelectItem(QStringLiteral("K4")));
    // With no limit on subjects here, the refusal of S6001 that follows can come only from K4
    // having a class below it. The same subject is accepted for the leaf K5.
    EXPECT_EQ(form->SubjectRestriction(), 0);
    boxes.requests.clear();
    keep("S6001");
    shown.clear();
    for (const auto& request : boxes.requests) shown << request.text;
    EXPECT_TRUE(shown.contains(QStringLiteral("该明细项目有下级项目，不能设置出账模板。"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC031 WHERE BlField = 'K4'")), 0);
    if (form->GetFormState() == FormStates::Append || form->GetFormState() == FormStates::Edit) form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(form->SelectItem(QStringLiteral("K5")));
    boxes.requests.clear();
    EXPECT_EQ(keep("S6001"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC031 WHERE BlField = 'K5' AND FieldType = 4")), 1);
}

// The sub-item tree as the accountant walks it: a typed name finds its item
// once the typing stops, deliveries by detail switch between product classes
// and kits, and "设置" on a class with classes below it never edits: a
// template it still holds is offered for deletion, rows and head together.
TEST_P(TemplatesTest, TheSubItemTreeIsSearchedSwitchedToKitsAndAParentsTemplateOffered)
{
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = 'TBC001=0,TBC003=1,TBC003_4=0,ZJCZ=0,TBC028=0' WHERE CfgNo = 'TAC031'"));
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K4', 'K4', '办公', NULL, '/K4/')"));
    // Has to be kept before K5 exists: as soon as K4 has a class below it, a template for it is
    // refused.
    ASSERT_EQ(keepTemplate("TBC003", {{1, 1, "S6401", "SaleCost", true}, {2, -1, "S1405", "SaleCost", true}}, "K4", 4), QString());
    // The class grew classes below it after its template was kept.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath) VALUES ('K5', 'K5', 'A4复印纸', 'K4', '/K4/K5/')"));
    direct(QStringLiteral("INSERT INTO TAF078 (WholePrdNo, WholePrdName, WholePrdCode) VALUES ('W1', '办公套装', 'W1')"));
    auto form = make<TTAC031Form>(1000, 700);
    ASSERT_TRUE(form->SelectKind(QStringLiteral("TBC001")));
    // The choice between classes and kits depends on the kind, so it must disappear and come back
    // as the kind changes.
    EXPECT_TRUE(form->GrRadio->isHidden()) << "receipts have no kits";
    ASSERT_TRUE(form->SelectKind(QStringLiteral("TBC003")));
    EXPECT_FALSE(form->GrRadio->isHidden());
    EXPECT_TRUE(form->ClassRadio->isChecked());

    // Typed in lower case while the name has a capital A, so the search must ignore case and look
    // at the name, not only at the number K5.
    QTest::keyClicks(form->EmpNmEdit, QStringLiteral("a4"));
    // The search waits for a pause in the typing, so the result is polled for up to two seconds
    // instead of being read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->LabelBlField->text() == QStringLiteral("A4复印纸"); }, 2000)) << form->LabelBlField->text().toStdString();
    ASSERT_NE(form->GetPayTreeView->currentItem(), nullptr);
    EXPECT_EQ(form->GetPayTreeView->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("K5"));

    // Adds the template heads of K4 to their rows: one head and two rows make 3 while the template
    // stands.
    const auto held = [&] {
        return count(QStringLiteral("SELECT COUNT(*) FROM TAC031 WHERE BlField = 'K4'")) +
               count(QStringLiteral("SELECT COUNT(*) FROM TAC032 R INNER JOIN TAC031 T ON T.TemplateNo = R.TemplateNo WHERE T.BlField = 'K4'"));
    };
    ASSERT_TRUE(form->SelectItem(QStringLiteral("K4")));
    boxes.requests.clear();
    boxes.answers = {IDNO};
    // False means that no editing was started. For K4 that is the result in all three calls:
    // deletion declined, deletion carried out, and nothing left to delete.
    EXPECT_FALSE(form->Intercalate());
    const auto editing = [&] { return form->GetFormState() == FormStates::Append || form->GetFormState() == FormStates::Edit; };
    EXPECT_EQ(held(), 3) << "declined: the template stays";
    EXPECT_FALSE(editing());
    // Yes agrees to the deletion, and OK is there for a further box.
    boxes.answers = {IDYES, IDOK};
    EXPECT_FALSE(form->Intercalate());
    EXPECT_EQ(held(), 0);
    EXPECT_FALSE(editing());
    ASSERT_NE(form->GetPayTreeView->currentItem(), nullptr);
    EXPECT_EQ(form->GetPayTreeView->currentItem()->text(0), QStringLiteral("办公")) << "its count is gone";
    boxes.requests.clear();
    // With the template gone there is nothing to offer for deletion, so the call only gives the
    // reason why K4 cannot have one.
    EXPECT_FALSE(form->Intercalate());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该明细项目有下级项目，不能设置出账模板。"));
    // A leaf without a template starts a new one.
    ASSERT_TRUE(form->SelectItem(QStringLiteral("K5")));
    EXPECT_TRUE(form->Intercalate());
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    // Closes the new template begun for K5, so that switching to the kits does not meet an open
    // edit.
    form->Action(QStringLiteral("actCancel"))->Execute();

    // The click must refill the same tree with kits; its heading and its single entry, W1, show
    // that no product class stayed behind.
    form->KitRadio->click();
    EXPECT_EQ(form->GetPayTreeView->headerItem()->text(0), QStringLiteral("成套件"));
    ASSERT_EQ(form->GetPayTreeView->topLevelItemCount(), 1);
    EXPECT_EQ(form->GetPayTreeView->topLevelItem(0)->text(0), QStringLiteral("办公套装"));
    ASSERT_TRUE(form->SelectItem(QStringLiteral("W1")));
    EXPECT_TRUE(form->Intercalate());
    TADODataSet& rows = form->datasetDetail;
    // As in the test before, a detail row already opened by starting the template is used and not
    // followed by a second.
    if (rows.State() != dsInsert) rows.Append();
    rows.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(1));
    rows.FieldByName(QStringLiteral("JDOrientation")).SetValue(Variant(1));
    rows.FieldByName(QStringLiteral("AcctSubjectNo")).SetValue(QStringLiteral("S6401"));
    rows.FieldByName(QStringLiteral("SumOrigin")).SetValue(QStringLiteral("SaleCost"));
    rows.Post();
    EXPECT_EQ(post(*form), QString());
    // The local dataset named rows hides the fixture's query function, hence this->. A kit is
    // stored with FieldType 3, where a product class has 4, so the two sorts of sub-item stay
    // apart under one kind.
    EXPECT_EQ(this->rows(QStringLiteral("SELECT BlKindNo, BlField, FieldType FROM TAC031 WHERE BlField = 'W1'")), (QStringList{QStringLiteral("TBC003 | W1 | 3")}));
}

// The tests above are only patterns until they are instantiated; this runs each of them once per
// database backend, so their SQL has to be understood by both.
ORVIA_BOTH_BACKENDS(TemplatesTest);

} // namespace
