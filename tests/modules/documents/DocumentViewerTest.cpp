// The document viewer as an operator uses it, offscreen over the data
// server: which documents he sees, the commands its menu offers for the
// current one, a new document written in the edit form with a picture and an
// attachment and shown by the reader, his reading recorded, and the picture
// menu's document button opening the viewer on its kind.
#include "tests/modules/documents/DocumentsFixture.h"

#include "database/schema/DemoCalendar.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/TVQRemindServiceRegist.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/controls/lookup/TPickerClasses.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/forms/TvqDialog.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TVQPrintPreview.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TStaticTemplate.h"
#include "framework/print/TWebEditor.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/ClientDataSet.h"
#include "platform/core/Exceptions.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/documents/core/DocAttachments.h"
#include "modules/documents/forms/TDocAttachEditForm.h"
#include "modules/documents/forms/TDocCancelPigeOnHoleForm.h"
#include "modules/documents/forms/TDocDynamicDefinedControl.h"
#include "modules/documents/forms/DocValueInputs.h"
#include "modules/documents/forms/TDocEditForm.h"
#include "modules/documents/forms/TDocSelectPigeOnHoleForm.h"
#include "modules/documents/forms/TFontTool.h"
#include "modules/documents/forms/TDocFullScreenForm.h"
#include "modules/documents/forms/TDocQueryDialog.h"
#include "modules/documents/forms/TTAM013_FormatMessageForm.h"
#include "platform/ui/MessageBox.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QListWidget>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTest>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

using namespace orvia;
using namespace orvia::modules::documents;
using namespace orvia::testing;

namespace {

// Opens the viewer form over the fixture's data server and drives it through its named actions, as
// a click in its menu would. Wherever the form would ask somebody something, a test puts a lambda
// into the matching hook (AskReadMemo, RunEditForm, AskSavePath and the like), and message boxes
// take their answers from boxes.answers and are kept in boxes.requests. Data come in either
// through rule(), which acts as the session's current operator, or through direct(), so
// asOperator() or asSuperUser() has to be called before a step whose outcome depends on who is
// signed in.
class DocumentViewerTest : public DocumentsTest {
protected:
    // Builds a shown viewer for one kind, or for the documents of several kinds when none is
    // given. The data module and the kind filter are set before Initialize(), which works with
    // both. The form belongs to the caller, so a test that changes rights or departments can make
    // a fresh viewer instead of reusing one that has already loaded its list.
    std::unique_ptr<TDocFullScreenForm> viewer(const QString& kind = QString())
    {
        auto form = std::make_unique<TDocFullScreenForm>();
        form->setDataModule(dm.get());
        form->SetKindFilter(kind);
        form->resize(1100, 700);
        form->Initialize();
        // Showing the form matters even though nobody looks at it: a Qt child widget reports
        // isVisible() as false until its window is shown, and several tests check the visibility
        // of the grid and of the attachment panel.
        form->show();
        return form;
    }
    // The caption at that place of a laid-out document.
    static QString label(TDocDynamicDefinedControl& single, int left, int top)
    {
        // The position is compared exactly with the label's geometry, which is relative to its
        // parent. When no label starts at that point the result is a null string, so a caption
        // that moved by one pixel fails the comparison in the test instead of crashing it.
        for (auto* l : single.BasePanel()->findChildren<QLabel*>())
            if (l->geometry().topLeft() == QPoint(left, top)) return l->text();
        return {};
    }
    // Reads column 0 of the result grid from top to bottom, so the order is the grid's own. Tests
    // that care about which documents are listed and not about their order sort the result before
    // comparing.
    static QStringList titles(TDocFullScreenForm& f)
    {
        QStringList out;
        for (int i = 0; i < f.GridResult->rowCount(); ++i) out << f.GridResult->item(i, 0)->text();
        return out;
    }
    // Gives the object names of the menu entries visible for the current document, in menu order.
    // Separators and entries without a name are left out. UpdateMenuStates() is called first
    // because visibility and captions follow the current document; some callers use the method
    // just for that effect and drop the list.
    static QStringList offered(TDocFullScreenForm& f)
    {
        f.UpdateMenuStates();
        QStringList out;
        for (QAction* a : f.PopupMenuFullScreen->actions())
            if (a->isVisible() && !a->isSeparator() && !a->objectName().isEmpty()) out << a->objectName();
        return out;
    }
    // A document of the super user's, in the state the steps leave it.
    QString published(const char* kind, const QString& title, int range, const char* readers, bool publish = true)
    {
        // The document is saved by the super user, so its publisher is somebody other than
        // operator 0002 and he can reach it only through its readers or as a manager. Range 0
        // reads the list as employees, 1 as departments and 2 means everybody. applyReadList has
        // to be set for the list to be written with the save.
        asSuperUser();
        auto d = document(kind, title);
        d.applyReadList = true;
        d.readRange = range;
        d.readList = QString::fromLatin1(readers);
        rule().Save(0, d);
        if (publish) rule().Command(d.docId, DocCommand::Publish);
        // The session is left with the operator whatever it was before the call, so a test that
        // needs the super user afterwards has to switch again.
        asOperator();
        return d.docId;
    }
};

// Builds one set of eight documents and looks at it with three combinations of department and
// catalogue manager, comparing the listed titles with the expected ones. The documents differ in
// kind, readers and published state so that each rule of visibility shows up as a title present or
// missing.
TEST_P(DocumentViewerTest, HeSeesWhatIsHisToRead)
{
    asOperator();
    saved(document("K1", QStringLiteral("他的草稿")));
    published("K2", QStringLiteral("全体的"), 2, "");
    published("K2", QStringLiteral("给他的"), 0, "0002");
    // He is named as a reader here, but the document stays unpublished. None of the three expected
    // lists contains it, not even the one in which he manages the catalogue above: being a reader
    // or a manager does not open another person's draft.
    published("K2", QStringLiteral("给他未发布"), 0, "0002", false);
    published("K2", QStringLiteral("给采购部"), 1, "02");
    published("K2", QStringLiteral("给采购一组"), 1, "0201");
    published("K3", QStringLiteral("技术共享"), 0, "0031");
    // Published for everybody and still in none of the expected lists; the kind K4 is what keeps
    // it out.
    published("K4", QStringLiteral("停用种类的"), 2, "");
    struct Case {
        const char* dept;       // his department
        const char* c1Managers; // of the catalogue above every kind
        QStringList sees;
    };
    // With department 02 he sees four titles. Moved to 0201 he also gets the document for 0201 and
    // keeps the one for 02, which makes five. Back in 02 but as a manager of C1 he sees six,
    // including the K3 document whose reader is 0031 and the one for 0201, which his department
    // alone would not open.
    const Case cases[] = {
        {"02", nullptr, {QStringLiteral("给采购部"), QStringLiteral("给他的"), QStringLiteral("全体的"), QStringLiteral("他的草稿")}},
        // A reader department above his own reaches him; one below it does not.
        {"0201", nullptr, {QStringLiteral("给采购一组"), QStringLiteral("给采购部"), QStringLiteral("给他的"), QStringLiteral("全体的"), QStringLiteral("他的草稿")}},
        // A manager of a catalogue on the kind's path sees its published documents.
        {"02", "0002", {QStringLiteral("技术共享"), QStringLiteral("给采购一组"), QStringLiteral("给采购部"), QStringLiteral("给他的"), QStringLiteral("全体的"),
                        QStringLiteral("他的草稿")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + (c.c1Managers ? " manager" : ""));
        // Both settings are written in every round, the manager list even when it is NULL, so that
        // no case inherits the rights of the one before. The viewer is created after the updates
        // and therefore loads its list under the new rights.
        direct(QStringLiteral("UPDATE TAF183 SET DeptNo = '%1' WHERE EmpNo = '0002'").arg(QLatin1String(c.dept)));
        direct(c.c1Managers ? QStringLiteral("UPDATE TAM006 SET Managemanlist = '%1' WHERE CatalogNo = 'C1'").arg(QLatin1String(c.c1Managers))
                            : QStringLiteral("UPDATE TAM006 SET Managemanlist = NULL WHERE CatalogNo = 'C1'"));
        auto v = viewer();
        // Both lists are sorted because the test is about which titles appear; the number in the
        // count label is checked separately against the size of the expected list.
        QStringList seen = titles(*v), wanted = c.sees;
        seen.sort();
        wanted.sort();
        EXPECT_EQ(seen, wanted);
        EXPECT_EQ(v->LabelDocCount->text(), QStringLiteral("共 %1 篇文档").arg(c.sees.size()));
    }
    // The super user sees every shared or published document and his own.
    asSuperUser();
    // K2 holds five of the documents made above: for everybody, for him, for him but unpublished,
    // for 02 and for 0201. The super user wrote all five, so the unpublished one counts as his
    // own.
    auto v = viewer(QStringLiteral("K2"));
    EXPECT_EQ(v->Count(), 5);
}

// Walks two documents of K1 through the menu: a draft the operator wrote himself and a published
// one of the super user's that he is to read. The two expected lists show what depends on the
// publisher, on the published state and on an open reading; the steps after them run the commands
// and check that the menu follows the new state.
TEST_P(DocumentViewerTest, TheMenuFollowsTheCurrentDocument)
{
    asOperator();
    const QString draft = saved(document("K1", QStringLiteral("草稿")));
    const QString toRead = published("K1", QStringLiteral("待阅"), 0, "0002");
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(draft));
    // For his own draft the menu offers editing, deleting, sharing, publishing and the attachment
    // window, and no reading.
    EXPECT_EQ(offered(*v), (QStringList{"ActDocNew", "ActDocEdit", "ActDocDelete", "ActDocSetStop", "ActDocSetShare", "ActDocPublish", "ActSetReadMan",
                                        "ActSetDocRemind", "ActAdjunctMaintenance",
                                        "NPigeOnHole", "ActStowDoc", "ActChangeDocNopath", "ActMakeTask", "ActPoint", "ActLookDocFormat", "ActDocQuery",
                                        "ActDocRefresh",
                                        "ActLookBillRemark", "ActLookDocList"}));
    ASSERT_TRUE(v->Locate(toRead));
    // For the published document of somebody else, editing, deleting, the attachment window and
    // sharing are gone: a published document is not changed, and sharing belongs to its publisher.
    // Withdrawing takes the place of publishing, and ActRead appears because his reading is still
    // open.
    EXPECT_EQ(offered(*v),
              (QStringList{"ActDocNew", "ActDocSetStop", "ActDocUnPublish", "ActSetReadMan", "ActSetDocRemind", "ActRead", "NPigeOnHole", "ActStowDoc",
                           "ActChangeDocNopath", "ActMakeTask", "ActPoint", "ActLookDocFormat", "ActDocQuery", "ActDocRefresh", "ActLookBillRemark",
                           "ActLookDocList"}));

    // His reading: marked once, the mark "to read" goes.
    v->AskReadMemo = [](QString& memo) {
        // The hook plays the memo dialog: the text is handed back through the reference and true
        // stands for a confirmed dialog.
        memo = QStringLiteral("看过了");
        return true;
    };
    v->Action(QStringLiteral("ActRead"))->trigger();
    // The reading is looked up in the table and not in the form: the item count becomes 1 and the
    // memo is stored in his own reader row.
    EXPECT_EQ(text(QStringLiteral("SELECT ReadItm || ' ' || Memo FROM TAM008 WHERE DocNo = '%1' AND ReadManNo = '0002'").arg(toRead)), u"1 看过了");
    ASSERT_TRUE(v->Locate(toRead));
    EXPECT_FALSE(offered(*v).contains(QStringLiteral("ActRead")));

    // Stowed among his frequent documents, the command takes it out again.
    boxes.answers = {IDOK};
    v->Action(QStringLiteral("ActStowDoc"))->trigger();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("已设为常用文档！"));
    ASSERT_TRUE(v->Locate(toRead));
    // Called for its side effect alone: the caption of ActStowDoc is worked out together with the
    // menu states, so it has to be refreshed before the text is compared.
    offered(*v);
    EXPECT_EQ(v->Action(QStringLiteral("ActStowDoc"))->text(), QStringLiteral("从常用文档移除"));

