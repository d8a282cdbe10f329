// The static help site of a capture pass: folders by the objects' menu paths,
// a page and a picture per window with its dictionary pages, a common dialog
// written once, every name from a caption kept inside its folder.

#include "HelpFixture.h"

#include "framework/dialogs/TDialogFilterColumnEx.h"
#include "framework/forms/THelpCapture.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/help/HelpFileNames.h"
#include "modules/help/site/HelpSite.h"
#include "platform/ui/grid/GridLayout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// Each case feeds one menu path to HelpFolderOfPath and compares the folder pair it returns. A
// path starting with 进销存 takes its second step as the group, except that 基础设置 is joined to it as
// 进销存基础设置. Other paths take their first step, and an empty path gives two empty names.
TEST(HelpSiteFolders, TheGroupIsTheFirstSystemOrTheSecondUnderTheStockSystem)
{
    const struct {
        QStringList path;
        const char* group;
        const char* object;
    } cases[] = {{{"进销存", "基础设置", "商品"}, "进销存基础设置", "商品"},
                 {{"进销存", "采购管理", "采购订单"}, "采购管理", "采购订单"},
                 {{"采购管理", "采购订货", "采购订单"}, "采购管理", "采购订单"},
                 {{"../系统", "a/b\\c"}, "_系统", "a_b_c"},
                 {{}, "", ""}};
    for (const auto& c : cases) {
        const auto [group, object] = HelpFolderOfPath(c.path);
        EXPECT_EQ(group, QString::fromUtf8(c.group)) << c.path.join(u'/').toStdString();
        EXPECT_EQ(object, QString::fromUtf8(c.object));
    }
    EXPECT_EQ(SafeFileName(QStringLiteral("..")), QStringLiteral("_"));
    // The tab and the slash each turn into an underscore, the two dots shrink to one, and the
    // backslash gives the third underscore, so no separator or parent step survives inside the
    // name.
    EXPECT_EQ(SafeFileName(QStringLiteral("订单\t/..\\窗")), QStringLiteral("订单__._窗"));
}

class HelpSiteTest : public HelpTest {};

TEST_P(HelpSiteTest, ACapturePassWritesEachObjectsFolderPagesAndPicturesAndACommonDialogOnce)
{
    // Each item drives one of the links checked below: 数量 a dictionary page, 打印 a shared page, 查询
    // the page that the capture call names under 高级查询.
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("对象用途"), QStringLiteral("用途"), QStringLiteral("H1"), QStringLiteral("记录订货"));
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("字段(名词)说明"), QStringLiteral("数量"), QStringLiteral("H2"), QStringLiteral("订货数量"));
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("操作"), QStringLiteral("打印"), QStringLiteral("H3"), QStringLiteral("打印单据"));
    helpItem(QStringLiteral("订单窗体"), QStringLiteral("操作"), QStringLiteral("查询"), QStringLiteral("H4"), QStringLiteral("查询单据"));
    QTemporaryDir root;
    THelpSite site(dm->DBConn, root.path());
    TvqRootForm window;
    window.setWindowTitle(QStringLiteral("订单窗体"));
    // The window is larger than the 800 by 600 limit in both directions. Scaled in proportion by
    // 0.8 it becomes 800 by 560, so the width is the side that meets its limit.
    window.resize(1000, 700);
    window.show();

    // The folders have to be prepared before the capture, because CaptureHelpPages writes into the
    // folders of the object prepared last.
    site.PrepareHelpFolders(901, QStringLiteral("采购订单"));
    ASSERT_EQ(site.CaptureFolders().size(), 1);
    EXPECT_TRUE(site.CaptureFolders().front().endsWith(QStringLiteral("/采购管理/采购订单/")));
    EXPECT_EQ(site.CaptureHelpPages(window, {{QStringLiteral("高级查询"), QStringLiteral("查询窗.HTML")}}), QStringLiteral("订单窗体.HTML"));
    const QString folder = site.CaptureFolders().front();
    QFile page(folder + QStringLiteral("订单窗体.HTML"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Whether Qt can decode GB18030 depends on how it was built. Without that codec the page is
    // read as UTF-8, which matches only if the site fell back the same way when writing.
    QStringDecoder gb("GB18030");
    const QString html = gb.isValid() ? QString(gb(page.readAll())) : QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("订单窗体帮助说明")));
    EXPECT_TRUE(html.contains(QStringLiteral("记录订货")));
    EXPECT_TRUE(html.contains(QStringLiteral("字典/数量.HTML"))) << "a field's dictionary page";
    EXPECT_TRUE(html.contains(QStringLiteral("../../其它通用操作/打印/打印.HTML"))) << "a common operation's shared page";
    EXPECT_TRUE(html.contains(QStringLiteral("<a href=\"查询窗.HTML\">"))) << "查询 links the page 高级查询 opened";
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("字典/数量.HTML")));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("其它通用操作/打印/打印.HTML"))));
    const QImage picture(folder + QStringLiteral("订单窗体.jpg"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.width(), 800);
    EXPECT_LE(picture.height(), 600);
    EXPECT_TRUE(picture.width() == 800 || picture.height() == 600);

    // The second object: a folder of its own; the first's stays.
    site.PrepareHelpFolders(960, QStringLiteral("供应商"));
    EXPECT_TRUE(site.CaptureFolders().front().endsWith(QStringLiteral("/采购管理/供应商/")));
    TvqRootForm other;
    other.setWindowTitle(QStringLiteral("../供应商窗"));
    other.resize(300, 200);
    // The title's parent step is reduced to an underscore, so the page and the picture stay in the
    // supplier's own folder. This window is never shown, yet its picture is still written.
    EXPECT_EQ(site.CaptureHelpPages(other, {}), QStringLiteral("_供应商窗.HTML"));
    EXPECT_TRUE(QFile::exists(site.CaptureFolders().front() + QStringLiteral("_供应商窗.HTML")));
    EXPECT_TRUE(QFile::exists(site.CaptureFolders().front() + QStringLiteral("_供应商窗.jpg")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("订单窗体.HTML")));

    // A common dialog goes to its common group, the first time only.
    TMemoryGridLayoutStore store;
    // The store is declared before the dialog that is built on it, so it is destroyed after the
    // dialog.
    TDialogFilterColumnEx columns(store, nullptr, nullptr);
    columns.setWindowTitle(QStringLiteral("字段设置"));
    // Capture mode registers every common dialog the pass meets.
    RegisterCommonForm(columns);
    EXPECT_EQ(FindCommonFormPath(columns), QStringLiteral("其它通用操作\\字段"));
    EXPECT_EQ(site.CaptureHelpPages(columns, {}), QStringLiteral("字段.HTML"));
    const QString shared = root.filePath(QStringLiteral("其它通用操作/字段/字段.jpg"));
    ASSERT_TRUE(QFile::exists(shared));
    // Removing the picture makes a second write visible: if the dialog were captured again the
    // file would reappear, and the returned page name would not be empty.
    QFile::remove(shared);
    EXPECT_EQ(site.CaptureHelpPages(columns, {}), QString());
    EXPECT_FALSE(QFile::exists(shared)) << "written once";
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("modal/Title.html"))));
}

} // namespace

ORVIA_BOTH_BACKENDS(HelpSiteTest);
