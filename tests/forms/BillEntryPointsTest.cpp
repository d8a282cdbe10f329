// What the sample bill form offers around a bill over a real account set:
// remarks written and shown beside it, files attached to it in the account
// set within the size limit, and the related bills.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/samples/TSampleBillForm.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/dialogs/ViewbackForm.h"
#include "framework/dialogs/approval/DyOperateViewDialog.h"
#include "framework/dialogs/approval/ExamineViewDialog.h"
#include "framework/forms/TBillAttachDialog.h"
#include "framework/forms/TBillRemarkDialog.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// Drives a sample bill form and its remark and attachment dialogs over a seeded account set, then
// reads the tables back to see what was stored. The form hands its child dialogs to the
// runChildDialog hook and the remark dialog hands its edit window to runEditDialog, so lambdas
// play the user and no window waits for input. Message boxes go to the shared boxes object, which
// records their texts and answers them with its fallback. The login held in dm decides who is
// working, so a test that switches it does so before the steps that depend on it.
class BillEntryPointsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests count on this one bill: TS0001 becomes the form's current bill, and its state
        // REA and memo 'abc' are compared later.
        direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS0001', 'REA', 'abc')"));
        // The bill kind and the form must carry the same object number, which is also set on the
        // form below.
        direct(QStringLiteral("UPDATE TAS030 SET ObjectNo = %1 WHERE BlKindNo = 'TST001'").arg(seed::seeded::PurchaseReceiptObject));
        // Boxes are answered with OK unless a test changes this, so a deletion counts as confirmed
        // by default.
        boxes.fallback = IDOK;
        form = std::make_unique<TSampleBillForm>();
        // The form gets a plain pointer to the data module and does not own it. The module and the
        // object number are set before Initialize, and Query then makes TS0001 the current bill.
        form->setDataModule(dm.get());
        form->ObjectNo = seed::seeded::PurchaseReceiptObject;
        form->Initialize();
        form->Query();
    }
    void TearDown() override
    {
        // The form goes first because it still points to the data module, which belongs to the
        // fixture.
        form.reset();
        // Tests may have switched the login to the operator, so login 1 is put back before the
        // base cleans up. The pointer is checked because TearDown also runs after a SetUp that
        // stopped early.
        if (dm) {
            dm->LoginInfo.LoginID = 1;
            dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
        }
        FormsTest::TearDown();
    }
    // Writes a file of the given number of 'x' bytes plus a tail of five: a zero byte, a one and
    // "end". A size of 100 therefore gives 105 bytes. The zero inside the tail shows up any step
    // that would treat the contents as a terminated string and lose the end.
    QString writeFile(const char* name, int bytes)
    {
        const QString path = m_settingsDir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros can't be used in a
        // function that returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x') + QByteArray("\0\1end", 5));
        return path;
    }
    std::unique_ptr<TSampleBillForm> form;
};

TEST_P(BillEntryPointsTest, ARemarkIsWrittenWithItsAuthorAndShownBesideTheUnchangedMemo)
{
    QString title;
    // Two hooks are nested here: the outer one receives the remark dialog opened by the form's
    // action, the inner one receives the edit window that AppendRemark opens.
    form->runChildDialog = [&title](TForm& dialog) {
        auto* remarks = qobject_cast<TBillRemarkDialog*>(&dialog);
        // With some other dialog the title stays empty, and the comparison after the action fails.
        if (!remarks) return mrCancel;
        title = remarks->ViewTitle()->text();
        remarks->runEditDialog = [](TvqDialog& edit) {
            // The text is set straight into the edit window and mrOk returned without pressing its
            // button, so the checks behind that button are not exercised here.
            edit.findChild<QPlainTextEdit*>(QStringLiteral("memRemark"))->setPlainText(QStringLiteral("价格已确认"));
            return mrOk;
        };
        remarks->AppendRemark();
        return mrOk;
    };
    form->Action(QStringLiteral("actBillRemark"))->Execute();
    EXPECT_EQ(title, form->GetBillCaption() + QStringLiteral("(TS0001)"));
    // The test passes no author anywhere; the number stored is that of the employee logged in.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordManNo FROM TAF208 WHERE BlKindNo = 'TST001' AND BlNo = 'TS0001'")).toString(),
              QString::fromLatin1(seed::seeded::SuperUserEmpNo));
    EXPECT_TRUE(form->RemarkView()->text().contains(QStringLiteral("价格已确认")));
    // The remark lives in TAF208, and the bill's own Memo column must not be touched by it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Memo FROM TestBill")).toString(), QStringLiteral("abc"));
    // Cancelled, nothing is written.
    form->runChildDialog = [](TForm& dialog) {
        if (auto* remarks = qobject_cast<TBillRemarkDialog*>(&dialog)) {
            remarks->runEditDialog = [](TvqDialog&) { return mrCancel; };
            remarks->AppendRemark();
        }
        return mrOk;
    };
    form->Action(QStringLiteral("actBillRemark"))->Execute();
    // The one row is the remark from the first half, so the cancelled one added nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF208")).toInt(), 1);
}

