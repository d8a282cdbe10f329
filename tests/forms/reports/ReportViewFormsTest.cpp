// Stored reports shown again: the view form over a stored report's container,
// with no data module and so no query, and the window of the conditions it
// was made with.

#include "tests/forms/reports/ReportFormFixture.h"

#include "framework/data/ado/TReportStore.h"
#include "framework/forms/reports/ReportDocumentXml.h"
#include "framework/forms/reports/TReportEditForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/reports/ReportList.h"
#include "modules/reports/store/TReportStorageForm.h"
#include "modules/reports/store/TvqReportMainForm.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TabSet.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/forms/reports/TConditionForm.h"
#include "framework/forms/reports/TInnerReportData.h"
#include "framework/forms/reports/TvqReportViewForm.h"
#include "framework/reports/ReportContainer.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// The grid's rows by the column of their level, detail rows by the customer.
QStringList shownRows(TvqReportFormExtend& form)
{
    // RcdFlg counts grouping levels from 1, so flag - 1 indexes this list: flag 1 reads the total
    // line's "totalsum", flag 2 the first field of GroupFieldList, and so on. Flag 100 marks a
    // detail row, which belongs to no level and is read by CustName instead.
    QStringList levels{QStringLiteral("totalsum")};
    levels << form.Pages->GroupFieldList.split(QLatin1Char(','));
    QStringList out;
    // This is the form's live grid data set, not a copy, so the walk moves its cursor and leaves
    // it past the last row. Only rows of levels already opened are there to read, which is why
    // callers press the deepest level first.
    TDataSet& grid = form.GridConnect;
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const int flag = grid.FieldByName("RcdFlg").AsInteger();
        out << grid.FieldByName(flag == 100 ? QStringLiteral("CustName") : levels.value(flag - 1)).AsString();
    }
    return out;
}

// Builds a view ready for loading. The container goes to the constructor, which is enough to
// settle the page kind, but the rows come only with a later LoadFromStream or LoadDocument. Tests
// that load a document directly pass an empty container.
std::unique_ptr<TvqReportViewForm> viewOf(const QByteArray& container)
{
    auto view = std::make_unique<TvqReportViewForm>(container);
    view->resize(900, 700);
    view->Initialize();
    view->show();
    return view;
}

// Texts of the visible controls of the conditions window, row by row.
QStringList conditionRows(TConditionForm& window)
{
    // Keyed by the y position, so the map's order gives the lines from top to bottom. Two controls
    // share a line only when their y is exactly the same.
    QMap<int, QStringList> rows;
    for (QWidget* w : window.PanelCondition->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden asks for the control's own state. isVisible would also be false for every
        // control of a window that is not on screen, and then no row would be left to compare.
        if (w->isHidden())
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* d = qobject_cast<QDateTimeEdit*>(w))
            text = d->text();
        // Each control becomes text@x, so a comparison covers its place as well as its text. A
        // control of another class would show up as a bare "@x" rather than go unnoticed.
        rows[w->y()] << QStringLiteral("%1@%2").arg(text).arg(w->x());
    }
    QStringList out;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        // Sorting is by text, not by x, so an expected line is not in left-to-right order:
        // "华东@124" stands before "客户:@2" although the caption is on the left.
        it.value().sort();
        out << it.value().join(QLatin1Char(' '));
    }
    return out;
}

// The tests share one made report: conditions() puts the controls on its first page, and
// storedDocument() fills them, runs the report and turns it into XML. From there a test wraps the
// XML in a container, alters it or loads it as it is.
class ReportViewFormTest : public ReportFormFixture {
protected:
    // Two conditions: a customer, and a department showing every value.
    static void conditions(TSampleSalesReport& form)
    {
        // This caption ends in a full-width colon and the department's has none; the conditions
        // window is expected to end both in one plain ":".
        auto* label = new QLabel(QStringLiteral("客户："), form.TabSheet1);
        label->setGeometry(8, 8, 60, 20);
        auto* cust = new QLineEdit(form.TabSheet1);
        cust->setObjectName(QStringLiteral("edCust"));
        cust->setGeometry(70, 8, 100, 20);
        auto* deptLabel = new QLabel(QStringLiteral("部门"), form.TabSheet1);
        deptLabel->setGeometry(200, 8, 60, 20);
        // The text for every value sits in a plain line edit here, so it counts as an answer and
        // keeps its line. In a lookup combo box the same text gives no line, as the cases of the
        // conditions window at the end show.
        auto* dept = new QLineEdit(QStringLiteral("<全  部>"), form.TabSheet1);
        dept->setObjectName(QStringLiteral("edDept"));
        dept->setGeometry(262, 8, 100, 20);
    }

    // A made sales report (customer 华东) with every level open, as stored.
    QString storedDocument(QStringList* rows = nullptr)
    {
        // The function is handed to make(), which gives the form its condition controls; the
        // customer's edit can then be found by its object name on the next line.
        auto made = make<TSampleSalesReport>(conditions);
        made->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edCust"))->setText(QStringLiteral("华东"));
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and so cannot stand
        // in a function that returns a QString.
        EXPECT_TRUE(run(*made));
        // LevelCount() is the deepest level, so this opens the report down to its detail rows. A
        // loaded view has to be pressed to the same level before its rows can be compared with
        // these.
        made->Pages->GetActiveNode()->PressLevel(made->Pages->GetActiveNode()->LevelCount());
        // The name given here comes back as the view's caption and StoredTitle. The browser test
        // also searches the document for it, as ">一月销售<", to give each copy a title of its own.
        made->SavedReportName = QStringLiteral("一月销售");
        if (rows)
            *rows = shownRows(*made);
        QString doc;
        made->BuildReportXml(doc);
        return doc;
    }
};

