// The operator register over a real account set, driven as a user would:
// an operator made of an employee logs in with his password, whose verifier
// is no digest; short passwords, the super user's row and ordinary operators
// are refused; removing an operator removes his rights; a picture; the
// employee forms' password dialogs.
#include "tests/forms/FormsFixture.h"
#include "tests/support/OtherSystems.h"

#include "modules/system/SystemModule.h"
#include "database/seed/AccountSetSeed.h"
#include "modules/system/operators/TPasswordForm.h"
#include "modules/system/operators/TTAF074_EditPasswordForm.h"
#include "modules/system/operators/TTAQ005Form.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/system/operators/TTAQ005_CForm.h"
#include "modules/system/operators/TTAQ005_IPLoginFrm.h"
#include "modules/system/operators/TTAQ005_EditForm.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/controls/lookup/TVQDBEdit.h"
#include "platform/ui/Action.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"
#include "protocol/TextCipher.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"

#include "platform/ui/Edits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Runs the operator register and the dialogs around it against a database, and compares what the
// screen shows with what the tables hold afterwards. A test seeds rows with direct SQL, builds its
// form, acts through the form's methods or actions, and reads the outcome back with count() and
// scalar(). Message boxes are answered from boxes.answers and boxes.fallback, and lastBox() gives
// the latest text. Modal dialogs are met in BeforeDialog, which looks at the dialog and queues its
// answer with a zero timer. The form and the logins share dm, so a test that switches dm to
// another operator has to switch back before it goes on as the super user.
class OperatorRegisterTest : public ProgramPath<FormsTest> {
protected:
    // The list is already loaded when the form is returned. Rows a test inserts beforehand are
    // therefore in it, while rows inserted afterwards show up once the form queries again.
    std::unique_ptr<TTAQ005Form> open()
    {
        auto form = std::make_unique<TTAQ005Form>();
        form->setDataModule(dm.get());
        form->resize(760, 520);
        form->Initialize();
        form->Query();
        return form;
    }
    // Appends an operator for the employee with the typed password.
    void add(TTAQ005Form& form, const char* employee, const char* password)
    {
        // The password goes into the edit control and not into a field of datasetMaster; Post
        // takes both together. When Post refuses, the record is still being appended, so the
        // caller has to Cancel before going on.
        form.Append();
        form.datasetMaster.FieldByName(QStringLiteral("HandlerNo")).SetValue(QString::fromLatin1(employee));
        form.PasswordEdit()->setText(QString::fromLatin1(password));
        form.Post();
    }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
    // Empty as long as no box has been asked. Nothing here clears the list between steps, so an
    // older text stays the last one until the next box comes up.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(OperatorRegisterTest, AnOperatorMadeInTheRegisterLogsInAndLeavesWithHisRights)
{
    registerSystemModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("taq005")), &TTAQ005Form::staticMetaObject);
    // In this table StopUseState 1 means the employee is in use and 0 that he is stopped, contrary
    // to what the column's name suggests.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    auto form = open();
    // The account set starts with two operators, LoginID 1 and 2, so one more makes three below.
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);

    // Five characters are one short of the six required. The refusal must come before anything is
    // written, hence the count of 0 after it.
    add(*form, "0007", "12345");
    EXPECT_EQ(lastBox(), failed(QStringLiteral("密码不能为空，且不能少于6位！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0007'")), 0);
    form->Cancel();

    add(*form, "0007", "seven7!");
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0007'")), 1) << lastBox().toStdString();
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    const int loginId = scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = '0007'")).toInt();
    // The verifier lies in a table of its own, keyed by LoginID. It must not contain the MD5 text
    // of the password, whether in small or capital letters.
    const QString verifier = scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = %1").arg(loginId)).toString();
    EXPECT_FALSE(verifier.contains(GetMD5String(QStringLiteral("seven7!")), Qt::CaseInsensitive));
    {
        // The new operator logs in on a connection of his own, which ends with this block; his
        // password is thus proved by a real login and not by reading the table.
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, loginId, QStringLiteral("seven7!")), 0);
    }
    // From here on the form edits and deletes operators again, so its own connection has to be
    // logged in as the super user.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);

    // A new password, typed anew.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(loginId)));
    form->Edit();
    // The edit comes up blank, so the existing password is not shown, and what is typed next
    // replaces it as a whole.
    EXPECT_TRUE(form->PasswordEdit()->text().isEmpty());
    form->PasswordEdit()->setText(QStringLiteral("eight8!"));
    form->Post();
    {
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, loginId, QStringLiteral("eight8!")), 0);
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    form->Query();

    // The super user's row is not edited here.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(1)));
    // The test does not fix whether Edit or Post refuses; it walks through both. What counts is
    // the login below, which still succeeds with the seeded password and not with the one typed
    // here.
    form->Edit();
    form->PasswordEdit()->setText(QStringLiteral("another1"));
    form->Post();
    EXPECT_FALSE(lastBox().isEmpty());
    form->Cancel();
    {
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, 1, seededPassword(1)), 0) << "the super user's password is unchanged";
    }
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);

    form->Query();
    // Removing the operator removes his rights with him.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, 2201, '104')").arg(loginId));
    // Delete works on the current row of datasetResult, so the operator has to be located again
    // after the Query.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(loginId)));
    // Agrees to the question Delete asks before it removes anything; the fallback is the reply
    // when no answer is queued.
    boxes.fallback = IDOK;
    form->Delete();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = %1").arg(loginId)), 0);
    // The right was inserted directly above, so this 0 shows that Delete removed it and not that
    // there was nothing to remove.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = %1").arg(loginId)), 0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

