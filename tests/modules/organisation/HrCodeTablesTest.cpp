// The HR code tables over the seeded account set: every member opens under
// its code, numbers its rows itself, starts them in use, needs a unique name
// and short code (a row keeps its own), and finds typed text as itself; the
// communication kinds keep one kind marked for short messages.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/forms/FormRoutines.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/hrcodes/TTAX007Form.h"
#include "modules/organisation/hrcodes/TTAX007_5DlgForm.h"
#include "modules/organisation/hrcodes/TTAX019Form.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Fixture that works the code table forms as a user would, through their actions and edit fields,
// and then checks the database. The forms are made from the registry by table code, so the module
// has to be registered before a test opens one.
class HrCodeTablesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
    }
    // Makes the form registered under the table's code and brings it up on the test's data module.
    // Returns null when the object made is not a code table form, so callers assert the result
    // first.
    std::unique_ptr<THrCodeTableForm> open(const THrCodeTable& t)
    {
        // The object is created without a parent, so this pointer owns it. If the cast below
        // fails, the object is deleted on return.
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(t.code))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<THrCodeTableForm*>(made.get());
        if (!form) return nullptr;
        made.release();
        // The data module is handed over before Initialize runs, so the form is set up on the
        // test's connection.
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return std::unique_ptr<THrCodeTableForm>(form);
    }
    // Adds a row through the form and returns what post reports: empty text when saved, otherwise
    // the failure message. The field names come from the table's own description, so one helper
    // serves each code table.
    QString append(THrCodeTableForm& form, const QString& name, const QString& shortCode)
    {
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, form.Table().nameField, name);
        type(form, form.Table().shortField, shortCode);
        return post(form);
    }
};

TEST_P(HrCodeTablesTest, EveryMemberNumbersItsRowsAndKeepsNamesAndShortCodesUnique)
{
    // The same steps run for each table in the list, and the trace puts the table's code into a
    // failure message.
    for (const THrCodeTable& t : HrCodeTables()) {
        SCOPED_TRACE(t.code);
        const QString table = QString::fromLatin1(t.code), no = QString::fromLatin1(t.noField);
        auto form = open(t);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(t.caption));
        // The messages quote the caption without its last character, so that character is dropped
        // here and for the short code below.
        const QString label = QString::fromUtf8(t.captions[1]).chopped(1);
        // The percent sign and the quote in the next name are chosen on purpose: the searches
        // further down need names holding characters that mean something in SQL.
        EXPECT_EQ(append(*form, QStringLiteral("甲 50%"), QStringLiteral("A")), QString());
        EXPECT_EQ(append(*form, QStringLiteral("乙'"), QStringLiteral("B")), QString());
        EXPECT_EQ(append(*form, QStringLiteral("甲 50%"), QStringLiteral("C")), failed(label + QStringLiteral("字段值不允许重复！")));
        EXPECT_EQ(append(*form, QStringLiteral("丙"), QStringLiteral("A")),
                  failed(QString::fromUtf8(t.captions[2]).chopped(1) + QStringLiteral("字段值不允许重复！")));
        EXPECT_EQ(append(*form, QStringLiteral(" "), QStringLiteral("D")), failed(u'"' + label + QStringLiteral("\" 没有填写！")));
        // Of the five appends three were refused, so two rows must remain.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(table, QString::fromLatin1(t.useField))), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT %2) FROM %1 WHERE %2 <> ''").arg(table, no)), 2)
            << "each row its own drawn number";

        // A row keeps its own name when edited.
        ASSERT_TRUE(form->datasetResult.Locate(QString::fromLatin1(t.nameField), Variant(QStringLiteral("乙'"))));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        // Just the short code changes, from B to B2. The name is posted again as it was, so the
        // unique check has to leave out the row being edited.
        type(*form, t.shortField, QStringLiteral("B2"));
        EXPECT_EQ(post(*form), QString());

        // The search finds names that contain the typed text. "50%" finds the first name and "'"
        // the second. The last text would list both rows if its quote ended the SQL literal, and 0
        // shows that it is taken as plain text.
        const struct {
            const char* name;
            int rows;
        } found[] = {{"", 2}, {"50%", 1}, {"0%'", 0}, {"'", 1}, {"x' OR '1'='1", 0}};
        for (const auto& f : found) {
            SCOPED_TRACE(f.name);
            form->QName->setText(QString::fromUtf8(f.name));
            form->btnQuery->click();
            EXPECT_EQ(form->datasetResult.RecordCount(), f.rows);
        }
    }
}

