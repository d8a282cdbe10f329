// The message windows offscreen over the account set: a bill message from the
// sample bill form through the message edit form and the SMS receiver choice,
// the edit form's refusals, and the addressee chooser with its departments,
// frequent and today's contacts and the sending limit.
#include "tests/modules/messages/MessagesFixture.h"

#include "tests/modules/messages/MessageBillForm.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/input/TBillMessage.h"
#include "modules/messages/MessagesModule.h"
#include "modules/messages/forms/TAddresseeForm.h"
#include "modules/messages/forms/TAddresseeSelectDialog.h"
#include "modules/messages/forms/TBillComInfo.h"
#include "modules/messages/forms/TEditForm.h"
#include "modules/messages/forms/TSelNodeListForm.h"
#include "modules/messages/forms/TSetInfoTypeForm.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;

namespace {

// Opens the message windows without an operator and acts in them through callbacks, then checks
// the controls, the message boxes and the stored rows. Windows run modally by the message core
// come to answer, which shows them and passes them to the callback for their type; that callback
// may click a button that opens the next window, so calls nest. Other tests build a window
// directly and call its methods. The runners and factories are static and outlive a test, so
// TearDown has to clear them.
class MessageWindowsTest : public MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The runner captures this fixture, so it must not stay installed after the fixture is
        // gone.
        TVQInfoRootForm::ModalRunner() = [this](TvqRootForm& form) { return answer(form); };
        boxes.fallback = IDOK;
        RegisterPickers(); // as the program does at start

    }
    void TearDown() override
    {
        // The hooks are cleared before the base class takes down the data module, so no later
        // window can reach a finished test's fixture or locals.
        TVQInfoRootForm::ModalRunner() = {};
        TBillComInfo::BeforeShow() = {};
        TAddresseeForm::ContactChoiceRunner() = {};
        SetBillMessageSenderFactory({});
        MessagesTest::TearDown();
    }
    // Shows a window of the message core as the operator sees it and lets the test act in it.
    int answer(TvqRootForm& form)
    {
        // The data module is set before show, since a window may load its data while being shown.
        // The modal result is reset so that only what happens in this run counts.
        form.setDataModule(dm.get());
        form.setModalResult(mrNone);
        form.show();
        // A window whose own callback is empty falls through to onOther. With that empty too, the
        // window is shown and hidden again without any action.
        if (auto* edit = dynamic_cast<TEditForm*>(&form); edit && onEdit) onEdit(*edit);
        else if (auto* sel = dynamic_cast<TSelNodeListForm*>(&form); sel && onSmsChoice) onSmsChoice(*sel);
        else if (auto* chooser = dynamic_cast<TAddresseeForm*>(&form); chooser && onAddressee) onAddressee(*chooser);
        else if (onOther) onOther(form);
        form.hide();
        // A window that nobody closed with a result counts as cancelled, so a missing callback
        // cannot pass for a confirmation.
        return form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
    }
    // Empty by default. Tests assign lambdas that mostly capture their locals by reference, so
    // these may be called only while that test is running.
    std::function<void(TEditForm&)> onEdit;
    std::function<void(TSelNodeListForm&)> onSmsChoice;
    std::function<void(TAddresseeForm&)> onAddressee;
    std::function<void(TvqRootForm&)> onOther;

    // Builds an edit form outside the modal runner, for tests that call it directly. It is shown
    // because Qt reports a child as visible only when its parents are shown too.
    std::unique_ptr<TEditForm> editForm(const TInfoManList& receivers)
    {
        auto form = std::make_unique<TEditForm>();
        form->setDataModule(dm.get());
        form->SetReceiverKind(1);
        form->SetReceivers(receivers);
        form->show();
        return form;
    }
    // Without a mobile number the person stays a valid receiver of the message itself.
    TInfoMan man(const char* no, const char* name, const char* mobile = "")
    {
        TInfoMan m = employee(no);
        m.ManNm = QString::fromUtf8(name);
        m.MobileNo = QString::fromLatin1(mobile);
        return m;
    }
    // Empty when no box has appeared since the last clearing, so tests clear the requests before
    // the action they check.
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

