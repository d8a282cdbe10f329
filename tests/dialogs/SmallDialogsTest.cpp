/*
 * Exercises three small dialogs without showing them: one asks for a new folder name, one picks a
 * save path and can create folders, one displays an explanation. Each test sets input through the
 * widgets or setters and reads back the text, path, colour or dialog result. Message boxes are
 * answered from a queued list, and folders are made on disk inside temporary directories that go
 * away with the test.
 */
#include "framework/dialogs/SmallDialogs.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace orvia;

TEST(NewFolderForm, RefusesWhatIsNoNewPlainFolderName)
{
    QTemporaryDir parent;
    // The name 已有 is refused further down only because this folder exists on disk.
    ASSERT_TRUE(QDir(parent.path()).mkdir(QStringLiteral("已有")));
    TNewFolderForm form;
    form.ParentPath = parent.path() + QLatin1Char('/');
    const struct {
        const char* name;
        bool refused;
    } cases[] = {{"", true}, {"   ", true}, {"已有", true}, {"a/b", true}, {"..", true}, {".", true},
                 {"a\\b", true}, {"新文件夹", false}, {"  报表  ", false}};
    for (const auto& c : cases) {
        form.edtNewFileName()->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(!form.Refusal().isEmpty(), c.refused) << c.name;
    }
    // The loop's last case left "  报表  " in the edit, so this shows the surrounding blanks
    // trimmed; a case added after it would change the expected name.
    EXPECT_EQ(form.FolderName(), QStringLiteral("报表"));

    // A refusal asks again (OK) or gives up (Cancel); a good name closes with OK.
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    // One answer is used per refusal, in order: OK for the taken name, then Cancel for the empty
    // one.
    answers.answers = {IDOK, IDCANCEL};
    form.edtNewFileName()->setText(QStringLiteral("已有"));
    form.BitBtn2Click();
    ASSERT_EQ(answers.requests.size(), 1);
    EXPECT_EQ(answers.requests[0].text, QStringLiteral("已存在同名文件夹"));
    EXPECT_EQ(answers.requests[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(form.result(), 0) << "asked again";
    form.edtNewFileName()->setText(QString());
    form.BitBtn2Click();
    EXPECT_EQ(answers.requests[1].text, QStringLiteral("文件夹名称不能为空"));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.edtNewFileName()->setText(QStringLiteral("新文件夹"));
    form.BitBtn2Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(SelectSavePath, CreatesAndSelectsTheFolderOrReportsTheFailure)
{
    QTemporaryDir root;
    TSelectSavePathFrm form;
    form.SetPath(root.path());
    ASSERT_EQ(form.SelectedPath(), QDir::cleanPath(root.path()) + QLatin1Char('/'));
    const QString made = form.CreateFolder(QStringLiteral("导出/二月"));
    EXPECT_TRUE(QDir(root.path() + QStringLiteral("/导出/二月")).exists());
    EXPECT_EQ(made, QDir::cleanPath(root.path()) + QStringLiteral("/导出/二月/"));

    // Under a plain file no folder can be made.
    QFile file(root.path() + QStringLiteral("/plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Sets the base back to the root, so that plain.txt/x leads through the file just written.
    form.SetPath(root.path());
    EXPECT_THROW(form.CreateFolder(QStringLiteral("plain.txt/x")), Exception);
}

TEST(ExpDialog, ShowsTheTextOrSaysThereIsNone)
{
    TvqExpDialog dialog;
    dialog.SetExplanation(QStringLiteral("采购入库"), QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("采购入库"));
    EXPECT_EQ(dialog.MemoExp()->toPlainText(), QStringLiteral("未设置说明信息"));
    EXPECT_EQ(dialog.MemoExp()->palette().color(QPalette::Text), QColor(128, 128, 128));
    // The same dialog is reused to show that the grey of the placeholder does not stick to a real
    // text.
    dialog.SetExplanation(QStringLiteral("采购入库"), QStringLiteral("审核后入库。"));
    EXPECT_EQ(dialog.MemoExp()->toPlainText(), QStringLiteral("审核后入库。"));
    EXPECT_EQ(dialog.MemoExp()->palette().color(QPalette::Text), QColor(Qt::black));
}
