// The price-list windows over the demo kinds: the kinds window checks a kind
// before it is saved and takes its price records with it when deleted; the
// management window lists a kind's products with their lowest price only,
// lets only the kind's managers choose products and set prices, and narrows
// the list by what the user typed or chose, bound as values.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/prices/PriceItems.h"
#include "modules/sales/prices/TPriceWindows.h"
#include "modules/sales/prices/TProductFilterPanel.h"
#include "modules/sales/prices/TTBB029Form_1.h"
#include "modules/sales/prices/TTBB029_1Form.h"
#include "modules/sales/prices/PriceImport.h"
#include "modules/sales/prices/TTBB029_3_1Frm.h"
#include "platform/ui/Screenshot.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/Edits.h"

#include <QFile>
#include <QToolButton>
#include <QTemporaryDir>

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <functional>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Covers the plain text functions behind the price-count setting, so it needs no database. The
// stored form is the count followed by the column names, as in "3,Prc1,Prc2,Prc3".
TEST(PriceItemsTest, TheCountOfItemsInUseAndThePriceColumns)
{
    const struct {
        const char* typed;
        int count;
        QString refusal;
    } counts[] = {{"3", 3, {}}, {" 10 ", 10, {}}, {"11", 11, QStringLiteral("最大价格数目为10个!")}, {"0", 0, QStringLiteral("价格数量至少为1个！")},
                  {"abc", 0, QStringLiteral("价格数量必须是整数！")}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.typed);
        // Starts at -1 so that the 0 expected for "abc" shows that the function wrote it. For "11"
        // the count comes back as 11 together with a refusal, so a caller has to look at the
        // returned text and not at the number.
        int n = -1;
        EXPECT_EQ(PriceCountRefusal(QString::fromLatin1(c.typed), n), c.refusal);
        EXPECT_EQ(n, c.count);
    }
    EXPECT_EQ(PriceCountSetting(3), QStringLiteral("3,Prc1,Prc2,Prc3"));
    // The blank before Prc2 must be trimmed away, or the name would not match a column.
    EXPECT_EQ(EnabledPriceItems(QStringLiteral("3,Prc1, Prc2,Prc3")), (QStringList{"Prc1", "Prc2", "Prc3"}));
    // The names are taken from the list and not made up from the count, so a bare 3 enables
    // nothing.
    EXPECT_EQ(EnabledPriceItems(QStringLiteral("3")), QStringList());
    // A first part that is no number gives an empty optional, which a caller can tell from a count
    // of 0.
    EXPECT_EQ(PriceItemCount(QStringLiteral("x,Prc1")), std::nullopt);
    // Only the ten price columns, in their own spelling, each once.
    EXPECT_EQ(PriceColumns(QStringLiteral("prc2,Prc10,Prc11,PrcProjKindNo,Prc2,Prc1;DROP")), (QStringList{"Prc2", "Prc10"}));
}

// Builds one condition from several filters at once and looks at its text and its parameters
// separately, so a value that slipped into the text is noticed.
TEST(PriceItemsTest, ThePriceConditionBindsEveryValueAndChunksTheChosenProducts)
{
    TPriceFilter f;
    // A quote and an OR inside the kind: if the value were pasted into the SQL, the text checked
    // below would contain them.
    f.kind = QStringLiteral("1' OR '1'='1");
    f.classNode = QStringLiteral("0101");
    f.model = QStringLiteral("50%_x");
    f.homemade = 2;
    f.inStockOnly = true;
    // 1201 is one more than a multiple of the chunk size's hundreds: the chunks are 500, 500 and
    // 201, so the last, partly filled one is exercised too.
    for (int i = 0; i < 1201; ++i) f.products << QString::number(i);
    const TSqlCondition c = BuildPriceCondition(f);
    EXPECT_FALSE(c.Text().contains(QStringLiteral("OR '1'")));
    // Kind, class node and model give one parameter each, and each product one more: 3 + 1201 =
    // 1204. The homemade and stock filters add none, since they are fixed text in the condition.
    EXPECT_EQ(c.Params().size(), 1 + 1 + 1 + 1201u);
    EXPECT_EQ(c.Text().count(QStringLiteral("PrdWithinNo IN")), 3) << "1201 products in chunks of 500";
    // Filter value 2 selects mark 0, while the management window's item 1 selects mark 1; value
    // and mark are not the same number.
    EXPECT_TRUE(c.Text().contains(QStringLiteral("HomemadeMark = 0")));
    EXPECT_TRUE(c.Text().contains(QStringLiteral("DepotStNum > 0")));
    // Parameter 2 is the model, so the order of the parameters matters here. The typed 50%_x has
    // its two wildcards escaped with a backslash, and percent signs are then put around it for a
    // search anywhere in the text.
    EXPECT_EQ(c.Params()[2].second.toString(), QStringLiteral("%50\\%\\_x%"));
}

// Drives the windows through their public members and replaces each modal dialog with a callback,
// so a test decides what the user would do there. Results are mostly read back from the database
// and not from the window.
class PriceWindowsTest : public SalesTest {
protected:
    // Returns the window with the kind already selected and its products listed, so tests can
    // count rows at once. The caller owns it.
    std::unique_ptr<TTBB029Form_1> manager(const char* kind = "1")
    {
        auto form = make<TTBB029Form_1>(1100, 700);
        form->SelectKind(QString::fromLatin1(kind));
        return form;
    }
    // Gives the visible price columns by their labels, in the order Prc1 to Prc10; a field that is
    // absent or hidden is left out.
    static QStringList shownPrices(TDataSet& rows)
    {
        QStringList shown;
        for (int i = 1; i <= 10; ++i)
            if (TField* f = rows.FindField(QStringLiteral("Prc%1").arg(i)); f && f->Visible()) shown << f->DisplayLabel();
        return shown;
    }
    // Reads the stored Prc1 past the windows' datasets, so a price that was changed on screen but
    // not saved does not show up here.
    double price(const char* kind, const char* product)
    {
        return number(QStringLiteral("SELECT Prc1 FROM TBB030 WHERE PrcProjKindNo = '%1' AND PrdNo = '%2'").arg(QLatin1String(kind), QLatin1String(product)));
    }
};

// The codes must lead to the two window classes, since that is how GetBillClass finds the class to
// open.
TEST_P(PriceWindowsTest, TheCodesOpenTheKindsWindowAndTheManagementWindow)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB029")), &TTBB029Form_1::staticMetaObject);
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB029_1")), &TTBB029_1Form::staticMetaObject);
    auto kinds = make<TTBB029_1Form>();
    ASSERT_EQ(kinds->datasetResult.RecordCount(), 4);
    ASSERT_TRUE(kinds->datasetResult.Locate(QStringLiteral("PrcProjKindNo"), Variant(QStringLiteral("1"))));
    // The kind stores item numbers such as Prc1; this column must show the names of those items in
    // the same order.
    EXPECT_EQ(kinds->datasetResult.FieldByName(QStringLiteral("PrcProjNameList")).AsString(), QStringLiteral("价格1,价格2,价格3"));
    // One comma means two manager names.
    EXPECT_EQ(kinds->datasetResult.FieldByName(QStringLiteral("ManageManNameList")).AsString().count(u',') , 1);
}

// The product filter panel is hidden and shown by two buttons that stand in
// for each other; the price grid's menu sets products and their prices.
TEST_P(PriceWindowsTest, TheFilterPanelHidesAndShowsAndThePriceGridsMenuNamesWhatItSets)
{
    auto form = manager();
    form->show();
    QToolButton* hide = form->btnHideTreeView;
    QToolButton* show = form->btnShowTreeView;
    EXPECT_EQ(hide->toolTip(), QStringLiteral("隐藏商品种类等信息面板"));
    EXPECT_EQ(show->toolTip(), QStringLiteral("显示商品种类等信息面板"));
    // Climbs from the tree to the panel around it, whatever containers lie between. The loop also
    // ends at a null parent, which the ASSERT below then reports.
    QWidget* panel = form->TreeView->parentWidget();
    while (panel && !qobject_cast<TProductFilterPanel*>(panel)) panel = panel->parentWidget();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isHidden());
    // isHidden tells whether a widget was hidden itself, independent of its parents, so the two
    // buttons can be checked for standing in for each other.
    EXPECT_TRUE(show->isHidden());
    hide->click();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(show->isHidden());
    EXPECT_TRUE(hide->isHidden());
    show->click();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_FALSE(hide->isHidden());
    form->PageControlMaster->setCurrentIndex(1);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("sales-price-management")).isEmpty());
    QStringList menu;
    // The grid's action list is in menu order, so comparing the texts checks the order of the two
    // entries as well.
    for (QAction* item : form->findChild<TDBGrid*>(QStringLiteral("GridTBB030"))->actions()) menu << item->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("设置商品"), QStringLiteral("设置商品价格")}));
}

