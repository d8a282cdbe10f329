// The views whose layouts are kept per operator in the account set: the
// show-mode control (configuration, block and list layouts) and the card
// view, over a real account set on both backends, with their pages and
// clicks keeping the dataset, the blocks and the list on one record.
#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/controls/content/TChartCell.h"
#include "framework/controls/content/TDataGrid.h"
#include "framework/controls/content/TTDA022Form.h"
#include "framework/controls/content/TVQAreaPanel.h"
#include "framework/controls/content/TVQDBListBox.h"
#include "framework/controls/content/TVQDBShowModeControl.h"
#include "framework/controls/content/TVQLayoutDesignForm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Gives each test a freshly installed account set and a connection through the data server. Rows
// are prepared with direct statements, while the controls read and write through conn.
class StoredLayoutsTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        conn = connect(Path::Remote);
    }
    void TearDown() override
    {
        // The connection goes before the base class takes down what it was opened on.
        conn.reset();
        AdoTest::TearDown();
    }
    // Ten projects P01..P10 of three kinds, read through the data server.
    std::unique_ptr<TADODataSet> projects()
    {
        direct("CREATE TABLE TProject (PrjNo VARCHAR(10), PrjName VARCHAR(40), Kind VARCHAR(10), KindName VARCHAR(20))");
        QStringList values;
        // The number is padded to two digits, so the keys sort as text in record order. The
        // remainder by 3 spreads the kinds: K1 gets P01, P04, P07 and P10, while K2 and K0 get
        // three projects each.
        for (int i = 1; i <= 10; ++i)
            values << QStringLiteral("('P%1', '项目%2', 'K%3', '类别%3')").arg(i, 2, 10, QChar(u'0')).arg(i).arg(i % 3);
        direct("INSERT INTO TProject VALUES " + values.join(", "));
        auto rows = dataSet(*conn, "select PrjNo, PrjName, Kind, KindName from TProject order by PrjNo");
        rows->Open();
        return rows;
    }
    // The form mark and control identifier are the same for all controls here, so the handler
    // alone decides whose stored row a control finds.
    void configure(TVQDBShowModeControl& control, const QString& handler)
    {
        control.Connection = conn.get();
        control.HandlerNo = handler;
        control.VQFormsMark = "TPJ001";
        control.VQControlIdentifier = "ShowMode";
    }
    // A shown control of operator 7 over the rows, in that mode, configured.
    TVQDBShowModeControl* showControl(QWidget& window, TDataSet& rows, int height, TVQShowModeType mode)
    {
        window.resize(640, height);
        auto* control = new TVQDBShowModeControl(&window);
        control->resize(640, height);
        configure(*control, "7");
        control->SetVQDataset(&rows);
        control->SetVQShowModeType(mode);
        window.show();
        control->Configure();
        return control;
    }
    // An empty handler makes the default row, used by operators without a row of their own. The
    // type tells the rows apart: 20 is the configuration, 21 the list layout and 22 the block
    // layout.
    void settingsRow(const QString& handler, int type, const QString& text)
    {
        direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, FormsMark, TableMark, IndividuationText, IndividuationType) "
                              "VALUES ('%1', 'TPJ001', 'ShowMode', '%2', %3)").arg(handler, text).arg(type));
    }
    std::unique_ptr<TADOConnection> conn;
};

// Tests the hidden flag instead of real visibility, so the count does not depend on the window
// being on screen. The root cell is no block and is left out.
int visibleBlocks(TVQAreaPanel& panel)
{
    int n = 0;
    for (TChartCell* c : panel.grid()->Cells())
        if (c != panel.grid()->RootCell && !c->isHidden())
            ++n;
    return n;
}

