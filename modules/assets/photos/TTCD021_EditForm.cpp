/*
 * Edits a single photo, held both as the bytes to be stored and as the decoded image to be shown;
 * the two are replaced together. A caller sets the mode before the contents, because mode 1 wipes
 * them, then gives the unit and, for an existing photo, loads the picture and hands in the name
 * and remark, which LoadPhoto does not read. A chosen file replaces the picture once it has been
 * decoded. Confirming passes everything to the save procedure, and m_pictureChanged decides
 * whether the bytes of an existing photo go along.
 */
#include "modules/assets/photos/TTCD021_EditForm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/pictures/ImageStorage.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvia::modules::assets {

namespace {

// The largest picture file a photo takes (5000 KB as the system counts them).
constexpr qint64 MaxPictureFileBytes = 5120000;

// The picture of stored or chosen bytes; none when they hold no picture.
QImage readPicture(const QByteArray& bytes, bool* jpeg = nullptr)
{
    // Set before the early return, so a caller that asks gets an answer for empty bytes too.
    if (jpeg) *jpeg = false;
    if (bytes.isEmpty()) return {};
    try {
        // JPEG is tried first and the flag is raised after the decoder has returned. Bytes it
        // throws on go to Qt's own readers with the flag still false, and those give a null image
        // for an unknown format.
        QImage picture = decodeJpeg(bytes);
        if (jpeg) *jpeg = true;
        return picture;
    } catch (const std::exception&) {
        return QImage::fromData(bytes);
    }
}

} // namespace

TTCD021_EditForm::TTCD021_EditForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD021_EditForm"));
    setWindowTitle(QStringLiteral("编辑相片"));
    resize(460, 420);
    auto* form = new QFormLayout(ClientArea());
    edtPhotoName = new QLineEdit(ClientArea());
    edtPhotoName->setObjectName(QStringLiteral("edtPhotoName"));
    edtPhotoName->setMaxLength(50);
    form->addRow(QStringLiteral("相片名称:"), edtPhotoName);
    imgPhoto = new QLabel(ClientArea());
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setMinimumSize(320, 240);
    imgPhoto->setFrameShape(QFrame::Box);
    form->addRow(QStringLiteral("相片:"), imgPhoto);
    btnSelectPhoto = new QPushButton(QStringLiteral("上传相片"), ClientArea());
    btnSelectPhoto->setObjectName(QStringLiteral("btnSelectPhoto"));
    form->addRow(QString(), btnSelectPhoto);
    memMemo = new QPlainTextEdit(ClientArea());
    memMemo->setObjectName(QStringLiteral("memMemo"));
    memMemo->setMaximumHeight(70);
    form->addRow(QStringLiteral("备注:"), memMemo);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnSelectPhoto, &QPushButton::clicked, this, [this] { ActSelectPhotoExecute(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { ActOKExecute(); });
}

// Modes 2 and 3 only set up the buttons and leave the contents to LoadPhoto and the setters. Mode
// 1 empties all of them, so that a dialog used again does not offer the previous photo as a new
// one.
void TTCD021_EditForm::SetMode(int mode)
{
    m_mode = mode;
    btnCancel()->setText(mode == 3 ? QStringLiteral("关闭") : QStringLiteral("取消"));
    btnOK->setVisible(mode != 3);
    btnSelectPhoto->setEnabled(mode != 3);
    if (mode == 1) {
        m_id = 0;
        m_jpeg.clear();
        m_picture = QImage();
        m_pictureChanged = false;
        edtPhotoName->clear();
        memMemo->clear();
        showPicture();
    }
}

void TTCD021_EditForm::LoadPhoto(int id)
{
    // The previous photo is dropped before the query, so a missing row, a null picture or an
    // absent data module shows an empty frame rather than the last picture.
    m_id = id;
    m_jpeg.clear();
    m_picture = QImage();
    m_pictureChanged = false;
    if (DataModule()) {
        TADODataSet row;
        row.SetConnection(&DataModule()->DBConn);
        row.SetCommandText(QStringLiteral("SELECT PhotoText FROM TCD021 WHERE ID = :ID"));
        row.Parameters().ParamByName(QStringLiteral("ID")).SetValue(id);
        row.Open();
        if (!row.IsEmpty() && !row.FieldByName(QStringLiteral("PhotoText")).IsNull()) {
            m_jpeg = row.FieldByName(QStringLiteral("PhotoText")).AsBytes();
            m_picture = readPicture(m_jpeg);
        }
    }
    showPicture();
}

