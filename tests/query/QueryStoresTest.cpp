// The rows behind query templates on both backends: templates and the
// operators' lists of them, registered conditions, layouts, default query
// values and quick-filter fields; hostile texts stored as themselves.
#include "tests/support/ConditionRows.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/TFilterFieldStore.h"
#include "framework/data/query/TQueryDefaultStore.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "framework/data/query/TRegisteredConditions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Runs the query stores against a test database and checks both what they return and what direct
// SELECTs then find in the tables. A test logs in a client module, builds stores on its
// connection, writes through them and reads back. Two tests repeat over BothPaths in one database,
// so they clear their tables at the start of a pass; the third runs once over the remote path. The
// text with quotes goes in as a name, description, layout text, condition name and default value,
// and must come back unchanged. The login active at a write matters as much as the store used,
// because it decides the maker and the rights.
const char* Hostile = "x' OR '1'='1";

class QueryStoresTest : public ClientTest {
protected:
    // Operator 2 may configure the object: he holds an operation that carries its configure action.
    void grantConfigure(const QString& objectNo)
    {
        // The operation row is shared by objects, so it is inserted once; this lets one test
        // database take grants for several objects.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ003 WHERE HandleNo = '9034'")).toInt() == 0)
            direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('9034', '配置', 'ActConfigure')"));
        // These two inserts have no such check, so a second call for the same object would repeat
        // them. The object number enters the SQL without quotes and must be plain digits.
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo) VALUES (%1, '9034')").arg(objectNo));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '9034')").arg(objectNo));
    }
    void saveIndividuation(TDM& dm, const QString& objectNo, const QString& column, const QString& text)
    {
        // Calling the procedure directly lets a test name any object and column, including ones
        // the store would not send. A refusal arrives here as an exception.
        bills::callProcedure(dm.DBConn, QStringLiteral("SaveObjectIndividuation;1"),
                             {{QStringLiteral("@ObjectNo"), objectNo}, {QStringLiteral("@ColumnName"), column},
                              {QStringLiteral("@Text"), text}});
    }
    // Returns the names, not the numbers, in row order, so one list comparison checks both which
    // templates came back and their sequence.
    QStringList numbers(const std::vector<QueryTemplateRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows) out << r.Name;
        return out;
    }
};

