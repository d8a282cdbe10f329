/*
 * Drives the list-field dialog through its actions, check boxes and buttons, and reads the result
 * from its two list boxes. The fixture fills a model and loads it into the dialog, which works on
 * its own copy. Moves, filters and group information therefore show in the dialog's lists and in
 * SelectItems(), not in the caller's model.
 */
#include "framework/dialogs/TdlgSetListField.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

struct ListFieldFixture {
    TSelectItems model;
    TdlgSetListField dialog;
    explicit ListFieldFixture(std::initializer_list<std::pair<const char*, bool>> fields)
    {
        for (const auto& [name, chosen] : fields) {
            TSelectItem& item = model.Add();
            item.FieldName = QString::fromLatin1(name);
            item.Caption = item.FieldName;
            // Level 0 for names starting with Sum gives the level filter something to tell apart;
            // every other field gets Level 1.
            item.Level = item.FieldName.startsWith(u"Sum") ? 0 : 1;
            item.SetSelected(chosen);
        }
        dialog.LoadItems(model);
    }
    static QStringList entries(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Replaces the current selection, so each call leaves exactly the given rows selected. The
    // rows must exist in the list as it is now displayed.
    static void select(QListWidget* list, std::initializer_list<int> rows)
    {
        list->clearSelection();
        for (int r : rows) list->item(r)->setSelected(true);
    }
};

} // namespace

TEST(SetListField, MovesWorkOnACopyAndUpClosesTheSelectionIntoABlock)
{
    ListFieldFixture f({{"A", true}, {"B", true}, {"C", true}, {"D", true}, {"SumQty", false}, {"E", false}});
    EXPECT_EQ(ListFieldFixture::entries(f.dialog.lbSelected), (QStringList{"A", "B", "C", "D"}));
    // Row 0 of the unselected list is SumQty, which joins the end of the selected list.
    f.select(f.dialog.lbUnselect, {0});
    f.dialog.actRight->trigger();
    EXPECT_EQ(ListFieldFixture::entries(f.dialog.lbSelected), (QStringList{"A", "B", "C", "D", "SumQty"}));
    EXPECT_EQ(f.model.SelectedItems().size(), 4u) << "the caller's model is untouched";

    f.select(f.dialog.lbSelected, {0});
    EXPECT_FALSE(f.dialog.actUp->isEnabled()) << "the first entry is selected";
    // B and D with a gap between them move up together as one block.
    f.select(f.dialog.lbSelected, {1, 3});
    ASSERT_TRUE(f.dialog.actUp->isEnabled());
    f.dialog.actUp->trigger();
    EXPECT_EQ(ListFieldFixture::entries(f.dialog.lbSelected), (QStringList{"B", "D", "A", "C", "SumQty"}));

    // The filters act as one choice; unchecking the checked one checks "全部字段".
    f.dialog.VQ_GroupBox1->click();
    // This filter keeps Level 0 items only, and SumQty is the only one.
    EXPECT_EQ(ListFieldFixture::entries(f.dialog.lbSelected), QStringList{"SumQty"});
    f.dialog.VQ_GroupBox1->click();
    EXPECT_TRUE(f.dialog.VQ_GroupBox0->isChecked());
    f.dialog.VQ_GroupBox3->click();
    EXPECT_TRUE(ListFieldFixture::entries(f.dialog.lbSelected).isEmpty()) << "no group information";
    EXPECT_TRUE(ListFieldFixture::entries(f.dialog.lbUnselect).isEmpty());
}

TEST(SetListField, FieldsOfAGroupStandTogetherAndAOneFieldGroupIsNone)
{
    ListFieldFixture f({{"A", true}, {"Price", true}, {"B", true}, {"Tax", true}, {"C", false}});
    TDataSet data;
    for (const char* name : {"A", "Price", "B", "Tax", "C", "Gone"}) data.CreateField(QString::fromLatin1(name), ftString, 10);
    // Gone is hidden in the dataset and has no item in the model, which leaves C as the only
    // usable field of its group.
    data.FieldByName("Gone").SetVisible(false);
    data.CreateDataSet();
    f.dialog.SetGroupInfo(&data, {{QStringLiteral("金额"), QStringLiteral("Price,Tax")},
                                   {QStringLiteral("单列"), QStringLiteral("C,Gone")}});
    // Tax is pulled up behind Price, the first field of its group, and B moves back one place.
    EXPECT_EQ(ListFieldFixture::entries(f.dialog.lbSelected), (QStringList{"A", "Price", "Tax", "B"}));
    EXPECT_EQ(f.dialog.SelectItems().Find("C")->GroupName, QString()) << "its other field is not shown";
    EXPECT_EQ(f.dialog.SelectItems().Find("Tax")->GroupName, QStringLiteral("金额"));

    bool told = false;
    f.dialog.OnBack = [&] { told = true; };
    // BtnUp leaves the dialog backwards, unlike actUp, which moves entries. The modal result is
    // the same mrCancel as for a cancelled dialog, so a caller has to ask WentBack() to tell that
    // the user stepped back.
    f.dialog.BtnUp->click();
    EXPECT_TRUE(told);
    EXPECT_TRUE(f.dialog.WentBack());
    EXPECT_EQ(f.dialog.ModalResult(), mrCancel);
}
