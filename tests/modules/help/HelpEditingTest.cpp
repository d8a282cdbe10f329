// Help editing as the data server holds it: the help rows and the phrase
// dictionary are written only under the help-editing right, and a help
// exchange file is applied as data, whole or not at all.

#include "HelpFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/help/editing/HelpEditRows.h"
#include "modules/help/editing/HelpExchange.h"
#include "modules/help/editing/HelpPhrases.h"
#include "modules/help/editing/THelpPhraseImportFrm.h"
#include "modules/help/editing/TVQHelpPhraseFm.h"
#include "modules/help/editing/TVQHelpSelectForm.h"

#include <QProgressBar>
#include <QTextEdit>
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QTemporaryDir>
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include "tests/support/LogIn.h"

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// Each parameterised test below starts from the same three help rows of TTBC001Form, numbered 1 to
// 3 by ListSn. The first two link to the phrases H1 and H2 and the third has no phrase, so a test
// has both linked and unlinked rows at hand. The counts the tests expect (three rows in TAF301,
// two texts in TAF302) rest on this seeding, so a row added here changes them.
class HelpEditingTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from the base function, so it
        // has to be asked about here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // Operator N gets seededPassword(N) for 1 and 2 only. Operator 3 is added below with the
        // password of operator 2, which is why the tests log HelpEditor in with seededPassword(2).
        for (int login : {1, 2}) addOperator(*db, login, seededPassword(login));
        // Operator 3 edits the help; the ordinary operator 2 does not.
        addOperator(*db, HelpEditor, seededPassword(2));
        // This row is what the fixture gives operator 3 and not operator 2; both otherwise come
        // from addOperator with the same password. The tests that expect a refusal for 2 and
        // success for 3 depend on it.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, 4510, 203)"));
        helpItem(QStringLiteral("TTBC001Form"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H1"),
                 QStringLiteral("订货的数量"), 1);
        // The doubled quotes are SQL escapes: the stored name is 客户'简称 with a single quote.
        // Together with the line break in the text, this row makes the export and import carry the
        // two characters most likely to break a format of one statement per line.
        helpItem(QStringLiteral("TTBC001Form"), QStringLiteral("字段(名词)说明"), QStringLiteral("客户''简称"), QStringLiteral("H2"),
                 QStringLiteral("第一行\n第二行的''引号''"), 2);
        direct(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, ListSn) VALUES ('TTBC001Form', '字段(名词)说明', '单价', 3)"));
    }
    // Builds the exchange file in two steps: the IDs are read in ListSn order, then the rows of
    // those IDs are turned into script lines and joined with line feeds. It reads through
    // dm->DBConn, so a test logs in before calling it.
    QString exported()
    {
        QStringList ids;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ID FROM TAF301 WHERE FormsNo = 'TTBC001Form' ORDER BY ListSn"));
        for (rows->First(); !rows->Eof(); rows->Next()) ids << rows->Fields(0).AsString();
        return HelpScriptLines(ReadExportedRows(dm->DBConn, QStringLiteral("TTBC001Form"), QStringLiteral("字段(名词)说明"), ids)).join(u'\n');
    }
    // A null or a text that is not a number also comes out as 0, so an expected 0 does not tell
    // these apart. Where null matters, the tests ask scalar() for isNull() instead.
    int count(const QString& sql) { return scalar(sql).toInt(); }
    static constexpr int HelpEditor = 3;
};