TEST_P(StoredLayoutsTest, TenRecordsInThreeByThreeBlocksMakeTwoPagesAndAllViewsFollowOneRecord)
{
    auto rows = projects();
    // NO names the key field and FNO the field that class blocks group by. TILTE is the spelling
    // the stored text uses; the caption checked below proves that it is read under that name.
    settingsRow("", 20, "<NO>PrjNo</NO><TILTE><F>PrjNo</F> <F>PrjName</F></TILTE><CONTENT>类别：<F>KindName</F></CONTENT>"
                        "<CLASSFIELD><FNO>Kind</FNO><FNA>KindName</FNA></CLASSFIELD>");
    QWidget window;
    TVQDBShowModeControl* control = showControl(window, *rows, 700, VQsmtArea);
    EXPECT_EQ(control->KeyField, "PrjNo");
    // Three by three blocks hold nine records, so ten records need a second page with one block on
    // it.
    EXPECT_EQ(control->BlockRows * control->BlockCols, 9) << "the default layout";
    EXPECT_EQ(control->PageCount, 2);
    EXPECT_EQ(control->CurrentPage, 1);
    TVQAreaPanel& blocks = *control->recordPanel();
    EXPECT_EQ(visibleBlocks(blocks), 9);
    EXPECT_EQ(blocks.blockAt(1)->Caption(), QStringLiteral("P01 项目1"));
    EXPECT_TRUE(control->pagingBar()->findChild<QWidget*>("PanelPageOperate")->isVisibleTo(control));

    // The bar's parts are looked up by object name here and below, so renaming one makes findChild
    // return null.
    control->pagingBar()->findChild<QToolButton*>("FSBtnNext")->click();
    EXPECT_EQ(control->CurrentPage, 2);
    EXPECT_EQ(visibleBlocks(blocks), 1) << "page 2 holds the tenth record alone";
    EXPECT_EQ(blocks.blockAt(1)->Key, "P10");
    EXPECT_EQ(control->pagingBar()->findChild<QLabel*>("LabelPageNum")->text(), QStringLiteral(" 2 / 2  页 "));
    EXPECT_FALSE(control->pagingBar()->findChild<QToolButton*>("FSBtnNext")->isEnabled());
    (void)saveScreenshot(&window, "content_show_mode_blocks");

    // A click on a block moves the dataset and the list, once.
    control->FirstPage();
    // Counted from after the return to page 1, so that only the click on the block is measured.
    int scrolls = 0;
    auto counter = rows->AfterScroll.connect([&](TDataSet&) { ++scrolls; });
    // Blocks are numbered from 1 within the page, so block 5 of page 1 is the fifth record, P05.
    blocks.grid()->CellClick(blocks.blockAt(5));
    EXPECT_EQ(rows->FieldByName("PrjNo").AsString(), "P05");
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(control->SelectedKey, "P05");
    // The selection has to survive the change of mode: the list finds P05 although the click was
    // made on a block. Its lines use the same title template as the block captions, with a number
    // in front.
    control->SetVQShowModeType(VQsmtList);
    EXPECT_EQ(control->listBox()->GetSelectedKey(), "P05") << "the list shows the same record";
    EXPECT_EQ(control->listBox()->item(0)->text(), QStringLiteral("1、P01 项目1"));
    EXPECT_TRUE(control->pagingBar()->isVisibleTo(control)) << "the list keeps the layout button";
    EXPECT_FALSE(control->pagingBar()->findChild<QWidget*>("PanelPageOperate")->isVisibleTo(control));
    (void)saveScreenshot(&window, "content_show_mode_list");

    // Class blocks: one block per kind, listing its projects.
    control->SetVQShowModeType(VQsmtClassArea);
    EXPECT_EQ(control->ClassField, "Kind");
    EXPECT_EQ(control->ClassTotal, 3);
    TVQAreaPanel& classes = *control->classPanel();
    ASSERT_NE(classes.blockAt(1), nullptr);
    // Class blocks follow the order of the kinds K0, K1, K2, so the second block is K1, the one
    // with four projects.
    EXPECT_EQ(classes.blockAt(1)->Caption(), QStringLiteral("类别0"));
    EXPECT_EQ(classes.blockAt(2)->ItemCount(), 4) << "P01 P04 P07 P10";
    (void)saveScreenshot(&window, "content_show_mode_classes");

    control->SetVQShowModeType(VQsmtGrid);
    EXPECT_FALSE(control->pagingBar()->isVisibleTo(control)) << "no bar in grid mode";
}

