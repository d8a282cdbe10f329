#pragma once
// A seeded account set on each backend, logged in on the data server, with a
// test bill kind "TST001" (master TestBill, lines TestBillRow; plans TestPlan
// numbered on their own with lines TestPlanLine linked to them), and the
// datasets a bill form would hand its rule. Every case runs on the remote
// and on the local path.

#include "tests/support/ServerFixture.h"
#include "tests/support/LogIn.h"
#include "tests/rules/GoldenCase.h"

#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/TRule.h"
#include "platform/db/Field.h"

namespace orvia::testing {

inline const QString TestKind = QStringLiteral("TST001");

// The rule of the test bill: a master, its lines, and optionally the plans
// renumbered on their own with lines linked to them.
class TestBillRule : public TRule {
public:
    TestBillRule(TADOConnection& connection, bool withPlans);
    TADODataSet master, lines, plans, planLines;
    // Thrown by the hook of that name.
    QString failIn;

protected:
    void BeforeSave() override { fail(u"BeforeSave"); }
    void AfterAppendPost() override { fail(u"AfterAppendPost"); }
    void AfterEditPost() override { fail(u"AfterEditPost"); }

private:
    void fail(QStringView hook);
};

enum class Path { Remote, Local };
inline const char* pathName(Path p) { return p == Path::Remote ? "remote path" : "local path"; }
inline constexpr Path BothPaths[] = {Path::Remote, Path::Local};

class RuleTest : public ServerTest {
protected:
    void direct(const QString& sqlText) { db->execute(sqlText); }
    Variant scalar(const QString& sqlText)
    {
        auto c = db->query(sqlText);
        return c->next() ? c->value(0) : Variant();
    }
    std::unique_ptr<TADOConnection> connect(Path path);
    void SetUp() override;
    void TearDown() override;
    bool seededAccountSet() const override { return true; }

    // A logged-in connection on the path, with the data module's connection made from it.
    std::unique_ptr<TADOConnection> open(Path path);
    // Deletes the rows of the test tables and of what a save writes besides.
    void clearTables();
    // Opens the rule's datasets empty (append) or on the bill (modify, delete);
    // the lines' filter text lists the keys of the rows loaded, as the bill
    // form keeps it.
    void openEmpty(TestBillRule& rule);
    void openBill(TestBillRule& rule, const QString& billNo);
    // Appends a bill with `lines` lines and returns its number.
    QString appendBill(TestBillRule& rule, const QString& memo, int lines, const QString& state = QStringLiteral("REA"));
    // A query's rows as the golden files write them.
    QStringList rows(const QString& query);

    // Whether the data module's connections go to the data server (the
    // fixture's server, not the executor in this process).
    virtual bool dataModuleThroughServer() const { return false; }

    std::unique_ptr<TDM> dm;
};

// A form, list, report or module fixture on the program's path: the data
// module's connections go to the data server on its Unix socket, as those of
// the embedded default do, so that the server's sessions, pooled connections,
// temporary tables and rights meet the test as they meet a user.
template <class Fixture>
class ProgramPath : public Fixture {
protected:
    bool serverOnLocalSocket() const override { return true; }
    bool dataModuleThroughServer() const override { return true; }
};

} // namespace orvia::testing