// Makes a report, packs it and loads it into a form that was never given a data module, then
// compares what both show. Rows, total items, root total, maker and conditions must therefore all
// come out of the container.
TEST_P(ReportViewFormTest, AStoredReportShowsItsRowsTotalsAndConditionsWithoutAQuery)
{
    QStringList madeRows;
    const QString doc = storedDocument(&madeRows);
    const QByteArray container = WriteReportContainer(doc);

    // No data module: the view cannot ask the data server anything.
    auto view = viewOf(container);
    EXPECT_EQ(view->PageKind, 0);
    view->LoadFromStream(container);
    // The fixture collects message boxes in boxes.requests instead of stopping at them, so an
    // empty list means the load raised no complaint. On a failure value(0) prints the first box's
    // text.
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(view->Caption(), QStringLiteral("一月销售"));
    EXPECT_EQ(view->StoredTitle, QStringLiteral("一月销售"));
    EXPECT_EQ(view->MakerName, dm->LoginInfo.HandlerNm);
    EXPECT_TRUE(view->MakeTime.isValid());
    ASSERT_EQ(view->Pages->Records.front()->Caption, QStringLiteral("全部"));
    // The tab control and the upper page control stay out of sight in a view. isVisibleTo asks
    // whether they would show if the form did, so the answer does not depend on the form being on
    // screen.
    EXPECT_FALSE(view->TabControl1->isVisibleTo(view.get()));
    EXPECT_FALSE(view->pcTop->isVisibleTo(view.get()));
    EXPECT_TRUE(view->ReportList->isVisible());
    QStringList classes;
    for (int i = 0; i < view->TotalItems.Count(); ++i)
        classes << view->TotalItems.At(i).ClassType() + u':' + view->TotalItems.At(i).EffectField;
    // Order counts as well as content: the three sums come first and the division last. The class
    // names matter because loading builds each item from its stored ClassType.
    EXPECT_EQ(classes, (QStringList{"TSumVariant:Qty", "TSumVariant:Amount", "TSumVariant:Profit", "TDivisionVariant:ProfitRate"})) << classes.join(u' ').toStdString();
    view->Pages->GetActiveNode()->PressLevel(view->Pages->GetActiveNode()->LevelCount());
    EXPECT_EQ(shownRows(*view), madeRows);
    EXPECT_EQ(view->Pages->GetActiveNode()->Root()->GetValue(1).toString(), QStringLiteral("860.8"));
    EXPECT_TRUE(view->Action(QStringLiteral("ActionCondition"))->isVisible());

    // One line a condition, its caption ending in a colon: a plain edit keeps even "<全  部>".
    EXPECT_EQ(conditionRows(*view->Conditions()), (QStringList{"华东@124 客户:@2", "<全  部>@124 部门:@2"}))
        << conditionRows(*view->Conditions()).join(u'|').toStdString();
    // The window keeps a least size of 200 by 300 even though two short lines need far less.
    EXPECT_GE(view->Conditions()->width(), 200);
    EXPECT_GE(view->Conditions()->height(), 300);
}

// A statement differs from a sales report in its page kind, 1 instead of 0. The test checks that
// the kind is found in the container and that the formatted rows survive being stored and loaded.
TEST_P(ReportViewFormTest, AStoredStatementOpensOnAFormattedPageOfItsOwn)
{
    auto made = make<TSampleItemReport>();
    ASSERT_TRUE(run(*made));
    made->Pages->GetActiveNode()->PressLevel(made->Pages->GetActiveNode()->LevelCount());
    // shownRows() cannot be used here, as it reads the group fields and CustName; a statement's
    // rows are told apart by ReportItemName. Trimming removes any padding around the names.
    const auto rowsOf = [](TvqReportFormExtend& form) {
        QStringList rows;
        TDataSet& grid = form.GridConnect;
        for (grid.First(); !grid.Eof(); grid.Next())
            rows << grid.FieldByName("ReportItemName").AsString().trimmed();
        return rows;
    };
    const QStringList before = rowsOf(*made);
    QString doc;
    made->BuildReportXml(doc);
    const QByteArray container = WriteReportContainer(doc);
    auto view = viewOf(container);
    // Checked before LoadFromStream on purpose: the kind and the first page record must already be
    // right from the container given to the constructor.
    EXPECT_EQ(view->PageKind, 1);
    EXPECT_EQ(view->Pages->Records.front()->Kind, 1);
    view->LoadFromStream(container);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    view->Pages->GetActiveNode()->PressLevel(view->Pages->GetActiveNode()->LevelCount());
    EXPECT_EQ(rowsOf(*view), before);
}

// Edits the XML between storing and loading, so that a stored value and the sum of the rows
// disagree. Loading must keep the stored value, and only the re-summing action may replace it.
TEST_P(ReportViewFormTest, TheStoredGroupValuesAreShownAsStoredAndAMissingOneIsNull)
{
    QString doc = storedDocument();
    // The root's stored total stands, whatever the rows add up to; an empty value is null.
    const qsizetype at = doc.indexOf(QStringLiteral("value1=\"860.8\""));
    ASSERT_GE(at, 0);
    // Fourteen is the length of value1="860.8": six letters and digits of the name, the equals
    // sign, two quotes and five characters of number. Only the first match is changed, and that is
    // the root's.
    doc.replace(at, 14, QStringLiteral("value1=\"999.5\""));
    // Renaming the attribute in every group, not just the root, leaves value0 missing throughout.
    // A missing total must read as null, which is not the same as zero.
    doc.replace(QStringLiteral("value0=\""), QStringLiteral("valueX=\""));
    auto view = viewOf({});
    view->LoadDocument(doc);
    TGroupNode* root = view->Pages->GetActiveNode()->Root();
    EXPECT_EQ(root->GetValue(1).toString(), QStringLiteral("999.5"));
    EXPECT_TRUE(root->GetValue(0).isNull());
    // "重新汇总" adds the rows up again.
    view->Action(QStringLiteral("ActionReCol"))->Execute();
    // The root is fetched again through Pages rather than through the earlier pointer, so the
    // check does not rely on that node outliving the re-summing. The sum of the rows, 860.8, takes
    // the place of 999.5.
    EXPECT_EQ(view->Pages->GetActiveNode()->Root()->GetValue(1).toString(), QStringLiteral("860.8"));
}