TEST_P(QueryStoresTest, TemplatesAndTheOperatorsListsOfThem)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The second path meets the rows of the first. Left in place, they would break the
        // expected first ListNo of 1 and the count of three templates.
        direct(QStringLiteral("DELETE FROM TAF225"));
        direct(QStringLiteral("DELETE FROM TAF344"));
        // The maker of a template is the session's operator (the ordinary one, or the super user when he logs in).
        auto dm = loggedInModule(connectionString(), path);
        // A failed ASSERT_EQ leaves only this lambda: the failure is recorded, but the test goes
        // on under the previous login.
        const auto logIn = [&dm](int login) { ASSERT_EQ(dm->Permission->Login(login, seededPassword(login)), LoginAccepted); };
        // Both stores share one connection and so one login. The employee number chooses whose
        // list a store handles, while the login decides who is the maker.
        TQueryTemplateStore mine(dm->DBConn, QStringLiteral("7001"), QString::fromLatin1(seed::seeded::OperatorEmpNo));
        TQueryTemplateStore other(dm->DBConn, QStringLiteral("7001"), QString::fromLatin1(seed::seeded::SuperUserEmpNo));
        EXPECT_EQ(mine.NextListNo(), "1");
        // The number "-1" asks for a new template, and Save returns the number it was given.
        const QString a = mine.Save(QStringLiteral("-1"), QStringLiteral("甲"), QString::fromLatin1(Hostile),
                                    QStringLiteral("<CondList/>"), false, QString(), QStringLiteral("TCA004"));
        const QString b = mine.Save(QStringLiteral("-1"), QString::fromLatin1(Hostile), QString(), QStringLiteral("<CondList/>"),
                                    false, QString(), QStringLiteral("TCA004"));
        // Using the other store is not enough to make the super user the maker of c; the login has
        // to change too, and it goes back before the operator's own checks.
        logIn(1);
        const QString c = other.Save(QStringLiteral("-1"), QStringLiteral("丙"), QString(), QStringLiteral("<CondList/>"),
                                     false, QStringLiteral("never run"), QStringLiteral("TCA004"));
        logIn(2);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_NE(a, b);
        // Saving a new template also puts it in the list of the store's operator, so a and b
        // appear here without c, which only AllTemplates shows.
        EXPECT_EQ(numbers(mine.OperatorTemplates()), QStringList({QStringLiteral("甲"), QString::fromLatin1(Hostile)}));
        EXPECT_EQ(mine.OperatorTemplates().front().Description, QString::fromLatin1(Hostile));
        EXPECT_EQ(numbers(mine.AllTemplates()).size(), 3);
        // ListNo runs across all operators: a, b and c took 1, 2 and 3, so the next is 4 although
        // this operator lists only two. Saving a again then takes that 4.
        EXPECT_EQ(mine.NextListNo(), "4");
        // The service statement is kept only for a direct-run template.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT ServiceSQLSentence FROM TAF225 WHERE ReportTemplateNo = %1").arg(c)).isNull());
        // Saving an existing template moves it to the end of the order; an unknown number writes nothing.
        EXPECT_EQ(mine.Save(a, QStringLiteral("甲2"), QString(), QStringLiteral("<CondList/>"), false, QString(),
                            QStringLiteral("TCA004")),
                  a);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ListNo FROM TAF225 WHERE ReportTemplateNo = %1").arg(a)).toInt(), 4);
        EXPECT_TRUE(mine.Save(QStringLiteral("999999"), QStringLiteral("x"), QString(), QString(), false, QString(),
                              QString())
                        .isEmpty());
        EXPECT_TRUE(mine.IsMaker(a));
        EXPECT_FALSE(mine.IsMaker(c));
        EXPECT_TRUE(mine.HasAnyTemplate());
        // The list: another operator's template added, one dropped, the order set, one default.
        mine.SetOperatorList({b, c});
        EXPECT_EQ(numbers(mine.OperatorTemplates()), QStringList({QString::fromLatin1(Hostile), QStringLiteral("丙")}));
        mine.SetOperatorOrder({c, b});
        EXPECT_EQ(numbers(mine.OperatorTemplates()), QStringList({QStringLiteral("丙"), QString::fromLatin1(Hostile)}));
        mine.SetEnterTemplate(b);
        // Marking c must also take the mark from b, since one template at most is the default.
        // With the order c, b the front row is c; an empty number then clears the mark.
        mine.SetEnterTemplate(c);
        EXPECT_TRUE(mine.OperatorTemplates().front().EnterMark);
        EXPECT_FALSE(mine.OperatorTemplates().back().EnterMark);
        mine.SetEnterTemplate(QString());
        EXPECT_FALSE(mine.OperatorTemplates().front().EnterMark);
        // Only its maker (or the super user) overwrites or deletes a template, whatever the client sends.
        EXPECT_THROW(mine.Save(c, QStringLiteral("夺"), QString(), QStringLiteral("<CondList/>"), false, QString(), QStringLiteral("TCA004")),
                     std::exception);
        EXPECT_THROW(mine.Delete(c), std::exception);
        // This update bypasses the store and uses the session's connection, so it shows that the
        // maker rule also holds for a plain statement and not only in Save and Delete.
        EXPECT_THROW(bills::execute(dm->DBConn, QStringLiteral("UPDATE TAF225 SET ReportHandlerNo = '0002' WHERE ReportTemplateNo = %1").arg(c)),
                     std::exception);
        // The old name proves that the refused calls left nothing half written.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ReportTemplateName FROM TAF225 WHERE ReportTemplateNo = %1").arg(c)).toString(), QStringLiteral("丙"));
        // The super user's own write keeps the maker.
        logIn(1);
        EXPECT_EQ(other.Save(a, QStringLiteral("甲3"), QString(), QStringLiteral("<CondList/>"), false, QString(), QStringLiteral("TCA004")), a);
        // The comparison trims the value so that padding in the column does not matter.
        EXPECT_EQ(scalar(QStringLiteral("SELECT ReportHandlerNo FROM TAF225 WHERE ReportTemplateNo = %1").arg(a)).toString().trimmed(),
                  QString::fromLatin1(seed::seeded::OperatorEmpNo));
        // Deleting removes the template from every operator's list.
        other.Delete(c);
        logIn(2);
        // The operator is logged in and his own list still holds b, so an empty result shows that
        // the list follows the store's employee number. It also shows that the super user's save
        // of a did not add it to his list.
        EXPECT_EQ(numbers(other.OperatorTemplates()), QStringList());
        // Template c was in both operators' lists, and the line above looks at only one of them;
        // the count covers both.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF344 WHERE ReportTemplateNo = %1").arg(c)).toInt(), 0);
    }
}

