#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/dialogs/TSetColGroupFrm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A grid over a product list: two frozen columns first, a mark and a
// row-number column, and plain ones.
struct ChooserFixture {
    TDataSet data;
    TDBGrid grid;
    TDialogFilterColumn dialog;
    ChooserFixture()
    {
        for (const char* name : {"PrdCode", "PrdNm", "MARK", "ROWNO", "Spec", "Unit", "Price", "Remark"})
            data.CreateField(QString::fromLatin1(name), ftString, 20);
        data.FieldByName("PrdCode").SetDisplayLabel(QStringLiteral("编码"));
        data.FieldByName("PrdNm").SetDisplayLabel(QStringLiteral("名称"));
        data.FieldByName("Spec").SetDisplayLabel(QStringLiteral("规格"));
        data.FieldByName("Unit").SetDisplayLabel(QStringLiteral("单位"));
        data.FieldByName("Price").SetDisplayLabel(QStringLiteral("单价"));
        data.FieldByName("Remark").SetDisplayLabel(QStringLiteral("备注"));
        data.CreateDataSet();
        grid.SetDataSet(&data);
        column("PrdCode").SetTag(1); // frozen at place 1
        column("PrdNm").SetTag(2);   // frozen at place 2
        column("Remark").SetVisible(false);
    }
    TColumn& column(const char* field) { return *grid.Columns().FindColumnByField(QString::fromLatin1(field)); }
    QStringList entries(QListWidget* list) const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    void select(QListWidget* list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int r : rows) list->item(r)->setSelected(true);
    }
    QStringList visibleOrder() const
    {
        QStringList out;
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i].Visible()) out << grid.Columns()[i].FieldName();
        return out;
    }
};

} // namespace

TEST(ColumnChooser, OffersNoSystemOrFrozenColumnsAndAppliesInListOrder)
{
    ChooserFixture f;
    f.dialog.LoadFromGridEh(f.grid);
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("规格"), QStringLiteral("单位"), QStringLiteral("单价")}));
    EXPECT_EQ(f.entries(f.dialog.lbSelected), QStringList{QStringLiteral("备注")});
    EXPECT_TRUE(f.entries(f.dialog.lbUnVisible).isEmpty());

    // 单价 to the side, 备注 back to the grid, 单位 hidden through the side list.
    f.select(f.dialog.lbUnselect, {2});
    f.dialog.actSelect->trigger();
    f.select(f.dialog.lbSelected, {0});
    f.dialog.actUnselect->trigger();
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("规格"), QStringLiteral("单位"), QStringLiteral("备注")}));
    f.select(f.dialog.lbUnselect, {1});
    f.dialog.actSelect->trigger();
    f.select(f.dialog.lbSelected, {1});
    f.dialog.actVisSelect->trigger();
    EXPECT_EQ(f.entries(f.dialog.lbUnVisible), QStringList{QStringLiteral("单位")});
    // 备注 one place up.
    f.select(f.dialog.lbUnselect, {1});
    f.dialog.actUp->trigger();
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("备注"), QStringLiteral("规格")}));

    f.dialog.ApplyToGridEh(f.grid);
    // The mark first, the row number second, the frozen columns next, then the lists.
    EXPECT_EQ(f.visibleOrder(), (QStringList{"MARK", "ROWNO", "PrdCode", "PrdNm", "Remark", "Spec"}));
    EXPECT_FALSE(f.column("Price").Visible());
    EXPECT_EQ(f.data.FieldByName("Unit").Tag(), -1) << "hidden";
    EXPECT_EQ(f.data.FieldByName("Price").Tag(), 0) << "a side field is not hidden";
}

TEST(ColumnChooser, GroupMembersStandTogetherAndMoveAsOneOutOfTheirGroup)
{
    ChooserFixture f;
    f.dialog.LoadFromGridEh(f.grid);
    TRegiItems groups;
    groups.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("规格价"), QStringLiteral("Spec,Price"), 0}));
    groups.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("单一"), QStringLiteral("Unit,Gone"), 0}));
    f.dialog.SetGroups(&groups, nullptr);
    ASSERT_TRUE(f.dialog.UseGroups());
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("规格"), QStringLiteral("单价"), QStringLiteral("单位")}))
        << "the group's members together; a group with one field of the grid is no group";

    f.select(f.dialog.lbUnselect, {1});
    f.dialog.actUp->trigger();
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("单价"), QStringLiteral("规格"), QStringLiteral("单位")}))
        << "inside its group only the entry moves";
    f.select(f.dialog.lbUnselect, {1});
    f.dialog.actDown->trigger();
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("单位"), QStringLiteral("单价"), QStringLiteral("规格")}))
        << "leaving its group, the whole group moves";

    TRegiItems none;
    TDialogFilterColumn plain;
    plain.LoadFromGridEh(f.grid);
    plain.SetGroups(&none, nullptr);
    EXPECT_FALSE(plain.UseGroups());
}

TEST(ColumnChooser, TheGroupDialogShowsTheTickedGroupsAndPutsTheOthersAside)
{
    ChooserFixture f;
    f.column("Remark").SetVisible(true);
    f.dialog.LoadFromGridEh(f.grid);
    TRegiItems groups;
    groups.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("规格价"), QStringLiteral("Spec,Price"), 0}));
    groups.push_back(std::make_unique<TRegiItem>(TRegiItem{QStringLiteral("单位备注"), QStringLiteral("Unit,Remark"), 0}));
    f.dialog.SetGroups(&groups, nullptr);
    QTimer::singleShot(0, [&] {
        TSetColGroupFrm* groupsDialog = f.dialog.GroupDialog();
        ASSERT_NE(groupsDialog, nullptr);
        EXPECT_EQ(groupsDialog->PreCheckedNames, (QStringList{QStringLiteral("规格价"), QStringLiteral("单位备注")}))
            << "both groups are shown in full";
        for (int i = 0; i < groupsDialog->ListView->count(); ++i)
            groupsDialog->ListView->item(i)->setCheckState(
                groupsDialog->ListView->item(i)->text() == QStringLiteral("规格价") ? Qt::Checked : Qt::Unchecked);
        groupsDialog->btnOK->click();
    });
    f.dialog.SetGruopBtnClick();
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), (QStringList{QStringLiteral("规格"), QStringLiteral("单价")}));
    EXPECT_EQ(f.entries(f.dialog.lbSelected), (QStringList{QStringLiteral("单位"), QStringLiteral("备注")}));
}

