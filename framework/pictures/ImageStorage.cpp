/*
 * Codes pictures as JPEG, stores an employee's photo with its thumbnail in table TAF074 and works
 * out the size at which a picture is shown. SavePhoto and LoadPhoto both find the row through
 * employeeRow and pass the picture through encodeJpeg and decodeJpeg. A coding failure raises
 * EFormatError; a JPEG above MaxPhotoBytes raises the exception of checkPhotoLength, which the
 * saving methods share.
 */
#include "framework/pictures/ImageStorage.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QPainter>
#include <turbojpeg.h>

#include <cmath>
#include <memory>

namespace orvia {

namespace {

// Owns a TurboJPEG handle and destroys it on the way out, also when the coding below throws. The
// constructor refuses null, so the functions use the handle without testing it.
struct TjHandle {
    tjhandle h;
    explicit TjHandle(tjhandle handle) : h(handle)
    {
        if (!h) throw EFormatError(QStringLiteral("JPEG coder unavailable"));
    }
    ~TjHandle() { tjDestroy(h); }
};

constexpr int DefaultQuality = 75;

} // namespace

QByteArray encodeJpeg(const QImage& image)
{
    // The coder is told to expect three bytes per pixel, so other formats are converted first.
    // QImage pads its lines to four bytes, which is why bytesPerLine is passed on: 5 pixels need
    // 15 bytes but take 16.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TjHandle tj(tjInitCompress());
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj.h, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB, &out, &size,
                    TJSAMP_420, DefaultQuality, 0) != 0) {
        tjFree(out);
        throw EFormatError(QStringLiteral("JPEG coding failed: ") + QString::fromLocal8Bit(tjGetErrorStr2(tj.h)));
    }
    // The library allocated the output buffer because it was given null; the bytes are copied
    // before tjFree releases it.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    return bytes;
}

QImage decodeJpeg(const QByteArray& jpeg)
{
    TjHandle tj(tjInitDecompress());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    const auto* src = reinterpret_cast<const unsigned char*>(jpeg.constData());
    // The size is tested before the image is allocated, and multiplied in 64 bits so that it
    // cannot overflow: 10000 by 10000 passes, 10001 by 10000 is refused.
    if (tjDecompressHeader3(tj.h, src, static_cast<unsigned long>(jpeg.size()), &width, &height, &subsamp, &colorspace) != 0 ||
        width <= 0 || height <= 0 || qint64(width) * height > 100'000'000)
        throw EFormatError(QStringLiteral("The picture is no valid JPEG"));
    QImage image(width, height, QImage::Format_RGB888);
    if (tjDecompress2(tj.h, src, static_cast<unsigned long>(jpeg.size()), image.bits(), width, int(image.bytesPerLine()), height,
                      TJPF_RGB, 0) != 0)
        throw EFormatError(QStringLiteral("The picture is no valid JPEG: ") + QString::fromLocal8Bit(tjGetErrorStr2(tj.h)));
    return image;
}

void checkPhotoLength(qsizetype jpegLength)
{
    if (jpegLength > MaxPhotoBytes) throw Exception(QStringLiteral("当前相片大于标准大小1024K，请重新上传相片！"));
}

PictureShowLayout pictureShowLayout(QSize picture, int largestWidth, int largestHeight)
{
    const int winW = qMin(picture.width(), largestWidth), winH = qMin(picture.height(), largestHeight);
    if (picture.width() <= largestWidth && picture.height() <= largestHeight)
        return {QRect(0, 18, picture.width(), picture.height()), QSize(winW, winH + 18)};
    // The side that exceeds its bound more sets the scale. For 800 by 600 within 400 by 400, hr is
    // 1.5 and wr is 2, so the picture is shown at 400 by 300 in a window of 400 by 318. The 18
    // pixels above it stay free, and a picture that fits is not enlarged.
    const double hr = double(picture.height()) / winH, wr = double(picture.width()) / winW;
    QSize shown = picture;
    if (hr > wr) shown = QSize(int(std::lround(picture.width() / hr)), winH);
    else shown = QSize(winW, int(std::lround(picture.height() / wr)));
    return {QRect(0, 18, shown.width(), shown.height()), QSize(shown.width(), shown.height() + 18)};
}