void TTCD021_EditForm::SetPhotoName(const QString& name) { edtPhotoName->setText(name); }

void TTCD021_EditForm::SetMemo(const QString& memo) { memMemo->setPlainText(memo); }

void TTCD021_EditForm::showPicture()
{
    // Scaled to the label's minimum size of 320 × 240, not its current size, so a large picture
    // cannot stretch the dialog: 1600 × 900 becomes 320 × 180. The full picture stays in
    // m_picture.
    if (m_picture.isNull()) imgPhoto->clear();
    else imgPhoto->setPixmap(QPixmap::fromImage(m_picture.scaled(imgPhoto->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TTCD021_EditForm::ActSelectPhotoExecute()
{
    const QString path = choosePictureFile
                             ? choosePictureFile()
                             : QFileDialog::getOpenFileName(this, QStringLiteral("上传相片"), QString(),
                                                            QStringLiteral("图片 (*.jpg *.jpeg *.bmp *.png *.gif);;所有文件 (*)"));
    if (path.isEmpty()) return;
    // Checked before reading, so an oversized file is never loaded into memory. A file of exactly
    // 5120000 bytes still passes.
    if (QFileInfo(path).size() > MaxPictureFileBytes) {
        MessageBox(this, QStringLiteral("该相片大于5120KB，不能上传！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QFile file(path);
    QByteArray bytes;
    // A file that cannot be opened leaves the bytes empty, which ends in the same message as an
    // unreadable picture.
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    bool jpeg = false;
    const QImage picture = readPicture(bytes, &jpeg);
    if (picture.isNull()) {
        MessageBox(this, QStringLiteral("无法读取该图片文件，请选择其他相片。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A JPEG file is stored as it is; any other picture is encoded once.
    m_jpeg = jpeg ? bytes : encodeJpeg(picture);
    // Reached only with a decoded picture; every earlier return keeps the picture the dialog
    // already had.
    m_picture = picture;
    m_pictureChanged = true;
    showPicture();
}

void TTCD021_EditForm::ActOKExecute()
{
    // The decoded image is tested, not the bytes, so stored bytes that could not be decoded also
    // count as no picture.
    if (m_picture.isNull()) {
        MessageBox(this, QStringLiteral("相片不能为空,请先上传相片。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!DataModule()) return;
    TADOStoredProc save;
    save.SetConnection(&DataModule()->DBConn);
    save.SetProcedureName(QStringLiteral("RCD021_Save;1"));
    save.Parameters().ParamByName(QStringLiteral("@ID")).SetValue(m_mode == 1 ? 0 : m_id);
    save.Parameters().ParamByName(QStringLiteral("@SysNo")).SetValue(m_sysNo);
    save.Parameters().ParamByName(QStringLiteral("@PhotoName")).SetValue(edtPhotoName->text().trimmed());
    save.Parameters().ParamByName(QStringLiteral("@Memo")).SetValue(memMemo->toPlainText().trimmed());
    // Left alone, the stored picture keeps its bytes.
    save.Parameters().ParamByName(QStringLiteral("@PhotoText"))
        .SetValue(m_mode == 1 || m_pictureChanged ? Variant(m_jpeg) : Variant::null());
    try {
        save.ExecProc();
    } catch (const std::exception& e) {
        // The dialog stays open with m_pictureChanged untouched, so another try sends the new
        // picture again.
        MessageBox(this, FailedOperationText(e), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    if (m_mode == 1) {
        // @ID went in as 0 for a new photo and is read back after the call as the ID of the added
        // row; an empty value gives 0.
        const Variant id = save.Parameters().ParamByName(QStringLiteral("@ID")).Value;
        m_newId = id.isEmpty() ? 0 : id.toInt();
    }
    m_pictureChanged = false;
    setModalResult(mrOk);
}

} // namespace orvia::modules::assets