// Renames one part at a time and expects an exception whose message names that part in “” quotes.
// An unknown aggregate class, by contrast, costs only that aggregate and not the whole document.
TEST_P(ReportViewFormTest, ADocumentWithoutOneOfItsPartsIsRefusedByName)
{
    const QString doc = storedDocument();
    for (const char* part : {"Title", "Page", "Filte", "Total", "DetailData", "GroupData", "VisibleCol", "ExtraInf"}) {
        QString broken = doc;
        const QString name = QString::fromLatin1(part);
        // A part's opening tag may carry attributes or stand bare, so both spellings are replaced,
        // and the closing tag with them. The XML stays well formed, and the refusal is then about
        // the missing part and not about broken markup. The space or bracket after the name keeps
        // longer names that begin alike untouched.
        broken.replace(u'<' + name + u' ', QStringLiteral("<Other "));
        broken.replace(u'<' + name + u'>', QStringLiteral("<Other>"));
        broken.replace(QStringLiteral("</") + name + u'>', QStringLiteral("</Other>"));
        auto view = viewOf({});
        try {
            view->LoadDocument(broken);
            // Reached only when the load was accepted; the part's name tells which turn of the
            // loop failed.
            ADD_FAILURE() << part;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(u"“" + name + u"”")) << e.message().toStdString();
        }
    }
    // An aggregate of a class this program does not know is left out.
    QString unknown = doc;
    unknown.replace(QStringLiteral("ClassType=\"TDivisionVariant\""), QStringLiteral("ClassType=\"TRatioVariant\""));
    auto view = viewOf({});
    view->LoadDocument(unknown);
    // Four items were stored, three sums and one division. The division now bears an unknown
    // class, so three remain.
    EXPECT_EQ(view->TotalItems.Count(), 3);
    // A damaged container is refused with its reason.
    EXPECT_THROW(view->LoadFromStream(QByteArray("\x78\x9c garbage", 11)), Exception);
}