TEST_P(OperatorRegisterTest, AnOrdinaryOperatorCannotMakeOperators)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0008', 'E8', '赵八', 1)"));
    // The login on the connection and the number in dm->LoginInfo are held separately, so both are
    // changed to make operator 2 the acting user throughout.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    auto form = open();
    add(*form, "0008", "eight8!");
    EXPECT_FALSE(lastBox().isEmpty());
    // The box alone would not prove the refusal; the missing row does.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0008'")), 0);
    form->Cancel();
    // Puts back the number in LoginInfo alone; the connection stays logged in as operator 2 until
    // the test ends.
    dm->LoginInfo.LoginID = 1;
}

// Takes the register once while browsing and once with an append under way. An empty result from
// saveScreenshot counts as a failure. The append is cancelled, so no operator is made.
TEST_P(OperatorRegisterTest, Screenshot)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    auto form = open();
    form->ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("operator-register-browse")).isEmpty());
    form->Append();
    form->datasetMaster.FieldByName(QStringLiteral("HandlerNo")).SetValue(QStringLiteral("0007"));
    form->PasswordEdit()->setText(QStringLiteral("secret"));
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("operator-register-append")).isEmpty());
    form->Cancel();
}

TEST_P(OperatorRegisterTest, EnabledSystemsAndLoginAddressesAreSetFromTheRegister)
{
    // Places purchase receipts under system 2 and sales invoices under system 3, so that the
    // dialog has a reason to offer both. System 1, also expected below, is not added here.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 1), (%2, '3', 1)")
               .arg(seed::seeded::PurchaseReceiptObject)
               .arg(seed::seeded::SalesInvoiceObject));
    for (const QString& statement : otherSystemsRemoved()) direct(statement);
    // System 9 is not offered (no object of the menu lies under it) and is kept.
    direct(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = '2,9', ipaddress = '{192.168.001.010}{10.0.0.1}' WHERE LoginID = 2"));
    auto form = open();
    form->show();
    EXPECT_TRUE(form->Action(QStringLiteral("ActIPLogin"))->isVisible()) << "the super user's";
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), 2));
    QStringList shown;
    // The callback gets the dialog already filled but not yet answered. What it opens with is read
    // at once, while the clicks are queued with a zero timer and run when the dialog's event loop
    // is going.
    form->BeforeDialog = [&](QWidget* w) {
        auto* dialog = qobject_cast<TTAQ005_CForm*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->ShownSystems();
        EXPECT_EQ(dialog->ChosenSystems(), QStringList{"2"});
        EXPECT_FALSE(dialog->HandlerNm->text().isEmpty());
        QTimer::singleShot(0, dialog, [dialog] {
            dialog->SetStarted(QStringLiteral("2"), false);
            dialog->SetStarted(QStringLiteral("3"), true);
            // System 2 has just been switched off, so StartMark2, the opposite tick of the same
            // row, must have turned true by itself.
            EXPECT_TRUE(dialog->datasetTAQ005Ex.Locate(QStringLiteral("sysno"), QStringLiteral("2")));
            EXPECT_TRUE(dialog->datasetTAQ005Ex.FieldByName(QStringLiteral("StartMark2")).AsBoolean()) << "the two ticks disagree";
            dialog->setModalResult(mrOk);
        });
    };
    form->SetStartSystems();
    // The list was filled in the callback, so an empty one here would mean that the dialog was not
    // opened at all.
    EXPECT_EQ(shown, QStringList({"1", "2", "3"})) << "the systems that hold objects";
    // Traced from the stored '2,9': 2 was switched off and drops out, 9 is not offered and so is
    // kept, 3 was switched on and is added at the end, which gives '9,3'.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = 2")).toString(), QStringLiteral("9,3"))
        << lastBox().toStdString();

    // Login addresses: two stored rows, one edited and a blank one dropped; a bad one keeps the rows.
    const auto stored = [&] { return scalar(QStringLiteral("SELECT ipaddress FROM TAQ005 WHERE LoginID = 2")).toString(); };
    EXPECT_EQ(TTAQ005_IPLoginFrm::AddressesOf(stored()), QStringList({"192.168.001.010", "10.0.0.1"}));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), 2));
    form->BeforeDialog = [&](QWidget* w) {
        auto* dialog = qobject_cast<TTAQ005_IPLoginFrm*>(w);
        ASSERT_NE(dialog, nullptr);
        // The dialog pointer is captured by value because it is a local of the callback, which has
        // returned when the timer fires. The rest may be held by reference, since the test waits
        // in SetLoginAddresses meanwhile.
        QTimer::singleShot(0, dialog, [&, dialog] {
            TDataSet& rows = dialog->datasetMaster;
            EXPECT_EQ(rows.RecordCount(), 2);
            // Saving is closed until Edit switches the mode from Browse to Editing.
            EXPECT_FALSE(dialog->actPost->isEnabled());
            dialog->Edit();
            EXPECT_EQ(dialog->Mode(), TTAQ005_IPLoginFrm::Editing);
            rows.FieldByName(QStringLiteral("ip")).SetValue(QStringLiteral("10.1.1.1"));
            // A third row holding two blanks. Saving must leave it out instead of storing an empty
            // pair of braces or refusing the whole list.
            rows.Append();
            rows.FieldByName(QStringLiteral("ip")).SetValue(QStringLiteral("  "));
            EXPECT_TRUE(dialog->SaveAddressList());
            EXPECT_EQ(stored(), QStringLiteral("{10.1.1.1}{10.0.0.1}"));
            EXPECT_EQ(rows.RecordCount(), 2);
            EXPECT_EQ(dialog->Mode(), TTAQ005_IPLoginFrm::Browse);
            dialog->Edit();
            // Three parts instead of four do not make an address, so the save returns false and
            // the column keeps the list saved before.
            rows.FieldByName(QStringLiteral("ip")).SetValue(QStringLiteral("1.2.3"));
            EXPECT_FALSE(dialog->SaveAddressList());
            EXPECT_EQ(dialog->Mode(), TTAQ005_IPLoginFrm::Editing) << "a failed save stays in editing";
            EXPECT_EQ(stored(), QStringLiteral("{10.1.1.1}{10.0.0.1}"));
            dialog->CancelEdit();
            EXPECT_EQ(rows.FieldByName(QStringLiteral("ip")).AsString(), QStringLiteral("10.1.1.1"));
            // SaveAddressList has already written the column by itself. Closing with mrCancel
            // therefore does not undo it, as the check after the dialog confirms.
            dialog->setModalResult(mrCancel);
        });
    };
    form->SetLoginAddresses();
    EXPECT_EQ(stored(), QStringLiteral("{10.1.1.1}{10.0.0.1}"));
}