TEST_P(BillEntryPointsTest, OnlyTheAuthorOfARemarkOrASuperUserChangesOrDeletesIt)
{
    // The insertion order matters: First() below is expected to reach the super user's remark and
    // Last() the operator's.
    direct(QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo) VALUES ('TST001', 'TS0001', '甲的', '%1')")
               .arg(QString::fromLatin1(seed::seeded::SuperUserEmpNo)));
    direct(QStringLiteral("INSERT INTO TAF208 (BlKindNo, BlNo, BlMemo, RecordManNo) VALUES ('TST001', 'TS0001', '乙的', '%1')")
               .arg(QString::fromLatin1(seed::seeded::OperatorEmpNo)));
    // The operator is not a super user.
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::OperatorEmpNo);
    TBillRemarkDialog dialog(dm->DBConn);
    // The number is passed with a trailing space and must still find both remarks stored under
    // TS0001.
    dialog.ShowRemarks(QStringLiteral("TS0001 "), QStringLiteral("TST001"), false, QStringLiteral("批注"));
    EXPECT_EQ(dialog.ViewTitle()->text(), QStringLiteral("批注"));
    ASSERT_EQ(dialog.Remarks().RecordCount(), 2);
    QString typed;
    // The hook types whatever "typed" holds at that moment, then presses the real OK button and
    // returns the window's own result. The window's checks run this way, and a refused text does
    // not come back as OK.
    dialog.runEditDialog = [&typed](TvqDialog& edit) {
        edit.findChild<QPlainTextEdit*>(QStringLiteral("memRemark"))->setPlainText(typed);
        edit.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return edit.ModalResult();
    };
    // Finding a remark by its author is unambiguous here, since each of the two authors has
    // written exactly one.
    auto memoOf = [this](const char* author) {
        return scalar(QStringLiteral("SELECT BlMemo FROM TAF208 WHERE RecordManNo = '%1'").arg(QString::fromLatin1(author))).toString();
    };
    // Another's remark is refused, his own is changed; a quote is kept as typed.
    dialog.Remarks().First();
    typed = QStringLiteral("改了");
    dialog.EditRemark();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该批注不是您录入的，不能修改!"));
    // The fallback answer is still OK, so it is the check of the author and not an unanswered
    // question that keeps this remark.
    dialog.DeleteRemark();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该批注不是您录入的，不能删除!"));
    EXPECT_EQ(memoOf(seed::seeded::SuperUserEmpNo), QStringLiteral("甲的"));
    // Moves to the operator's own remark. The apostrophe in the new text would end an SQL literal
    // early if it were pasted into a statement unescaped.
    dialog.Remarks().Last();
    typed = QStringLiteral("乙's");
    dialog.EditRemark();
    EXPECT_EQ(memoOf(seed::seeded::OperatorEmpNo), QStringLiteral("乙's"));
    EXPECT_EQ(dialog.Remarks().FieldByName(QStringLiteral("BlMemo")).AsString(), QStringLiteral("乙's")) << "the changed one stays current";
    // Spaces only are refused in the edit dialog and the stored text comes back.
    typed = QStringLiteral("   ");
    // Counting the boxes before and after proves that the refusal raised exactly one, and that the
    // text read next is not left over from an earlier step.
    const int before = boxes.requests.size();
    dialog.EditRemark();
    ASSERT_EQ(boxes.requests.size(), before + 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("备注内容不能为空"));
    EXPECT_EQ(dialog.EditText()->toPlainText(), QStringLiteral("乙's"));
    EXPECT_EQ(memoOf(seed::seeded::OperatorEmpNo), QStringLiteral("乙's"));
    // A cancelled question leaves the remark; a confirmed one deletes it.
    boxes.fallback = IDCANCEL;
    dialog.DeleteRemark();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF208")).toInt(), 2);
    boxes.fallback = IDOK;
    dialog.DeleteRemark();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF208")).toInt(), 1);
    EXPECT_EQ(dialog.Remarks().RecordCount(), 1);
    // The super user changes anybody's.
    dm->LoginInfo.LoginID = 1;
    dm->LoginInfo.HandlerNo = QString::fromLatin1(seed::seeded::SuperUserEmpNo);
    // Only the super user's remark is left, so it is given to the operator to have another's
    // remark for the super user to change. The row is altered behind the dialog's back, hence the
    // refresh that follows.
    direct(QStringLiteral("UPDATE TAF208 SET RecordManNo = '%1'").arg(QString::fromLatin1(seed::seeded::OperatorEmpNo)));
    dialog.RefreshRemarks();
    typed = QStringLiteral("主管改");
    dialog.EditRemark();
    EXPECT_EQ(memoOf(seed::seeded::OperatorEmpNo), QStringLiteral("主管改"));
    // Text beyond what the column holds is cut at 600 bytes, a Chinese character counting two.
    dialog.EditText()->setPlainText(QString(400, QChar(u'批')));
    // The 400 characters count as 800 bytes, so the text is cut to 300 characters, exactly the 600
    // allowed.
    EXPECT_EQ(TBillRemarkDialog::RemarkBytes(dialog.EditText()->toPlainText()), TBillRemarkDialog::MaxRemarkBytes);
}