// Takes the action's whole way from choosing a file to showing the report, with the file dialog
// replaced. A file that cannot be opened must end in one message box and not in an exception.
TEST_P(ReportViewFormTest, AStoredReportLoadsFromARepoFile)
{
    const QString doc = storedDocument();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("销售.repo"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(WriteReportContainer(doc));
    // Closed before the view opens the same file, so that the buffered bytes are on disk by then.
    out.close();
    auto view = viewOf({});
    // Stands in for the file dialog, which would otherwise wait for a user. The lambda keeps a
    // reference to the file name, which is declared before the view and so outlives it.
    view->AskOpenFileName = [&file](QWidget*) { return file; };
    view->Action(QStringLiteral("ActionLoadFromFile"))->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(view->Caption(), QStringLiteral("一月销售"));
    view->AskOpenFileName = [&dir](QWidget*) { return dir.filePath(QStringLiteral("没有.repo")); };
    view->Action(QStringLiteral("ActionLoadFromFile"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.startsWith(QStringLiteral("不能打开文件"))) << boxes.requests[0].text.toStdString();
}

// A provider of two reports in a folder and one beside it, counting what it is asked.
class TFakeReports : public IReportDataProvider {
public:
    // The list is handed back as it is, whatever arguments come in, so a test changes what the
    // browser sees by assigning a new one and calling LoadReports again.
    QString List;
    QHash<int, QByteArray> Containers;
    int DataAsked = 0;
    QString GetReportList(const QString&, const QString&) override { return List; }
    QByteArray GetReportData(int reportNo, const QString&) override
    {
        // Counted before the lookup, so a request for an unknown number counts too. Such a request
        // gets an empty byte array, because QHash::value falls back to a default value.
        ++DataAsked;
        return Containers.value(reportNo);
    }
};

// Follows the browser through a life of tabs: open two, return to the first, close both, open a
// number without data, and last load an empty list. Tree, tab strip, front view and information
// line have to agree after each step.
TEST_P(ReportViewFormTest, TheBrowserOpensEachReportOnceInATabAndTheFrontOneNamesItsMaker)
{
    const QString doc = storedDocument();
    TFakeReports reports;
    // An entry is a number, a caption, a folder mark and its children. The folder carries number 0
    // and holds reports 31 and 32; report 33 stands beside it at the top, which gives two
    // top-level tree items.
    reports.List = WriteReportList({{0, QStringLiteral("销售"), true, {{31, QStringLiteral("一月"), false, {}}, {32, QStringLiteral("二月"), false, {}}}},
                                    {33, QStringLiteral("年度"), false, {}}});
    // Each container gets a stored title unlike its caption in the list, such as 报表32 against 二月.
    // Otherwise the caption checks below could not tell which of the two names the view.
    for (int no : {31, 32, 33})
        reports.Containers.insert(no, WriteReportContainer(QString(doc).replace(QStringLiteral(">一月销售<"), QStringLiteral(">报表%1<").arg(no))));
    TvqReportMainForm browser;
    browser.setDataModule(dm.get());
    browser.resize(1000, 700);
    browser.Initialize();
    browser.show();
    browser.SetProvider(&reports);
    browser.LoadReports(QString());
    ASSERT_EQ(browser.TreeMainMenu->topLevelItemCount(), 2);
    QTreeWidgetItem* folder = browser.TreeMainMenu->topLevelItem(0);
    EXPECT_EQ(folder->text(0), QStringLiteral("销售"));
    ASSERT_EQ(folder->childCount(), 2);
    EXPECT_FALSE(browser.EmptyText->isVisibleTo(&browser));
    EXPECT_FALSE(browser.PanTab->isVisibleTo(&browser));

    browser.OpenReport(31);
    browser.OpenReport(32);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(browser.TabForm->count(), 2);
    ASSERT_TRUE(browser.CurrentReport());
    EXPECT_EQ(browser.CurrentReport()->Caption(), QStringLiteral("二月")) << "the list's caption names the view";
    EXPECT_TRUE(browser.LBReportInfo->text().startsWith(QStringLiteral("报表名称：二月    制表人：") + dm->LoginInfo.HandlerNm + QStringLiteral("    制表时间：")))
        << browser.LBReportInfo->text().toStdString();
    EXPECT_EQ(browser.TabForm->currentIndex(), 1);
    // The tree follows the front report: 32 is the folder's second child, index 1, just as it is
    // the second tab.
    EXPECT_EQ(browser.TreeMainMenu->currentItem(), folder->child(1));
    // Opening one already open only brings it to the front.
    browser.OpenReport(31);
    // Still two after three calls of OpenReport, since the third found its view open and did not
    // ask the provider again.
    EXPECT_EQ(reports.DataAsked, 2);
    EXPECT_EQ(browser.CurrentReport()->Caption(), QStringLiteral("一月"));
    EXPECT_EQ(browser.TabForm->currentIndex(), 0);
    browser.show();
    EXPECT_FALSE(saveScreenshot(&browser, QStringLiteral("report-browser-two-reports")).isEmpty());
    EXPECT_TRUE(browser.CurrentReport()->ReportList->isVisible()) << "the front report's rows are in sight";
    // Closing the front one brings the other forward, named in the line.
    browser.CloseReport(browser.CurrentReport());
    EXPECT_EQ(browser.TabForm->count(), 1);
    ASSERT_TRUE(browser.CurrentReport());
    EXPECT_EQ(browser.CurrentReport()->Caption(), QStringLiteral("二月"));
    EXPECT_TRUE(browser.LBReportInfo->text().startsWith(QStringLiteral("报表名称：二月"))) << browser.LBReportInfo->text().toStdString();
    browser.CloseReport(browser.CurrentReport());
    // With the last report closed there is no current one, and the panel with the tabs disappears
    // as it was before the first was opened.
    EXPECT_EQ(browser.CurrentReport(), nullptr);
    EXPECT_FALSE(browser.PanTab->isVisibleTo(&browser));
    // A number the provider no longer has gives an empty view.
    reports.Containers.remove(33);
    browser.OpenReport(33);
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    // The empty bytes are no error here: the view opens without a message box and has its tab like
    // any other.
    EXPECT_EQ(browser.TabForm->count(), 1);

    // No report: the tree is empty and says so in red.
    reports.List = WriteReportList({});
    browser.LoadReports(QString());
    EXPECT_EQ(browser.TreeMainMenu->topLevelItemCount(), 0);
    EXPECT_TRUE(browser.EmptyText->isVisibleTo(&browser));
    EXPECT_EQ(browser.EmptyText->text(), QStringLiteral("您没有可以查看的报表"));
}

// Opens eight reports whose long captions do not fit the strip together, and checks that the
// selected tab is scrolled into sight. Then it goes back to the start, and finally widens the
// window until there is nothing to scroll.
TEST_P(ReportViewFormTest, WhereFewTabsFitTheSelectedReportIsAtMostTheFifthInSight)
{
    const QByteArray container = WriteReportContainer(storedDocument());
    TFakeReports reports;
    std::vector<TReportListEntry> months;
    for (int no = 41; no <= 48; ++no) {
        months.push_back({no, QStringLiteral("第%1期销售与回款汇总报表").arg(no - 40), false, {}});
        reports.Containers.insert(no, container);
    }
    reports.List = WriteReportList({{0, QStringLiteral("销售"), true, months}});
    TvqReportMainForm browser;
    browser.setDataModule(dm.get());
    browser.resize(900, 600);
    browser.Initialize();
    browser.show();
    browser.SetProvider(&reports);
    browser.LoadReports(QString());

    // Folders show an open or a closed folder, reports a report.
    QTreeWidgetItem* folder = browser.TreeMainMenu->topLevelItem(0);
    ASSERT_TRUE(folder);
    // The image number is kept in the item's data under StateImageRole: 1 for an open folder, 3
    // for a closed one and 5 for a report. Folding must change it at once, without a reload of the
    // tree.
    EXPECT_EQ(folder->data(0, TvqReportMainForm::StateImageRole).toInt(), 1);
    EXPECT_EQ(folder->child(0)->data(0, TvqReportMainForm::StateImageRole).toInt(), 5);
    folder->setExpanded(false);
    EXPECT_EQ(folder->data(0, TvqReportMainForm::StateImageRole).toInt(), 3);
    folder->setExpanded(true);
    EXPECT_EQ(folder->data(0, TvqReportMainForm::StateImageRole).toInt(), 1);

    TTabSet& strip = *browser.TabSet;
    // The range is half open: with a first index of 4 and four visible tabs, tabs 4 to 7 are in
    // sight and tab 8 is not.
    const auto inSight = [&strip](int tab) { return tab >= strip.FirstIndex() && tab < strip.FirstIndex() + strip.VisibleTabs(); };
    for (int no = 41; no <= 48; ++no) {
        browser.OpenReport(no);
        const int tab = browser.TabForm->currentIndex();
        EXPECT_EQ(tab, no - 41);
        EXPECT_TRUE(inSight(tab)) << "report " << no << " first " << strip.FirstIndex();
        EXPECT_LE(tab - strip.FirstIndex(), 4) << "report " << no;
    }
    // Guards the checks after it. Tab 7 is in sight now, so with at most four visible tabs the
    // first index must be 4 or more; a strip that held all eight would never have scrolled.
    ASSERT_LT(strip.VisibleTabs(), 5) << "the strip is meant to hold fewer than five tabs";
    EXPECT_GT(strip.FirstIndex(), 0);
    // The left scroll button is there only while the strip has something to scroll, and it is
    // hidden again once the window is wide.
    EXPECT_FALSE(strip.findChild<QWidget*>(QStringLiteral("TabSetLeft"))->isHidden());
    // Back to the first report: the strip goes back to its start.
    browser.OpenReport(41);
    EXPECT_EQ(strip.FirstIndex(), 0);
    EXPECT_TRUE(inSight(0));
    browser.OpenReport(45);
    EXPECT_TRUE(inSight(4));
    EXPECT_LE(4 - strip.FirstIndex(), 4);

    // Wide enough for all: nothing scrolls.
    browser.resize(3000, 600);
    // Selecting the last, the first and the last again runs the scrolling both ways at the new
    // width, so a first index left over from the narrow strip would show.
    browser.OpenReport(48);
    browser.OpenReport(41);
    browser.OpenReport(48);
    EXPECT_GE(strip.VisibleTabs(), 5);
    EXPECT_TRUE(inSight(7));
    EXPECT_TRUE(strip.findChild<QWidget*>(QStringLiteral("TabSetLeft"))->isHidden());
    // One request for each of the reports 41 to 48; those selected again were open already and
    // cost none.
    EXPECT_EQ(reports.DataAsked, 8);
}

// Uses the account set's own table instead of the fake provider: a report is saved for an
// operator, listed for him and opened by a click in the tree.
TEST_P(ReportViewFormTest, TheBrowserListsTheAccountSetsStoredReportsForTheOperator)
{
    // Clears leftovers first, since a run stopped by a failed ASSERT never reaches the delete at
    // the end. A second row with the same caption would also make the search in the tree
    // ambiguous.
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRS3170'"));
    // The operators who may see the report are stored with their quotes, as 'E01', while SetUserNo
    // gets the bare number. Save returns the report's number, which is compared with LastOpened()
    // below.
    const int stored = TReportStore::Save(dm->DBConn, 0, QStringLiteral("TRS3170"), QStringLiteral("存的表"), QStringLiteral("'E01'"),
                                          WriteReportContainer(storedDocument()));
    TvqReportMainForm browser;
    browser.setDataModule(dm.get());
    browser.Initialize();
    browser.show();
    browser.UseAccountSetReports();
    browser.SetUserNo(QStringLiteral("E01"));
    browser.LoadReports(QString());
    QTreeWidgetItem* leaf = nullptr;
    for (QTreeWidgetItem* item : browser.TreeMainMenu->findItems(QStringLiteral("存的表"), Qt::MatchRecursive))
        leaf = item;
    ASSERT_NE(leaf, nullptr);
    // Emits the tree's own signal, so the report is opened by the handler a real click would reach
    // and not by a direct call of OpenReport.
    browser.TreeMainMenu->itemClicked(leaf, 0);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(browser.LastOpened(), stored);
    ASSERT_TRUE(browser.CurrentReport());
    EXPECT_EQ(browser.CurrentReport()->Caption(), QStringLiteral("存的表"));
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRS3170'"));
}

// The relay that counts the provider's requests forwards TCP: the server
// listens on loopback here, and the data module, which is not counted, stays
// in this process.
class ReportViewOverTcpTest : public ReportViewFormTest {
protected:
    bool serverOnLocalSocket() const override { return false; }
    bool dataModuleThroughServer() const override { return false; }
};

// Measures first what reading the container costs through the provider alone, then opens the same
// report in the browser and expects exactly that number again. Anything more would be a query made
// by the view.
TEST_P(ReportViewOverTcpTest, AStoredReportOpensInTheBrowserWithNoRequestBeyondReadingItsBytes)
{
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRS3170'"));
    const int stored = TReportStore::Save(dm->DBConn, 0, QStringLiteral("TRS3170"), QStringLiteral("存的表"), QString(),
                                          WriteReportContainer(storedDocument()));
    // The browser's provider talks to the data server through a relay that counts the requests.
    FaultyRelay relay(SocketAddress{QStringLiteral("127.0.0.1"), serverPort()});
    ASSERT_TRUE(ConnectDataServer(relay.serverText()));
    // Opened only after the process was pointed at the relay, so that the provider's requests pass
    // through it and are counted.
    auto conn = open(Path::Remote);
    TInnerReportData provider(conn.get());
    int before = relay.requestsSeen;
    ASSERT_FALSE(provider.GetReportData(stored, QString()).isEmpty());
    const int reading = relay.requestsSeen - before;
    // Without this a relay that saw nothing would give 0 on both sides, and the comparisons below
    // would hold without proving anything.
    ASSERT_GT(reading, 0) << "the relay sees the provider's requests";

    TvqReportMainForm browser;
    browser.resize(900, 600);
    browser.Initialize();
    browser.show();
    browser.SetProvider(&provider);
    browser.SetUserNo(dm->LoginInfo.HandlerNo);
    browser.LoadReports(QString());
    // Taken after LoadReports, because fetching the list goes through the relay as well and must
    // not be added to the cost of opening the report.
    before = relay.requestsSeen;
    browser.OpenReport(stored);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    ASSERT_TRUE(browser.CurrentReport());
    EXPECT_GT(browser.CurrentReport()->GridConnect.RecordCount(), 0) << "the stored rows are shown";
    EXPECT_EQ(relay.requestsSeen - before, reading) << "the view asks the data server nothing of its own";
    browser.OpenReport(stored);
    EXPECT_EQ(relay.requestsSeen - before, reading) << "an open report only comes to the front";
    browser.CloseReport(browser.CurrentReport());
    // Points the process back at the server itself, as the relay is a local object and ends with
    // this test.
    ConnectDataServer(serverText());
    direct(QStringLiteral("DELETE FROM TAF215 WHERE ReportKindNo = 'TRS3170'"));
}

// The report form the catalogue makes for its report object's code.
class TStoredSalesReport : public TSampleSalesReport {
    Q_OBJECT
public:
    // Q_INVOKABLE lets the form be created through its meta-object, which is all the registry is
    // given. The class needs its own Q_OBJECT for that, and the .moc include at the end of the
    // file brings in the generated code.
    Q_INVOKABLE explicit TStoredSalesReport(QWidget* parent = nullptr) : TSampleSalesReport(parent) {}
};

// Two report objects in a system of their own beside an empty one; a layout of
// each the operator may use and one he may not.
class ReportStorageFormTest : public ReportViewFormTest {
protected:
    void SetUp() override
    {
        ReportViewFormTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the data module and the database are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString me = dm->LoginInfo.HandlerNo.trimmed();
        // Three systems: 仓库系统 on top, with 仓库报表类, which gets both reports, and 空的类, which gets
        // none and so must not appear in the tree.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, ListSn, StopUseState) VALUES "
                              "('S3170', '仓库系统', NULL, '/S3170/', 3170, 1), ('S3171', '仓库报表类', 'S3170', '/S3170/S3171/', 1, 1), "
                              "('S3172', '空的类', 'S3170', '/S3170/S3172/', 2, 1)"));
        direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState) VALUES "
                              "('RK3170', '仓库报表甲', 3170, 1), ('RK3171', '仓库报表乙', 3171, 1)"));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (3170, 'S3171', 1), (3171, 'S3171', 2)"));
        // Layout 3175 is the operator's own and 3177 belongs to E9 with no viewers named, so he
        // may use both. 3176 belongs to E9 and names only E8, so it must never be listed. The
        // doubled quotes around E8 become single ones in the stored text.
        for (const auto& [no, name, object, handler, viewers] :
             {std::tuple{3175, "甲的布局", "3170", me, QString()}, std::tuple{3176, "给别人的", "3170", QStringLiteral("E9"), QStringLiteral("''E8''")},
              std::tuple{3177, "乙的布局", "3171", QStringLiteral("E9"), QString()}})
            direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportTemplateExp, ReportObjectNo, ReportHandlerNo, "
                                  "ReportFilterComponentMessage, ReportTotalField, ReportListField, ReportAccessingManList, ListNo) "
                                  "VALUES (%1, '%2', '说明%1', '%3', '%4', '<FilterStr/>', '<TatolField/>', '<VisibleField/>', '%5', %1)")
                       .arg(no)
                       .arg(QString::fromUtf8(name), QString::fromLatin1(object), handler, viewers));
    }

    // The captions in the order of the window's rows. A layout follows its report and is indented
    // by two spaces, so the expected lists carry those spaces.
    static QStringList listed(const TReportStorageForm& window)
    {
        QStringList out;
        for (const auto& row : window.Shown())
            out << row.ReportName;
        return out;
    }
    QTreeWidgetItem* node(TReportStorageForm& window, const char* caption)
    {
        // MatchRecursive alone means an exact match at any depth, so a caption that merely
        // contains the text is not found. The result is null when there is none, which the tests
        // use to show that a system is left out.
        const auto found = window.ReportTreeView->findItems(QString::fromUtf8(caption), Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
};

// Marks a standard report and its layout, makes them the operator's own reports, and takes one of
// them back. After each step the database rows and the listed rows are compared.
TEST_P(ReportStorageFormTest, ReportsAndLayoutsBecomeMyReportsAndGoAgainWithTheirCommonMenuRows)
{
    const int login = dm->LoginInfo.LoginID;
    TReportStorageForm window;
    window.setDataModule(dm.get());
    window.show();
    EXPECT_NE(node(window, "仓库报表类"), nullptr);
    EXPECT_EQ(node(window, "空的类"), nullptr) << "a system without reports is not in the tree";
    ASSERT_NE(node(window, "仓库系统"), nullptr);
    window.ShowNodeReports(node(window, "仓库系统"));
    EXPECT_EQ(listed(window), (QStringList{"仓库报表甲", "  甲的布局", "仓库报表乙", "  乙的布局"}));

    // Nothing marked: nothing is written.
    window.SetBtn->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("没有勾选界面记录，无法设置！"));
    // Emptied after each look, so that the next size of 1 counts only the box of the step that
    // follows.
    boxes.requests.clear();
    // The standard report and its layout: kinds 5 and 6, each its own entry.
    window.SetMark(0, true);
    window.SetMark(1, true);
    window.gridResult->setCurrentCell(2, 1); // the row after it stays current: 乙的布局
    window.SetBtn->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("我的报表设置成功！"));
    boxes.requests.clear();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = %1 AND RelevancyObjectTypeNo = 5 AND RelevancyObjectNo = 3170").arg(login)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = %1 AND RelevancyObjectTypeNo = 6 AND RelevancyObjectNo = 3175").arg(login)).toInt(), 1);
    EXPECT_EQ(listed(window), (QStringList{"仓库报表乙", "  乙的布局"})) << "the not-yet view keeps the others";
    // Rows 0 and 1 left the list, so the old row 3 is now row 1. The row after the one that was
    // current has become the current one.
    EXPECT_EQ(window.gridResult->currentRow(), 1);

    // The my-reports view: only his, under the systems on their paths.
    window.chkSelect->click();
    // The two boxes exclude each other: ticking "mine" unticks "not yet", and the button to unset
    // takes the place of the button to set.
    EXPECT_FALSE(window.chkUnSelect->isChecked());
    EXPECT_TRUE(window.UnSetBtn->isVisibleTo(&window));
    EXPECT_FALSE(window.SetBtn->isVisibleTo(&window));
    EXPECT_EQ(listed(window), (QStringList{"仓库报表甲", "  甲的布局"}));
    EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("report-storage-my-reports")).isEmpty());

    // Unsetting the standard report takes its common-menu row along; the layout stays.
    direct(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ListSn, ObjectType) VALUES (%1, 3170, 1, 2)").arg(login));
    window.SetMark(0, true);
    window.UnSetBtn->click();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("我的报表取消设置成功！"));
    // Of the two rows written before, one is left. The list below shows that it is the layout's,
    // which does not go with its report.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = %1 AND RelevancyObjectNo IN (3170, 3175)").arg(login)).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE LoginID = %1 AND ObjectNo = 3170").arg(login)).toInt(), 0);
    EXPECT_EQ(listed(window), QStringList{"  甲的布局"});
}