// The employee forms' dialogs: a new password for an employee's operator
// (trimmed, six characters at least, confirmed, the super user's to give) and
// the question whether a new employee becomes an operator, with his first password.
TEST_P(OperatorRegisterTest, TheEmployeeFormsSetPasswordsAndMakeOperators)
{
    {
        TTAF074_EditPasswordForm dialog;
        dialog.setDataModule(dm.get());
        // The dialog is told the employee's number, not his LoginID; this employee is the one
        // behind operator 2, who logs in with the new password below.
        dialog.SetOperator(QString::fromLatin1(seed::seeded::OperatorEmpNo));
        // Nine characters as typed, but five once the blanks on both sides are gone, so the text
        // is too short.
        dialog.EditPassword->setText(QStringLiteral("  12345  "));
        dialog.Confirm();
        EXPECT_EQ(lastBox(), QStringLiteral("密码不能为空，且不能少于6位！")) << "blanks around it do not count";
        // Six characters after trimming, exactly the least that is accepted. The first Confirm
        // gets as far as the question and is answered No, which leaves the dialog open; the second
        // is answered Yes and saves.
        dialog.EditPassword->setText(QStringLiteral(" new2pw "));
        boxes.fallback = IDNO;
        dialog.Confirm();
        EXPECT_EQ(lastBox(), QStringLiteral("您确实想修改员工的登录密码？"));
        EXPECT_NE(dialog.ModalResult(), mrOk);
        boxes.fallback = IDYES;
        dialog.Confirm();
        EXPECT_EQ(dialog.ModalResult(), mrOk) << lastBox().toStdString();
        auto conn = connect(Path::Remote);
        EXPECT_EQ(logIn(*conn, 2, QStringLiteral("new2pw")), 0) << "the trimmed text is the password";
    }
    // An ordinary operator gives nobody a password.
    ASSERT_EQ(logIn(dm->DBConn, 2, QStringLiteral("new2pw")), 0);
    dm->LoginInfo.LoginID = 2;
    {
        TTAF074_EditPasswordForm dialog;
        dialog.setDataModule(dm.get());
        dialog.SetOperator(QString::fromLatin1(seed::seeded::SuperUserEmpNo));
        dialog.EditPassword->setText(QStringLiteral("taken1!"));
        boxes.fallback = IDYES;
        // The question would be answered Yes, so it is not the user who stops this. The refusal
        // leaves Confirm as an exception, and the dialog must not end with mrOk.
        EXPECT_ANY_THROW(dialog.Confirm());
        EXPECT_NE(dialog.ModalResult(), mrOk);
    }
    // This login with the seeded password also shows that "taken1!" did not become the super
    // user's password.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    dm->LoginInfo.LoginID = 1;

    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0009', 'E9', '钱九', 1)"));
    // The dialog needs no data module: it merely asks and checks. The operator is made afterwards
    // by MakeOperator, from the text the caller reads out of the dialog.
    TPasswordForm ask;
    EXPECT_TRUE(ask.Password->text().isEmpty()) << "no built-in first password";
    EXPECT_TRUE(ask.RadioYes->isChecked());
    // With No chosen the password does not matter: the edit is empty, yet Confirm ends the dialog
    // with mrCancel and no complaint.
    ask.RadioNo->setChecked(true);
    ask.Confirm();
    EXPECT_EQ(ask.ModalResult(), mrCancel);
    // Resets the result, so that the mrOk checked later can come from nothing but the Confirm that
    // Esc sets off.
    ask.setModalResult(0);
    ask.RadioYes->setChecked(true);
    ask.Confirm();
    EXPECT_EQ(lastBox(), QStringLiteral("密码不能为空，且不能少于6位！"));
    // Six characters including the leading blank. Unlike the dialog for a new password above, this
    // one counts the blank and keeps it, so the login at the end has to use it too.
    ask.Password->setText(QStringLiteral(" nine9"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent straight to the dialog, so the test needs neither the focus nor an active
    // window.
    QCoreApplication::sendEvent(&ask, &esc);
    EXPECT_EQ(ask.ModalResult(), mrOk) << "Esc is 确定";
    TPasswordForm::MakeOperator(dm->DBConn, QStringLiteral("0009"), ask.Password->text());
    const int loginId = scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = '0009'")).toInt();
    // 1 and 2 belong to the seeded operators, so the new one must have received a higher number.
    ASSERT_GT(loginId, 2);
    auto conn = connect(Path::Remote);
    EXPECT_EQ(logIn(*conn, loginId, QStringLiteral(" nine9")), 0) << "the first password as typed";
}

TEST_P(OperatorRegisterTest, ClearingRemovesTheStoppedOperatorsWithTheirRightsAndLeavesTheOthers)
{
    // 王七 (7) is stopped, 赵八 (8) works; both hold a right with its restriction, a restriction row and a page right.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 0), "
                          "('0008', 'E8', '赵八', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (7, '0007', 3), (8, '0008', 3)"));
    for (int login : {7, 8}) {
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, 2201, '104')").arg(login));
        // A restriction hangs on the ID of its right in TAQ001 and knows no LoginID, so the row is
        // made by selecting that ID.
        direct(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Company) SELECT ID, 1 FROM TAQ001 WHERE LoginID = %1").arg(login));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (%1, 2201, '-1')").arg(login));
        direct(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES (%1, 2201, '1', '104')").arg(login));
    }
    // A stopped super user is never cleared.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 0 WHERE EmpNo = '%1'").arg(QLatin1String(seed::seeded::SuperUserEmpNo)));
    auto form = open();
    // Keeps the order of the list, so the order is checked as well. The walk leaves the dataset at
    // its end; a row has to be located before anything works on the current one.
    auto logins = [&form] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("LoginID")).AsString();
        return out.join(u',');
    };
    // Both stopped operators are missing: 7 and, since the update above, the super user. That
    // update makes him a candidate for clearing too, so his survival below means something.
    EXPECT_EQ(logins(), QStringLiteral("2,8")) << "only operators in use are listed";

    boxes.answers = {IDCANCEL};
    // Execute tells that the action ran, not that it cleared anything: it returns true here as
    // well, although the question is answered with Cancel.
    ASSERT_TRUE(form->Action(QStringLiteral("actDelStop"))->Execute());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = 7")), 1) << "cancelled: nothing is cleared";

    boxes.answers = {IDOK};
    ASSERT_TRUE(form->Action(QStringLiteral("actDelStop"))->Execute());
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("将清除所有停用的操作者记录！")));
    // These four tables carry a LoginID and can be counted per operator. For 7 no row may be left,
    // for 8 exactly the one inserted above.
    const char* const tables[] = {"TAQ005", "TAQ001", "TAQ010", "TAQ016"};
    for (const char* t : tables) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LoginID = 7").arg(QLatin1String(t))), 0) << t;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LoginID = 8").arg(QLatin1String(t))), 1) << t;
    }
    // TAQ004 has no LoginID, so the whole table is counted: two rows before clearing, one after,
    // the one belonging to 8.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ004")), 1) << "the working operator's right keeps its restriction";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = 1")), 1);

    // The super user's row is neither edited nor deleted from the register.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 1 WHERE EmpNo = '%1'").arg(QLatin1String(seed::seeded::SuperUserEmpNo)));
    // The employee is in use again, so after this Query the super user's row is back in the list
    // and can be chosen.
    form->Query();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("LoginID"), Variant(1)));
    form->datasetResult.First();
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger(), 1) << "the super user heads the list";
    // Empties the queue, so that the boxes from here on are answered OK. The super user's row must
    // survive even when the user agrees to everything.
    boxes.answers = {};
    boxes.fallback = IDOK;
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("不能删除超级用户！"));
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("不能修改超级用户")));
    // The refused edit must not leave the form half switched into editing.
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = 1")), 1);
}

