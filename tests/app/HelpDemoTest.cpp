// The help of the demo account set as its operators meet it, each logged in
// with his own rights on the data server's path: the purchasing operator reads
// his order window's help list and an item's help, walks the help centre's
// pages to the bill, reads a must-know document and marks a notice read; the
// administrator stops and starts a system from the product page; the help
// editor corrects a field's help text in the window's help editor, which the
// purchasing operator may not, and writes the sales order window's help, whose
// texts the seller then sees under the cursor and in the window's help list.
#include "tests/modules/ModuleFormsFixture.h"

#include "app/Registration.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/forms/HelpHints.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/TSubSysLabel.h"
#include "modules/help/switches/TSystemSwitchLine.h"
#include "modules/help/TVQHelpListForm.h"
#include "modules/help/TVQHelpMainForm.h"
#include "modules/help/TVQHelpPrdForm.h"
#include "modules/help/TVQHelpSystemForm.h"
#include "modules/help/TVqHelpObjectForm.h"
#include "modules/help/TVqHelpObjectPage.h"
#include "modules/help/editing/THelpLoginFm.h"
#include "modules/help/learning/LearningCentre.h"
#include "modules/help/editing/TTVQVQEditHelpMain.h"
#include "modules/help/mustknow/TInfo_TAS164Form.h"
#include "modules/help/mustknow/TYZYHForm.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "platform/ui/TitlePanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// Keeps the labels' order, so a whole section can be compared with one expected list, and a
// missing, extra or misplaced label fails the same check. The pointers are used unchecked and must
// not be null.
QStringList captions(const QList<THelpLabel*>& labels)
{
    QStringList out;
    for (const THelpLabel* l : labels) out << l->text();
    return out;
}