TEST_P(MessageWindowsTest, ABillMessageFromTheBillFormIsStoredWithItsShortMessageAndItsBillLink)
{
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS1', 'STA', '一')"));
    // The second type is stopped and must not be offered; the panel's names are expected to be
    // just 审批.
    direct(QStringLiteral("INSERT INTO TDA016 (InfoTypeNo, InfoTypeName, InfoTypeCode, StopUseState) VALUES ('1', '审批', 'SP', 1), "
                          "('2', '停用的', 'TY', 0)"));
    registerMessagesModule();
    auto form = make<MessageBillForm>();
    form->Query();
    form->messageText = QStringLiteral("请审批进货单TS1");
    // 9999 is no known employee. He is dropped without stopping the message, which leaves two
    // names in the window and two receiver rows.
    form->recipients = QStringLiteral("0031,0033,9999");
    form->smsDefault = QStringLiteral("1");

    QStringList seen;
    // This runs inside SendBillMessage. The click on SendBt at its end opens the SMS choice, which
    // calls onSmsChoice before the click returns, so the entries in seen stand in that order.
    onEdit = [&](TEditForm& edit) {
        seen << edit.ReManEdit->text() << edit.NodeNmEdit->text().trimmed() << edit.TypePanel->TypeNames().join(u',');
        EXPECT_TRUE(edit.SendNoteBox->isChecked());
        EXPECT_TRUE(edit.SetNodePanel->isVisible());
        EXPECT_FALSE(edit.btOk->isVisible());
        edit.Memo->setPlainText(edit.Memo->toPlainText() + QStringLiteral("，今天下班前"));
        // Row 0 is the one active type, number 1, which is expected again in the stored message.
        edit.TypePanel->SetChecked(0, true);
        EXPECT_FALSE(saveScreenshot(&edit, QStringLiteral("messages-edit-form")).isEmpty());
        edit.SendBt->click();
    };
    onSmsChoice = [&](TSelNodeListForm& choice) {
        // Two receivers are listed, but only the one with a number starts out ticked: two lines
        // and "1 人".
        seen << QString::number(choice.LineCount()) << choice.Label4->text();
        // 王五 has no number: ticking him is refused.
        choice.SetChecked(1, true);
        seen << lastBox() << QString::number(choice.CheckedItems().size());
        // Answers the question whether to send although the SMS server is not answering. It is
        // queued before the click, because the box appears during it.
        boxes.answers = {IDYES};
        choice.BitBtn3->click();
    };
    boxes.requests.clear();
    form->SendBillMessage();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("张三 , 王五"), QStringLiteral("采购员"), QStringLiteral("审批"), QStringLiteral("2"),
                                 QStringLiteral("共选择了 1 人"), QStringLiteral("该人员没有登记手机号码，不能发送短信！"), QStringLiteral("1")}));
    // The SMS server has not answered yet: the operator was asked whether to go on.
    EXPECT_EQ(lastBox(), QStringLiteral("短信服务器现在不能发送，短信将等服务器恢复后发出。确定要发送吗？"));
    const QString no = text(QStringLiteral("SELECT MAX(InfoNo) FROM TDA002"));
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT SendManNo || '/' || InfoText || '/' || InfoTypeNo FROM TDA002 WHERE InfoNo = '%1'").arg(no)),
              QStringLiteral("0002/请审批进货单TS1，今天下班前/1"));
    // Both receivers get the message, whereas the short message below goes to 0031 alone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1'").arg(no)), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT RelevancyBlKindNo || '/' || RelevancyBlNo FROM TDA021 WHERE InfoNo = '%1'").arg(no)),
              QStringLiteral("TST001/TS1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ReceiveManNo || '/' || MobileNo FROM TDA003 WHERE InfoNo = '%1'").arg(no)),
              QStringLiteral("0031/13900000031"));

    // Cancelled, nothing more is stored.
    onEdit = [](TEditForm& edit) { edit.btnCancel()->click(); };
    boxes.answers = {IDYES};
    form->SendBillMessage();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002")), 1);

    // Refused by the server (the sending limit allows him no department): one box with the reason, nothing stored.
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010")), 0);
    // The limit needs both parts: the setting switched on, and a department list for login 2 that
    // permits none.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '启用' WHERE CfgNo = '发送消息权限'"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, DeptList) VALUES (2, (SELECT ObjectNo FROM TAS030 WHERE BlKindNo = "
                          "'COLOOK'), 'NONE')"));
    // With the SMS off, no receiver choice comes between the click and the server's refusal.
    form->smsDefault = QStringLiteral("0");
    onEdit = [](TEditForm& edit) {
        // The attachment is there to show that a refused message leaves no attachment row behind.
        edit.AddAttachments({QStringLiteral(ORVIA_TEST_DATA "/../CMakeLists.txt")});
        edit.SendBt->click();
    };
    boxes.requests.clear();
    form->SendBillMessage();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010")), 0) << "its attachment is not kept either";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("新增消息出错：\r\n"))) << lastBox().toStdString();
    // Only the length is compared, so the wording of the server's reason can change as long as
    // something follows the fixed heading.
    EXPECT_GT(lastBox().size(), QStringLiteral("新增消息出错：\r\n新增出错！\r\n").size()) << "the server's reason follows";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002")), 1);
    // The one link is that of the first message: the refused one left none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA021")), 1);
}