// Each case fills one query field and names the kinds it must find. Two linked depots widen the
// result, 1 giving kind 3 and 1,3 giving kinds 3 and 4, and a typed percent sign finds nothing
// because it is matched as itself.
TEST_P(PriceWindowsTest, TheKindsQueryFindsKindsByTheirNumberTextsControlItemAndLinkedDepots)
{
    auto form = make<TTBB029_1Form>();
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* listed;
    } cases[] = {
        {"nothing chosen", [] {}, "1 2 3 4"},
        {"a number", [&] { form->QPrcProjKindNo->setText(QStringLiteral(" 4 ")); }, "4"},
        {"a name", [&] { form->QPrcProjKindName->setText(QStringLiteral("库价目")); }, "3 4"},
        {"a linked depot", [&] { form->QPrcdiffCondGroup->SetValue(QStringLiteral("1")); }, "3"},
        {"two linked depots", [&] { form->QPrcdiffCondGroup->SetValues(QStringLiteral("1,3")); }, "3 4"},
        {"the control item of all", [&] { form->QMinPrcProj->SetValue(QStringLiteral("Prc1")); }, "1 2 3 4"},
        {"a control item of none", [&] { form->QMinPrcProj->SetValue(QStringLiteral("Prc2")); }, ""},
        {"a name with a wildcard, as itself", [&] { form->QPrcProjKindName->setText(QStringLiteral("%")); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same form serves all cases, so text fields and combo boxes are emptied first;
        // otherwise the conditions of earlier cases would add up.
        for (QLineEdit* e : {form->QPrcProjKindNo, form->QPrcProjKindName, form->QPrcKindExp, form->QPrcProjList, form->QManageManList}) e->clear();
        for (TvqLookUpComboBox2* combo : {form->QMinPrcProj, form->QPrcdiffCondGroup}) combo->SetValue(QString());
        c.choose();
        // Query takes the condition as text, so the parameters are written into it as literals.
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            listed << form->datasetResult.FieldByName(QStringLiteral("PrcProjKindNo")).AsString().trimmed();
        // Sorted so that the comparison does not depend on the order in which the rows arrive.
        listed.sort();
        EXPECT_EQ(listed.join(u' '), QLatin1String(c.listed));
    }
}

// Five entries that must be refused with a certain message are followed by one that must be saved,
// all through the same window. The second half checks that the depot of a kind is locked once it
// has products.
TEST_P(PriceWindowsTest, AKindIsCheckedBeforeItIsSaved)
{
    numberAbove({"TBB029"});
    auto form = make<TTBB029_1Form>();
    // 300 numbers of four characters with 299 commas make 1499 characters, well over the limit of
    // 1000.
    const QString tooMany = QStringList(QList<QString>(300, QStringLiteral("0003"))).join(u',');
    const struct {
        const char* name;
        const char* items;
        const char* control;
        QString managers;
        QString refusal;
    } cases[] = {
        {"", "Prc1", "Prc1", QStringLiteral("0003"), QStringLiteral("没有填写")},
        {"新价目表", "Prc1", "Prc1", QString(), QStringLiteral("没有填写")},
        {" 零售价目表 ", "Prc1", "Prc1", QStringLiteral("0003"), QStringLiteral("字段\"种类名称\"重复！")},
        {"新价目表", "Prc1,Prc2", "Prc3", QStringLiteral("0003"), QStringLiteral("最低售价控制项必须是价目表价格项之一！")},
        {"新价目表", "Prc1", "Prc1", tooMany, QStringLiteral("管理人序列不能超过1000个字符")},
        {"新价目表", "Prc1,Prc2", "Prc2", QStringLiteral("0003,0004"), QString()},
    };
    // The refused name with blanks around it shows that names are compared without them, and the
    // control item Prc3 is refused because the list holds Prc1 and Prc2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "PrcProjKindName", Variant(QString::fromUtf8(c.name)));
        type(*form, "PrcProjList", Variant(QString::fromLatin1(c.items)));
        type(*form, "MinPrcProj", Variant(QString::fromLatin1(c.control)));
        // An empty manager text is entered as null and not as an empty string, so the case stands
        // for a field nobody filled in.
        type(*form, "ManageManList", c.managers.isEmpty() ? Variant::null() : Variant(c.managers));
        // post returns the text of what was shown while saving; an empty string therefore means
        // that the record was accepted.
        const QString shown = post(*form);
        if (c.refusal.isEmpty()) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(c.refusal)) << shown.toStdString();
    }
    // Four demo kinds plus the last case; had one of the refused entries been written, the count
    // would be higher.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB029")), 5);
    EXPECT_EQ(text(QStringLiteral("SELECT PrcProjKindNo FROM TBB029 WHERE PrcProjKindName = '新价目表'")), QStringLiteral("1001"));
    // The recorder is filled in from the login, not typed, and is compared without padding.
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TBB029 WHERE PrcProjKindName = '新价目表'")), dm->LoginInfo.HandlerNo.trimmed());

    // A kind with products keeps its depot; one without may change it.
    form->Query(QStringLiteral("1=1"));
    // Kind 3 has products, so changing its depot must be refused and the stored value must stay 1.
    // Kind 1001 was just created without products, and the same change goes through.
    ASSERT_TRUE(editRow(*form, "PrcProjKindNo", "3"));
    type(*form, "PrcdiffCondGroup", Variant(QStringLiteral("3")));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("先删除该价目种类下的商品后才能修改所属仓库")));
    EXPECT_EQ(text(QStringLiteral("SELECT PrcdiffCondGroup FROM TBB029 WHERE PrcProjKindNo = '3'")), QStringLiteral("1"));
    ASSERT_TRUE(editRow(*form, "PrcProjKindNo", "1001"));
    type(*form, "PrcdiffCondGroup", Variant(QStringLiteral("3")));
    EXPECT_EQ(post(*form), QString());
}

// The management window does not save kinds itself: it opens the kinds window, here through a
// callback, and then has to pick up the result. New and changed kinds are both followed through to
// what the management window shows.
TEST_P(PriceWindowsTest, TheManagementWindowAddsAndChangesKindsThroughTheHiddenKindsWindow)
{
    numberAbove({"TBB029"});
    auto form = manager("1");
    QString shownFor;
    // Receives the kinds window with the new record already started, so the callback fills in just
    // the name and the managers and posts.
    form->RunKindsWindow = [&](TTBB029_1Form& kinds) {
        shownFor = kinds.datasetMaster.FieldByName(QStringLiteral("PrcProjList")).AsString();
        type(kinds, "PrcProjKindName", Variant(QStringLiteral("促销价目表")));
        type(kinds, "ManageManList", Variant(QStringLiteral("0002")));
        EXPECT_EQ(post(kinds), QString());
    };
    form->NewKind();
    EXPECT_EQ(shownFor, QStringLiteral("Prc1")) << "a kind added here starts with the first item";
    // The control item was not typed in the callback either, so it too must come from the preset
    // values.
    EXPECT_EQ(text(QStringLiteral("SELECT MinPrcProj FROM TBB029 WHERE PrcProjKindName = '促销价目表'")), QStringLiteral("Prc1"));
    EXPECT_EQ(form->CurrentKind(), QStringLiteral("1001")) << "the new kind is chosen";
    // The list must follow the newly chosen kind, which has no products yet; rows here would be
    // left over from kind 1.
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);

    form->RunKindsWindow = [&](TTBB029_1Form& kinds) {
        EXPECT_EQ(kinds.GetFormState(), FormStates::Edit);
        type(kinds, "PrcKindExp", Variant(QStringLiteral("节日")));
        EXPECT_EQ(post(kinds), QString());
    };
    // EditKind takes no argument, so the kind's row is made the current one first.
    ASSERT_TRUE(form->ADODataSet1.Locate(QStringLiteral("PrcProjKindNo"), Variant(QStringLiteral("1001"))));
    // The callback checks that the kinds window opens in edit state; with a new record instead,
    // the explanation would land on another kind.
    form->EditKind();
    EXPECT_EQ(text(QStringLiteral("SELECT PrcKindExp FROM TBB029 WHERE PrcProjKindNo = '1001'")), QStringLiteral("节日"));
    // The label must be refreshed after the edit without choosing the kind again.
    EXPECT_TRUE(form->InfoLabel->text().startsWith(QStringLiteral("种类说明:节日"))) << form->InfoLabel->text().toStdString();
}

