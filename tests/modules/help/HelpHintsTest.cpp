// The hover help of a window: the key its help is kept under, the name a
// control shows, the text read once and kept (an empty text too, a missing
// one asked again), and where the pop-up opens.

#include "HelpFixture.h"
#include "modules/help/TVqHelpObjectForm.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "modules/help/HelpModule.h"
#include <QApplication>
#include <QPushButton>
#include <QLineEdit>
#include "platform/ui/TitlePanel.h"
#include "modules/help/TVQHelpListForm.h"
#include "modules/help/THelpMode.h"

#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/dialogs/TDialogFilterColumnEx.h"
#include "framework/forms/HelpHints.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "modules/help/THelpHintPopup.h"
#include "modules/help/online/OnlineContent.h"
#include "modules/help/online/TVQHelpVideoForm.h"
#include "framework/data/transport/HelpHost.h"
#include "platform/ui/grid/GridLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace orvia;
using namespace orvia::testing;

namespace {

// One ASCII colon and one full-width colon are removed wherever they first stand, and outer blanks
// go too. "a:b：c:" loses its first ":" and its only "：", leaving "abc:". In " 交货日期 ： " the blank
// before the colon must go as well, so trimming has to follow the removal. A caption of just a
// colon gives an empty name.
TEST(HelpHintNames, TheFirstColonOfEachKindGoes)
{
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {{"数量：", "数量"}, {"数量:", "数量"}, {" 交货日期 ： ", "交货日期"}, {"比例::", "比例:"}, {"备注：：", "备注："},
                 {"a:b：c:", "abc:"}, {"：", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(HelpHintName(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name)) << c.caption;
}

// The pop-up normally opens 17 right of and 16 below the cursor. At x 900 it would end at 1117,
// past the screen's 1000, so it is set 17 from the right edge, at 783. At y 750 it would end at
// 866, past 800, so it goes above the cursor, at 750 - 100 = 650, and the flag says so. The last
// case needs both corrections.
TEST(HelpHintPlace, ThePopUpNeverLeavesTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(200, 100);
    const struct {
        QPoint cursor;
        QPoint at;
        bool above;
    } cases[] = {{{100, 100}, {117, 116}, false},
                 {{900, 100}, {1000 - 200 - 17, 116}, false},
                 {{100, 750}, {117, 650}, true},
                 {{950, 790}, {783, 690}, true}};
    for (const auto& c : cases) {
        bool above = false;
        EXPECT_EQ(PlaceHelpHint(c.cursor, size, screen, &above), c.at) << c.cursor.x() << "," << c.cursor.y();
        EXPECT_EQ(above, c.above);
    }
}

// Adds nothing to HelpTest but gives these tests a suite name of their own, which the
// instantiation at the end needs.
class HelpHintsTest : public HelpTest {};

// A plain TvqRootForm is known by its title, a derived class by its class name. An owned dialog
// puts its owner's key and a dot before its title. TDialogFilterColumnEx ends the walk: its own
// key leaves the report out, and a window it owns starts from it. No form gives an empty key.
TEST_P(HelpHintsTest, AWindowKeysByItsClassAndADialogByItsOwnerUnlessItEndsTheWalk)
{
    TvqRootForm plain;
    plain.setWindowTitle(QStringLiteral("自定义窗"));
    // Owners are declared before the windows they own, so the owned ones are destroyed first. In
    // the other order Qt's parent would delete a child that lives on the stack.
    TvqReportFormExtend report;
    TvqRootForm dialog(&report);
    dialog.setWindowTitle(QStringLiteral("订货对话框"));
    TMemoryGridLayoutStore store;
    TDialogFilterColumnEx columns(store, nullptr, &report);
    TvqRootForm ofColumns(&columns);
    ofColumns.setWindowTitle(QStringLiteral("子窗"));
    const struct {
        const QWidget* form;
        const char* key;
    } cases[] = {{nullptr, ""},
                 {&plain, "自定义窗"},
                 {&report, "TvqReportFormExtend"},
                 {&dialog, "TvqReportFormExtend.订货对话框"},
                 {&columns, "TDialogFilterColumnEx"},
                 {&ofColumns, "TDialogFilterColumnEx.子窗"}};
    for (const auto& c : cases) EXPECT_EQ(GetFormHelpKey(c.form), QString::fromUtf8(c.key)) << c.key;
}

// Counts database reads to tell the three cases apart: a text found, an empty text found, and no
// row at all.
TEST_P(HelpHintsTest, AHoveredCaptionShowsItsTextReadOnceAndAMissingOneIsAskedAgain)
{
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H1"), QStringLiteral("订货的数量"));
    // The row exists but its text is empty, which must count as an answer and be kept.
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("字段(名词)说明"), QStringLiteral("单价"), QStringLiteral("H2"), QString());
    TvqRootForm window;
    window.setWindowTitle(QStringLiteral("订单窗体"));
    auto* layout = new QVBoxLayout(&window);
    auto* quantity = new QLabel(QStringLiteral("数量："), &window);
    auto* price = new QCheckBox(QStringLiteral("单价"), &window);
    auto* none = new QLabel(QStringLiteral("备注:"), &window);
    for (QWidget* w : {static_cast<QWidget*>(quantity), static_cast<QWidget*>(price), static_cast<QWidget*>(none)}) layout->addWidget(w);
    window.resize(300, 200);
    window.show();
    // Asks at the centre of the control, so the window has to be shown and laid out before the
    // first call.
    const auto hover = [&](QWidget* w) {
        const QPoint at = w->mapToGlobal(w->rect().center());
        return GetHelpHintAtPoint(&window, &window, at, true, *dm);
    };

    EXPECT_EQ(hover(quantity), QString()) << "hints are off";
    HelpHintActive = true;
    // The hint is the name with a colon put back, then a carriage return and the text. The pop-up
    // further down shows a line feed in that place.
    EXPECT_EQ(hover(quantity), QStringLiteral("数量:\r订货的数量"));
    // Taken after the first hover, so the counts below are measured from a point where 数量 is
    // already kept.
    const int reads = dm->HelpHints.DatabaseReads();
    EXPECT_EQ(hover(quantity), QStringLiteral("数量:\r订货的数量"));
    EXPECT_EQ(hover(price), QString());
    EXPECT_EQ(hover(price), QString());
    // The repeated 数量 costs nothing and the two hovers over 单价 cost one read together.
    EXPECT_EQ(dm->HelpHints.DatabaseReads(), reads + 1) << "a text read once, an empty one too";
    EXPECT_EQ(hover(none), QString());
    EXPECT_EQ(hover(none), QString());
    // Both hovers over 备注 read again, which makes one plus two.
    EXPECT_EQ(dm->HelpHints.DatabaseReads(), reads + 3) << "a name without help is asked again";
    // Help written meanwhile shows on the next hover.
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("字段(名词)说明"), QStringLiteral("备注"), QStringLiteral("H3"), QStringLiteral("随便写"));
    // Works without clearing anything, because the earlier misses were not kept.
    EXPECT_EQ(hover(none), QStringLiteral("备注:\r随便写"));
    // The pop-up beside the cursor, gone over a name without help.
    orvia::help::THelpHintWatcher watcher;
    // The point is passed in, so the real cursor need not move.
    watcher.Check(quantity->mapToGlobal(quantity->rect().center()));
    EXPECT_TRUE(watcher.Popup().isVisible());
    EXPECT_EQ(watcher.Popup().Text(), QStringLiteral("数量:\n订货的数量"));
    watcher.Check(price->mapToGlobal(price->rect().center()));
    EXPECT_FALSE(watcher.Popup().isVisible());
    // The flag outlives the test, and others expect hints to start switched off.
    HelpHintActive = false;
}

// Goes through help mode three times: entered by ShowHelpByKind and left by the list's button,
// entered again directly, and at last ended by closing the window itself.
TEST_P(HelpHintsTest, HelpModeKeepsTheWindowOutOfUseWhileItsListIsOpenAndGivesItBackAsItWas)
{
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H1"), QStringLiteral("订货的数量"));
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("MainForm"));
    auto* beside = new QPushButton(QStringLiteral("别的"), &mainWindow);
    auto* page = new QWidget(&mainWindow);
    auto* window = new TvqRootForm(page);
    window->setWindowTitle(QStringLiteral("订单窗体"));
    window->setDataModule(dm.get());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(window->TitlePanel());
    window->TitlePanel()->show();
    auto* quantity = new QLabel(QStringLiteral("数量："), window);
    auto* box = new QWidget(window);
    auto* edit = new QLineEdit(box);
    auto* save = new QPushButton(QStringLiteral("保存"), box);
    auto* off = new QPushButton(QStringLiteral("审核"), box);
    // Disabled before help mode starts, so the test can tell restoring the earlier state from
    // simply enabling everything.
    off->setEnabled(false);
    auto* inner = new QVBoxLayout(box);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(save), static_cast<QWidget*>(off)}) inner->addWidget(w);
    layout->addWidget(quantity);
    layout->addWidget(box);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(window);
    auto* mainLayout = new QVBoxLayout(&mainWindow);
    mainLayout->addWidget(beside);
    mainLayout->addWidget(page);
    mainWindow.resize(500, 400);
    mainWindow.show();

    orvia::modules::help::registerHelpModule();
    // Of gives the same object for the same window, so the OnEnd set here is called for the mode
    // that ShowHelpByKind switches on.
    orvia::help::THelpMode& mode = orvia::help::THelpMode::Of(*window);
    EXPECT_EQ(&orvia::help::THelpMode::Of(*window), &mode) << "one mode per window";
    bool ended = false;
    mode.OnEnd = [&ended] { ended = true; };
    // Returns while the list is still open, as it is not modal, so the checks can follow directly
    // without a queued step.
    ShowHelpByKind(window, 3);
    ASSERT_TRUE(mode.IsOn());
    ASSERT_TRUE(mode.List());
    EXPECT_TRUE(mode.List()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the list stays beside the window";
    EXPECT_EQ(mode.List()->Caption(), QStringLiteral("订单窗体 帮助"));
    EXPECT_EQ(mode.List()->SectionLabels(QStringLiteral("字段(名词)说明")).size(), 1);
    for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(save), static_cast<QWidget*>(off)}) EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(quantity->isEnabled());
    // In Qt a disabled parent disables its children too. With the box still enabled, the edit and
    // the buttons must have been disabled one by one.
    EXPECT_TRUE(box->isEnabled()) << "a panel only holds others";
    EXPECT_TRUE(window->TitlePanel()->isEnabled());
    EXPECT_TRUE(beside->isEnabled()) << "the main window's own controls stay";
    // Its names show their help meanwhile.
    EXPECT_EQ(GetHelpHintAtPoint(window, window, quantity->mapToGlobal(quantity->rect().center()), true, *dm),
              QStringLiteral("数量:\r订货的数量"));

    mode.List()->BtnClose->click();
    EXPECT_FALSE(mode.IsOn());
    EXPECT_TRUE(ended);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(off->isEnabled()) << "out of use before, out of use after";
    EXPECT_FALSE(HelpHintActive);
    // Entered again, the same list shows again.
    orvia::help::TVQHelpListForm* list = mode.List();
    mode.Enter();
    EXPECT_EQ(mode.List(), list);
    EXPECT_FALSE(save->isEnabled());
    list->BtnClose->click();
    EXPECT_TRUE(save->isEnabled());
    // The window closed while its list is up takes the list along.
    mode.Enter();
    ASSERT_TRUE(list->isVisible());
    // The list, the mode and the button are all read after this, so the test relies on close()
    // hiding the window without destroying it. Pending events are run first so that queued work is
    // done before the checks.
    window->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(mode.IsOn());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(HelpHintActive);
}