TEST_P(HelpEditingTest, AnExportedFileAppliedTwiceLeavesOneCopyOfEachRowAndText)
{
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    const QString file = exported();
    // Two linked rows give four lines each, the unlinked one its two.
    EXPECT_EQ(file.count(QStringLiteral("TAF301")), 6);
    // Each help row gives a delete and an insert on TAF301, so 3 rows make 6 lines. Each linked
    // text gives the same pair on TAF302, so 2 texts make 4 lines.
    EXPECT_EQ(file.count(QStringLiteral("TAF302")), 4);

    // With the stored text altered, the import has to overwrite it; skipping a phrase that already
    // exists would leave 改过 in place. The second pass then runs against the result of the first,
    // where a missing delete would show as a doubled row.
    direct(QStringLiteral("UPDATE TAF302 SET PhraseText = '改过' WHERE PhraseNo = 'H2'"));
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ImportHelpScript(dm->DBConn, file), QStringLiteral("OK"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBC001Form'")), 3);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 2);
    }
    // The line break and both quotes must survive the trip, although the file is split into lines
    // and its values stand in quotes.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseText FROM TAF302 WHERE PhraseNo = 'H2'")).toString(), QStringLiteral("第一行\n第二行的'引号'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '客户''简称'")).toString(), QStringLiteral("H2"));
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF301 WHERE HelpName = '单价'")), 3);
    // The unlinked row must come back with a null link, not with an empty phrase number.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '单价'")).isNull());
}

// Each case adds one bad line to the end of a file that is good by itself. The good lines come
// first, so the whole file must be checked before the first of them is run. A refusal is returned
// as a message starting with 第 and the line number, not thrown.
TEST_P(HelpEditingTest, AFileWithAnyOtherStatementIsRefusedWholeAndChangesNothing)
{
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    const QString file = exported();
    const struct {
        const char* added;
        const char* why;
    } cases[] = {
        {"UPDATE TAQ005 SET HandlerNo = 'X' WHERE LoginID = 1", "another table"},
        {" Delete From TAF301 Where FormsNo = 'TTBC001Form' ", "a delete of more than the row"},
        {" Delete From TAF302 Where PhraseNo='H1' OR 1=1 ", "a condition added"},
        {" Delete From TAF302 Where PhraseNo='H1'; DROP TABLE TAF302 ", "a second statement on the line"},
        {" InSert Into TAF301(FormsNo,Cls,HelpName,HelpPhraseNo,ListSn,FormsName) Values('A','B','C','D','1 OR 1','F') ", "an order not a number"},
        {" Insert Into TAF302(PhraseNo,PhraseName,PhraseText,SysName) Values('H9','n','t', 'unclosed) ", "an open quote"},
    };
    for (const auto& c : cases) {
        const QString answer = ImportHelpScript(dm->DBConn, file + u'\n' + QString::fromUtf8(c.added));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("第"))) << c.why << ": " << answer.toStdString();
        EXPECT_NE(answer, QStringLiteral("OK")) << c.why;
        // The file's own deletes ran not either: the changed text stays as it is.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 2) << c.why;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBC001Form'")), 3) << c.why;
    }
    // Checks the first case from the other side: its update of TAQ005 would have turned this value
    // into X.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1")).toString(), QStringLiteral("1"));
    // Lines are counted from 1, so a bad first line is reported as 第1行.
    EXPECT_TRUE(ImportHelpScript(dm->DBConn, QStringLiteral("SELECT 1")).startsWith(QStringLiteral("第1行")));
}