TEST_P(BillEntryPointsTest, AttachedFilesAreKeptInTheAccountSetWithinTheSizeLimitOnceConfirmed)
{
    // The limit is set to 1 KB before any file is added: small.txt with 105 bytes fits, large.bin
    // with 2048 + 5 = 2053 does not.
    Settings::instance().setValue(u"Attachments", u"MaxSizeKB", 1);
    auto names = [](TBillAttachDialog& d) {
        QStringList out;
        for (int i = 0; i < d.GridAttach()->count(); ++i) out << d.GridAttach()->item(i)->text();
        return out;
    };
    const QString small = writeFile("small.txt", 100);
    // Opening the temporary QFile for writing creates the file, and its destruction at the end of
    // the statement closes it with no bytes in it.
    QFile(m_settingsDir.filePath(QStringLiteral("empty.txt"))).open(QIODevice::WriteOnly);
    {
        TBillAttachDialog dialog(dm->DBConn, QStringLiteral("TST001"), QStringLiteral("TS0001"));
        // Too large, empty and missing files are left out; the same file twice gives two.
        dialog.AddFiles({small, writeFile("large.bin", 2048), m_settingsDir.filePath(QStringLiteral("empty.txt")),
                         m_settingsDir.filePath(QStringLiteral("gone.txt")), small});
        EXPECT_EQ(names(dialog), (QStringList{QStringLiteral("small.txt"), QStringLiteral("small.txt")}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 0) << "nothing is stored before 确定";
        // One of the two equal entries is taken off the list before saving, which is why a single
        // row is stored.
        dialog.DeleteAttachment();
        dialog.SaveAttachments();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 1);
    // Opened again, a stored one comes back byte for byte, zero bytes too, from a copy of its own.
    TBillAttachDialog dialog(dm->DBConn, QStringLiteral("TST001"), QStringLiteral("TS0001"));
    QStringList opened;
    // The hook only notes the path, so no outside program is started for the file.
    dialog.OpenFile = [&opened](const QString& path) { opened << path; };
    ASSERT_EQ(names(dialog), QStringList{QStringLiteral("small.txt")});
    dialog.OpenAttachment();
    dialog.OpenAttachment();
    ASSERT_EQ(opened.size(), 2);
    // Each opening writes a new copy under a name of its own, so a copy already open elsewhere is
    // not overwritten.
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(QFileInfo(opened[1]).fileName().startsWith(QStringLiteral("~temp")));
    QFile original(small), copy(opened[0]);
    // Both files must really be open: readAll on a closed file gives an empty array, and two empty
    // arrays would compare equal.
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
    // Another bill of the kind does not see it; cancelled, a removal writes nothing; confirmed, it goes.
    TBillAttachDialog other(dm->DBConn, QStringLiteral("TST001"), QStringLiteral("TS0002"));
    EXPECT_TRUE(names(other).isEmpty());
    dialog.DeleteAttachment();
    // Taking the entry off the list has not touched the table yet; the row goes when
    // SaveAttachments runs.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 1);
    dialog.SaveAttachments();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 0);
    // A listed file gone missing asks; no stops the save and removes nothing.
    direct(QStringLiteral("INSERT INTO TAF310 (AttachNo, BlKindNo, BlNo, AttachName, AttachText) VALUES ('K1', 'TST001', 'TS0001', 'a.txt', '')"));
    TBillAttachDialog stopping(dm->DBConn, QStringLiteral("TST001"), QStringLiteral("TS0001"));
    const QString lost = writeFile("lost.txt", 10);
    stopping.AddFiles({lost});
    // The file has to exist while it is added, since missing files are left out then, and is
    // removed afterwards so that only the save finds it gone.
    QFile::remove(lost);
    // Row 0 is the stored a.txt. Marking it for removal in the same save shows whether the refusal
    // also holds back deletions, not just uploads.
    stopping.GridAttach()->setCurrentRow(0);
    stopping.DeleteAttachment();
    boxes.fallback = IDNO;
    stopping.SaveAttachments();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("不存在，无法上传，是否继续保存？")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF310")).toInt(), 1);
}