// Fixture of the four help tests. Each test logs in through the one data module `dm`, opens
// windows as that operator, drives their modal windows with onModal and then checks the stored
// result with count or text queries on the demo rows.
class HelpDemoTest : public ModuleFormsTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // asked for here. Otherwise the registration and the seeding would go on with a fixture that
    // was never set up.
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        seed::seedDemo(*db);
    }
    // May be called again within a test to change operators on the same `dm`; the test expects
    // Login to return 0. A failed ASSERT leaves only this helper, not the calling test.
    void logInAs(int loginId)
    {
        ASSERT_EQ(dm->Permission->Login(loginId, seededPassword(loginId)), 0);
        ASSERT_EQ(dm->LoginInfo.LoginID, loginId);
    }
    // The order window, made as the menu makes it: with the operator's rights on it.
    std::unique_ptr<modules::purchasing::TTBA001Form> orderWindow()
    {
        // The cast gives null when no window came back or it is of another class, so callers
        // assert the result before using it. The returned unique_ptr owns the window, and the end
        // of its scope destroys it.
        std::unique_ptr<modules::purchasing::TTBA001Form> form(qobject_cast<modules::purchasing::TTBA001Form*>(
            CreateObjectForm(&modules::purchasing::TTBA001Form::staticMetaObject, QStringLiteral("TBA001"), ShowHidden)));
        if (form) {
            // Sized before it is shown, so the window comes up at the same size in each run.
            form->resize(1000, 650);
            form->show();
        }
        return form;
    }
    // Runs `step` on the modal window of that class once it is up.
    template <class W>
    static void onModal(std::function<void(W&)> step)
    {
        // The zero timer fires only when an event loop runs, which is the nested loop of the modal
        // window opened next. So onModal must be called before the action that opens the window,
        // and the step must close it or that action never returns. If another window or none is
        // active, the step is silently left out; that is why tests keep flags such as `listed`.
        // Variables captured by reference must outlive the opening call.
        QTimer::singleShot(0, [step] {
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) step(*w);
        });
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_P(HelpDemoTest, TheBuyerReadsHisWindowsHelpTheCentresPagesAMustKnowDocumentAndANotice)
{
    // This one login holds for the whole test. The read marks checked further down are therefore
    // looked for under handler 2 and login 2.
    logInAs(seed::seeded::OperatorLoginId);
    auto order = orderWindow();
    ASSERT_TRUE(order);
    EXPECT_EQ(GetFormHelpKey(order.get()), QStringLiteral("TTBA001Form"));

    // The window's help list: its sections; the quantity's help opened from it.
    bool listed = false;
    QString fieldShown, fieldText;
    onModal<TVQHelpListForm>([&](TVQHelpListForm& list) {
        // Runs inside ShowFormHelpList below, not here. Without this flag a list that never opened
        // would pass over all checks in the step unnoticed.
        listed = true;
        EXPECT_EQ(list.ObjectNumber(), 2101);
        EXPECT_EQ(list.Headings(), (QStringList{"其它", "用途", "操作说明", "字段(名词)说明"}));
        // The dialog the window owns brings its fields along.
        EXPECT_EQ(captions(list.SectionLabels(QStringLiteral("字段(名词)说明"))), (QStringList{"数量", "单价", "订单状态"}));
        // The page's width takes the three side by side.
        const QList<THelpLabel*> fields = list.SectionLabels(QStringLiteral("字段(名词)说明"));
        EXPECT_EQ(fields.back()->y(), fields.front()->y());
        EXPECT_GT(fields.back()->x(), fields.front()->x());
        onModal<TVqHelpObjectForm>([&](TVqHelpObjectForm& help) {
            // With no current row the name stays empty and the comparison after the list has
            // closed fails, instead of a null item being read here.
            fieldShown = help.GridZD->currentItem() ? help.GridZD->currentItem()->text() : QString();
            fieldText = help.RichEditZD->toPlainText();
            help.BtnClose->click();
        });
        // The inner step is already queued when this click opens the help window. The first label
        // is 数量, as the captions checked above show, so that is the field expected in the help
        // window. The list can be closed on the next line only because the inner step closes the
        // help first.
        list.ItemClick(list.SectionLabels(QStringLiteral("字段(名词)说明")).front());
        list.BtnClose->click();
    });
    ShowFormHelpList(order.get());
    ASSERT_TRUE(listed);
    EXPECT_EQ(fieldShown, QStringLiteral("数量"));
    // The help window puts the name, a full-width colon, a line break and four spaces before the
    // stored text. The table itself holds only the sentence, as the help editor's test reads it.
    EXPECT_EQ(fieldText, QStringLiteral("数量：\n    订购商品的数量，按主计量单位。"));
    EXPECT_FALSE(HelpHintActive) << "no list is open";

    // The help centre: the product's page, its systems down to the bill, the bill's page.
    TVQHelpMainForm centre;
    centre.setDataModule(dm.get());
    centre.Initialize();
    centre.ShowTopic(htkHome, QString(), QString());
    TVQHelpPrdForm* home = centre.ProductPage();
    ASSERT_EQ(centre.CurrentPage(), home);
    TSubSysLabel* purchasing = nullptr;
    for (TSubSysLabel* box : home->Boxes())
        if (box->Name() == u"采购管理") purchasing = box;
    ASSERT_TRUE(purchasing);
    // A double click leaves the product page for the system's page, while Select, used in the
    // administrator's test, stays on the page and opens the detail panel.
    purchasing->DblClick();
    QCoreApplication::processEvents();
    ASSERT_EQ(centre.CurrentPage(), centre.SystemPage());
    // Down the contained systems to the order.
    for (int depth = 0; depth < 4 && centre.CurrentPage() == centre.SystemPage(); ++depth) {
        const QList<THelpLabel*> contained = centre.SystemPage()->ContainedLabels();
        THelpLabel* next = nullptr;
        // An exact 采购订单 wins wherever it stands; otherwise the first label containing 订 is
        // followed. With 订货管理, 采购订单, 订单查询 the first is taken, then replaced by the second, and the
        // third is passed over because `next` is set and it is no exact match.
        for (THelpLabel* l : contained)
            if (l->text() == u"采购订单" || (!next && l->text().contains(QStringLiteral("订")))) next = l;
        ASSERT_TRUE(next) << captions(contained).join(u',').toStdString();
        // Sends the label's own signal instead of a mouse press. The label is not touched
        // afterwards, and the next round asks the page for its labels afresh, since the page has
        // changed by then.
        emit next->clicked(next);
        QCoreApplication::processEvents();
    }
    TVqHelpObjectPage* bill = centre.ObjectPage(1);
    ASSERT_EQ(centre.CurrentPage(), bill);
    EXPECT_EQ(centre.CurrentObject(), QStringLiteral("2101"));
    // Only two fields here, against three in the window's list: 订单状态 belongs to the dialog the
    // window owns, not to the bill.
    EXPECT_EQ(captions(bill->SectionLabels(QStringLiteral("PanelZD"))), (QStringList{"数量", "单价"}));
    // The bill's must-know page: the notice to bills, marked read by him.
    onModal<TVqHelpObjectForm>([&](TVqHelpObjectForm& help) {
        EXPECT_EQ(help.PageControlHelp->currentIndex(), TVqHelpObjectForm::pgMustKnow);
        ASSERT_TRUE(help.GridYZYH->currentItem());
        EXPECT_EQ(help.GridYZYH->currentItem()->text(), QStringLiteral("采购订单录入"));
        EXPECT_TRUE(help.BtnKnow->isVisibleTo(&help));
        // Marking takes effect at once in the open window: the row gets the suffix (已阅) and the
        // button goes away, so the same entry cannot be marked again from here.
        help.BtnKnow->click();
        EXPECT_EQ(help.GridYZYH->currentItem()->text(), QStringLiteral("采购订单录入 (已阅)"));
        EXPECT_FALSE(help.BtnKnow->isVisibleTo(&help));
        help.BtnClose->click();
    });
    // front() on an empty list is undefined, so an empty section has to stop the test before the
    // click.
    ASSERT_FALSE(bill->SectionLabels(QStringLiteral("PanelYZYH")).isEmpty());
    bill->LabelClick(bill->SectionLabels(QStringLiteral("PanelYZYH")).front());
    // Exactly one row is expected, so both a lost mark and a mark written twice fail.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '2' AND InfoNo = 'YN02'")), 1);

    // The usage wizard: the guide with its picture read, then marked known.
    TYZYHForm wizard;
    wizard.setDataModule(dm.get());
    wizard.Refresh();
    EXPECT_EQ(wizard.Entries(), (QStringList{"1   系统与功能配置", "2   系统入门", "3   基础设置"}));
    bool read = false;
    onModal<TYZYH_ShowTextForm>([&](TYZYH_ShowTextForm& guide) {
        read = guide.WebBrowser->toPlainText().contains(QStringLiteral("先设置部门、员工和商品"));
        // The step presses no close button, so this click must also end the guide; otherwise
        // `more->click()` below would not return.
        guide.BtnKnow->click();
    });
    // The panel's object name ends in the entry's number, YZ02, the same number the query on
    // TAF339 looks for afterwards.
    auto* detail = wizard.findChild<QWidget*>(QStringLiteral("InfoPanel_YZ02"));
    ASSERT_TRUE(detail);
    QPushButton* more = nullptr;
    for (QPushButton* b : detail->findChildren<QPushButton*>())
        if (b->text() == u"详细>>") more = b;
    ASSERT_TRUE(more);
    more->click();
    EXPECT_TRUE(read);
    // The entry marked known drops out of the wizard, leaving two of three. qWaitFor keeps the
    // event loop running for up to five seconds, so a refresh that comes after the click has
    // returned is still seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.Entries().size() == 2; }, 5000));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE LoginID = 2 AND ProceedingType = 1 AND ProceedingNo = 'YZ02'")), 1);

    // The product's notice from the information bar, read and marked.
    bool noticed = false;
    onModal<TInfo_TAS164Form>([&](TInfo_TAS164Form& notice) {
        noticed = notice.GridNav->currentItem() && notice.GridNav->currentItem()->text() == u"系统入门";
        // Marks first, then closes: ShowUIInfo below returns only when this window is gone, and
        // the row in TAF346 is counted after that.
        notice.BtnKown->click();
        notice.BitBtn1->click();
    });
    EXPECT_TRUE(ShowUIInfo(QStringLiteral("YN01"), 2, QStringLiteral("YZ01")));
    EXPECT_TRUE(noticed) << "the super user's read mark is not his";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '2' AND InfoNo = 'YN01'")), 1);

    // The help menu's shortcut keys: the heading and the ten keys in words.
    QStringList keys;
    onModal<TVQQKeyHelpForm>([&](TVQQKeyHelpForm& w) {
        keys = w.Lines();
        w.BtnClose->click();
    });
    // A plain widget with the object name MainForm is enough for the help entry to run; no real
    // main window is built.
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    EXPECT_TRUE(RunHelpEntry(&main, QStringLiteral("ActQKey")));
    ASSERT_EQ(keys.size(), 11);
    EXPECT_EQ(keys.front(), QStringLiteral("系统快捷键说明"));
    EXPECT_EQ(keys.value(1), QStringLiteral("F2：新增单据"));
}

