// The data list box and the dataset record view over in-memory datasets:
// lines and paragraphs built from the records, and the dataset following a
// click without moving when the same record is chosen again.
#include "framework/controls/content/TVQDBListBox.h"
#include "framework/controls/content/TVQDataSetView.h"
#include "platform/db/DataSet.h"

#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Three records whose second code is in lower case and has the only filled Memo, so tests can tell
// key comparison and left-out fields apart. First() leaves the cursor on record 1, the position
// the tests count from.
struct Products {
    TDataSet data;
    Products()
    {
        data.CreateField("Code", ftString, 10);
        data.CreateField("Name", ftString, 40);
        data.CreateField("Memo", ftString, 40);
        data.CreateDataSet();
        data.FieldByName("Code").SetDisplayLabel(QStringLiteral("编码"));
        data.FieldByName("Memo").SetDisplayLabel(QStringLiteral("备注"));
        data.AppendRecord({"A01", "Widget", Variant::null()});
        data.AppendRecord({"a02", "Gadget", "加急"});
        data.AppendRecord({"A03", "Bolt", Variant::null()});
        data.First();
    }
};

} // namespace

TEST(DBListBox, LinesFollowTheTemplateAndClicksMoveTheDataset)
{
    Products p;
    TVQDBListBox list;
    list.Dataset = &p.data;
    list.NoFieldName = "Code";
    // A closed F pair is replaced by the field's value, and a name without a field, Nothing, by no
    // text. The lone closing tag after x has no opening one and stays as typed. Record 1 thus
    // gives "A01 Widget x</F>yWidget", after its line number.
    list.TitleFormat = "<F>Code</F> <F>Name</F><F>Nothing</F> x</F>y<F>Name</F>";
    list.resize(300, 200);
    list.show();
    list.Fill();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("1、A01 Widget x</F>yWidget"));
    EXPECT_EQ(list.Keys(), (QStringList{"A01", "a02", "A03"}));
    EXPECT_EQ(p.data.RecNo(), 1) << "filling comes back to the record";

    list.SelectKey("A02");
    EXPECT_EQ(list.currentRow(), 1) << "keys compare without letter case";
    int scrolls = 0;
    // Connected after SelectKey, so the count holds only moves caused by the two clicks below.
    auto counter = p.data.AfterScroll.connect([&](TDataSet&) { ++scrolls; });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(p.data.FieldByName("Code").AsString(), "A03");
    EXPECT_EQ(scrolls, 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(2)).center());
    EXPECT_EQ(scrolls, 1) << "the same line does not move the dataset";

    // This dataset was never created or opened. Filling from it must clear the three earlier lines
    // instead of leaving them.
    TDataSet closed;
    list.Dataset = &closed;
    list.Fill();
    EXPECT_EQ(list.count(), 0);
}

TEST(DataSetView, RecordsBecomeNumberedParagraphsWithTitles)
{
    Products p;
    TDataSet empty;
    empty.CreateField("X", ftString, 10);
    empty.CreateDataSet();
    TVQDataSetView view;
    view.resize(400, 300);
    view.show();
    view.BeginUpdate();
    // The expected text shows what the last two arguments do: Name appears as a bare value without
    // a title, and Memo is left out, although a02 has one.
    view.AddDataSet(p.data, QStringLiteral("产品"), "Name", "Memo");
    view.AddDataSet(empty, QStringLiteral("空"));
    view.EndUpdate();
    const QString text = view.view()->toPlainText();
    EXPECT_EQ(text, QStringLiteral("【产品】\n    1、编码：A01  Widget\n    2、编码：a02  Gadget\n    3、编码：A03  Bolt\n\n【空】\n    （无记录）"));
    EXPECT_TRUE(view.header()->toPlainText().contains(QStringLiteral("产品")));

    view.view()->SetSpanCount(0);
    EXPECT_EQ(view.view()->SpanCount(), 1) << "0 is ignored";
    // The span count is the number of line breaks between two records, so 3 puts three of them
    // after Widget where the text above had one.
    view.view()->SetSpanCount(3);
    EXPECT_TRUE(view.view()->toPlainText().contains(QStringLiteral("Widget\n\n\n    2、")));
    EXPECT_FALSE(view.view()->toPlainText().endsWith(u'\n')) << "no breaks after the last record";
}

TEST(DataSetView, ClickingAParagraphMovesTheDatasetOnce)
{
    Products p;
    TVQDataSetView view;
    view.resize(400, 300);
    view.show();
    int changes = 0;
    // Set before the dataset is added and zeroed afterwards, so that calls made while the view is
    // built do not count as clicks.
    view.view()->OnDataSetRowChange = [&](TDataSet*, TBookmark, int) { ++changes; };
    view.AddDataSet(p.data);
    int scrolls = 0;
    auto counter = p.data.AfterScroll.connect([&](TDataSet&) { ++scrolls; });
    changes = 0;
    auto* text = view.view();
    const auto& rows = text->Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Turns a position in the document into a point in the viewport. The two pixels to the right
    // move the click off the caret's edge and onto the character.
    auto clickAt = [&](int position) {
        QTextCursor c(text->document());
        c.setPosition(position);
        const QRect r = text->cursorRect(c);
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, r.center() + QPoint(2, 0));
    };
    clickAt(rows[2].ContentStart + 3);
    EXPECT_EQ(p.data.FieldByName("Code").AsString(), "A03");
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(changes, 1);
    // Another character of the same paragraph: what is compared is the record, not the text
    // position clicked.
    clickAt(rows[2].ContentStart + 5);
    EXPECT_EQ(scrolls, 1) << "the same record again moves nothing";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(text->BandStart(), rows[2].LineStart);

    // The dataset moving moves the band.
    p.data.First();
    EXPECT_EQ(text->BandStart(), rows[0].LineStart);
}

TEST(DataSetView, RebuildingLeavesARowBeingEditedAlone)
{
    Products p;
    TVQDataSetView view;
    view.AddDataSet(p.data);
    // Record 2 has an unposted change while the view reads the records again. State, record number
    // and pending value are all checked, because a rebuild that moved the cursor carelessly could
    // lose each of them.
    p.data.SetRecNo(2);
    p.data.Edit();
    p.data.FieldByName("Name").SetAsString("Changed");
    view.view()->Rebuild();
    EXPECT_EQ(p.data.State(), dsEdit) << "the edit is not posted by the view";
    EXPECT_EQ(p.data.RecNo(), 2);
    EXPECT_EQ(p.data.FieldByName("Name").AsString(), "Changed");
    p.data.Post();
    EXPECT_TRUE(view.view()->toPlainText().contains("Changed")) << "a post rebuilds";
}

TEST(DataSetView, AFilterChangeRefreshesTheView)
{
    Products p;
    TVQDataSetView view;
    view.AddDataSet(p.data);
    // Nothing is called on the view after this, so it has to refresh from the dataset's own
    // notifications. One of the three records passes the filter.
    p.data.SetFilter("Code = 'A01'");
    p.data.SetFiltered(true);
    EXPECT_FALSE(view.view()->toPlainText().contains("Gadget"));
    EXPECT_EQ(view.view()->Rows().size(), 1u);
}