    // Deleting his draft, asked first.
    ASSERT_TRUE(v->Locate(draft));
    // The same command is run twice with different answers. Cancelled, both documents are still
    // listed; confirmed, one is left and the row has gone from TAM007. Without the first run a
    // delete that ignores the answer would pass unnoticed.
    boxes.answers = {IDCANCEL};
    v->Action(QStringLiteral("ActDocDelete"))->trigger();
    EXPECT_EQ(v->Count(), 2);
    boxes.answers = {IDOK};
    v->Action(QStringLiteral("ActDocDelete"))->trigger();
    EXPECT_EQ(v->Count(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM007 WHERE DocID = '%1'").arg(draft)), 0);

    // The list and the remarks put away and shown again.
    for (const char* name : {"ActLookDocList", "ActLookBillRemark"}) {
        QAction* toggle = v->Action(QLatin1String(name));
        const QString closing = toggle->text();
        toggle->trigger();
        EXPECT_TRUE(toggle->text().startsWith(QStringLiteral("显示"))) << name;
        toggle->trigger();
        EXPECT_EQ(toggle->text(), closing);
    }
    EXPECT_TRUE(v->GridResult->isVisible());
    // A third trigger puts the list away and checks the widget itself, since the loop looked at
    // captions only.
    v->Action(QStringLiteral("ActLookDocList"))->trigger();
    EXPECT_FALSE(v->GridResult->isVisible());
}

// Publishes three times: with the reader dialog cancelled, with it confirmed, and for a document
// that is meant for everybody. The counter of dialogs goes 1, 2, 2, so the last publication is
// shown to ask nothing.
TEST_P(DocumentViewerTest, PublishingForSomebodyAsksForItsReadersFirst)
{
    asOperator();
    const QString forSome = saved(document("K1", QStringLiteral("给谁看")));
    auto common = document("K1", QStringLiteral("全体看"));
    common.applyReadList = true;
    common.readRange = 2;
    rule().Save(0, common);
    auto v = viewer(QStringLiteral("K1"));
    int asked = 0;
    bool answer = false;
    // The hook captures answer by reference, so one lambda plays both the cancelled and the
    // confirmed dialog. It fills in department 02 even when it returns false; a viewer that took
    // over the choice without looking at the result would publish in the first round.
    v->AskReaders = [&](const DocRow&, ReadListChoice& choice) {
        ++asked;
        choice.range = 1;
        choice.list = QStringList{QStringLiteral("02")};
        return answer;
    };
    // Reads the flag from the table so that the check does not depend on what the viewer has
    // refreshed.
    const auto publishState = [&](const QString& id) { return count(QStringLiteral("SELECT IfPublish FROM TAM007 WHERE DocID = '%1'").arg(id)); };
    // Cancelled readers publish nothing.
    ASSERT_TRUE(v->Locate(forSome));
    boxes.answers = {IDYES};
    v->Action(QStringLiteral("ActDocPublish"))->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(publishState(forSome), 0);
    answer = true;
    ASSERT_TRUE(v->Locate(forSome));
    boxes.answers = {IDYES};
    v->Action(QStringLiteral("ActDocPublish"))->trigger();
    EXPECT_EQ(publishState(forSome), 1);
    // The list chosen in the dialog is stored along with the publication: one entry for department
    // 02, taken from the confirmed choice.
    EXPECT_EQ(rows(QStringLiteral("SELECT ReadDeptNo FROM TAM008 WHERE DocNo = '%1'").arg(forSome)), QStringList{QStringLiteral("02")});
    // A document for everybody is published without asking.
    ASSERT_TRUE(v->Locate(common.docId));
    boxes.answers = {IDYES};
    v->Action(QStringLiteral("ActDocPublish"))->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(publishState(common.docId), 1);
    // His own SQL does not reach the documents.
    EXPECT_FALSE(refusal([&] { bills::execute(dm->DBConn, QStringLiteral("UPDATE TAM007 SET IfPublish = 0")); }).isEmpty());
    // The flag is read again after the refusal: the statement sent over the operator's own
    // connection must not have changed anything, while the set-up steps of these tests write to
    // the tables through direct().
    EXPECT_EQ(publishState(common.docId), 1);
}

// Follows one document with an attachment and a stored information value through saving and
// opening the file, choosing its nodes and moving it to another kind. The move is tried with the
// question declined, with it accepted, without values to lose, and to a kind he does not manage.
TEST_P(DocumentViewerTest, ADocumentIsClassifiedMovedAndItsFilesOpened)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM016 (PointNo, PointName) VALUES ('P1', '行政'), ('P2', '技术')"));
    // The format is tied to K1 alone. K2 gets no such row here, so a move from K1 to K2 is a move
    // away from the format, which is what makes the viewer ask before the values are lost.
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F1', 1)"));
    auto d = document("K1", QStringLiteral("有附件"));
    DocAttachment a;
    const QFileInfo source(file(QStringLiteral("清单.csv"), "a,b\n1,2\n"));
    a.name = source.fileName();
    a.folder = source.absolutePath() + u'/';
    a.newEdition = true;
    d.attachments.push_back(a);
    rule().Save(0, d);
    direct(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES ('%1', 'F101', '值')").arg(d.docId));
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(d.docId));
    v->ShowCurrent();

    // Saved and opened, the file is the stored bytes.
    v->Grid->setCurrentCell(0, 0);
    const QString target = m_files.filePath(QStringLiteral("下载.csv"));
    // The name proposed must be the one stored with the attachment. The hook answers with a
    // different file name, so the contents read later show that the answer was used and not the
    // proposal.
    v->AskSavePath = [&](const QString& name) {
        EXPECT_EQ(name, u"清单.csv");
        return target;
    };
    v->Action(QStringLiteral("ActionSave"))->trigger();
    QString opened;
    // Replaces the start of an outside program and keeps the path, so the file written for opening
    // can be compared with the stored bytes just like the saved one.
    v->OpenFile = [&](const QString& path) { opened = path; };
    v->Action(QStringLiteral("ActionOpen"))->trigger();
    for (const QString& path : {target, opened}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(f.readAll(), QByteArray("a,b\n1,2\n"));
    }
    // Masks the permissions of the folder that holds the opened file with the read bits of group
    // and others; an empty result means that neither may list it. Attachments opened for viewing
    // thus stay with the user who opened them.
    EXPECT_EQ(QFileInfo(QFileInfo(opened).absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    // Nodes as chosen; a node joined later is numbered after the node's others.
    v->AskNodes = [](const DocRow&, QStringList& nodes) {
        EXPECT_TRUE(nodes.isEmpty());
        nodes = QStringList{QStringLiteral("P2"), QStringLiteral("P1")};
        return true;
    };
    v->Action(QStringLiteral("ActPoint"))->trigger();
    // Each row is read as the node number followed by its place, so "P11" is node P1 at place 1
    // and "P21" is P2 at place 1. Both places are 1 because each node receives its first document
    // here, whatever the order in which they were chosen.
    EXPECT_EQ(rows(QStringLiteral("SELECT PointNo || listsn FROM TAM017 WHERE DocID = '%1' ORDER BY PointNo").arg(d.docId)), (QStringList{"P11", "P21"}));

    // Moved to a kind of another format, asked first: its information values go.
    v->AskKind = [](const DocRow&, QString& kind) {
        kind = QStringLiteral("K2");
        return true;
    };
    // The question about the values is declined first, and the document must still be in K1.
    // Locate() comes before the command because the move applies to the current document.
    boxes.answers = {IDNO};
    ASSERT_TRUE(v->Locate(d.docId));
    v->Action(QStringLiteral("ActChangeDocNopath"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT KindNo FROM TAM007 WHERE DocID = '%1'").arg(d.docId)), u"K1");
    // K2 lies under catalogue C2, so naming him as its manager lets him move a document there.
    // Refresh() follows because the viewer was opened before he had that right.
    direct(QStringLiteral("UPDATE TAM006 SET Managemanlist = '0002' WHERE CatalogNo = 'C2'"));
    v->Refresh();
    boxes.answers = {IDYES};
    ASSERT_TRUE(v->Locate(d.docId));
    v->Action(QStringLiteral("ActChangeDocNopath"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT KindNo FROM TAM007 WHERE DocID = '%1'").arg(d.docId)), u"K2");
    // The accepted move took the information values with it: the row inserted above for this
    // document is gone from TAM015.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM015 WHERE DocID = '%1'").arg(d.docId)), 0);
    // Without values there is nothing to lose: no question.
    const QString bare = saved(document("K1", QStringLiteral("无信息")));
    v->Refresh();
    ASSERT_TRUE(v->Locate(bare));
    // Cleared so that the check for an empty list covers this move alone; otherwise the questions
    // of the earlier moves would still be in it.
    boxes.requests.clear();
    v->Action(QStringLiteral("ActChangeDocNopath"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT KindNo FROM TAM007 WHERE DocID = '%1'").arg(bare)), u"K2");
    EXPECT_TRUE(boxes.requests.isEmpty());
    // To a kind he does not manage it is not moved.
    EXPECT_TRUE(refusal([&] { rule().Command(d.docId, DocCommand::ChangeKind, QStringLiteral("K3")); }).contains(QStringLiteral("你不是所选种类的管理人")));
}

// Ticked attachments go into one folder under their names: a file there
// already is written over, skipped or ends the download as answered, a
// stored name never leads out of the folder, and the folder is kept for the
// next download.
TEST_P(DocumentViewerTest, TickedAttachmentsAreDownloadedIntoAFolder)
{
    // Three attachments are stored in the order 甲, 乙, 丙, and the grid rows follow it. The answers
    // given to the message boxes further down depend on that order.
    asOperator();
    auto d = document("K1", QStringLiteral("三个附件"));
    for (const auto& [name, bytes] : {std::pair{"甲.txt", "甲的内容"}, std::pair{"乙.txt", "乙的内容"}, std::pair{"丙.txt", "丙的内容"}}) {
        DocAttachment a;
        const QFileInfo source(file(QString::fromUtf8(name), bytes));
        a.name = source.fileName();
        a.folder = source.absolutePath() + u'/';
        a.newEdition = true;
        d.attachments.push_back(a);
    }
    rule().Save(0, d);
    // Such a name cannot come from the save above, which takes the plain file name from QFileInfo,
    // so it is written into the table. It stands for a stored name with a path in it and must end
    // up as "逃出.txt" inside the chosen folder.
    direct(QStringLiteral("UPDATE TAM002 SET AttachName = '../逃出.txt' WHERE DocID = '%1' AND AttachName = '丙.txt'").arg(d.docId));
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(d.docId));
    v->ShowCurrent();
    // An ASSERT because the helper below reaches for the items of rows 0 to 2; with fewer rows it
    // would use a null item.
    ASSERT_EQ(v->Grid->rowCount(), 3);
    QTemporaryDir into;
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(into.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A file that cannot be opened reads as a null string, and Qt counts a null string equal to an
    // empty one. The check after the cancelled download uses this to say that the file is not
    // there.
    const auto read = [&](const char* name) {
        QFile f(into.filePath(QString::fromUtf8(name)));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // Two of the three target files exist already with the contents \"旧\", so exactly two
    // questions about writing over are due in the first download; the third file meets no
    // obstacle.
    put("甲.txt", "旧");
    put("乙.txt", "旧");
    QStringList starts;
    // Records the folder the dialog is told to start in, which is how the test sees whether the
    // folder of the earlier download was remembered.
    v->AskSaveFolder = [&](const QString& start) {
        starts << start;
        return into.path();
    };
    // Ticks all three rows, empties the record of messages and sets the answers before starting
    // the command, so that each run can be judged by its own number of questions.
    const auto download = [&](QList<int> answers) {
        for (int r = 0; r < 3; ++r) v->Grid->item(r, 0)->setCheckState(Qt::Checked);
        boxes.requests.clear();
        boxes.answers = answers;
        v->Action(QStringLiteral("ActionSave"))->trigger();
    };
    v->CheckBoxGrid->click();
    EXPECT_EQ(v->Grid->item(2, 0)->checkState(), Qt::Checked) << "all ticked";
    v->CheckBoxGrid->click();
    EXPECT_EQ(v->Grid->item(2, 0)->checkState(), Qt::Unchecked) << "all cleared";
    // The answers are used in the order the questions come: yes to keeping the folder, no to 甲,
    // yes to 乙. 丙 raises no question, which makes the three requests counted below.
    download({IDYES, IDNO, IDYES}); // the folder kept, 甲 skipped, 乙 written over
    EXPECT_EQ(read("甲.txt"), u"旧") << "skipped";
    EXPECT_EQ(read("乙.txt"), u"乙的内容") << "written over";
    EXPECT_EQ(read("逃出.txt"), u"丙的内容") << "inside the folder";
    // Looks one level above the chosen folder, which is where \"../逃出.txt\" would have landed had
    // the name been used as stored.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(into.path()).absolutePath() + QStringLiteral("/逃出.txt")));
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_TRUE(boxes.requests[1].text.contains(QStringLiteral("甲.txt")));
    // Removed so that its absence after the second download proves that nothing was written once
    // the question was cancelled; a file left from the first run would hide that.
    QFile::remove(into.filePath(QStringLiteral("逃出.txt")));
    // The first question of this run is the one about 甲, since the folder is already kept.
    // Cancelling it ends the whole download, so neither 乙 nor 丙 is asked about or written and one
    // request remains.
    download({IDCANCEL});
    EXPECT_EQ(boxes.requests.size(), 1) << "the kept folder is not asked about again";
    EXPECT_EQ(read("甲.txt"), u"旧");
    EXPECT_EQ(read("逃出.txt"), QString()) << "nothing after the cancel";
    // The first dialog starts with no folder, the second with the one used before.
    EXPECT_EQ(starts, (QStringList{QString(), into.path()})) << "the folder is kept for the next download";
}

// Stores four documents with awkward values and runs one query dialog over them with seven sets of
// conditions, then uses the result of the last one for the information tabs. The dialog is never
// run as a window: AskQuery simply takes over what its controls say.
TEST_P(DocumentViewerTest, AQueryFindsDocumentsByTheirTextsAndInformationValues)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F1', '文章信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F1', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('FA', 'F1', '作者', 'C', 1), "
                          "('FP', 'F1', '页数', 'N', 2), ('FD', 'F1', '成文日期', 'D', 3), ('FM', 'F1', '全文', 'CT', 4)"));
    struct Doc {
        const char *title, *author, *pages, *date;
    };
    QStringList ids;
    // The values are chosen for the edges: a percent sign in a title, a quote in a name, 12
    // written as 12.0, dates with and without dashes, and a document whose number and date cannot
    // be read as such. The fourth has no values at all, so a format condition must leave it out.
    for (const Doc& d : {Doc{"100%达标", "张三", "12", "20261223"}, Doc{"一般文章", "李四's", "12.0", "2026-12-31"},
                         Doc{"其他", "王五", "abc", "bad"}, Doc{"没有信息", nullptr, nullptr, nullptr}}) {
        const QString id = saved(document("K1", QString::fromUtf8(d.title)));
        ids << id;
        if (!d.author) continue;
        // Inserted directly because a save checks values by the type of their field and would
        // refuse \"abc\" as a number and \"bad\" as a date. The quote is doubled for SQL, so
        // \"李四's\" is stored with a single one.
        for (const auto& [field, value] : {std::pair{"FA", d.author}, std::pair{"FP", d.pages}, std::pair{"FD", d.date}})
            direct(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES ('%1', '%2', '%3')")
                       .arg(id, QLatin1String(field), QString::fromUtf8(value).replace(u'\'', QStringLiteral("''"))));
    }
    auto v = viewer(QStringLiteral("K1"));
    TDocQueryDialog dialog(dm->DBConn, v.get());
    dialog.Initialize();
    dialog.FormatBox->setCurrentIndex(dialog.FormatBox->findData(QStringLiteral("F1")));
    EXPECT_EQ(dialog.FieldInput(QStringLiteral("FM")), nullptr) << "a memo field has no condition";
    struct Case {
        const char *title, *author, *pages, *from, *to;
        bool format;
        QStringList found;
    };
    // Traced for the number: 12 finds the first document with \"12\" and the second with \"12.0\",
    // while \"abc\" equals no number. For the dates, from 2026-12-24 leaves out 20261223 and keeps
    // 2026-12-31; up to 2026-12-23 keeps exactly the first. The unreadable date falls into neither
    // range.
    const Case cases[] = {
        {"%", "", "", "", "", false, {ids[0]}},                   // a percent sign is itself
        {"", "", "", "", "", true, {ids[0], ids[1], ids[2]}},     // a format alone: documents with values
        {"", "'s", "", "", "", true, {ids[1]}},                   // a quote is itself
        {"", "", "12", "", "", true, {ids[0], ids[1]}},           // values that read as the number
        {"", "", "", "2026-12-24", "", true, {ids[1]}},           // from a day on
        {"", "", "", "", "2026-12-23", true, {ids[0]}},           // through the whole of the last day
        {"", "张", "12", "", "", true, {ids[0]}},                 // both conditions
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + c.author + c.pages + c.from + c.to);
        // The dialog is reused for all cases, so it is cleared at the start of each; the format
        // survives the clearing and has to be set or reset in the branches below.
        dialog.Clear();
        dialog.TitleEdit->setText(QString::fromUtf8(c.title));
        if (c.format) {
            dialog.FormatBox->setCurrentIndex(dialog.FormatBox->findData(QStringLiteral("F1")));
            dialog.ShowFormatPanel(true);
            dialog.FieldInput(QStringLiteral("FA"))->setText(QString::fromUtf8(c.author));
            dialog.FieldInput(QStringLiteral("FP"))->setText(QString::fromUtf8(c.pages));
            dialog.FieldInput(QStringLiteral("FD"), "from")->setText(QString::fromUtf8(c.from));
            dialog.FieldInput(QStringLiteral("FD"), "to")->setText(QString::fromUtf8(c.to));
        } else {
            dialog.FormatBox->setCurrentIndex(0); // "清空查询条件" keeps the format
        }
        // Copies the query out of the dialog at the moment the viewer asks for it, so the controls
        // have to be filled before ActDocQuery is triggered.
        v->AskQuery = [&](DocQuery& q) {
            q = dialog.Query();
            return true;
        };
        v->Action(QStringLiteral("ActDocQuery"))->trigger();
        QStringList found;
        // The viewer gives the document number of the current row, so each row is made current in
        // turn. The numbers are sorted afterwards, and the expected lists name them in the order
        // of saving; the comparison therefore needs later numbers to sort after earlier ones.
        for (int i = 0; i < v->Count(); ++i) {
            v->GridResult->setCurrentCell(i, 0);
            found << v->Current()->docId;
        }
        found.sort();
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(dialog.Query().hasFormatCondition(), c.format);
        // With a format condition the viewer has three tabs, without one a single tab. The count
        // is checked in both directions because the cases switch from no condition to a condition.
        EXPECT_EQ(v->TabControlShowType->count(), c.format ? 3 : 1) << "the information tabs follow a format condition";
    }
    // The last query's documents by their information: the current one laid out, the list with its values.
    ASSERT_EQ(v->Count(), 1);
    // The last case, author \"张\" and 12 pages, left the first document alone in the list. Tab 2
    // holds its information as a list, tab 1 lays the current document out; the form's own query
    // command is disabled here because the list comes from the viewer's query.
    v->TabControlShowType->setCurrentIndex(2);
    ASSERT_TRUE(v->InformationForm());
    EXPECT_EQ(v->InformationForm()->GridFormat->rowCount(), 1);
    EXPECT_EQ(v->InformationForm()->Value(ids[0], QStringLiteral("FA")), u"张三");
    EXPECT_FALSE(v->InformationForm()->Action(QStringLiteral("ActFormatQuery"))->isEnabled());
    v->TabControlShowType->setCurrentIndex(1);
    EXPECT_EQ(v->InformationForm()->SingleDocument()->DocID, ids[0]);
    EXPECT_FALSE(saveScreenshot(v.get(), QStringLiteral("document-viewer-information")).isEmpty());
    v->TabControlShowType->setCurrentIndex(0);
    // The query keeps to what he may see: another's draft stays hidden.
    asSuperUser();
    saved(document("K2", QStringLiteral("100%别人的")));
    asOperator();
    dialog.Clear();
    dialog.TitleEdit->setText(QStringLiteral("%"));
    // The kind filter is lifted so that K2 is not excluded by the filter itself. The draft there
    // also has a percent sign in its title, so the count of 1 shows that the operator's rights are
    // what hides it.
    v->SetKindFilter(QString());
    v->Action(QStringLiteral("ActDocQuery"))->trigger();
    EXPECT_EQ(v->Count(), 1);
}

// The query by catalogue (a parent bringing its subtree), publishing
// department and person, reader, filing and node; "清空查询条件" keeps the
// filing and node and lets the use state go. The format's fields make
// conditions only while their panel shows.
TEST_P(DocumentViewerTest, AQueryNarrowsByCatalogueDepartmentPersonsFilingAndNode)
{
    // The three documents are given different attributes by direct updates, so that most
    // conditions pick out a single one of them: a by its filing under N1, b by department,
    // publisher and node, c by its reader, its use state and its filing under N2.
    asSuperUser();
    const QString a = saved(document("K1", QStringLiteral("甲"))), b = saved(document("K2", QStringLiteral("乙"))),
                  c = saved(document("K3", QStringLiteral("丙")));
    // Publishes all three for everybody at once, so that visibility plays no part and a document
    // missing from a result was left out by the condition.
    direct(QStringLiteral("UPDATE TAM007 SET IfPublish = 1, IfCommon = 1"));
    direct(QStringLiteral("INSERT INTO TAM006 (CatalogNo, CatalogCode, CatalogName, ParentCatalogNo, NoPath, NamePath, Listsn) VALUES "
                          "('C3', '0102', '其他目录', 'C1', '/C1/C3/', '总目录/其他目录/', 3)"));
    direct(QStringLiteral("UPDATE TAM007 SET PublishDeptNo = '0201', PublishManNo = '0031' WHERE DocID = '%1'").arg(b));
    // Takes c out of use. The dialog starts with the condition \"in use\", so c is missing from
    // the first result and appears once the conditions are cleared.
    direct(QStringLiteral("UPDATE TAM007 SET StartUseState = 0 WHERE DocID = '%1'").arg(c));
    direct(QStringLiteral("INSERT INTO TAM008 (DocNo, ReadManNo, ReadItm) VALUES ('%1', '0032', 0)").arg(c));
    direct(QStringLiteral("INSERT INTO TAM018 (PigeOnHoleTypeNo, PigeOnHoleTypeName, StartState, ListSn) VALUES ('T1', '合同档', 1, 1), ('T2', '人事档', 1, 2)"));
    direct(QStringLiteral("INSERT INTO TAM019 (PigeOnHoleNoNo, PigeOnHoleNoName, StartState, PigeOnHoleTypeNo) VALUES ('N1', '合同一号', 1, 'T1'), "
                          "('N2', '人事一号', 1, 'T2')"));
    direct(QStringLiteral("INSERT INTO TAM020 (PigeOnHoleNoNo, DocID, PigeOnHoleManNo) VALUES ('N1', '%1', '0031'), ('N2', '%2', '0032')").arg(a, c));
    direct(QStringLiteral("INSERT INTO TAM016 (PointNo, PointName) VALUES ('P1', '制度结点')"));
    direct(QStringLiteral("INSERT INTO TAM017 (PointNo, DocID, listsn) VALUES ('P1', '%1', 1)").arg(b));
    auto v = viewer();
    TDocQueryDialog dialog(dm->DBConn, v.get());
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    v->AskQuery = [&](DocQuery& q) {
        q = dialog.Query();
        return true;
    };
    // Runs the query with whatever the dialog holds at that moment and returns the numbers of the
    // documents found, sorted. As the dialog is read through the AskQuery hook, a case needs only
    // to set its controls and call this.
    const auto found = [&] {
        v->Action(QStringLiteral("ActDocQuery"))->trigger();
        QStringList out;
        for (int i = 0; i < v->Count(); ++i) {
            v->GridResult->setCurrentCell(i, 0);
            out << v->Current()->docId;
        }
        out.sort();
        return out;
    };
    // Clear() keeps the filing and the node on purpose, so these four boxes are emptied one by
    // one; otherwise the condition of one case would narrow the next.
    const auto reset = [&] {
        dialog.Clear();
        dialog.QPigeOnHoleTypeNo->SetValue(QString());
        dialog.QPigeOnHoleNoNo->SetValue(QString());
        dialog.QPigeOnHoleManNo->SetValue(QString());
        dialog.QPointNO->SetValue(QString());
    };
    EXPECT_EQ(found(), (QStringList{a, b})) << "in use, until cleared";
    dialog.Clear();
    EXPECT_EQ(found(), (QStringList{a, b, c}));
    // Ticking C2 and then asking for the kinds leaves two entries in the kind box: the first one,
    // which is no particular kind, and K2. The query itself then finds b, the one document in that
    // catalogue.
    dialog.QCatalogNo->SetCheckedIDs(QStringLiteral("C2"));
    dialog.FilterKindsByCatalogue();
    EXPECT_EQ(dialog.KindBox->count(), 2) << "the kinds of the ticked catalogue";
    EXPECT_EQ(dialog.KindBox->itemData(1).toString(), u"K2");
    EXPECT_EQ(found(), (QStringList{b}));
    dialog.QCatalogNo->SetCheckedIDs(QStringLiteral("C1"));
    EXPECT_EQ(found(), (QStringList{a, b, c})) << "a parent brings the catalogues below it";
    struct Case {
        const char* what;
        std::function<void()> choose;
        QStringList found;
    };
    // Each entry sets one condition. Department 02 finds b although b was published by 0201,
    // because a department brings those below it. The last entry gives two filers in one string
    // separated by a comma and finds the documents of either.
    const Case cases[] = {
        {"an ancestor department", [&] { dialog.QPublishDeptNo->SetCheckedIDs(QStringLiteral("02")); }, {b}},
        {"the publisher", [&] { dialog.QPublishManNo->SetValue(QStringLiteral("0031")); }, {b}},
        {"a reader", [&] { dialog.QReadManNo->SetValue(QStringLiteral("0032")); }, {c}},
        {"an archive type", [&] { dialog.QPigeOnHoleTypeNo->SetValue(QStringLiteral("T1")); }, {a}},
        {"an archive number", [&] { dialog.QPigeOnHoleNoNo->SetValue(QStringLiteral("N2")); }, {c}},
        {"the filer", [&] { dialog.QPigeOnHoleManNo->SetValue(QStringLiteral("0031")); }, {a}},
        {"a node", [&] { dialog.QPointNO->SetValue(QStringLiteral("P1")); }, {b}},
        {"two filers", [&] { dialog.QPigeOnHoleManNo->SetValues(QStringLiteral("0031,0032")); }, {a, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        k.choose();
        EXPECT_EQ(found(), k.found);
    }
    // The archive numbers offered are those of the chosen type.
    reset();
    dialog.QPigeOnHoleTypeNo->SetValue(QStringLiteral("T2"));
    // Plays the operator entering the box, before its entries are read. Of the two archive numbers
    // N2 belongs to type T2, so with the entry for all there are two items and the one of T1 is
    // not offered.
    dialog.QPigeOnHoleNoNo->PerformEnter();
    const QStringList numbers = dialog.QPigeOnHoleNoNo->Items();
    EXPECT_EQ(numbers.size(), 2) << numbers.join(u'|').toStdString(); // "<全  部>" and the type's one number
    EXPECT_TRUE(numbers.join(u'|').contains(QStringLiteral("人事一号")));
    // The filing stays through "清空查询条件"; the title goes.
    reset();
    // Type T1 holds a, whose title is \"甲\", so together with the title \"乙\" nothing matches.
    // After Clear() the title is gone and the type still applies, which brings a back.
    dialog.QPigeOnHoleTypeNo->SetValue(QStringLiteral("T1"));
    dialog.TitleEdit->setText(QStringLiteral("乙"));
    EXPECT_EQ(found(), (QStringList{}));
    dialog.Clear();
    EXPECT_EQ(found(), (QStringList{a}));
    // The format panel opens only on a chosen format.
    boxes.requests.clear();
    dialog.SpBtnExpand->click();
    EXPECT_FALSE(dialog.FormatPanelShown());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("请先选择一个格式种类"));
    EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("document-query")).isEmpty());
}

// The format's inputs lie a row each, 30 pixels apart, lined up beside the
// widest label; a person field is chosen from the staff, a time field
// matches by whole minutes, a memo has no input.
TEST_P(DocumentViewerTest, TheFormatsConditionInputsLineUpAndMatchByTheirTypes)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F7', '值班记录', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('PublishManNo', 'F7', '值班人', 'R', 1), "
                          "('FT', 'F7', '交班时间', 'DT', 2), ('FM', 'F7', '备注', 'CT', 3), ('FC', 'F7', '很长的地点名称', 'C', 4)"));
    QStringList ids;
    // Four documents with a person and a time each: 09:00, a full date with 10:30:59, 10:31, and a
    // text that is no time. They are written directly, since the save checks values by type, and
    // serve the range 09:00 to 10:30 below.
    for (const auto& [man, time] : {std::pair{"0031", "09:00"}, std::pair{"0032", "2026-12-01 10:30:59"}, std::pair{"0031", "10:31"}, std::pair{"0032", "bad"}}) {
        ids << saved(document("K1", QStringLiteral("值班%1").arg(ids.size())));
        direct(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES ('%1', 'PublishManNo', '%2'), ('%1', 'FT', '%3')")
                   .arg(ids.last(), QLatin1String(man), QLatin1String(time)));
    }
    auto v = viewer(QStringLiteral("K1"));
    TDocQueryDialog dialog(dm->DBConn, v.get());
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    dialog.FormatBox->setCurrentIndex(dialog.FormatBox->findData(QStringLiteral("F7")));
    dialog.ShowFormatPanel(true);
    ASSERT_TRUE(dialog.FormatPanelShown());
    // The inputs are found by object names made of a fixed prefix and the field number, so
    // renaming either in the dialog breaks these lookups before it breaks anything else here.
    auto* man = dialog.PanelFormatQuery->findChild<TvqLookUpComboBox2*>(QStringLiteral("aldLookUpComboBox2_PublishManNo"));
    auto* times = dialog.PanelFormatQuery->findChild<QWidget*>(QStringLiteral("aPanelDate_FT"));
    QLineEdit* place = dialog.FieldInput(QStringLiteral("FC"));
    ASSERT_TRUE(man && times && place);
    EXPECT_EQ(dialog.FieldInput(QStringLiteral("FM")), nullptr);
    // The rows start at 10 and follow each other at 30 pixels: 10, 40, 70. The memo field stands
    // third by its sort number but takes no row, so the fourth field sits at 70 and not at 100.
    EXPECT_EQ((QList<int>{man->y(), times->y(), place->y()}), (QList<int>{10, 40, 70}));
    EXPECT_EQ(man->x(), place->x());
    EXPECT_EQ(times->width(), 220);
    QList<int> labelWidths;
    // Captions are recognised by the colon at their end, which keeps other labels of the panel out
    // of the comparison; three remain, one for each field with an input.
    for (QLabel* l : dialog.PanelFormatQuery->findChildren<QLabel*>())
        if (l->text().endsWith(u':')) labelWidths << l->width();
    ASSERT_EQ(labelWidths.size(), 3);
    EXPECT_TRUE(labelWidths[0] == labelWidths[1] && labelWidths[1] == labelWidths[2]) << "every label as wide as the widest";
    v->AskQuery = [&](DocQuery& q) {
        q = dialog.Query();
        return true;
    };
    const auto found = [&] {
        v->Action(QStringLiteral("ActDocQuery"))->trigger();
        QStringList out;
        for (int i = 0; i < v->Count(); ++i) {
            v->GridResult->setCurrentCell(i, 0);
            out << v->Current()->docId;
        }
        out.sort();
        return out;
    };
    man->SetValue(QStringLiteral("0031"));
    EXPECT_EQ(found(), (QStringList{ids[0], ids[2]}));
    man->SetValue(QString());
    // 09:00 is the lower bound and belongs to the range. 10:30:59 lies within the minute 10:30 and
    // is found too, although it was stored with a date; 10:31 is outside and \"bad\" is not a
    // time.
    dialog.FieldInput(QStringLiteral("FT"), "from")->setText(QStringLiteral("09:00"));
    dialog.FieldInput(QStringLiteral("FT"), "to")->setText(QStringLiteral("10:30"));
    EXPECT_EQ(found(), (QStringList{ids[0], ids[1]})) << "through the whole last minute; what reads as no time matches nothing";
    // The times are still in the inputs when the panel is hidden, and all four documents come
    // back, so it is the state of the panel that decides whether they count.
    dialog.ShowFormatPanel(false);
    EXPECT_EQ(found(), (QStringList{ids[0], ids[1], ids[2], ids[3]})) << "a hidden panel makes no conditions";
}

// A document for department 02 is read by an employee of 0201 below it, twice. The reading creates
// a row of his own that names the entry he read through, and a second reading goes on counting in
// that row.
TEST_P(DocumentViewerTest, ADepartmentReaderReadsAsHimself)
{
    const QString id = published("K2", QStringLiteral("部门阅读"), 1, "02");
    direct(QStringLiteral("UPDATE TAF183 SET DeptNo = '0201' WHERE EmpNo = '0002'"));
    // After the first round the row reads 0002/02/1, after the second 0002/02/2. The department in
    // it is 02, that of the document's entry, and not 0201 where he works. A second row of his
    // would show up as a second element in the list.
    for (int read = 1; read <= 2; ++read) {
        rule().MarkRead(id, QStringLiteral("第%1次").arg(read));
        EXPECT_EQ(rows(QStringLiteral("SELECT ReadManNo || '/' || ReadDeptNo || '/' || ReadItm FROM TAM008 WHERE DocNo = '%1' AND ReadManNo IS NOT NULL").arg(id)),
                  QStringList{QStringLiteral("0002/02/%1").arg(read)});
    }
    // Two rows in all: the entry of the department, still without a person, and his. If the entry
    // itself were turned into his reading, his colleagues would lose the document.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM008 WHERE DocNo = '%1'").arg(id)), 2) << "the department's own entry stays";
}

// Writes a new document through the edit form and reads it back through the viewer. It covers the
// list of kinds offered, a save refused for a missing title, the picture and the attachment stored
// with the save, and the picture shown again after its file is gone.
TEST_P(DocumentViewerTest, ANewDocumentWithAPictureAndAnAttachmentIsShownByTheReader)
{
    asOperator();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = m_files.filePath(QStringLiteral("红.png"));
    ASSERT_TRUE(picture.save(picturePath));
    const QString attachment = file(QStringLiteral("制度.txt"), "第一条");
    auto v = viewer(QStringLiteral("K1"));
    EXPECT_EQ(v->Count(), 0);
    // The hook stands in for the modal run of the edit window: it has to initialise and show the
    // form itself, works on its controls and returns the result the closed window would give.
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        EXPECT_EQ(form.KindBox->currentData().toString(), u"K1");
        EXPECT_EQ(form.KindBox->findData(QStringLiteral("K3")), -1) << "a kind he does not manage is not offered";
        boxes.requests.clear();
        // A refused save returns false and leaves the form usable, so the same form is filled in
        // and saved afterwards. The text of the last message tells that the missing title was the
        // reason.
        EXPECT_FALSE(form.Save());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("\"标题\" 没有填写！"));
        form.TitleEdit->setText(QStringLiteral("新制度"));
        form.Editor->setPlainText(QStringLiteral("正文开始"));
        form.InsertPicture(picturePath);
        form.AddAttachmentFile(attachment);
        EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("document-edit")).isEmpty());
        EXPECT_TRUE(form.Save());
        return mrOk;
    };
    v->Action(QStringLiteral("ActDocNew"))->trigger();
    ASSERT_EQ(v->Count(), 1);
    const QString id = v->Current()->docId;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM003 WHERE DocID = '%1'").arg(id)), 1);
    v->ShowCurrent();
    EXPECT_TRUE(v->WebEditor->toPlainText().contains(QStringLiteral("新制度")));
    EXPECT_TRUE(v->WebEditor->toPlainText().contains(QStringLiteral("正文开始")));
    EXPECT_EQ(v->Grid->rowCount(), 1);
    EXPECT_EQ(v->Grid->item(0, 0)->text(), u"制度.txt");
    // The picture comes from the stored medium: the file is gone.
    QFile::remove(picturePath);
    const QString mark = text(QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = '%1'").arg(id));
    // The mark is stored with backslashes, while the page refers to its picture with forward
    // slashes, so they are exchanged before the resource is looked up.
    const QImage shown = v->WebEditor->document()->resource(QTextDocument::ImageResource, QUrl(QString(mark).replace(u'\\', u'/'))).value<QImage>();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_FALSE(saveScreenshot(v.get(), QStringLiteral("document-viewer")).isEmpty());
}