bool TEmpImageStor::CheckPhotoSize(const QImage& picture, bool raiseOnFailure) const
{
    // A null picture gives false without raising, even when raiseOnFailure is set. For others the
    // length of the newly coded JPEG counts, not that of the file the picture came from.
    if (picture.isNull()) return false;
    const qsizetype length = encodeJpeg(picture).size();
    if (length <= MaxPhotoBytes) return true;
    if (raiseOnFailure) checkPhotoLength(length);
    return false;
}

namespace {

// The employee's row of TAF074 with the given columns (no row: an empty dataset).
std::unique_ptr<TADODataSet> employeeRow(TADOConnection& connection, const QString& columns, const QString& empNo)
{
    auto row = std::make_unique<TADODataSet>();
    row->SetConnection(&connection);
    // The columns become part of the statement's text, so callers must pass fixed names, as the
    // two here do; the employee number goes in as a parameter.
    row->SetCommandText(QStringLiteral("SELECT %1 FROM TAF074 WHERE EmpNo = :EmpNo").arg(columns));
    row->Parameters().ParamByName(QStringLiteral("EmpNo")).SetValue(Variant(empNo));
    row->Open();
    return row;
}

} // namespace

bool TEmpImageStor::LoadPhoto(QImage& picture, const QString& empNo)
{
    auto row = employeeRow(m_connection, QStringLiteral("EmpPhoto"), empNo);
    const TField& photo = row->FieldByName(QStringLiteral("EmpPhoto"));
    if (!row->IsEmpty() && !photo.IsNull()) {
        picture = decodeJpeg(photo.Value().toBytes());
        return true;
    }
    // Cleared so that the caller does not go on showing the photo of the employee loaded before.
    picture = QImage();
    return false;
}

QSize TEmpImageStor::thumbnailSize(QSize picture, int widthBound, int heightBound)
{
    // The division is whole: with bounds of 200, 1000 by 800 has factor 5 and gives 200 by 160,
    // while 399 by 300 has factor 1 and keeps its size. The longer side can thus stay just below
    // twice its bound. A factor of 0 means the picture is smaller than the bound, and dividing by
    // it must be avoided.
    const int factor = picture.width() < picture.height() ? picture.height() / heightBound : picture.width() / widthBound;
    if (factor == 0) return picture;
    return QSize(picture.width() / factor, picture.height() / factor);
}

QImage TEmpImageStor::MakeThumbnail(const QImage& picture, int widthBound, int heightBound)
{
    const QSize size = thumbnailSize(picture.size(), widthBound, heightBound);
    QImage thumb(size, QImage::Format_RGB888);
    QPainter painter(&thumb);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    return thumb;
}

bool TEmpImageStor::SavePhoto(const QImage* picture, const QString& empNo)
{
    if (empNo.isEmpty()) return false;
    // The row carries its number: the server tells by it whose row the change writes.
    auto row = employeeRow(m_connection, QStringLiteral("ID,EmpNo,EmpPhoto,EmpPhotoBreviaryPicture"), empNo);
    if (row->IsEmpty()) return false;
    TField& photoField = row->FieldByName(QStringLiteral("EmpPhoto"));
    TField& thumbField = row->FieldByName(QStringLiteral("EmpPhotoBreviaryPicture"));
    if (picture && !picture->isNull()) {
        // Coding and the length check come before Edit, so when either throws the row has not been
        // put into editing.
        const QByteArray photo = encodeJpeg(*picture);
        checkPhotoLength(photo.size());
        const QByteArray thumb = encodeJpeg(MakeThumbnail(*picture, ThumbnailBound, ThumbnailBound));
        row->Edit();
        photoField.SetValue(Variant(photo));
        thumbField.SetValue(Variant(thumb));
        row->Post();
        return true;
    }
    // Without a picture the call deletes the photo and its thumbnail together; false says that
    // there was none to delete.
    if (photoField.IsNull()) return false;
    row->Edit();
    photoField.SetValue(Variant::null());
    thumbField.SetValue(Variant::null());
    row->Post();
    return true;
}

bool TEmpImageStor::SavePictureToField(const QImage& picture, TDataSet& dataSet, const QString& fieldName) const
{
    if (picture.isNull()) return false;
    const QByteArray jpeg = encodeJpeg(picture);
    checkPhotoLength(jpeg.size());
    // Writes to the record the dataset is on, so the caller must have placed it there; no
    // thumbnail is made.
    dataSet.Edit();
    dataSet.FieldByName(fieldName).SetValue(Variant(jpeg));
    dataSet.Post();
    return true;
}

} // namespace orvia