TEST_P(HrCodeTablesTest, MarkingAKindForShortMessagesClearsEveryOtherMark)
{
    // Kind 2 starts with the mark, so marking kind 1 has to set one row and clear another.
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState, MobileMessageMark) "
                          "VALUES ('1', '手机', 'SJ', 1, NULL), ('2', '家庭电话', 'JT', 1, 1), ('3', '邮箱', 'YX', 1, NULL)"));
    auto form = make<TTAX019Form>();
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("MessageClsNo"), Variant(QStringLiteral("1"))));
    // Earlier messages are dropped, so the last one read below comes from this action.
    boxes.requests.clear();
    form->atcIfNode->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT MessageClsNo FROM TAX019 WHERE MobileMessageMark = 1")), QStringLiteral("1"));
    // The cleared mark must be NULL. A 0 would be counted here and make the total 2 or more.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX019 WHERE MobileMessageMark IS NOT NULL")), 1);

    // The list shows the mark of the marked kind only: the others' cells are empty, not unticked boxes.
    TDataSetGridModel* model = form->ResultGrid()->gridModel();
    // Finds a column by its field name in either case and skips positions without a column. It
    // gives -1 when there is none, so both results are asserted before they are used as an index.
    const auto columnOf = [&](const char* field) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c) && model->column(c)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return c;
        return -1;
    };
    const int markColumn = columnOf("MobileMessageMark"), noColumn = columnOf("MessageClsNo");
    ASSERT_GE(markColumn, 0);
    ASSERT_GE(noColumn, 0);
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r) {
        // An invalid check state means the cell draws no box, while 0 would be an empty box. A
        // ticked box is Qt::Checked, which is 2, so the marked kind reads "1:2" and the others end
        // in "-".
        const QVariant mark = model->index(r, markColumn).data(Qt::CheckStateRole);
        shown << model->index(r, noColumn).data().toString() + u':' + (mark.isValid() ? QString::number(mark.toInt()) : QStringLiteral("-"));
    }
    // Sorted so that the comparison does not depend on the order of the rows in the list.
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("1:2"), QStringLiteral("2:-"), QStringLiteral("3:-")}));
}

} // namespace

// Posts keep a display order: "排序" moves a name up or down and "保存"
// numbers them as shown; a click on the name's title shows that order.
TEST_P(HrCodeTablesTest, PostsAlwaysOfferStartAndStopAndNeverPrint)
{
    auto form = open(*FindHrCodeTable(u"TAX007"));
    ASSERT_TRUE(form);
    ASSERT_EQ(append(*form, QStringLiteral("甲岗"), QStringLiteral("JG")), QString());
    form->show();
    EXPECT_TRUE(form->Action(QStringLiteral("actSetStart"))->isVisible());
    EXPECT_TRUE(form->Action(QStringLiteral("actSetStop"))->isVisible());
    EXPECT_FALSE(form->Action(QStringLiteral("actPrinter"))->isVisible());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PostName"), Variant(QStringLiteral("甲岗"))));
    // The action runs to its end inside Execute, so the answers to its message boxes are queued
    // beforehand.
    boxes.answers = {IDOK, IDOK};
    ASSERT_TRUE(form->Action(QStringLiteral("actSetStop"))->Execute());
    // StopUseState holds 1 for a row in use and 0 for a stopped one, so stopping sets it to 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX007 WHERE PostName = '甲岗' AND StopUseState = 0")), 1);
}

