// Help editing as the data server holds it: the help rows and the phrase
// dictionary are written only under the help-editing right, and a help
// exchange file is applied as data, whole or not at all.

#include "HelpFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/help/editing/HelpExchange.h"
#include "tests/support/LogIn.h"

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

class HelpEditingTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int login : {1, 2}) addOperator(*db, login, seededPassword(login));
        helpItem(QStringLiteral("TTBC001Form"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H1"),
                 QStringLiteral("订货的数量"), 1);
        helpItem(QStringLiteral("TTBC001Form"), QStringLiteral("字段(名词)说明"), QStringLiteral("客户''简称"), QStringLiteral("H2"),
                 QStringLiteral("第一行\n第二行的''引号''"), 2);
        direct(QStringLiteral("INSERT INTO TAF301 (FormsNo, Cls, HelpName, ListSn) VALUES ('TTBC001Form', '字段(名词)说明', '单价', 3)"));
    }
    QString exported()
    {
        QStringList ids;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ID FROM TAF301 WHERE FormsNo = 'TTBC001Form' ORDER BY ListSn"));
        for (rows->First(); !rows->Eof(); rows->Next()) ids << rows->Fields(0).AsString();
        return HelpScriptLines(ReadExportedRows(dm->DBConn, QStringLiteral("TTBC001Form"), QStringLiteral("字段(名词)说明"), ids)).join(u'\n');
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_P(HelpEditingTest, AnExportedFileAppliedTwiceLeavesOneCopyOfEachRowAndText)
{
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    const QString file = exported();
    // Two linked rows give four lines each, the unlinked one its two.
    EXPECT_EQ(file.count(QStringLiteral("TAF301")), 6);
    EXPECT_EQ(file.count(QStringLiteral("TAF302")), 4);

    direct(QStringLiteral("UPDATE TAF302 SET PhraseText = '改过' WHERE PhraseNo = 'H2'"));
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ImportHelpScript(dm->DBConn, file), QStringLiteral("OK"));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBC001Form'")), 3);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 2);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseText FROM TAF302 WHERE PhraseNo = 'H2'")).toString(), QStringLiteral("第一行\n第二行的'引号'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '客户''简称'")).toString(), QStringLiteral("H2"));
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF301 WHERE HelpName = '单价'")), 3);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '单价'")).isNull());
}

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
    EXPECT_EQ(scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1")).toString(), QStringLiteral("1"));
    EXPECT_TRUE(ImportHelpScript(dm->DBConn, QStringLiteral("SELECT 1")).startsWith(QStringLiteral("第1行")));
}

TEST_P(HelpEditingTest, AnOperatorWithoutTheHelpEditingRightWritesNoHelpRowsAndNoDictionary)
{
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    const QString file = exported();
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_ANY_THROW(ImportHelpScript(dm->DBConn, file));
    // Crafted requests as any client could send them.
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TAF302 WHERE PhraseNo = 'H1'")));
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF301 SET HelpPhraseNo = NULL WHERE HelpName = '数量'")));
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TAF335 (ObjectNo, FormsProgramNo, Type) VALUES (901, 'X', 0)")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF302")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpPhraseNo FROM TAF301 WHERE HelpName = '数量'")).toString(), QStringLiteral("H1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF335 WHERE FormsProgramNo = 'X'")), 0);

    // The right given, the same file is applied.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 4510, 4511)"));
    EXPECT_EQ(ImportHelpScript(dm->DBConn, file), QStringLiteral("OK"));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(HelpEditingTest);
