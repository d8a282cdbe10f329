// Picking a picture file and the enlarged picture window.
#include "framework/pictures/ImageStorage.h"
#include "framework/dialogs/PictureWindow.h"
#include "platform/core/Exceptions.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orvia;

// Round-trips a generated JPEG through a temporary folder: PickPicture gets its path from a lambda
// instead of a dialog, and the loaded image then goes to makePictureWindow with bounds of 640 by
// 480.
TEST(PictureWindow, PickedJpegLoadsAndBigPicturesShrinkToTheBounds)
{
    QTemporaryDir dir;
    QImage original(1280, 960, QImage::Format_RGB888);
    original.fill(QColor(10, 200, 30));
    QFile jpeg(dir.filePath(QStringLiteral("photo.jpg")));
    ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly));
    jpeg.write(encodeJpeg(original));
    jpeg.close();

    QImage picture;
    // An empty path from the chooser means nothing was picked: the result is false and the image
    // stays null.
    EXPECT_FALSE(PickPicture(picture, nullptr, [] { return QString(); }));
    EXPECT_TRUE(picture.isNull());
    ASSERT_TRUE(PickPicture(picture, nullptr, [&] { return jpeg.fileName(); }));
    EXPECT_EQ(picture.size(), QSize(1280, 960));
    EXPECT_THROW(PickPicture(picture, nullptr, [&] { return dir.filePath(QStringLiteral("missing.jpg")); }), EFormatError);

    std::unique_ptr<QDialog> window(makePictureWindow(picture, 640, 480));
    // The 1280x960 picture halves to 640x480, and the 18 pixels above it make the height 498.
    EXPECT_EQ(window->size(), QSize(640, 498));
    auto* shown = window->findChild<QLabel*>(QStringLiteral("Picture"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->geometry(), QRect(0, 18, 640, 480));
    EXPECT_EQ(shown->pixmap().size(), QSize(640, 480));
}