TEST_P(HrCodeTablesTest, OpenedFromTheMenuPostsAndCommunicationKindsShowTheirOwnActionsAndColumns)
{
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState, ListSn, MobileMessageMark) "
                          "VALUES ('1', '手机', 'SJ', 1, 1, 1)"));
    // Each case names the form's class, its code, and the actions and columns that must or must
    // not be seen.
    const struct {
        const QMetaObject* form;
        const char* code;
        std::vector<const char*> shown, hidden, shownColumns, hiddenColumns;
    } cases[] = {
        {&TTAX007Form::staticMetaObject, "TAX007", {"actSetStart", "actSetStop", "actExport", "mniSetListSn"},
         {"actPrinter", "actPreview", "actExamine"}, {"PostNo", "PostName", "PostCode", "StopUseState"}, {"ID", "ListSn"}},
        {&TTAX019Form::staticMetaObject, "TAX019", {"atcIfNode", "actAppend", "actExport"},
         {"actSX", "actNX", "actAll", "actSetStart", "actSetStop", "actPrinter", "actPreview", "actViewCol", "actQuery"},
         {"MessageClsNo", "MessageClsName", "MessageClsCode", "MobileMessageMark"}, {"ID", "StopUseState", "ListSn"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        // CreateObjectForm makes the form in the way the menu does, unlike open above, which goes
        // straight to the registry. It is created hidden and shown below.
        std::unique_ptr<THrCodeTableForm> form(
            qobject_cast<THrCodeTableForm*>(CreateObjectForm(k.form, QString::fromLatin1(k.code), ShowHidden)));
        ASSERT_TRUE(form);
        form->show();
        for (const char* name : k.shown) EXPECT_TRUE(form->Action(QString::fromLatin1(name))->isVisible()) << name;
        // An action the form does not have at all also passes as hidden. The shown ones are used
        // without that test, so they have to exist.
        for (const char* name : k.hidden)
            if (TAction* a = form->Action(QString::fromLatin1(name))) EXPECT_FALSE(a->isVisible()) << name;
        QStringList visible, invisible;
        TDBGridColumns& columns = form->ResultGrid()->Columns();
        // Sorts the column names into two lists by visibility. A column missing from the grid is
        // in neither list, so it satisfies the hidden check too.
        for (int i = 0; i < columns.Count(); ++i) (columns[i].Visible() ? visible : invisible) << columns[i].FieldName();
        for (const char* name : k.shownColumns) EXPECT_TRUE(visible.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name;
        for (const char* name : k.hiddenColumns) EXPECT_FALSE(visible.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name;
    }
}

TEST_P(HrCodeTablesTest, ThePostsExportUnderTheirCaptionAndTheServersDay)
{
    // Opened as the menu opens it, with the operator's rights on the object.
    std::unique_ptr<TTAX007Form> form(
        qobject_cast<TTAX007Form*>(CreateObjectForm(&TTAX007Form::staticMetaObject, QStringLiteral("TAX007"), ShowHidden)));
    ASSERT_TRUE(form);
    form->show();
    ASSERT_EQ(append(*form, QStringLiteral("甲岗"), QStringLiteral("JG")), QString());
    QTemporaryDir folder;
    // Declared outside the block because the chooser writes the request here and it is read after
    // the chooser is gone.
    FileChoiceRequest asked;
    const QString file = folder.filePath(QStringLiteral("posts.xls"));
    {
        // Answers the file dialog for as long as the block lasts: it keeps what was asked for and
        // returns a path in the temporary folder, which is removed at the end of the test.
        ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
            asked = r;
            return file;
        });
        ASSERT_TRUE(form->Action(QStringLiteral("actExport"))->Execute());
    }
    // The day comes from the database server, as it does in the proposed name, so a different
    // clock on the test machine does not matter. 1 March 2026 would give 260301.
    const QString day = GetServerDateTime(&dm->DBConn).toQDateTime().toString(QStringLiteral("yyMMdd"));
    EXPECT_EQ(asked.defaultName, QStringLiteral("岗位编码设置") + day);
    EXPECT_EQ(asked.filter, QStringLiteral(".xls|.xls"));
    // The size is 0 for a file that does not exist, so this also proves that the export wrote one.
    EXPECT_GT(QFileInfo(file).size(), 0);
}

TEST_P(HrCodeTablesTest, PostsAreOrderedInTheSortDialogAndShownInThatOrder)
{
    auto form = open(*FindHrCodeTable(u"TAX007"));
    ASSERT_TRUE(form);
    auto* posts = qobject_cast<TTAX007Form*>(form.get());
    ASSERT_TRUE(posts);
    for (const char* name : {"甲岗", "乙岗", "丙岗"}) ASSERT_EQ(append(*form, QString::fromUtf8(name), QString::fromUtf8(name)), QString());
    QStringList shown, told;
    // The form calls this function where it would otherwise run the dialog and wait for the user.
    // It works the dialog's buttons, notes what was shown and returns the result the form would
    // have got.
    posts->RunSortDialog = [&](TTAX007_5DlgForm& dialog) {
        shown = dialog.Names();
        // The last post two places up, then saved as the user clicks.
        dialog.SetCurrentRow(int(shown.size()) - 1);
        // With three posts the last one goes from row 2 up to row 0, down to row 2 again, stays
        // there on the third click, and ends on row 0 after the last two ups.
        dialog.btnUp->click();
        dialog.btnUp->click();
        EXPECT_EQ(dialog.CurrentRow(), int(shown.size()) - 3);
        dialog.btnDown->click();
        dialog.btnDown->click();
        dialog.btnDown->click(); // at the end: nothing moves
        dialog.btnUp->click();
        dialog.btnUp->click();
        // Cleared just before saving, so that the texts collected are those of the save alone.
        boxes.requests.clear();
        dialog.btnSaveData->click();
        for (const auto& r : boxes.requests) told << r.text;
        return int(mrOk);
    };
    posts->mniSetListSnClick();
    // The list is filled inside the function above, so this also fails if the dialog was never
    // run.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(told, QStringList{QStringLiteral("保存成功！")});
    QStringList stored;
    // Read straight from the table, so the check covers what was stored and not what the form
    // still holds.
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT PostName, ListSn FROM TAX007 ORDER BY ListSn"));
    for (rows->First(); !rows->Eof(); rows->Next()) stored << rows->Fields(0).AsString().trimmed() + u'=' + rows->Fields(1).AsString();
    // The last post went two places up.
    QStringList order = shown;
    // Repeats the net move of the dialog on the list first shown: A, B, C becomes C, A, B, to be
    // stored as C=1, A=2, B=3.
    order.move(order.size() - 1, order.size() - 3);
    QStringList expected;
    for (int n = 0; n < order.size(); ++n) expected << order[n] + u'=' + QString::number(n + 1);
    EXPECT_EQ(stored, expected);

    // The name's title shows the posts in that order.
    TDBGrid* list = form->ResultGrid();
    ASSERT_TRUE(list);
    int nameAt = -1;
    for (int c = 0; c < list->gridModel()->columnCount(); ++c)
        if (list->gridModel()->column(c)->FieldName() == u"PostName") nameAt = c;
    ASSERT_GE(nameAt, 0);
    QHeaderView* titles = list->horizontalHeader();
    // The header is widened so that the name's section lies inside the viewport and the click can
    // land on it.
    titles->resize(2000, titles->height());
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(nameAt) + 3, titles->height() / 2));
    QStringList listed;
    // The title click reorders the dataset itself, so walking it gives the order in which the
    // posts are listed.
    for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
        listed << form->datasetResult.FieldByName(QStringLiteral("PostName")).AsString().trimmed();
    EXPECT_EQ(listed, order);
}