// A body's pictures are written to the folder under their marks and read
// from there: the files of an earlier load go first, a damaged copy is
// written again, an intact one is left alone, a mark leading out of the
// folder is not written.
TEST_P(DocumentViewerTest, ABodysPicturesAreShownFromTheirFilesInTheRunsFolder)
{
    asOperator();
    QImage red(6, 6, QImage::Format_RGB32), blue(6, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    // Saves the image under the given name and a document whose body points to that file; the name
    // also serves as the title. The save stores the picture and replaces the path in the body by
    // the mark.
    const auto pictured = [&](const QImage& image, const char* name) {
        const QString path = m_files.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(image.save(path));
        return saved(document("K1", QString::fromUtf8(name), QStringLiteral("<p><img src=\"%1\"/></p>").arg(path)));
    };
    const QString first = pictured(red, "红.png"), second = pictured(blue, "蓝.png");
    const auto markOf = [&](const QString& id) { return text(QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = '%1'").arg(id)); };
    const auto bodyOf = [&](const QString& id) { return text(QStringLiteral("SELECT Text FROM TAM007 WHERE DocID = '%1'").arg(id)); };
    QTemporaryDir folder;
    // The place of the picture file follows from the mark: its backslashes become folders below
    // the given one. The test uses the same rule for reading, damaging and preparing files.
    const auto pathOf = [&](const QString& id) { return folder.filePath(markOf(id).replace(u'\\', u'/')); };
    TWebEditor editor;
    editor.LoadDocumentText(folder.path(), first, dm->DBConn, bodyOf(first));
    ASSERT_TRUE(QFile::exists(pathOf(first)));
    const QImage shown = editor.document()->resource(QTextDocument::ImageResource, QUrl(markOf(first))).value<QImage>();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
    // The same editor loads a second document, and the file of the first disappears. An editor
    // thus cleans up after its own earlier load, which is why the later steps use new editors
    // where a prepared file has to survive until the load.
    editor.LoadDocumentText(folder.path(), second, dm->DBConn, bodyOf(second));
    EXPECT_FALSE(QFile::exists(pathOf(first))) << "the earlier load's files go";
    EXPECT_TRUE(QFile::exists(pathOf(second)));
    // A damaged copy is written again; an intact one stays as it is.
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Puts wrong bytes where the picture belongs. The load must compare contents and not just look
    // whether a file exists, otherwise the reader would show a broken picture.
    put(pathOf(first), "damaged");
    TWebEditor other;
    other.LoadDocumentText(folder.path(), first, dm->DBConn, bodyOf(first));
    QImage again;
    EXPECT_TRUE(again.load(pathOf(first)));
    EXPECT_EQ(again.pixelColor(1, 1), QColor(Qt::red));
    QFile stored(pathOf(first));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The rewritten file supplies the true bytes for the next step, where a correct copy has to
    // lie in the folder before any load has touched it.
    const QByteArray bytes = stored.readAll();
    stored.close();
    // A copy no load wrote, intact: kept as it is.
    QTemporaryDir kept;
    const QString keptPath = kept.filePath(markOf(first).replace(u'\\', u'/'));
    put(keptPath, bytes);
    // Set three days back so that a rewrite would be visible: a file written again would carry the
    // present time. The comparison is made in whole seconds, because file systems keep the
    // fractions differently.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(keptPath);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    TWebEditor third;
    third.LoadDocumentText(kept.path(), first, dm->DBConn, bodyOf(first));
    EXPECT_EQ(QFileInfo(keptPath).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch()) << "an intact copy is not written again";
    // A mark that leads out of the folder.
    asSuperUser();
    // In the table the mark reads DocTemp\\..\\..\\逃出.png. Taken literally it goes into DocTemp,
    // back to the folder and one level further up, so the check below looks for the file beside
    // the folder.
    direct(QStringLiteral("INSERT INTO TAM003 (DocID, MediaMark, MediaName) VALUES ('%1', 'DocTemp\\..\\..\\逃出.png', '逃出.png')").arg(first));
    third.LoadDocumentText(folder.path(), first, dm->DBConn, bodyOf(first));
    EXPECT_FALSE(QFile::exists(QFileInfo(folder.path()).absolutePath() + QStringLiteral("/逃出.png")));
    // The run's own folder is private to the user.
    EXPECT_EQ(QFileInfo(QFileInfo(TWebEditor::DocTempFolder()).absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
}

TEST(DocEditForm, AttachmentSizesAreShownInTheirUnit)
{
    // The unit changes at 1024 and at 1048576 bytes. One byte less than a megabyte is 1023.999 KB,
    // which is rounded to 1,024.00 KB: the unit is chosen from the bytes, before the rounding, and
    // the number carries a thousands separator.
    const std::pair<qint64, const char*> cases[] = {{0, "0 字节"},           {1023, "1023 字节"},      {1024, "1.00 KB"},
                                                   {1048575, "1,024.00 KB"}, {1048576, "1.00 MB"}, {1073741824, "1.00 GB"}};
    for (const auto& [bytes, shown] : cases) EXPECT_EQ(TDocEditForm::FormatAttachSize(bytes), QString::fromUtf8(shown)) << bytes;
}

// The formatting tool bar works on its editor's selection and shows its state.
TEST(FontTool, ItFormatsTheSelectionAndShowsItsState)
{
    TFontTool idle;
    idle.Button(QStringLiteral("TooltbBOLD"))->click(); // no editor yet: nothing happens
    TWebEditor editor;
    editor.SetEditabled(true);
    editor.setPlainText(QStringLiteral("甲乙丙"));
    TFontTool tool;
    tool.SetEditor(&editor);
    // A cursor over the whole text, kept for the rest of the test and set again whenever the
    // selection has moved. The commands of the tool bar act on the editor's current selection.
    QTextCursor all(editor.document());
    all.select(QTextCursor::Document);
    editor.setTextCursor(all);
    tool.Button(QStringLiteral("TooltbBOLD"))->click();
    EXPECT_TRUE(tool.Button(QStringLiteral("TooltbBOLD"))->isChecked());
    // The command is asked for as \"bold\" here and as \"Bold\" below: names are understood in
    // either case.
    EXPECT_TRUE(editor.CommandState(QStringLiteral("bold")));
    tool.Button(QStringLiteral("TooltbBOLD"))->click();
    EXPECT_FALSE(editor.CommandState(QStringLiteral("Bold")));
    tool.Button(QStringLiteral("TooltbCENTER"))->click();
    EXPECT_TRUE(tool.Button(QStringLiteral("TooltbCENTER"))->isChecked());
    EXPECT_FALSE(tool.Button(QStringLiteral("TooltbLEFT"))->isChecked());
    // A colour: cancelled nothing changes, chosen it is the text's.
    tool.AskColor = [] { return QColor(); };
    tool.Button(QStringLiteral("TooltbFORECOLOR"))->click();
    EXPECT_NE(editor.textCursor().charFormat().foreground().color(), QColor(Qt::red));
    tool.AskColor = [] { return QColor(Qt::red); };
    tool.Button(QStringLiteral("TooltbFORECOLOR"))->click();
    EXPECT_EQ(editor.textCursor().charFormat().foreground().color(), QColor(Qt::red));
    // Sizes: the first character at size 5; the whole text is of mixed sizes and leaves the box as it is.
    QTextCursor first(editor.document());
    first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    editor.setTextCursor(first);
    tool.cmbFONTSIZE->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(editor.CommandValue(QStringLiteral("FontSize")).toString(), u"5");
    // Goes to 3 and back to 5. The first character ends at size 5 while the other two keep theirs,
    // which is the mixture the next check needs.
    tool.cmbFONTSIZE->setCurrentText(QStringLiteral("3"));
    tool.cmbFONTSIZE->setCurrentText(QStringLiteral("5"));
    editor.setTextCursor(all);
    // Mixed sizes give an invalid value instead of the size of one end of the selection.
    // RefreshToolState() then has nothing to show and leaves the box at 5.
    EXPECT_FALSE(editor.CommandValue(QStringLiteral("FontSize")).isValid());
    tool.RefreshToolState();
    EXPECT_EQ(tool.cmbFONTSIZE->currentText(), u"5");
    // A size that is none of the seven shows no size.
    QTextCharFormat odd;
    odd.setFontPointSize(9);
    QTextCursor(all).mergeCharFormat(odd);
    EXPECT_FALSE(editor.CommandValue(QStringLiteral("FontSize")).isValid());
    // Undone, the last change goes; redone, it comes back.
    editor.setTextCursor(all);
    // Bold is set, undone and redone. The whole text is selected again after each step, since the
    // state is asked for the selection and undoing can move the cursor.
    tool.Button(QStringLiteral("TooltbBOLD"))->click();
    tool.Button(QStringLiteral("TooltbUnDo"))->click();
    editor.setTextCursor(all);
    EXPECT_FALSE(editor.CommandState(QStringLiteral("Bold")));
    tool.Button(QStringLiteral("TooltbReDo"))->click();
    editor.setTextCursor(all);
    EXPECT_TRUE(editor.CommandState(QStringLiteral("Bold")));
}

// While editing, the editor's own menu runs the editing commands; a command
// it does not know is refused in a message.
TEST(WebEditor, ItsEditMenuRunsTheEditingCommands)
{
    // These tests have no database fixture, so the recording presenter is set up here. It takes
    // the messages for as long as the scoped object lives.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    TWebEditor editor;
    editor.SetEditabled(true);
    editor.setPlainText(QStringLiteral("甲乙丙"));
    QStringList items;
    for (QAction* a : editor.EditMenu()->actions()) items << a->objectName();
    // Compares names and order in one go; an entry added to the edit menu has to be added here at
    // its place.
    EXPECT_EQ(items, (QStringList{"COPY", "CUT", "PASTE", "INSERTIMAGE", "INSERTFLASH", "SELECTALL", "UNDO", "REDO"}));
    // Triggers the entry with that object name through the menu itself, so the connection from
    // entry to command is tested along with the command.
    const auto run = [&](const char* item) {
        for (QAction* a : editor.EditMenu()->actions())
            if (a->objectName() == QLatin1String(item)) a->trigger();
    };
    run("SELECTALL");
    EXPECT_EQ(editor.textCursor().selectedText(), u"甲乙丙");
    run("CUT");
    EXPECT_EQ(editor.toPlainText(), QString());
    run("UNDO");
    EXPECT_EQ(editor.toPlainText(), u"甲乙丙");
    run("REDO");
    EXPECT_EQ(editor.toPlainText(), QString());
    QTemporaryDir dir;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("蓝.png"));
    ASSERT_TRUE(picture.save(path));
    // Stands in for the file dialog; the path returned is what the inserted picture refers to in
    // the body.
    editor.AskPicture = [&] { return path; };
    run("INSERTIMAGE");
    EXPECT_TRUE(editor.BodyHtml().contains(QStringLiteral("蓝.png")));
    // 99 is no command the editor knows. That exactly one message was recorded also shows that the
    // commands run before it raised none.
    editor.ExecCommand(99);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("系统不支持此操作,操作失败！"));
}

// Activated, the editor takes the keyboard from the control that had it:
// what is typed next goes into the document.
TEST(WebEditor, ActivatedItTakesTheKeyboard)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* title = new QLineEdit(&window);
    auto* editor = new TWebEditor(&window);
    layout->addWidget(title);
    layout->addWidget(editor);
    editor->SetEditabled(true);
    window.show();
    window.activateWindow();
    // Keyboard focus is given inside an active window only. Without waiting for the activation,
    // hasFocus() would be false for the title as well, and the test would say nothing about the
    // editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    title->setFocus();
    ASSERT_TRUE(title->hasFocus());
    editor->ActivateEditor();
    EXPECT_TRUE(editor->hasFocus());
    // The keys go to whatever widget has the focus and not straight to the editor. Sent to the
    // editor directly they would arrive there even if the title had kept the keyboard, and the
    // test could not fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    EXPECT_EQ(editor->toPlainText(), u"ab");
    EXPECT_TRUE(title->text().isEmpty());
}

// Which items can be used: undo, cut, paste and delete while editing; copy,
// cut and delete with a selection. A menu of the form gains the editor's copy
// and select-all, seen only when it opens on the editor.
TEST(WebEditor, ItsItemsFollowTheModeAndTheSelection)
{
    TWebEditor editor;
    EXPECT_EQ(editor.CommandValue(QStringLiteral("FontSize")), QStringLiteral("2")) << "a new document starts at size 2";
    editor.setPlainText(QStringLiteral("甲乙丙"));
    // Covers the entries of the editor's own menus and the \"Extra\" ones meant for a menu of the
    // form; all of them exist from the start, before any menu is attached.
    const QStringList all{"COPY", "CUT", "PASTE", "UNDO", "DELETE", "SELECTALL", "REDO", "INSERTIMAGE", "INSERTFLASH", "NNLine", "PRINT",
                          "PRINTPREVIEW", "PAGESETUP", "NNLineExtra", "COPYExtra", "SELECTALLExtra", "PRINTExtra", "PRINTPREVIEWExtra", "PAGESETUPExtra"};
    for (const QString& name : all) EXPECT_NE(editor.MenuItem(name), nullptr) << name.toStdString();
    struct Case {
        bool editing, selected;
        QString enabled; // of COPY CUT PASTE UNDO DELETE
    };
    // The digits stand for COPY, CUT, PASTE, UNDO and DELETE. While reading with a selection just
    // copying is possible, \"10000\"; while editing without one, pasting and undoing, \"00110\".
    // The mode is set before the selection, so each case leaves the editor in the state it
    // describes.
    for (const Case& c : {Case{false, false, "00000"}, Case{false, true, "10000"}, Case{true, false, "00110"}, Case{true, true, "11111"}}) {
        editor.SetEditabled(c.editing);
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(0);
        // Selects the first two characters: the cursor is put at 0 and moved to 2 with its anchor
        // kept.
        if (c.selected) cursor.setPosition(2, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        QString got;
        for (const char* name : {"COPY", "CUT", "PASTE", "UNDO", "DELETE"}) got += editor.MenuItem(QLatin1String(name))->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(got, c.enabled) << c.editing << c.selected;
        for (const char* name : {"REDO", "SELECTALL", "INSERTIMAGE", "INSERTFLASH"}) EXPECT_TRUE(editor.MenuItem(QLatin1String(name))->isEnabled());
    }
    QMenu shared;
    shared.addAction(QStringLiteral("刷新"));
    // Set twice on purpose: the second call must not add the entries again. The list below has the
    // form's own entry, which has no name, followed by one line and two entries of the editor.
    editor.SetExtraPopupMenu(&shared);
    editor.SetExtraPopupMenu(&shared);
    QStringList names;
    for (QAction* a : shared.actions()) names << a->objectName();
    EXPECT_EQ(names, (QStringList{QString(), "NNLineExtra", "COPYExtra", "SELECTALLExtra"})) << "added once";
    // Plays the opening of the shared menu: the widget it opens on is put into the property, then
    // aboutToShow is sent, which is when the editor decides about its entries. The order matters,
    // because the property is read during the signal.
    const auto opensOn = [&](QObject* component) {
        shared.setProperty(TWebEditor::PopupComponentProperty, QVariant::fromValue(component));
        emit shared.aboutToShow();
        return editor.MenuItem(QStringLiteral("COPYExtra"))->isVisible();
    };
    EXPECT_TRUE(opensOn(&editor));
    QWidget grid;
    EXPECT_FALSE(opensOn(&grid));
    // Back on the editor the entry shows again, so opening on another widget hides it for that
    // time and does not remove it.
    EXPECT_TRUE(opensOn(&editor));
    editor.MenuItem(QStringLiteral("SELECTALLExtra"))->trigger();
    EXPECT_EQ(editor.textCursor().selectedText(), u"甲乙丙");
}

// A Flash movie's header: its signature, then the frame as five bits of width n
// and four n-bit values in twips (1/20 pixel).
QByteArray swfMovie(const char* signature, int widthPx, int heightPx)
{
    // The field widths are fixed at 16 bits, written in front as the five bits 10000. The values
    // of a movie's frame are signed, so with 16 bits they reach 32767 twips, or 1638 pixels.
    const int n = 16;
    QString bits = QStringLiteral("%1").arg(n, 5, 2, QLatin1Char('0'));
    // The order is left, right, top, bottom. 550 by 400 pixels give 0, 11000, 0 and 8000 twips.
    // With the five bits in front that makes 69 bits, filled up with zeros to 72, which are nine
    // bytes.
    for (int v : {0, widthPx * 20, 0, heightPx * 20}) bits += QStringLiteral("%1").arg(v, n, 2, QLatin1Char('0'));
    while (bits.size() % 8) bits += u'0';
    QByteArray rect;
    // Turns each group of eight binary digits into a byte; the filling before it ensures that the
    // last group is complete.
    for (int i = 0; i < bits.size(); i += 8) rect += char(bits.mid(i, 8).toInt(nullptr, 2));
    // The filler stands for the rest of a movie and comes after the frame, so a reader of the
    // header has no need of it.
    const QByteArray body = rect + QByteArray(40, '\x11');
    const bool compressed = QByteArray(signature) == "CWS";
    // The length counts the eight bytes of the header and the body before compression, in both
    // forms. For 550 by 400 it is 8 + 9 + 40 = 57.
    const quint32 length = quint32(8 + body.size());
    QByteArray movie = QByteArray(signature) + char(6);
    // The length is stored with its lowest byte first, so 57 becomes the bytes 57, 0, 0, 0.
    for (int i = 0; i < 4; ++i) movie += char(length >> (8 * i));
    // In a CWS movie everything after the first eight bytes is a zlib stream. qCompress() puts a
    // length of four bytes in front of that stream, which is not part of the format and is cut
    // off.
    return movie + (compressed ? qCompress(body).mid(4) : body);
}

TEST(WebEditor, AFlashMovieTakesTheFrameItsHeaderGives)
{
    // Headers that cannot be read give 300 by 150 instead of an error. \"Cut short\" keeps two of
    // the nine bytes of the frame, the broken compressed one has four bytes of its stream, and the
    // unknown signature is refused although its frame is complete.
    const struct {
        const char* name;
        QByteArray movie;
        QSize size;
    } cases[] = {
        {"plain", swfMovie("FWS", 550, 400), {550, 400}},
        {"compressed", swfMovie("CWS", 320, 240), {320, 240}},
        {"another signature", swfMovie("ZWS", 550, 400), {300, 150}},
        {"cut short", swfMovie("FWS", 550, 400).left(10), {300, 150}},
        {"compressed and broken", swfMovie("CWS", 550, 400).left(12), {300, 150}},
        {"empty", QByteArray(), {300, 150}},
    };
    for (const auto& c : cases) EXPECT_EQ(GetSwfFrameRect(c.movie).size(), c.size) << c.name;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("片头.swf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(swfMovie("CWS", 320, 240));
    // Closed before the editor reads the file, so that the bytes are on disk and not in the buffer
    // of this object.
    f.close();
    TWebEditor editor;
    editor.SetEditabled(true);
    TFontTool tool;
    tool.SetEditor(&editor);
    editor.AskFlash = [&] { return path; };
    // Goes through the button of the tool bar, which passes the command to the editor; the editor
    // then asks for the file through its own hook. The size in the body shows that the frame was
    // read from the compressed file.
    tool.Button(QStringLiteral("ToolInsertFlash"))->click();
    const QString html = editor.BodyHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("片头.swf")) && html.contains(QStringLiteral("width=\"320\"")) && html.contains(QStringLiteral("height=\"240\"")))
        << html.toStdString();
}

// The edit window's side choices — readers, nodes, a Word file as the body —
// are kept until the save, which writes them with the document.
TEST_P(DocumentViewerTest, TheEditWindowsSideChoicesGoWithTheSave)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM016 (PointNo, PointName) VALUES ('P1', '行政'), ('P2', '技术')"));
    // Exactly 1024 bytes, the first size shown in KB, so the label reads \"1.00 KB\".
    const QString attachment = file(QStringLiteral("清单.bin"), QByteArray(1024, 'x'));
    auto v = viewer(QStringLiteral("K1"));
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        EXPECT_EQ(form.LabelFujian->text() + u' ' + form.LabelSize->text(), u"0 0 字节");
        EXPECT_FALSE(form.AttachListOpen()) << "no attachments, no list";
        form.AddAttachmentFile(attachment);
        EXPECT_EQ(form.LabelFujian->text() + u' ' + form.LabelSize->text(), u"1 1.00 KB");
        EXPECT_TRUE(form.AttachListOpen());
        // Closes the list that the first attachment had opened; the tip of the same button then
        // offers to open it again.
        form.ToolButton11->click();
        EXPECT_FALSE(form.AttachListOpen());
        EXPECT_EQ(form.ToolButton11->toolTip(), u"打开附件列表");

        // Readers: a cancelled dialog applies nothing, a confirmed one its choice.
        form.AskReaders = [](ReadListChoice&) { return false; };
        form.Action(QStringLiteral("ActSetReadMan"))->trigger();
        // The second dialog is confirmed. The rows checked after the save hold 0031 alone with the
        // flag for compulsory reading, so the cancelled dialog before it left nothing behind.
        form.AskReaders = [](ReadListChoice& c) {
            c.range = 0;
            c.list = QStringList{QStringLiteral("0031")};
            c.mustRead = true;
            return true;
        };
        form.Action(QStringLiteral("ActSetReadMan"))->trigger();
        // Nodes: the second choice starts from the first, before any save.
        QStringList seen;
        // Each call notes what it is given and adds one node: none at first, so P2 is added; then
        // P2 is passed in and P1 joins it. No save lies between the two, so the form itself has to
        // keep the choice.
        form.AskNodes = [&](QStringList& nodes) {
            seen << nodes.join(u'+');
            nodes << (nodes.isEmpty() ? QStringLiteral("P2") : QStringLiteral("P1"));
            return true;
        };
        form.Action(QStringLiteral("ActPoint"))->trigger();
        form.Action(QStringLiteral("ActPoint"))->trigger();
        EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("P2")}));

        // A Word file as the body: the page its converter makes, with the picture beside it.
        EXPECT_EQ(form.Action(QStringLiteral("ActLoadWord"))->isVisible(), TDocEditForm::WordConverterAvailable());
        // No such file is made. That is enough, because the converter is replaced as well and
        // works from the name alone.
        form.AskWordFile = [&] { return m_files.filePath(QStringLiteral("报告.doc")); };
        // A converter reports failure by an exception. The form turns it into one message and
        // leaves the body as it was.
        form.ConvertWord = [](const QString&, const QString&) -> QString { throw Exception(QStringLiteral("无法转换 Word 文档“报告.doc”。")); };
        form.Editor->setPlainText(QStringLiteral("原来的正文"));
        boxes.requests.clear();
        form.Action(QStringLiteral("ActLoadWord"))->trigger();
        EXPECT_EQ(form.Editor->toPlainText(), u"原来的正文") << "a failed conversion keeps the body";
        EXPECT_EQ(boxes.requests.size(), 1);
        // Plays a successful conversion: it writes a picture and a page into the folder it is
        // given and returns the path of the page. The page names its picture without a path, so
        // the form has to look for it beside the page when the body is taken over and saved.
        form.ConvertWord = [](const QString& wordFile, const QString& folder) {
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::green);
            EXPECT_TRUE(picture.save(folder + QStringLiteral("/报告_html_1.png")));
            const QString page = folder + u'/' + QFileInfo(wordFile).completeBaseName() + QStringLiteral(".html");
            QFile f(page);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("<html><body><p>来自 Word 的正文</p><p><img src=\"报告_html_1.png\"/></p></body></html>").toUtf8());
            return page;
        };
        form.Action(QStringLiteral("ActLoadWord"))->trigger();
        EXPECT_TRUE(form.Editor->toPlainText().contains(QStringLiteral("来自 Word 的正文")));
        form.TitleEdit->setText(QStringLiteral("周报"));
        EXPECT_TRUE(form.Save()) << boxes.requests.last().text.toStdString();
        return mrOk;
    };
    v->Action(QStringLiteral("ActDocNew"))->trigger();
    ASSERT_EQ(v->Count(), 1);
    const QString id = v->Current()->docId;
    // The join brings the reader and the document's flag into one line: \"0031 1\" is reader 0031
    // with compulsory reading.
    EXPECT_EQ(rows(QStringLiteral("SELECT ReadManNo || ' ' || D.IfMustRead FROM TAM008 R JOIN TAM007 D ON D.DocID = R.DocNo WHERE R.DocNo = '%1'").arg(id)),
              QStringList{QStringLiteral("0031 1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT PointNo FROM TAM017 WHERE DocID = '%1' ORDER BY PointNo").arg(id)), (QStringList{"P1", "P2"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM003 WHERE DocID = '%1'").arg(id)), 1) << "the Word file's picture";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM002 WHERE DocID = '%1'").arg(id)), 1);
}

// The attachment window of a draft: files added, one replaced twice (one new
// edition), one deleted, numbers typed and the order changed, all written
// when it is confirmed.
TEST_P(DocumentViewerTest, TheAttachmentWindowWritesItsListWhenConfirmed)
{
    asOperator();
    auto d = document("K1", QStringLiteral("有两个附件"));
    // Each file contains its own name, so a later look at the bytes tells which of the files is
    // stored.
    for (const char* name : {"甲.txt", "乙.txt"}) AddAttachmentFile(d.attachments, file(QString::fromUtf8(name), QByteArray(name)));
    rule().Save(0, d);
    const QString second = file(QStringLiteral("丙.txt"), "丙的内容");
    const QString firstAgain = file(QStringLiteral("甲二.txt"), "甲的第二版");
    const QString firstThird = file(QStringLiteral("甲三.txt"), "甲的第三稿");
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(d.docId));
    bool ran = false;
    // Stands in for the modal run of the attachment window. The flag is checked afterwards,
    // because a hook that was not called would take all the checks inside it along without a
    // failure.
    v->RunAttachForm = [&](TDocAttachEditForm& form) {
        ran = true;
        form.show();
        // Puts the form's list into lines of place, name and edition, which makes order, renaming
        // and counting of editions visible in one comparison.
        const auto names = [&] {
            QStringList out;
            for (const DocAttachment& a : form.List()) out << QStringLiteral("%1 %2 %3").arg(a.listSn).arg(a.name).arg(a.editionNo);
            return out;
        };
        EXPECT_EQ(names(), (QStringList{QStringLiteral("1 甲.txt 1"), QStringLiteral("2 乙.txt 1")}));
        QString opened;
        form.OpenFile = [&](const QString& path) { opened = path; };
        form.GridAttach->setCurrentCell(0, 0);
        form.Action(QStringLiteral("ActOpenAttach"))->trigger();
        QFile stored(opened);
        EXPECT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), QByteArray("甲.txt"));

        form.AskFiles = [&] { return QStringList{second}; };
        form.Action(QStringLiteral("ActAppendAttach"))->trigger();
        // Row 2 is the file just added. It has no stored contents yet, so the command for loading
        // them is disabled until the list has been confirmed.
        form.GridAttach->setCurrentCell(2, 0);
        EXPECT_FALSE(form.Action(QStringLiteral("ActLoadAttach"))->isEnabled()) << "not stored yet";
        form.GridAttach->setCurrentCell(0, 0);
        EXPECT_TRUE(form.Action(QStringLiteral("ActLoadAttach"))->isEnabled());
        // The same row is replaced twice before anything is written. The edition goes from 1 to 2
        // and stays there, and the name and contents are those of the last file.
        for (const QString& path : {firstAgain, firstThird}) {
            form.AskFile = [&] { return path; };
            form.GridAttach->setCurrentCell(0, 0);
            form.Action(QStringLiteral("ActUpdateAttach"))->trigger();
        }
        // Column 1 takes the attachment's number and column 2 its pages. Both are typed before the
        // sorting and found with the right file after it, so they move with their row.
        form.GridAttach->item(0, 1)->setText(QStringLiteral("FJ-9"));
        form.GridAttach->item(0, 2)->setText(QStringLiteral("3"));
        // Names and keys are two lists for the same rows and are turned round together; the keys
        // tell the form which attachment is meant.
        form.AskOrder = [](QStringList& names, QStringList& keys) {
            std::reverse(names.begin(), names.end());
            std::reverse(keys.begin(), keys.end());
            return true;
        };
        form.Action(QStringLiteral("ActSort"))->trigger();
        EXPECT_EQ(names(), (QStringList{QStringLiteral("1 丙.txt 1"), QStringLiteral("2 乙.txt 1"), QStringLiteral("3 甲三.txt 2")}));
        // After the sorting row 1 is 乙, the middle one of the three. Its deletion stays in the
        // window's list for now, as the count of two stored rows shows.
        form.GridAttach->setCurrentCell(1, 0);
        form.Action(QStringLiteral("ActDeleteAttach"))->trigger();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM002 WHERE DocID = '%1'").arg(d.docId)), 2) << "nothing written before 确定";
        form.Action(QStringLiteral("ActOK"))->trigger();
        return mrOk;
    };
    v->Action(QStringLiteral("ActAdjunctMaintenance"))->trigger();
    ASSERT_TRUE(ran);
    // The places are numbered again without a gap after the deletion: 丙 is 1 and 甲三 is 2. The new
    // file has neither number nor pages, shown as \"-\" and 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT ListSn || ' ' || AttachName || ' ' || EditionNo || ' ' || COALESCE(AttachNo, '-') || ' ' || COALESCE(PagesNum, 0) "
                                  "FROM TAM002 WHERE DocID = '%1' ORDER BY ListSn").arg(d.docId)),
              (QStringList{QStringLiteral("1 丙.txt 1 - 0"), QStringLiteral("2 甲三.txt 2 FJ-9 3")}));
    EXPECT_EQ(v->Grid->rowCount(), 2) << "the viewer shows the new list";
    const qint64 replaced = text(QStringLiteral("SELECT ID FROM TAM002 WHERE DocID = '%1' AND ListSn = 2").arg(d.docId)).toLongLong();
    EXPECT_EQ(rule().AttachmentContents(replaced), QByteArray("甲的第三稿"));
    // 27 bytes are the 12 of \"丙的内容\" and the 15 of \"甲的第三稿\", at three bytes a character in
    // UTF-8.
    EXPECT_EQ(v->LabelFujian->text(), QStringLiteral("附件数：2  附件大小：27 字节"));
    // The viewer's own "排序" turns the order round.
    v->AskAttachmentOrder = [](QStringList& names, QStringList& keys) {
        EXPECT_EQ(names, (QStringList{QStringLiteral("丙.txt"), QStringLiteral("甲三.txt")}));
        std::reverse(keys.begin(), keys.end());
        return true;
    };
    v->Action(QStringLiteral("ActionSort"))->trigger();
    EXPECT_EQ(rows(QStringLiteral("SELECT AttachName FROM TAM002 WHERE DocID = '%1' ORDER BY ListSn").arg(d.docId)),
              (QStringList{QStringLiteral("甲三.txt"), QStringLiteral("丙.txt")}));
    EXPECT_EQ(v->Grid->item(0, 0)->text(), u"甲三.txt");
}

