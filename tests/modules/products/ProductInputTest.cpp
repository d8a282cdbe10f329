// The product form's input panel: pictures added, changed and removed
// through the picture dialog (which refuses a missing name or picture) and
// written with the product; the enlarged view's size; the mark options and
// the serial-group list; the lookups of brand, class, category and series
// narrowing each other, a chosen category filling brand and class, continued
// input keeping them; the folding sections.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "framework/pictures/TSysNoImgPanel.h"
#include "modules/products/products/TProductInputPanel.h"
#include "modules/products/products/TTAF068Form.h"
#include "modules/products/products/TTBE001_EditForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Works the product form's input panel through its actions, buttons and lookups and compares what
// the panel shows with what reaches TAF068 and TBE001. Dialogs are handled by a RunDialog function
// set before the action that opens them. The tests keep one form over several edits, so each edit
// is closed by a post or a cancel before the next one starts. For pictures, captions reads the
// panel and stored reads the table, and the difference between them shows that changes wait for
// the product's save.
class ProductInputTest : public ProductsTest {
protected:
    // The product's pictures as stored: name and whether the data is JPEG, in order.
    QStringList stored(const char* product)
    {
        QStringList out;
        // A query of its own instead of the form's datasets, so pictures that are still waiting in
        // the form do not count.
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT PictureName, PictureText FROM TBE001 WHERE PrdWithinNo = '%1' ORDER BY ListSn")
                             .arg(QLatin1String(product)));
        // JPEG data starts with the bytes FF D8. A row with such data reads as its name plus
        // ":jpeg", any other as the bare name, so one string compares both name and format.
        for (rows->First(); !rows->Eof(); rows->Next())
            out << rows->Fields(0).AsString() + (rows->Fields(1).AsBytes().startsWith("\xFF\xD8") ? QStringLiteral(":jpeg") : QString());
        return out;
    }
    static QStringList captions(TProductInputPanel& panel)
    {
        QStringList out;
        // Follows the order of the panel's thumbnails, saved or not, unlike stored, which follows
        // ListSn.
        for (TSysNoImgPanel* thumb : panel.Thumbnails()) out << thumb->CaptionPanel()->text();
        return out;
    }
};

TEST_P(ProductInputTest, PicturesGoThroughTheDialogAndAreWrittenWithTheProduct)
{
    QTemporaryDir dir;
    // A PNG on purpose: finding JPEG in the table later proves that the picture was converted on
    // its way there.
    const QString file = dir.filePath(QStringLiteral("正面.png"));
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(file));

    auto form = make<TTAF068Form>();
    TProductInputPanel& panel = *form->InputPanel;
    // Browsing offers no picture entry.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9001"))));
    EXPECT_FALSE(panel.actPictureAdd->isEnabled());
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    EXPECT_TRUE(panel.actPictureAdd->isEnabled());
    // Adding is possible in any edit, but there is no picture yet that could be deleted.
    EXPECT_FALSE(panel.actPictureDelete->isEnabled());

    // The dialog refuses a missing name or picture and stays open; then the file gives both.
    QStringList refusals;
    // Runs inside the Execute of actPictureAdd below. It presses OK three times: with a name but
    // no picture, with a picture but no name, and with both. Only the last one goes through.
    form->RunDialog = [&](QDialog& dialog) {
        auto& edit = dynamic_cast<TTBE001_EditForm&>(dialog);
        EXPECT_EQ(edit.windowTitle(), QStringLiteral("新增图片"));
        edit.edtPictureName->setText(QStringLiteral("正面"));
        // Emptied so that the text read next belongs to this OK. If no message came, an empty
        // string is recorded and the comparison after the dialog fails.
        boxes.requests.clear();
        edit.ActOK();
        refusals << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text);
        // With the name box empty, the name found after choosing the file can only come from the
        // file.
        edit.edtPictureName->clear();
        // Takes the place of the file picker and returns the path of the picture saved above.
        edit.ChooseFile = [&] { return file; };
        edit.ActSelectPhoto();
        EXPECT_EQ(edit.edtPictureName->text(), QStringLiteral("正面.png"));
        // Turns the first refusal round: now the picture is there and the name is missing.
        edit.edtPictureName->clear();
        boxes.requests.clear();
        edit.ActOK();
        refusals << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text);
        edit.edtPictureName->setText(QStringLiteral("正面"));
        edit.ActOK();
    };
    EXPECT_TRUE(panel.actPictureAdd->Execute());
    // The order of the texts shows that each refusal names what was missing at that moment.
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("图片不能为空,请先上传图片。"), QStringLiteral("图片名称不能为空。")}));
    EXPECT_EQ(captions(panel), QStringList{QStringLiteral("正面")});
    // Cancelled, a second picture is not kept.
    form->RunDialog = [](QDialog& dialog) { dialog.reject(); };
    EXPECT_TRUE(panel.actPictureAdd->Execute());
    EXPECT_EQ(captions(panel), QStringList{QStringLiteral("正面")});
    // The panel already shows the picture, but the table has no row until the product is posted.
    EXPECT_EQ(stored("9001"), QStringList());
    EXPECT_EQ(post(*form).toStdString(), "");
    EXPECT_EQ(stored("9001"), QStringList{QStringLiteral("正面:jpeg")});

    // Renamed, then removed: each reaches the table with the product's save.
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    // The thumbnail must be there again in the new edit, since the edit and delete actions below
    // work on it.
    ASSERT_EQ(panel.Thumbnails().size(), 1u);
    form->RunDialog = [](QDialog& dialog) {
        auto& edit = dynamic_cast<TTBE001_EditForm&>(dialog);
        EXPECT_EQ(edit.edtPictureName->text(), QStringLiteral("正面"));
        // The dialog opens with the existing picture, so a new name can be accepted without
        // choosing a file again.
        EXPECT_FALSE(edit.Picture().isNull());
        edit.edtPictureName->setText(QStringLiteral("侧面"));
        edit.ActOK();
    };
    EXPECT_TRUE(panel.actPictureEdit->Execute());
    EXPECT_EQ(post(*form), QString());
    // Still JPEG, so the change of name has not lost the picture data.
    EXPECT_EQ(stored("9001"), QStringList{QStringLiteral("侧面:jpeg")});
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    EXPECT_TRUE(panel.actPictureDelete->Execute());
    EXPECT_TRUE(panel.Thumbnails().empty());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(stored("9001"), QStringList());
}