TEST_P(StoredLayoutsTest, AnOperatorsBlockLayoutIsHisAlone)
{
    auto rows = projects();
    // A default row with one part that is no number: RowNum is taken as 2, while ColNum keeps the
    // 3 the control had.
    settingsRow("", 22, "<RowNum>2</RowNum><ColNum>x</ColNum><SP>1</SP><RowHeightFit>0</RowHeightFit><RowHeight>6</RowHeight>");
    TVQDBShowModeControl first;
    configure(first, "7");
    first.LoadLayout(22);
    EXPECT_EQ(first.BlockRows, 2) << "the default row";
    EXPECT_EQ(first.BlockCols, 3) << "a letter keeps the column count";

    first.SetVQDataset(rows.get());
    first.SetVQShowModeType(VQsmtArea);
    // Queued before ShowLayoutDialog because that call does not return until the dialog closes;
    // the timer fires inside the dialog's own event loop. The assertion leaves only the lambda,
    // not the test.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TVQLayoutDesignForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("RowNumEdit")->setText("4");
        dialog->findChild<QLineEdit*>("ColNumEdit")->setText("5");
        dialog->findChild<QPushButton*>("BtnOK")->click();
    });
    first.ShowLayoutDialog();
    EXPECT_EQ(first.BlockRows, 4);
    // The page size follows the new layout at once: 4 rows by 5 columns.
    EXPECT_EQ(first.PageSize, 20);

    // A new control with the same keys can know 4 by 5 only from the database, which shows that
    // closing the dialog with OK saved the layout.
    TVQDBShowModeControl again;
    configure(again, "7");
    again.LoadLayout(22);
    EXPECT_EQ(again.BlockRows, 4) << "kept for the operator";
    EXPECT_EQ(again.BlockCols, 5);
    TVQDBShowModeControl other;
    configure(other, "8");
    other.LoadLayout(22);
    EXPECT_EQ(other.BlockRows, 2) << "another operator still sees the default row";
    // Saving for operator 7 added a row of his own. The default row is still single and its text
    // unchanged, down to the part that is no number.
    EXPECT_EQ(scalar("select count(*) from TAS068 where HandlerNo = '' and IndividuationType = 22").toInt(), 1);
    EXPECT_EQ(scalar("select IndividuationText from TAS068 where HandlerNo = '' and IndividuationType = 22").toString(),
              "<RowNum>2</RowNum><ColNum>x</ColNum><SP>1</SP><RowHeightFit>0</RowHeightFit><RowHeight>6</RowHeight>")
        << "the default row is never written";

    // The list layout is a row of its own.
    first.ListCols = 3;
    // Operator 8 has neither a list row of his own nor a default one to fall back on, so he keeps
    // the single column, while operator 7 reads back 3.
    first.SaveLayout(21);
    other.LoadLayout(21);
    EXPECT_EQ(other.ListCols, 1);
    again.LoadLayout(21);
    EXPECT_EQ(again.ListCols, 3);
}

