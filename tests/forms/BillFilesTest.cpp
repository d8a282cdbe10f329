// The remarks and files of bills over the data server, as operators reach
// them: through their windows and through requests of their own making. A
// remark is its author's at the server's time; a bill's files are stored
// whole or not at all, by an operator with a right on the kind and the bill
// inside his restriction; the embedded remarks list counts and refreshes.

#include "tests/forms/FormsFixture.h"

#include "database/procedures/OperatorRights.h"
#include "framework/data/ado/FileContents.h"
#include "framework/data/ado/TTAF309DataAccess.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "framework/forms/TBillRemarkRefreshFrm.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Sends remarks and files to the data server as different operators, directly through the two
// saving procedures and through the windows, and checks the tables afterwards. SetUp gives the
// ordinary operator a right on one object and restricts him to company 01, so TS0001 is within his
// reach and TS0002 is not. The helpers take the connection to work over, and refusal turns a
// thrown error into text that can be compared. Statements run with direct() do not pass through
// the server's checks, so they serve both to prepare data and to read the truth.
constexpr int BillObject = 2301;
const QString Kind = QStringLiteral("TST001");

// Keeps the rights, the two bills and the request helpers in one place. The helpers that send
// requests are static and know nothing of the fixture's own login: who is acting depends on the
// last login made, so tests call become between steps.
class BillFilesTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        ProgramPath<FormsTest>::SetUp();
        // Nothing below may run without a database, and a skip in the base SetUp does not end this
        // function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // The restriction by company needs a company on each bill, so the column is added before
        // the bills are inserted.
        direct(sql("ALTER TABLE TestBill ADD COLUMN ComNo VARCHAR(20)", "ALTER TABLE TestBill ADD COLUMN ComNo varchar(20)"));
        // Rights are granted on objects, not on kinds. This link makes a right on the object 2301
        // count for bills of the kind TST001.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(BillObject));
        // The second arg fills both places marked %2, so 104 gives a row with handle '104' and
        // name 'h104'.
        for (const char* h : {"104", "201", "204"})
            direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (%1, '%2', 'h%2')").arg(BillObject).arg(h));
        // The ordinary operator queries the bills of company 01 only.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104')").arg(BillObject));
        // Company 01 is the only one in his list; this is what puts TS0002 out of his reach.
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (2, %1, '01', '-1', '-1')")
                   .arg(BillObject));
        // The bills differ only in number and company, so a refusal for TS0002 can't come from its
        // state or memo.
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo, ComNo) VALUES ('TS0001', 'MAK', '', '01'), "
                              "('TS0002', 'MAK', '', '02')"));
        // The rights were written straight into the tables, so the change has to be announced
        // before anybody's rights are checked.
        procedures::noteRightsChanged(*db);
        boxes.fallback = IDOK;
    }
    // The client process's login is one for all its connections: the last
    // login decides whom the server sees.
    std::unique_ptr<TADOConnection> asOperator(int loginId = seed::seeded::OperatorLoginId)
    {
        // Always goes through the server, whatever connection dm uses. The caller owns the
        // connection, and the login is done before it is handed over.
        auto conn = connect(Path::Remote);
        become(*conn, loginId);
        return conn;
    }
    // Logs in again on a connection that is already open. Zero is a successful login; anything
    // else fails the test but does not stop it.
    static void become(TADOConnection& conn, int loginId) { EXPECT_EQ(logIn(conn, loginId, seededPassword(loginId)), 0); }
    // Gives the error text of the call, or an empty string when it went through. Tests therefore
    // read a non-empty result as "refused" and can compare the end of the text with the expected
    // message.
    static QString refusal(const std::function<void()>& call)
    {
        try {
            call();
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    // "SaveBillAttachments;1" as a client may send it; the new numbers.
    static QString attach(TADOConnection& c, const QString& kind, const QString& blNo, const QString& kept,
                          std::initializer_list<std::pair<const char*, QByteArray>> files = {}, bool validText = true)
    {
        QJsonArray list;
        // Each file becomes an object of name, type and base64 text, so bytes such as zeros
        // survive the trip as JSON.
        for (const auto& [name, bytes] : files) {
            // Unless valid, the second file's text is no base64.
            const QString text = validText || list.size() != 1 ? QString::fromLatin1(bytes.toBase64()) : QStringLiteral("!!not base64!!");
            QJsonObject file;
            file.insert(QStringLiteral("name"), QString::fromUtf8(name));
            // The type is the suffix with its dot, so "a.txt" is sent as ".txt".
            file.insert(QStringLiteral("type"), QString(QStringLiteral(".") + QFileInfo(QString::fromUtf8(name)).suffix()));
            file.insert(QStringLiteral("text"), text);
            list.append(file);
        }
        // The kept numbers say which stored files stay; a stored file of the bill that is not
        // among them is removed in the same request. An empty list with no new files therefore
        // asks for all to be removed.
        auto proc = bills::callProcedure(c, QStringLiteral("SaveBillAttachments;1"),
                                         {{QStringLiteral("@BlKindNo"), Variant(kind)},
                                          {QStringLiteral("@BlNo"), Variant(blNo)},
                                          {QStringLiteral("@KeptNos"), Variant(kept)},
                                          {QStringLiteral("@Files"), Variant(QString::fromUtf8(QJsonDocument(list).toJson()))}});
        // The numbers of the newly stored files come back in one string, separated by commas.
        return proc->Parameters().ParamByName(QStringLiteral("@AttachNos")).Value.toString();
    }
    // Mode 0 adds, 1 changes and 2 deletes a remark. For a new one the ID goes in empty and comes
    // back filled, for the others it names the remark. Neither an author nor a time can be passed.
    static Variant remark(TADOConnection& c, int mode, const Variant& id, const QString& blNo, const QString& memo)
    {
        auto proc = bills::callProcedure(c, QStringLiteral("SaveBillRemark;1"),
                                         {{QStringLiteral("@Mode"), Variant(mode)},
                                          {QStringLiteral("@ID"), id},
                                          {QStringLiteral("@BlKindNo"), Variant(Kind)},
                                          {QStringLiteral("@BlNo"), Variant(blNo)},
                                          {QStringLiteral("@Memo"), Variant(memo)}});
        return proc->Parameters().ParamByName(QStringLiteral("@ID")).Value;
    }
    QString storedNames(const QString& blNo)
    {
        // Files of a kind as a whole may have NULL or '' as their number; COALESCE lets an empty
        // blNo find both. Sorting by AttachNo gives the fixed order the comparisons rely on.
        return rows(QStringLiteral("SELECT AttachName FROM TAF310 WHERE BlKindNo = 'TST001' AND COALESCE(BlNo, '') = '%1' "
                                   "ORDER BY AttachNo")
                        .arg(blNo))
            .join(u' ');
    }
    // Writes exactly the given bytes; an empty array gives an empty file, which the tests use as
    // one that must be left out.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_settingsDir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QStringList listed(TBillAttachDialog& d)
    {
        QStringList out;
        for (int i = 0; i < d.GridAttach()->count(); ++i) out << d.GridAttach()->item(i)->text();
        return out;
    }
};

TEST_P(BillFilesTest, ARemarkIsItsAuthorsAtTheServersTimeAndOnlyHeOrAnAllRightsOperatorChangesIt)
{
    // The clock is held still before the first remark, so the stored time can be compared exactly.
    ScopedTestClock clock(billsMonthDay());
    auto op = asOperator();
    // Both the number and the text have blanks around them and the text has a quote inside: the
    // blanks must go, the quote must stay.
    const Variant id = remark(*op, 0, Variant(), QStringLiteral(" TS0001 "), QStringLiteral("  到货延期'三天  "));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT BlNo, BlMemo, RecordManNo FROM TAF208")),
              QStringList{QStringLiteral("TS0001 | 到货延期'三天 | 0002")})
        << "trimmed, the quote kept, the session's operator";
    // The time is the one of the held clock, though the request named none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordTime FROM TAF208")).toDateTime(), billsMonthDay());
    // The table takes no client write, whoever it claims to be.
    for (const QString& crafted :
         {QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo, RecordTime) VALUES ('TST001', 'TS0001', 'x', '0001', '2020-01-01')"),
          QStringLiteral("UPDATE TAF208 SET BlMemo = 'x'"), QStringLiteral("DELETE FROM TAF208")}) {
        // Names the statement in the output, as the check inside the loop is the same for all
        // three.
        SCOPED_TRACE(crafted.toStdString());
        EXPECT_FALSE(refusal([&] { bills::execute(*op, crafted); }).isEmpty());
    }
    // Texts the dialog refuses, the server refuses too.
    EXPECT_TRUE(refusal([&] { remark(*op, 0, Variant(), QStringLiteral("TS0001"), QStringLiteral("   ")); }).endsWith(QStringLiteral("备注内容不能为空")));
    // At two bytes a character, 301 of these make 602 bytes, just over the 600 allowed, while 300
    // in the next line fit exactly.
    EXPECT_FALSE(refusal([&] { remark(*op, 0, Variant(), QStringLiteral("TS0001"), QString(301, QChar(u'批'))); }).isEmpty());
    EXPECT_NO_THROW(remark(*op, 0, Variant(), QStringLiteral("TS0001"), QString(300, QChar(u'批'))));

    // The super user's remark: not the operator's to change or delete.
    become(*op, seed::seeded::SuperUserLoginId);
    // Written as the super user over the same connection, and the ID is kept for the attempts that
    // follow.
    const Variant his = remark(*op, 0, Variant(), QStringLiteral("TS0001"), QStringLiteral("主管的"));
    become(*op, seed::seeded::OperatorLoginId);
    EXPECT_TRUE(refusal([&] { remark(*op, 1, his, QStringLiteral("TS0001"), QStringLiteral("改")); })
                    .endsWith(QStringLiteral("该批注不是您录入的，不能修改!")));
    EXPECT_TRUE(refusal([&] { remark(*op, 2, his, QStringLiteral("TS0001"), QString()); })
                    .endsWith(QStringLiteral("该批注不是您录入的，不能删除!")));
    // Mode 3 names no single remark, and sent on its own it is refused even for a bill the
    // operator may work on.
    EXPECT_FALSE(refusal([&] { remark(*op, 3, Variant(), QStringLiteral("TS0001"), QString()); }).isEmpty())
        << "all of a bill's remarks go only with the bill";
    // After three refusals the text must be the one first written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlMemo FROM TAF208 WHERE ID = %1").arg(his.toInt())).toString(), QStringLiteral("主管的"));
    // His own he changes; an all-rights operator changes anybody's.
    EXPECT_NO_THROW(remark(*op, 1, id, QString(), QStringLiteral("到货延期两天")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlMemo FROM TAF208 WHERE ID = %1").arg(id.toInt())).toString(), QStringLiteral("到货延期两天"));
    // The type is changed without a new login, and the very next request must already go by it.
    direct(QStringLiteral("UPDATE TAQ005 SET HandlerTypeNo = 1 WHERE LoginID = 2"));
    EXPECT_NO_THROW(remark(*op, 1, his, QString(), QStringLiteral("经理改")));
    EXPECT_NO_THROW(remark(*op, 2, his, QString(), QString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF208 WHERE ID = %1").arg(his.toInt())).toInt(), 0);
}

TEST_P(BillFilesTest, ABillsFilesAreStoredWholeByAnOperatorWhoMayWorkOnTheBill)
{
    auto op = asOperator();
    // The length is given with the second file's bytes because they start with a zero, at which a
    // plain string would end.
    const QString first = attach(*op, Kind, QStringLiteral("TS0001"), QString(), {{"a.txt", "A"}, {"b.doc", QByteArray("\0b", 2)}});
    EXPECT_EQ(first.split(u',').size(), 2);
    EXPECT_EQ(storedNames(QStringLiteral("TS0001")), QStringLiteral("a.txt b.doc"));
    // The kind as a whole has files of its own, stored with an empty number.
    attach(*op, Kind, QString(), QString(), {{"kind.txt", "K"}});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310 WHERE BlNo = ''")).toInt(), 1);

    // A failing file in the middle of three: nothing is stored, nothing removed.
    const QString kept = first.section(u',', 0, 0);
    // The text of d.txt is spoiled. c.txt before it is valid and b.doc is not kept, so a request
    // carried out halfway would show as an added c.txt or a lost b.doc.
    EXPECT_FALSE(refusal([&] { attach(*op, Kind, QStringLiteral("TS0001"), kept, {{"c.txt", "C"}, {"d.txt", "D"}, {"e.txt", "E"}}, false); })
                     .isEmpty());
    EXPECT_FALSE(refusal([&] { attach(*op, Kind, QStringLiteral("TS0001"), kept, {{"empty.txt", ""}}); }).isEmpty())
        << "an empty file is never stored";
    EXPECT_EQ(storedNames(QStringLiteral("TS0001")), QStringLiteral("a.txt b.doc"));
    // The same request with valid contents only; it goes through and does both halves at once.
    attach(*op, Kind, QStringLiteral("TS0001"), kept, {{"c.txt", "C"}});
    EXPECT_EQ(storedNames(QStringLiteral("TS0001")), QStringLiteral("a.txt c.txt")) << "the one not kept went, the new came";

    // A report keeps files of its kind for whoever holds a right on the report.
    direct(QStringLiteral("INSERT INTO TAS051 (ReportKindNo, ReportKindName, ObjectNo) VALUES ('RPT', 'report', %1)").arg(BillObject));
    // The kind RPT is known only from the report row above, whose object is the one the operator
    // holds a right on.
    EXPECT_FALSE(attach(*op, QStringLiteral("RPT"), QString(), QString(), {{"r.txt", "R"}}).isEmpty());

    // Outside his restriction, without a right on the kind, or by plain SQL: refused, nothing changes.
    const struct {
        const char* name;
        std::function<void()> call;
    } refused[] = {
        {"a bill of another company", [&] { attach(*op, Kind, QStringLiteral("TS0002"), QString(), {{"x.txt", "X"}}); }},
        {"a kind without his right", [&] { attach(*op, QStringLiteral("TCA004"), QString(), QString(), {{"x.txt", "X"}}); }},
        {"dropping the bill's files", [&] {
             direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(BillObject));
             // The right was deleted directly, so this must be announced, or the request could
             // still be judged by the old rights.
             procedures::noteRightsChanged(*db);
             // No file kept and none sent, which would empty the bill's list if it were let
             // through.
             attach(*op, Kind, QStringLiteral("TS0001"), QString());
         }},
        {"a plain delete", [&] { bills::execute(*op, QStringLiteral("DELETE FROM TAF310")); }},
        {"a plain insert", [&] {
             bills::execute(*op, QStringLiteral("INSERT INTO TAF310 (AttachNo, BlKindNo, BlNo, AttachName) VALUES ('X1', 'TST001', 'TS0001', 'x')"));
         }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(refusal(c.call).isEmpty());
    }
    EXPECT_EQ(storedNames(QStringLiteral("TS0001")), QStringLiteral("a.txt c.txt"));
    // The four are a.txt and c.txt of the bill, kind.txt of the kind and r.txt of the report.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 4);
}

TEST_P(BillFilesTest, ABillsDeleteTakesItsFilesAndRemarksInItsBatch)
{
    auto op = asOperator();
    attach(*op, Kind, QStringLiteral("TS0001"), QString(), {{"a.txt", "A"}});
    // One remark by the operator and one by the super user: the operator could not delete the
    // second by itself, yet it has to go with the bill.
    remark(*op, 0, Variant(), QStringLiteral("TS0001"), QStringLiteral("他的"));
    become(*op, seed::seeded::SuperUserLoginId);
    remark(*op, 0, Variant(), QStringLiteral("TS0001"), QStringLiteral("主管的"));
    become(*op, seed::seeded::OperatorLoginId);
    // SetUp gave him 104 only; deleting the bill is tried with 204 granted as well.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '204')").arg(BillObject));
    procedures::noteRightsChanged(*db);
    // The local login is made to match the session on the server while the rule works, and is put
    // back once the bill is deleted.
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    TestBillRule rule(*op, false);
    // ComNo is listed because SetUp added it to the table.
    rule.DataSetInfo(1)->FieldList = QStringLiteral("BlNo,BlProcStateNo,Memo,ComNo");
    openBill(rule, QStringLiteral("TS0001"));
    // The bill must have been opened in the rule before this; the one call is expected to empty
    // all three tables of it.
    EXPECT_NO_THROW(rule.SaveBill(SaveModes::Delete));
    dm->LoginInfo.LoginID = seed::seeded::SuperUserLoginId;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TestBill WHERE BlNo = 'TS0001'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF208")).toInt(), 0) << "the other operator's remark goes with the bill";
}

TEST_P(BillFilesTest, TheAttachmentWindowStoresOnConfirmationOrNotAtAll)
{
    // Without a kind there is no window.
    {
        TTAF310Form none(dm->DBConn, QString(), QString());
        // The window reports the missing kind and returns at once instead of being shown.
        EXPECT_EQ(none.ShowAttachments(), mrCancel);
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据种类不允许为空!"));
        EXPECT_FALSE(none.isVisible());
    }
    // Four bytes with a zero in the middle; the explicit length keeps the one after it.
    const QString one = writeFile(QStringLiteral("报价单.xls"), QByteArray("\xd0\xcf\0\x11", 4));
    const QString two = writeFile(QStringLiteral("two.txt"), "two");
    // Exists for now, so it gets onto the list, unlike empty.txt, which is left out when added.
    const QString gone = writeFile(QStringLiteral("gone.txt"), "gone");
    TTAF310Form window(dm->DBConn, Kind, QStringLiteral("TS0001"));
    window.show();
    window.AddFiles({one, two, gone, writeFile(QStringLiteral("empty.txt"), {})});
    EXPECT_EQ(listed(window), (QStringList{QStringLiteral("报价单.xls"), QStringLiteral("two.txt"), QStringLiteral("gone.txt")}));
    // Removed between adding and saving, so the question comes up during the save.
    QFile::remove(gone);
    // "否" for the missing file: nothing stored, the window and its list stay.
    boxes.answers = {IDNO};
    // The scripted answer is used for the one question this save asks.
    window.findChild<TAction*>(QStringLiteral("ActSave"))->Execute();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("gone.txt 不存在，无法上传，是否继续保存？")));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(listed(window).size(), 3);
    // The two files that do exist were not stored either: declining stops the whole save, not just
    // the missing file.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 0);
    // "是": the others are stored and the window closes with OK.
    boxes.answers = {IDYES};
    window.findChild<TAction*>(QStringLiteral("ActSave"))->Execute();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.ModalResult(), mrOk);
    EXPECT_EQ(storedNames(QStringLiteral("TS0001")), QStringLiteral("报价单.xls two.txt"));

    // Opened twice, a stored file gives "~temp1" and "~temp2" copies, byte for byte, in a folder of the user's alone.
    TTAF310Form again(dm->DBConn, Kind, QStringLiteral("TS0001"));
    QStringList opened;
    again.OpenFile = [&opened](const QString& path) { opened << path; };
    // OpenAttachment works on the current row, so one has to be chosen first.
    again.GridAttach()->setCurrentRow(0);
    again.OpenAttachment();
    again.OpenAttachment();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("~temp1报价单.xls"));
    EXPECT_EQ(QFileInfo(opened[1]).fileName(), QStringLiteral("~temp2报价单.xls"));
    // The second copy is compared, which shows that the contents are written in full again and not
    // only the first time.
    QFile copy(opened[1]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\xd0\xcf\0\x11", 4));
    // The mask picks the read bits of the group and of others on the folder holding the copies,
    // and neither may be set.
    EXPECT_EQ(QFileInfo(QFileInfo(opened[0]).path()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    // Confirming an empty list removes every stored file of the bill; closed, the window's copies go.
    while (again.GridAttach()->count() > 0) again.DeleteAttachment();
    again.show();
    // With nothing listed nothing is kept, so the save removes the rows of both stored files.
    again.findChild<TAction*>(QStringLiteral("ActSave"))->Execute();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 0);
    // The copy lives only as long as the window is open, so a path from OpenFile can't be relied
    // on afterwards.
    EXPECT_FALSE(QFileInfo::exists(opened[0]));
}

TEST_P(BillFilesTest, TheRemarksDialogShowsTheServersRefusalAndKeepsTheRemark)
{
    // Written before the login changes below, so that it belongs to somebody other than the
    // operator.
    remark(dm->DBConn, 0, Variant(), QStringLiteral("TS0001"), QStringLiteral("主管的"));
    // The window believes its operator a super user; the server knows better.
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    TBillRemarkFrm dialog(dm->DBConn);
    // Passing true makes the dialog treat its user as a super user. Its own check of the author
    // then lets the change pass, and the request gets as far as the server.
    dialog.ShowRemarks(QStringLiteral("TS0001"), Kind, true, QStringLiteral("测试单"));
    EXPECT_EQ(dialog.ViewTitle()->text(), QStringLiteral("测试单(TS0001)"));
    dialog.runEditDialog = [](TvqDialog& edit) {
        edit.findChild<QPlainTextEdit*>(QStringLiteral("memRemark"))->setPlainText(QStringLiteral("改了"));
        return mrOk;
    };
    dialog.EditRemark();
    // Only the end is compared, which leaves room for whatever the error text carries in front of
    // the message.
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("该批注不是您录入的，不能修改!")));
    boxes.fallback = IDOK;
    dialog.DeleteRemark();
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("该批注不是您录入的，不能删除!")));
    EXPECT_EQ(dialog.Remarks().RecordCount(), 1) << "the list keeps the remark";
    // Reading a single value is enough, because at this point the table holds just the one remark.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlMemo FROM TAF208")).toString(), QStringLiteral("主管的"));
    // His own goes in under his name.
    dialog.AppendRemark();
    // The edit hook is still in place and supplies the text. The list grows by one without a
    // refresh from the test.
    EXPECT_EQ(dialog.Remarks().RecordCount(), 2);
    // The new remark is the current one and shows the name that belongs to the operator now logged
    // in.
    EXPECT_EQ(dialog.Remarks().FieldByName(QStringLiteral("EmpNm")).AsString(), QStringLiteral("采购员"));
}

