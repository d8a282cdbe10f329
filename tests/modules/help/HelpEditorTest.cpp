// The help editor as a user reaches it: Ctrl+Alt+H's code, the window's
// edit-help button, "取界面帮助", a dictionary text linked, a drag, "保存",
// and the exchange file written and read back.

#include "HelpFixture.h"

#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/help/HelpModule.h"
#include "modules/help/editing/THelpLoginFm.h"
#include "modules/help/editing/TPhraseFrm.h"
#include "modules/help/editing/TTVQVQEditHelpMain.h"
#include "modules/help/editing/TVQHelpPhraseFm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TitlePanel.h"
#include "tests/support/LogIn.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// Adds to HelpTest a window with labels, a check box and buttons to harvest, and keeps message
// boxes as a list the tests can read. SetUp logs operator 3 in on the connection the base class
// had logged in as 1.
class HelpEditorTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested here before dm is used.
        if (IsSkipped() || HasFatalFailure()) return;
        addOperator(*db, 3, seededPassword(2));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, 4510, 203)"));
        ASSERT_EQ(logIn(dm->DBConn, 3, seededPassword(2)), 0);
        orvia::modules::help::registerHelpModule();
        SetHelpEditingCode(QStringLiteral("4826"));
        mainWindow.setObjectName(QStringLiteral("MainForm"));
        window = new TvqRootForm(&mainWindow);
        window->setWindowTitle(QStringLiteral("订单窗体"));
        // The base fixture files bill K901 under 901, and the saved form link is looked up by the
        // same number.
        window->ObjectNo = 901;
        window->setDataModule(dm.get());
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(window->TitlePanel());
        window->TitlePanel()->show();
        // One caption ends in a full-width colon, one in an ASCII colon and one in none, so the
        // harvested names show that both kinds are dropped.
        for (const char* caption : {"数量：", "交货日期:", "备注"}) layout->addWidget(new QLabel(QString::fromUtf8(caption), window));
        layout->addWidget(new QCheckBox(QStringLiteral("含税"), window));
        for (const char* caption : {"确定", "取消", "打印"}) layout->addWidget(new QPushButton(QString::fromUtf8(caption), window));
        mainWindow.resize(700, 500);
        window->resize(600, 400);
        mainWindow.show();
        window->show();
    }
    void TearDown() override
    {
        // The code is set outside the fixture object, so it is cleared here rather than left for
        // the next test.
        SetHelpEditingCode(QString());
        HelpTest::TearDown();
    }
    // Runs `step` on the modal window of that class when it is up.
    template <class W>
    void onModal(std::function<void(W&)> step)
    {
        // The timer fires once an event loop runs, which is the modal window's own, so onModal
        // must come before the call that opens the window. The step is copied because onModal has
        // returned by then. If another class is on top the step is skipped silently, hence the
        // flags that callers set and check.
        QTimer::singleShot(0, [step] {
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) step(*w);
        });
    }
    // Joins the number and name columns, so one comparison covers both order and numbering: "1"
    // and "确定" give "1确定". Both cells of a row must exist, as item() returns null for an unset
    // one.
    QStringList shownRows(TTVQVQEditHelpMain& editor)
    {
        QStringList out;
        for (int i = 0; i < editor.gridResult->rowCount(); ++i)
            out << editor.gridResult->item(i, 0)->text() + editor.gridResult->item(i, 1)->text();
        return out;
    }
    // A class without a tab leaves the current tab as it is, and the row check that follows then
    // fails.
    void selectTab(TTVQVQEditHelpMain& editor, const QString& cls)
    {
        for (int i = 0; i < editor.TabControlDoc->count(); ++i)
            if (editor.TabControlDoc->tabText(i) == cls) editor.TabControlDoc->setCurrentIndex(i);
    }

    QWidget mainWindow;
    TvqRootForm* window = nullptr;
    // Must stay declared before presenting, which holds its address: members are destroyed in
    // reverse order.
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting{&boxes};
};

