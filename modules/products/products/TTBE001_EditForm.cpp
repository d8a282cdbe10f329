/*
 * Edits the name and image of one picture row and computes the window size for an enlarged
 * picture. BindPicture must come first: it keeps a pointer to the caller's dataset, which has to
 * outlive its use here, and loads the current row. A chosen file replaces only the image held in
 * memory. OK checks the input, then encodes the image and posts the row, so cancelling leaves the
 * row as it was.
 */
#include "modules/products/products/TTBE001_EditForm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace orvia::modules::products {

QSize PictureViewSize(const QSize& picture, QSize* shown)
{
    QSize fit = picture;
    // A picture within both limits keeps its size and is never enlarged. For 1280 by 720 the
    // ratios are 2.0 and 1.5, so 2.0 is taken and the result is 640 by 360.
    if (picture.width() > 640 || picture.height() > 480) {
        // The side that is further over its limit decides; the other follows, rounded.
        const double ratio = std::max(picture.width() / 640.0, picture.height() / 480.0);
        fit = QSize(int(std::lround(picture.width() / ratio)), int(std::lround(picture.height() / ratio)));
    }
    if (shown) *shown = fit;
    // The minimum applies to the window only, not to the size given in shown: a 50 by 30 picture
    // is shown at 50 by 30 in a window of 120 by 98.
    return QSize(std::max(fit.width(), 120), std::max(fit.height(), 80) + 18);
}

TTBE001_EditForm::TTBE001_EditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBE001_EditForm"));
    setWindowTitle(QStringLiteral("编辑相片"));
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout;
    edtPictureName = new QLineEdit(this);
    edtPictureName->setObjectName(QStringLiteral("edtPictureName"));
    edtPictureName->setMaxLength(50);
    rows->addRow(QStringLiteral("图片名称"), edtPictureName);
    imgPicture = new QLabel(this);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setMinimumSize(240, 180);
    imgPicture->setFrameShape(QFrame::StyledPanel);
    rows->addRow(QStringLiteral("图片"), imgPicture);
    layout->addLayout(rows);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* select = buttons->addButton(QStringLiteral("上传图片"), QDialogButtonBox::ActionRole);
    select->setObjectName(QStringLiteral("btnSelectPhoto"));
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    connect(select, &QPushButton::clicked, this, [this] { ActSelectPhoto(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { ActOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TTBE001_EditForm::BindPicture(TDataSet& pictures)
{
    m_pictures = &pictures;
    // Name and image are emptied first, so a row without a picture shows nothing of the row bound
    // before.
    m_picture = QImage();
    edtPictureName->clear();
    const TField* data = pictures.Active() ? pictures.FindField(QStringLiteral("PictureText")) : nullptr;
    if (data && !pictures.IsEmpty() && !data->IsNull()) {
        edtPictureName->setText(pictures.FieldByName(QStringLiteral("PictureName")).AsString());
        // Bytes that Qt can't decode give a null image, which CheckInput later refuses like a
        // missing one.
        m_picture = QImage::fromData(data->AsBytes());
    }
    showPicture();
}

void TTBE001_EditForm::ActSelectPhoto()
{
    const QString path = ChooseFile ? ChooseFile()
                                    : QFileDialog::getOpenFileName(this, QStringLiteral("选择图片"), QString(),
                                                                   QStringLiteral("图片 (*.jpg *.jpeg *.bmp *.png *.gif)"));
    // An empty path means that the choice was cancelled; name and image stay.
    if (!path.isEmpty()) LoadFile(path);
}

void TTBE001_EditForm::LoadFile(const QString& path)
{
    // Loaded into a local image, so an unreadable file leaves the present picture in place.
    QImage image(path);
    if (image.isNull()) {
        messageBox(this, QStringLiteral("无法读取图片文件：") + path, QStringLiteral("提示"), MB_OK);
        return;
    }
    if (edtPictureName->text().trimmed().isEmpty()) edtPictureName->setText(QFileInfo(path).fileName());
    m_picture = std::move(image);
    showPicture();
}

void TTBE001_EditForm::showPicture()
{
    if (m_picture.isNull()) {
        imgPicture->clear();
        return;
    }
    // Only the label gets the scaled copy; m_picture keeps its full size for StorePicture.
    imgPicture->setPixmap(QPixmap::fromImage(m_picture.scaled(imgPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool TTBE001_EditForm::CheckInput()
{
    if (edtPictureName->text().trimmed().isEmpty()) {
        messageBox(this, QStringLiteral("图片名称不能为空。"), QStringLiteral("提示"), MB_OK);
        return false;
    }
    if (m_picture.isNull()) {
        messageBox(this, QStringLiteral("图片不能为空,请先上传图片。"), QStringLiteral("提示"), MB_OK);
        return false;
    }
    return true;
}

void TTBE001_EditForm::StorePicture()
{
    if (!m_pictures) return;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    m_picture.save(&buffer, "JPEG");
    // Edit is called only from browse state; a row already being inserted or edited takes the
    // values in the state it has.
    if (m_pictures->State() == dsBrowse) m_pictures->Edit();
    m_pictures->FieldByName(QStringLiteral("PictureName")).SetValue(Variant(edtPictureName->text().trimmed()));
    m_pictures->FieldByName(QStringLiteral("PictureText")).SetValue(Variant(jpeg));
    m_pictures->Post();
}

void TTBE001_EditForm::ActOK()
{
    if (!CheckInput()) return;
    StorePicture();
    accept();
}

} // namespace orvia::modules::products