// Needs neither database nor form, hence a plain TEST outside the fixture that runs once and not
// per backend.
TEST(PictureViewSize, TheWindowFitsThePictureWithinItsLimits)
{
    // Pictures are shrunk to fit 640 × 480 with their proportions kept: 1280 × 480 is halved to
    // 640 × 240, and 800 × 1200 is scaled by 480 / 1200 = 0.4 to 320 × 480. The window is 18
    // higher than the shown picture, as in 400 + 18 = 418, while the small 100 × 50 picture is not
    // enlarged and gets a window of 120 × 98.
    const struct {
        QSize picture, window, shown;
    } cases[] = {
        {{100, 50}, {120, 98}, {100, 50}},      {{1280, 480}, {640, 258}, {640, 240}},
        {{800, 1200}, {320, 498}, {320, 480}}, {{600, 400}, {600, 418}, {600, 400}},
    };
    for (const auto& c : cases) {
        // Filled by the call as a second result, so it is compared after the window size.
        QSize shown;
        EXPECT_EQ(PictureViewSize(c.picture, &shown), c.window) << c.picture.width() << "x" << c.picture.height();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_P(ProductInputTest, TheOptionsFollowTheMarksAndTheGroupListShowsForManagedProductsWhileGroupsExist)
{
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 1, ListNoManageMark = 1 WHERE PrdWithinNo = '9001'"));
    // Takes the group definition away, so the list has to stay hidden although the product is
    // managed by serial number.
    direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'TBC025'"));
    auto form = make<TTAF068Form>();
    TProductInputPanel& panel = *form->InputPanel;
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    EXPECT_TRUE(panel.rbCheck->isChecked());
    EXPECT_TRUE(panel.rbListNo->isChecked());
    // isVisibleTo asks whether the box would show if the form did, so the answer does not depend
    // on the form being on screen.
    EXPECT_FALSE(panel.cmbListNoGroup->isVisibleTo(form.get())); // no groups
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Written while the same form stays open, so the next edit has to read the definition afresh.
    // The entries of both brackets end up in one list, with 3:批号 from the second bracket at index
    // 2.
    direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('TBC025', '1、[1:序列号,2:IMEI];2、[3:批号]')"));
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    ASSERT_TRUE(panel.cmbListNoGroup->isVisibleTo(form.get()));
    EXPECT_EQ(panel.cmbListNoGroup->itemText(2), QStringLiteral("3:批号"));
    panel.cmbListNoGroup->setCurrentIndex(2);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to let the panel take over the choice.
    emit panel.cmbListNoGroup->activated(2);
    panel.rbNoCheck->click();
    EXPECT_EQ(post(*form), QString());
    // CheckMark and ListNoGroup joined: 0 for not inspected, then 2 as the stored group, which is
    // not the 3 in the entry's text.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CheckMark AS VARCHAR(1)) || ListNoGroup FROM TAF068 WHERE PrdWithinNo = '9001'")),
              QStringLiteral("02"));
    // Not managed by serial number: the list goes, and the rule clears the group.
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    panel.rbNoListNo->click();
    EXPECT_FALSE(panel.cmbListNoGroup->isVisibleTo(form.get()));
    EXPECT_EQ(post(*form), QString());
    // The group must be NULL in the table, not an empty text and not the 2 saved before.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ListNoGroup FROM TAF068 WHERE PrdWithinNo = '9001'")).isNull());

    // A new product is not managed by serial number and is inspected as the option stands.
    for (bool inspected : {true, false}) {
        (inspected ? panel.rbCheck : panel.rbNoCheck)->setChecked(true);
        // The button was set while no product was being edited; the new record takes its CheckMark
        // from there. Both rounds are needed, since one alone would also pass with a fixed
        // default.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_TRUE(panel.rbNoListNo->isChecked());
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CheckMark")).AsBoolean(), inspected);
        EXPECT_FALSE(form->datasetMaster.FieldByName(QStringLiteral("ListNoManageMark")).AsBoolean());
        form->Action(QStringLiteral("actCancel"))->Execute();
    }

    // A folded section hides its rows; the number stays hidden when it unfolds.
    const QWidget* weight = form->MasterControl(QStringLiteral("PrdWeight"));
    // Stops here if the number of sections changes, before the headers are reached by index.
    ASSERT_EQ(panel.Headers.size(), 5u);
    EXPECT_EQ(panel.Headers[2]->text(), QStringLiteral("外观属性"));
    EXPECT_TRUE(panel.Headers[2]->isEnabled());
    panel.Headers[2]->click();
    EXPECT_FALSE(weight->isVisibleTo(form.get()));
    panel.Headers[2]->click();
    EXPECT_TRUE(weight->isVisibleTo(form.get()));
    EXPECT_FALSE(form->MasterControl(QStringLiteral("PrdWithinNo"))->isVisibleTo(form.get()));
}

TEST_P(ProductInputTest, TheBrandChainNarrowsTheLookupsAndContinuedInputKeepsItsChoice)
{
    useCategories(true);
    // Series 41 belongs to category 51 and 42 to category 59, so under category 51 only 41 may be
    // offered.
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                          "('41', 'XL1', '经典', '51', 1), ('42', 'XL2', '别的', '59', 1)"));
    auto form = make<TTAF068Form>();
    auto lookup = [&](const char* field) { return qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QString::fromLatin1(field))); };
    auto offered = [&](const char* field) {
        TvqDBLookUpComboBox2* box = lookup(field);
        // Narrowing has to come before the items are read, because it depends on what the product
        // holds at that moment. Items without a tab carry no key and are skipped.
        form->NarrowLookup(QString::fromLatin1(field));
        box->EnsureItems();
        QStringList keys; // an item reads its text, a tab and its key
        for (const QString& item : box->Items())
            if (item.contains(u'\t')) keys << item.section(u'\t', -1);
        keys.sort();
        return keys;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The new product has no brand yet, which is the state the tree display depends on.
    form->NarrowLookup(QStringLiteral("ClsNo"));
    EXPECT_TRUE(lookup("ClsNo")->IfDisplayTree) << "without a brand the classes are a tree";
    // Choosing a category fills brand and class and empties the series.
    type(*form, "PrdCatenaNo", Variant(QStringLiteral("42")));
    // Series 42 was set first so that there is something to empty; without it the null check below
    // would hold anyway.
    type(*form, "BrdClsNo", Variant(QStringLiteral("51")));
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("BrdNo")) + u'/' + fieldText(form->datasetMaster, QStringLiteral("ClsNo")),
              QStringLiteral("61/111"));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("PrdCatenaNo")).IsNull());
    // The class narrows the brands to those with a category in it, the category the series.
    EXPECT_EQ(offered("BrdNo"), QStringList{QStringLiteral("61")});
    // The class list is narrowed by the brand in the same way, so the two restrict each other.
    EXPECT_EQ(offered("ClsNo"), QStringList{QStringLiteral("111")});
    EXPECT_FALSE(lookup("ClsNo")->IfDisplayTree) << "with a brand the classes are a list";
    EXPECT_EQ(offered("BrdClsNo"), QStringList{QStringLiteral("51")});
    // 42 is left out because its category is 59.
    EXPECT_EQ(offered("PrdCatenaNo"), QStringList{QStringLiteral("41")});

    // Continued input: the next product starts with the last one's brand, class, category and series.
    form->SetContinueAppend(true);
    // Chosen again because the category emptied the series. It has to be filled for the check on
    // what is carried over to mean anything.
    type(*form, "PrdCatenaNo", Variant(QStringLiteral("41")));
    type(*form, "PrdNm", Variant(QStringLiteral("三门冰箱")));
    type(*form, "PrdCode", Variant(QStringLiteral("BX-3")));
    type(*form, "MainMeasUnitNo", Variant(QStringLiteral("71")));
    boxes.requests.clear();
    EXPECT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdCode = 'BX-3' AND BrdClsNo = '51'")), 1);
    // The save leads straight into the next append instead of back to browsing, so the values read
    // below belong to a new record and not to BX-3.
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    QStringList kept;
    for (const char* field : {"BrdNo", "ClsNo", "BrdClsNo", "PrdCatenaNo"}) kept << fieldText(form->datasetMaster, QString::fromLatin1(field));
    EXPECT_EQ(kept, (QStringList{"61", "111", "51", "41"}));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ProductInputTest, AddingOffersWhatWasMadeMeanwhileFocusesTheNameAndAnEmptySeriesIsNone)
{
    useCategories(true);
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                          "('41', 'XL1', '经典', '51', 1)"));
    auto form = make<TTAF068Form>();
    auto* series = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("PrdCatenaNo")));
    ASSERT_NE(series, nullptr);
    // Narrows the series by the product's current category, loads the items and returns their
    // sorted keys.
    const auto offeredSeries = [&] {
        form->NarrowLookup(QStringLiteral("PrdCatenaNo"));
        series->EnsureItems();
        QStringList keys;
        for (const QString& item : series->Items())
            if (item.contains(u'\t')) keys << item.section(u'\t', -1);
        keys.sort();
        return keys;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // focusWidget gives the child that was last given the focus, even if the form's window is not
    // the active one.
    EXPECT_EQ(form->focusWidget(), form->MasterControl(QStringLiteral("PrdNm"))) << "the name box takes the focus";
    type(*form, "BrdClsNo", Variant(QStringLiteral("51")));
    // Also loads the list once, so a stale copy could show up after the insert below.
    EXPECT_EQ(offeredSeries(), QStringList{QStringLiteral("41")});
    form->Action(QStringLiteral("actCancel"))->Execute();

    // A series another client made is offered from the next product on.
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                          "('43', 'XL3', '新款', '51', 1)"));
    // The insert went past the form, which gets no notice of it. Starting the next product must
    // therefore drop the loaded series, or 43 would be missing.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "BrdClsNo", Variant(QStringLiteral("51")));
    EXPECT_EQ(offeredSeries(), (QStringList{"41", "43"}));

    // Leaving the series box without text leaves the product without series; with text it keeps it.
    type(*form, "PrdCatenaNo", Variant(QStringLiteral("43")));
    QFocusEvent out(QEvent::FocusOut);
    // Sent straight to the box, so its code for losing the focus runs without a real change of
    // focus.
    QCoreApplication::sendEvent(series, &out);
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("PrdCatenaNo")), QStringLiteral("43"));
    series->clear();
    // The same event with the text gone: the field has to become null, which is different from
    // holding an empty key.
    QCoreApplication::sendEvent(series, &out);
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("PrdCatenaNo")).IsNull());
    form->Action(QStringLiteral("actCancel"))->Execute();

    // Changing a product also starts at its name.
    form->MasterControl(QStringLiteral("PrdCode"))->setFocus();
    // The focus was put on the code box first, so finding it on the name is the work of this edit
    // and not a leftover from the append.
    ASSERT_TRUE(editRow(*form, "PrdWithinNo", "9001"));
    EXPECT_EQ(form->focusWidget(), form->MasterControl(QStringLiteral("PrdNm")));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

} // namespace

ORVIA_BOTH_BACKENDS(ProductInputTest);