TEST_P(HelpDemoTest, TheAdministratorStopsAndStartsASystemFromTheProductPage)
{
    logInAs(seed::seeded::SuperUserLoginId);
    TVQHelpMainForm centre;
    centre.setDataModule(dm.get());
    centre.Initialize();
    centre.ShowTopic(htkHome, QString(), QString());
    TVQHelpPrdForm* home = centre.ProductPage();
    TSubSysLabel* purchasing = nullptr;
    for (TSubSysLabel* box : home->Boxes())
        if (box->Name() == u"采购管理") purchasing = box;
    ASSERT_TRUE(purchasing);
    // Selecting the box fills and shows the detail panel, whose stop label the loop below works
    // with.
    purchasing->Select();
    ASSERT_FALSE(home->PanelDetail->isHidden());
    const QString sysNo = purchasing->Code();
    // Queries the table afresh at each call, so the loop compares what was stored and not what the
    // page shows.
    const auto state = [&] { return count(QStringLiteral("SELECT StopUseState FROM TAF201 WHERE SysNo = '%1'").arg(sysNo)); };
    // The label names the action on offer, not the present state. In the first round the system is
    // in use, the label reads 停用 and the click leaves 0; in the second it reads 启用 and the click
    // leaves 1. The second round depends on the first having worked.
    for (const auto& [label, after] : {std::pair{"停用", 0}, std::pair{"启用", 1}}) {
        ASSERT_EQ(home->PanelStop->LabelStop->text(), QString::fromUtf8(label));
        // The answer to the confirmation must be in place before the click asks for it. The old
        // requests are cleared so that a failure message quotes a box of this round.
        boxes.answers = {IDOK};
        boxes.requests.clear();
        emit home->PanelStop->LabelStop->clicked(home->PanelStop->LabelStop);
        EXPECT_EQ(state(), after) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
        // The box on the page must follow the table without being reloaded.
        EXPECT_EQ(purchasing->InUse(), after == 1);
    }
}