TEST_P(ReportStorageFormTest, ADoubleClickOpensTheLayoutMaintenanceOfTheReport)
{
    // Registers a form under the code of the first report only. The second, RK3171, stays without
    // one for the last part of the test.
    ReplaceBillClass(QStringLiteral("RK3170"), &TStoredSalesReport::staticMetaObject);
    TReportStorageForm window;
    window.setDataModule(dm.get());
    window.show();
    window.ShowNodeReports(node(window, "仓库报表类"));
    QStringList opened;
    // Replaces running the editor, so no modal window waits for a user. It notes which of the two
    // buttons is offered and answers as if the window had been cancelled.
    window.RunEditWindow = [&opened](TReportEditForm& editor) {
        opened << QStringLiteral("%1 new:%2 edit:%3").arg(editor.isVisible()).arg(editor.BitBtn1New->isVisibleTo(&editor)).arg(editor.BitBtn1->isVisibleTo(&editor));
        return int(mrCancel);
    };
    window.OpenLayoutMaintenance(0); // the standard report: a new layout may be made
    window.OpenLayoutMaintenance(1); // its layout: changed
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(opened, (QStringList{"0 new:1 edit:0", "0 new:0 edit:1"}));
    // A report whose code no form is registered under opens nothing, and says so.
    opened.clear();
    // Row 2 is 仓库报表乙, whose code has no form. The exception comes before RunEditWindow is called,
    // so the list of opened editors stays empty.
    EXPECT_ANY_THROW(window.OpenLayoutMaintenance(2));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(ReportStorageFormTest, TheRightsFilterKeepsThePermittedObjectsReportsAndAnObjectWithoutCodeSaysSo)
{
    // A report object with an empty code. It is still listed, with phrase 1036 added to its name
    // in brackets.
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo, StopUseState) VALUES ('', '无代码报表', 3172, 1)"));
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (3172, 'S3171', 3)"));
    // The operator holds the first report object only; its layout comes with it.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3170, '101')"));
    // Set before the window gets the data module and is shown, so its lists and the rights filter
    // work for login 2, which holds the right to object 3170 only.
    dm->LoginInfo.LoginID = 2;
    TReportStorageForm window;
    window.setDataModule(dm.get());
    window.show();
    window.ShowNodeReports(node(window, "仓库报表类"));
    EXPECT_EQ(window.GetPhrase(1036), QStringLiteral("未注册"));
    const QStringList all{"仓库报表甲", "  甲的布局", "仓库报表乙", "  乙的布局", "无代码报表(未注册)"};
    EXPECT_EQ(listed(window), all);
    window.chkPope->click();
    // The filter works on the report object: 3170 stays and its layout with it, while 3171 with
    // its layout and the object without a code both go.
    EXPECT_EQ(listed(window), (QStringList{"仓库报表甲", "  甲的布局"}));
    window.chkPope->click();
    EXPECT_EQ(listed(window), all);

    // The mark-all box stays centred on the mark column's title and marks every listed report.
    QHeaderView* header = window.gridResult->horizontalHeader();
    // Works out both centres anew at each call, so the same check serves before and after the
    // column is widened. Both are in the header's coordinates, because the box is the header's
    // child. Halving whole pixels can be off by one, hence the small tolerance.
    const auto offCentre = [&] {
        return std::abs(window.IfCheckAll->geometry().center().x() - (header->sectionViewportPosition(0) + header->sectionSize(0) / 2));
    };
    EXPECT_EQ(window.IfCheckAll->parentWidget(), header);
    EXPECT_LE(offCentre(), 2);
    window.gridResult->setColumnWidth(0, 80);
    EXPECT_LE(offCentre(), 2);
    window.IfCheckAll->click();
    int marked = 0;
    for (int r = 0; r < window.gridResult->rowCount(); ++r)
        marked += window.gridResult->item(r, 0)->checkState() == Qt::Checked;
    EXPECT_EQ(marked, int(all.size()));

    // After the list changed the tree is painted again once, a moment later.
    window.ShowNodeReports(node(window, "仓库报表类"));
    // A new list starts with the mark-all box unticked, even though it was ticked for the list
    // before.
    EXPECT_FALSE(window.IfCheckAll->isChecked());
    // The spy may be set up after the list has changed, because a timer fires only from the event
    // loop, and that first runs again inside wait(). An inactive timer afterwards shows that the
    // repainting does not go on.
    QSignalSpy repaint(&window.Timer, &QTimer::timeout);
    EXPECT_TRUE(repaint.wait(2000));
    EXPECT_FALSE(window.Timer.isActive());
}

