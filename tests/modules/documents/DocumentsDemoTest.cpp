// The demo's document keeper writes a rule with a picture and an attachment,
// names its reader, publishes and files it, and gives a task for it; the reader opens it from the
// picture menu's button, sees the picture and the file and is marked read.
// Each is logged in with his own rights on the data server's path, over the
// demo rows only.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/rules/RuleFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/print/TWebEditor.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/documents/forms/TDocEditForm.h"
#include "modules/documents/forms/TDocFullScreenForm.h"
#include "modules/documents/forms/TDocSelectPigeOnHoleForm.h"
#include "modules/documents/forms/TReadManNoFrm.h"
#include "modules/projects/tasks/TTDF003Form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::documents;
using namespace orvia::testing;

namespace {

constexpr int ReaderLoginId = seed::seeded::MessagesOperatorLoginId; // 文员, employee 0017

class DocumentsDemoTest : public ProgramPath<DemoOperatorTest> {
protected:
    // The base fixture runs first because the database handle seeded here comes from it. A skip or
    // a fatal failure inside the base only returns from the base, so it has to be tested again
    // before going on.
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed::seedDemo(*db);
        // Registration makes ShowDocumentsOfKind findable by name, so it must come before the
        // first inViewer call.
        registerDocumentsModule();
    }
    // The viewer of the kind as the picture menu's document button opens it
    // (modally): the work done in it, then closed.
    void inViewer(const char* kind, const std::function<void(TDocFullScreenForm&)>& work)
    {
        const auto* show = TVQMethodRegist::GetMethod<void(QWidget*, const QString&)>(u"ShowDocumentsOfKind");
        ASSERT_TRUE(show);
        bool ran = false;
        // The shot is queued before the modal call below, which returns only once the viewer is
        // closed. The viewer's own event loop then runs the lambda while the window is open.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TDocFullScreenForm*>(w); f && f->isVisible()) {
                    // The flag is set before the work, and a failed ASSERT in the work leaves only
                    // the work's lambda. The viewer is therefore still closed and the modal call
                    // can return.
                    ran = true;
                    work(*f);
                    f->close();
                }
        });
        (*show)(nullptr, QString::fromLatin1(kind));
        // Without this check a viewer that never appeared would skip all the expectations in the
        // work and the test would still pass.
        EXPECT_TRUE(ran);
    }
    static bool offers(TDocFullScreenForm& v, const char* action)
    {
        // The states are recomputed first, so the answer fits the row that is current now. An
        // unknown action name counts as not offered.
        v.UpdateMenuStates();
        QAction* a = v.Action(QLatin1String(action));
        return a && a->isVisible() && a->isEnabled();
    }
    // Depth-first search by exact caption: an entry is compared before its own submenu is entered,
    // and null comes back when nothing matches.
    static QAction* menuEntry(QMenu* menu, const QString& caption)
    {
        for (QAction* a : menu->actions()) {
            if (a->text() == caption) return a;
            if (a->menu())
                if (QAction* inner = menuEntry(a->menu(), caption)) return inner;
        }
        return nullptr;
    }
    // Holds the source picture and attachment; Qt deletes the directory together with the fixture.
    QTemporaryDir files;
};