TEST_P(BillFilesTest, TheEmbeddedRemarksCountAndRefreshOnTheirTimer)
{
    QWidget host;
    // The host is the parent and deletes the list with itself, so there is no delete here.
    auto* remarks = new TBillRemarkRefreshFrm(dm->DBConn, &host);
    EXPECT_EQ(remarks->ViewTitle()->text(), QString());
    remarks->ShowRemarkCount();
    EXPECT_EQ(remarks->ViewTitle()->text(), QStringLiteral("批注(0 条)")) << "the list closed";
    remarks->ShowRemarks(QStringLiteral("TS0001"), Kind, false, QStringLiteral("批注"));
    remarks->ShowRemarkCount();
    // The host has to be shown before the buttons are looked at: a child of a hidden window is
    // never visible, and the check would pass for the wrong reason.
    host.show();
    EXPECT_EQ(remarks->ViewTitle()->text(), QStringLiteral("批注(0 条)"));
    QStringList menu;
    // A "-" after the text marks a disabled entry. With no remark in the list, changing and
    // deleting must be off while adding and refreshing stay on.
    for (QAction* a : remarks->PopupMenu()->actions()) menu << a->text() + (a->isEnabled() ? QString() : QStringLiteral("-"));
    EXPECT_EQ(menu, (QStringList{QStringLiteral("新增"), QStringLiteral("修改-"), QStringLiteral("删除-"), QStringLiteral("刷新")}));
    for (const char* button : {"btnCancel", "btnAppend", "btnEdit", "btnDel"})
        EXPECT_FALSE(remarks->findChild<QPushButton*>(QString::fromLatin1(button))->isVisible()) << button;
    // The seconds are chosen while the box is checked, from 2 to 600 in steps of 2, never typed.
    QSpinBox* seconds = remarks->SecondsBox();
    EXPECT_FALSE(seconds->isEnabled());
    EXPECT_EQ(seconds->minimum(), 2);
    EXPECT_EQ(seconds->maximum(), 600);
    EXPECT_EQ(seconds->singleStep(), 2);
    EXPECT_TRUE(seconds->findChild<QLineEdit*>()->isReadOnly());
    EXPECT_FALSE(remarks->RefreshTimer().isActive());
    remarks->AutoRefreshBox()->click();
    EXPECT_TRUE(seconds->isEnabled());
    // The box stands at its minimum of 2 seconds, which gives the timer 2000 ms; one step up makes
    // it 4 seconds and 4000 ms.
    EXPECT_EQ(remarks->RefreshTimer().interval(), 2000);
    seconds->stepUp();
    EXPECT_EQ(remarks->RefreshTimer().interval(), 4000);
    // Back to 2 seconds, so that a tick falls well within the 5 seconds waited for below.
    seconds->stepDown();
    // Three remarks from another workstation come in on the next tick.
    auto op = asOperator();
    // Goes over a connection of its own, so the list on the form can learn of the remarks only by
    // reading again.
    for (const char* text : {"一", "二", "三"}) remark(*op, 0, Variant(), QStringLiteral("TS0001"), QString::fromUtf8(text));
    // The macro keeps the event loop running while it waits; without that the timer would never
    // fire.
    QTRY_COMPARE_WITH_TIMEOUT(remarks->ViewTitle()->text(), QStringLiteral("批注(3 条)"), 5000);
    EXPECT_TRUE(remarks->EditAction()->isEnabled());
    // The timer is stopped before the next remark is added, so the count of 4 can't come from a
    // tick.
    remarks->AutoRefreshBox()->click();
    EXPECT_FALSE(remarks->RefreshTimer().isActive());
    EXPECT_FALSE(seconds->isEnabled());
    // Its own changes count at once.
    remarks->runEditDialog = [](TvqDialog& edit) {
        edit.findChild<QPlainTextEdit*>(QStringLiteral("memRemark"))->setPlainText(QStringLiteral("四"));
        return mrOk;
    };
    remarks->AppendRemark();
    // The three read by the timer and the one just added.
    EXPECT_EQ(remarks->ViewTitle()->text(), QStringLiteral("批注(4 条)"));
}