// The attachments under the page: shown with a document's files, their sizes
// in their unit, ticked ones greyed; put away by either close button and
// brought back by "显示附件", which for a document without files says so.
// However many files there are, the panel takes at most half the pane.
TEST_P(DocumentViewerTest, TheAttachmentPanelComesWithTheFilesAndGoesWithoutThem)
{
    asOperator();
    auto many = document("K1", QStringLiteral("附件很多"));
    // Sizes on either side of the unit: 1023 bytes are shown in bytes, 1024 as 1.00 KB. The twenty
    // files that follow have one byte each and are there for the height of the panel.
    AddAttachmentFile(many.attachments, file(QStringLiteral("小.bin"), QByteArray(1023, 'a')));
    AddAttachmentFile(many.attachments, file(QStringLiteral("整.bin"), QByteArray(1024, 'b')));
    for (int i = 0; i < 20; ++i) AddAttachmentFile(many.attachments, file(QStringLiteral("附%1.txt").arg(i), "x"));
    rule().Save(0, many);
    auto none = document("K1", QStringLiteral("没有文件"));
    rule().Save(0, none);
    auto v = viewer(QStringLiteral("K1"));
    // A presenter of the test's own hides the fixture's member of the same name, so its record
    // starts empty and the checks count the messages of this viewer.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);

    ASSERT_TRUE(v->Locate(many.docId));
    v->ShowCurrent();
    ASSERT_EQ(v->Grid->rowCount(), 22);
    EXPECT_EQ(v->Grid->item(0, 1)->text(), u"1023 字节");
    EXPECT_EQ(v->Grid->item(1, 1)->text(), u"1.00 KB");
    // Who put it in and when, by name and to the minute.
    const QString uploader = text(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = '0002'"));
    EXPECT_FALSE(uploader.isEmpty());
    EXPECT_EQ(v->Grid->horizontalHeaderItem(6)->text(), u"上传人");
    EXPECT_EQ(v->Grid->item(0, 6)->text(), uploader);
    EXPECT_TRUE(QDateTime::fromString(v->Grid->item(0, 7)->text(), QStringLiteral("yyyy-MM-dd HH:mm")).isValid()) << v->Grid->item(0, 7)->text().toStdString();
    EXPECT_TRUE(v->PanelDetail->isVisible());
    EXPECT_TRUE(v->SBtnAdown->isVisible());
    EXPECT_FALSE(v->SBtnUp->isVisible());
    // The panel lies directly in a splitter as its second part, so index 1 of the sizes is the
    // panel's height. The width of the handle is allowed for in the limit of half the pane.
    const QSplitter* pane = qobject_cast<QSplitter*>(v->PanelDetail->parentWidget());
    ASSERT_NE(pane, nullptr);
    EXPECT_LE(pane->sizes().at(1), pane->height() / 2 + pane->handleWidth()) << "at most half the pane";
    EXPECT_GE(pane->sizes().at(1), 100);
    v->Grid->item(1, 0)->setCheckState(Qt::Checked);
    // The colour is checked on the size column while the tick sits in column 0: the whole row is
    // greyed, and the row above it has no brush of its own.
    EXPECT_EQ(v->Grid->item(1, 1)->background().color(), QColor(220, 220, 220)) << "a ticked row is greyed";
    EXPECT_EQ(v->Grid->item(0, 1)->background().style(), Qt::NoBrush);

    // Both buttons run through the same round of closing and opening again. The tip gives 1023 +
    // 1024 + 20 = 2067 bytes, which is 2.02 KB.
    for (QToolButton* close : {v->SBtnAdown, v->SBtnGridClose}) {
        close->click();
        EXPECT_FALSE(v->PanelDetail->isVisible());
        EXPECT_TRUE(v->SBtnUp->isVisible());
        EXPECT_EQ(v->SBtnUp->toolTip(), QStringLiteral("附件数：22  附件大小：2.02 KB"));
        v->SBtnUp->click();
        EXPECT_TRUE(v->PanelDetail->isVisible());
    }
    EXPECT_TRUE(boxes.requests.isEmpty());

    ASSERT_TRUE(v->Locate(none.docId));
    v->ShowCurrent();
    EXPECT_FALSE(v->PanelDetail->isVisible());
    EXPECT_EQ(v->SBtnUp->toolTip(), u"没有附件");
    // Without files the button leaves the panel closed and says so in a message. Nothing was
    // recorded before this click, so the one message counted below belongs to it.
    v->SBtnUp->click();
    EXPECT_FALSE(v->PanelDetail->isVisible());
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.first().text, u"没有附件！");
    EXPECT_EQ(boxes.requests.first().caption, u"提示");

    // A kind without documents: an empty list, no panel, nothing to show.
    auto empty = viewer(QStringLiteral("K9"));
    EXPECT_EQ(empty->LabelDocCount->text(), u"共 0 篇文档");
    EXPECT_FALSE(empty->PanelDetail->isVisible());
    EXPECT_EQ(empty->SBtnUp->toolTip(), u"没有附件");
}