// Deleting a kind has to clear two tables and the choice box, and leave other kinds alone. The
// second part calls the clearing procedure by itself, from another connection, and expects it to
// be refused.
TEST_P(PriceWindowsTest, ADeletedKindTakesItsPriceRecordsAndNothingElseClearsThem)
{
    auto form = manager("2");
    form->PageControlMaster->setCurrentIndex(0);
    ASSERT_TRUE(form->ADODataSet1.Locate(QStringLiteral("PrcProjKindNo"), Variant(QStringLiteral("2"))));
    // Answers the question in advance; DeleteKind would otherwise have no reply to go on.
    boxes.answers = {IDYES};
    form->DeleteKind();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB029 WHERE PrcProjKindNo = '2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '2'")), 0);
    // Kind 1 keeps its ten records, which shows that the delete was limited to kind 2.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '1'")), 10);
    // findData returns -1 when no entry has the value, so the deleted kind can no longer be
    // chosen.
    EXPECT_EQ(form->PriceType->findData(QStringLiteral("2")), -1);

    // Outside the delete of a kind the data server refuses to clear its records.
    auto op = connect(Path::Remote);
    ASSERT_EQ(logIn(*op, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    // Kind 1 still exists and is not being deleted at this point, so the call must fail with an
    // exception and not quietly do nothing.
    EXPECT_THROW(bills::callProcedure(*op, QStringLiteral("ClearKindRecords;1"), {{QStringLiteral("@Kind"), Variant(QStringLiteral("1"))}}),
                 std::exception);
    // Counted after the exception, since a failed call could still have removed rows first.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '1'")), 10);
}

// Goes through the price item chooser and then the manager chooser while kind 3 is being edited.
// The choice goes into the edited record and reaches the database with the post at the end.
TEST_P(PriceWindowsTest, TheChoosersPutTheirChoiceIntoTheKindBeingEdited)
{
    auto form = make<TTBB029_1Form>();
    ASSERT_TRUE(editRow(*form, "PrcProjKindNo", "3"));
    // The stored Prc1,Prc3 is shown by name. The edit must follow when the list changes, as
    // checked again after the first chooser.
    EXPECT_EQ(form->wwDBEdit3->text(), QStringLiteral("价格1,价格3"));
    QStringList offered, chosen;
    // The offered and the chosen entries are two datasets. Both are copied before anything is
    // moved, so the lists show what the chooser started with.
    form->RunChooser = [&](TTBB029_Select_1From& chooser) {
        offered.clear();
        chosen.clear();
        for (chooser.AllDataSet.First(); !chooser.AllDataSet.Eof(); chooser.AllDataSet.Next())
            offered << chooser.AllDataSet.FieldByName(QStringLiteral("PrcProjNo")).AsString().trimmed();
        for (chooser.SelDataSet.First(); !chooser.SelDataSet.Eof(); chooser.SelDataSet.Next())
            chosen << chooser.SelDataSet.FieldByName(QStringLiteral("PrcProjNo")).AsString().trimmed();
        // Prc1 goes back, Prc2 comes in.
        chooser.SelDataSet.Locate(QStringLiteral("PrcProjNo"), Variant(QStringLiteral("Prc1")));
        // Works on the current row of the chosen entries, which is why the Locate comes first;
        // ActAddExecute does the same with the offered ones.
        chooser.ActDelExecute();
        chooser.AllDataSet.Locate(QStringLiteral("PrcProjNo"), Variant(QStringLiteral("Prc2")));
        chooser.ActAddExecute();
        // Without this step the changes would stay in the chooser and the result would not count
        // as confirmed.
        chooser.ActOkExecute();
        return chooser.ModalResult();
    };
    form->ChoosePriceItems();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Prc2")}) << "the items in use not chosen";
    EXPECT_EQ(chosen, (QStringList{"Prc1", "Prc3"}));
    const QString items = form->datasetMaster.FieldByName(QStringLiteral("PrcProjList")).AsString();
    QStringList sorted = CommaList(items);
    // Sorted because the new entry's place in the list is not what is being checked.
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"Prc2", "Prc3"}));
    // Prc1 was the control item and has been taken out, so the field is emptied and not left
    // pointing at an item outside the list.
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("MinPrcProj")).IsNull()) << "the control item left the list";
    EXPECT_EQ(form->wwDBEdit3->text(), QStringLiteral("价格2,价格3"));
    // The super user's employee is never offered as a manager.
    const QString superEmployee = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1"));
    const QString name = text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0006'"));
    // Replaces the first callback, so ChooseManagers below runs this one. It tries the filters
    // before it adds employee 0004.
    form->RunChooser = [&](TTBB029_Select_1From& chooser) {
        const auto candidates = [&chooser] {
            QStringList out;
            for (chooser.AllDataSet.First(); !chooser.AllDataSet.Eof(); chooser.AllDataSet.Next())
                out << chooser.AllDataSet.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
            return out;
        };
        // The department tree and the name narrow the candidates, "全部部门" and no text show them all.
        auto& managers = static_cast<TTBB029_Select_2From&>(chooser);
        // Selects the node of a department; an empty string means the root, recognised by its
        // negative parent index. If no node matches, the selection stays as it was.
        const auto current = [&managers](const QString& department) {
            for (int n : managers.DeptTree->Nodes().itemOrder())
                if (department.isEmpty() ? managers.DeptTree->Nodes()[n].Parent < 0 : managers.DeptTree->GetNodeValue(n) == department)
                    return managers.DeptTree->setCurrentIndex(managers.DeptTree->treeModel()->indexOf(n));
        };
        // Taken before any filter is set, so it is the full list that the cleared filters must
        // give back later.
        offered = candidates();
        current(QStringLiteral("030102"));
        // Employee 0006 belongs to the chosen department and 0003 does not, so the pair shows both
        // sides of the filter.
        EXPECT_TRUE(candidates().contains(QStringLiteral("0006")));
        EXPECT_FALSE(candidates().contains(QStringLiteral("0003")));
        managers.EditFilter->setText(name);
        // Department and name apply together here; the name is read from the database so that it
        // matches employee 0006.
        EXPECT_EQ(candidates(), QStringList{QStringLiteral("0006")});
        current(QString());
        managers.EditFilter->clear();
        EXPECT_EQ(candidates(), offered);
        chooser.AllDataSet.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("0004")));
        chooser.ActAddExecute();
        chooser.ActOkExecute();
        return chooser.ModalResult();
    };
    form->ChooseManagers();
    // Two conditions in one: the super user's employee number must exist, or the second check
    // would prove nothing, and it must not be among the candidates.
    EXPECT_FALSE(superEmployee.isEmpty() || offered.contains(superEmployee));
    QStringList managers = CommaList(form->datasetMaster.FieldByName(QStringLiteral("ManageManList")).AsString());
    managers.sort();
    // 0003 was the manager before and 0004 was added, so the chooser must extend the list and not
    // replace it.
    EXPECT_EQ(managers, (QStringList{"0003", "0004"}));
    // The control item was emptied when Prc1 left the list. It has to be one of the remaining
    // items before the record can be saved.
    type(*form, "MinPrcProj", Variant(QStringLiteral("Prc2")));
    EXPECT_EQ(post(*form), QString());
    // Compared with the list in its original order, not the sorted copy, so the stored text must
    // be exactly what the edit held.
    EXPECT_EQ(text(QStringLiteral("SELECT PrcProjList FROM TBB029 WHERE PrcProjKindNo = '3'")), items);
}

// Swaps product 1 for product 25 in kind 1 and checks both the offer and the stored records. The
// callback only collects what is offered; the expectations on it follow after the chooser has
// closed.
TEST_P(PriceWindowsTest, TheProductChooserOffersWhatTheKindMayTakeAndWritesTheChange)
{
    auto form = manager("1");
    QSet<QString> offered;
    form->RunProductChooser = [&](TTBB029_Select_3From& chooser) {
        for (chooser.AllDataSet.First(); !chooser.AllDataSet.Eof(); chooser.AllDataSet.Next())
            offered.insert(chooser.AllDataSet.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed());
        // The ten products of kind 1 start out on the chosen side.
        EXPECT_EQ(chooser.SelDataSet.RecordCount(), 10);
        chooser.SelDataSet.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("1")));
        chooser.ActDelExecute();
        chooser.AllDataSet.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("25")));
        chooser.ActAddExecute();
        // The reply to the question asked on confirming has to be queued before ActOkExecute.
        boxes.answers = {IDOK};
        chooser.ActOkExecute();
        return chooser.ModalResult();
    };
    form->SetProducts();
    // Kind 2 is general too: its products are not offered; the depot kinds' are.
    EXPECT_FALSE(offered.contains(QStringLiteral("12")));
    // Product 3 already belongs to kind 1, so it is on the chosen side and must not be offered a
    // second time.
    EXPECT_FALSE(offered.contains(QStringLiteral("3")));
    EXPECT_TRUE(offered.contains(QStringLiteral("25")));
    // A count of 1 over both products, together with the next check that finds 25, shows that
    // product 1 is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo IN ('1', '25')")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '25'")), 1);
    // One product removed and one added leave ten rows, and the list must show them without being
    // refreshed by the test.
    EXPECT_EQ(form->datasetResult.RecordCount(), 10);
}