TEST_P(BillFilesTest, AnObjectsFilesAddedTogetherAreStoredTogetherOrNotAtAll)
{
    TTAF309DataAccess files;
    files.SetConnection(&dm->DBConn);
    // An empty condition does not mean all files: it becomes "1=2", which matches no row.
    files.Open(QString());
    EXPECT_EQ(files.Condition(), QStringLiteral("1=2"));
    EXPECT_TRUE(files.DataSet().IsEmpty());
    // Set before any file is appended, because new rows take their kind and number from here, as
    // the stored row shows below. The quote in R'1 is passed on as a parameter.
    files.SetRelevancyObjectKind(QStringLiteral("RPT"));
    files.SetRelevancyNo(QStringLiteral("R'1"));
    files.Open(QStringLiteral("RelevancyObjectKind = :Kind AND RelevancyNo = :No"),
               {{QStringLiteral("Kind"), Variant(QStringLiteral("RPT"))}, {QStringLiteral("No"), Variant(QStringLiteral("R'1"))}});
    // Appends a file and posts it to the data set only; the table is written by ApplyUpdates. A
    // key given here replaces the one the new row would get by itself, which is how a clash is
    // brought about.
    const auto add = [&files](const char* name, const QString& key = QString()) {
        files.AppendFile();
        if (!key.isEmpty()) files.DataSet().FieldByName(QStringLiteral("FileResourceNo")).SetValue(Variant(key));
        files.SetFileName(QString::fromLatin1(name));
        files.SetFileType(QStringLiteral(".txt"));
        files.FileTextField().SetValue(FileContentsValue(QByteArray(name)));
        files.DataSet().Post();
    };
    add("a.txt");
    files.ApplyUpdates();
    const QString key = scalar(QStringLiteral("SELECT FileResourceNo FROM TAF309")).toString();
    EXPECT_EQ(key.size(), 32) << "a key of its own";
    EXPECT_EQ(rows(QStringLiteral("SELECT FileName, RelevancyObjectKind, RelevancyNo FROM TAF309")), QStringList{QStringLiteral("a.txt | RPT | R'1")});
    // The second of two new files cannot be stored: neither is.
    files.Reopen();
    // b.txt is valid and comes first, so it would be left in the table if the files were stored
    // one by one. c.txt takes the key of the stored a.txt and can't be inserted.
    add("b.txt");
    add("c.txt", key);
    EXPECT_THROW(files.ApplyUpdates(), Exception);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF309")).toInt(), 1);
    // Reading again drops the two rows that failed, leaving a.txt alone in the data set.
    files.Reopen();
    EXPECT_EQ(files.DataSet().RecordCount(), 1);
    // Deletes by key, and like an addition it reaches the table only with ApplyUpdates.
    files.DeleteFile(key);
    files.ApplyUpdates();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF309")).toInt(), 0);
}

