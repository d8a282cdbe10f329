#pragma once
// Pictures kept in blob columns as JPEG: the employee photo and its thumbnail in
// TAF074, or any picture in a given blob field of a dataset. JPEG coding is
// libjpeg-turbo's. The "picture control" of a form is represented by the
// QImage it shows (a null image: no picture).

#include "framework/data/ado/TADOConnection.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

namespace orvia {

class TDataSet;

// The largest JPEG stream a stored picture may have (1000 × 1024 bytes).
constexpr qsizetype MaxPhotoBytes = 1024000;
constexpr int ThumbnailBound = 200;

// JPEG bytes of an image (24-bit, default quality); raises EFormatError on failure.
QByteArray encodeJpeg(const QImage& image);
// The image of JPEG bytes; raises EFormatError for bytes that are no JPEG.
QImage decodeJpeg(const QByteArray& jpeg);
// Raises "当前相片大于标准大小1024K，请重新上传相片！" above the limit.
void checkPhotoLength(qsizetype jpegLength);

// Where a picture of `picture` size is drawn (18 pixels below the top) and the
// window's size when shown enlarged within the largest width and height.
struct PictureShowLayout {
    QRect pictureRect;
    QSize windowSize;
};
PictureShowLayout pictureShowLayout(QSize picture, int largestWidth, int largestHeight);

class TImageStor {
public:
    virtual ~TImageStor() = default;
};

// Reads and writes TAF074 through an ADO dataset on the connection, so a photo
// goes through the data server like every other row, inside the caller's
// transaction when one is open.
class TEmpImageStor : public TImageStor {
public:
    explicit TEmpImageStor(TADOConnection& connection) : m_connection(connection) {}

    // False for no picture; true within the limit; above it false or, when
    // asked, the refusal as an error.
    bool CheckPhotoSize(const QImage& picture, bool raiseOnFailure) const;
    // The employee's photo into `picture`; false (and an empty picture) when none.
    bool LoadPhoto(QImage& picture, const QString& empNo);
    // Stores the photo and its thumbnail, or clears both when there is no
    // picture and a photo was stored. False when nothing was written.
    bool SavePhoto(const QImage* picture, const QString& empNo);
    // The thumbnail's size follows the integer factor of the larger side.
    static QImage MakeThumbnail(const QImage& picture, int widthBound, int heightBound);
    static QSize thumbnailSize(QSize picture, int widthBound, int heightBound);
    // Puts the picture into a blob field of an open dataset and posts it.
    bool SavePictureToField(const QImage& picture, TDataSet& dataSet, const QString& fieldName) const;

private:
    TADOConnection& m_connection;
};

} // namespace orvia
