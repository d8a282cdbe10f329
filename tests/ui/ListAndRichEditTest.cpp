/*
 * Checks a list view filled from a dataset and a context menu built for a QTextEdit. The list
 * copies the records when SetDataSource is called, so its rows are a snapshot and not a live view.
 * The menu is built afresh by each BuildMenu call and so shows the edit's actions and read-only
 * state of that moment.
 */
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBListView.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/style/TRichEditStyle.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace orvia;

TEST(DBListView, OneColumnPerVisibleFieldAndOneRowPerRecord)
{
    TDataSet data;
    data.CreateField("No", ftString, 4).SetDisplayLabel(QStringLiteral("编号"));
    data.CreateField("Name", ftString, 20).SetDisplayLabel(QStringLiteral("名称"));
    // A hidden field still takes its place in AppendRecord, but gets no column, so Qty is column 2
    // of the list and not 3.
    data.CreateField("Inner", ftString, 10).SetVisible(false);
    data.CreateField("Qty", ftInteger).SetDisplayLabel(QStringLiteral("数量"));
    data.CreateDataSet();
    data.AppendRecord({"01", QStringLiteral("螺丝"), "x", 5});
    data.AppendRecord({"02", QStringLiteral("螺母"), "y", 7});
    TDataSource source;
    source.setDataSet(&data);
    TDBListView list;
    list.SetDataSource(&source);
    EXPECT_EQ(list.FieldNames(), (QStringList{"No", "Name", "Qty"}));
    EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("名称"));
    EXPECT_EQ(list.columnWidth(0), 60) << "4 x 6 is less than 60";
    // Six pixels per character of field size: 20 x 6 = 120, above the minimum of 60.
    EXPECT_EQ(list.columnWidth(1), 120);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("螺母"));
    EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(list.topLevelItem(0)->textAlignment(2) & Qt::AlignRight);
    // Filling the list walks the dataset's own cursor and doesn't put it back on the first record.
    EXPECT_TRUE(data.Eof() || data.RecNo() == 2) << "left on the last record";

    // A closed dataset empties the list; opening it later does not fill it.
    TDataSource closedSource;
    TDataSet closed;
    // Defining a field doesn't open the dataset; that takes CreateDataSet, called further down.
    closed.CreateField("No", ftString, 4);
    closedSource.setDataSet(&closed);
    list.SetDataSource(&closedSource);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    closed.CreateDataSet();
    closed.AppendRecord({"01"});
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // The list was declared before closedSource and outlives it, so it is detached here while the
    // source still exists.
    list.SetDataSource(nullptr);
    EXPECT_EQ(list.columnCount(), 0);
}

TEST(RichEditStyle, MenuFollowsTheFormsItemsAndTheReadOnlyState)
{
    QTextEdit edit;
    auto* own = new QAction(QStringLiteral("插入日期"), &edit);
    edit.addAction(own);
    TCustomRichEditStyle* style = CreateRichEditStyle(&edit);
    // A second call returns the style the edit already has, so no second one is attached.
    EXPECT_EQ(CreateRichEditStyle(&edit), style);
    auto visibleTexts = [&] {
        std::unique_ptr<QMenu> menu(style->BuildMenu(nullptr));
        QStringList out;
        // Hidden actions are skipped, because the menu may hold items that don't apply now; a
        // separator is written as "-".
        for (QAction* a : menu->actions())
            if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    EXPECT_EQ(visibleTexts(), (QStringList{QStringLiteral("插入日期"), "-", QStringLiteral("全选"), QStringLiteral("剪切"),
                                           QStringLiteral("复制"), QStringLiteral("粘贴")}));
    edit.setReadOnly(true);
    EXPECT_EQ(visibleTexts(),
              (QStringList{QStringLiteral("插入日期"), "-", QStringLiteral("全选"), QStringLiteral("复制")}));
    // The items run on the control.
    edit.setPlainText(QStringLiteral("备注"));
    std::unique_ptr<QMenu> menu(style->BuildMenu(nullptr));
    // The item is found by object name, which doesn't depend on the caption's language. The edit
    // is still read-only here, and selecting works all the same.
    for (QAction* a : menu->actions())
        if (a->objectName() == u"miSelectAll") a->trigger();
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("备注"));
}
