// The photos of a unit as a user keeps them in the photo viewer: added from
// picture files through the edit dialog, numbered within the unit, paged,
// changed without losing the stored picture, deleted, shown on the unit's
// card, and holding the unit against a trim of its registration.
#include "tests/modules/assets/AssetsFixture.h"

#include "framework/pictures/ImageStorage.h"
#include "modules/assets/ledger/TTCD003_CardForm.h"
#include "modules/assets/photos/TTCD021Form.h"
#include "modules/assets/photos/TTCD021_EditForm.h"
#include "framework/forms/print/PrintTarget.h"
#include "framework/forms/print/TvqPrintDesignForm.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "tests/forms/PdfText.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Drives the photo viewer through its own actions and compares what it shows with the rows of
// TCD021. SetUp registers a bill of two units and keeps the bill's number and the lower unit
// number for the tests. Modal windows are replaced by callbacks: answer() installs the script for
// the edit dialog, so it has to be called before the action that opens the dialog is triggered.
// Rows are seeded with direct() where a test needs a state that the viewer is not asked to
// produce.
class PhotosTest : public AssetsTest {
protected:
    using Viewer = modules::assets::TTCD021Form;
    using EditDialog = modules::assets::TTCD021_EditForm;

    void SetUp() override
    {
        AssetsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(folder.isValid());
        const QDate on = opening.addDays(4);
        ASSERT_EQ(post(*registration(on, {{"A1", 2, 2400, on}})), QString());
        bill = lastBill();
        // The bill has two units; the tests work on the lower number, DN001, and the trim test
        // takes the higher one.
        sysNo = text(QStringLiteral("SELECT MIN(SysNo) FROM TCD009"));
        ASSERT_EQ(sysNo, QStringLiteral("DN001"));
    }
    // A picture file of the format, of a colour; padded with bytes after its end to `size` when given.
    QString pictureFile(const char* name, const char* format, QColor colour = Qt::red, qint64 size = 0)
    {
        QImage picture(64, 48, QImage::Format_RGB888);
        picture.fill(colour);
        const QString path = folder.filePath(QString::fromLatin1(name));
        // JPEG files are written by hand so that their length can be set to the byte; the other
        // formats go through QImage and ignore `size`.
        if (QByteArray(format) == "JPEG") {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            QByteArray bytes = encodeJpeg(picture);
            // Zeros after the end of the JPEG data leave the picture readable. A `size` below the
            // encoded length changes nothing, so the file only grows.
            if (size > bytes.size()) bytes.append(QByteArray(size - bytes.size(), '\0'));
            file.write(bytes);
        } else
            EXPECT_TRUE(picture.save(path, format));
        return path;
    }
    // The default size matters to the paging test: its column count and its twelve photos to a
    // page are those of a window 747 by 560.
    std::unique_ptr<Viewer> viewer(int width = 747, int height = 560)
    {
        auto form = make<Viewer>(width, height);
        form->SetAssetMode(true);
        form->SetSysNo(sysNo);
        form->SetItemName(QStringLiteral("电脑"));
        return form;
    }
    // The edit dialog as a user fills it: a name, a remark, the file chosen (none: the picture left as
    // it is), then 确定; the dialog's result and the boxes it showed.
    void answer(Viewer& form, const QString& name, const QString& memo, const QString& file, QStringList* shown = nullptr)
    {
        // The texts are captured by value, as the callback runs later, when the action is
        // triggered; `shown` is a bare pointer, so the caller's list must still exist then. The
        // script stays in place until the next answer() replaces it.
        form.runEditDialog = [=, this](EditDialog& dialog) {
            dialog.edtPhotoName->setText(name);
            dialog.memMemo->setPlainText(memo);
            dialog.choosePictureFile = [file] { return file; };
            // Cleared after the fields are filled, so the list holds what choosing the file and
            // pressing the confirm button brought up.
            boxes.requests.clear();
            // With no file the select button is left alone. That is how a new photo without a
            // picture and an edit of the remark alone are both played.
            if (!file.isEmpty()) dialog.btnSelectPhoto->click();
            dialog.btnOK->click();
            if (shown)
                for (const auto& r : boxes.requests) *shown << r.text;
            return dialog.ModalResult();
        };
    }
    QStringList stored()
    {
        return rows(QStringLiteral("SELECT PhotoSn, PhotoName, Memo, RegManNo FROM TCD021 WHERE SysNo = '%1' ORDER BY PhotoSn").arg(sysNo));
    }
    QByteArray storedBytes(int sn)
    {
        return scalar(QStringLiteral("SELECT PhotoText FROM TCD021 WHERE SysNo = '%1' AND PhotoSn = %2").arg(sysNo).arg(sn)).toBytes();
    }
    // Lists the panels of the page on show, not all photos of the unit: on the second page of
    // thirteen it gives one caption.
    static QStringList captions(Viewer& form)
    {
        QStringList out;
        for (TSysNoImgPanel* p : form.Panels()) out << p->CaptionPanel()->text();
        return out;
    }