TEST_P(HelpDemoTest, TheHelpEditorCorrectsAFieldsHelpWhichTheBuyerMayNot)
{
    // Must be the same code that `unlock` types into the login window.
    SetHelpEditingCode(QStringLiteral("4826"));
    // Returns what RunHelpEntry reports. The step that types the code is queued first because the
    // entry runs the login window modally.
    const auto unlock = [] {
        onModal<THelpLoginFm>([](THelpLoginFm& login) {
            QTest::keyClicks(login.HelpPassword, QStringLiteral("4826"));
            login.BtnOK->click();
        });
        QWidget main;
        main.setObjectName(QStringLiteral("MainForm"));
        return RunHelpEntry(&main, QStringLiteral("ActHelpLogin"));
    };
    // Types the new text of the quantity into the editor of the window's help; what the editor showed last.
    const auto correct = [this](modules::purchasing::TTBA001Form& window) {
        // Empty means that no message box came up, which the callers take as success; any text is
        // the refusal. The reference captured by the step stays valid because the button click at
        // the end of this lambda blocks until the editor is closed.
        QString said;
        onModal<TTVQVQEditHelpMain>([&](TTVQVQEditHelpMain& editor) {
            for (int i = 0; i < editor.TabControlDoc->count(); ++i)
                if (editor.TabControlDoc->tabText(i) == u"字段(名词)说明") editor.TabControlDoc->setCurrentIndex(i);
            ASSERT_GE(editor.gridResult->rowCount(), 1);
            EXPECT_EQ(editor.gridResult->item(0, 1)->text(), QStringLiteral("数量"));
            // The row must be current before anything else: the text box shows the current row's
            // text, and 修改字典 works on that row.
            editor.gridResult->setCurrentCell(0, 1);
            EXPECT_EQ(editor.ExpRichEdit->toPlainText(), QStringLiteral("订购商品的数量，按主计量单位。"));
            // "修改字典": the entry's window with its text typed over.
            onModal<TvqDialog>([](TvqDialog& entry) {
                auto* text = entry.findChild<QPlainTextEdit*>(QStringLiteral("FPhraseText"));
                ASSERT_TRUE(text);
                // Selecting all makes the insert replace the old text; without it the new sentence
                // would be added to the old one.
                text->selectAll();
                text->insertPlainText(QStringLiteral("订购商品的数量，按采购计量单位。"));
                entry.findChild<QPushButton*>(QStringLiteral("BitBtnOK"))->click();
            });
            // Cleared just before the change and read before BtnOK, so `said` holds only what the
            // change of the entry raised, not a message of the save.
            boxes.requests.clear();
            editor.BitBtn2->click();
            said = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            editor.BtnOK->click();
            editor.BitBtn14->click();
        });
        window.TitlePanel()->titleButton("EditHelpButton")->click();
        return said;
    };

    // The buyer knows the code, but the server keeps the help rows from him.
    logInAs(seed::seeded::OperatorLoginId);
    {
        // Unlocking succeeds for the buyer too, and his window even shows the edit button. The
        // refusal is expected only when he writes. The block destroys his window before the next
        // login.
        ASSERT_TRUE(unlock());
        auto order = orderWindow();
        ASSERT_TRUE(order);
        ASSERT_TRUE(order->TitlePanel()->ShowEditHelp);
        EXPECT_FALSE(correct(*order).isEmpty()) << "his write is refused";
    }
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseText FROM VAF301 WHERE FormsNo = 'TTBA001Form' AND HelpName = '数量'")),
              QStringLiteral("订购商品的数量，按主计量单位。"));

    // The data module is the same for both logins, so the editing mode the buyer switched on is
    // taken back by hand and the help editor has to unlock it himself.
    dm->HelpEditMode = false;
    logInAs(seed::seeded::HelpEditorLoginId);
    ASSERT_TRUE(unlock());
    auto order = orderWindow();
    ASSERT_TRUE(order);
    EXPECT_EQ(correct(*order), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseText FROM VAF301 WHERE FormsNo = 'TTBA001Form' AND HelpName = '数量'")),
              QStringLiteral("订购商品的数量，按采购计量单位。"));
    // A correction changes the text of an existing entry and must neither add nor drop rows of the
    // window.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBA001Form'")), 5) << "the window's rows stay as they were";
    SetHelpEditingCode(QString());
}


