// Employee photos stored as JPEG with thumbnails, through the ADO components
// on both paths and both backends.
#include "framework/pictures/ImageStorage.h"
#include "tests/support/AdoFixture.h"

#include "platform/core/Exceptions.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::testing;

namespace {

QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(200, 120, 40));
    p.fillRect(QRect(w / 4, h / 4, w / 2, h / 2), QColor(20, 60, 160));
    return image;
}

class ImageStorageTest : public AdoTest {
protected:
    void employees()
    {
        reset();
        direct(QStringLiteral("DELETE FROM TAF074"));
        for (const char* no : {"E001", "E002"})
            direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('%1', 'x')").arg(QLatin1String(no)));
    }

    QByteArray blob(const QString& empNo, const char* column)
    {
        const Variant params[] = {Variant(empNo)};
        auto c = db->query(sql("SELECT %1 FROM TAF074 WHERE EmpNo = ?", "SELECT %1 FROM TAF074 WHERE EmpNo = $1").arg(QString::fromLatin1(column)), params);
        EXPECT_TRUE(c->next());
        return c->isNull(0) ? QByteArray() : c->getBytes(0);
    }
};

} // namespace

TEST_P(ImageStorageTest, PhotoComesBackWithAThumbnailOfTheBoundedSize)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        employees();
        auto conn = connect(path);
        TEmpImageStor stor(*conn);
        const QImage original = photo(1000, 800);
        ASSERT_TRUE(stor.SavePhoto(&original, QStringLiteral("E001")));

        QImage loaded;
        ASSERT_TRUE(stor.LoadPhoto(loaded, QStringLiteral("E001")));
        EXPECT_EQ(loaded.size(), QSize(1000, 800));
        EXPECT_NEAR(qRed(loaded.pixel(500, 400)), 20, 12) << "the picture itself comes back";
        const QByteArray thumb = blob(QStringLiteral("E001"), "EmpPhotoBreviaryPicture");
        ASSERT_FALSE(thumb.isEmpty());
        EXPECT_EQ(decodeJpeg(thumb).size(), QSize(200, 160));
        EXPECT_TRUE(blob(QStringLiteral("E001"), "EmpPhoto").startsWith("\xFF\xD8"));

        // Saving no picture clears a stored photo once; then there is nothing to clear.
        EXPECT_TRUE(stor.SavePhoto(nullptr, QStringLiteral("E001")));
        EXPECT_TRUE(blob(QStringLiteral("E001"), "EmpPhoto").isEmpty());
        EXPECT_TRUE(blob(QStringLiteral("E001"), "EmpPhotoBreviaryPicture").isEmpty());
        EXPECT_FALSE(stor.SavePhoto(nullptr, QStringLiteral("E001")));
        EXPECT_FALSE(stor.LoadPhoto(loaded, QStringLiteral("E001")));
        EXPECT_TRUE(loaded.isNull());

        // No row, or no number: nothing is written.
        EXPECT_FALSE(stor.SavePhoto(&original, QStringLiteral("E999")));
        EXPECT_FALSE(stor.SavePhoto(&original, QString()));
        EXPECT_TRUE(blob(QStringLiteral("E002"), "EmpPhoto").isEmpty());
        // A number with a quote is only a value.
        EXPECT_FALSE(stor.SavePhoto(&original, QStringLiteral("x' OR '1'='1")));
        EXPECT_TRUE(blob(QStringLiteral("E002"), "EmpPhoto").isEmpty());
        EXPECT_TRUE(allTookPath(path));
    }
}

ORVIA_BOTH_BACKENDS(ImageStorageTest);

TEST(ImageStorage, ThumbnailSizes)
{
    struct Case {
        QSize picture, thumbnail;
    } cases[] = {
        {{1000, 800}, {200, 160}}, {{399, 300}, {399, 300}}, {{150, 100}, {150, 100}},
        {{800, 1000}, {160, 200}}, {{400, 100}, {200, 50}},  {{599, 10}, {299, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TEmpImageStor::thumbnailSize(c.picture, 200, 200), c.thumbnail) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(TEmpImageStor::MakeThumbnail(photo(1000, 800), 200, 200).size(), QSize(200, 160));
}

TEST(ImageStorage, SizeLimitAndShowLayout)
{
    EXPECT_NO_THROW(checkPhotoLength(1024000));
    try {
        checkPhotoLength(1024001);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("当前相片大于标准大小1024K，请重新上传相片！"));
    }
    EXPECT_THROW(decodeJpeg(QByteArray("not a jpeg")), EFormatError);
    const PictureShowLayout big = pictureShowLayout({1280, 960}, 640, 480);
    EXPECT_EQ(big.pictureRect.size(), QSize(640, 480));
    EXPECT_EQ(big.windowSize, QSize(640, 498));
    EXPECT_EQ(pictureShowLayout({300, 200}, 640, 480).windowSize, QSize(300, 218));
    EXPECT_EQ(pictureShowLayout({1280, 480}, 640, 480).pictureRect.size(), QSize(640, 240));
}