// The expected keys are worked out in memory from a copy of the unfiltered candidates, then
// compared with what each filter leaves in the dataset. That way the check does not depend on the
// filter's own condition.
TEST_P(PriceWindowsTest, TheProductChoosersFiltersNarrowItsCandidatesAndItsStockGridFollowsTheCurrentOne)
{
    auto form = manager("1");
    // A lambda of its own because ASSERT macros need a function returning void, while the chooser
    // callback has to return a result.
    const auto steps = [&](TTBB029_Select_3From& chooser) {
        chooser.show();
        QCoreApplication::processEvents();
        TDataSet& all = chooser.AllDataSet;
        struct Row {
            QString no, path, brand, category, model, name;
            bool made;
        };
        // Filled before the first filter is touched, so it holds all candidates and serves as the
        // reference for each step below.
        std::vector<Row> rows;
        const auto value = [&all](const char* f) { return all.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        for (all.First(); !all.Eof(); all.Next())
            rows.push_back({value("PrdWithinNo"), value("NoPath"), value("BrdNo"), value("BrdClsNo"), value("PrdSpec"), value("PrdNm"),
                            all.FieldByName(QStringLiteral("HomemadeMark")).AsBoolean()});
        // Picks the first non-empty value of the given member, so the test adapts to the demo data
        // instead of fixing a class, brand or name.
        const auto firstOf = [&rows](QString Row::*member) {
            for (const Row& r : rows)
                if (!(r.*member).isEmpty()) return r.*member;
            return QString();
        };
        const QString path = firstOf(&Row::path);
        const QStringList steps = path.split(u'/', Qt::SkipEmptyParts);
        // The path lists class numbers between slashes, and the last one is the product's own
        // class. A path such as /01/0101/ gives 0101.
        const QString cls = steps.isEmpty() ? QString() : steps.last();
        const QString brand = firstOf(&Row::brand);
        const QString name = firstOf(&Row::name);
        ASSERT_FALSE(cls.isEmpty() || brand.isEmpty() || name.isEmpty()) << "the demo's products have classes and brands";
        // findData gives -1 for an unknown value, which is raised to 0, so the box falls back to
        // its first entry.
        const auto select = [](QComboBox* box, const QString& no) { box->setCurrentIndex(std::max(0, box->findData(no))); };
        // Reads the filtered dataset from start to end and sorts the keys, so the row order plays
        // no part in the comparisons.
        const auto shown = [&all] {
            QStringList keys;
            for (all.First(); !all.Eof(); all.Next()) keys << all.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
            keys.sort();
            return keys;
        };
        const auto expected = [&rows](const std::function<bool(const Row&)>& keep) {
            QStringList keys;
            for (const Row& r : rows)
                if (keep(r)) keys << r.no;
            keys.sort();
            return keys;
        };
        // The class node with the brand, then the brand with a piece of a name: only what meets both.
        for (QTreeWidgetItemIterator it(chooser.Filters->TreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == cls) chooser.Filters->TreeView->setCurrentItem(*it);
        // Selecting a node and a brand must take effect at once, without a search command. The
        // expected path is matched with slashes on both sides, so class 01 does not match 0101 by
        // accident.
        select(chooser.Filters->PPaiBox, brand);
        EXPECT_EQ(shown(), expected([&](const Row& r) { return r.path.contains(u'/' + cls + u'/') && r.brand == brand; }));
        // The first top-level node lifts the class limit while the brand stays set, so the next
        // check combines the brand with the name.
        chooser.Filters->TreeView->setCurrentItem(chooser.Filters->TreeView->topLevelItem(0));
        chooser.FilterText->setText(name.left(1));
        EXPECT_EQ(shown(), expected([&](const Row& r) { return r.brand == brand && r.name.contains(name.left(1)); }));
        chooser.FilterText->clear();
        select(chooser.Filters->PPaiBox, QStringLiteral("-1"));
        chooser.Filters->QHomemadeMark->setItemIndex(1);
        // Item 1 keeps homemade products and item 0 lifts the limit again, bringing back all the
        // rows of the copy.
        EXPECT_EQ(shown(), expected([](const Row& r) { return r.made; }));
        chooser.Filters->QHomemadeMark->setItemIndex(0);
        EXPECT_EQ(int(shown().size()), int(rows.size()));
        // A depot keeps the products it has in stock, until another filter changes.
        const QString a = rows[0].no, b = rows[1].no;
        // Product a then has 5 pieces in depot 1 and 3 in depot 2, and product b has 2 in depot 1
        // and 0 in depot 2. That makes two stocked depots for a and one for b, the counts expected
        // of the stock grid.
        direct(QStringLiteral("DELETE FROM TBC017 WHERE PrdWithinNo IN ('%1', '%2')").arg(a, b));
        direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('01', '1', '%1', 5), ('01', '2', '%1', 3), "
                              "('02', '1', '%2', 2), ('01', '2', '%2', 0)").arg(a, b));
        // Other demo products may have stock in depot 1 too, so the expected set is read from the
        // table instead of being just a and b.
        QSet<QString> stocked;
        for (auto r = bills::openRows(dm->DBConn, QStringLiteral("SELECT DISTINCT PrdWithinNo FROM TBC017 WHERE SepDepotStNum <> 0 AND DepotNo = '1'"));
             !r->Eof(); r->Next())
            stocked.insert(r->Fields(0).AsString().trimmed());
        select(chooser.Filters->DepotBox, QStringLiteral("1"));
        // The select helper falls back to entry 0 when it finds nothing, and the depot filter
        // would then silently not be set.
        ASSERT_GT(chooser.Filters->DepotBox->currentIndex(), 0);
        const QStringList inDepot = shown();
        EXPECT_EQ(inDepot, expected([&](const Row& r) { return stocked.contains(r.no); }));
        // Guards against two equal but empty lists: both prepared products must be there.
        EXPECT_TRUE(inDepot.contains(a) && inDepot.contains(b));
        // The stock grid shows the current candidate's depots holding some.
        for (const auto& [product, depots] : {std::pair{a, 2}, {b, 1}}) {
            ASSERT_TRUE(all.Locate(QStringLiteral("PrdWithinNo"), Variant(product)));
            // The zero quantity of b in depot 2 must not count as a depot holding it.
            EXPECT_EQ(chooser.dsDepotDataSet.RecordCount(), depots) << product.toStdString();
        }
        // The blank stands for no model at all, so the change itself filters nothing; what it has
        // to do is lift the depot limit and set the depot box back to its first entry.
        chooser.Filters->QPrdSpec->setText(QStringLiteral(" "));
        EXPECT_EQ(int(shown().size()), int(rows.size())) << "the depot's limit lifted";
        EXPECT_EQ(chooser.Filters->DepotBox->currentIndex(), 0);
    };
    // Set inside the callback, because if the chooser never opened, none of the checks in it would
    // run and the test would pass.
    bool asked = false;
    form->RunProductChooser = [&](TTBB029_Select_3From& chooser) {
        asked = true;
        steps(chooser);
        // Left by cancelling, so trying the filters does not change the products of kind 1.
        chooser.ActCancelExecute();
        return chooser.ModalResult();
    };
    form->SetProducts();
    EXPECT_TRUE(asked);
}