// A file of any bytes (zeros, 0xff, every value between) is kept as its own
// bytes and comes back identical from the bill's and the object's files.
TEST_P(BillFilesTest, AFileOfAnyBytesIsStoredAsItselfAndComesBackIdentical)
{
    QByteArray bytes(3, '\0');
    // The counter is an int because it has to reach 256 to end the loop. The whole makes 3 + 256 +
    // 3 = 262 bytes, with zeros at the start and 0xff at the end, where trimming would show.
    for (int b = 0; b < 256; ++b) bytes.append(char(b));
    bytes.append(QByteArray(3, '\xff'));
    const QString path = writeFile(QStringLiteral("all.bin"), bytes);

    TTAF310Form window(dm->DBConn, Kind, QStringLiteral("TS0001"));
    window.show();
    window.AddFiles({path});
    window.findChild<TAction*>(QStringLiteral("ActSave"))->Execute();
    // The column is read through StoredFileContents, the counterpart of FileContentsValue, and not
    // as text, which need not survive bytes like these.
    EXPECT_EQ(StoredFileContents(scalar(QStringLiteral("SELECT AttachText FROM TAF310"))), bytes);
    // A new window has to fetch the file from the table, as it has never seen the path it came
    // from.
    TTAF310Form again(dm->DBConn, Kind, QStringLiteral("TS0001"));
    QStringList opened;
    again.OpenFile = [&opened](const QString& p) { opened << p; };
    again.GridAttach()->setCurrentRow(0);
    again.OpenAttachment();
    ASSERT_EQ(opened.size(), 1);
    QFile copy(opened[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // The same bytes go through the second store, the files of an object in TAF309, which has its
    // own path for writing and reading.
    TTAF309DataAccess files;
    files.SetConnection(&dm->DBConn);
    files.SetRelevancyObjectKind(QStringLiteral("RPT"));
    files.SetRelevancyNo(QStringLiteral("R1"));
    files.Open(QStringLiteral("RelevancyObjectKind = 'RPT'"));
    files.AppendFile();
    files.SetFileName(QStringLiteral("all.bin"));
    files.SetFileType(QStringLiteral(".bin"));
    files.FileTextField().SetValue(FileContentsValue(ReadFileToStore(path)));
    files.DataSet().Post();
    files.ApplyUpdates();
    // Reads the row back from the table; otherwise the comparison would only see the value set a
    // moment ago.
    files.Reopen();
    ASSERT_EQ(files.DataSet().RecordCount(), 1);
    // Checked twice, once as the data set delivers the field and once as the column holds it.
    EXPECT_EQ(StoredFileContents(files.FileTextField()), bytes);
    EXPECT_EQ(StoredFileContents(scalar(QStringLiteral("SELECT FileText FROM TAF309"))), bytes);
}

// Pictures for people (build/screens/; scripts/screens draws them under Xvfb).
TEST_P(BillFilesTest, Screenshots)
{
    {
        TTAF310Form window(dm->DBConn, Kind, QStringLiteral("TS0001"));
        // These files are only listed for the picture; the window is never saved, so nothing
        // reaches the table.
        window.AddFiles({writeFile(QStringLiteral("采购合同（2026年度框架协议，含附件清单与价格条款）.doc"), "doc"),
                         writeFile(QStringLiteral("报价单.xls"), "xls"), writeFile(QStringLiteral("setup.exe"), "exe"),
                         writeFile(QStringLiteral("到货照片.jpg"), "jpg")});
        window.GridAttach()->setCurrentRow(1);
        window.resize(420, 260);
        window.show();
        // An empty result means that no picture was written.
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("bill-attachments")).isEmpty());
    }
    auto op = asOperator();
    for (const char* text : {"价格已与供应商确认，按合同执行。", "到货延期三天，已通知仓库。", "发票随货到，请财务核对。"})
        remark(*op, 0, Variant(), QStringLiteral("TS0001"), QString::fromUtf8(text));
    QWidget host;
    host.resize(560, 260);
    auto* remarks = new TBillRemarkRefreshFrm(dm->DBConn, &host);
    remarks->ShowRemarks(QStringLiteral("TS0001"), Kind, false, QStringLiteral("批注"));
    remarks->ShowRemarkCount();
    // Shown after the remarks are loaded and counted, so the picture has the list and its title
    // filled.
    host.show();
    EXPECT_FALSE(saveScreenshot(&host, QStringLiteral("bill-remarks-embedded")).isEmpty());
}

} // namespace

// Runs each test above for the backends; without an instantiation the parameterised tests would
// not run at all.
ORVIA_BOTH_BACKENDS(BillFilesTest);
