// The must-know area as an operator meets it: the usage wizard's documents by
// category, marked known and brought back, a detailed document shown from its
// web archive; a notice from the information bar marked read; the marks are
// the session's own; the shortcut keys and the learning centre.

#include "HelpFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/HelpDeclaration.h"
#include "database/schema/declarations/SystemDeclaration.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/HelpCenterRoutines.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/help/HelpModule.h"
#include "modules/help/InfoRoutines.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/learning/LearningCentre.h"
#include "modules/help/mustknow/MhtArchive.h"
#include "modules/help/mustknow/TInfo_TAS164Form.h"
#include "modules/help/mustknow/TYZYHForm.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QTextEdit>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// A web archive of a page with a picture and two links.
QByteArray archiveWithPicture()
{
    // The picture is made in memory as a real PNG, so the wizard test can load the extracted file
    // and tell a usable image from a broken one.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The header declares a boundary with four leading hyphens. Each part line adds two more, and
    // the closing line also ends in two. In the quoted-printable page =3D stands for an equals
    // sign, so the image source decodes to guide_files/image001.png, which matches the second
    // part's location relative to guide.htm. The two links differ in scheme: one is https, the
    // other a local file.
    return QByteArray("MIME-Version: 1.0\r\nContent-Type: multipart/related;\r\n\tboundary=\"----=_NextPart_01\"\r\n\r\n"
                      "------=_NextPart_01\r\nContent-Location: file:///C:/doc/guide.htm\r\nContent-Transfer-Encoding: quoted-printable\r\n"
                      "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                      "<html><body><p>=E7=B3=BB=E7=BB=9F=E8=AF=B4=E6=98=8E</p><img src=3D\"guide_files/image001.png\">"
                      "<a href=3D\"https://example.org/more\">more</a> <a href=3D\"file:///etc/passwd\">x</a></body></html>\r\n"
                      "------=_NextPart_01\r\nContent-Location: file:///C:/doc/guide_files/image001.png\r\nContent-Transfer-Encoding: base64\r\n"
                      "Content-Type: image/png\r\n\r\n") +
           png.toBase64() + "\r\n------=_NextPart_01--\r\n";
}

class MustKnowTest : public HelpTest {
protected:
    void SetUp() override
    {
        HelpTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        orvia::modules::help::registerHelpModule();
        // D1 and D2 have RelevancyKind 0 and fill the wizard's first category, and D4 with kind 2
        // fills the second. D3 with kind 3 and the row numbered -1 are there to be left out. D4
        // alone names an object, 901, which later decides whether the notice offers its enter
        // button.
        direct(QStringLiteral("INSERT INTO TAS164 (DocNo, DocName, DocDescr, RelevancyKind, RelevancyNo, ListSn, KindNo) VALUES "
                              "('D1', '系统说明', '先了解系统', 0, NULL, 1, '4'), ('D2', '系统详解', '系统的详细说明', 0, NULL, 2, '4'), "
                              "('D3', '不列出', '不在向导中', 3, NULL, 1, '1'), ('D4', '单据录入', '怎样录入单据', 2, '901', 2, '1'), "
                              "('-1', '空', '', 0, NULL, 0, '4')"));
        procedures::ProcSql sql(*db);
        // The archive is bound as a parameter because its bytes contain quotes and line breaks.
        // Only D2 receives a text, so only its panel has the 详细>> button.
        sql.execute(QStringLiteral("UPDATE TAS164 SET DocText = ? WHERE DocNo = 'D2'"), {Variant(archiveWithPicture())});
        // Each notice points to its document through OriginNo. N1 and N2 have ReceiveType 1 and
        // appear under the product box, N3 has type 2 and appears under the report box.
        direct(QStringLiteral("INSERT INTO TAF345 (InfoNo, InfoTitle, OriginType, OriginNo, ReceiveType, ReceiveNo, ListSn) VALUES "
                              "('N1', '产品须知', 2, 'D4', 1, NULL, 1), ('N2', '已读须知', 2, 'D1', 1, NULL, 2), ('N3', '报表须知', 2, 'D1', 2, '2', 3)"));
        direct(QStringLiteral("INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('1', 'N2')"));
    }
    template <class W>
    static void onModal(std::function<void(W&)> step)
    {
        // Call this before the action that opens the dialog. The zero timer fires inside the
        // dialog's own event loop, after this function has returned, so the step is copied into
        // the lambda. If the active modal window is not a W the step is skipped silently, which is
        // why callers check a flag afterwards. The step must close the dialog, or the opening call
        // never returns.
        QTimer::singleShot(0, [step] {
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) step(*w);
        });
    }
    // A failed assertion here leaves only this helper, and the calling test goes on. The panel is
    // found by the document number appended to its object name, not by its place in the list.
    static void click(QWidget& in, const QString& entry, const char* button = "BtnMark")
    {
        auto* panel = in.findChild<QWidget*>(QStringLiteral("InfoPanel_") + entry);
        ASSERT_TRUE(panel) << entry.toStdString();
        auto* b = panel->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b);
        b->click();
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
};

