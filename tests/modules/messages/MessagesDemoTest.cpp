// The demo account set's messages as its users meet them: unread messages
// and bulletins for the demo employees, one short message waiting for the
// gateway and a document's reminder waiting for its day; the office clerk
// writing to a colleague from a bill, the colleague saving and opening the
// attachments, reading and answering.
#include "tests/modules/ModuleFormsFixture.h"
#include "tests/modules/messages/MessageBillForm.h"
#include "tests/support/LogIn.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/common/AttachmentBatchOption.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "modules/messages/MessagesModule.h"
#include "framework/data/bills/BillSql.h"
#include "modules/messages/core/MessageRoutines.h"
#include "modules/messages/core/TFiltrNumGroup.h"
#include "modules/messages/core/TInfoOwner.h"
#include "modules/messages/forms/TAddresseeForm.h"
#include "modules/messages/forms/TEditForm.h"
#include "modules/messages/outside/TWMesDispatch.h"
#include "framework/forms/input/TBillMessage.h"
#include "platform/core/Settings.h"
#include "platform/ui/Screenshot.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::messages;
using namespace orvia::testing;

namespace {

class MessagesDemoTest : public ProgramPath<ModuleFormsTest> {
protected:
    QStringList remind(const char* key, const char* empNo)
    {
        TADODataSet rows;
        int count = -1;
        TVQRemindServiceRegist::FindRoutine(QString::fromLatin1(key))(QString::fromLatin1(empNo), QString(), count, rows);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        return out;
    }
    // Logged in as the login dialog logs him in; his messages are signed as his.
    void logInAs(int loginId)
    {
        ASSERT_EQ(dm->Permission->Login(loginId, seededPassword(loginId)), 0);
        SenderProfile::Current() = {};
        SenderProfile::Current().Load(dm->DBConn);
    }
    void TearDown() override
    {
        TVQInfoRootForm::ModalRunner() = {};
        AttachmentSaveDialog() = m_saveDialog;
        SetBillMessageSenderFactory({});
        ProgramPath<ModuleFormsTest>::TearDown();
    }
    // The message windows shown offscreen, the test acting in each as the operator does.
    void answerWindows(std::function<void(TvqRootForm&)> act)
    {
        TVQInfoRootForm::ModalRunner() = [this, act](TvqRootForm& form) {
            form.setDataModule(dm.get());
            form.setModalResult(mrNone);
            form.show();
            act(form);
            form.hide();
            return form.ModalResult() == mrNone ? int(mrCancel) : form.ModalResult();
        };
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    SaveFileDialog m_saveDialog = AttachmentSaveDialog();
};

TEST_P(MessagesDemoTest, TheDemoEmployeesFindTheirMessagesBulletinsAndWaitingShortMessages)
{
    seed::seedDemo(*db);
    modules::messages::registerMessagesModule();
    EXPECT_EQ(remind("TDA002_Remind", "0004"), (QStringList{"17", "15", "13", "11"}));
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0005"), QStringList{"22"});
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0003"), QStringList());
    EXPECT_EQ(remind("TDA002Bulletin_Remind", "0004"), QStringList{"21"});
    // The bulletins' departments as a bulletin window shows them.
    for (const auto& [no, names, shown] : {std::tuple{"22", true, "渠道组"}, {"22", false, "030102"}, {"21", true, ""}, {"", true, ""}})
        EXPECT_EQ(modules::messages::GetPublishDeptText(dm->DBConn, QString::fromLatin1(no), names), QString::fromUtf8(shown)) << no;
    // The number groups filter the outside persons' numbers; the rows counted without their handlers.
    for (const char* group : {"139%", "%888%"}) {
        TFiltrNumGroup filter;
        filter.SetFilter(QString::fromLatin1(group));
        filter.FieldName = QStringLiteral("MobileNo");
        auto persons = bills::openRows(dm->DBConn, QStringLiteral("SELECT CustManNo, MobileNo FROM TAD007 ORDER BY CustManNo"));
        int scrolled = 0;
        const auto counting = persons->AfterScroll.connect([&](TDataSet&) { ++scrolled; });
        const auto filtering = persons->OnFilterRecord.connect([&](TDataSet& rows, bool& accept) { filter.FilterRecord(rows, accept); });
        persons->SetFiltered(true);
        scrolled = 0;
        EXPECT_EQ(TFiltrNumGroup::CountRecords(*persons),
                  count(QStringLiteral("SELECT COUNT(*) FROM TAD007 WHERE MobileNo LIKE '%1'").arg(QLatin1String(group))))
            << group;
        EXPECT_LE(scrolled, 1) << "only the move back to the first row is told";
    }
    const modules::messages::SmsServerState state = modules::messages::GetSmsServerState(dm->DBConn);
    EXPECT_EQ(state.waiting, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '13'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA016 WHERE StopUseState = 0")), 1);
}

TEST_P(MessagesDemoTest, TheIncomingShortMessagesListTheOutsidePersonsAndUnknownNumbersNewestFirst)
{
    seed::seedDemo(*db);
    modules::messages::TWMesDispatch list(dm->DBConn);
    EXPECT_EQ(list.Column(QStringLiteral("CallNo")), (QStringList{"18600000000", "15000000003", "13912345678"}));
    EXPECT_EQ(list.Column(QStringLiteral("CustName")), (QStringList{"", "吴敏", "孙丽"}));
    EXPECT_EQ(list.Column(QStringLiteral("CAUnitNm")), (QStringList{"", "宁波塑胶厂", "新华百货"}));
}

// The clerk, with the messages' rights alone, writes from a bill to the
// seller with two files attached and keeps a memo of it; the seller finds the
// message unread, saves the files (skipping one already in his folder, then
// one to a name without its extension), opens one, reads it and it is no
// longer unread, and answers the clerk from the bill; no one else gets the files.
TEST_P(MessagesDemoTest, TheClerkWritesWithAttachmentsAndTheColleagueSavesOpensReadsAndAnswers)
{
    seed::seedDemo(*db);
    registerMessagesModule();
    QTemporaryDir dir;
    const QString settingsBefore = Settings::instance().fileName();
    Settings::useFile(QDir(dir.path()).filePath(QStringLiteral("Orvia.ini")));
    const auto restore = qScopeGuard([settingsBefore] { Settings::useFile(settingsBefore); });
    const QDir files(dir.path());
    ASSERT_TRUE(files.mkpath(QStringLiteral("clerk")) && files.mkpath(QStringLiteral("seller")));
    write(files.filePath(QStringLiteral("clerk/供货清单.xlsx")), "list");
    write(files.filePath(QStringLiteral("clerk/报价单.pdf")), "prices");
    direct(QStringLiteral("INSERT INTO TestBill (BlNo, BlProcStateNo, Memo) VALUES ('TS7', 'STA', '办公用品')"));

    logInAs(seed::seeded::MessagesOperatorLoginId);
    const QString messageObjects = QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo IN ('COLOOK', 'TDA002_2') UNION "
                                                  "SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo IN ('TDA016', 'TDA014')");
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 5 AND ObjectNo NOT IN (%1)").arg(messageObjects)), 0);
    auto bill = make<MessageBillForm>();
    bill->Query();
    bill->messageText = QStringLiteral("办公用品请购单TS7的清单和报价");
    QStringList seen;
    answerWindows([&](TvqRootForm& window) {
        if (auto* edit = dynamic_cast<TEditForm*>(&window)) {
            edit->ChooseFiles = [&] {
                return QStringList{files.filePath(QStringLiteral("clerk/供货清单.xlsx")), files.filePath(QStringLiteral("clerk/报价单.pdf"))};
            };
            edit->BitBtn1->click();
            seen << QString::number(edit->AttachList->rowCount()) << edit->AttachList->item(1, 1)->text();
            edit->AttachList->selectRow(0);
            edit->AttachList->item(1, 0)->setCheckState(Qt::Checked);
            EXPECT_FALSE(saveScreenshot(edit, QStringLiteral("messages-edit-form-attachments")).isEmpty());
            edit->SelButton->click();
            seen << edit->ReManEdit->text();
            edit->SendBt->click();
        } else if (auto* chooser = dynamic_cast<TAddresseeForm*>(&window)) {
            chooser->ShowFrequentContacts(false); // he has none yet
            chooser->SelectDepartment(QStringLiteral("-1"));
            chooser->Search(QStringLiteral("销售员"));
            chooser->AddCandidates({0});
            chooser->Accept();
        }
    });
    bill->SendBillMessage();
    EXPECT_EQ(seen, (QStringList{"2", "6 字节", "销售员"}));
    const QString sent = text(QStringLiteral("SELECT MAX(InfoNo) FROM TDA002 WHERE SendManNo = '0017'"));
    ASSERT_FALSE(sent.isEmpty()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(text(QStringLiteral("SELECT ReceiveManNo FROM TDA006 WHERE InfoNo = '%1'").arg(sent)), QStringLiteral("0015"));
    EXPECT_EQ(text(QStringLiteral("SELECT RelevancyBlNo FROM TDA021 WHERE InfoNo = '%1'").arg(sent)), QStringLiteral("TS7"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA010 WHERE InfoNo = '%1'").arg(sent)), 2);

    // A memo of the same bill: the memo kind, kept without receivers.
    answerWindows([](TvqRootForm& window) {
        if (auto* edit = dynamic_cast<TEditForm*>(&window)) {
            edit->Memo->setPlainText(QStringLiteral("备忘：周五前跟进TS7的报价"));
            edit->CheckBoxTickler->click();
            edit->btOk->click();
        }
    });
    bill->SendBillMessage();
    const QString memo = text(QStringLiteral("SELECT MAX(InfoNo) FROM TDA002 WHERE SendManNo = '0017' AND InfoNo <> '%1'").arg(sent));
    ASSERT_FALSE(memo.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT InfoText FROM TDA002 WHERE InfoNo = '%1'").arg(memo)), QStringLiteral("备忘：周五前跟进TS7的报价"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE InfoNo = '%1'").arg(memo)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002 WHERE InfoNo = '%1' AND SendTime IS NULL").arg(memo)), 1);

    // The seller: the message waits unread; he saves both files into his folder,
    // where the price list already is and stays, and keeps that folder.
    logInAs(seed::seeded::SalesOperatorLoginId);
    ASSERT_TRUE(remind("TDA002_Remind", "0015").contains(sent));
    std::vector<AttachmentRow> rows = StoredAttachments(dm->DBConn, sent);
    ASSERT_EQ(rows.size(), 2u);
    for (AttachmentRow& r : rows) r.Mark = true;
    write(files.filePath(QStringLiteral("seller/报价单.pdf")), "mine");
    QStringList suggested;
    AttachmentSaveDialog() = [&](QWidget*, const QString& offered) {
        suggested << offered;
        return files.filePath(QStringLiteral("seller/") + QFileInfo(offered).fileName());
    };
    QList<bool> offeredFolder;
    answerWindows([&](TvqRootForm& window) {
        if (auto* end = dynamic_cast<TDownloadEndBox*>(&window)) {
            offeredFolder << !end->SetFolderBox->isHidden();
            end->SetFolderBox->setChecked(true);
            end->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
        }
    });
    boxes.answers = {IDNO};
    const DownloadOutcome batch = DownloadAttachments(nullptr, dm->DBConn, rows, 0);
    EXPECT_TRUE(batch.several);
    EXPECT_EQ(batch.names, QStringLiteral("供货清单.xlsx,报价单.pdf"));
    EXPECT_EQ(bytesOf(files.filePath(QStringLiteral("seller/供货清单.xlsx"))), QByteArray("list"));
    EXPECT_EQ(bytesOf(files.filePath(QStringLiteral("seller/报价单.pdf"))), QByteArray("mine"));
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(ReadAttachmentBatchOption())), QDir::cleanPath(files.filePath(QStringLiteral("seller"))));

    // One more, named without its extension, into the kept folder: no offer this time.
    rows[1].Mark = rows[0].Mark = false;
    AttachmentSaveDialog() = [&](QWidget*, const QString& offered) {
        suggested << offered;
        return files.filePath(QStringLiteral("seller/报价"));
    };
    const DownloadOutcome single = DownloadAttachments(nullptr, dm->DBConn, rows, 1);
    EXPECT_FALSE(single.several);
    EXPECT_EQ(bytesOf(files.filePath(QStringLiteral("seller/报价.pdf"))), QByteArray("prices"));
    EXPECT_EQ(offeredFolder, (QList<bool>{true, false}));
    // Again to that name: the file it would replace is asked about, and kept on "否".
    write(files.filePath(QStringLiteral("seller/报价.pdf")), "kept");
    boxes.requests.clear();
    boxes.answers = {IDNO};
    DownloadAttachments(nullptr, dm->DBConn, rows, 1);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("\" 报价.pdf \"已存在，是否覆盖已有文件？"));
    EXPECT_EQ(bytesOf(files.filePath(QStringLiteral("seller/报价.pdf"))), QByteArray("kept"));
    EXPECT_EQ(offeredFolder.size(), 2) << "no end box";
    ASSERT_EQ(suggested.size(), 3);
    EXPECT_EQ(QFileInfo(suggested[1]).fileName(), QStringLiteral("报价单.pdf"));
    EXPECT_EQ(QDir::cleanPath(QFileInfo(suggested[1]).absolutePath()), QDir::cleanPath(files.filePath(QStringLiteral("seller"))));

    // Into another folder where the price list's name is held (here by a folder of that name):
    // the list is written, the price list fails and ends the download without the end box.
    ASSERT_TRUE(files.mkpath(QStringLiteral("held/报价单.pdf")));
    for (AttachmentRow& r : rows) r.Mark = true;
    AttachmentSaveDialog() = [&](QWidget*, const QString& offered) { return files.filePath(QStringLiteral("held/") + QFileInfo(offered).fileName()); };
    boxes.requests.clear();
    boxes.answers = {IDYES};
    DownloadAttachments(nullptr, dm->DBConn, rows, 0);
    EXPECT_EQ(bytesOf(files.filePath(QStringLiteral("held/供货清单.xlsx"))), QByteArray("list"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("下载失败"));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("“报价单.pdf” 已被打开，请关闭该文件后再下载！"));
    EXPECT_EQ(offeredFolder.size(), 2);

    // He opens the list where it is kept for him, a fresh copy of it.
    QStringList opened;
    const auto opener = TInfoOwner::Opener();
    const auto restoreOpener = qScopeGuard([opener] { TInfoOwner::Opener() = opener; });
    TInfoOwner::Opener() = [&](const QString& path) { opened << QString::fromUtf8(bytesOf(path)); };
    OpenMessageAttachment(nullptr, dm->DBConn, rows[0]);
    EXPECT_EQ(opened, QStringList{"list"});

    // Read: confirmed, no longer unread.
    TVQInformation info;
    info.InfoNo = sent;
    TInfoModule(dm->DBConn).AffirmInfo(info);
    EXPECT_FALSE(remind("TDA002_Remind", "0015").contains(sent));

    // He answers the clerk from the same bill; the answer waits unread for the clerk.
    auto answer = make<MessageBillForm>();
    answer->Query();
    answer->messageText = QStringLiteral("清单已收到，报价周五前确认");
    answer->recipients = QStringLiteral("0017");
    QString addressed;
    answerWindows([&](TvqRootForm& window) {
        if (auto* edit = dynamic_cast<TEditForm*>(&window)) {
            addressed = edit->ReManEdit->text();
            edit->SendBt->click();
        }
    });
    answer->SendBillMessage();
    EXPECT_EQ(addressed, text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0017'")));
    const QString answered = text(QStringLiteral("SELECT MAX(InfoNo) FROM TDA002 WHERE SendManNo = '0015'"));
    ASSERT_FALSE(answered.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT InfoText FROM TDA002 WHERE InfoNo = '%1'").arg(answered)), QStringLiteral("清单已收到，报价周五前确认"));
    EXPECT_EQ(text(QStringLiteral("SELECT RelevancyBlNo FROM TDA021 WHERE InfoNo = '%1'").arg(answered)), QStringLiteral("TS7"));
    logInAs(seed::seeded::MessagesOperatorLoginId);
    EXPECT_TRUE(remind("TDA002_Remind", "0017").contains(answered));
    // The clerk's files stay his and the seller's: another colleague is not given them.
    logInAs(seed::seeded::StockOperatorLoginId);
    EXPECT_THROW(StoredAttachments(dm->DBConn, sent), std::exception);
}

ORVIA_BOTH_BACKENDS(MessagesDemoTest);

} // namespace