TEST_P(BillEntryPointsTest, TheKindsAttachmentsOpenForTheKindWithoutABill)
{
    {
        TBillAttachDialog kind(dm->DBConn, QStringLiteral("TST001"), QString());
        kind.AddFiles({writeFile("kind.txt", 10)});
        kind.SaveAttachments();
    }
    // In Qt a null string equals an empty one, so this holds whether the number is stored as NULL
    // or as ''.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BlNo FROM TAF310")).toString(), QString()) << "the kind's own, not a bill's";
    QStringList listed;
    form->runChildDialog = [&listed](TForm& dialog) {
        if (auto* files = qobject_cast<TBillAttachDialog*>(&dialog))
            for (int i = 0; i < files->GridAttach()->count(); ++i) listed << files->GridAttach()->item(i)->text();
        return mrOk;
    };
    // The handler is called directly and without a sender, so it must not depend on one.
    form->Action(QStringLiteral("ActViewBlKindAttach"))->OnExecute(nullptr);
    EXPECT_EQ(listed, QStringList{QStringLiteral("kind.txt")});
    // Without a kind nothing opens.
    TBillAttachDialog none(dm->DBConn, QString(), QString());
    EXPECT_FALSE(none.CheckBillKind());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据种类不允许为空!"));
}

TEST_P(BillEntryPointsTest, TheApprovalViewsOpenOnTheShownBill)
{
    QStringList shown;
    form->runChildDialog = [&shown](TForm& dialog) {
        // The prefix records which dialog came up and the edit shows which bill it was given, so
        // one list checks both.
        if (auto* state = qobject_cast<TVQDyOperateViewDialog*>(&dialog))
            shown << QStringLiteral("state ") + state->BlNoEdit->text();
        else if (auto* history = qobject_cast<TVQExamineViewDialog*>(&dialog))
            shown << QStringLiteral("history ") + history->BlNoEdit->text();
        return mrOk;
    };
    // The first two actions are separate entries to the same state dialog, the third opens the
    // history. Each handler receives its own action as the sender.
    for (const char* name : {"actDyFlowView", "VQ_2_actDyFlowView", "actExamineView"}) {
        TAction* action = form->Action(QString::fromLatin1(name));
        action->OnExecute(action);
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("state TS0001"), QStringLiteral("state TS0001"),
                                  QStringLiteral("history TS0001")}));
}

