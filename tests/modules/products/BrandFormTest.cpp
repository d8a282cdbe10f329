// The brand form as it is offered: its entries behind the "设置" button's
// hover menu with the tool bar hidden, the picture the hidden picture control
// holds saved into TAF308 with the brand, and opened by a lookup's maintain
// button only the input dialog of a new brand, off screen and modal.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/pictures/ImageStorage.h"
#include "modules/products/brands/TTAF064Form.h"
#include "modules/products/common/TSetHoverButton.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QMenu>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QCoreApplication>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class BrandFormTest : public ProductsTest {
protected:
    // A picture file of that size, plain or noisy (noise makes a large JPEG).
    QString pictureFile(const char* name, int side, bool noisy)
    {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (noisy)
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) image.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
        const QString path = m_files.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // The brand's picture rows: name and picture size each, "-" for no picture.
    QStringList pictureRows(const QString& brand)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT PictureName, PictureText FROM TAF308 WHERE RelevancyObjectKind = 'TAF064' "
                                                   "AND RelevancyNo = :No"),
                                    {{QStringLiteral("No"), Variant(brand)}});
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QByteArray jpeg = rows->FieldByName(QStringLiteral("PictureText")).Value().toBytes();
            const QImage image = jpeg.isEmpty() ? QImage() : decodeJpeg(jpeg);
            out << rows->FieldByName(QStringLiteral("PictureName")).AsString().trimmed() + u' '
                       + (image.isNull() ? QStringLiteral("-") : QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
        }
        return out;
    }
    QTemporaryDir m_files;
};

TEST_P(BrandFormTest, ItsEntriesAreOfferedByTheSetButtonsHoverMenuWithTheToolBarHidden)
{
    auto form = make<TTAF064Form>();
    EXPECT_FALSE(form->ToolBar()->isVisible());
    for (const char* hidden : {"actQuery", "actPrinter", "actPreview", "actFirst", "actLast", "actSetStart", "actSetStop", "actExport",
                               "actImport", "actBillRemark", "actViewCol", "actExamine"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(form->Action(QString::fromLatin1(hidden))->isVisible());
    }
    ASSERT_NE(form->SetBtn, nullptr);
    EXPECT_TRUE(form->SetBtn->isVisibleTo(form.get()));
    QMenu* menu = form->SetBtn->PopupMenu();
    QStringList entries;
    for (QAction* a : menu->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("修改")}));

    // The mouse coming over the button pops the menu up above it; its entries run the form's actions.
    EXPECT_FALSE(menu->isVisible());
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), form->SetBtn->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(form->SetBtn, &enter);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_LT(menu->pos().y(), form->SetBtn->mapToGlobal(QPoint()).y() + form->SetBtn->height());
    menu->hide();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdBrdNo"), Variant(QStringLiteral("62"))));
    menu->actions().at(2)->trigger();
    EXPECT_EQ(form->GetFormState(), FormStates::Edit);
    form->Action(QStringLiteral("actCancel"))->Execute();
    menu->actions().at(0)->trigger();
    EXPECT_EQ(form->GetFormState(), FormStates::Append);

    // The number's query edit takes digits, signs and the point only.
    auto* number = form->findChild<QLineEdit*>(QStringLiteral("wwDBEdit4"));
    ASSERT_TRUE(number && number->validator());
    for (const auto& [typed, taken] : {std::pair{"12", true}, {"-1.5", true}, {"1a", false}, {"'", false}}) {
        QString text = QString::fromLatin1(typed);
        int at = 0;
        EXPECT_EQ(number->validator()->validate(text, at) == QValidator::Acceptable, taken) << typed;
    }
}

TEST_P(BrandFormTest, ThePictureTheControlHoldsIsSavedWithTheBrand)
{
    auto form = make<TTAF064Form>();
    QString chosen;
    form->ChoosePictureFile = [&] { return chosen; };

    // Saved without a picture: no row.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "PrdBrdNm", Variant(QStringLiteral("河牌")));
    type(*form, "PrdBrdCode", Variant(QStringLiteral("HE")));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF308")), 0);

    // A new brand with a picture: one row, named after the brand; the control is empty for the next input.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    chosen = pictureFile("a.png", 40, false);
    form->ActSelPicExecute();
    EXPECT_FALSE(form->PrdBrdImage->pixmap().isNull());
    type(*form, "PrdBrdNm", Variant(QStringLiteral("湖牌")));
    type(*form, "PrdBrdCode", Variant(QStringLiteral("HU")));
    ASSERT_EQ(post(*form), QString());
    const QString brand = text(QStringLiteral("SELECT PrdBrdNo FROM TAF064 WHERE PrdBrdNm = '湖牌'"));
    EXPECT_EQ(pictureRows(brand), QStringList{QStringLiteral("湖牌 40x40")});
    EXPECT_TRUE(form->Picture.isNull());

    // An edit with another picture replaces it in the same row, which keeps its name.
    ASSERT_TRUE(editRow(*form, "PrdBrdNo", brand.toLatin1().constData()));
    chosen = pictureFile("b.png", 24, false);
    form->ActSelPicExecute();
    type(*form, "PrdBrdNm", Variant(QStringLiteral("江牌")));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(pictureRows(brand), QStringList{QStringLiteral("湖牌 24x24")});

    // An edit without choosing one leaves it; a picture above the limit fails the save and stores nothing.
    ASSERT_TRUE(editRow(*form, "PrdBrdNo", brand.toLatin1().constData()));
    type(*form, "PrdBrdCode", Variant(QStringLiteral("JI")));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(pictureRows(brand), QStringList{QStringLiteral("湖牌 24x24")});
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    chosen = pictureFile("big.png", 1400, true);
    form->ActSelPicExecute();
    type(*form, "PrdBrdNm", Variant(QStringLiteral("海外牌")));
    type(*form, "PrdBrdCode", Variant(QStringLiteral("HW")));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("当前相片大于标准大小1024K，请重新上传相片！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF064 WHERE PrdBrdNm = '海外牌'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF308")), 1);
}

TEST_P(BrandFormTest, OpenedForALookupItShowsOnlyTheInputOfANewBrand)
{
    auto form = std::make_unique<TTAF064Form>();
    form->setDataModule(dm.get());
    form->Initialize();
    bool offScreen = false, modal = false;
    QTimer::singleShot(0, form.get(), [&] {
        offScreen = form->geometry().right() < 0;
        TvqCodeInputDialog* dialog = form->InputDialog();
        modal = dialog && dialog->isVisible() && dialog->isModal() && form->GetFormState() == FormStates::Append;
        type(*form, "PrdBrdNm", Variant(QStringLiteral("  溪牌 ")));
        type(*form, "PrdBrdCode", Variant(QStringLiteral("XI")));
        form->Action(QStringLiteral("actPost"))->Execute();
        // Whatever happened, the modal runs end.
        if (dialog && dialog->isVisible()) form->CloseInputDialog();
        if (form->isVisible()) form->close();
    });
    form->ShowObject(QString(), Variant(QString()), QString());
    EXPECT_TRUE(offScreen);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(form->isVisible()) << "closed after the save";
    EXPECT_EQ(text(QStringLiteral("SELECT PrdBrdCode FROM TAF064 WHERE PrdBrdNm = '溪牌'")), QStringLiteral("XI"));
}

} // namespace

ORVIA_BOTH_BACKENDS(BrandFormTest);