// A stand-in of the employee form, as the organisation module registers it.
class TEmployeeStandIn : public TvqRootForm {
    Q_OBJECT
public:
    // Q_INVOKABLE lets a form be built from the meta-object, which is what RegisterBillClass is
    // given. Having Q_OBJECT in a .cpp is also why the .moc is included at the end.
    Q_INVOKABLE explicit TEmployeeStandIn(QWidget* parent = nullptr) : TvqRootForm(parent) {}
};

TEST_P(OperatorRegisterTest, TheListNamesStoppedSystemsAndTheTreesNarrowItToACompanyOrADepartment)
{
    dm->ProductNoList = QStringLiteral("'P1'");
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, PrdNo, StopUseState, ListSn) VALUES ('S1', '采购', 'P1', 1, 1), "
                          "('S2', '销售', 'P1', 0, 2), ('S3', '库存', 'P1', 0, 3), ('S4', '总账', 'P2', 0, 4)"));
    direct(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = 'S1,S3,S4' WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo, HandleStart1SysAggre) VALUES (7, '0007', 3, 'S1')"));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, ListSn) VALUES ('C1', 'ZB', '甲公司', 1, 1), "
                          "('C2', 'FG', '乙公司', 1, 2)"));
    direct(QStringLiteral("INSERT INTO TAF182 (ComNo, EmpNo, Start1State) VALUES ('C1', '0002', 1), ('C2', '0007', 1), ('C1', '0007', 0)"));
    // D11 lies under D1, by Up and by NoPath alike. Employee 0002 is placed in D1 and 0007 in D11,
    // so choosing D1 must find both and choosing D11 the second one alone.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, Up, NoPath, ListSn, StopUseState) VALUES "
                          "('D1', 'GC', '工程部', NULL, '/D1/', 1, 1), ('D11', 'GC1', '工程一组', 'D1', '/D1/D11/', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('0002', 'D1', 1), ('0007', 'D11', 1)"));
    auto form = open();
    // Gives "LoginID:stopped systems" for each row. The parts are sorted, so the expected texts do
    // not depend on the order of the list.
    auto listed = [&form] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("LoginID")).AsString() + u':' +
                       form->datasetResult.FieldByName(QStringLiteral("StopSysName")).AsString();
        out.sort();
        return out.join(u' ');
    };
    // Operator 2 has S1, S3 and S4 enabled. S1 is in use, S4 is stopped but belongs to product P2,
    // which leaves S3, 库存. S2 is stopped too but not enabled for him. Operator 7 has S1 alone, so
    // nothing is named.
    EXPECT_EQ(listed(), QStringLiteral("1: 2:库存 7:")) << "the product's stopped systems among each one's enabled ones";

    // The cases build on one another, because each tree keeps its choice. Node "0" lifts the
    // company again before the departments are tried. In the last case D11 is still chosen:
    // operator 2 is at C1 but in D1, operator 7 is in D11 but at C2, so nobody is left.
    const struct {
        TSigleNaviTreeView* tree;
        const char* node;
        const char* operators;
        const char* title;
    } cases[] = {
        {form->TreeView2, "C1", "2:库存", "公司：甲公司"}, // 王七's row at 甲公司 is no longer in use
        {form->TreeView2, "C2", "7:", "公司：乙公司"},
        {form->TreeView2, "0", "1: 2:库存 7:", "公司：全部"},
        {form->TreeView, "D1", "2:库存 7:", "部门：工程部"}, // a department with its sub-departments
        {form->TreeView, "D11", "7:", "部门：工程一组"},
        {form->TreeView2, "C1", "", "公司：甲公司"}, // both trees at once
    };
    // The user clicks the node of the record.
    auto choose = [](TSigleNaviTreeView* tree, const QString& id) {
        // Nodes without a record are passed over. An unknown id returns false, and the ASSERT at
        // the call then ends the test instead of checking the wrong node.
        for (int n = 0; n < tree->Nodes().Count(); ++n)
            if (const TNaTreeNodeEx* r = tree->Record(n); r && r->ID == id) {
                tree->setCurrentIndex(tree->treeModel()->indexOf(n));
                return true;
            }
        return false;
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(choose(c.tree, QString::fromLatin1(c.node))) << c.node;
        // TreeNodeChosen is given the tree and not the node, so the node has to be made current
        // first.
        form->TreeNodeChosen(c.tree);
        EXPECT_EQ((c.tree == form->TreeView2 ? form->ComTitle : form->DeptTitle)->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(listed(), QString::fromUtf8(c.operators)) << c.node;
    }

    // A child widget counts as visible only when its window is shown, so the panel and button
    // checks need this.
    form->show();
    form->BtnClose->click();
    EXPECT_FALSE(form->PanNavigation->isVisible());
    EXPECT_TRUE(form->BtnOpen->isVisible());
    form->BtnOpen->click();
    EXPECT_TRUE(form->PanNavigation->isVisible());
    EXPECT_FALSE(form->BtnOpen->isVisible());
}