TEST_P(HelpDemoTest, TheHelpEditorWritesTheSalesOrdersHelpWhichTheSellerHoversOverAndOpens)
{
    SetHelpEditingCode(QStringLiteral("4826"));
    const auto salesOrders = [] {
        std::unique_ptr<modules::sales::TTBB001FormEx> form(qobject_cast<modules::sales::TTBB001FormEx*>(
            CreateObjectForm(&modules::sales::TTBB001FormEx::staticMetaObject, QStringLiteral("TBB001"), ShowHidden)));
        if (form) {
            form->resize(1000, 650);
            form->show();
        }
        return form;
    };
    // Leaves the current tab as it is when no tab has that name; the row checks that follow then
    // fail.
    const auto selectTab = [](TTVQVQEditHelpMain& editor, const QString& cls) {
        for (int i = 0; i < editor.TabControlDoc->count(); ++i)
            if (editor.TabControlDoc->tabText(i) == cls) editor.TabControlDoc->setCurrentIndex(i);
    };
    // Column 1 holds the name. The chosen row stays current for `newText`, so this has to come
    // first, and false means that the name is not on the present tab.
    const auto selectRow = [](TTVQVQEditHelpMain& editor, const QString& name) {
        for (int i = 0; i < editor.gridResult->rowCount(); ++i)
            if (editor.gridResult->item(i, 1)->text() == name) {
                editor.gridResult->setCurrentCell(i, 1);
                return true;
            }
        return false;
    };
    // "新增字典" on the chosen row: the entry's window with its text typed.
    const auto newText = [](TTVQVQEditHelpMain& editor, const QString& text) {
        onModal<TvqDialog>([text](TvqDialog& entry) {
            auto* box = entry.findChild<QPlainTextEdit*>(QStringLiteral("FPhraseText"));
            ASSERT_TRUE(box);
            // Nothing is selected first, unlike in the correction above, because the entry is new
            // and its box is expected to be empty.
            box->insertPlainText(text);
            entry.findChild<QPushButton*>(QStringLiteral("BitBtnOK"))->click();
        });
        editor.BitBtn3->click();
    };
    // Both texts are compared again after the save, in the table, the hint and the help window, so
    // they are kept in one place.
    const QString stateText = QStringLiteral("订单在审批中的位置：未提交、审批中、已审批。");
    const QString approveText = QStringLiteral("审核后的订单才能出货，可以取消审核。");

    // The help editor: Ctrl+Alt+H, the window's edit-help button, what the window
    // shows proposed, two texts written, the rest cleared, saved.
    logInAs(seed::seeded::HelpEditorLoginId);
    onModal<THelpLoginFm>([](THelpLoginFm& login) {
        QTest::keyClicks(login.HelpPassword, QStringLiteral("4826"));
        login.BtnOK->click();
    });
    QWidget main;
    main.setObjectName(QStringLiteral("MainForm"));
    ASSERT_TRUE(RunHelpEntry(&main, QStringLiteral("ActHelpLogin")));
    {
        auto orders = salesOrders();
        ASSERT_TRUE(orders) << "the help editor may look at the window";
        bool edited = false;
        QString said;
        onModal<TTVQVQEditHelpMain>([&](TTVQVQEditHelpMain& editor) {
            edited = true;
            EXPECT_EQ(editor.HelpKey(), QStringLiteral("TTBB001FormEx"));
            // Must come first: it fetches the names found on the window, and the rows chosen below
            // are among them.
            editor.BitBtn6->click(); // 取界面帮助
            selectTab(editor, QStringLiteral("字段(名词)说明"));
            ASSERT_TRUE(selectRow(editor, QStringLiteral("审批状态")));
            newText(editor, stateText);
            selectTab(editor, QStringLiteral("操作"));
            ASSERT_TRUE(selectRow(editor, QStringLiteral("审核")));
            newText(editor, approveText);
            // Only after both texts are written, since it drops the rows that have none. One row
            // is left on the field tab and, by the count after the save, one on the operations
            // tab, two in all.
            editor.BitBtn5->click(); // 清除无关联帮助
            selectTab(editor, QStringLiteral("字段(名词)说明"));
            EXPECT_EQ(editor.gridResult->rowCount(), 1);
            // Saved with each row as FormsName, which the count below filters by.
            editor.FormName->setText(QStringLiteral("销售订单"));
            // Cleared just before the save, so `said` tells of the save alone and not of the steps
            // before it.
            boxes.requests.clear();
            editor.BtnOK->click();
            said = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
            editor.BitBtn14->click();
        });
        orders->TitlePanel()->titleButton("EditHelpButton")->click();
        ASSERT_TRUE(edited);
        EXPECT_EQ(said, QString()) << "his save goes through";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF301 WHERE FormsNo = 'TTBB001FormEx' AND FormsName = '销售订单'")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseText FROM VAF301 WHERE FormsNo = 'TTBB001FormEx' AND HelpName = '审批状态'")), stateText);
    // Switched off before the seller logs in on the same data module; his window is then expected
    // to have no edit button.
    dm->HelpEditMode = false;
    SetHelpEditingCode(QString());

    // The seller opens the window: while its help list is up the approval
    // state's label shows its text under the cursor, and the list opens the field's help.
    logInAs(seed::seeded::SalesOperatorLoginId);
    auto orders = salesOrders();
    ASSERT_TRUE(orders);
    EXPECT_FALSE(orders->TitlePanel()->ShowEditHelp);
    QLabel* state = nullptr;
    // Only a visible label counts, since the hint is looked up by screen position. HelpHintName
    // turns the caption into the name the help is stored under.
    for (QLabel* l : orders->findChildren<QLabel*>())
        if (l->isVisible() && HelpHintName(l->text()) == u"审批状态") state = l;
    ASSERT_TRUE(state);
    const QPoint over = state->mapToGlobal(state->rect().center());
    // The same call with the same arguments is made again inside the list's step below and must
    // then give the text, so the open list is the only difference.
    EXPECT_EQ(GetHelpHintAtPoint(orders.get(), orders.get(), over, true, *dm), QString()) << "no hints without the help list";
    bool listed = false;
    QString hint, fieldText;
    QStringList headings, operations;
    onModal<TVQHelpListForm>([&](TVQHelpListForm& list) {
        listed = true;
        headings = list.Headings();
        operations = captions(list.SectionLabels(QStringLiteral("操作说明")));
        hint = GetHelpHintAtPoint(orders.get(), orders.get(), over, true, *dm);
        onModal<TVqHelpObjectForm>([&](TVqHelpObjectForm& help) {
            fieldText = help.RichEditZD->toPlainText();
            help.BtnClose->click();
        });
        const QList<THelpLabel*> fields = list.SectionLabels(QStringLiteral("字段(名词)说明"));
        if (!fields.isEmpty()) list.ItemClick(fields.front());
        list.BtnClose->click();
    });
    ShowFormHelpList(orders.get());
    ASSERT_TRUE(listed);
    // Only sections with texts appear: two here, where the purchasing window has four. The
    // editor's tab 操作 is shown under the heading 操作说明.
    EXPECT_EQ(headings, (QStringList{"操作说明", "字段(名词)说明"}));
    EXPECT_TRUE(operations.contains(QStringLiteral("审核"))) << operations.join(u',').toStdString();
    // The hint joins name and text with a plain colon and a carriage return, while the help window
    // uses a full-width colon, a line break and four spaces.
    EXPECT_EQ(hint, QStringLiteral("审批状态:\r") + stateText);
    EXPECT_EQ(fieldText, QStringLiteral("审批状态：\n    ") + stateText);
    EXPECT_FALSE(HelpHintActive);
}

} // namespace

// TEST_P only defines a pattern; without an instantiation none of the four tests would run.
ORVIA_BOTH_BACKENDS(HelpDemoTest);