TEST_P(MessageWindowsTest, TheEditFormRefusesWhatCannotBeSent)
{
    struct Case {
        int length;
        bool sms, hint, alone;
        QString refusal; // empty: sent
    };
    const QString tooLong = QStringLiteral("消息正文不能超过 1500 个字！");
    // The limit applies to body plus additions: 241 + 4 + 5 = 250 is still sent, 242 + 9 = 251 is
    // refused. With only the hint to be sent, the same 242 characters pass.
    const QString smsTooLong = QStringLiteral("短信共 %1 个字，超过了 250 个字，请删减正文或选择“仅发提示”！");
    // The SMS count adds the signature "采购员" and its separator (4) and the message number (5).
    const Case cases[] = {
        {1500, false, false, false, {}},
        {1501, false, false, false, tooLong},
        {241, true, false, false, {}},
        {242, true, false, false, smsTooLong.arg(251)},
        {242, true, true, false, {}},
        {10, false, false, true, QStringLiteral("不能只给自己发送消息，请重新选择收件人！")},
    };
    for (const Case& c : cases) {
        // 0002 is the operator himself, so as the sole receiver he triggers the refusal of a
        // message to oneself.
        auto form = editForm(c.alone ? TInfoManList{man("0002", "采购员")} : TInfoManList{man("0031", "张三", "13900000031")});
        form->SendNoteBox->setChecked(c.sms);
        form->Memo->setPlainText(QString(c.length, u'字'));
        // Stands in for the SMS choice window: it confirms at once and passes on the case's hint
        // setting.
        form->ChooseSms = [&](TEditForm&) { return SmsChoice{true, c.hint, QStringLiteral("0031@13900000031")}; };
        boxes.requests.clear();
        const bool sent = form->Send();
        EXPECT_EQ(sent, c.refusal.isEmpty()) << c.length;
        EXPECT_EQ(sent ? QString() : lastBox(), c.refusal) << c.length;
        // The character at index 6 of InscribeSet carries the hint choice, 1 for hint only and 0
        // for the full text.
        if (sent) EXPECT_EQ(form->InscribeSet.mid(6, 1), c.hint ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // An empty receiver edit opens the chooser once before refusing.
    int opened = 0;
    onAddressee = [&](TAddresseeForm& chooser) {
        ++opened;
        // Cancelling leaves the receivers empty, so Send goes on to its refusal; the counter shows
        // that it does not open the chooser again.
        chooser.btnCancel()->click();
    };
    auto empty = editForm({});
    empty->Memo->setPlainText(QStringLiteral("没有收件人"));
    boxes.requests.clear();
    EXPECT_FALSE(empty->Send());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lastBox(), QStringLiteral("请选择收件人！"));
    // Adding the same file twice adds one row; deleted, it can be added again.
    auto attach = editForm({man("0031", "张三")});
    attach->AddAttachments({QStringLiteral(ORVIA_TEST_DATA "/../CMakeLists.txt"), QStringLiteral(ORVIA_TEST_DATA "/../CMakeLists.txt")});
    EXPECT_EQ(attach->AttachList->rowCount(), 1);
    attach->DeleteAttachment(0);
    attach->AddAttachments({QStringLiteral(ORVIA_TEST_DATA "/../CMakeLists.txt")});
    // One entry, not two: the deleted file is gone from the list of added ones as well as from the
    // grid.
    EXPECT_EQ(attach->AddedAttachments().size(), 1u);
    // Switching to the memo kind shows save-memo even after it was hidden.
    attach->HideSaveAction();
    attach->ChooseKind(TEditForm::MemoKind);
    EXPECT_TRUE(attach->btOk->isVisible());
    EXPECT_FALSE(attach->PanelReceiver->isVisible());
}

// What the keyboard and the mouse do besides the buttons: a double click on
// the receivers opens the chooser, Del on the attachment tab removes the
// current attachment, Ctrl+Enter sends; the type panel closes and comes back.
TEST_P(MessageWindowsTest, TheEditFormsKeysAndDoubleClicksDoWhatItsButtonsDo)
{
    auto form = editForm({man("0031", "张三", "13900000031")});
    // Qt gives keyboard focus to the active window, so the form is made active before the setFocus
    // calls below.
    QApplication::setActiveWindow(form.get());
    int opened = 0;
    onAddressee = [&](TAddresseeForm& chooser) {
        ++opened;
        chooser.btnCancel()->click();
    };
    QTest::mouseDClick(form->ReManEdit, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    form->AddAttachments({QStringLiteral(ORVIA_TEST_DATA "/../CMakeLists.txt")});
    ASSERT_EQ(form->AttachList->rowCount(), 1);
    // Del acts on the current row, so a cell is made current before the key is sent.
    form->AttachList->setCurrentCell(0, 0);
    form->AttachList->setFocus();
    QTest::keyClick(form->AttachList, Qt::Key_Delete);
    EXPECT_EQ(form->AttachList->rowCount(), 0);
    form->SBtnCloseType->click();
    EXPECT_FALSE(form->PanelSelectType->isVisible());
    EXPECT_TRUE(form->SBtnShowType->isVisible());
    form->SBtnShowType->click();
    EXPECT_TRUE(form->PanelSelectType->isVisible());
    form->Memo->setPlainText(QStringLiteral("周五交周报"));
    form->Memo->setFocus();
    QTest::keyClick(form->Memo, Qt::Key_Return, Qt::ControlModifier);
    // The key has to leave the same traces as the send button: the window closes with mrOk and
    // SendMark is set.
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_TRUE(form->SendMark);
}

TEST_P(MessageWindowsTest, TheBillTabShowsTheCustomFieldsOfAKindWithTheMessagesValues)
{
    // A field's value stands between two equal marks: in "[A]1[A][B]二[B]" field B gives 二. An
    // absent field, a missing closing mark, an empty text and an empty pair all give an empty
    // value.
    const struct {
        const char *text, *field, *value;
    } values[] = {{"[A]1[A][B]二[B]", "B", "二"}, {"[A]1[A]", "B", ""}, {"[A]1", "A", ""}, {"", "A", ""}, {"[A][A]", "A", ""}};
    for (const auto& v : values)
        EXPECT_EQ(TEditForm::CustomFieldValue(QString::fromUtf8(v.text), QLatin1String(v.field)), QString::fromUtf8(v.value)) << v.text;
    // 金额 is inserted first but has order 2, so the grid must list 供应商 before it by
    // CustomFieldOrder, not by insertion.
    direct(QStringLiteral("INSERT INTO TDA019 (CustomFieldNo, RelevancyBlKindNo, CustomFieldName, CustomFieldOrder) VALUES "
                          "('JE', 'TBC001', '金额', 2), ('GYS', 'TBC001', '供应商', 1), ('X', 'TBC002', '其它', 1)"));
    direct(QStringLiteral("INSERT INTO TDA002 (InfoNo, InfoKind, SendManNo, InfoText, StopUseState) VALUES ('9901', 0, '0002', '请审核', 1)"));
    direct(QStringLiteral("INSERT INTO TDA020 (RelevancyInfoNo, RelevancyBlKindNo, CustomBlText) VALUES ('9901', 'TBC001', "
                          "'[GYS]上海电器[GYS][JE]120.00[JE]')"));
    // Turns each grid row into "name=value", so names, values and row order are compared at once.
    const auto cells = [](TEditForm& f) {
        QStringList out;
        for (int r = 0; r < f.gridBill->rowCount(); ++r) out << f.gridBill->item(r, 0)->text() + u'=' + f.gridBill->item(r, 1)->text();
        return out;
    };
    auto fresh = editForm({man("0031", "张三")});
    EXPECT_TRUE(cells(*fresh).isEmpty()) << "a new message has no kind";
    auto stored = std::make_unique<TEditForm>();
    stored->setDataModule(dm.get());
    // The number is set before show, because nothing else here tells the form to load the stored
    // message.
    stored->InfoNo = QStringLiteral("9901");
    stored->show();
    EXPECT_EQ(cells(*stored), (QStringList{QStringLiteral("供应商=上海电器"), QStringLiteral("金额=120.00")}));
    EXPECT_EQ(stored->CustomBlKindNo->currentData().toString(), QStringLiteral("TBC001"));
    stored->LoadCustomFields(QStringLiteral("TBC002"));
    // The field of the other kind has no value in this message's text; its row still appears, with
    // an empty value.
    EXPECT_EQ(cells(*stored), QStringList{QStringLiteral("其它=")});
    stored->ChooseKind(TEditForm::MemoKind);
    EXPECT_FALSE(stored->PageControl->isTabVisible(stored->PageControl->indexOf(stored->BillSheet))) << "a memo has no bill tab";
}

TEST_P(MessageWindowsTest, TheAddresseeChooserListsDepartmentsContactsAndKeepsToTheSendingLimit)
{
    TAddresseeForm chooser;
    chooser.setDataModule(dm.get());
    // The sending rights are applied before Reopen, so that the lists are filled under them.
    chooser.ApplySendRights();
    chooser.Reopen();
    chooser.show();
    // The first entry is the root for all departments, and its leading space is part of the name.
    EXPECT_EQ(chooser.DepartmentNames(), (QStringList{" 全部", "综合部", "采购部"}));
    chooser.SelectDepartment(QStringLiteral("01"));
    EXPECT_EQ(chooser.CandidateNames(), (QStringList{"张三", "王五", "系统管理员"}));
    // A click on a title orders by that column, the other way round at the next click.
    const auto clickTitle = [](QTableWidget* grid, int column) {
        QHeaderView* h = grid->horizontalHeader();
        // A header takes mouse events on its viewport, so the point is computed there: just inside
        // the column's section, at half height.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 4, h->height() / 2));
    };
    // The list already stands in ascending order, so the first click reverses it and the second
    // brings it back.
    clickTitle(chooser.gridResult, 0);
    EXPECT_EQ(chooser.CandidateNames(), (QStringList{"系统管理员", "王五", "张三"}));
    clickTitle(chooser.gridResult, 0);
    EXPECT_EQ(chooser.CandidateNames(), (QStringList{"张三", "王五", "系统管理员"}));
    chooser.Search(QStringLiteral("张"));
    EXPECT_EQ(chooser.CandidateNames(), QStringList{"张三"});
    // The index refers to the filtered list, where row 0 is 张三.
    chooser.AddCandidates({0});
    EXPECT_EQ(chooser.ChosenNames(), QStringList{"张三"});
    // The operator himself is refused.
    chooser.Search(QString());
    chooser.SelectDepartment(QStringLiteral("02"));
    boxes.requests.clear();
    // With true the empty index list stands for all candidates. The operator among them is refused
    // with a box, but 李四 is still added, so one refusal does not end the run.
    chooser.AddCandidates({}, true);
    EXPECT_EQ(lastBox(), QStringLiteral("“采购员”是您本人，不能选为收件人！"));
    EXPECT_EQ(chooser.ChosenNames(), (QStringList{"张三", "李四"}));
    EXPECT_FALSE(saveScreenshot(&chooser, QStringLiteral("messages-addressee-chooser")).isEmpty());

    // His frequent contacts are chosen among the employees (never himself), the
    // choice preset with the chosen receivers; cleared there, he has none.
    chooser.ShowFrequentContacts(true);
    EXPECT_EQ(chooser.CandidateNames(), QStringList());
    QStringList preset, offered;
    TAddresseeForm::ContactChoiceRunner() = [&](TPickDialog& d) {
        preset = d.ChosenIds();
        // Candidates and chosen are joined, so an employee counts as offered whichever side of the
        // dialog he stands on.
        offered = d.CandidateIds() + d.ChosenIds();
        // The runner answers in place of exec, so the result of AcceptSelection has to be turned
        // into a dialog code.
        return d.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    chooser.SetFrequentContacts();
    // He has no frequent contacts yet, so the two receivers chosen above are what fills the
    // preset.
    EXPECT_EQ(preset, (QStringList{"0031", "0032"}));
    EXPECT_TRUE(offered.contains(QStringLiteral("0033")));
    EXPECT_FALSE(offered.contains(QStringLiteral("0002")));
    // Emptying the chosen receivers leaves the saved contacts alone: both are still candidates and
    // still stored. It also prepares the next choice, whose preset must then come from the
    // contacts.
    chooser.RemoveChosen({}, true);
    EXPECT_EQ(chooser.CandidateNames(), (QStringList{"张三", "李四"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA024 WHERE RegManNo = '0002'")), 2);
    TAddresseeForm::ContactChoiceRunner() = [&](TPickDialog& d) {
        preset = d.ChosenIds();
        // An empty choice that is accepted is saved as such and removes his stored contacts.
        d.RemoveAll();
        return d.AcceptSelection() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    chooser.SetFrequentContacts();
    EXPECT_EQ(preset, (QStringList{"0031", "0032"})) << "his contacts, though none is chosen now";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA024")), 0);

    // Today's contacts: the receivers of what he sent today.
    TInfoModule module(dm->DBConn);
    // The message goes to 0032 alone, so today's list must show him even though the frequent
    // contacts were just cleared.
    TVQInformation info = message(QStringLiteral("今天的"), {"0032"});
    module.NewInfo(info, true);
    chooser.ShowTodaysContacts(true);
    EXPECT_FALSE(chooser.IfCheckRele->isChecked());
    EXPECT_EQ(chooser.CandidateNames(), QStringList{"李四"});
    chooser.Accept();
    // The receivers were removed earlier and none was chosen since, so accepting gives an empty
    // result.
    EXPECT_EQ(chooser.Result().size(), 0u);

    // With the sending limit on and no permitted department: only the root, no candidates.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '启用' WHERE CfgNo = '发送消息权限'"));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, DeptList) VALUES (2, (SELECT ObjectNo FROM TAS030 WHERE BlKindNo = "
                          "'COLOOK'), 'NONE')"));
    // A second chooser is built so that the rights are read after the setting has changed.
    TAddresseeForm limited;
    limited.setDataModule(dm.get());
    limited.ApplySendRights();
    limited.Reopen();
    EXPECT_EQ(limited.DepartmentNames(), QStringList{" 全部"});
    EXPECT_EQ(limited.CandidateNames(), QStringList());
}

// A bulletin goes to the departments ticked in the tree; its SMS copy to every
// employee of them (and below them) who has a mobile number.
TEST_P(MessageWindowsTest, ABulletinIsForTheTickedDepartmentsAndItsCopyForTheirEmployeesWithMobiles)
{
    auto form = editForm({});
    form->ChooseKind(TEditForm::BulletinKind);
    EXPECT_TRUE(form->PanelDept->isVisible());
    EXPECT_FALSE(form->PanelReceiver->isVisible());
    EXPECT_EQ(form->SendBt->text(), QStringLiteral("发送公告"));
    // The department dialog is none of the three types answer knows, so it arrives here, and its
    // controls are found by object name.
    onOther = [](TvqRootForm& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("DeptTree"));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        // The first top-level item is 综合部, number 01. The form keeps the number for publishing and
        // shows the name.
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        dialog.findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    };
    form->ChooseBulletinDepts();
    EXPECT_EQ(form->BulletinDepts, QStringLiteral("01"));
    EXPECT_EQ(form->EditLookDept->text(), QStringLiteral("综合部"));
    const SmsChoice copy = ChooseBulletinSmsReceivers(dm->DBConn, form->BulletinDepts, QString());
    EXPECT_TRUE(copy.confirmed);
    // Each entry is employee number, @ and mobile number. 王五 belongs to 01 too but has no mobile,
    // so he does not appear.
    EXPECT_EQ(copy.numbers, QStringLiteral("0031@13900000031"));
    form->Memo->setPlainText(QStringLiteral("综合部周五大扫除"));
    // No receivers were ever set: for a bulletin the departments take their place, and Send does
    // not ask for any.
    EXPECT_TRUE(form->Send());
    EXPECT_GT(form->ValidDate.serial(), 0);
}

// The staff lookups of "TAF074_Info" choose several employees in the addressee chooser.
TEST_P(MessageWindowsTest, TheAddresseeChooserIsTheMultipleChoiceOfTheMessageStaffLookups)
{
    // The lookup key is tied to its dialog by the registration, so this comes before the dialog is
    // created.
    registerMessagesModule();
    std::unique_ptr<TLookupSelectDialog> dialog(createLookupSelectDialog(QStringLiteral("TAF074_Info"), nullptr));
    auto* chooser = dynamic_cast<TAddresseeSelectDialog*>(dialog.get());
    ASSERT_NE(chooser, nullptr);
    // The ids are set before Prepare so that the chooser opens with 0031 already chosen.
    chooser->request.selectedIds = {QStringLiteral("0031")};
    chooser->Prepare();
    QStringList before;
    // exec shows the addressee chooser through the modal runner, so this callback acts in it and
    // exec returns without waiting for an operator.
    onAddressee = [&](TAddresseeForm& form) {
        before = form.ChosenNames();
        // The frequent contacts are switched off so that the department and the search decide who
        // is listed.
        form.ShowFrequentContacts(false);
        form.SelectDepartment(QStringLiteral("02"));
        form.Search(QStringLiteral("李"));
        form.AddCandidates({0});
        form.Accept();
    };
    EXPECT_EQ(chooser->exec(), int(QDialog::Accepted));
    EXPECT_EQ(before, QStringList{"张三"});
    // Ids and names run in the same order, the earlier choice first and the added one after it.
    EXPECT_EQ(chooser->SelectedIds, (QStringList{"0031", "0032"}));
    EXPECT_EQ(chooser->SelectedHint, QStringLiteral("张三,李四"));
}

// Instantiates the window tests as well; each run gets a new fixture, so callbacks start empty.
ORVIA_BOTH_BACKENDS(MessageWindowsTest);

} // namespace
