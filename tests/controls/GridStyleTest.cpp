/*
 * Tests the panel that CreateGridStyle puts around a grid, whose side box lists the hidden columns
 * of the current record. A fixture builds a form with a grid, three records and several hidden
 * columns; the tests then move through the records, resize the splitter or press the buttons, and
 * compare the text, width and toggle state. After a move the box refreshes with a delay, so a test
 * must wait for it or call ShowRecord itself.
 */
#include "framework/controls/TGridStyle.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFontMetrics>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A product list whose grid shows code and name and keeps the rest hidden.
struct SideBoxFixture {
    QWidget form;
    TDataSet data;
    // The form owns the grid and the panel as its child widgets; these pointers only give the
    // tests access to them.
    TDBGrid* grid;
    TGridStyle* style;
    SideBoxFixture()
    {
        data.CreateField("PrdCode", ftString, 20).SetDisplayLabel(QStringLiteral("编码"));
        data.CreateField("PrdNm", ftString, 40).SetDisplayLabel(QStringLiteral("名称"));
        data.CreateField("Spec", ftString, 40).SetDisplayLabel(QStringLiteral("规格"));
        data.CreateField("Remark", ftMemo).SetDisplayLabel(QStringLiteral("备注说明"));
        data.CreateField("StopUseState", ftBoolean).SetDisplayLabel(QStringLiteral("状态"));
        data.CreateField("Inner", ftString, 10); // no label of its own: never shown
        data.CreateField("ROWNO", ftInteger).SetDisplayLabel(QStringLiteral("行号"));
        data.CreateDataSet();
        // The records are chosen for the box: the first has a value in all fields, the second has
        // null in Spec, Remark and StopUseState, and the third lacks only the remark. Inner and
        // ROWNO are filled throughout, yet the second record must count as empty, so neither of
        // them may add a line.
        data.AppendRecord({"A01", QStringLiteral("螺丝"), QStringLiteral("M6"), QStringLiteral("第一行\n第二行"), true, "x", 1});
        data.AppendRecord({"A02", QStringLiteral("螺母"), Variant::null(), Variant::null(), Variant::null(), "y", 2});
        data.AppendRecord({"A03", QStringLiteral("垫片"), QStringLiteral("Φ8"), Variant::null(), false, "z", 3});
        auto* layout = new QVBoxLayout(&form);
        grid = new TDBGrid;
        grid->setObjectName("DBGridEh1");
        layout->addWidget(grid);
        grid->SetDataSet(&data);
        for (const char* hidden : {"Spec", "Remark", "StopUseState", "Inner", "ROWNO"})
            grid->Columns().FindColumnByField(QString::fromLatin1(hidden))->SetVisible(false);
        form.resize(700, 300);
        form.show();
        // The grid is already in the layout and its columns are hidden, which gives the panel a
        // place to take and the box something to list. ShowRecord then fills the box without
        // waiting for the delayed refresh.
        style = CreateGridStyle(grid);
        data.First();
        style->ShowRecord();
    }
    // Goes to a record counted from 1, so go(3) is First and two Next calls. The refresh must
    // still be pending right after the moves; the wait then lets the event loop run until it is
    // done, for 5 seconds at the most.
    void go(int recNo)
    {
        data.First();
        for (int i = 1; i < recNo; ++i) data.Next();
        // The box refreshes once the moves have settled for 10 ms.
        EXPECT_TRUE(style->RefreshPending());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !style->RefreshPending(); }, 5000));
    }
};

} // namespace

TEST(GridSideBox, TakesTheGridsPlaceAndIsFoundByGrid)
{
    SideBoxFixture f;
    EXPECT_EQ(GetGridStyleList().FindByGrid(f.grid), f.style);
    EXPECT_EQ(CreateGridStyle(f.grid), f.style) << "one panel per grid";
    EXPECT_EQ(f.style->parentWidget(), &f.form);
    // indexOf gives -1 for a widget that is not an item of the layout, so this shows that the
    // panel itself took the place. The grid now lies deeper, but a search by name from the form
    // still finds it.
    EXPECT_GE(f.form.layout()->indexOf(f.style), 0);
    EXPECT_EQ(f.form.findChild<TDBGrid*>("DBGridEh1"), f.grid);
    f.grid->hide();
    EXPECT_FALSE(f.style->isVisible()) << "the panel follows the grid";
    f.grid->show();
    EXPECT_TRUE(f.style->isVisible());
}

// In a splitter the panel takes the grid's own slot, not the last one.
TEST(GridSideBox, TakesTheGridsSlotInASplitter)
{
    QSplitter split;
    auto* grid = new TDBGrid;
    grid->setObjectName(QStringLiteral("gridLeft"));
    auto* right = new QWidget;
    split.addWidget(grid);
    split.addWidget(right);
    TGridStyle* style = CreateGridStyle(grid);
    ASSERT_TRUE(style);
    EXPECT_EQ(split.indexOf(style), 0);
    EXPECT_EQ(split.indexOf(right), 1);
    // Still two widgets: the panel replaced the grid in the splitter instead of being added to it.
    EXPECT_EQ(split.count(), 2);
}