TEST_P(HrCodeTablesTest, APostDraggedInTheSortDialogMovesWholeAndATitleSortsWhatIsSaved)
{
    auto form = open(*FindHrCodeTable(u"TAX007"));
    ASSERT_TRUE(form);
    auto* posts = qobject_cast<TTAX007Form*>(form.get());
    for (const char* name : {"甲岗", "乙岗", "丙岗", "丁岗"}) ASSERT_EQ(append(*form, QString::fromUtf8(name), QString::fromUtf8(name)), QString());
    QStringList before, afterDrag, afterSort;
    posts->RunSortDialog = [&](TTAX007_5DlgForm& dialog) {
        // The dialog needs a real size and has to be shown, because the mouse points below are
        // worked out from where its rows lie.
        dialog.resize(600, 600);
        dialog.show();
        QWidget* rows = dialog.GridShift->viewport();
        const auto rowPoint = [&](int row) {
            const QRect r = dialog.GridShift->visualRect(dialog.GridShift->model()->index(row, 0));
            return r.center();
        };
        // Sends a mouse event straight to the rows' viewport. The held buttons are passed
        // separately because a release names the left button while no button is down any more.
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent e(type, at, rows->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(rows, &e);
        };
        // Plays a whole drag: press, a first move just beyond the start distance so that it counts
        // as a drag and not a click, a move to the target, and the release there.
        const auto drag = [&](int from, QPoint to) {
            send(QEvent::MouseButtonPress, rowPoint(from), Qt::LeftButton);
            send(QEvent::MouseMove, rowPoint(from) + QPoint(0, QApplication::startDragDistance() + 1), Qt::LeftButton);
            send(QEvent::MouseMove, to, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        };
        // Gives each row as "name=number" in the order shown, so a comparison notices if a name
        // moves without its number.
        const auto shownRows = [&] {
            QStringList out;
            for (int r = 0; r < dialog.GridShift->rowCount(); ++r)
                out << dialog.GridShift->item(r, 0)->text() + u'=' + dialog.GridShift->item(r, 1)->text();
            return out;
        };
        before = shownRows();
        // The titles are the posts' captions of the data dictionary.
        EXPECT_EQ(dialog.GridShift->horizontalHeaderItem(0)->text(), QStringLiteral("职位(岗位)名称"));
        EXPECT_EQ(dialog.GridShift->horizontalHeaderItem(1)->text(), QStringLiteral("排列序号"));
        // ASSERT cannot be used in a function returning a value, so with too few rows the dialog
        // is left early and the test fails on the size check afterwards.
        if (before.size() < 4) return int(mrOk);
        drag(0, rowPoint(0));                        // onto itself: nothing
        drag(1, QPoint(5, rows->height() - 2));      // below the rows: nothing
        // Rows A, B, C, D become B, C, A, D: the dragged row takes the third place and the two
        // below it move up.
        drag(0, rowPoint(2));                        // the first post, with its number, to the third place
        afterDrag = shownRows();
        EXPECT_EQ(dialog.CurrentRow(), 2);
        // The display number's title twice: the posts from the highest number down.
        const int at = dialog.GridShift->horizontalHeader()->sectionViewportPosition(1) + 3;
        // The first click sorts upwards and the second turns it round, which leaves the highest
        // number on top.
        for (int n = 0; n < 2; ++n)
            QTest::mouseClick(dialog.GridShift->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(at, 5));
        afterSort = shownRows();
        // Saving follows the title sort, so the numbers written must come from the sorted rows and
        // not from the order after the drag.
        dialog.btnSaveData->click();
        return int(mrOk);
    };
    posts->mniSetListSnClick();
    ASSERT_GE(before.size(), 4);
    QStringList dragged = before;
    dragged.move(0, 2);
    EXPECT_EQ(afterDrag, dragged);
    QStringList sorted = dragged;
    // The part after the equals sign is compared as a number, because as text 9 would rank above
    // 10.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.section(u'=', 1).toInt() > b.section(u'=', 1).toInt();
    });
    EXPECT_EQ(afterSort, sorted);
    // Saved in the order shown: numbered 1, 2, ... from the top.
    QStringList stored, expected;
    auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT PostName, ListSn FROM TAX007 ORDER BY ListSn"));
    for (rows->First(); !rows->Eof(); rows->Next()) stored << rows->Fields(0).AsString().trimmed() + u'=' + rows->Fields(1).AsString();
    // The name is kept and the old number replaced by the place in the list, so a top row shown as
    // "X=4" must be stored as "X=1".
    for (int n = 0; n < sorted.size(); ++n) expected << sorted[n].section(u'=', 0, 0) + u'=' + QString::number(n + 1);
    EXPECT_EQ(stored, expected);
}

// Placed after the last test, this runs the whole suite on both backends.
ORVIA_BOTH_BACKENDS(HrCodeTablesTest);
