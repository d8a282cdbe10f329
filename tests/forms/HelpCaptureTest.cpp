// Help-capture mode on the GUI thread: refused on an account set that is not
// a demo; on a demo it runs the bar's operations in order (not those that end
// or confirm the work), passes over one that fails, and records a picture per
// operation in its folder. Waits are shortened for the test.

#include "tests/forms/FormsFixture.h"

#include "framework/forms/THelpCapture.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace orvia;
using namespace orvia::testing;

namespace {

class HelpCaptureTest : public FormsTest {
protected:
    // A form whose bar holds 查询, 修改, a failing 汇总, 删除 and 退出.
    std::unique_ptr<TvqStandardForm> barForm(QStringList& ran, std::function<void(const char*)> onRun = {})
    {
        auto form = std::make_unique<TvqStandardForm>();
        form->setObjectName(QStringLiteral("CaptureForm"));
        form->setDataModule(dm.get());
        auto* list = new TActionList(form.get(), QStringLiteral("ActionList"));
        for (const char* name : {"actQuery", "actEdit", "actSum", "actDelete", "actClose"}) {
            TAction* a = list->addAction(QString::fromLatin1(name), QString::fromLatin1(name));
            a->OnExecute = [&ran, name, onRun](TAction*) {
                ran << QString::fromLatin1(name);
                if (onRun) onRun(name);
                if (QByteArray(name) == "actSum") throw EDatabaseError(QStringLiteral("汇总失败"));
            };
        }
        TDataSet rows;
        for (const char* f : {"ID", "PHandleNo", "HandleNo", "HandleName", "ButtonMark", "ButtonType"})
            rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
        rows.FieldDefs().Add(QStringLiteral("ListSn"), ftInteger);
        rows.CreateDataSet();
        const struct {
            const char* handle;
            const char* name;
            const char* mark;
            int sn;
        } handles[] = {{"104", "查询", "actQuery", 1}, {"203", "修改", "actEdit", 2}, {"210", "汇总", "actSum", 3},
                       {"204", "删除", "actDelete", 4}, {"299", "退出", "actClose", 5}};
        for (const auto& h : handles)
            rows.AppendRecord({Variant(QString::fromLatin1(h.handle)), Variant(), Variant(QString::fromLatin1(h.handle)),
                               Variant(QString::fromUtf8(h.name)), Variant(QString::fromLatin1(h.mark)), Variant(),
                               Variant(h.sn)});
        form->OperateBar()->BuildButtons(rows, {list});
        form->ShowAsWindow();
        return form;
    }
};

TEST_P(HelpCaptureTest, IsRefusedOnAnAccountSetThatIsNoDemo)
{
    QStringList ran;
    auto form = barForm(ran);
    QTemporaryDir folder;
    EXPECT_THROW(THelpCapture(*form, dm->DBConn, folder.path()), Exception);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_P(HelpCaptureTest, RunsTheBarsOperationsInOrderAndRecordsAPictureOfEach)
{
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('DemoAccountSet', '1')"));
    QStringList ran;
    auto form = barForm(ran);
    QTemporaryDir folder;
    CaptureTimings quick{10, 10, 10, 10, 10, 5};
    THelpCapture capture(*form, dm->DBConn, folder.path(), quick);
    QEventLoop loop;
    QObject::connect(&capture, &THelpCapture::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    capture.Start();
    EXPECT_TRUE(capture.Busy());
    loop.exec();
    EXPECT_FALSE(capture.Busy());
    EXPECT_EQ(ran, (QStringList{QStringLiteral("actQuery"), QStringLiteral("actEdit"), QStringLiteral("actSum")}));
    ASSERT_EQ(capture.Records().size(), 3);
    EXPECT_EQ(capture.Records()[2].first, QStringLiteral("汇总"));
    for (const auto& [caption, path] : capture.Records()) EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_P(HelpCaptureTest, AStepLinksThePagesOfTheWindowsItOpenedAndTheWindowsPageLinksItsSteps)
{
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('DemoAccountSet', '1')"));
    // The help site writes a page per window and answers its file.
    QList<QPair<QString, QList<QPair<QString, QString>>>> written;
    TVQMethodRegist::RegisterMethod<QString(QWidget*, const QList<QPair<QString, QString>>&)>(
        QStringLiteral("CaptureHelpPages"), [&written](QWidget* window, const QList<QPair<QString, QString>>& pairs) {
            written.append({window->windowTitle(), pairs});
            return window->windowTitle() + QStringLiteral(".HTML");
        });
    QStringList ran;
    std::unique_ptr<QWidget> dialog;
    // 修改 opens its edit window; the others open nothing.
    auto form = barForm(ran, [&dialog](const char* name) {
        if (QByteArray(name) != "actEdit") return;
        dialog = std::make_unique<QWidget>();
        dialog->setWindowTitle(QStringLiteral("修改窗"));
        dialog->show();
        THelpCapture::NoteOpenedForm(dialog.get());
    });
    form->setWindowTitle(QStringLiteral("采集窗"));
    THelpCapture::AddHelpFile(QStringLiteral("早先的页.HTML")); // of an earlier window: not this one's
    QTemporaryDir folder;
    THelpCapture capture(*form, dm->DBConn, folder.path(), CaptureTimings{10, 10, 10, 10, 10, 5});
    QEventLoop loop;
    QObject::connect(&capture, &THelpCapture::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    capture.Start();
    loop.exec();
    TVQMethodRegist::RegisterMethod<QString(QWidget*, const QList<QPair<QString, QString>>&)>(
        QStringLiteral("CaptureHelpPages"), [](QWidget*, const QList<QPair<QString, QString>>&) { return QString(); });
    const QList<QPair<QString, QString>> pages{{QStringLiteral("修改"), QStringLiteral("修改窗.HTML")}};
    EXPECT_EQ(capture.Pages(), pages);
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[0].first, QStringLiteral("修改窗")) << "the opened window's page, before it closes";
    EXPECT_EQ(written[1].first, QStringLiteral("采集窗"));
    EXPECT_EQ(written[1].second, pages);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(THelpCapture::NewHelpFiles(), QStringList{QStringLiteral("采集窗.HTML")}) << "for the step that opened this window";
    THelpCapture::ResetHelpFileList();
}

ORVIA_BOTH_BACKENDS(HelpCaptureTest);

} // namespace