ORVIA_BOTH_BACKENDS(ReportStorageFormTest);

ORVIA_BOTH_BACKENDS(ReportViewFormTest);
// This suite inherits the fixture but not the tests of ReportViewFormTest, because googletest
// binds a test to the suite it was declared under. Only the one test that needs the relay runs
// over TCP.
ORVIA_BOTH_BACKENDS(ReportViewOverTcpTest);

// The conditions window over stored controls, without a report.
TEST(ConditionWindow, RowsAContainersDatesAndEmptyValues)
{
    // Wraps hand-written controls in the TabSheet1 element and gives the parsed document straight
    // to the window, so neither a report nor a database is needed.
    const auto window = [](const char* controls) {
        auto form = std::make_unique<TConditionForm>();
        form->RebuildConditions(*ParseReportDocument(QStringLiteral("<TabSheet1>%1</TabSheet1>").arg(QString::fromUtf8(controls))));
        return form;
    };
    // Writes the position attributes in the spelling the stored controls use. The width defaults
    // to 100, and the height is 20 throughout.
    const auto at = [](int l, int t, int w = 100) {
        return QStringLiteral("Left=\"%1\" Top=\"%2\" Width=\"%3\" Height=\"20\" Visible=\"True\"").arg(l).arg(t).arg(w).toUtf8();
    };
    // A caption label, a date, "到" and a second date in a group box: "到" rises above the caption into a
    // line of its own, which has no value and goes; the dates follow the caption.
    QByteArray box = "<gb ClassName=\"TGroupBox\" " + at(0, 40, 400) + ">"
                     "<l1 ClassName=\"TLabel\" " + at(0, 14, 60) + ">日期：</l1>"
                     "<d1 ClassName=\"TwwDBDateTimePicker\" DisplayFormat=\"yyyy-MM-dd\" " + at(62, 10) + ">2024-01-01 00:00:00</d1>"
                     "<l2 ClassName=\"TLabel\" " + at(170, 14, 20) + ">到</l2>"
                     "<d2 ClassName=\"TwwDBDateTimePicker\" DisplayFormat=\"yyyy-MM-dd\" " + at(192, 10) + ">2024-01-31 00:00:00</d2>"
                     "</gb>";
    auto dated = window(box.constData());
    // One line is left of the four controls in the box: the caption at 2, the dates at 124 and
    // 326. Their old places inside the group box, 62 and 192, no longer matter, only their order.
    EXPECT_EQ(conditionRows(*dated), (QStringList{"2024-01-01@124 2024-01-31@326 日期:@2"}))
        << conditionRows(*dated).join(u'|').toStdString();

    struct Case {
        const char* what;
        QByteArray controls;
        QStringList rows;
    };
    // An answer that says nothing drops its caption too, so those cases expect no rows at all.
    // ItemIndex counts from 0, which makes 1 the second item, 按年, while -1 means that none was
    // chosen.
    const Case cases[] = {
        {"an edit showing every value gives no line",
         "<l ClassName=\"TLabel\" " + at(0, 8, 60) + ">仓库</l><e ClassName=\"TvqLookUpComboBox2\" " + at(62, 8) + ">&lt;全  部&gt;</e>", {}},
        {"a check box without caption is a lone answer",
         "<c ClassName=\"TCheckBox\" Checked=\"True\" " + at(30, 8) + "></c>", {"是@2"}},
        {"a check box with caption is its label and answer",
         "<c ClassName=\"TCheckBox\" Checked=\"False\" " + at(30, 8) + ">含税</c>", {"否@124 含税:@2"}},
        {"a radio group without choice is an empty edit, hidden",
         "<l ClassName=\"TLabel\" " + at(0, 8, 60) + ">方式</l><r ClassName=\"TRadioGroup\" ItemIndex=\"-1\" " + at(62, 8)
             + "><Item>按月</Item></r>",
         {}},
        {"a radio group shows its chosen item",
         "<l ClassName=\"TLabel\" " + at(0, 8, 60) + ">方式：</l><r ClassName=\"TRadioGroup\" ItemIndex=\"1\" " + at(62, 8)
             + "><Item>按月</Item><Item>按年</Item></r>",
         {"按年@124 方式:@2"}},
        {"a control of another class is left out", "<x ClassName=\"TTreeView\" " + at(0, 8) + ">x</x>", {}},
    };
    for (const Case& c : cases) {
        auto form = window(c.controls.constData());
        EXPECT_EQ(conditionRows(*form), c.rows) << c.what << ": " << conditionRows(*form).join(u'|').toStdString();
        EXPECT_GE(form->width(), 200) << c.what;
        EXPECT_GE(form->height(), 300) << c.what;
        // The window only shows what a report was made with. Disabling the panel disables its
        // child controls as well, so none of them can be edited.
        EXPECT_FALSE(form->PanelCondition->isEnabled()) << c.what;
    }
}

} // namespace

#include "ReportViewFormsTest.moc"
