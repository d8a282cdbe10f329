#include "framework/dialogs/PictureWindow.h"

#include "framework/pictures/ImageStorage.h"
#include "platform/core/Exceptions.h"

#include <QDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPalette>
#include <memory>

namespace orvia {

bool PickPicture(QImage& picture, QWidget* parent, const std::function<QString()>& chooseFile)
{
    const QString fileName = chooseFile ? chooseFile()
                                        : QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                                       QStringLiteral("图片 (*.jpg *.jpeg *.bmp *.png)"));
    if (fileName.isEmpty()) return false;
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) throw EFormatError(QStringLiteral("无法读取图片“%1”：%2").arg(fileName, reader.errorString()));
    picture = std::move(loaded);
    return true;
}

QDialog* makePictureWindow(const QImage& picture, int largestWidth, int largestHeight, QWidget* parent)
{
    const PictureShowLayout layout = pictureShowLayout(picture.size(), largestWidth, largestHeight);
    auto* window = new QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("PictureWindow"));
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    auto* image = new QLabel(window);
    image->setObjectName(QStringLiteral("Picture"));
    image->setPixmap(QPixmap::fromImage(picture.scaled(layout.pictureRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    image->setGeometry(layout.pictureRect);
    window->setFixedSize(layout.windowSize);
    return window;
}

void ShowPicture(const QImage& picture, int largestWidth, int largestHeight, QWidget* parent)
{
    if (picture.isNull()) return;
    std::unique_ptr<QDialog> window(makePictureWindow(picture, largestWidth, largestHeight, parent));
    window->exec();
}

} // namespace orvia