TEST_P(StoredLayoutsTest, CardsPageThroughTheRecordsAndKeepTheColourPerOperator)
{
    auto rows = projects();
    // The parts between slashes are read by position: rows, columns and lines per row come first,
    // and the colour is fifth. Operator 7 has three rows to show what saving does to his other
    // types, and operator 8 has one that must stay as it is.
    direct("INSERT INTO TDA022 (UserNo, TypeNo, TypeMessage) VALUES ('7', 'TAX040_Browse', '3/2/4/0.5/15852252/'), "
           "('7', 'Other', '12/abc/8/0.5/255/'), ('7', 'Blank', ''), ('8', 'TAX040_Browse', '1/1/1/1/1/')");
    QWidget window;
    window.resize(600, 500);
    auto* cards = new TTDA022Form(&window);
    cards->resize(600, 500);
    cards->Connection = conn.get();
    cards->UserNo = "7";
    cards->TypeNo = "Other";
    cards->LoadStyle();
    EXPECT_EQ(cards->Layout.Rows, 12);
    EXPECT_EQ(cards->Layout.Cols, 1) << "a value that does not parse takes its default";
    EXPECT_EQ(cards->Layout.RowLines, 8);
    EXPECT_EQ(cards->Layout.BackColor, 255);

    cards->TypeNo = "TAX040_Browse";
    cards->KeyField = "PrjNo";
    cards->DisplayDataSet = rows.get();
    // Both handlers read the current record of rows, so a card gets its own text only if the view
    // has moved the dataset to that card's record before asking.
    cards->OnGetTitleText = [&](QString& t) { t = rows->FieldByName("PrjName").AsString(); };
    cards->OnGetDetailText = [&](QString& t) { t = QStringLiteral("类别：") + rows->FieldByName("KindName").AsString(); };
    window.show();
    // The style is now that of TAX040_Browse, 3 by 2, so ten records give a page of six cards and
    // one of four.
    cards->LoadPages(false);
    EXPECT_EQ(cards->PageSize, 6);
    EXPECT_EQ(cards->PageCount, 2);
    EXPECT_EQ(cards->cards().size(), 6);
    (void)saveScreenshot(&window, "content_card_view");
    // Kept for comparison with the last page, where four cards in two columns fill only two of the
    // three rows.
    const int fullHeight = cards->panelBase()->height();
    cards->action("ActLast")->trigger();
    EXPECT_EQ(cards->PageNo, 2);
    EXPECT_EQ(cards->cards().size(), 4);
    EXPECT_LT(cards->panelBase()->height(), fullHeight) << "two rows used of three";
    EXPECT_FALSE(cards->action("ActNext")->isEnabled());

    // A click on a card moves the dataset to its record.
    auto* memo = cards->findChild<TMemoEX*>("MemoExP08");
    // Card memos are named after the record key. P08 can be found because the last page, with
    // records 7 to 10, is the one on show.
    ASSERT_NE(memo, nullptr);
    cards->CardClick(memo);
    EXPECT_EQ(rows->FieldByName("PrjNo").AsString(), "P08");
    EXPECT_EQ(cards->CurrentKey, "P08");

    // The layout dialog refuses more than 30 cards, then keeps the colour for all of the operator's rows.
    RecordingMessagePresenter presenter;
    // Messages are recorded instead of shown, so the refusal cannot stop the test. The scope is
    // declared after the presenter it points to and is therefore destroyed first.
    ScopedMessagePresenter scope(&presenter);
    // This call returns with the dialog still open, so the test can fill its fields and run the
    // validation itself.
    cards->ShowLayoutDialog();
    auto* dialog = cards->layoutDialog();
    dialog->findChild<QLineEdit*>("RowNumEdit")->setText("6");
    dialog->findChild<QLineEdit*>("ColNumEdit")->setText("6");
    dialog->findChild<QLineEdit*>("RowHeightEdit")->setText("4");
    dialog->findChild<QLineEdit*>("RowSBEdit")->setText("0.5");
    EXPECT_FALSE(cards->ValidateLayout());
    ASSERT_EQ(presenter.requests.size(), 1);
    EXPECT_EQ(presenter.requests[0].text, QStringLiteral("区域不能大于30块"));
    // 6 by 6 makes 36 cards and is refused; 5 by 6 makes exactly 30 and passes, so the limit
    // itself is allowed.
    dialog->findChild<QLineEdit*>("RowNumEdit")->setText("5");
    EXPECT_TRUE(cards->ValidateLayout());
    cards->Layout.BackColor = 4660;
    // The saved row gets 5 and 6 although only the dialog's fields were set to them, so a passed
    // validation carries the fields into Layout. The colour is assigned here directly.
    cards->SaveLayout();
    EXPECT_EQ(scalar("select TypeMessage from TDA022 where UserNo = '7' and TypeNo = 'TAX040_Browse'").toString(),
              "5/6/4/0.5/4660/");
    // For the operator's other types only the fifth part is replaced. The text "abc" stays
    // although it does not parse, and the empty row gets four empty parts before its colour.
    EXPECT_EQ(scalar("select TypeMessage from TDA022 where UserNo = '7' and TypeNo = 'Other'").toString(),
              "12/abc/8/0.5/4660/");
    EXPECT_EQ(scalar("select TypeMessage from TDA022 where UserNo = '7' and TypeNo = 'Blank'").toString(), "////4660/");
    EXPECT_EQ(scalar("select TypeMessage from TDA022 where UserNo = '8'").toString(), "1/1/1/1/1/")
        << "another operator's layout is not touched";
}