    QTemporaryDir folder;
    QString bill, sysNo;
};

TEST_P(PhotosTest, PhotosAreAddedNumberedChangedAndDeletedThroughTheViewer)
{
    auto form = viewer();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("查看资产相片"));
    EXPECT_EQ(form->edtSysNo->text(), sysNo);
    EXPECT_TRUE(form->LblNoPhoto->isVisible());
    EXPECT_FALSE(form->ActEditPhoto->isEnabled());
    EXPECT_FALSE(form->ActDeletePhoto->isEnabled());

    // No picture chosen: refused, nothing stored.
    QStringList shown;
    answer(*form, QStringLiteral("正面"), QString(), QString(), &shown);
    // The trigger returns after the scripted dialog has closed, so `shown` and the table can be
    // checked at once.
    form->ActNewPhoto->trigger();
    EXPECT_EQ(shown, QStringList{QStringLiteral("相片不能为空,请先上传相片。")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD021")), 0);

    // A JPEG file keeps its own bytes; a PNG is stored as JPEG.
    const QString jpeg = pictureFile("front.jpg", "JPEG");
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray jpegBytes = file.readAll();
    answer(*form, QStringLiteral("正面"), QStringLiteral("购入时"), jpeg);
    form->ActNewPhoto->trigger();
    answer(*form, QStringLiteral("背面"), QString(), pictureFile("back.png", "PNG", Qt::blue));
    form->ActNewPhoto->trigger();
    answer(*form, QStringLiteral("铭牌"), QString(), pictureFile("plate.bmp", "BMP", Qt::green));
    form->ActNewPhoto->trigger();
    // The expected RegManNo is looked up from the login, so the test does not depend on which user
    // the fixture signs in.
    const QString keeper = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = %1").arg(dm->LoginInfo.LoginID));
    EXPECT_EQ(stored(), (QStringList{"1 | 正面 | 购入时 | " + keeper, "2 | 背面 |  | " + keeper, "3 | 铭牌 |  | " + keeper}));
    // Compared byte for byte: decoding and encoding the JPEG again would normally give other bytes
    // even for the same picture.
    EXPECT_EQ(storedBytes(1), jpegBytes);
    EXPECT_NO_THROW(decodeJpeg(storedBytes(2)));
    EXPECT_EQ(captions(*form), (QStringList{"正面", "背面", "铭牌"}));
    ASSERT_NE(form->SelectedPanel(), nullptr);
    EXPECT_EQ(form->SelectedPanel()->CaptionPanel()->text(), QStringLiteral("铭牌")) << "the new photo is selected";
    EXPECT_TRUE(form->GetChanged());
    EXPECT_FALSE(form->Panels().front()->Picture().isNull());
    EXPECT_TRUE(form->Panels().front()->Image()->toolTip().contains(QStringLiteral("备注：购入时")));

    // A remark changed alone leaves the stored picture as it was.
    const QByteArray before = storedBytes(2);
    // SelectPhoto takes the key of the panel, not its position, hence the way through Panels()[1].
    form->SelectPhoto(form->Panels()[1]->Key().toInt());
    answer(*form, QStringLiteral("背面"), QStringLiteral("有划痕"), QString());
    form->ActEditPhoto->trigger();
    EXPECT_EQ(storedBytes(2), before);
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TCD021 WHERE PhotoSn = 2")), QStringLiteral("有划痕"));

    // Deleted after its confirmation; the next photo still takes a new number.
    form->SelectPhoto(form->Panels()[1]->Key().toInt());
    // The answer is set before the trigger, because the confirmation box takes it while the action
    // runs.
    boxes.answers = {IDNO};
    form->ActDeletePhoto->trigger();
    EXPECT_EQ(stored().size(), 3) << "answered no";
    boxes.answers = {IDYES};
    form->ActDeletePhoto->trigger();
    EXPECT_EQ(captions(*form), (QStringList{"正面", "铭牌"}));
    answer(*form, QStringLiteral("侧面"), QString(), jpeg);
    form->ActNewPhoto->trigger();
    // Number 2 stays free after its photo is deleted: with 1 and 3 left, the next photo gets 4.
    EXPECT_EQ(rows(QStringLiteral("SELECT PhotoSn FROM TCD021 ORDER BY PhotoSn")), (QStringList{"1", "3", "4"}));
}

TEST_P(PhotosTest, PicturesOverTheLimitOrStoredBadlyAreRefusedOrShownAsNone)
{
    auto form = viewer();
    // The limit is tried at its edge: 5120 x 1000 = 5120000 bytes are accepted and one byte more
    // is refused, so the KB of the message counts 1000 bytes.
    const struct {
        qint64 size;
        bool taken;
    } files[] = {{5120000, true}, {5120001, false}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.size);
        QStringList shown;
        answer(*form, QStringLiteral("大图"), QString(), pictureFile(f.taken ? "fits.jpg" : "over.jpg", "JPEG", Qt::red, f.size), &shown);
        form->ActNewPhoto->trigger();
        // Searched with contains, since the script still presses the confirm button after a
        // refused file and another box may follow.
        EXPECT_EQ(shown.contains(QStringLiteral("该相片大于5120KB，不能上传！")), !f.taken) << shown.join(u';').toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD021")), 1);

    // Bytes that are no picture show as none; the client may not write them itself.
    direct(QStringLiteral("UPDATE TCD021 SET PhotoName = '坏图'"));
    TADOStoredProc save;
    save.SetConnection(&dm->DBConn);
    save.SetProcedureName(QStringLiteral("RCD021_Save;1"));
    save.Parameters().ParamByName(QStringLiteral("@ID")).SetValue(0);
    save.Parameters().ParamByName(QStringLiteral("@SysNo")).SetValue(sysNo);
    save.Parameters().ParamByName(QStringLiteral("@PhotoText")).SetValue(Variant(QByteArray("not a picture")));
    EXPECT_THROW(save.ExecProc(), std::exception);
    // The same statement goes through with direct() on the next line, so the exception comes from
    // the client's connection and not from the SQL.
    EXPECT_THROW(dm->DBConn.Execute(QStringLiteral("UPDATE TCD021 SET PhotoText = NULL")), std::exception);
    direct(QStringLiteral("UPDATE TCD021 SET PhotoText = NULL"));
    form->ActRefreshExecute();
    // A photo without a readable picture keeps its panel and its caption. The ASSERT guards the
    // front() calls below, which need a panel.
    ASSERT_EQ(form->Panels().size(), 1u);
    EXPECT_EQ(form->Panels().front()->CaptionPanel()->text(), QStringLiteral("坏图"));
    EXPECT_EQ(form->Panels().front()->Image()->text(), QStringLiteral("没有相片"));
    EXPECT_TRUE(form->Panels().front()->Picture().isNull());
}

TEST_P(PhotosTest, ThirteenPhotosPageTwelveToAPageAndTheCardShowsThemBelowItsFigures)
{
    // Thirteen is one more than a page holds. The rows carry no picture, which the layout does not
    // need. The second arg() fills both places of %2, the number and the name.
    for (int i = 1; i <= 13; ++i)
        direct(QStringLiteral("INSERT INTO TCD021 (SysNo, PhotoSn, PhotoName, RegTime) VALUES ('%1', %2, '相片%2', '2020-01-01')").arg(sysNo).arg(i));
    auto form = viewer();
    // A cell is the 180 of a panel plus a gap of 5. Four cells after the left margin need 5 + 4 x
    // 185 = 745, which fits into 747; three rows of four make the twelve.
    EXPECT_EQ(form->CellWidth(), 185);
    EXPECT_EQ(form->PhotosPerPage(), 12);
    EXPECT_EQ(form->PageCount(), 2);
    EXPECT_EQ(form->LblPage->text(), QStringLiteral("1/2页"));
    EXPECT_FALSE(form->btnPrior->isEnabled());
    EXPECT_TRUE(form->btnNext->isEnabled());
    EXPECT_EQ(form->Panels().size(), 12u);
    const QRect first = form->Panels()[0]->geometry(), fifth = form->Panels()[4]->geometry();
    EXPECT_EQ(first.topLeft(), QPoint(5, 5));
    EXPECT_EQ(first.width(), 180);
    EXPECT_EQ(form->Panels()[1]->x(), 190);
    EXPECT_EQ(fifth.topLeft(), QPoint(5, 5 + first.height() + 5)) << "four to a row";
    form->btnNext->click();
    EXPECT_EQ(form->LblPage->text(), QStringLiteral("2/2页"));
    EXPECT_EQ(captions(*form), QStringList{"相片13"});
    EXPECT_EQ(form->SelectedPanel(), nullptr);
    EXPECT_FALSE(form->btnNext->isEnabled());

    // The card of the unit embeds them, four to a page, with its buttons on the bottom bar.
    modules::assets::TTCD003_CardForm card;
    card.setDataModule(dm.get());
    card.resize(760, 600);
    card.show();
    card.LoadCard(sysNo);
    ASSERT_NE(card.Photos(), nullptr);
    EXPECT_EQ(card.Shown(QStringLiteral("SysNo")), sysNo);
    // At four to a page, 13 photos need 4 pages, the last with one photo.
    EXPECT_EQ(card.Photos()->PageCount(), 4);
    EXPECT_FALSE(card.Photos()->ToolBar->isVisible());
    EXPECT_TRUE(card.Photos()->PanLeftButtons->isVisible());

    // The card prints what it shows: with no template and no design allowed the user is told; a
    // design starts from the card's lines under its title, and the template chosen prints them.
    Viewer& photos = *card.Photos();
    // Hiding the design action plays a user who may not design; no template is stored yet, so the
    // preview has nothing to print with.
    photos.ActPrintDesign->setVisible(false);
    boxes.requests.clear();
    photos.ActPrintPreview->trigger();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单无任何打印套板，请与管理员联系。"));
    photos.ActPrintDesign->setVisible(true);
    // The runner stands in for the modal designer and stores the starting template under the name
    // that the print dialog picks below.
    TvqPrintDesignForm::SetRunner([](TvqPrintDesignForm& designer) {
        designer.Template()->SaveToTable(QStringLiteral("资产卡片"));
        return 0;
    });
    photos.ActPrintDesign->trigger();
    // The runners and the PDF target are set through static or free functions and so outlive the
    // card; each is reset after use, or later printing would still go to this test's callbacks and
    // file.
    TvqPrintDesignForm::SetRunner({});
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF200 WHERE BlStyle = 'TCD002_1'")), QStringLiteral("1"));
    QTemporaryDir files;
    const QString pdf = files.filePath(QStringLiteral("card.pdf"));
    SetPrintToPdf(pdf);
    TvqPrintDialog::SetRunner([](TvqPrintDialog& dialog) {
        dialog.TemplateBox()->setCurrentText(QStringLiteral("资产卡片"));
        return int(QDialog::Accepted);
    });
    photos.ActPrint->trigger();
    TvqPrintDialog::SetRunner({});
    SetPrintToPdf(QString());
    // Text taken out of a PDF can hold compatibility forms of characters and stray spaces; folding
    // the forms and dropping the blanks lets plain strings be found.
    const QString page = pdfText(pdf).normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString& shown : {QStringLiteral("资产卡片"), QStringLiteral("系统号:"), sysNo})
        EXPECT_TRUE(page.contains(shown)) << shown.toStdString() << "\n" << page.toStdString();

    // An unknown number must empty the card and its photos instead of leaving the previous unit on
    // show.
    card.LoadCard(QStringLiteral("NOSUCH"));
    EXPECT_TRUE(card.Shown(QStringLiteral("SysNo")).isEmpty());
    EXPECT_TRUE(card.Photos()->Panels().empty());
}

TEST_P(PhotosTest, AUnitWithPhotosIsNotTrimmedFromItsRegistration)
{
    // Lowering the quantity from 2 to 1 takes away the highest serial, so the photo has to hang on
    // the higher unit for the trim to meet it.
    const QString second = text(QStringLiteral("SELECT MAX(SysNo) FROM TCD009"));
    direct(QStringLiteral("INSERT INTO TCD021 (SysNo, PhotoSn, PhotoName) VALUES ('%1', 1, '正面')").arg(second));
    auto form = make<RegistrationForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(1));
    form->datasetDetail.Post();
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(QStringLiteral("相片"))) << refused.toStdString();
    // The refused save took nothing away: both units are still registered.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009")), 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(PhotosTest);
