/*
 * Checks which dataset fields the quick-filter dialog offers and which it hands back as chosen. A
 * grid bound to an in-memory dataset is loaded with a comma-separated text of chosen names. Both
 * list boxes are then compared as plain strings, and the choice is read back through
 * GetChosenFields. AllowFields and the excluded names are set before loading, because the load
 * fills the lists.
 */
#include "framework/dialogs/TDialogFilterDataSet.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace orvia;

namespace {
struct FilterFixture {
    TDataSet data;
    TDBGrid grid;
    TDialogFilterDataSet dialog;
    FilterFixture()
    {
        // ROWNO is included so that the tests can show it is never offered, although no exclusion
        // text names it.
        for (const char* name : {"ROWNO", "BlNo", "CustName", "BlDate", "Remark"})
            data.CreateField(QString::fromLatin1(name), ftString, 20);
        data.CreateDataSet();
        grid.SetDataSet(&data);
    }
    static QStringList entries(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
};
} // namespace

TEST(FilterFieldDialog, ChosenFieldsInOrderUpperCaseAndMissingOnesDropped)
{
    FilterFixture f;
    // Names match whatever their case, and Gone has no field, so two of the three survive in the
    // order of the text.
    f.dialog.LoadFromGridEh(f.grid, QStringLiteral("custname,Gone,BLNO"));
    EXPECT_TRUE(FilterFixture::entries(f.dialog.lbUnselect).isEmpty()) << "without AllowFields only the chosen";
    EXPECT_EQ(f.dialog.GetChosenFields(), QStringLiteral("CUSTNAME,BLNO"));

    f.dialog.AllowFields = true;
    f.dialog.SetExcludedFields(QStringLiteral("remark"));
    f.dialog.LoadFromGridEh(f.grid, QStringLiteral("CustName"));
    EXPECT_EQ(FilterFixture::entries(f.dialog.lbUnselect), (QStringList{"BlNo", "BlDate"}));
    // Row 1 is BlDate. Moving it above BlNo first shows that actSelectAll appends the remaining
    // entries in their displayed order, behind CUSTNAME.
    f.dialog.lbUnselect->item(1)->setSelected(true);
    f.dialog.actUp->trigger();
    EXPECT_EQ(FilterFixture::entries(f.dialog.lbUnselect), (QStringList{"BlDate", "BlNo"}));
    f.dialog.actSelectAll->trigger();
    EXPECT_EQ(f.dialog.GetChosenFields(), QStringLiteral("CUSTNAME,BLDATE,BLNO"));
}

// A field shown or typed through a text handler is not offered to the quick
// filter, the bill's state name excepted.
TEST(FilterFieldDialog, FieldsWithTextHandlersAreNotOfferedButTheStateName)
{
    TDataSet data;
    for (const char* name : {"BlNo", "CustName", "BlProcStateName", "Remark"}) data.CreateField(QString::fromLatin1(name), ftString, 20);
    data.CreateDataSet();
    auto shown = data.FieldByName("CustName").OnGetText.connect([](TField&, QString& text, bool) { text = "客户"; });
    auto state = data.FieldByName("BlProcStateName").OnGetText.connect([](TField&, QString& text, bool) { text = "已审核"; });
    auto typed = data.FieldByName("Remark").OnSetText.connect([](TField&, const QString&) {});
    TDBGrid grid;
    grid.SetDataSet(&data);
    TDialogFilterDataSet dialog;
    dialog.AllowFields = true;
    dialog.LoadFromGridEh(grid, QString());
    // Remark has only a set handler and is still left out, so either kind of handler is enough.
    EXPECT_EQ(FilterFixture::entries(dialog.lbUnselect), (QStringList{"BlNo", "BlProcStateName"}));
}