TEST_P(DocumentsDemoTest, TheKeeperWritesAndFilesARuleAndItsReaderReadsIt)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    // One plain colour in a lossless format, so a single pixel can be compared exactly when the
    // reader sees the picture.
    picture.fill(Qt::blue);
    const QString picturePath = files.filePath(QStringLiteral("领用单样式.png"));
    ASSERT_TRUE(picture.save(picturePath));
    const QString attachmentPath = files.filePath(QStringLiteral("领用登记表.csv"));
    const QByteArray attachment("日期,物品,数量\n");
    {
        // The inner scope closes the file, which flushes it before the edit form reads it.
        QFile f(attachmentPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(attachment);
    }

    // Both are filled inside the viewer's hooks and used after it has closed, as keys for the
    // table checks and for the reader's part.
    QString id, task;
    logInAs(seed::seeded::DocumentsOperatorLoginId);
    inViewer("K02", [&](TDocFullScreenForm& v) {
        EXPECT_EQ(v.Caption(), u"规章制度");
        // 新增: the rule written with its picture and its attachment, saved.
        ASSERT_TRUE(offers(v, "ActDocNew"));
        // The hook stands in for running the edit form and must be set before the action is
        // triggered. It answers mrOk even if Save fails; the failure is reported by the
        // expectation and shows again in the checks on the current row.
        v.RunEditForm = [&](TDocEditForm& form) {
            form.Initialize();
            form.show();
            EXPECT_EQ(form.KindBox->currentData().toString(), u"K02");
            form.TitleEdit->setText(QStringLiteral("办公用品领用制度"));
            form.Editor->setPlainText(QStringLiteral("领用办公用品须填写领用单，样式如下："));
            form.InsertPicture(picturePath);
            form.AddAttachmentFile(attachmentPath);
            EXPECT_TRUE(form.Save()) << lastBox().toStdString();
            return mrOk;
        };
        v.Action(QStringLiteral("ActDocNew"))->trigger();
        ASSERT_TRUE(v.Current());
        EXPECT_EQ(v.Current()->title, u"办公用品领用制度");
        id = v.Current()->docId;

        // 设置查看人: the clerk ticked in the read-list dialog, who must read it.
        v.AskReaders = [&](const DocRow& row, ReadListChoice& choice) {
            TReadManNoFrm dialog(dm->DBConn, row.docId, row.mustRead, &v);
            dialog.setDataModule(dm.get());
            dialog.show();
            const auto clerk = dialog.Readers->findItems(QStringLiteral("文员"), Qt::MatchExactly);
            EXPECT_EQ(clerk.size(), 1);
            // ASSERT cannot be used in a lambda that returns a value, so the count is expected and
            // then tested by hand; first() on an empty list would be invalid.
            if (clerk.size() != 1) return false;
            clerk.first()->setCheckState(Qt::Checked);
            dialog.MustReadBox->setChecked(true);
            choice = dialog.Choice();
            return true;
        };
        ASSERT_TRUE(offers(v, "ActSetReadMan"));
        v.Action(QStringLiteral("ActSetReadMan"))->trigger();

        // 发布, confirmed; then filed under 年度归档, number 2026年度.
        ASSERT_TRUE(v.Locate(id));
        // Queued before the trigger, because the confirmation is asked while the action runs.
        boxes.answers = {IDYES};
        v.Action(QStringLiteral("ActDocPublish"))->trigger();
        ASSERT_TRUE(v.Locate(id));
        ASSERT_TRUE(offers(v, "NPigeOnHole"));
        QAction* archive = menuEntry(v.ArchiveMenu, QStringLiteral("年度归档"));
        ASSERT_TRUE(archive);
        v.RunArchiveForm = [](TDocSelectPigeOnHoleForm& form) {
            // An absent caption gives index -1, which clears the choice, so the result then
            // depends on what Confirm makes of an empty box.
            form.PigeOnHoleNoNo->setCurrentIndex(form.PigeOnHoleNoNo->findText(QStringLiteral("2026年度")));
            return form.Confirm() ? int(mrOk) : int(mrCancel);
        };
        archive->trigger();

        // 安排任务: a task for the rule, named after it; then the command lists the rule's tasks.
        ASSERT_TRUE(v.Locate(id));
        ASSERT_TRUE(offers(v, "ActMakeTask"));
        EXPECT_EQ(v.Action(QStringLiteral("ActMakeTask"))->text(), u"安排任务");
        v.RunTaskForm = [&](modules::projects::TTDF003Form& form, bool arranging) {
            EXPECT_TRUE(arranging);
            form.resize(1100, 700);
            form.show();
            EXPECT_EQ(form.windowTitle(), u"任务单");
            // No task belongs to the rule yet, so the list starts empty and the later listing can
            // be compared with exactly one number.
            EXPECT_EQ(form.datasetResult.RecordCount(), 0);
            ASSERT_TRUE(his(form, "actAppend"));
            ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
            EXPECT_EQ(form.datasetMaster.FieldByName(QStringLiteral("TaskName")).AsString(), u"办公用品领用制度");
            type(form, "TaskExp", QStringLiteral("在公告栏张贴领用制度"));
            EXPECT_EQ(post(form), QString());
            // Read after posting, so it is the number of the saved task; it is compared with the
            // listing and with TDF009 below.
            task = form.CurrentTaskNo;
            form.close();
        };
        v.Action(QStringLiteral("ActMakeTask"))->trigger();
        ASSERT_FALSE(task.isEmpty()) << lastBox().toStdString();
        ASSERT_TRUE(v.Locate(id));
        ASSERT_TRUE(offers(v, "ActMakeTask"));
        // The same action changes its caption once the rule has a task, and passes arranging as
        // false to the hook on the next trigger.
        EXPECT_EQ(v.Action(QStringLiteral("ActMakeTask"))->text(), u"查看任务");
        QStringList listed;
        v.RunTaskForm = [&](modules::projects::TTDF003Form& form, bool arranging) {
            EXPECT_FALSE(arranging);
            form.show();
            for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
                listed << form.datasetResult.FieldByName(QStringLiteral("TaskNo")).AsString().trimmed();
            form.close();
        };
        v.Action(QStringLiteral("ActMakeTask"))->trigger();
        EXPECT_EQ(listed, QStringList{task}) << "only the rule's own task";
    });
    // A failed ASSERT inside the viewer's work does not end the test, so an empty id stops it here
    // before the queries are built from it.
    ASSERT_FALSE(id.isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT TaskNo FROM TDF009 WHERE DocID = '%1'").arg(id)), QStringList{task});
    EXPECT_EQ(text(QStringLiteral("SELECT TaskExp FROM TDF003 WHERE TaskNo = '%1'").arg(task)), u"在公告栏张贴领用制度");
    // Each row is joined into one string, so one comparison covers the values and the row count:
    // kind K02, published 1, must read 1, publisher 0026.
    EXPECT_EQ(rows(QStringLiteral("SELECT KindNo || ' ' || IfPublish || ' ' || IfMustRead || ' ' || PublishManNo FROM TAM007 WHERE DocID = '%1'").arg(id)),
              QStringList{QStringLiteral("K02 1 1 0026")});
    // ReadItm is 0 while the clerk has not read the rule; the last check expects 1 in the same
    // single row.
    EXPECT_EQ(rows(QStringLiteral("SELECT ReadManNo || ' ' || ReadItm FROM TAM008 WHERE DocNo = '%1'").arg(id)), QStringList{QStringLiteral("0017 0")});
    EXPECT_EQ(rows(QStringLiteral("SELECT PigeOnHoleNoNo || ' ' || PigeOnHoleManNo FROM TAM020 WHERE DocID = '%1'").arg(id)), QStringList{QStringLiteral("A101 0026")});
    // With the source files gone, the reader's picture and attachment can only come from what was
    // stored.
    QFile::remove(picturePath);
    QFile::remove(attachmentPath);

    // Somebody not on the read list does not see it.
    logInAs(seed::seeded::SalesOperatorLoginId);
    inViewer("K02", [&](TDocFullScreenForm& v) { EXPECT_FALSE(v.Locate(id)); });

    // The clerk reads it: its text, the picture and the file from the store, then 已阅.
    logInAs(ReaderLoginId);
    inViewer("K02", [&](TDocFullScreenForm& v) {
        ASSERT_TRUE(v.Locate(id));
        v.ShowCurrent();
        EXPECT_TRUE(v.WebEditor->toPlainText().contains(QStringLiteral("办公用品领用制度")));
        EXPECT_TRUE(v.WebEditor->toPlainText().contains(QStringLiteral("领用办公用品须填写领用单")));
        // The stored mark names the picture resource in the document. Its backslashes are turned
        // into slashes to form the URL, on a copy because replace changes the string in place. A
        // missing resource yields a null image, whose pixel is not blue.
        const QString mark = text(QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = '%1'").arg(id));
        const QImage shown =
            v.WebEditor->document()->resource(QTextDocument::ImageResource, QUrl(QString(mark).replace(u'\\', u'/'))).value<QImage>();
        EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::blue));
        ASSERT_EQ(v.Grid->rowCount(), 1);
        EXPECT_EQ(v.Grid->item(0, 0)->text(), u"领用登记表.csv");
        v.Grid->setCurrentCell(0, 0);
        QString opened;
        // The hook catches the path instead of starting a program. If it is never called the path
        // stays empty and opening the file below fails.
        v.OpenFile = [&](const QString& path) { opened = path; };
        v.Action(QStringLiteral("ActionOpen"))->trigger();
        QFile f(opened);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << opened.toStdString();
        EXPECT_EQ(f.readAll(), attachment);

        EXPECT_FALSE(offers(v, "ActDocEdit")) << "the reader does not change it";
        ASSERT_TRUE(offers(v, "ActRead"));
        v.AskReadMemo = [](QString& memo) {
            memo = QStringLiteral("已知悉");
            return true;
        };
        v.Action(QStringLiteral("ActRead"))->trigger();
        ASSERT_TRUE(v.Locate(id));
        // Reading is accepted once: after the memo is given the command is no longer offered for
        // this rule.
        EXPECT_FALSE(offers(v, "ActRead"));
    });
    EXPECT_EQ(rows(QStringLiteral("SELECT ReadManNo || ' ' || ReadItm || ' ' || Memo FROM TAM008 WHERE DocNo = '%1'").arg(id)),
              QStringList{QStringLiteral("0017 1 已知悉")});
}

// Instantiates the parameterised test for both database backends, so the SQL above has to be valid
// on each.
ORVIA_BOTH_BACKENDS(DocumentsDemoTest);

} // namespace