// The browse form's single-document page lays the current document out as
// its kind's stored form: captions and fields where the layout puts them,
// a cell naming no field showing nothing; a kind without a layout gets the
// built-in places and no information fields. Read-only until switched.
TEST_P(DocumentViewerTest, TheBrowseFormLaysADocumentOutAsItsKindsForm)
{
    // Works as the super user, who wrote both documents and therefore sees them unpublished, and
    // who may store a layout for any kind.
    asSuperUser();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '公文信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1), ('K2', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '作者', 'C', 1), "
                          "('F92', 'F9', '页数', 'N', 2)"));
    auto laidOut = document("K1", QStringLiteral("布局公文"), QStringLiteral("<p>正文甲</p>"));
    laidOut.values = {{QStringLiteral("F91"), QStringLiteral("张三")}, {QStringLiteral("F92"), QStringLiteral("7")}};
    rule().Save(0, laidOut);
    auto plain = document("K2", QStringLiteral("默认公文"), QStringLiteral("<p>正文乙</p>"));
    plain.values = {{QStringLiteral("F91"), QStringLiteral("李四")}};
    rule().Save(0, plain);
    {
        // Units are hundredths of a millimetre: 250 is 9.5 pixels (10), 750 is 28.5 (28).
        print::TDocDefinedFormTemplate layout(&dm->DBConn);
        // The name of the style contains the kind, which is how the form finds the layout for K1.
        // K2 gets none for now and falls back on the built-in places.
        layout.BlStyle = QStringLiteral("TAM001_K1_DEFINED");
        layout.PaperWidth = 20000;
        layout.PaperHeight = 10000;
        // Adds a cell that either shows a field, named by ref, or a fixed caption. SetBounds()
        // takes the right and bottom edges, so width and height are added to the position here.
        const auto cell = [&](const char* ref, const char* text, int left, int top, int width, int height) {
            auto* c = new print::TCellElement;
            c->Name = QStringLiteral("Cell%1").arg(layout.ElementCount());
            c->TextRef = QLatin1String(ref);
            c->TextContent = QString::fromUtf8(text);
            c->SetBounds({left, top, left + width, top + height});
            layout.AddElement(c);
        };
        cell("Title", "", 250, 250, 5000, 600);
        cell("", "作者：", 750, 1000, 1500, 600);
        cell("F91", "", 2500, 1000, 3000, 600);
        cell("NOPE", "", 2500, 1800, 3000, 600);
        cell("Text", "", 250, 2600, 15000, 5000);
        layout.SaveToTable(QStringLiteral("布局一"));
    }
    auto v = viewer();
    ASSERT_TRUE(v->Locate(laidOut.docId));
    bool browsed = false;
    v->RunInformationForm = [&](TTAM013_FormatMessageForm& form) {
        browsed = true;
        form.resize(900, 650);
        form.show();
        form.Pages->setCurrentIndex(1);
        // The same object shows one document after the other. Its inputs are asked for by field
        // again after each change of document, because a kind with another layout brings other
        // inputs.
        TDocDynamicDefinedControl& single = *form.SingleDocument();
        ASSERT_TRUE(form.Locate(laidOut.docId));
        EXPECT_EQ(single.TemplateStyle, u"TAM001_K1_DEFINED");
        // One unit is 0.038 pixels, so the paper of 20000 by 10000 gives 760 by 380. The title's
        // cell of 5000 by 600 becomes 190 by 23, and 2500 from the left is 95.
        EXPECT_EQ(single.ContentWidth, 760);
        EXPECT_EQ(single.ContentHeight, 380);
        ASSERT_TRUE(single.FieldControl(QStringLiteral("Title")));
        EXPECT_EQ(single.FieldControl(QStringLiteral("Title"))->geometry(), QRect(10, 10, 190, 23));
        EXPECT_EQ(single.FieldText(QStringLiteral("Title")), u"布局公文");
        ASSERT_TRUE(single.FieldControl(QStringLiteral("F91")));
        EXPECT_EQ(single.FieldControl(QStringLiteral("F91"))->geometry().left(), 95);
        EXPECT_EQ(single.FieldText(QStringLiteral("F91")), u"张三");
        EXPECT_FALSE(single.FieldControl(QStringLiteral("F92"))) << "a field the layout does not place is not shown";
        EXPECT_FALSE(single.FieldControl(QStringLiteral("NOPE")));
        QStringList captions;
        // Exactly one label is expected: the caption. Neither the cell with the unknown name nor
        // the fields leave a label behind.
        for (auto* label : single.BasePanel()->findChildren<QLabel*>()) captions << label->text();
        EXPECT_EQ(captions, QStringList{QStringLiteral("作者：")});
        EXPECT_EQ(label(single, 28, 38), u"作者：");
        ASSERT_TRUE(single.WebEditor());
        EXPECT_TRUE(single.WebEditor()->toPlainText().contains(QStringLiteral("正文甲")));
        // Read-only as shown; switched, the inputs and the body can be edited, and back.
        const auto editable = [&] {
            return !qobject_cast<QLineEdit*>(single.FieldControl(QStringLiteral("Title")))->isReadOnly() && single.WebEditor()->Editabled();
        };
        EXPECT_FALSE(editable());
        single.SetReadOnly(false);
        EXPECT_TRUE(editable());
        single.SetReadOnly(true);
        EXPECT_FALSE(editable());
        EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("document-information-layout")).isEmpty());
        // The kind without a layout: the built-in places, no information fields.
        ASSERT_TRUE(form.Locate(plain.docId));
        EXPECT_EQ(single.TemplateStyle, u"TAM001_K2_DEFINED");
        EXPECT_EQ(single.ContentWidth, 770);
        for (const auto& [field, place] : {std::pair{"Title", QRect(46, 16, 221, 23)}, std::pair{"DocNo", QRect(341, 16, 120, 23)},
                                           std::pair{"IfShare", QRect(728, 19, 23, 17)}, std::pair{"Text", QRect(4, 78, 740, 387)}}) {
            QWidget* control = single.FieldControl(QLatin1String(field));
            ASSERT_TRUE(control) << field;
            EXPECT_EQ(control->geometry(), place) << field;
        }
        EXPECT_TRUE(qobject_cast<QCheckBox*>(single.FieldControl(QStringLiteral("IfShare"))));
        EXPECT_EQ(single.FieldText(QStringLiteral("KindNo")), u"规章制度");
        // The coded columns are the code tables' lookups, showing the names, chosen from only when editable.
        auto* kind = qobject_cast<TvqLookUpComboBox2*>(single.FieldControl(QStringLiteral("KindNo")));
        ASSERT_TRUE(kind);
        // The lookup holds the code K2 while the text shown for the field is the name of the kind.
        EXPECT_EQ(kind->Value(), u"K2");
        EXPECT_FALSE(kind->isEnabled());
        EXPECT_FALSE(single.FieldControl(QStringLiteral("F91")));
        EXPECT_EQ(label(single, 4, 20), u"标题:");
        EXPECT_TRUE(single.WebEditor()->toPlainText().contains(QStringLiteral("正文乙")));
        EXPECT_FALSE(single.WebEditor()->Editabled());
        // Designed from the form as shown and stored: the kind now has its layout, each field about where it was.
        bool designed = false;
        // Stands in for the designer window. The layout it receives was made from the form as
        // shown, so every field named here must have become a cell with its reference.
        single.RunDesigner = [&](TvqPrintDesignForm&, print::TBillPrintTemplate& layout) {
            designed = true;
            QStringList refs;
            for (int i = 0; i < layout.ElementCount(); ++i)
                if (auto* cell = dynamic_cast<print::TCellElement*>(layout.GetElement(i)); cell && !cell->TextRef.isEmpty()) refs << cell->TextRef;
            for (const char* field : {"Title", "DocNo", "KindNo", "Text"}) EXPECT_TRUE(refs.contains(QLatin1String(field))) << field;
            // Stored by the server for a manager of the kind only.
            asOperator();
            // The operator does not manage K2, so storing is refused and TAF200 has no row for the
            // style. Named as manager of the kind he may store it, without a new viewer or form.
            EXPECT_TRUE(refusal([&] { layout.SaveToTable(QStringLiteral("默认布局")); }).contains(QStringLiteral("你不是所属文档种类的管理人")));
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TAM001_K2_DEFINED'")), 0);
            direct(QStringLiteral("UPDATE TAM001 SET Managemanlist = '0002' WHERE KindNo = 'K2'"));
            layout.SaveToTable(QStringLiteral("默认布局"));
        };
        single.DesignLayout();
        ASSERT_TRUE(designed);
        EXPECT_EQ(single.TemplateSuite.toString(), u"默认布局");
        ASSERT_TRUE(single.FieldControl(QStringLiteral("Title")));
        const QRect title = single.FieldControl(QStringLiteral("Title"))->geometry();
        // The places go from pixels to hundredths of a millimetre and back, and each way is
        // rounded. Up to six pixels in both directions together are therefore accepted.
        EXPECT_LE(std::abs(title.left() - 46) + std::abs(title.top() - 16), 6) << title.left() << "," << title.top();
        EXPECT_TRUE(single.WebEditor()->toPlainText().contains(QStringLiteral("正文乙")));
        QStringList shown;
        for (auto* l : single.BasePanel()->findChildren<QLabel*>()) shown << l->text();
        EXPECT_TRUE(shown.contains(QStringLiteral("标题:")) && shown.contains(QStringLiteral("序号:"))) << "the captions come back as the layout's";
    };
    v->Action(QStringLiteral("ActLookDocFormat"))->trigger();
    EXPECT_TRUE(browsed);
}