TEST_P(OperatorRegisterTest, TheEntryWindowMakesOperatorsOfSeveralEmployeesWithOnePassword)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1), "
                          "('0008', 'E8', '赵八', 1)"));
    TTAQ005_EditForm entry;
    entry.setDataModule(dm.get());
    EXPECT_FALSE(entry.Post());
    EXPECT_EQ(lastBox(), QStringLiteral("操作者编码不能为空！"));
    // Two employees in one comma-separated text; the second argument locks the field against a
    // change by the user.
    entry.PresetEmployees(QStringLiteral("0007,0008"), true);
    EXPECT_FALSE(entry.HandlerNo->isEnabled()) << "a caller's employees stay";
    // Seven characters as typed, five without the blanks. The refusal holds for the whole list, so
    // neither employee may have become an operator.
    entry.Password->setText(QStringLiteral(" 12345 "));
    EXPECT_FALSE(entry.Post()) << "blanks around the password do not count";
    EXPECT_EQ(lastBox(), QStringLiteral("密码不能为空，且不能少于6位！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo IN ('0007', '0008')")), 0);
    entry.Password->setText(QStringLiteral(" abc123 "));
    ASSERT_TRUE(entry.Post()) << lastBox().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo IN ('0007', '0008') AND HandlerTypeNo = 3")), 2);
    // Logs in as the second employee, which shows that the password reached more than the first of
    // the list.
    const int loginId = scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = '0008'")).toInt();
    auto conn = connect(Path::Remote);
    EXPECT_EQ(logIn(*conn, loginId, QStringLiteral("abc123")), 0) << "the password without its blanks";
}