// Walks one window through its filters in turn, so each step has to undo its own filter before the
// next one. The list is expected to follow most changes by itself; RefreshPriceList is called only
// where the test alters ChosenProducts or the database directly.
TEST_P(PriceWindowsTest, TheManagementWindowShowsTheLowestPriceOnlyAndNarrowsTheList)
{
    auto form = manager("1");
    EXPECT_EQ(form->datasetResult.RecordCount(), 10);
    EXPECT_EQ(shownPrices(form->datasetResult), QStringList{QStringLiteral("最低价")}) << "kind 1 has three items";
    EXPECT_EQ(form->lblTBB030Count->text(), QStringLiteral("商品数为：10  "));
    // Typed text is a value, its wildcards plain characters.
    form->QPrdSpec->setText(QStringLiteral("%"));
    // As a wildcard the percent sign would match all ten products; taken as a plain character it
    // matches none.
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    form->QPrdSpec->clear();
    form->QPrd->SetValues(QStringLiteral("2,7,25"));
    // The choice keeps all three products, though only two of them are in the kind; the list shows
    // what both have in common.
    EXPECT_EQ(form->ChosenProducts, (QStringList{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("25")}));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "product 25 is not in kind 1";
    // The box over the check column ticks every listed row, or none; a new list starts with none.
    form->chkVQIfCheckAll_1->click();
    EXPECT_EQ(form->ChosenRowIds().size(), 2);
    form->chkVQIfCheckAll_1->click();
    // With nothing ticked, ChosenRowIds falls back to the current row, so it still returns one ID.
    // A count of 1 therefore does not mean that a row is ticked.
    EXPECT_EQ(form->ChosenRowIds().size(), 1) << "the current row";
    form->chkVQIfCheckAll_1->click();
    // The rows are ticked again just before, so that clearing the choice has ticks to forget when
    // the new list is loaded.
    form->QPrd->SetValue(QString());
    EXPECT_TRUE(form->ChosenProducts.isEmpty());
    EXPECT_FALSE(form->chkVQIfCheckAll_1->isChecked());
    EXPECT_EQ(form->ChosenRowIds().size(), 1);
    // A choice of more products than a chunk loads exactly those.
    form->ChosenProducts.clear();
    // Products 1000 to 2199 are not in kind 1, and product 4 is added last. The 1201 entries take
    // more than one chunk of 500, and a lost last chunk would give no row instead of one.
    for (int i = 0; i < 1200; ++i) form->ChosenProducts << QString::number(1000 + i);
    form->ChosenProducts << QStringLiteral("4");
    form->RefreshPriceList();
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    form->ChosenProducts.clear();
    // A depot kind shows the depot's planned price; a general kind none.
    direct(QStringLiteral("INSERT INTO TBB018 (BlNo, DepotNo, ChangePriceDt, BlKindNo) VALUES ('JH0001', '1', '2020-01-01', 'TBB018')"));
    // The price is set for depot 1 and product 5, a product found in both kind 1 and kind 3, so
    // the two kinds can be compared on the same product.
    direct(QStringLiteral("INSERT INTO TBB019 (BlNo, RowNo, RowMark, PrdWithinNo, TxPlanPrice) VALUES ('JH0001', 1, 1, '5', 88.5)"));
    form->RefreshPriceList();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("5"))));
    // Kind 1 is general and has no depot to take a planned price from, so the field is null and
    // not 0.
    EXPECT_TRUE(form->datasetResult.FieldByName(QStringLiteral("StandPrice")).IsNull());
    form->SelectKind(QStringLiteral("3"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("5"))));
    // Kind 3 is linked to depot 1, which is what connects it to the inserted 88.5.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("StandPrice")).AsFloat(), 88.5);
    form->SelectKind(QStringLiteral("1"));
    form->QHomemadeMark->setItemIndex(1);
    // Counted from the tables, so the check holds whatever number of homemade products the demo
    // data has.
    const int homemade = count(QStringLiteral("SELECT COUNT(*) FROM TBB030 R INNER JOIN TAF068 P ON P.PrdWithinNo = R.PrdNo "
                                              "WHERE R.PrcProjKindNo = '1' AND P.HomemadeMark = 1"));
    EXPECT_EQ(form->datasetResult.RecordCount(), homemade);
}

// Checks the manager label and then the rights of different users on the same window. The rights
// must be worked out again on each change of kind, because the login is exchanged while the window
// stays open.
TEST_P(PriceWindowsTest, OnlyTheKindsManagersSetItsProductsAndPricesAndFiveManagersShowTheList)
{
    auto form = manager("1");
    EXPECT_TRUE(form->Action(QStringLiteral("ActSetPrd"))->isEnabled()) << "the super user";
    // Kind 1 has few enough managers for the label, so the button for the full list is not needed.
    EXPECT_TRUE(form->SpeedButton1->isHidden());
    form->SelectKind(QStringLiteral("4"));
    EXPECT_FALSE(form->SpeedButton1->isHidden());
    EXPECT_EQ(form->Managers().size(), 5);
    // Three commas separate four names, while the full list opened by the button has four commas
    // and so five names.
    EXPECT_EQ(form->InfoLabel->text().count(u','), 3) << "four names on the label";
    QString listed;
    // Catches the text that would have been shown in a window.
    form->ShowManagerList = [&](const QString& names) { listed = names; };
    form->SpeedButton1->click();
    EXPECT_EQ(listed.count(u','), 4);

    // The demo operator (employee 0002) manages kind 1 only.
    const auto login = dm->LoginInfo;
    // Changes the login of the shared data module in place, which is why a copy is taken first and
    // written back at the end; code running after this point would otherwise see the operator.
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    dm->LoginInfo.HandlerNo = QStringLiteral("0002");
    for (const auto& [kind, manages] : {std::pair{"1", true}, {"2", false}, {"4", false}}) {
        SCOPED_TRACE(kind);
        form->SelectKind(QString::fromLatin1(kind));
        // Both actions follow the same rule, so a manager gets both and others neither.
        EXPECT_EQ(form->Action(QStringLiteral("ActSetPrd"))->isEnabled(), manages);
        EXPECT_EQ(form->Action(QStringLiteral("actSetPrdPrice"))->isEnabled(), manages);
    }
    dm->LoginInfo = login;
}

// Edits two ticked rows in the price window, one with a price to round and one emptied, and checks
// that the other columns and the other rows keep their values.
TEST_P(PriceWindowsTest, ThePriceWindowSetsTheLowestPriceOfTheChosenRows)
{
    auto form = manager("1");
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("3"))));
    // Rows are marked by record ID and not by product number, so the IDs are picked up while each
    // row is current.
    const int three = form->datasetResult.FieldByName(QStringLiteral("ID")).AsInteger();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("5"))));
    const int five = form->datasetResult.FieldByName(QStringLiteral("ID")).AsInteger();
    // No row ticked: the current one.
    EXPECT_EQ(form->ChosenRowIds(), QStringList{QString::number(five)});
    form->SetRowMarked(three, true);
    form->SetRowMarked(five, true);
    // Starts at a value no dataset returns, so a price window that never opened is noticed.
    int rows = -1;
    // The window gets just the ticked rows and shows a single price column, though the kind has
    // three items.
    form->RunPriceWindow = [&](TTBB029_3ExForm& window) {
        rows = window.dsTBB030.RecordCount();
        EXPECT_EQ(shownPrices(window.dsTBB030), QStringList{QStringLiteral("最低价")});
        for (window.dsTBB030.First(); !window.dsTBB030.Eof(); window.dsTBB030.Next()) {
            window.dsTBB030.Edit();
            const bool isThree = window.dsTBB030.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() == u"3";
            // Product 3 gets 99.125, which must be stored as 99.13, rounded to two decimals. The
            // other row, product 5, is emptied and must be stored as 0.
            window.dsTBB030.FieldByName(QStringLiteral("Prc1")).SetValue(isThree ? Variant(Currency::parse(QStringLiteral("99.125")).value()) : Variant::null());
            window.dsTBB030.Post();
        }
        return window.Post() ? mrOk : mrCancel;
    };
    form->SetPrices();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(price("1", "3"), 99.13);
    EXPECT_EQ(price("1", "5"), 0) << "an empty lowest price is 0";
    EXPECT_EQ(number(QStringLiteral("SELECT Prc2 FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '3'")), 150) << "the other items as they were";
    // Product 4 was not ticked and must keep its price of 140.
    EXPECT_EQ(price("1", "4"), 140);

    // Without rows the window opens empty and saves nothing.
    TTBB029_3ExForm empty(dm->DBConn, QStringLiteral("1"), {});
    EXPECT_EQ(empty.dsTBB030.RecordCount(), 0);
    // Saving no rows counts as success, not as an error.
    EXPECT_TRUE(empty.Post());
}