// The browse form's query narrows the list to the documents whose values
// meet the typed conditions, a number matching only a value that reads as
// that number; refresh lists them all again; the export writes what is listed.
TEST_P(DocumentViewerTest, TheBrowseFormNarrowsItsListByTheFieldsAndExportsIt)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '公文信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '作者', 'C', 1), "
                          "('F92', 'F9', '页数', 'N', 2)"));
    QStringList ids;
    for (const auto& [title, author, pages] : {std::tuple{"甲文", "张三", "12"}, std::tuple{"乙文", "李四's", "3"}, std::tuple{"丙文", "", ""}}) {
        auto d = document("K1", QString::fromUtf8(title));
        // The third document has empty values, which are not kept. That leaves room for the value
        // inserted below, which the save would refuse for a number field.
        d.values = {{QStringLiteral("F91"), QString::fromUtf8(author)}, {QStringLiteral("F92"), QString::fromUtf8(pages)}};
        rule().Save(0, d);
        ids << d.docId;
    }
    // A value stored before its field was a number.
    direct(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES ('%1', 'F92', '3页')").arg(ids[2]));
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(ids[0]));
    const QString book = m_files.filePath(QStringLiteral("公文信息.xlsx"));
    bool browsed = false;
    v->RunInformationForm = [&](TTAM013_FormatMessageForm& form) {
        browsed = true;
        for (const char* name : {"ActFormatQuery", "ActRefresh", "ActExport", "ActFormatClose"}) EXPECT_TRUE(form.Action(QLatin1String(name))) << name;
        EXPECT_TRUE(form.GridFormat->actions().contains(form.Action(QStringLiteral("ActFormatQuery"))));
        ASSERT_TRUE(form.SingleDocument()->PopupMenu);
        EXPECT_EQ(form.SingleDocument()->PopupMenu->actions(), QList<QAction*>{form.Action(QStringLiteral("ActFormatQuery"))});
        // Gives the titles of the listed documents in sorted order, so the checks do not depend on
        // the order of the grid.
        const auto listed = [&] {
            QStringList out;
            for (const QString& id : form.ListedDocIds()) out << form.Value(id, QStringLiteral("Title"));
            out.sort();
            return out;
        };
        ASSERT_EQ(listed(), (QStringList{QStringLiteral("丙文"), QStringLiteral("乙文"), QStringLiteral("甲文")}));
        struct Case {
            const char *field, *typed;
            QStringList titles;
        };
        // Each query starts from the whole list and not from the result before it: \"张\" leaves 甲文
        // and the next one finds 乙文. The number 3 matches the stored 3 but not \"3页\", and the
        // condition \"3页\" matches nothing, not even the same stored text.
        for (const Case& c : {Case{"F91", "张", {QStringLiteral("甲文")}}, Case{"F91", "'s", {QStringLiteral("乙文")}},
                              Case{"F92", "3", {QStringLiteral("乙文")}}, Case{"F92", "3页", {}}}) {
            // Returns false when the field has no input, as a cancelled dialog would. The list
            // then stays unnarrowed and the comparison shows the failure.
            form.RunQuery = [&](TDocQueryDialog& dialog) {
                QLineEdit* input = dialog.FieldInput(QLatin1String(c.field));
                if (!input) return false;
                // Chinese comes through the input method; the rest is typed.
                const QString typed = QString::fromUtf8(c.typed);
                // A text outside Latin-1 does not come back unchanged from toLatin1(), so the
                // comparison tells typed characters from those that have to be inserted.
                if (typed.toLatin1() == c.typed) QTest::keyClicks(input, typed);
                else input->insert(typed);
                return true;
            };
            form.Action(QStringLiteral("ActFormatQuery"))->trigger();
            EXPECT_EQ(listed(), c.titles) << c.field << " " << c.typed;
        }
        form.Action(QStringLiteral("ActRefresh"))->trigger();
        EXPECT_EQ(listed().size(), 3);
        form.AskExportFile = [&] { return book; };
        // Exported right after the refresh, so the workbook must hold all three documents and not
        // the result of the last query.
        form.Action(QStringLiteral("ActExport"))->trigger();
    };
    v->Action(QStringLiteral("ActLookDocFormat"))->trigger();
    ASSERT_TRUE(browsed);
    auto workbook = TWorkbook::Open(book);
    ASSERT_TRUE(workbook);
    const auto sheet = workbook->ReadAll(0);
    ASSERT_EQ(sheet.size(), 4u) << "the titles and the three documents";
    QStringList heads;
    for (const SheetCell& cell : sheet[0]) heads << cell.text;
    EXPECT_TRUE(heads.contains(QStringLiteral("作者")) && heads.contains(QStringLiteral("页数")) && heads.contains(QStringLiteral("标题")));
    QStringList authors;
    const int at = int(heads.indexOf(QStringLiteral("作者")));
    // A row may end before the author's column when its last cells are empty; such a row counts as
    // having no author. That gives the empty entry expected for 丙文.
    for (size_t r = 1; r < sheet.size(); ++r) authors << (int(sheet[r].size()) > at ? sheet[r][size_t(at)].text : QString());
    authors.sort();
    EXPECT_EQ(authors, (QStringList{QString(), QStringLiteral("张三"), QStringLiteral("李四's")}));
}

// The browse form prints its list: without a template of the format "打印"
// designs one (the format's name over a table of the list); with one it
// prints the marked rows, or every row when none is marked, and "全选" marks
// them all or none.
TEST_P(DocumentViewerTest, TheBrowseFormPrintsTheMarkedRowsOrAll)
{
    asSuperUser();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '公文信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '作者', 'C', 1)"));
    for (const auto& [title, author] : {std::pair{"甲文", "张三"}, std::pair{"乙文", "李四"}, std::pair{"丙文", "王五"}}) {
        auto d = document("K1", QString::fromUtf8(title));
        d.values = {{QStringLiteral("F91"), QString::fromUtf8(author)}};
        rule().Save(0, d);
    }
    int designed = 0;
    // The runner is set for the whole program and not for one form, so it stays until it is set
    // again; the guard below takes care of that. It checks what the form has put into the new
    // template and stores it, so that the second print finds one.
    TvqPrintDesignForm::SetRunner([&](TvqPrintDesignForm& designer) {
        ++designed;
        auto* t = dynamic_cast<print::TStaticTemplate*>(designer.Template());
        EXPECT_TRUE(t);
        if (!t) return 0;
        QStringList cells;
        for (int i = 0; i < t->ElementCount(); ++i)
            if (auto* cell = dynamic_cast<print::TCellElement*>(t->GetElement(i))) cells << cell->TextContent;
        EXPECT_TRUE(cells.contains(QStringLiteral("公文信息"))) << cells.join(u',').toStdString();
        // The table of the template is what later carries the rows of the list, so a design
        // without it could print the name of the format alone.
        EXPECT_TRUE(t->GetDetailTable());
        t->SaveToTable(QStringLiteral("信息列表"));
        return 0;
    });
    QStringList printed; // the authors of the rows each print gets
    // Takes the place of the preview and notes which rows the print would show, by reading the
    // data set of the template's table from first to last. The authors are sorted so that one
    // string stands for one print.
    print::TPrintTemplate::SetPreviewService([&](print::TPrintTemplate& t, bool) {
        auto* table = dynamic_cast<print::TBillPrintTemplate&>(t).GetDetailTable();
        QStringList authors;
        if (table && table->DataSet())
            for (table->DataSet()->First(); !table->DataSet()->Eof(); table->DataSet()->Next())
                authors << table->DataSet()->FieldByName(QStringLiteral("F91")).AsString();
        authors.sort();
        printed << authors.join(u' ');
    });
    TvqPrintDialog::SetRunner([](TvqPrintDialog& dialog) {
        EXPECT_EQ(dialog.TemplateBox()->currentText(), u"信息列表");
        return int(QDialog::Accepted);
    });
    // Puts the three program-wide hooks back, also when an ASSERT ends the test early. The lambdas
    // refer to local variables; the guard is declared after those and so runs before they are
    // gone.
    const auto restore = qScopeGuard([] {
        TvqPrintDesignForm::SetRunner({});
        TvqPrintDialog::SetRunner({});
        print::TPrintTemplate::SetPreviewService(&TVQPrintPreview::Serve);
    });
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_GT(v->Count(), 0);
    bool browsed = false;
    v->RunInformationForm = [&](TTAM013_FormatMessageForm& form) {
        browsed = true;
        form.show();
        // The first print meets no template and leads to the designer, and nothing is printed. The
        // second finds the stored one and prints all three rows, as none is marked.
        form.Action(QStringLiteral("ActFormatPrint"))->trigger();
        EXPECT_EQ(designed, 1) << "no template yet: designed";
        EXPECT_TRUE(printed.isEmpty());
        form.Action(QStringLiteral("ActFormatPrint"))->trigger();
        // Looks the row up by its title, because the order of the list is not fixed by the test.
        const auto rowOf = [&](const char* title) {
            for (int r = 0; r < form.GridFormat->rowCount(); ++r)
                if (form.Value(form.ListedDocIds().value(r), QStringLiteral("Title")) == QString::fromUtf8(title)) return r;
            return -1;
        };
        for (const char* title : {"甲文", "丙文"}) form.GridFormat->item(rowOf(title), 0)->setCheckState(Qt::Checked);
        form.Action(QStringLiteral("actFormatPreview"))->trigger();
        // The box marks all rows with one click and clears them with the next, and its tip names
        // what the next click would do. After the two clicks no row is marked, so the print that
        // follows takes every row.
        form.CheckBoxField->click();
        EXPECT_EQ(form.CheckBoxField->toolTip(), u"全不选");
        form.CheckBoxField->click();
        EXPECT_EQ(form.CheckBoxField->toolTip(), u"全选");
        form.Action(QStringLiteral("ActFormatPrint"))->trigger();
        // "列表字段": the author's column put away is neither shown nor printed.
        form.RunColumnChooser = [](TvqDialog& dialog, QListWidget& columns) {
            const auto author = columns.findItems(QStringLiteral("作者"), Qt::MatchExactly);
            EXPECT_EQ(author.size(), 1);
            if (author.size() != 1) return int(mrCancel);
            author.first()->setCheckState(Qt::Unchecked);
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            return int(mrOk);
        };
        form.Action(QStringLiteral("ActViewCol"))->trigger();
        // The data set for printing leaves out the hidden column and keeps the title.
        EXPECT_EQ(form.BuildPrintDataSet().FindField(QStringLiteral("F91")), nullptr);
        EXPECT_TRUE(form.BuildPrintDataSet().FindField(QStringLiteral("Title")));
    };
    v->Action(QStringLiteral("ActLookDocFormat"))->trigger();
    ASSERT_TRUE(browsed);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("张三 李四 王五"), QStringLiteral("张三 王五"), QStringLiteral("张三 李四 王五")}));
}