TEST_P(QueryStoresTest, AnObjectsLayoutTextsAreWrittenOnlyByAnOperatorWhoMayConfigureIt)
{
    // Granted once, before the loop, because a pass clears only TAF337 and a second grant would
    // insert the same rights again.
    grantConfigure(QStringLiteral("7002"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAF337"));
        auto dm = loggedInModule(connectionString(), path);
        // The report's offered summary conditions, then the query panel's layout: one row, neither text lost.
        saveIndividuation(*dm, QStringLiteral("7002"), QStringLiteral("TotalCondIndividuation"), QString::fromLatin1(Hostile));
        TQueryTemplateStore store(dm->DBConn, QStringLiteral("7002"), QStringLiteral("E1"));
        store.SaveLayout({QStringLiteral("12"), QStringLiteral("L")});
        EXPECT_EQ(store.Layout(), QStringList({QStringLiteral("12"), QStringLiteral("L")}));
        // A SaveLayout that rewrote the whole row would lose this text, and one that added its own
        // row would make the count two.
        EXPECT_EQ(scalar(QStringLiteral("SELECT TotalCondIndividuation FROM TAF337 WHERE ObjectNo = '7002'")).toString(),
                  QString::fromLatin1(Hostile));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF337")).toInt(), 1);

        // Each entry pairs a call with a fragment of the message it must raise. The third passes a
        // piece of SQL as the column name, which must be refused as an unknown name.
        const struct {
            const char* object;
            const char* column;
            const char* refusal;
        } refused[] = {
            {"7003", "TotalCondIndividuation", "没有配置对象7003的权限"}, // no configure operation on that object
            {"7002", "ObjectNo", "对象的布局中没有“ObjectNo”"},           // only the layout columns can be named
            {"7002", "TotalCondIndividuation = 'x', QueryCondIndividuation", "对象的布局中没有"},
        };
        for (const auto& r : refused) {
            try {
                saveIndividuation(*dm, QString::fromLatin1(r.object), QString::fromLatin1(r.column), QStringLiteral("x"));
                // Reached only when the call returns normally, which means the write was accepted.
                ADD_FAILURE() << r.column << " on " << r.object << " was written";
            } catch (const Exception& e) {
                // Checking the text keeps an unrelated error, such as a syntax error from the
                // database, from passing as the expected refusal.
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.refusal))) << e.message().toStdString();
            }
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF337 WHERE ObjectNo = '7003'")).toInt(), 0);
        EXPECT_EQ(store.Layout(), QStringList({QStringLiteral("12"), QStringLiteral("L")}));
    }
}