TEST_P(HelpEditingTest, AnOperatorWithoutTheHelpEditingRightWritesNoHelpRowsAndNoDictionary)
{
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    // The file is made while operator 1 is logged in, so the throw expected below can only come
    // from applying it, not from producing it.
    const QString file = exported();
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // A missing right is thrown, whereas a bad line in the file is answered with a message;
    // callers have to handle both.
    EXPECT_ANY_THROW(ImportHelpScript(dm->DBConn, file));
    // Crafted requests as any client could send them.
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TAF302 WHERE PhraseNo = 'H1'")));
    // These statements go straight to bills::execute and pass none of the checks in
    // ImportHelpScript, so the refusal has to come from behind the connection. One delete, one
    // update and one insert are tried, each on a different table.
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF301 SET HelpPhraseNo = NULL WHERE HelpName = '数量'")));
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TAF335 (ObjectNo, FormsProgramNo, Type) VALUES (901, 'X', 0)")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '数量'")).toString(), QStringLiteral("H1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF335 WHERE FormsProgramNo = 'X'")), 0);

    // With the right the same file is applied.
    ASSERT_EQ(logIn(dm->DBConn, HelpEditor, seededPassword(2)), 0);
    EXPECT_EQ(ImportHelpScript(dm->DBConn, file), QStringLiteral("OK"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

// One full-width and one ASCII colon are removed wherever they stand, so "a:b：c" becomes "abc"
// while "单价::" keeps its second colon. Spaces must be trimmed after the removal: " 单价 ： " trimmed
// first would end as "单价 " with a space left over. A caption that is only a colon gives an empty
// name.
TEST(HelpItemNames, ACaptionLosesItsFirstColonOfEachKind)
{
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {{"数量：", "数量"}, {"数量:", "数量"}, {" 单价 ： ", "单价"}, {"单价::", "单价:"}, {"备注：：", "备注："},
                 {"a:b：c", "abc"}, {"：", ""}, {"客户'简称", "客户'简称"}};
    for (const auto& c : cases) EXPECT_EQ(HelpItemName(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name)) << c.caption;
}

TEST(HelpEditRowsOrder, ADragOfTheFourthRowOntoTheSecondMovesTheTwoBetweenDown)
{
    HelpEditRows rows;
    const QString cls = QStringLiteral("操作");
    for (const char* name : {"新增", "修改", "删除", "审核"}) EXPECT_TRUE(rows.AddHelpItem(cls, QString::fromUtf8(name)));
    // Positions are the 1-based listSn within the class, source first and target second. Moving 4
    // to 2 puts 审核 at 2 and shifts 修改 from 2 to 3 and 删除 from 3 to 4; 新增 at 1 is untouched.
    rows.MoveRow(cls, 4, 2);
    QStringList order;
    for (const HelpEditRow* r : rows.RowsOf(cls)) order << QStringLiteral("%1%2").arg(r->listSn).arg(r->helpName);
    EXPECT_EQ(order, (QStringList{"1新增", "2审核", "3修改", "4删除"}));
    // The opposite direction: moving 1 to 3 shifts the rows at 2 and 3 up by one, and the row at 4
    // stays. The numbers remain 1 to 4 without gaps after either move.
    rows.MoveRow(cls, 1, 3);
    order.clear();
    for (const HelpEditRow* r : rows.RowsOf(cls)) order << QStringLiteral("%1%2").arg(r->listSn).arg(r->helpName);
    EXPECT_EQ(order, (QStringList{"1审核", "2修改", "3新增", "4删除"}));
}

TEST_P(HelpEditingTest, HarvestingAWindowTwiceAddsNothingAndTheSaveKeysADialogUnderItsOwner)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("订单窗体"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("订单窗体"), &window)); // the window's own title: no item
    layout->addWidget(new QLabel(QStringLiteral("数量："), &window));   // has its row already
    layout->addWidget(new QLabel(QStringLiteral("交货日期:"), &window));
    layout->addWidget(new QCheckBox(QStringLiteral("含税"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("确定"), &window));
    // This label and the next are kept out of the layout, which would otherwise position this one
    // and undo the move to a negative x. Neither may appear among the harvested names.
    auto* offScreen = new QLabel(QStringLiteral("隐藏说明"), &window);
    offScreen->move(-40, 0);
    auto* hidden = new QLabel(QStringLiteral("看不见"), &window);
    hidden->hide();
    // In Qt a child widget counts as visible only once its window is shown, so the harvest has to
    // come after this call.
    window.show();

    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    HelpEditRows rows;
    rows.Load(dm->DBConn, QStringLiteral("TTBC001Form.TDialogA"));
    HarvestWindowHelp(window, false, rows);
    QStringList names;
    for (const HelpEditRow& r : rows.Rows()) names << r.cls + u'/' + r.helpName;
    // Sorted so that the check does not depend on the order in which the widgets are visited.
    // Captions lose their colon, the check box is filed with the labels under 字段(名词)说明, and the
    // push button goes under 操作.
    names.sort();
    EXPECT_EQ(names, (QStringList{"字段(名词)说明/交货日期", "字段(名词)说明/含税", "字段(名词)说明/数量", "操作/确定"}));
    // Nothing has been saved yet, so the second harvest must recognise its own items among the
    // rows in memory.
    HarvestWindowHelp(window, false, rows);
    EXPECT_EQ(rows.Rows().size(), 4);

    // Without the help-editing right the save is refused whole.
    EXPECT_ANY_THROW(rows.Save(dm->DBConn, 901, QStringLiteral("订货对话框")));
    // The save writes to two tables, so both are checked: a refusal must not leave the rows in one
    // without the entry in the other.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBC001Form.TDialogA'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF335 WHERE FormsProgramNo = 'TTBC001Form.TDialogA'")), 0);

    ASSERT_EQ(logIn(dm->DBConn, HelpEditor, seededPassword(2)), 0);
    // The blanks around the name are deliberate; the stored FormsName is expected without them.
    rows.Save(dm->DBConn, 901, QStringLiteral(" 订货对话框 "));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBC001Form.TDialogA' AND FormsName = '订货对话框'")), 4);
    // The parent is the part of the key before the dot: TTBC001Form.TDialogA belongs to
    // TTBC001Form. The key TTBC009Form further down has no dot and gets null.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ParentNo FROM TAF335 WHERE FormsProgramNo = 'TTBC001Form.TDialogA' AND ObjectNo = 901")).toString(),
              QStringLiteral("TTBC001Form"));
    // Saved again, harvested again: still the same rows, one TAF335 row.
    HarvestWindowHelp(window, false, rows);
    // The rows in memory are by now stored rows, so this save has to find them again instead of
    // inserting four more.
    rows.Save(dm->DBConn, 901, QStringLiteral("订货对话框"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBC001Form.TDialogA'")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF335 WHERE FormsProgramNo = 'TTBC001Form.TDialogA'")), 1);

    // A window's own key has no parent.
    HelpEditRows main;
    main.Load(dm->DBConn, QStringLiteral("TTBC009Form"));
    EXPECT_TRUE(main.AddHelpItem(QStringLiteral("操作"), QStringLiteral("新增")));
    main.Save(dm->DBConn, 902, QStringLiteral("订单"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ParentNo FROM TAF335 WHERE FormsProgramNo = 'TTBC009Form'")).isNull());
    // Two saved rows trading their names (through a third) save as they stand.
    EXPECT_TRUE(main.AddHelpItem(QStringLiteral("操作"), QStringLiteral("删除")));
    main.Save(dm->DBConn, 902, QStringLiteral("订单"));
    // Find looks rows up by name, so the third name keeps the two apart while they trade: row 1
    // goes 新增, 暂存, 删除 and row 2 goes 删除, 新增. Naming row 2 新增 at once would leave two rows
    // answering to the same name.
    main.Find(QStringLiteral("操作"), QStringLiteral("新增"))->helpName = QStringLiteral("暂存");
    main.Find(QStringLiteral("操作"), QStringLiteral("删除"))->helpName = QStringLiteral("新增");
    main.Find(QStringLiteral("操作"), QStringLiteral("暂存"))->helpName = QStringLiteral("删除");
    main.Save(dm->DBConn, 902, QStringLiteral("订单"));
    // At the moment of the save each new name is still stored on the other row. Reading by ListSn
    // shows that the names changed places and the positions did not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpName FROM TAF301 WHERE FormsNo = 'TTBC009Form' AND ListSn = 1")).toString(), QStringLiteral("删除"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpName FROM TAF301 WHERE FormsNo = 'TTBC009Form' AND ListSn = 2")).toString(), QStringLiteral("新增"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

TEST_P(HelpEditingTest, DeletingAHelpRemovesTheTextAndEveryRowLinkedToItTogetherOrNotAtAll)
{
    // Another window links the same text.
    direct(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, HelpPhraseNo, ListSn) VALUES ('TTBC009Form', '字段(名词)说明', '数量', 'H1', 1)"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    HelpEditRows rows;
    // Only the rows of TTBC001Form are loaded, yet H1 is also linked from TTBC009Form. The delete
    // must therefore reach rows in the database that the editor does not hold.
    rows.Load(dm->DBConn, QStringLiteral("TTBC001Form"));
    EXPECT_ANY_THROW(rows.DeleteHelp(dm->DBConn, QStringLiteral("H1")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302 WHERE PhraseNo = 'H1'")), 1);
    // After the refusal the text and both links, one from each window, must still be there; a text
    // deleted without its links would leave rows pointing at nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE HelpPhraseNo = 'H1'")), 2);

    ASSERT_EQ(logIn(dm->DBConn, HelpEditor, seededPassword(2)), 0);
    rows.DeleteHelp(dm->DBConn, QStringLiteral("H1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302 WHERE PhraseNo = 'H1'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE HelpPhraseNo = 'H1'")), 0);
    // What is left of the window: the linked row renumbered, the unlinked one cleared from the editor.
    ASSERT_EQ(rows.Rows().size(), 1);
    EXPECT_EQ(rows.Rows().front().helpName, QStringLiteral("客户'简称"));
    // The row was number 2 before; with the row of H1 gone it moves up to 1.
    EXPECT_EQ(rows.Rows().front().listSn, 1);
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

} // namespace

// A TEST_P body runs only for a suite that has been instantiated. HelpPhrasesTest derives from
// this fixture but is a suite of its own, so it has its own line at the end.
ORVIA_BOTH_BACKENDS(HelpEditingTest);

namespace {

// Inherits the seeding but not the tests, since each test is bound to the fixture it names. The
// tests below start from the same three rows and the phrases H1 and H2.
class HelpPhrasesTest : public HelpEditingTest {};

// Each gap takes the last value seen above it, so "A", "", "", "B", "" becomes A, A, A, B, B. Gaps
// before the first value have nothing to take and stay empty, and a cell holding only a blank
// counts as a gap.
TEST(HelpPhraseFillDown, EachEmptyCellTakesTheValueAboveIt)
{
    const struct {
        QStringList cells, filled;
    } cases[] = {{{"A", "", "", "B", ""}, {"A", "A", "A", "B", "B"}},
                 {{"", "", "C", ""}, {"", "", "C", "C"}},
                 {{}, {}},
                 {{"A", " ", "B"}, {"A", "A", "B"}}};
    for (const auto& c : cases) EXPECT_EQ(FillDown(c.cells), c.filled) << c.cells.join(u',').toStdString();
}

TEST_P(HelpPhrasesTest, TheDictionaryFiltersByTypedTextAsItselfAndADeleteUnlinksTheRowsWithIt)
{
    ASSERT_EQ(logIn(dm->DBConn, HelpEditor, seededPassword(2)), 0);
    // The phrase number is passed empty and comes back as the return value. It must differ for
    // each entry and must not repeat a number already in use, such as H1.
    const QString percent = AddHelpPhrase(dm->DBConn, {QString(), QStringLiteral("折扣%"), QStringLiteral("按百分比"), QStringLiteral("销售")});
    const QString quote = AddHelpPhrase(dm->DBConn, {QString(), QStringLiteral("客户's"), QStringLiteral("引号"), QStringLiteral("销售")});
    EXPECT_FALSE(percent.isEmpty());
    EXPECT_NE(percent, quote);
    EXPECT_NE(percent, QStringLiteral("H1"));
    // The three filters apply together, and an empty one does not restrict: with all three empty
    // the four entries come back, H1, H2 and the two just added.
    const auto names = [&](const QString& sys, const QString& name, const QString& text) {
        QStringList out;
        for (const THelpPhrase& p : LoadHelpPhrases(dm->DBConn, sys, name, text)) out << p.name;
        return out;
    };
    // Read as a LIKE wildcard, % would match all four names and _ would match any name with at
    // least one character. Taken as typed, % finds one entry and _ finds none.
    EXPECT_EQ(names({}, QStringLiteral("%"), {}), QStringList{QStringLiteral("折扣%")});
    EXPECT_EQ(names({}, QStringLiteral("'s"), {}), QStringList{QStringLiteral("客户's")});
    EXPECT_EQ(names(QStringLiteral("销售"), QStringLiteral("客户"), QStringLiteral("引")), QStringList{QStringLiteral("客户's")});
    EXPECT_EQ(names({}, QStringLiteral("_"), {}), QStringList());
    EXPECT_EQ(names({}, {}, {}).size(), 4);

    // Fields holding only blanks count as empty. The check returns the message to show and throws
    // nothing.
    EXPECT_EQ(HelpPhraseRefusal({QString(), QStringLiteral(" "), QStringLiteral("x"), {}}), QStringLiteral("字典名称不允许为空。"));
    EXPECT_EQ(HelpPhraseRefusal({QString(), QStringLiteral("n"), QStringLiteral(" "), {}}), QStringLiteral("字典内容不允许为空。"));

    DeleteHelpPhrase(dm->DBConn, QStringLiteral("H1"));
    // A number that is not found gives an entry with an empty phraseNo, which is how callers
    // recognise a miss.
    EXPECT_TRUE(FindHelpPhrase(dm->DBConn, QStringLiteral("H1")).phraseNo.isEmpty());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '数量'")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '客户''简称'")).toString(), QStringLiteral("H2"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

TEST_P(HelpPhrasesTest, AnImportAppendsOrReplacesKeepingTheNumbersOfNamesAndAFailureKeepsTheOldDictionary)
{
    ASSERT_EQ(logIn(dm->DBConn, HelpEditor, seededPassword(2)), 0);
    QList<TPhraseSheetRow> sheet;
    for (int i = 0; i < 10; ++i)
        sheet << TPhraseSheetRow{QStringLiteral("采购"), i == 3 || i == 7 ? QString() : QStringLiteral("名%1").arg(i), QStringLiteral("内容%1").arg(i)};
    sheet[0].name = QStringLiteral("数量"); // the name of entry H1, linked from a help row

    const TPhraseImportReport appended = ImportHelpPhrases(dm->DBConn, sheet, TPhraseImportMode::Append);
    EXPECT_EQ(appended.Text(), QStringLiteral("共有10条记录，成功导入8条记录，有2条记录无法导入\r\n\r\n"
                                              "第5行导入失败,字典名称为空!\r\n第9行导入失败,字典名称为空!\r\n"));
    // Two seeded entries plus eight imported ones. The sheet's 数量 is added beside H1, so appending
    // does not merge entries of the same name.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 10);

    // The dictionary now holds two entries named 数量, H1 and the one just appended. Only H1 is
    // linked from a help row, so the replacement must settle on that number or the link would lead
    // nowhere.
    const TPhraseImportReport replaced = ImportHelpPhrases(dm->DBConn, sheet, TPhraseImportMode::Replace);
    EXPECT_EQ(replaced.imported, 8);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 8);
    // The help row of "数量" still finds a text: the entry of that name kept the number H1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseText FROM VAF301 WHERE HelpName = '数量'")).toString(), QStringLiteral("内容0"));

    // Refused by the server, the delete that opens the batch is undone with it: the dictionary stays as it was.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_ANY_THROW(ImportHelpPhrases(dm->DBConn, {TPhraseSheetRow{QString(), QStringLiteral("新"), QStringLiteral("x")}}, TPhraseImportMode::Replace));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseText FROM VAF301 WHERE HelpName = '数量'")).toString(), QStringLiteral("内容0"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

} // namespace


namespace {

TEST_P(HelpPhrasesTest, MatchingTakesTheOneEntryOfTheNameOrTheOneOfTheObjectsNearestSystem)
{
    // One name for each outcome of the match: 单价 has entries in two different systems, 金额 has two
    // entries in the same system, and 税率 has a single entry with no system. 运费, added below, has
    // no entry at all.
    direct(QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText, SysName) VALUES ('S1', '单价', '采购的价', '采购订货'), "
                          "('S2', '单价', '销售的价', '销售管理'), ('S3', '金额', 'a', '采购管理'), ('S4', '金额', 'b', '采购管理'), "
                          "('S5', '税率', 'c', NULL)"));
    HelpEditRows rows;
    rows.Load(dm->DBConn, QStringLiteral("TTBC001Form"));
    const QString field = QStringLiteral("字段(名词)说明");
    for (const char* name : {"金额", "税率", "运费"}) rows.AddHelpItem(field, QString::fromUtf8(name));
    // Returns pointers to the rows left undecided, here 金额 alone. 运费 stays unlinked but is not
    // returned, as there is nothing to choose from, and 数量 keeps the H1 it already had.
    const QList<HelpEditRow*> left = rows.MatchDictionary(dm->DBConn, 901, QStringLiteral("订单窗体"));
    EXPECT_EQ(rows.Find(field, QStringLiteral("单价"))->helpPhraseNo, QStringLiteral("S1")) << "the object's own system first";
    EXPECT_EQ(rows.Find(field, QStringLiteral("税率"))->helpPhraseNo, QStringLiteral("S5"));
    EXPECT_TRUE(rows.Find(field, QStringLiteral("运费"))->helpPhraseNo.isEmpty());
    EXPECT_EQ(rows.Find(field, QStringLiteral("数量"))->helpPhraseNo, QStringLiteral("H1"));
    ASSERT_EQ(left.size(), 1) << "two entries of one system are the user's to choose";
    EXPECT_EQ(left.front()->helpName, QStringLiteral("金额"));
    TVQHelpSelectForm chooser;
    chooser.setDataModule(dm.get());
    chooser.SetDictionary(LoadHelpPhrases(dm->DBConn));
    // The chooser works on the rows themselves through these pointers: SelectPhrase below shows up
    // in rows without being copied back. The rows object must therefore outlive the chooser.
    chooser.SetHelpRows(left);
    ASSERT_EQ(chooser.Candidates().size(), 2);
    EXPECT_EQ(chooser.HelpText->toPlainText().count(QStringLiteral("[待选]")), 2);
    chooser.SelectPhrase(1);
    // Compared with the second candidate, whichever it is, because the order of S3 and S4 is not
    // fixed by this test.
    EXPECT_EQ(rows.Find(field, QStringLiteral("金额"))->helpPhraseNo, chooser.Candidates()[1].phraseNo);
    EXPECT_TRUE(chooser.HelpText->toPlainText().contains(QStringLiteral("[已选]")));
}

} // namespace

namespace {

TEST_P(HelpPhrasesTest, ASheetOfEntriesIsImportedInTheChosenModeWithItsSystemsFilledDown)
{
    ASSERT_EQ(logIn(dm->DBConn, HelpEditor, seededPassword(2)), 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("phrases.xlsx"));
    {
        TXlsxWriter w(file);
        w.AddSheet(QStringLiteral("字典"));
        const QStringList titles = {QStringLiteral("所属系统"), QStringLiteral("字典名称"), QStringLiteral("字典内容"), QStringLiteral("备注")};
        for (int c = 0; c < titles.size(); ++c) w.WriteText(0, c, titles[c]);
        const char* rows[][3] = {{"采购", "数量", "订货数量"}, {"", "单价", "订货单价"}, {"", "", "没有名称"}, {"销售", "折扣", "销售折扣"}, {"", "金额", "金额"}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (*rows[r][c]) w.WriteText(r + 1, c, QString::fromUtf8(rows[r][c]));
        w.AddSheet(QStringLiteral("草稿_"));
        w.WriteText(0, 0, QStringLiteral("系统"));
        w.Close();
    }
    THelpPhraseImportFrm import;
    import.setDataModule(dm.get());
    import.Initialize();
    // The steps build on one another: opening the workbook yields the sheets, choosing one loads
    // its rows, and filling down has to come before the import so that the completed systems are
    // what gets stored. ChooseMode answers the question that would otherwise go to the user.
    ASSERT_TRUE(import.OpenWorkbook(file));
    EXPECT_EQ(import.Sheets(), QStringList{QStringLiteral("字典")}) << "a sheet named with \"_\" at its end is not offered";
    import.ChooseSheet(0);
    import.ActDownFillData();
    import.ChooseMode = [] { return std::optional(TPhraseImportMode::Replace); };
    import.actImportExecute();
    EXPECT_TRUE(import.ReportText().startsWith(QStringLiteral("共有5条记录，成功导入4条记录，有1条记录无法导入"))) << import.ReportText().toStdString();
    EXPECT_TRUE(import.ReportText().contains(QStringLiteral("第4行导入失败,字典名称为空!")));
    // The two seeded phrases are replaced by the four named entries of the sheet.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SysName FROM TAF302 WHERE PhraseName = '单价'")).toString(), QStringLiteral("采购"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SysName FROM TAF302 WHERE PhraseName = '金额'")).toString(), QStringLiteral("销售"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseNo FROM TAF302 WHERE PhraseName = '数量'")).toString(), QStringLiteral("H1")) << "the name's number kept";
    EXPECT_EQ(import.ProgressBar->maximum(), 5);
    // The bar counts rows handled, not rows imported, so it reaches its maximum of 5 although one
    // row was rejected.
    EXPECT_EQ(import.ProgressBar->value(), 5) << "every row taken";
    // "导出" of the dictionary window: its names and texts as a workbook.
    TVQHelpPhraseFm dictionary;
    dictionary.setDataModule(dm.get());
    const QString exported = dir.filePath(QStringLiteral("out.xlsx"));
    QString proposed;
    // Supplies the file name in place of a dialog and keeps the proposed one for the checks below.
    dictionary.ChooseExportFile = [&](const QString& name) {
        proposed = name;
        return exported;
    };
    // The click runs its handler before it returns, so the proposed name is set and the workbook
    // written when the next lines look at them.
    dictionary.ExportBtn->click();
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("字典"))) << proposed.toStdString();
    EXPECT_EQ(proposed.size(), 8) << "字典 and the server's date as yymmdd";
    auto book = TWorkbook::Open(exported);
    const auto sheet = book->ReadAll(0);
    // The title row and the four entries.
    ASSERT_EQ(sheet.size(), 5u);
    QStringList lines;
    for (const auto& row : sheet) {
        QStringList cells;
        for (const SheetCell& cell : row) cells << cell.toString();
        lines << cells.join(u'|');
    }
    EXPECT_EQ(lines.front(), QStringLiteral("字典名称|字典内容"));
    // Looks for the entry anywhere in the sheet, since only the place of the title row is fixed.
    EXPECT_TRUE(lines.contains(QStringLiteral("单价|订货单价"))) << lines.join(u';').toStdString();
    // Cancelled at the mode question, nothing changes.
    import.ChooseMode = [] { return std::optional<TPhraseImportMode>(); };
    import.actImportExecute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 4);
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(HelpPhrasesTest);