TEST(GridSideBox, LinesOfTheHiddenColumnsFollowTheRecord)
{
    SideBoxFixture f;
    // Three fields make five lines. The remark contains a line break, so its label stands alone
    // and its two lines follow below. The widest label has four characters, so 规格 with two gets
    // two full-width spaces in front.
    const QStringList lines = f.style->Text().split(QStringLiteral("\n"));
    ASSERT_EQ(lines.size(), 5) << f.style->Text().toStdString();
    // Labels end aligned on the colon, padded with full-width spaces.
    EXPECT_EQ(lines[0], QStringLiteral("　　规格：M6"));
    EXPECT_EQ(lines[1], QStringLiteral("备注说明："));
    EXPECT_EQ(lines[2], QStringLiteral("第一行"));
    EXPECT_EQ(lines[3], QStringLiteral("第二行"));
    EXPECT_EQ(lines[4], QStringLiteral("　　状态：启用"));
    EXPECT_TRUE(f.style->HasContent());
    EXPECT_TRUE(f.style->IsOpen());
    EXPECT_EQ(f.style->SideBoxWidth(), 200) << "the first opening";
    f.go(3);
    // The third record has no remark, so that label no longer counts for the width, and the two
    // remaining labels need no padding.
    EXPECT_EQ(f.style->Text(), QStringLiteral("规格：Φ8\n状态：停用")) << "padded to this record's widest label";
}

TEST(GridSideBox, CollapsesOnAnEmptyRecordAndReopensAtItsWidth)
{
    SideBoxFixture f;
    QList<int> s = f.style->findChild<QSplitter*>("SideBoxSplitter")->sizes();
    // The two sizes add up to the old total, so the splitter does not rescale them and the box
    // gets exactly 260.
    f.style->findChild<QSplitter*>("SideBoxSplitter")->setSizes({s[0] + s[1] - 260, 260});
    f.go(2);
    EXPECT_FALSE(f.style->HasContent());
    // An empty record leaves the box one pixel wide instead of hiding it, and the toggle changes
    // to state 1. The width of 260 must survive this for the next record with content.
    EXPECT_EQ(f.style->SideBoxWidth(), 1);
    EXPECT_EQ(f.style->ToggleState(), 1);
    f.go(1);
    EXPECT_TRUE(f.style->IsOpen());
    EXPECT_EQ(f.style->SideBoxWidth(), 260);
    EXPECT_EQ(f.style->ToggleState(), 0);

    // A box made narrower than the first 200 keeps its narrower width too.
    s = f.style->findChild<QSplitter*>("SideBoxSplitter")->sizes();
    f.style->findChild<QSplitter*>("SideBoxSplitter")->setSizes({s[0] + s[1] - 150, 150});
    // setSizes does not send splitterMoved, so the signal is sent by hand to stand for a user's
    // drag.
    emit f.style->findChild<QSplitter*>("SideBoxSplitter")->splitterMoved(0, 1);
    f.go(2);
    f.go(1);
    EXPECT_EQ(f.style->SideBoxWidth(), 150);

    // Hidden by the user, shown again by the toggle at the same width.
    f.style->ToggleButton()->click();
    EXPECT_FALSE(f.style->SideBox()->isVisible());
    EXPECT_EQ(f.style->ToggleState(), 1);
    f.style->ToggleButton()->click();
    EXPECT_EQ(f.style->SideBoxWidth(), 150);

    // Disabled, the box stays hidden.
    f.style->SetSideBoxEnabled(false);
    EXPECT_FALSE(f.style->SideBox()->isVisible());
}

TEST(GridSideBox, FieldsButtonAndHiddenFields)
{
    SideBoxFixture f;
    TDBGrid* asked = nullptr;
    // The handler is registered for the whole form and is told which grid's button was pressed.
    GetGridStyleList().SetFieldsHandlers(&f.form, [&](TDBGrid* g) { asked = g; });
    f.style->FieldsButton()->click();
    EXPECT_EQ(asked, f.grid);
    // Setting the list is followed by ShowRecord, after which the column is gone from the grid and
    // its value appears in the box.
    f.style->HiddenFields = QStringLiteral("PrdNm");
    f.style->ShowRecord();
    EXPECT_FALSE(f.grid->Columns().FindColumnByField("PrdNm")->Visible());
    EXPECT_TRUE(f.style->Text().contains(QStringLiteral("名称：螺丝")));
}

TEST(GridSideBox, ValueTexts)
{
    TDataSet data;
    data.CreateField("StopUseState", ftBoolean).SetDisplayLabel(QStringLiteral("是否停用"));
    data.CreateField("Start1State", ftBoolean).SetDisplayLabel(QStringLiteral("启用"));
    data.CreateField("Taxed", ftBoolean).SetDisplayLabel(QStringLiteral("含税"));
    data.CreateDataSet();
    data.AppendRecord({true, false, true});
    // The wording depends on the label as well as the field: StopUseState with true reads 是 under
    // this label, but 启用 under 状态 in the fixture.
    EXPECT_EQ(TGridStyle::FieldText(data.FieldByName("StopUseState")), QStringLiteral("是"));
    EXPECT_EQ(TGridStyle::FieldText(data.FieldByName("Start1State")), QStringLiteral("停用"));
    EXPECT_EQ(TGridStyle::FieldText(data.FieldByName("Taxed")), QStringLiteral("是"));
}