TEST_P(BillEntryPointsTest, OpenedForViewOrApprovalTheFormShowsTheBillsOfTheConditionInThatState)
{
    // A second bill is needed: the form already shows TS0001, so only a condition that is really
    // applied can bring up 'def'.
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS0002', 'STA', 'def')"));
    const struct {
        void (TvqBaseInputForm::*open)(const QString&);
        uint8_t state;
    } cases[] = {{&TvqBaseInputForm::OpenBillForView, FormStates::ViewOnly},
                 {&TvqBaseInputForm::OpenBillForExamine, FormStates::Approval}};
    // Both cases run on the same form, so the second also shows that the state and the rows of the
    // first are replaced.
    for (const auto& c : cases) {
        (form.get()->*c.open)(QStringLiteral("BlNo = 'TS0002'"));
        EXPECT_EQ(form->GetFormState(), c.state);
        ASSERT_EQ(form->datasetResult.RecordCount(), 1);
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("def"));
    }
}

TEST_P(BillEntryPointsTest, ABillWithoutRelatedBillsSaysSo)
{
    int shown = 0;
    // The comma expression counts the call and then yields mrOk; the count must stay 0, as no
    // dialog may open when there is nothing to show.
    form->runChildDialog = [&](TForm&) { return ++shown, mrOk; };
    form->Action(QStringLiteral("actViewBackForm"))->Execute();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("无关联单据"));
}

TEST_P(BillEntryPointsTest, AVoucherShowsItsBillsOfEveryKindInOneDialog)
{
    // The list row TS0001 stands for a voucher with bills of two kinds; the
    // form's kind reads the bills of a linked kind through one relation each.
    direct(QStringLiteral("CREATE TABLE TestLinked (BlKindNo VARCHAR(20), BlNo VARCHAR(20), Memo VARCHAR(20))"));
    direct(QStringLiteral("INSERT INTO TestLinked VALUES ('TBC001', 'G1', 'goods'), ('TCA004', 'S1', 'sale'), ('TCA004', 'S2', 'other')"));
    // S2 belongs to the voucher PZ9 and has the same kind as S1, so it would turn up if the
    // voucher number were left out of a lookup.
    direct(QStringLiteral("INSERT INTO TCC007 (VoucherID, BlKindNo, BlNo) VALUES ('TS0001', 'TBC001', 'G1'), "
                          "('TS0001', 'TCA004', 'S1'), ('PZ9', 'TCA004', 'S2')"));
    direct(QStringLiteral("INSERT INTO TAS100 (RegMessageNo, BlKindNo, RelevancyType) VALUES ('V1', 'TST001', 'INPUT'), ('V2', 'TST001', 'INPUT')"));
    // Each relation reads the shared table with its own kind fixed in the statement and takes the
    // bill number as :blno. V1 finds G1 and V2 finds S1.
    direct(QStringLiteral("INSERT INTO TAS101 (RegMessageNo, BlKindNo, TableName, ViewName, ListField, BlKindFieldName, BlNoFieldName, "
                          "SQLSentence) VALUES "
                          "('V1', 'TBC001', 'TestLinked', 'TestLinked', 'BlNo,Memo', 'BlKindNo', 'BlNo', "
                          "'select * from TestLinked where BlKindNo = ''TBC001'' and BlNo = :blno'), "
                          "('V2', 'TCA004', 'TestLinked', 'TestLinked', 'BlNo,Memo', 'BlKindNo', 'BlNo', "
                          "'select * from TestLinked where BlKindNo = ''TCA004'' and BlNo = :blno')"));
    // "linked" goes in as the kind asked for and comes back as that kind when the voucher has a
    // bill of it, or empty when it has none. The other three are filled by the call.
    QString id, kind, linked = QStringLiteral("TCA004"), billNos;
    ASSERT_TRUE(form->GetVoucherBillInfo(id, kind, linked, billNos));
    EXPECT_EQ(id + u'|' + kind + u'|' + linked + u'|' + billNos, QStringLiteral("TS0001|TST001|TCA004|S1"));
    linked = QStringLiteral("TBA001");
    form->GetVoucherBillInfo(id, kind, linked, billNos);
    EXPECT_TRUE(linked.isEmpty()) << "no bill of that kind";

    QStringList pages;
    form->runChildDialog = [&pages](TForm& dialog) {
        if (auto* view = qobject_cast<TTViewbackForm*>(&dialog))
            for (int i = 0; i < view->PageControl1->count(); ++i) pages << view->PageControl1->tabText(i);
        return mrOk;
    };
    form->ViewVoucherBills();
    // Sorted because the order of the pages is not what is being checked.
    pages.sort();
    EXPECT_EQ(pages, (QStringList{QStringLiteral("TBC001"), QStringLiteral("TCA004")}));

    // Only this voucher's rows go; the one of PZ9 stays, so the table is not simply empty.
    direct(QStringLiteral("DELETE FROM TCC007 WHERE VoucherID = 'TS0001'"));
    pages.clear();
    // Earlier boxes are cleared so that the text found afterwards can only come from this call.
    boxes.requests.clear();
    form->ViewVoucherBills();
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("无关联单据"));
}