// The renaming turns 商品 into 物料 inside the phrase texts, wherever it stands in the sentence. The
// names are loaded before the first phrase is asked for.
TEST_P(HelpHintsTest, PhrasesCarryTheInstallationsTermsAndAMissingOneIsItsNumber)
{
    direct(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (9001, '商品不能为空！'), (9002, '请选择商品。')"));
    direct(QStringLiteral("INSERT INTO TAS186 (IndividuationName, PrepareName) VALUES ('物料', '商品')"));
    LoadIndividuationNames(dm->DBConn);
    TPhrase phrases(dm->DBConn);
    EXPECT_EQ(phrases.GetPhrase(Variant(9001)), QStringLiteral("物料不能为空！"));
    // A number given as text with blanks around it finds the same phrase as a plain number would.
    EXPECT_EQ(phrases.GetPhrase(Variant(QStringLiteral(" 9002 "))), QStringLiteral("请选择物料。"));
    // No row has this number, so the number itself comes back as text rather than an empty string.
    EXPECT_EQ(phrases.GetPhrase(Variant(1170)), QStringLiteral("1170"));
    // Read once: a phrase written later is not seen in this run.
    direct(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (9003, '后来的')"));
    // The row is in the table by now, yet the answer is still the number, since phrases were read
    // before it was written.
    EXPECT_EQ(phrases.GetPhrase(Variant(9003)), QStringLiteral("9003"));
    // The loaded names live outside the phrases object, so emptying the table is not enough:
    // loading again drops the renaming for later tests.
    direct(QStringLiteral("DELETE FROM TAS186"));
    LoadIndividuationNames(dm->DBConn);
}

} // namespace


namespace {

// A provider standing in for the maker's component.
class FakeContent : public orvia::help::IOnlineContent {
public:
    // The answer of GetDataResult. A test sets it to 0 to act out a provider with nothing to show.
    int items = 1;
    // Keeps the parameter string for the test to inspect. The label is a child of the host, which
    // therefore deletes it.
    QWidget* Create(QWidget* host, const QString& parameters) override
    {
        asked = parameters;
        return new QLabel(QStringLiteral("视频"), host);
    }
    int GetDataResult(QWidget*) override { return items; }
    // Does nothing, so asked changes only when content is created.
    void RefreshData(QWidget*, const QString&) override {}
    int GetKJHeight(QWidget*) override { return 100; }
    QString asked;
};

// Takes the video centre through its states in order: no key, host offline, host online without a
// provider, and content shown. The object help window and the help list then use the same
// provider.
TEST_P(HelpHintsTest, TheVideoCentreShowsWhyThereIsNothingUntilTheHostAnswersAndAProviderHasContent)
{
    using namespace orvia::help;
    TVQHelpVideoForm empty;
    empty.setDataModule(dm.get());
    empty.Load();
    EXPECT_EQ(empty.PanelNull->text(), QStringLiteral("正在连接服务器，请稍候……")) << "no key, nothing asked";

    // Host state and provider are kept outside these windows, so each change applies to all of
    // them and is undone at the end.
    SetHelpHostOnlineState(HelpHostState::Offline);
    EXPECT_FALSE(OnlineContentAvailable());
    TVQHelpVideoForm video;
    video.setDataModule(dm.get());
    video.SetVideoKey(QStringLiteral("01"));
    video.Load();
    // Compared with the same phrase lookup instead of a literal, so the check holds whether or not
    // the phrase table has the text.
    EXPECT_EQ(video.PanelNull->text(), video.GetPhrase(2173));
    SetHelpHostOnlineState(HelpHostState::Online);
    video.Load();
    EXPECT_EQ(video.PanelNull->text(), video.GetPhrase(2174)) << "no provider";
    auto fake = std::make_unique<FakeContent>();
    // Taken before the move hands ownership over. It stays usable until the provider is replaced
    // at the end.
    FakeContent* content = fake.get();
    RegisterOnlineContentProvider(std::move(fake));
    EXPECT_TRUE(OnlineContentAvailable());
    video.Load();
    EXPECT_TRUE(video.ShowsContent());
    // Only the start and the end of the string are checked: the product number comes from the
    // fixture's data module, and 01 near the end is the key set above.
    EXPECT_TRUE(content->asked.startsWith(QStringLiteral("P1,-1,-1,0,")));
    EXPECT_TRUE(content->asked.endsWith(QStringLiteral(",2,01,0")));
    // The object help window's video page and a help list's online panel ask for the object's content.
    mainForm(901, QStringLiteral("订单窗体"));
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H1"), QStringLiteral("订货的数量"));
    TVqHelpObjectForm window;
    window.setDataModule(dm.get());
    window.ShowObjectHelp(901, QString(), QString(), nullptr, TVqHelpObjectForm::pgVideo, QString());
    EXPECT_TRUE(window.PageVisible(TVqHelpObjectForm::pgVideo));
    // The page is brought to the front before its content is asked for.
    window.PageControlHelp->setCurrentIndex(TVqHelpObjectForm::pgVideo);
    ASSERT_TRUE(window.VideoContent());
    EXPECT_TRUE(content->asked.contains(QStringLiteral(",901,1,0,"))) << content->asked.toStdString();
    EXPECT_TRUE(content->asked.endsWith(QStringLiteral(",1,'',1")));
    TVQHelpListForm list;
    list.setDataModule(dm.get());
    list.LoadHelpKey(QStringLiteral("订单窗体"), true);
    ASSERT_TRUE(list.OnlinePanel());
    EXPECT_FALSE(list.OnlinePanel()->isHidden());
    // The fake reports a height of 100, so the lower limit decides.
    EXPECT_EQ(list.OnlinePanel()->height(), 200) << "at least 200 high";
    EXPECT_TRUE(content->asked.endsWith(QStringLiteral(",1,'',0")));
    content->items = 0;
    // The item count is asked for again at each load, so the same list can lose its panel.
    list.LoadHelpKey(QStringLiteral("订单窗体"), true);
    EXPECT_TRUE(list.OnlinePanel()->isHidden()) << "nothing to show";
    list.close();
    EXPECT_FALSE(HelpHintActive);
    // Releases the fake, so content must not be used from here on.
    RegisterOnlineContentProvider(nullptr);
    SetHelpHostOnlineState(HelpHostState::Unknown);
    // The data server's session is as it was.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF201")).toInt(), 6);
}

} // namespace

ORVIA_BOTH_BACKENDS(HelpHintsTest);