TEST_P(OperatorRegisterTest, NewEmployeeOpensTheEmployeeFormModallyAndReadsTheListAgain)
{
    if (!FindBillClassEntry(u"TAF074")) RegisterBillClass(QStringLiteral("TAF074"), &TEmployeeStandIn::staticMetaObject);
    auto form = open();
    ASSERT_NE(form->Action(QStringLiteral("ActNewEmp")), nullptr);
    EXPECT_EQ(form->Action(QStringLiteral("ActNewEmp"))->text(), QStringLiteral("新增员工"));
    QWidget* shown = nullptr;
    form->BeforeDialog = [&](QWidget* dialog) {
        shown = dialog;
        EXPECT_EQ(dialog->metaObject(), GetBillClass(QStringLiteral("TAF074")));
        EXPECT_EQ(static_cast<TvqRootForm*>(dialog)->DataModule(), dm.get());
        QTimer::singleShot(0, dialog, [dialog] { static_cast<TvqRootForm*>(dialog)->setModalResult(mrCancel); });
    };
    // Inserted after open(), so the list still has two records. The third can appear only by
    // reading again once the employee form is closed, which happens although that form was
    // cancelled.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (7, '0007', 3)"));
    ASSERT_TRUE(form->Action(QStringLiteral("ActNewEmp"))->Execute());
    // The dialog may be gone by now; the pointer is compared with null and not followed.
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3) << "the list is read again";
}