TEST_P(QueryStoresTest, RegisteredConditionsLayoutsDefaultsAndFilterFields)
{
    // Nothing is cleared first, so the checks for empty results below rely on tables without rows
    // for these keys.
    auto dm = loggedInModule(connectionString(), Path::Remote);
    TRegisteredConditions conditions(dm->DBConn, QStringLiteral("7001"));
    RegisteredCondition a;
    a.CondName = QString::fromLatin1(Hostile);
    a.CondField = QStringLiteral("ComNo");
    RegisteredCondition b;
    b.CondName = QStringLiteral("日期");
    b.CondField = QStringLiteral("pDt");
    b.CondBuildType = 4;
    b.OnlyAttribute = true;
    // Save takes the object's complete list and numbers it by position, which gives CondSn 1 and
    // 2.
    conditions.Save({a, b});
    auto rows = conditions.Load();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].CondName, QString::fromLatin1(Hostile));
    EXPECT_EQ(rows[0].CondSn, 1);
    EXPECT_EQ(rows[1].CondSn, 2);
    EXPECT_TRUE(rows[1].OnlyAttribute);
    EXPECT_EQ(rows[1].CondBuildType, 4);
    // A row left out is deleted, a changed one updated under its number.
    rows[1].CondName = QStringLiteral("制单日期");
    // The loaded row is passed because it carries its CondNo. The same number afterwards tells an
    // update from a delete followed by an insert.
    conditions.Save({rows[1]});
    const auto again = conditions.Load();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].CondNo, rows[1].CondNo);
    EXPECT_EQ(again[0].CondName, QStringLiteral("制单日期"));
    conditions.Save({});
    EXPECT_TRUE(conditions.Load().empty());

    grantConfigure(QStringLiteral("7001"));
    TQueryTemplateStore store(dm->DBConn, QStringLiteral("7001"), QStringLiteral("E1"));
    EXPECT_TRUE(store.Layout().isEmpty());
    store.SaveLayout({QStringLiteral("12"), QStringLiteral("L"), QStringLiteral("15"), QStringLiteral("R")});
    // The shorter layout must replace the longer one; merging the two would leave the entry for 12
    // in place.
    store.SaveLayout({QStringLiteral("15"), QStringLiteral("R")});
    EXPECT_EQ(store.Layout(), QStringList({QStringLiteral("15"), QStringLiteral("R")}));

    TQueryDefaultStore defaults(dm->DBConn, QStringLiteral("E1"));
    EXPECT_TRUE(defaults.Read(QStringLiteral("FormA")).isEmpty());
    EXPECT_TRUE(defaults.Save(QStringLiteral("FormA"), QStringLiteral("QMemo=") + QString::fromLatin1(Hostile)));
    // The second save replaces the whole text for this operator and form, so QMemo is gone and the
    // table still holds one row.
    EXPECT_TRUE(defaults.Save(QStringLiteral("FormA"), QStringLiteral("QComNo=01;QFlag=1")));
    EXPECT_EQ(defaults.Read(QStringLiteral("FormA")), QStringLiteral("QComNo=01;QFlag=1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF003")).toInt(), 1);

    // The grid's row height is kept under the same operator, form and grid: neither is the other.
    direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, FormsMark, TableMark, IndividuationText, IndividuationType) "
                          "VALUES ('2', 'TForm', 'gridResult', '3', 15)"));
    TFilterFieldStore fields(dm->DBConn, QStringLiteral("2"), QStringLiteral("TForm"), QStringLiteral("gridResult"));
    // A row with the same operator, form and grid already exists, so an empty result shows that
    // IndividuationType also takes part in the lookup.
    EXPECT_TRUE(fields.Read().isEmpty());
    fields.Write(QStringLiteral("BLNO,MEMO"));
    fields.Write(QStringLiteral("MEMO,PDT"));
    EXPECT_EQ(fields.Read(), QStringLiteral("MEMO,PDT"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = '2' AND IndividuationType = 15")).toString(),
              QStringLiteral("3"));
}

} // namespace

// TEST_P bodies run only once the suite is instantiated, so the tests above depend on this line.
ORVIA_BOTH_BACKENDS(QueryStoresTest);