// The edit window shows who published the document and when: a new one the
// operator's department today; a change keeps both unless they are changed.
TEST_P(DocumentViewerTest, AChangeKeepsThePublishingDepartmentAndTimeUnlessChanged)
{
    asOperator();
    auto d = document("K1", QStringLiteral("旧通知"));
    d.publishDeptNo = QStringLiteral("01");
    // The time of day matters: the edit window shows the date alone, so a save that rebuilt the
    // time from the window would turn 10:30 into 00:00.
    d.publishTime = DateTime::fromParts(2026, 12, 1, 10, 30, 0);
    rule().Save(0, d);
    // Department and time to the minute in one string, read from the table after each save.
    const auto stored = [&]() -> QString {
        return text(QStringLiteral("SELECT PublishDeptNo FROM TAM007 WHERE DocID = '%1'").arg(d.docId)) + u' ' +
               bills::openRows(dm->DBConn, QStringLiteral("SELECT PublishTime FROM TAM007 WHERE DocID = '%1'").arg(d.docId))
                   ->Fields(0)
                   .AsDateTime()
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    auto v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(d.docId));
    // Opens the edit window on the current document, lets the given function change it and saves.
    // The hook keeps a reference to that function, which holds because the window is run before
    // this helper returns.
    const auto edit = [&](const std::function<void(TDocEditForm&)>& change) {
        v->RunEditForm = [&](TDocEditForm& form) {
            form.Initialize();
            form.show();
            change(form);
            EXPECT_TRUE(form.Save()) << boxes.requests.last().text.toStdString();
            return int(mrOk);
        };
        v->Action(QStringLiteral("ActDocEdit"))->trigger();
    };
    edit([](TDocEditForm& form) {
        EXPECT_EQ(form.DeptBox->currentData().toString(), u"01");
        EXPECT_EQ(form.TimeEdit->date(), QDate(2026, 12, 1));
        form.TitleEdit->setText(QStringLiteral("新通知"));
    });
    // The title is the one change, and the time is still 10:30.
    EXPECT_EQ(stored(), u"01 2026-12-01 10:30") << "a change of the title alone";
    edit([](TDocEditForm& form) {
        form.DeptBox->setCurrentIndex(form.DeptBox->findData(QStringLiteral("0201")));
        form.TimeEdit->setDate(QDate(2026, 12, 5));
    });
    // A date chosen anew brings no time of day, so midnight is stored with it.
    EXPECT_EQ(stored(), u"0201 2026-12-05 00:00");
    // A new one: the operator's department (采购部), today.
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        EXPECT_EQ(form.DeptBox->currentData().toString(), u"02");
        EXPECT_EQ(form.TimeEdit->date(), BusinessClock::today().date());
        return int(mrCancel);
    };
    v->Action(QStringLiteral("ActDocNew"))->trigger();
}

// The edit window shares a document for its publisher only, names him, and
// keeps the serial number typed (none when cleared); the server refuses a
// share changed by anyone else.
TEST_P(DocumentViewerTest, TheEditWindowSharesForThePublisherAndKeepsTheSerialNumber)
{
    asOperator();
    QString id;
    // Gives shared flag, serial number and publisher in one string. A missing serial number is
    // shown as \"-\", which keeps it apart from 0.
    const auto stored = [&] {
        return text(QStringLiteral("SELECT IfShare || '/' || COALESCE(CAST(Sn AS VARCHAR(10)), '-') || '/' || PublishManNo FROM TAM007 WHERE DocID = '%1'")
                        .arg(id));
    };
    struct Step {
        bool asSuper;
        const char* shownSn;
        bool shareOpen; // his to change
        std::function<void(TDocEditForm&)> change;
        const char* afterwards;
    };
    // The three steps build on each other: he creates and shares the document with number 7, where
    // the typed \"x\" is dropped; he clears the number; then the super user types 3. The share
    // stays 1 and the publisher 0002 throughout, although somebody else made the last save.
    const Step steps[] = {
        {false, "", true,
         [](TDocEditForm& form) {
             form.TitleEdit->setText(QStringLiteral("共享的通知"));
             form.Editor->setPlainText(QStringLiteral("正文"));
             form.ShareBox->click();
             QTest::keyClicks(form.SnEdit, QStringLiteral("7x"));
         },
         "1/7/0002"},
        {false, "7", true, [](TDocEditForm& form) { form.SnEdit->clear(); }, "1/-/0002"},
        {true, "", false, [](TDocEditForm& form) { QTest::keyClicks(form.SnEdit, QStringLiteral("3")); }, "1/3/0002"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.afterwards);
        step.asSuper ? asSuperUser() : asOperator();
        auto v = viewer(QStringLiteral("K1"));
        // The first step has no document yet and uses the command for a new one; the later ones
        // have to find it in a viewer opened for the operator of that step.
        if (!id.isEmpty()) ASSERT_TRUE(v->Locate(id));
        v->RunEditForm = [&](TDocEditForm& form) {
            form.Initialize();
            form.show();
            EXPECT_EQ(form.PublisherEdit->text(), u"采购员");
            EXPECT_EQ(form.SnEdit->text(), QString::fromLatin1(step.shownSn));
            // Closed for the super user, who may otherwise change the document: the share belongs
            // to the publisher alone.
            EXPECT_EQ(form.ShareBox->isEnabled(), step.shareOpen);
            step.change(form);
            EXPECT_TRUE(form.Save()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
            return int(mrOk);
        };
        v->Action(id.isEmpty() ? QStringLiteral("ActDocNew") : QStringLiteral("ActDocEdit"))->trigger();
        // The number is drawn by the save, so it is looked up by the title once the first step is
        // done.
        if (id.isEmpty()) id = text(QStringLiteral("SELECT DocID FROM TAM007 WHERE Title = '共享的通知'"));
        EXPECT_EQ(stored(), QString::fromLatin1(step.afterwards));
    }
    // The form bypassed: the super user cannot take the publisher's share back.
    auto d = document("K1", QStringLiteral("共享的通知"));
    d.docId = id;
    d.shared = false;
    // Sent past the form, the request meets the same rule on the server, and the stored state is
    // unchanged afterwards.
    EXPECT_TRUE(refusal([&] { rule().Save(1, d); }).endsWith(QStringLiteral("只有发布人才能共享或取消共享文档。")));
    EXPECT_EQ(stored(), u"1/3/0002");
}

// A kind with a layout of its own: the edit window puts the information
// fields where the layout places them, the ones it leaves out have no input;
// what is typed there is stored and shown there again.
TEST_P(DocumentViewerTest, TheEditWindowPlacesTheInformationFieldsByTheKindsLayout)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '公文信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '作者', 'C', 1), "
                          "('F92', 'F9', '页数', 'N', 2)"));
    {
        print::TDocDefinedFormTemplate layout(&dm->DBConn);
        layout.BlStyle = QStringLiteral("TAM001_K1_DEFINED");
        layout.PaperWidth = 20000;
        layout.PaperHeight = 3000;
        // A caption, the author's field and the title are placed; F92 is not. The layout names the
        // title too, so the test can show that the edit window does not take its title input from
        // there.
        for (const auto& [ref, caption, left] : {std::tuple{"", "作者：", 750}, std::tuple{"F91", "", 2500}, std::tuple{"Title", "", 6000}}) {
            auto* c = new print::TCellElement;
            c->Name = QStringLiteral("Cell%1").arg(left);
            c->TextRef = QLatin1String(ref);
            c->TextContent = QString::fromUtf8(caption);
            // The caption is 1700 wide and ends at 2450, just before the author's field at 2500;
            // the fields are 3000 wide.
            c->SetBounds({left, 1000, left + (*ref ? 3000 : 1700), 1600});
            layout.AddElement(c);
        }
        asSuperUser(); // who may design the layouts
        layout.SaveToTable(QStringLiteral("录入"));
        asOperator();
    }
    auto v = viewer(QStringLiteral("K1"));
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        auto* author = qobject_cast<QLineEdit*>(form.ValueInput(QStringLiteral("F91")));
        EXPECT_FALSE(form.ValueInput(QStringLiteral("F92"))) << "left out by the layout";
        // The ASSERT macros return without a value and cannot be used in a lambda that returns
        // int. The failure is therefore added by hand and the window cancelled, before the null
        // pointer would be used.
        if (!author) {
            ADD_FAILURE() << "no input where the layout places the author";
            return int(mrCancel);
        }
        // 2500 from the left and 1000 from the top at 0.038 pixels a unit give 95 and 38, the same
        // places as in the browse form.
        EXPECT_EQ(author->geometry().topLeft(), QPoint(95, 38));
        EXPECT_FALSE(author->isReadOnly());
        EXPECT_EQ(form.TitleEdit->parentWidget(), &form) << "the window keeps its own title input";
        QTest::keyClicks(author, QStringLiteral("Zhang"));
        form.TitleEdit->setText(QStringLiteral("布局录入"));
        EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("document-edit-layout")).isEmpty());
        EXPECT_TRUE(form.Save()) << boxes.requests.last().text.toStdString();
        return int(mrOk);
    };
    v->Action(QStringLiteral("ActDocNew"))->trigger();
    const QString id = text(QStringLiteral("SELECT DocID FROM TAM007 WHERE Title = '布局录入'"));
    EXPECT_EQ(rows(QStringLiteral("SELECT FieldNo || '=' || FieldValue FROM TAM015 WHERE DocID = '%1'").arg(id)), QStringList{QStringLiteral("F91=Zhang")});
    ASSERT_TRUE(v->Locate(id));
    QString shown;
    // The second run opens the stored document and takes the text out of the input; it is
    // cancelled, so it changes nothing.
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        if (auto* author = qobject_cast<QLineEdit*>(form.ValueInput(QStringLiteral("F91")))) shown = author->text();
        return int(mrCancel);
    };
    v->Action(QStringLiteral("ActDocEdit"))->trigger();
    EXPECT_EQ(shown, u"Zhang");
}

// Each information field of the kind's format gets the input of its type;
// what is typed is stored as the field keeps it, and shown again.
TEST_P(DocumentViewerTest, TheEditWindowGivesEachInformationFieldTheInputOfItsType)
{
    asOperator();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '公文信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '作者', 'C', 1), "
                          "('F92', 'F9', '页数', 'N', 2), ('F93', 'F9', '成文日期', 'D', 3), ('F94', 'F9', '摘要', 'CM', 4), "
                          "('F95', 'F9', '密级', 'R', 5), ('F96', 'F9', '附注', 'CT', 6)"));
    // An earlier document supplies two things: the value \"内部\", which the new one is to be
    // offered for the same field, and a date stored without dashes, which is opened at the end.
    auto earlier = document("K1", QStringLiteral("旧公文"));
    earlier.values = {{QStringLiteral("F95"), QStringLiteral("内部")}, {QStringLiteral("F93"), QStringLiteral("20261223")}};
    rule().Save(0, earlier);
    auto v = viewer(QStringLiteral("K1"));
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        EXPECT_TRUE(qobject_cast<QLineEdit*>(form.ValueInput(QStringLiteral("F91"))));
        auto* pages = qobject_cast<QLineEdit*>(form.ValueInput(QStringLiteral("F92")));
        auto* made = qobject_cast<QDateEdit*>(form.ValueInput(QStringLiteral("F93")));
        auto* summary = qobject_cast<QPlainTextEdit*>(form.ValueInput(QStringLiteral("F94")));
        auto* level = qobject_cast<QComboBox*>(form.ValueInput(QStringLiteral("F95")));
        EXPECT_FALSE(form.ValueInput(QStringLiteral("F96"))) << "a memo field has no input";
        // Each cast gives null when the field has an input of another type, so this one condition
        // covers four fields before they are used.
        if (!pages || !made || !summary || !level) {
            ADD_FAILURE() << "an input of the wrong kind";
            return int(mrCancel);
        }
        qobject_cast<QLineEdit*>(form.ValueInput(QStringLiteral("F91")))->setText(QStringLiteral("张三"));
        // The letter is dropped while typing, so \"12a3\" arrives as 123.
        QTest::keyClicks(pages, QStringLiteral("12a3"));
        EXPECT_EQ(pages->text(), u"123") << "digits only";
        // The date input shows blanks as long as nothing is chosen, so an untouched field is not
        // mistaken for a day.
        EXPECT_EQ(made->text().trimmed(), QString()) << "no date until one is chosen";
        made->setDate(QDate(2027, 3, 5));
        summary->setPlainText(QStringLiteral("第一行\n第二行"));
        EXPECT_GE(level->findText(QStringLiteral("内部")), 0) << "the values stored for the field are offered";
        level->setCurrentText(QStringLiteral("内部"));
        form.TitleEdit->setText(QStringLiteral("新公文"));
        EXPECT_TRUE(form.Save()) << boxes.requests.last().text.toStdString();
        return int(mrOk);
    };
    v->Action(QStringLiteral("ActDocNew"))->trigger();
    const QString id = text(QStringLiteral("SELECT DocID FROM TAM007 WHERE Title = '新公文'"));
    // The date is stored with dashes, whatever the form shows, and the summary keeps its line
    // break. F96, which has no input, has no row.
    EXPECT_EQ(rows(QStringLiteral("SELECT FieldNo || '=' || FieldValue FROM TAM015 WHERE DocID = '%1' ORDER BY FieldNo").arg(id)),
              (QStringList{QStringLiteral("F91=张三"), QStringLiteral("F92=123"), QStringLiteral("F93=2027-03-05"), QStringLiteral("F94=第一行\n第二行"),
                           QStringLiteral("F95=内部")}));
    // The earlier one's stored "yyyymmdd" date shows as its date.
    ASSERT_TRUE(v->Locate(earlier.docId));
    QDate shown;
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        // \"20261223\" is read as 23 December 2026; both ways of writing a stored date reach the
        // input.
        if (auto* made = qobject_cast<QDateEdit*>(form.ValueInput(QStringLiteral("F93")))) shown = made->date();
        return int(mrCancel);
    };
    v->Action(QStringLiteral("ActDocEdit"))->trigger();
    EXPECT_EQ(shown, QDate(2026, 12, 23));
}

// More documents than a call may carry values for are listed whole.
TEST_P(DocumentViewerTest, TheBrowseFormListsThousandsOfDocuments)
{
    asSuperUser();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F8', '批量信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F81', 'F8', '编号', 'C', 1)"));
    // A recursive query counts from 1 to 2300 on the server, which fills the tables with one
    // statement each instead of 2300 saves. It is put between the column list and the SELECT of
    // the INSERT statements.
    const QString many = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2300) ");
    // The numbers run from 100001 to 102300, so document 102300 is the last one, with title T2300
    // and value V2300.
    direct(QStringLiteral("INSERT INTO TAM007 (DocID, DocNo, KindNo, StartUseState, Title) %1 SELECT CAST(100000 + i AS VARCHAR(20)), "
                          "CAST(i AS VARCHAR(20)), 'K1', 1, 'T' || CAST(i AS VARCHAR(20)) FROM n").arg(many));
    direct(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) %1 SELECT CAST(100000 + i AS VARCHAR(20)), 'F81', 'V' || CAST(i AS VARCHAR(20)) FROM n")
               .arg(many));
    QStringList ids;
    for (int i = 1; i <= 2300; ++i) ids << QString::number(100000 + i);
    // Made without a viewer: the form is given the format and the numbers directly, so the limits
    // tested are its own.
    TTAM013_FormatMessageForm form(dm->DBConn);
    form.setDataModule(dm.get());
    form.LoadFormatValues(QStringLiteral("F8"), ids);
    EXPECT_EQ(form.GridFormat->rowCount(), 2300);
    EXPECT_EQ(form.Value(QStringLiteral("102300"), QStringLiteral("F81")), u"V2300");
    EXPECT_EQ(form.Value(QStringLiteral("102300"), QStringLiteral("Title")), u"T2300");
    // A number condition met by all of them but one.
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F82', 'F8', '份数', 'N', 2)"));
    // Document 100007 gets 8 and all the others 7. The field itself is added after the list was
    // loaded, so the query dialog has to read the fields when it is opened.
    direct(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) %1 SELECT CAST(100000 + i AS VARCHAR(20)), 'F82', "
                          "CASE WHEN i = 7 THEN '8' ELSE '7' END FROM n").arg(many));
    form.RunQuery = [](TDocQueryDialog& dialog) {
        dialog.FieldInput(QStringLiteral("F82"))->setText(QStringLiteral("7"));
        return true;
    };
    form.Action(QStringLiteral("ActFormatQuery"))->trigger();
    // 2300 less the one with the other value. For that one Value() gives nothing any more,
    // although its row is still stored.
    EXPECT_EQ(form.GridFormat->rowCount(), 2299);
    EXPECT_EQ(form.Value(QStringLiteral("100007"), QStringLiteral("F81")), QString());
}