// The reference dialog offers records of other kinds, and the user may mark several for the same
// product; the test follows which one is kept and when its prices reach the table.
TEST_P(PriceWindowsTest, ThePriceWindowCopiesOneReferenceRecordPerProductAndStoresItOnlyOnSave)
{
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB029_3")), &TTBB029_3Form::staticMetaObject);
    // Product 16 also in kind 1, with a price of its own in kind 4; product 5 another price in kind 3.
    direct(QStringLiteral("INSERT INTO TBB030 (PrcProjKindNo, PrdNo, Prc1) VALUES ('1', '16', 1)"));
    // Product 16 now costs 1 in kind 1 and 999 in kind 4, so the stored price tells which record
    // was copied. Kind 3's product 5 gets 777 and an empty second item for the same reason.
    direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 999 WHERE PrcProjKindNo = '4' AND PrdNo = '16'"));
    direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 777, Prc2 = NULL WHERE PrcProjKindNo = '3' AND PrdNo = '5'"));
    TTBB029_3Form form;
    form.setDataModule(dm.get());
    form.SetKind(dm->DBConn, QStringLiteral("1"));
    // The ten products of kind 1 and the added product 16.
    ASSERT_EQ(form.dsTBB030.RecordCount(), 11);
    EXPECT_EQ(shownPrices(form.dsTBB030), (QStringList{"价格信息|价格1", "价格信息|价格2", "价格信息|价格3"}));
    // Uses count simply to read a whole number; what it returns here is the record's ID.
    const auto idOf = [&](const char* kind, const char* product) {
        return count(QStringLiteral("SELECT ID FROM TBB030 WHERE PrcProjKindNo = '%1' AND PrdNo = '%2'").arg(QLatin1String(kind), QLatin1String(product)));
    };
    QStringList kept;
    int offered = 0;
    form.RunReferenceDialog = [&](TSetPrcProjKindForm& dialog) {
        offered = dialog.ADOMasterDataSet.RecordCount();
        // Marks two records for product 16, first that of kind 2 and then that of kind 4. The
        // later mark must take the place of the earlier one, so two IDs remain out of three.
        for (const auto& [kind, product] : {std::pair{"2", "16"}, {"4", "16"}, {"3", "5"}}) dialog.Marks()->Select(Variant(idOf(kind, product)));
        dialog.Marks()->GetSelectedList(kept);
        // Confirm asks a question, so the reply is queued before the call.
        boxes.answers = {IDYES};
        return dialog.Confirm() ? mrOk : mrCancel;
    };
    form.ChooseReference();
    EXPECT_EQ(offered, 12) << "kind 3's records of products 1 to 10, kinds 2 and 4's of product 16";
    EXPECT_EQ(kept, (QStringList{QString::number(idOf("4", "16")), QString::number(idOf("3", "5"))})) << "one record per product";
    // At this point the copied prices exist in the window's rows alone; the table changes with
    // Post below.
    EXPECT_EQ(price("1", "16"), 1) << "nothing stored before 确定";
    ASSERT_TRUE(form.Post());
    EXPECT_EQ(price("1", "16"), 999);
    EXPECT_EQ(price("1", "5"), 777);
    // Product 5 had a second price before, and the empty one of its reference record overwrites it
    // with 0.
    EXPECT_EQ(number(QStringLiteral("SELECT Prc2 FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '5'")), 0) << "an empty reference price is 0";
    // No record was marked for product 4, so its price stays as it was.
    EXPECT_EQ(price("1", "4"), 140);
}