// Counts the bill-saved events it is sent and remembers their sender.
class SavedListener : public QWidget {
public:
    int told = 0;
    QWidget* sender = nullptr;
    bool event(QEvent* e) override
    {
        // Other events go on to QWidget, so the listener otherwise behaves as an ordinary widget.
        if (e->type() != TBillSavedEvent::EventType) return QWidget::event(e);
        ++told;
        sender = static_cast<TBillSavedEvent*>(e)->Sender();
        return true;
    }
};

TEST_P(OperatorRegisterTest, CapsLockIsShownAtThePasswordTheTreesFoldAndClosingAfterASaveTellsTheListener)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('0007', 'E7', '王七', 1)"));
    auto form = open();
    SavedListener listener;
    form->SetListener(&listener);
    form->show();
    // Lets the window lay itself out first; the splitter sizes read below depend on it.
    QCoreApplication::processEvents();
    ASSERT_NE(form->Action(QStringLiteral("VQ_2_ActMenuByBase")), nullptr);
    EXPECT_FALSE(form->Action(QStringLiteral("VQ_2_ActMenuByBase"))->isVisible()) << "no related-object menu on operators";

    // The trees: a title button folds its tree to the title and splits the panel again.
    QSplitter* split = form->TreeSplitter;
    const int total = split->sizes().value(0) + split->sizes().value(1);
    ASSERT_GT(total, 200);
    EXPECT_FALSE(form->TreeFolded(form->TreeView2));
    EXPECT_EQ(form->ComFoldButton->arrowType(), Qt::DownArrow);
    form->ComFoldButton->click();
    EXPECT_TRUE(form->TreeFolded(form->TreeView2));
    EXPECT_FALSE(form->TreeFolded(form->TreeView));
    EXPECT_EQ(form->ComFoldButton->arrowType(), Qt::RightArrow);
    EXPECT_EQ(form->DeptFoldButton->arrowType(), Qt::DownArrow);
    EXPECT_LE(split->sizes().value(0), form->ComTitle->parentWidget()->sizeHint().height());
    form->ComFoldButton->click();
    // An odd total cannot be halved evenly, so a difference of one pixel is allowed.
    EXPECT_LE(std::abs(split->sizes().value(0) - split->sizes().value(1)), 1) << "half and half";
    form->DeptFoldButton->click();
    EXPECT_TRUE(form->TreeFolded(form->TreeView));
    // Unfolds the second tree again, so that the drags below start with both trees open.
    form->DeptFoldButton->click();

    // A drag is taken from 90 up to the panel less the title and 40 more.
    const int highest = form->PanNavigation->height() - form->ComTitle->parentWidget()->sizeHint().height() - 40;
    const struct {
        int height;
        bool taken;
    } drags[] = {{89, false}, {90, true}, {highest, true}, {highest + 1, false}};
    // Tries the last value inside and the first value outside at both ends of the range.
    for (const auto& d : drags) EXPECT_EQ(form->AcceptsTreeHeight(d.height), d.taken) << d.height;
    const QList<int> before = split->sizes();
    // Setting the sizes from code does not emit splitterMoved, so the test emits it to stand for
    // the user's drag. On the refused height the form must bring back the sizes it had before.
    split->setSizes({50, total - 50});
    emit split->splitterMoved(50, 1);
    EXPECT_EQ(split->sizes(), before) << "a tree lower than 90 is refused";
    split->setSizes({120, total - 120});
    emit split->splitterMoved(120, 1);
    EXPECT_EQ(split->sizes().value(0), 120);

    // Caps Lock: learnt from the letters typed, shown only while the password has the focus.
    form->Append();
    TPasswordEdit* password = form->PasswordEdit();
    QWidget* dialog = password->window();
    dialog->show();
    dialog->activateWindow();
    // The label depends on the focus, and a widget gets the focus only in an active window, so
    // both are waited for before a key is typed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    password->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return password->hasFocus(); }, 2000));
    // A capital letter sent without Shift means that Caps Lock is on. The timer's handler is
    // called directly, so the test need not wait for the 500 ms tick.
    QTest::keyClick(password, 'A');
    form->CapitalTimerTimer();
    EXPECT_TRUE(form->CapsLockLabel->isVisible());
    EXPECT_EQ(form->CapsLockLabel->text(), QStringLiteral("大写锁定已打开"));
    QTest::keyClick(password, 'a');
    form->CapitalTimerTimer();
    EXPECT_FALSE(form->CapsLockLabel->isVisible()) << "a small letter without Shift: Caps Lock is off";
    // Caps Lock is set to on here, so the label can be hidden for one reason alone: the focus has
    // left the password.
    password->setCapsLockForTest(true);
    password->clearFocus();
    form->CapitalTimerTimer();
    EXPECT_FALSE(form->CapsLockLabel->isVisible()) << "only while the password has the focus";
    EXPECT_EQ(form->CapitalTimer.interval(), 500);
    EXPECT_TRUE(form->CapitalTimer.isActive());

    // Closing after a save tells the listener once; closing without one does not.
    form->datasetMaster.FieldByName(QStringLiteral("HandlerNo")).SetValue(QStringLiteral("0007"));
    // Replaces the letters typed for the Caps Lock check, so exactly this text is posted.
    password->setText(QStringLiteral("seven7!"));
    form->Post();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE HandlerNo = '0007'")), 1) << lastBox().toStdString();
    EXPECT_EQ(listener.told, 0) << "not before the register closes";
    form->close();
    EXPECT_EQ(listener.told, 1);
    EXPECT_EQ(listener.sender, form.get());
    form->show();
    form->close();
    EXPECT_EQ(listener.told, 1) << "nothing saved since it was shown again";
}

} // namespace

// A TEST_P runs only through an instantiation; this line provides it, once for each backend.
ORVIA_BOTH_BACKENDS(OperatorRegisterTest);

#include "OperatorRegisterTest.moc"