TEST(ColumnChooser, DropsMoveEntriesBetweenAndWithinTheListsToTheDropPlace)
{
    ChooserFixture f;
    f.dialog.LoadFromGridEh(f.grid);
    auto& d = f.dialog;
    const auto lists = [&]() -> QString {
        return f.entries(d.lbUnselect).join(',') + " | " + f.entries(d.lbSelected).join(',') + " | " +
               f.entries(d.lbUnVisible).join(',');
    };
    ASSERT_EQ(lists(), QStringLiteral("规格,单位,单价 | 备注 | "));
    struct Step {
        QListWidget* source;
        std::initializer_list<int> rows;
        QListWidget* target;
        int at;
        const char* after;
    };
    const Step steps[] = {
        {d.lbUnselect, {2}, d.lbUnselect, 0, "单价,规格,单位 | 备注 | "},
        {d.lbUnselect, {1}, d.lbSelected, 0, "单价,单位 | 规格,备注 | "},
        {d.lbSelected, {1}, d.lbUnselect, 1, "单价,备注,单位 | 规格 | "},
        {d.lbSelected, {0}, d.lbUnVisible, 0, "单价,备注,单位 |  | 规格"},
        {d.lbUnselect, {0}, d.lbSelected, 1, "备注,单位 | 单价 | 规格"},
        {d.lbUnVisible, {0}, d.lbSelected, 0, "备注,单位 | 规格,单价 | "},
        {d.lbUnselect, {1}, d.lbUnVisible, 0, "备注 | 规格,单价 | 单位"},
        {d.lbUnVisible, {0}, d.lbUnselect, 0, "单位,备注 | 规格,单价 | "},
    };
    for (const Step& step : steps) {
        f.select(step.source, step.rows);
        d.DropOn(step.target, step.source, step.at);
        EXPECT_EQ(lists().toStdString(), std::string(step.after));
    }
}

TEST(ColumnChooser, DoubleClickOnASideEntryAsksWhereItGoes)
{
    ChooserFixture f;
    f.dialog.LoadFromGridEh(f.grid);
    f.select(f.dialog.lbSelected, {0});
    QTimer::singleShot(0, [&] { f.dialog.MovePopup()->findChild<QToolButton*>("SpeedButton14")->click(); });
    emit f.dialog.lbSelected->itemDoubleClicked(f.dialog.lbSelected->item(0));
    EXPECT_EQ(f.entries(f.dialog.lbUnVisible), QStringList{QStringLiteral("备注")}) << "hidden";
    f.select(f.dialog.lbUnVisible, {0});
    f.dialog.actUnVisselect->trigger();
    f.select(f.dialog.lbSelected, {0});
    QTimer::singleShot(0, [&] { f.dialog.MovePopup()->findChild<QToolButton*>("SpeedButton13")->click(); });
    emit f.dialog.lbSelected->itemDoubleClicked(f.dialog.lbSelected->item(0));
    EXPECT_TRUE(f.entries(f.dialog.lbUnselect).contains(QStringLiteral("备注"))) << "back into the grid";
}

TEST(ColumnChooser, FixedFieldsStayAndOkNeedsAShownField)
{
    ChooserFixture f;
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    f.dialog.SetFixedFields(QStringLiteral("unit"));
    f.dialog.LoadFromGridEh(f.grid);
    EXPECT_EQ(f.entries(f.dialog.lbUnselect).first(), QStringLiteral("单位")) << "fixed fields stand first";
    f.select(f.dialog.lbUnselect, {0, 1, 2});
    f.dialog.actSelect->trigger();
    ASSERT_EQ(answers.requests.size(), 1);
    EXPECT_EQ(answers.requests[0].text, QStringLiteral("以下固定字段不能侧显:单位"));
    EXPECT_EQ(f.entries(f.dialog.lbUnselect), QStringList{QStringLiteral("单位")});

    // Everything to the side is refused on OK while a fixed one stays; without it OK is refused.
    TDialogFilterColumn plain;
    plain.LoadFromGridEh(f.grid);
    plain.actSelectAll->trigger();
    EXPECT_TRUE(f.entries(plain.lbUnselect).isEmpty());
    plain.BitBtn1Click();
    ASSERT_EQ(answers.requests.size(), 2);
    EXPECT_EQ(answers.requests[1].text, QStringLiteral("至少有一个显示字段"));
    EXPECT_NE(plain.ModalResult(), mrOk);
}

TEST(Screenshot, ColumnChooser)
{
    ChooserFixture f;
    f.dialog.SetFixedFields(QStringLiteral("Spec"));
    const QStringList kinds{QStringLiteral("Price")};
    f.dialog.LoadFromGridEh(f.grid, &kinds);
    f.dialog.SetUseGroup(true);
    f.select(f.dialog.lbSelected, {0});
    f.dialog.actVisSelect->trigger();
    f.dialog.ShowAsWindow();
    EXPECT_FALSE(QImage(saveScreenshot(&f.dialog, "column_chooser")).isNull());
}