// The two windows depend on each other: the count saved by the first decides which name fields the
// second one shows.
TEST_P(PriceWindowsTest, ThePriceCountIsOneToTenAndTheItemNamesAreSavedTogether)
{
    // This local name hides the fixture's count function for the rest of the test.
    TPriceCountDialog count(nullptr);
    count.setDataModule(dm.get());
    for (const char* typed : {"11", "0", "x"}) {
        count.PriceNum->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(count.Save()) << typed;
    }
    // Checked after the three refused entries, which must have left the setting alone.
    EXPECT_EQ(GetSysCfgText(PriceCountKey), QStringLiteral("3,Prc1,Prc2,Prc3"));
    count.PriceNum->setText(QStringLiteral("4"));
    EXPECT_TRUE(count.Save());
    // Saving the number also writes the column names, so a fourth one must be added to the list.
    EXPECT_EQ(GetSysCfgText(PriceCountKey), QStringLiteral("4,Prc1,Prc2,Prc3,Prc4"));

    TTBB029_2Form names(dm->DBConn);
    names.setDataModule(dm.get());
    // The array starts at 0, so index 4 is the fifth item while four are in use. The form is not
    // on screen, so isVisible would be false for all fields; isVisibleTo tells what would show if
    // it were.
    EXPECT_FALSE(names.Prc[4]->isVisibleTo(&names)) << "items above the count are hidden";
    names.Prc[0]->setText(QStringLiteral(" 零售价 "));
    names.Prc[1]->clear();
    EXPECT_TRUE(names.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT PrcProjName FROM TBB028 WHERE PrcProjNo = 'Prc1'")), QStringLiteral("零售价"));
    // An emptied name must not be stored as blank: the item ends up as 价格2.
    EXPECT_EQ(text(QStringLiteral("SELECT PrcProjName FROM TBB028 WHERE PrcProjNo = 'Prc2'")), QStringLiteral("价格2"));
}

// Runs the import function over small workbooks that are right, partly right or broken, then
// checks both prices, the number of questions and the exception text. Product 20 is a real product
// outside kind 1, which is a different case from an unknown name.
TEST_P(PriceWindowsTest, LowestPricesAreImportedFromAWorkbookAllOrNothing)
{
    const QString one = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '1'"));
    const QString two = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '2'"));
    const QString outside = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '20'"));
    QTemporaryDir dir;
    int made = 0;
    // A workbook of (name, price) rows under a title row; a price starting with "t:" is written as text.
    const auto book = [&](std::vector<std::pair<QString, QString>> rows) {
        // A new file name per call, because the case table below builds all its workbooks before
        // the first one is read.
        const QString name = dir.filePath(QStringLiteral("p%1.xlsx").arg(++made));
        TXlsxWriter w(name);
        w.AddSheet();
        w.WriteText(0, 0, QStringLiteral("商品名称"));
        w.WriteText(0, 1, QStringLiteral("最低价"));
        for (int r = 0; r < int(rows.size()); ++r) {
            w.WriteText(r + 1, 0, rows[r].first);
            // Text in the price column is written with the marker removed, so "t:abc" becomes the
            // cell abc; an empty price leaves the cell out.
            if (rows[r].second.startsWith(QLatin1String("t:"))) w.WriteText(r + 1, 1, rows[r].second.mid(2));
            else if (!rows[r].second.isEmpty()) w.WriteNumber(r + 1, 1, rows[r].second.toDouble());
        }
        w.Close();
        return name;
    };
    const struct {
        const char* name;
        QString file;
        bool answer;
        double one, two; // kind 1's prices after the import
        int asked;       // questions
        QString failure;
    } cases[] = {
        {"fitting rows", book({{one, "11.5"}, {two, "12"}}), true, 11.5, 12, 0, {}},
        {"the same product twice: the later wins", book({{one, "13"}, {one, "14"}}), true, 14, 120, 0, {}},
        {"unknown, outside and empty rows listed, the rest written", book({{QStringLiteral("没有的商品"), "1"}, {outside, "2"}, {two, ""}, {one, "15"}}),
         true, 15, 120, 1, {}},
        {"the listed rows refused: nothing written", book({{outside, "2"}, {one, "16"}}), false, 110, 120, 1, {}},
        {"a price that is no number: nothing written", book({{one, "17"}, {two, "t:abc"}}), true, 110, 120, 0, QStringLiteral("不是数字")},
        {"a damaged file", QString(), true, 110, 120, 0, QStringLiteral("出错")},
    };
    // Repeated product names give the later price, so 13 and then 14 ends at 14. Rows that do not
    // fit cause one question for all of them together: yes writes the rest, no writes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both prices are set back to 110 and 120 for each case, so a case that must write nothing
        // is recognised by these two numbers.
        direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 110 WHERE PrcProjKindNo = '1' AND PrdNo = '1'"));
        direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 120 WHERE PrcProjKindNo = '1' AND PrdNo = '2'"));
        QString file = c.file;
        // An empty name in the table stands for the damaged file, which is written here.
        if (file.isEmpty()) {
            file = dir.filePath(QStringLiteral("damaged.xlsx"));
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            // Starts with the signature of a ZIP archive, the container of the xlsx format, so the
            // file looks right at the start and fails when it is read further.
            damaged.write("PK\x03\x04 not a workbook");
        }
        int asked = 0;
        QString failure;
        try {
            // The callback stands for the question about rows that do not fit; it counts the calls
            // and gives the answer set for the case.
            ImportLowestPrices(dm->DBConn, file, QStringLiteral("1"), [&](const QString&) {
                ++asked;
                return c.answer;
            });
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        if (c.failure.isEmpty()) EXPECT_EQ(failure, QString());
        else EXPECT_TRUE(failure.contains(c.failure)) << failure.toStdString();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(price("1", "1"), c.one);
        EXPECT_EQ(price("1", "2"), c.two);
        // Product 20 also appears in the workbooks, and its record in kind 2 must not be touched
        // by an import into kind 1.
        EXPECT_EQ(price("2", "20"), 300) << "another kind's record stays";
    }

    // The window's export is a workbook its import reads back.
    auto form = manager("1");
    const QString exported = dir.filePath(QStringLiteral("export.xlsx"));
    // Taken while product 1 costs 110, the value the last case left behind, and that is the price
    // expected back below.
    form->ExportPrices(exported);
    // Overwrites all prices of the kind, so that the values found afterwards can have come only
    // from the file.
    direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 1 WHERE PrcProjKindNo = '1'"));
    // Two boxes are expected during the import, and the replies are listed in the order they are
    // needed.
    boxes.answers = {IDYES, IDOK};
    form->ImportPrices(exported);
    EXPECT_EQ(price("1", "1"), 110);
    EXPECT_EQ(price("1", "10"), 200);
    EXPECT_TRUE(form->datasetResult.FieldByName(QStringLiteral("Prc1")).Visible());
    EXPECT_TRUE(form->datasetResult.FieldByName(QStringLiteral("PrdCode")).Visible()) << "shown again after the export";
}

// A workbook of one sheet per entry: titles, then rows; a cell starting "t:" is written as text, an empty one not at all.
QString writeBook(const QString& file, const std::vector<std::pair<QStringList, std::vector<QStringList>>>& sheets)
{
    TXlsxWriter w(file);
    for (const auto& sheet : sheets) {
        // One worksheet per entry, and an entry without rows still gets its titles, which a later
        // test uses for an empty sheet.
        w.AddSheet();
        for (int c = 0; c < sheet.first.size(); ++c) w.WriteText(0, c, sheet.first[c]);
        for (int r = 0; r < int(sheet.second.size()); ++r)
            for (int c = 0; c < sheet.second[r].size(); ++c) {
                const QString& cell = sheet.second[r][c];
                if (cell.startsWith(QLatin1String("t:"))) w.WriteText(r + 1, c, cell.mid(2));
                else if (!cell.isEmpty()) {
                    // A cell that reads as a number is written as one, and other text as text. The
                    // marker is checked first so that a test can ask for text in so many words.
                    bool number = false;
                    const double v = cell.toDouble(&number);
                    if (number) w.WriteNumber(r + 1, c, v);
                    else w.WriteText(r + 1, c, cell);
                }
            }
    }
    // Closed before the name is returned, so the caller gets a finished file.
    w.Close();
    return file;
}

// Here the import goes through its window: choose a file, choose a sheet, import, read the report.
// Rows that cannot be matched by name are reported and skipped, while a text price or a failed
// write must leave the whole import undone.
TEST_P(PriceWindowsTest, ThePriceWindowImportsTheKindsItemsByNameAmongItsRowsAllOrNothing)
{
    const QString one = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '1'"));
    const QString two = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '2'"));
    const QString three = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '3'"));
    QTemporaryDir dir;
    int made = 0;
    // The heads must be the product name and the names of the kind's three items, since the import
    // finds its columns by these names.
    const QStringList titles{QStringLiteral("商品名称"), QStringLiteral("价格1"), QStringLiteral("价格2"), QStringLiteral("价格3")};
    const auto book = [&](const QStringList& heads, std::vector<QStringList> rows) {
        return writeBook(dir.filePath(QStringLiteral("i%1.xlsx").arg(++made)), {{heads, std::move(rows)}});
    };
    // Reads the three stored prices as one text such as 110/130/150, or "none" if the record is
    // gone, so a case can name its outcome in one value.
    const auto items = [&](const char* product) {
        if (count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '%1'").arg(QLatin1String(product))) == 0)
            return QStringLiteral("none");
        return QStringLiteral("%1/%2/%3")
            .arg(number(QStringLiteral("SELECT Prc1 FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '%1'").arg(QLatin1String(product))))
            .arg(number(QStringLiteral("SELECT Prc2 FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '%1'").arg(QLatin1String(product))))
            .arg(number(QStringLiteral("SELECT Prc3 FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '%1'").arg(QLatin1String(product))));
    };
    const struct {
        const char* name;
        QString file;
        const char* before; // a change made after the window took its rows, undone after the case
        const char* after;
        QString one, two; // products 1 and 2 of kind 1 afterwards (Prc1/Prc2/Prc3)
        QStringList report; // what the report page says
        QString message;    // the last box
    } cases[] = {
        {"fitting rows; an empty cell is 0", book(titles, {{one, "11", "12", ""}, {two, "21", "22", "23"}}), "", "", "11/12/0", "21/22/23",
         {QStringLiteral("共有2条记录，成功导入2条记录，有0条记录无法导入.")}, {}},
        {"unknown and empty names reported; the same name twice, the later wins",
         book(titles, {{one, "1", "1", "1"}, {QStringLiteral("没有的商品"), "5", "5", "5"}, {"", "6", "6", "6"}, {one, "31", "32", "33"}}), "", "",
         "31/32/33", "120/140/160",
         {QStringLiteral("共有4条记录，成功导入2条记录，有2条记录无法导入."), QStringLiteral("第2行导入价格信息失败，商品名称不存在！"),
          QStringLiteral("第3行导入价格信息失败，商品名称为空！")},
         {}},
        {"a name on two rows of the window is reported, the others written",
         book(titles, {{one, "51", "52", "53"}, {two, "61", "62", "63"}}), "UPDATE TAF068 SET PrdNm = (SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '1') WHERE PrdWithinNo = '3'",
         "", "110/130/150", "61/62/63", {QStringLiteral("第1行导入价格信息失败，商品名称“%1”对应多个商品！").arg(one)}, {}},
        {"a price column of text: nothing written", book(titles, {{one, "t:abc", "1", "1"}, {two, "1", "1", "1"}}), "", "", "110/130/150",
         "120/140/160", {}, QStringLiteral("价格信息字段类型必须为浮点数值型！")},
        {"a sheet without every item column is not offered", book(titles.mid(0, 3), {{one, "1", "1"}}), "", "", "110/130/150", "120/140/160", {},
         QStringLiteral("EXCEL表中没有符合导入条件的数据表格！")},
        {"a record removed meanwhile: nothing written", book(titles, {{one, "71", "72", "73"}, {two, "81", "82", "83"}}), "",
         "DELETE FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '2'", "110/130/150", "none", {QStringLiteral("导入失败：")}, {}},
        {"a damaged file", QString(), "", "", "110/130/150", "120/140/160", {}, QStringLiteral("出错")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted and inserted again instead of updated, because one case removes this record and
        // an update would then find nothing to reset.
        direct(QStringLiteral("DELETE FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '2'"));
        direct(QStringLiteral("INSERT INTO TBB030 (PrcProjKindNo, PrdNo, Prc1, Prc2, Prc3) VALUES ('1', '2', 120, 140, 160)"));
        direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 110, Prc2 = 130, Prc3 = 150 WHERE PrcProjKindNo = '1' AND PrdNo = '1'"));
        // Done before the form takes its rows in SetKind. Giving product 3 the name of product 1
        // makes that name stand for two rows, so the workbook's first row cannot be matched and
        // product 1 keeps its prices.
        if (*c.before) direct(QString::fromLatin1(c.before));
        QString file = c.file;
        if (file.isEmpty()) {
            file = dir.filePath(QStringLiteral("damaged.xlsx"));
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("PK\x03\x04 not a workbook");
        }
        TTBB029_3Form form;
        form.setDataModule(dm.get());
        form.SetKind(dm->DBConn, QStringLiteral("1"));
        QString report;
        // Runs in place of the modal window and goes through its commands in the order a user
        // would.
        form.RunImportWindow = [&](TTBB029_3_1Frm& window) {
            EXPECT_EQ(window.ItemNames(), titles.mid(1));
            // The form has its rows by now, so deleting product 2 here makes the save fail on a
            // record the window still knows; product 1, though it fits, must then stay unchanged
            // too.
            if (*c.after) direct(QString::fromLatin1(c.after));
            window.ChooseFile = [&] { return file; };
            boxes.requests.clear();
            window.actGetFromExcelExecute();
            // A damaged file or one without fitting columns offers no sheet, and choosing one
            // would have nothing to work on.
            if (!window.Sheets().isEmpty()) window.ChooseSheet(0);
            // Asks the action first, as a user could not press a disabled button either; in such
            // cases the report stays empty.
            if (window.actImport->isEnabled()) window.actImportExecute();
            report = window.ReportText();
            return int(mrOk);
        };
        form.ImportPrices();
        EXPECT_EQ(items("1"), c.one);
        EXPECT_EQ(items("2"), c.two);
        // Each expected line has to occur somewhere in the report, so the report may say more; a
        // case without lines expects no report at all.
        for (const QString& line : c.report) EXPECT_TRUE(report.contains(line)) << report.toStdString();
        if (c.report.isEmpty()) EXPECT_EQ(report, QString());
        const QString last = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
        if (c.message.isEmpty()) EXPECT_EQ(last, QString());
        else EXPECT_TRUE(last.contains(c.message)) << last.toStdString();
        EXPECT_EQ(price("2", "11"), 210) << "another kind's record stays";
        // Gives product 3 its own name back, or the later cases would meet the double name too.
        // The name goes through quotedLiteral, since it might contain a quote.
        if (*c.before) direct(QStringLiteral("UPDATE TAF068 SET PrdNm = %1 WHERE PrdWithinNo = '3'").arg(sql::quotedLiteral(three)));
    }

    // The window's own export is a sheet its import reads back, and the rows are read again afterwards.
    TTBB029_3Form form;
    form.setDataModule(dm.get());
    form.SetKind(dm->DBConn, QStringLiteral("1"));
    const QString exported = dir.filePath(QStringLiteral("export.xlsx"));
    // The export comes before the prices are overwritten with 1, so the file holds the values that
    // must return.
    form.ExportPrices(exported);
    // The group title must still be on the column after the export, while the file needs the plain
    // item names for the import to find them.
    EXPECT_EQ(form.dsTBB030.FieldByName(QStringLiteral("Prc2")).DisplayLabel(), QStringLiteral("价格信息|价格2")) << "titled again";
    direct(QStringLiteral("UPDATE TBB030 SET Prc1 = 1, Prc2 = 1, Prc3 = 1 WHERE PrcProjKindNo = '1'"));
    form.RunImportWindow = [&](TTBB029_3_1Frm& window) {
        window.ChooseFile = [&] { return exported; };
        window.actGetFromExcelExecute();
        window.ChooseSheet(0);
        window.actImportExecute();
        // All ten products of the kind are in the file, and none is reported as unmatched.
        EXPECT_TRUE(window.ReportText().contains(QStringLiteral("成功导入10条记录"))) << window.ReportText().toStdString();
        return int(mrOk);
    };
    form.ImportPrices();
    EXPECT_EQ(items("1"), QStringLiteral("110/130/150"));
    EXPECT_EQ(items("10"), QStringLiteral("200/220/240"));
    ASSERT_TRUE(form.dsTBB030.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("10"))));
    // Read from the form's own rows and not from the table: the window must not go on showing the
    // prices from before the import.
    EXPECT_EQ(form.dsTBB030.FieldByName(QStringLiteral("Prc3")).AsFloat(), 240) << "the rows read again";
}

// Looks at the import window on its own, from its first state over the choice of a sheet to the
// help text, without any rows to import into.
TEST_P(PriceWindowsTest, TheImportWindowOffersTheSheetsWithTheKindsItemsAndExplainsItsFormat)
{
    QTemporaryDir dir;
    const QStringList titles{QStringLiteral("商品名称"), QStringLiteral("价格1"), QStringLiteral("价格2"), QStringLiteral("价格3")};
    // A sheet with the items, one without them, one with the items and no rows.
    const QString file = writeBook(dir.filePath(QStringLiteral("three.xlsx")),
                                   {{titles, {{QStringLiteral("a"), "1", "2", "3"}}}, {{QStringLiteral("x")}, {{QStringLiteral("y")}}}, {titles, {}}});
    // The last argument is empty, which is enough here because no price is meant to be written.
    TTBB029_3_1Frm window(dm->DBConn, QStringLiteral("1"), {});
    window.setDataModule(dm.get());
    EXPECT_EQ(window.Pages->currentIndex(), 1) << "the report page first";
    EXPECT_EQ(window.actGetFromExcel->text(), QStringLiteral("选择数据"));
    EXPECT_EQ(window.actImport->text(), QStringLiteral("保存"));
    // Until a sheet is chosen the grid is empty, with the product name and the lowest price under its item's name.
    ASSERT_EQ(window.SheetGrid->DataSet(), &window.StartDataSet);
    EXPECT_TRUE(window.StartDataSet.IsEmpty());
    for (const auto& [field, title] : {std::pair{"PrdNm", "商品名称"}, {"Prc1", "价格1"}}) {
        // Looks the column up by its field, so its place in the grid is free and the title alone
        // is compared.
        const TColumn* column = window.SheetGrid->Columns().FindColumnByField(QString::fromLatin1(field));
        ASSERT_NE(column, nullptr) << field;
        EXPECT_EQ(column->Title(), QString::fromUtf8(title));
    }
    window.ChooseFile = [&] { return file; };
    window.actGetFromExcelExecute();
    EXPECT_EQ(window.Sheets().size(), 2) << "the sheet without the item columns is left out";
    window.ChooseSheet(0);
    // The grid must change over from its empty starting dataset to the rows of the chosen sheet.
    EXPECT_EQ(window.SheetGrid->DataSet(), &window.SheetData);
    // A sheet without rows writes nothing and reports nothing.
    window.ChooseSheet(1);
    // Index 1 counts among the two sheets on offer, so it is the third sheet of the file, the one
    // with titles but no rows.
    window.actImportExecute();
    EXPECT_EQ(window.ReportText(), QString());
    QString notes;
    // Takes the notes from the dialog's text field without showing it, and returns true as if it
    // had been confirmed.
    window.RunHintDialog = [&](QDialog& d) {
        notes = d.findChild<QPlainTextEdit*>()->toPlainText();
        return true;
    };
    window.ShowFormatHint();
    EXPECT_TRUE(notes.contains(QStringLiteral("标题头名称分别为:商品名称、最低价")));
}

// The window is opened for two records of kind 2 and can show the rest of the kind as well. One
// box stands for the records it was opened with, the other for the remaining ones.
TEST_P(PriceWindowsTest, TheLowestPriceWindowShowsRowsByItsTwoBoxesAndTakesTheProductsAddedThere)
{
    // Returns the record ID as text, the form in which the window takes its rows.
    const auto id = [&](const char* product) {
        return text(QStringLiteral("SELECT ID FROM TBB030 WHERE PrcProjKindNo = '2' AND PrdNo = '%1'").arg(QLatin1String(product)));
    };
    TTBB029_3ExForm window(dm->DBConn, QStringLiteral("2"), {id("11"), id("12")});
    window.setDataModule(dm.get());
    // Kind 2 has ten records; two were handed over, so eight remain.
    EXPECT_EQ(window.OtherIds().size(), 8);
    EXPECT_TRUE(window.SelectPrd->isChecked());
    EXPECT_FALSE(window.NOSelectPrd->isChecked());
    const struct {
        bool others, chosen;
        int rows;
    } boxesCases[] = {{false, true, 2}, {true, true, 10}, {true, false, 8}, {false, false, 0}};
    // The boxes are independent of each other: 2 rows, 2 + 8 = 10, 8, and none at all when both
    // are cleared.
    for (const auto& c : boxesCases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.others).arg(c.chosen).toStdString());
        window.NOSelectPrd->setChecked(c.others);
        window.SelectPrd->setChecked(c.chosen);
        EXPECT_EQ(window.dsTBB030.RecordCount(), c.rows);
    }
    window.NOSelectPrd->setChecked(false);
    window.SelectPrd->setChecked(true);
    // "添加商品": the chooser leaves the other rows' products aside; what it adds joins the rows shown.
    window.RunProductChooser = [&](TTBB029_Select_3From& chooser) {
        // The key carries its own quotes, unlike the plain product numbers used elsewhere in these
        // tests. Setting it directly replaces picking the product in the chooser's lists.
        chooser.AddedKeys = {QStringLiteral("'25'")};
        chooser.ActOkExecute();
        return chooser.ModalResult();
    };
    window.AddProducts();
    // The two original rows and product 25; the eight others stay hidden because their box is not
    // ticked.
    EXPECT_EQ(window.dsTBB030.RecordCount(), 3);
    EXPECT_TRUE(window.dsTBB030.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("25"))));
    // Clears the added product from kind 2, so the kind is left with its own ten records.
    direct(QStringLiteral("DELETE FROM TBB030 WHERE PrcProjKindNo = '2' AND PrdNo = '25'"));
}

} // namespace

// Runs the TEST_P cases once per backend; the two PriceItemsTest cases are plain TESTs and do not
// depend on it.
ORVIA_BOTH_BACKENDS(PriceWindowsTest);