TEST_P(StoredLayoutsTest, ServerPagingFetchesOnePageOfTheQuery)
{
    // Only the table is wanted; the returned dataset is dropped at once, and the view runs its own
    // query.
    projects();
    TTDA022Form cards;
    cards.Connection = conn.get();
    cards.UserNo = "7";
    cards.TypeNo = "Paged";
    cards.Layout = TCardLayout::parse("2/2/4/0.5/100/");
    cards.PagingMode = 1;
    // The query has no order of its own. SortField supplies it, and without a fixed order the
    // pages would not be sure to split the records the same way each time.
    cards.PageSQL = "select PrjNo, PrjName from TProject";
    cards.KeyField = "PrjNo";
    cards.SortField = "PrjNo";
    cards.RefreshCards(false);
    EXPECT_EQ(cards.RecordTotal, 10);
    EXPECT_EQ(cards.PageCount, 3);
    // Two by two cards split ten records into 4, 4 and 2, so the last page starts with P09.
    cards.action("ActLast")->trigger();
    ASSERT_EQ(cards.cards().size(), 2);
    EXPECT_EQ(cards.cards().first()->objectName(), "PanelP09");
}

TEST_P(StoredLayoutsTest, AMaximizedClassBlockShowsItsClassInAViewOfItsOwn)
{
    auto rows = projects();
    settingsRow("", 20, "<NO>PrjNo</NO><TILTE><F>PrjNo</F> <F>PrjName</F></TILTE>"
                        "<CLASSFIELD><FNO>Kind</FNO><FNA>KindName</FNA></CLASSFIELD>");
    QWidget window;
    TVQDBShowModeControl* control = showControl(window, *rows, 500, VQsmtClassArea);
    TVQAreaPanel& classes = *control->classPanel();
    // The kinds are in order and K0 comes first, so block 2 is K1 with its four projects.
    TChartCell* kind1 = classes.blockAt(2);
    ASSERT_NE(kind1, nullptr);
    kind1->maximizeButton()->click();
    // The index is that of the maximized block, counted from 1; 0 means that none is maximized.
    EXPECT_EQ(control->MaxIndex(), 2);
    ASSERT_NE(control->childControl(), nullptr);
    EXPECT_TRUE(control->childControl()->isVisibleTo(kind1));
    EXPECT_EQ(control->childControl()->VQShowModeType(), VQsmtList) << "a new child starts as a list";
    // The child view works on a record set of its own, which holds 4 of the 10 records.
    EXPECT_EQ(control->classRecords()->RecordCount(), 4) << "only the class's records";
    EXPECT_EQ(control->childControl()->listBox()->count(), 4);
    EXPECT_TRUE(classes.blockAt(1)->isHidden()) << "the other blocks give way";
    EXPECT_FALSE(control->pagingBar()->isVisibleTo(control));
    (void)saveScreenshot(&window, "content_show_mode_maximized");

    control->childModeButton(VQsmtGrid)->click();
    EXPECT_EQ(control->childControl()->VQShowModeType(), VQsmtGrid);

    kind1->restoreButton()->click();
    EXPECT_EQ(control->MaxIndex(), 0);
    // Restoring hides the child view but does not delete it, so the pointer is still valid here.
    EXPECT_FALSE(control->childControl()->isVisible());
    // The blocks are laid out again after a delay, so the event loop has to run before they are
    // checked.
    QTest::qWait(120);
    EXPECT_FALSE(control->classPanel()->blockAt(1)->isHidden()) << "the page is laid out again";
}

// Parameterized tests run only through an instantiation; this one runs each of them on both
// backends.
ORVIA_BOTH_BACKENDS(StoredLayoutsTest);

} // namespace