TEST_P(MustKnowTest, ReadMarksAreTheSessionsOwnAndWrittenOncePerNotice)
{
    // An empty list is reported as false: there is nothing to mark.
    EXPECT_FALSE(MarkInfoRead(dm->DBConn, {}));
    // The second pass repeats the same two notices. The call still succeeds and the count stays at
    // 2, so marking again adds no rows.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(MarkInfoRead(dm->DBConn, {QStringLiteral("5"), QStringLiteral("7")}));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '1' AND InfoNo IN ('5', '7')")), 2);
    }
    addOperator(*db, 2, seededPassword(2));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // Another operator's marks cannot be written by a crafted request.
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TAF346 (HandlerID, InfoNo) VALUES ('1', '9')")));
    EXPECT_ANY_THROW(bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TAF339 (LoginID, ProceedingNo, ProceedingType) VALUES (1, 'D1', 1)")));
    // Notice 5 already carries operator 1's mark. Operator 2 can still mark it, and the count
    // below finds exactly one row under the second operator's number.
    EXPECT_TRUE(MarkInfoRead(dm->DBConn, {QStringLiteral("5")}));
    SetGuideMark(dm->DBConn, gmKnownDocument, QStringLiteral("D1"), true);
    SetGuideMark(dm->DBConn, gmKnownDocument, QStringLiteral("D1"), true);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '2'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE LoginID = 2 AND ProceedingType = 1 AND ProceedingNo = 'D1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE LoginID = 1")), 0);
    // The session goes back to operator 1, under whom the test began.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

TEST_P(MustKnowTest, TheWizardMarksADocumentKnownShowsItsArchiveAndBringsItBack)
{
    TYZYHForm wizard;
    // The wizard reads its documents through the data module, so it is set before the first
    // Refresh.
    wizard.setDataModule(dm.get());
    wizard.Refresh();
    EXPECT_EQ(wizard.CurrentCategory(), 1);
    EXPECT_EQ(wizard.Entries(), (QStringList{"1   系统说明", "2   系统详解"})) << "kind 3 and \"-1\" are never listed";
    // The button that opens the known documents stays hidden while there are none. It appears once
    // D1 has been marked.
    EXPECT_FALSE(wizard.SpeedButton1->isVisibleTo(&wizard));
    EXPECT_EQ(wizard.findChild<QWidget*>(QStringLiteral("InfoPanel_D1"))->findChildren<QPushButton*>().size(), 1) << "no 详细>> without a text";
    wizard.resize(760, 520);
    wizard.show();
    saveScreenshot(&wizard, QStringLiteral("help-wizard"));

    click(wizard, QStringLiteral("D1"));
    // The entry leaves the list some time after the click, so the test lets events run for up to
    // five seconds instead of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.Entries().size() == 1; }, 5000));
    // The numbers are positions in the list, not stored values: with D1 gone, D2 moves from 2 to
    // 1.
    EXPECT_EQ(wizard.Entries(), QStringList{QStringLiteral("1   系统详解")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE LoginID = 1 AND ProceedingType = 1 AND ProceedingNo = 'D1'")), 1);
    EXPECT_TRUE(wizard.SpeedButton1->isVisibleTo(&wizard));

    // The detailed document: its page with the picture written beside it; only a web link leaves.
    QList<QUrl> opened;
    bool shown = false;
    onModal<TYZYH_ShowTextForm>([&](TYZYH_ShowTextForm& window) {
        shown = true;
        EXPECT_EQ(window.Caption(), QStringLiteral("系统详解"));
        EXPECT_TRUE(window.WebBrowser->toPlainText().contains(QStringLiteral("系统说明")));
        const QString html = window.WebBrowser->toHtml();
        EXPECT_FALSE(html.contains(QStringLiteral("C:/doc")));
        // The search path is the folder the archive was unpacked to. It holds a single file, the
        // picture, and the page must name that file instead of the archive's original C:/doc
        // location.
        const QStringList folder = window.WebBrowser->searchPaths();
        ASSERT_EQ(folder.size(), 1);
        const QStringList files = QDir(folder.front()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(html.contains(files.front()));
        EXPECT_FALSE(QImage(QDir(folder.front()).filePath(files.front())).isNull()) << "the picture is there to show";
        // Neither the group nor other users may read the unpacked folder, so masking its
        // permissions with those two read bits must leave nothing.
        EXPECT_EQ(QFile::permissions(folder.front()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        // The handler is replaced before the links are clicked, so no browser starts and the list
        // records what would have left the program. The https link arrives there and the file link
        // does not.
        window.OpenExternal = [&](const QUrl& url) { opened << url; };
        emit window.WebBrowser->anchorClicked(QUrl(QStringLiteral("https://example.org/more")));
        emit window.WebBrowser->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
        window.BtnKnow->click();
    });
    auto* detail = wizard.findChild<QWidget*>(QStringLiteral("InfoPanel_D2"))->findChildren<QPushButton*>().front();
    EXPECT_EQ(detail->text(), QStringLiteral("详细>>"));
    // The click returns only after the modal window has closed, so the flag and the opened links
    // can be checked on the next lines.
    detail->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/more"))});
    // The category emptied stays current with an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard.Entries().isEmpty(); }, 5000));
    EXPECT_EQ(wizard.CurrentCategory(), 1);

    // "再次阅读" brings a known document back.
    bool known = false;
    // TvqRootForm matches a wide range of windows here, so the caption is kept in a flag to prove
    // that the right dialog came up.
    onModal<TvqRootForm>([&](TvqRootForm& dialog) {
        known = dialog.Caption() == u"已阅使用向导";
        // In this dialog the same BtnMark works the other way: it takes the known mark off D1. D2
        // was marked known by BtnKnow in the detail window and has to remain.
        click(dialog, QStringLiteral("D1"));
        QTest::qWaitFor([&] { return !dialog.findChild<QWidget*>(QStringLiteral("InfoPanel_D1")); }, 5000);
        EXPECT_NE(dialog.findChild<QWidget*>(QStringLiteral("InfoPanel_D2")), nullptr);
        dialog.setModalResult(mrOk);
    });
    wizard.SpeedButton1->click();
    EXPECT_TRUE(known);
    EXPECT_EQ(wizard.Entries(), QStringList{QStringLiteral("1   系统说明")});
    // The bill guides.
    emit wizard.CategoryLabels[1]->clicked(wizard.CategoryLabels[1]);
    EXPECT_EQ(wizard.Entries(), QStringList{QStringLiteral("1   单据录入")});
}

TEST_P(MustKnowTest, ANoticeFromTheInformationBarIsMarkedReadAndTheHelpMenusOtherEntriesShow)
{
    // The routine is looked up by name and called through a pointer with this exact signature, so
    // the registration must use the same parameter types.
    const auto* show = TVQMethodRegist::GetMethod<bool(const QString&, int, const QString&)>(QStringLiteral("ShowInfoDetail"));
    ASSERT_TRUE(show);
    // The second argument is the origin type. The notices are stored with type 2, so a call with
    // type 1 is refused and opens no window.
    EXPECT_FALSE((*show)(QStringLiteral("N1"), 1, QStringLiteral("D4"))) << "only must-know documents open";
    bool shown = false;
    onModal<TInfo_TAS164Form>([&](TInfo_TAS164Form& notice) {
        shown = true;
        ASSERT_EQ(notice.GridNav->count(), 2);
        EXPECT_EQ(notice.GridNav->item(0)->text(), QStringLiteral("产品须知"));
        EXPECT_EQ(notice.GridNav->item(1)->text(), QStringLiteral("已读须知 (已阅)"));
        EXPECT_TRUE(notice.CheckBoxPrd->isChecked());
        // The text comes from the DocDescr of D4, the document that N1 names as its origin.
        EXPECT_EQ(notice.DetailText->toPlainText(), QStringLiteral("怎样录入单据"));
        EXPECT_TRUE(notice.BtnEnter->isVisibleTo(&notice)) << "linked to an object";
        notice.BtnKown->click();
        EXPECT_EQ(notice.GridNav->item(0)->text(), QStringLiteral("产品须知 (已阅)"));
        EXPECT_FALSE(notice.BtnKown->isVisibleTo(&notice));
        // The second row is N2. It was read before the window opened, so the mark button stays
        // hidden, and its document D1 names no object, so the enter button goes too.
        notice.GridNav->setCurrentRow(1);
        EXPECT_FALSE(notice.BtnKown->isVisibleTo(&notice));
        EXPECT_FALSE(notice.BtnEnter->isVisibleTo(&notice));
        // The two boxes exclude each other: ticking the report box unticks the product box and
        // leaves N3 as the only row.
        notice.CheckBoxReport->setChecked(true);
        EXPECT_EQ(notice.GridNav->count(), 1);
        EXPECT_FALSE(notice.CheckBoxPrd->isChecked());
        notice.BitBtn1->click();
    });
    EXPECT_TRUE((*show)(QStringLiteral("N1"), 2, QStringLiteral("D4")));
    EXPECT_TRUE(shown);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '1' AND InfoNo = 'N1'")), 1);

    QWidget owner;
    QStringList keys;
    onModal<TVQQKeyHelpForm>([&](TVQQKeyHelpForm& w) {
        keys = w.Lines();
        w.BtnClose->click();
    });
    EXPECT_TRUE(RunHelpEntry(&owner, QStringLiteral("ActQKey")));
    EXPECT_EQ(keys.size(), 11) << "the heading and ten lines";

    // The learning centre's first run stores that its items show next time.
    direct(QStringLiteral("INSERT INTO TAF339 (LoginID, ProceedingNo, ProceedingType) VALUES (1, 'XD4', 2)"));
    onModal<TTitleXDForm>([](TTitleXDForm& centre) {
        EXPECT_FALSE(centre.CheckBoxShow->isChecked());
        centre.BtnReturn->click();
    });
    // The stored mark of type 2 must be gone after this call, and the setting is written under
    // HandlerNo E1, whereas the guide marks use LoginID 1. The entry returns false even though its
    // window was shown.
    EXPECT_FALSE(RunHelpEntry(&owner, QStringLiteral("ActMyjob")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = 'E1' AND IndividuationType = 27")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF339 WHERE ProceedingType = 2")), 0);
}

TEST(MhtArchives, APlainPageReadsAsItselfAndAnArchiveWithoutAPageNot)
{
    TMhtArchive page;
    EXPECT_TRUE(page.Read("<html><body>x</body></html>"));
    EXPECT_EQ(page.Html(), QStringLiteral("<html><body>x</body></html>"));
    TMhtArchive none;
    // This archive is well formed but holds only an image, so there is no page to show and Read
    // reports false. The plain text below fails too, because it is neither an archive nor HTML.
    EXPECT_FALSE(none.Read("Content-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: image/png\r\n\r\nxx\r\n--b--\r\n"));
    EXPECT_FALSE(none.Read("just text"));
}

// This suite starts from HelpTest without the rows MustKnowTest inserts, so the exact lists and
// counts below come from the declarations alone.
class HelpSeedTest : public HelpTest {};

TEST_P(HelpSeedTest, ADemoAccountSetHasTheHelpOfItsFormsTheGuidesAndTheNotices)
{
    schema::installDeclaredRows(*db, {&schema::declarations::systemDeclaration(), &schema::declarations::helpDeclaration()}, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VAF301 WHERE FormsNo = 'TTBA001Form' AND PhraseText IS NOT NULL")).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ParentNo FROM TAF335 WHERE FormsProgramNo = 'TTBA001Form.TOrderStateDialog'")).toString(),
              QStringLiteral("TTBA001Form"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 2165")).toString(), QStringLiteral("字段(名词)说明"));
    TYZYHForm wizard;
    wizard.setDataModule(dm.get());
    wizard.Refresh();
    EXPECT_EQ(wizard.Entries(), (QStringList{"1   系统与功能配置", "2   系统入门", "3   基础设置"}));
    wizard.SetCategory(2);
    EXPECT_EQ(wizard.Entries(), (QStringList{"1   采购订单录入", "2   单据审核"})) << "a document of kind 3 is not listed";
    TMhtArchive archive;
    // Reading must succeed before WriteTo can put the picture into the folder and return a page
    // that refers to it as part1.png.
    ASSERT_TRUE(archive.Read(GuideDocumentText(dm->DBConn, QStringLiteral("YZ02"))));
    QTemporaryDir folder;
    EXPECT_TRUE(archive.WriteTo(folder.path()).contains(QStringLiteral("part1.png")));
    EXPECT_FALSE(QImage(folder.filePath(QStringLiteral("part1.png"))).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF345")).toInt(), 3);
    // One of the three seeded notices is already marked read for operator 1, so a new account set
    // shows both states.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF346 WHERE HandlerID = '1'")).toInt(), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(MustKnowTest);
ORVIA_BOTH_BACKENDS(HelpSeedTest);