// Three stages build on each other: unlocking shows the button, the first editing session saves
// eight rows, and the second works on those rows without pressing the editor's BtnOK. Each modal
// step is queued before the call that opens its window.
TEST_P(HelpEditorTest, CtrlAltHUnlocksTheEditHelpButtonAndTheEditorHarvestsLinksOrdersAndSavesTheWindowsHelp)
{
    EXPECT_FALSE(window->GetShowEditHelp());
    // A wrong code, then the right one with blanks around it (Enter presses "登录").
    onModal<THelpLoginFm>([this](THelpLoginFm& unlock) {
        // The window has to stay open after the wrong code, since the same step goes on to clear
        // the field and type again.
        QTest::keyClicks(unlock.HelpPassword, QStringLiteral("1234"));
        unlock.BtnOK->click();
        unlock.HelpPassword->clear();
        QTest::keyClicks(unlock.HelpPassword, QStringLiteral(" 4826 "));
        QTest::keyClick(unlock.HelpPassword, Qt::Key_Return);
    });
    EXPECT_TRUE(RunHelpEntry(&mainWindow, QStringLiteral("ActHelpLogin")));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.front().text, QStringLiteral("密码不正确！"));
    EXPECT_TRUE(dm->HelpEditMode);
    EXPECT_TRUE(window->TitlePanel()->ShowEditHelp);

    // A dictionary text of the field's name, chosen by "匹配字典".
    direct(QStringLiteral("INSERT INTO TAF302 (PhraseNo, PhraseName, PhraseText) VALUES ('D1', '数量', '订货的数量')"));
    // Proves that the step ran at all. An ASSERT inside the lambda leaves only the lambda, not the
    // test.
    bool edited = false;
    onModal<TTVQVQEditHelpMain>([&](TTVQVQEditHelpMain& editor) {
        edited = true;
        EXPECT_EQ(editor.Caption(), QStringLiteral("订单窗体_帮助编辑窗"));
        EXPECT_EQ(editor.HelpKey(), QStringLiteral("订单窗体"));
        EXPECT_EQ(editor.TabControlDoc->count(), 0) << "nothing saved yet: no tabs";
        editor.BitBtn6->click(); // 取界面帮助
        editor.BitBtn6->click(); // twice adds nothing
        ASSERT_EQ(editor.TabControlDoc->count(), 4);
        EXPECT_EQ(editor.TabControlDoc->tabText(0), QStringLiteral("对象用途"));
        selectTab(editor, QStringLiteral("操作"));
        EXPECT_EQ(shownRows(editor), (QStringList{"1确定", "2取消", "3打印"}));
        // The third row dragged onto the first.
        editor.gridResult->setCurrentCell(2, 1);
        // DropRow counts from 0 while the shown numbers start at 1 and follow the position: row 2
        // moves to 0, the other two shift down, and all three are numbered afresh.
        editor.DropRow(2, 0);
        EXPECT_EQ(shownRows(editor), (QStringList{"1打印", "2确定", "3取消"}));
        selectTab(editor, QStringLiteral("字段(名词)说明"));
        EXPECT_EQ(shownRows(editor), (QStringList{"1数量", "2交货日期", "3备注", "4含税"}));
        boxes.requests.clear();
        // Links rows to dictionary texts by name. Only 数量 has a text so far, and the names without
        // one must not raise a message.
        editor.MatchBtn->click();
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
        editor.gridResult->setCurrentCell(0, 1);
        EXPECT_EQ(editor.ExpRichEdit->toPlainText(), QStringLiteral("订货的数量"));
        EXPECT_TRUE(editor.BitBtn2->isEnabled());
        // "新增字典" for the second field: the edit window typed into.
        editor.gridResult->setCurrentCell(1, 1);
        // Queued from within the editor's step and run by the entry window's loop when BitBtn3
        // opens it, so the active modal window is then the entry window and not the editor.
        onModal<TvqDialog>([](TvqDialog& entry) {
            auto* text = entry.findChild<QPlainTextEdit*>(QStringLiteral("FPhraseText"));
            ASSERT_TRUE(text);
            text->insertPlainText(QStringLiteral("货物交到客户手中的日期")); // as an input method types it
            entry.findChild<QPushButton*>(QStringLiteral("BitBtnOK"))->click();
        });
        editor.BitBtn3->click();
        EXPECT_EQ(editor.ExpRichEdit->toPlainText(), QStringLiteral("货物交到客户手中的日期"));
        // Changes only the display name: the rows are saved with FormsName 采购订单, while FormsNo
        // stays the window's title.
        editor.FormName->setText(QStringLiteral("采购订单"));
        saveScreenshot(&editor, QStringLiteral("help-editor"));
        editor.BtnOK->click();
        // Comes last in both sessions, because the click that opened the editor returns only when
        // the modal window has closed.
        editor.BitBtn14->click();
    });
    window->TitlePanel()->titleButton("EditHelpButton")->click();
    ASSERT_TRUE(edited);
    // Three operations and four fields make seven of the rows; the eighth belongs to another
    // class.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = '订单窗体' AND FormsName = '采购订单'")).toInt(), 8);
    // The dragged order is what gets stored: 打印 was harvested third and is saved first.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HelpName FROM TAF301 WHERE FormsNo = '订单窗体' AND Cls = '操作' AND ListSn = 1")).toString(),
              QStringLiteral("打印"));
    // Reading the text by the field's name shows that the new dictionary entry was both stored and
    // linked to its row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseText FROM VAF301 WHERE FormsNo = '订单窗体' AND HelpName = '交货日期'")).toString(),
              QStringLiteral("货物交到客户手中的日期"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF335 WHERE FormsProgramNo = '订单窗体' AND ObjectNo = 901")).toInt(), 1);

    // The editor stays with its window: opened again it shows the saved rows.
    bool reopened = false;
    onModal<TTVQVQEditHelpMain>([&](TTVQVQEditHelpMain& editor) {
        reopened = true;
        selectTab(editor, QStringLiteral("字段(名词)说明"));
        EXPECT_EQ(editor.gridResult->rowCount(), 4);
        // The field chooser: one field taken off the list goes back among the offered ones.
        QString chooserCaption;
        // Starts at -1 so that a chooser that never opened can't pass for one that offered
        // nothing.
        int offered = -1;
        // Capturing by reference works here because BtnSelClick does not return before the chooser
        // has closed, while these locals still exist.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<TPhraseFrm*>(QApplication::activeModalWidget());
            if (!chooser) return;
            chooserCaption = chooser->Caption();
            EXPECT_EQ(chooser->DBGridEh1->count(), 0) << "everything offered is chosen";
            // Index 2 is the third field, 备注. The rows left keep their numbers, 1, 2 and 4, unlike
            // after a drag.
            chooser->DBGridEh2->setCurrentRow(2);
            chooser->RemoveCurrent();
            offered = chooser->DBGridEh1->count();
            chooser->BtnOK->click();
        });
        EXPECT_TRUE(editor.BtnSelClick());
        EXPECT_EQ(chooserCaption, QStringLiteral("字段选择窗"));
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(shownRows(editor), (QStringList{"1数量", "2交货日期", "4含税"}));
        // The exchange file of two fields, written and read back.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("help.sql"));
        // These three hooks answer in place of the dialogs. Only rows linked to a text are
        // exported: 数量 and 交货日期, but not 含税.
        editor.ChooseExportRows = [](const QList<HelpEditRow*>& rows) {
            QStringList ids;
            for (const HelpEditRow* r : rows)
                if (!r->helpPhraseNo.isEmpty()) ids << QString::number(r->id);
            return ids;
        };
        editor.ChooseExportFile = [&](const QString& proposed) {
            EXPECT_TRUE(proposed.startsWith(QStringLiteral("订单窗体字段(名词)说明"))) << proposed.toStdString();
            return file;
        };
        editor.ChooseImportFile = [&] { return file; };
        boxes.requests.clear();
        editor.BtnEx->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("导出成功!"));
        editor.BtnImPort->click();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("导入成功！"));
        // A file the disk cannot take is no success.
        if (QFile::exists(QStringLiteral("/dev/full"))) {
            // On Linux this device opens normally and fails on writing for lack of space, so the
            // export has to notice errors after the open as well.
            EXPECT_FALSE(editor.ExportTo(QStringLiteral("/dev/full"), editor.ChooseExportRows(editor.Rows().RowsOf(editor.CurrentClass()))));
            EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("导出失败"))) << boxes.requests.last().text.toStdString();
        }
        // The chooser had left three rows; after the import there are four again, so the removal
        // in the grid does not outlast it.
        EXPECT_EQ(editor.gridResult->rowCount(), 4);
        editor.BitBtn14->click();
    });
    window->TitlePanel()->titleButton("EditHelpButton")->click();
    EXPECT_TRUE(reopened);
    // Eight rows and two texts, as after the first session: neither the unsaved removal nor the
    // import of known fields changed the counts.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = '订单窗体'")).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF302")).toInt(), 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(HelpEditorTest);