TEST_P(BillEntryPointsTest, ANewBillTakesTheDefaultsThatAreNotNull)
{
    // The name is given in lower case on purpose of the check: it must still reach the column
    // Memo.
    form->AddDefaultValue(QStringLiteral("memo"), QStringLiteral("日常采购"));
    // A Null default must be passed over. Were it applied, the state REA that the new bill gets
    // anyway would be blanked.
    form->AddDefaultValue(QStringLiteral("BlProcStateNo"), Variant::null());
    form->Append();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("日常采购"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("REA"));
    EXPECT_TRUE(form->GetDefaultValue(QStringLiteral("Nothing")).isNull());
    // The appended bill is given up, so the form is not destroyed in the middle of an edit.
    form->Cancel();
}

TEST_P(BillEntryPointsTest, TheDefaultsQueryTheirBillsAndTheirControlsGoOffAndOn)
{
    // TS0002 holds o'k and TS0003 holds ok, so a query that dropped the quote would find the wrong
    // bill.
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS0002', 'REA', 'o''k'), "
                          "('TS0003', 'REA', 'ok')"));
    form->AddDefaultValue(QStringLiteral("Memo"), QStringLiteral("o'k"));
    // If this Null became a condition on the state, no bill would match, as all three are in REA.
    form->AddDefaultValue(QStringLiteral("BlProcStateNo"), Variant::null());
    form->QueryByDefaults();
    ASSERT_EQ(form->datasetResult.RecordCount(), 1) << "the quote is part of the value; a Null default asks nothing";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("TS0002"));
    auto* memo = form->findChild<QWidget*>(QStringLiteral("edtMemo"));
    auto* number = form->findChild<QWidget*>(QStringLiteral("edtBlNo"));
    form->EnableDefaultControls();
    // The number's control is switched on by hand so that its state is known before the defaults'
    // controls go off.
    number->setEnabled(true);
    form->DisableDefaultControls();
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_TRUE(number->isEnabled()) << "a field without a default keeps its control";
    form->EnableDefaultControls();
    EXPECT_TRUE(memo->isEnabled());
}

// Parameterised tests run only once their suite is instantiated, which this line does for all of
// the above.
ORVIA_BOTH_BACKENDS(BillEntryPointsTest);

} // namespace