// Another kind of the same format keeps what was typed into its fields; a
// kind without them lets it go.
TEST_P(DocumentViewerTest, AnotherKindKeepsTheTypedValuesOfTheFieldsItHasToo)
{
    asSuperUser();
    direct(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('F9', '公文信息', 1)"));
    direct(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('K1', 'F9', 1), ('K2', 'F9', 1)"));
    direct(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES ('F91', 'F9', '作者', 'C', 1), "
                          "('F93', 'F9', '成文日期', 'D', 2)"));
    auto v = viewer(QStringLiteral("K1"));
    v->RunEditForm = [&](TDocEditForm& form) {
        form.Initialize();
        form.show();
        // Chooses a kind as the operator would in the box, which makes the form build the inputs
        // of the new kind.
        const auto choose = [&](const char* kind) { form.KindBox->setCurrentIndex(form.KindBox->findData(QLatin1String(kind))); };
        auto* author = qobject_cast<QLineEdit*>(form.ValueInput(QStringLiteral("F91")));
        auto* made = qobject_cast<QDateEdit*>(form.ValueInput(QStringLiteral("F93")));
        if (!author || !made) {
            ADD_FAILURE() << "no inputs of the format";
            return int(mrCancel);
        }
        QTest::keyClicks(author, QStringLiteral("zhang3"));
        made->setDate(QDate(2027, 3, 5));
        // K2 shares the format, so both values go over to it. The inputs are asked for again by
        // field and not through the earlier pointers, because the change of kind may have replaced
        // them.
        choose("K2");
        EXPECT_EQ(DocValueInputText(form.ValueInput(QStringLiteral("F91"))), u"zhang3");
        EXPECT_EQ(DocValueInputText(form.ValueInput(QStringLiteral("F93"))), u"2027-03-05");
        // K3 has no format here and therefore no input for the field. On the way back to K1 the
        // input is there again but empty: the text was not kept behind the scenes.
        choose("K3");
        EXPECT_EQ(form.ValueInput(QStringLiteral("F91")), nullptr);
        choose("K1");
        EXPECT_EQ(DocValueInputText(form.ValueInput(QStringLiteral("F91"))), QString()) << "gone with the kind that had no such field";
        return int(mrCancel);
    };
    v->Action(QStringLiteral("ActDocNew"))->trigger();
}

// Filed once a type: a second number of the type moves the filing; the
// super user takes the ticked filings out, one already gone counting as taken.
TEST_P(DocumentViewerTest, AFilingMovesWithinItsTypeAndTickedFilingsAreTakenOut)
{
    direct(QStringLiteral("INSERT INTO TAM018 (PigeOnHoleTypeNo, PigeOnHoleTypeName, StartState, ListSn) VALUES ('T1', '年度', 1, 1), ('T2', '部门', 1, 2)"));
    direct(QStringLiteral("INSERT INTO TAM019 (PigeOnHoleNoNo, PigeOnHoleNoName, StartState, PigeOnHoleTypeNo) VALUES ('N1', '一号', 1, 'T1'), "
                          "('N2', '二号', 1, 'T1'), ('N3', '停用号', 0, 'T1'), ('M1', '采购部', 1, 'T2')"));
    const QString id = published("K1", QStringLiteral("待归档"), 2, ""); // for everybody, the super user's
    auto v = viewer(QStringLiteral("K1"));
    // Opens the archive window for one type, chooses a number by its text and confirms. It returns
    // the number shown at the start and, after a bar, all numbers offered: \"一号|,一号,二号\" is a
    // window that starts on 一号 and offers an empty entry and two numbers.
    const auto fileUnder = [&](const char* type, const char* number) -> QString {
        QStringList offered;
        QString shown;
        v->RunArchiveForm = [&](TDocSelectPigeOnHoleForm& form) {
            for (int i = 0; i < form.PigeOnHoleNoNo->count(); ++i) offered << form.PigeOnHoleNoNo->itemText(i);
            shown = form.PigeOnHoleNoNo->currentText();
            form.PigeOnHoleNoNo->setCurrentIndex(form.PigeOnHoleNoNo->findText(QString::fromUtf8(number)));
            // Confirm() returns false when the number is empty, and the window then counts as
            // cancelled.
            return form.Confirm() ? int(mrOk) : int(mrCancel);
        };
        EXPECT_TRUE(v->Locate(id));
        for (QAction* a : v->ArchiveMenu->actions())
            if (a->text() == QString::fromUtf8(type)) {
                a->trigger();
                break;
            }
        return shown + u'|' + offered.join(u',');
    };
    boxes.requests.clear();
    // The number out of use, N3, is not offered. Nothing is shown before the bar, as the document
    // is not filed under this type yet.
    EXPECT_EQ(fileUnder("年度", ""), QStringLiteral("|,一号,二号")) << "the type's numbers in use";
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("归档号不能为空"));
    EXPECT_EQ(fileUnder("年度", "一号"), QStringLiteral("|,一号,二号"));
    EXPECT_EQ(fileUnder("年度", "二号"), QStringLiteral("一号|,一号,二号")) << "it starts on the number it is filed under";
    fileUnder("部门", "采购部");
    // The filing under 年度 moved from N1 to N2 instead of becoming a second one, and the other type
    // has its own: two rows for two types.
    EXPECT_EQ(rows(QStringLiteral("SELECT PigeOnHoleNoNo FROM TAM020 WHERE DocID = '%1' ORDER BY PigeOnHoleNoNo").arg(id)), (QStringList{"M1", "N2"}));

    asSuperUser();
    // A new viewer for the super user, because the one before was opened with the operator's
    // rights and the command to cancel filings is not among those he is offered.
    v = viewer(QStringLiteral("K1"));
    ASSERT_TRUE(v->Locate(id));
    v->UpdateMenuStates();
    ASSERT_TRUE(v->Action(QStringLiteral("ActCancelDocPigeOnHole"))->isVisible());
    bool shownTwo = false;
    v->RunCancelArchiveForm = [&](TDocCancelPigeOnHoleForm& form) {
        shownTwo = form.GridPigeOnHole->rowCount() == 2 && form.LabelDocTitle->text() == u"待归档";
        boxes.requests.clear();
        // Three confirmations with different results: nothing ticked is refused with a message, a
        // \"no\" to the question stops it, and the last one goes through.
        EXPECT_FALSE(form.Confirm());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选需取消的归档号!"));
        form.Tick(0, true);
        form.Tick(1, true);
        boxes.answers = {IDNO};
        EXPECT_FALSE(form.Confirm());
        // Removes one of the two ticked filings behind the window's back. The window still lists
        // it, and the confirmation must succeed with what is left instead of failing on the
        // missing row.
        direct(QStringLiteral("DELETE FROM TAM020 WHERE PigeOnHoleNoNo = 'M1'")); // taken out by somebody else meanwhile
        boxes.answers = {IDYES};
        return form.Confirm() ? int(mrOk) : int(mrCancel);
    };
    v->Action(QStringLiteral("ActCancelDocPigeOnHole"))->trigger();
    EXPECT_TRUE(shownTwo);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM020 WHERE DocID = '%1'").arg(id)), 0);
    // Three filings are logged, for N1, N2 and M1, and a single cancellation: the filing that had
    // already gone leaves no entry of its own.
    EXPECT_EQ(rows(QStringLiteral("SELECT Operation FROM TAS060 WHERE BlKindNo = 'TAM007' AND BlNo = '%1' AND Operation LIKE '%归档' ORDER BY ID").arg(id)),
              (QStringList{QStringLiteral("归档"), QStringLiteral("归档"), QStringLiteral("归档"), QStringLiteral("取消归档")}));
}

// The number of a new document is drawn at the save or typed, as the
// operator's own numbering setting says (another operator's does not count).
TEST_P(DocumentViewerTest, ANewDocumentsNumberIsDrawnOrTypedAsTheOperatorChose)
{
    asOperator();
    // The setting belongs to employee 0031 and must not affect him, so his first document still
    // has an open input for its number.
    direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES ('0031', 7, '1,1')"));
    auto v = viewer(QStringLiteral("K1"));
    // Writes a new document and reports both how the form took the number and which one was
    // stored. The number is typed only where the input is enabled; otherwise it is drawn at the
    // save.
    const auto write = [&](const char* title, const char* number) -> QString {
        QString typed;
        v->RunEditForm = [&](TDocEditForm& form) {
            form.Initialize();
            form.show();
            typed = form.DocNoEdit->isEnabled() ? QStringLiteral("typed") : QStringLiteral("drawn");
            if (form.DocNoEdit->isEnabled()) form.DocNoEdit->setText(QString::fromLatin1(number));
            form.TitleEdit->setText(QString::fromUtf8(title));
            EXPECT_TRUE(form.Save()) << boxes.requests.last().text.toStdString();
            return int(mrOk);
        };
        v->Action(QStringLiteral("ActDocNew"))->trigger();
        return typed + u' ' + text(QStringLiteral("SELECT DocNo FROM TAM007 WHERE Title = '%1'").arg(QString::fromUtf8(title)));
    };
    EXPECT_EQ(write("手编号的", "ZD-9"), u"typed ZD-9");
    direct(QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText) VALUES ('0002', 7, '1,1')"));
    // With a setting of his own the input is closed and \"ZD-10\" is not used. The number drawn is
    // the first of the kind, so the typed one before it did not move the counter.
    EXPECT_EQ(write("自动编号的", "ZD-10"), u"drawn K10001") << "the kind's own counter";
}

// Calls the registered method by its name, as a button outside the module does, and checks that a
// viewer limited to the kind opens with the kind's name as its caption.
TEST_P(DocumentViewerTest, ThePictureMenusDocumentButtonOpensItsKind)
{
    asOperator();
    saved(document("K1", QStringLiteral("通知一")));
    registerDocumentsModule();
    const auto* show = TVQMethodRegist::GetMethod<void(QWidget*, const QString&)>(u"ShowDocumentsOfKind");
    ASSERT_TRUE(show);
    QString seen;
    // Queued before the call because the call does not return until the window is closed: the
    // timer fires inside the window's event loop, reads its caption and count and closes it. Were
    // no viewer found, the text would stay empty and the check after it would fail.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TDocFullScreenForm*>(w); f && f->isVisible()) {
                seen = f->Caption() + u' ' + f->LabelDocCount->text();
                f->close();
            }
    });
    (*show)(nullptr, QStringLiteral("K1"));
    EXPECT_EQ(seen, QStringLiteral("通知公告 共 1 篇文档"));
}

// A document kind chosen for a field: the catalogue tree narrows the kinds to
// those of the catalogue and of the catalogues below it; "全部" narrows nothing.
TEST_P(DocumentViewerTest, TheKindChooserNarrowsTheKindsByTheirCatalogue)
{
    RegisterPickers();
    TCodeTableDispatch dispatch;
    dispatch.Connection = &dm->DBConn;
    // Gives the dispatch its SQL from the catalogue of code tables, without any further values.
    dispatch.OnCreateCodeDataSet = [](const QString& code, QString& sqlText) { TCodeTableCatalogue::Find(code, TCatalogueValues{}, sqlText); };
    const QString picker = TPickerClasses::ClassFor(QStringLiteral("TAM001"), TPickAsker::DataAwareCombo);
    EXPECT_EQ(picker, QStringLiteral("TVQDocKindTreeSingleForm"));
    std::unique_ptr<TPickDialog> d(CreatePicker(picker));
    ASSERT_TRUE(d);
    // The request takes this view as a plain pointer, so it has to stay alive for as long as the
    // dialog is asked for its candidates.
    auto kinds = dispatch.GetCodeView(QStringLiteral("TAM001"));
    d->SetCodeTableDispatch(&dispatch);
    d->request.dispatchCode = QStringLiteral("TAM001");
    d->request.source = kinds.get();
    d->request.multiple = false;
    // Called after the request is complete, since the dialog takes its table and its candidates
    // from it.
    d->Prepare();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("文档种类选择窗"));
    auto* tree = d->findChild<QTreeView*>(QStringLiteral("TreeView"));
    ASSERT_TRUE(tree);
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    const struct {
        const char* node;
        QStringList kinds;
    } cases[] = {
        {"制度目录", {QStringLiteral("K2")}},
        {"总目录", {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}},
        {"全部", {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        // Searches the whole tree for the exact name and insists on a single hit, so that the node
        // chosen is the one meant.
        const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, QString::fromUtf8(c.node), 1, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(hits.size(), 1);
        // Making the node current is all that is done; the candidates must follow without a
        // further step. The parent catalogue gives the same three kinds as \"全部\", as they all lie
        // below it.
        tree->setCurrentIndex(hits.first());
        EXPECT_EQ(d->CandidateIds(), c.kinds);
    }
}

// The demo account set's documents as its operator meets them, and pictures of the viewer for people.
TEST_P(DocumentViewerTest, TheDemoDocumentsOpenWithTheirPicturesAndFiles)
{
    // Loads the demo data into the fixture's database before the viewer is opened. The document
    // numbers and field names used below are those of the demo set.
    seed::seedDemo(*db);
    asOperator();
    EXPECT_EQ(rows(QStringLiteral("SELECT LinkObjectList FROM TAS079 WHERE LinkType = 4 ORDER BY SysNo")), (QStringList{"K01", "K02", "K03"}));
    auto v = viewer(QStringLiteral("K03"));
    QStringList seen = titles(*v);
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("产品图片规范"), QStringLiteral("报价单编制说明"), QStringLiteral("设备安装手册")}));
    ASSERT_TRUE(v->Locate(QStringLiteral("8")));
    v->ShowCurrent();
    ASSERT_EQ(v->Grid->rowCount(), 2);
    EXPECT_EQ(v->Grid->item(0, 2)->text(), u"2") << "the manual in its second edition";
    EXPECT_EQ(v->Grid->item(1, 1)->text(), u"2.00 MB");
    ASSERT_TRUE(v->Locate(QStringLiteral("7")));
    v->ShowCurrent();
    const QString mark = text(QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = '7'"));
    // The picture has to be there as an image and not just as a name: a mark without its medium
    // would give a null image.
    EXPECT_FALSE(v->WebEditor->document()->resource(QTextDocument::ImageResource, QUrl(mark)).value<QImage>().isNull());
    EXPECT_FALSE(saveScreenshot(v.get(), QStringLiteral("document-viewer-demo")).isEmpty());
    // The articles' information: one column a field, the values in their places.
    ASSERT_TRUE(v->Locate(QStringLiteral("3")));
    bool browsed = false;
    v->RunInformationForm = [&](TTAM013_FormatMessageForm& form) {
        browsed = true;
        // The three documents of the kind are listed, including those without information, such as
        // 8, whose author is empty.
        EXPECT_EQ(form.GridFormat->rowCount(), 3);
        EXPECT_EQ(form.Value(QStringLiteral("3"), QStringLiteral("F0101")), u"张伟");
        EXPECT_EQ(form.Value(QStringLiteral("3"), QStringLiteral("F0102")), u"12");
        EXPECT_EQ(form.Value(QStringLiteral("3"), QStringLiteral("Title")), u"报价单编制说明");
        EXPECT_EQ(form.Value(QStringLiteral("8"), QStringLiteral("F0101")), QString());
        form.show();
        EXPECT_FALSE(saveScreenshot(&form, QStringLiteral("document-information")).isEmpty());
    };
    v->Action(QStringLiteral("ActLookDocFormat"))->trigger();
    EXPECT_TRUE(browsed);
    // His kinds: the rules under the catalogue he manages, the articles he manages; his reminder of the training is due at half past one.
    registerDocumentsModule();
    TADODataSet due;
    int n = -1;
    // The demo dates are moved to fit the day the set is made, so the moment of the reminder is
    // moved by the same calendar instead of being written as a fixed day.
    const auto calendar = schema::DemoCalendar::madeOn(BusinessClock::today().date());
    // Half a minute before half past one; the clock goes back when the object ends. With the real
    // time the result would depend on when the test is run.
    ScopedTestClock clock(calendar.moved(Variant(DateTime::fromParts(2027, 1, 4, 13, 29, 30))).toDateTime());
    // The routine is found by its name and returns its result through the last two arguments. The
    // data set must hold one reminder for employee 0002.
    TVQRemindServiceRegist::FindRoutine(QStringLiteral("TAM007_Remind"))(QStringLiteral("0002"), QString(), n, due);
    EXPECT_EQ(due.RecordCount(), 1);
}

// The tests written with TEST_P run through this line alone, once for each of the two backends;
// the ones written with TEST do not depend on it. SQL used in the former therefore has to be
// understood by both backends.
ORVIA_BOTH_BACKENDS(DocumentViewerTest);

} // namespace
