#pragma once
// "编辑相片": one photo of a unit, new (mode 1), changed (mode 2) or only
// shown (mode 3). The picture is held as the JPEG bytes it is stored as: a
// chosen JPEG file keeps its own bytes, any other picture is encoded once, and
// a change that leaves the picture alone keeps the stored bytes. Saved at once
// through the data server's photo procedure.

#include "framework/forms/TvqDialog.h"

#include <QByteArray>
#include <QImage>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvia::modules::assets {

class TTCD021_EditForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD021_EditForm(QWidget* parent = nullptr);

    void SetMode(int mode);
    int Mode() const { return m_mode; }
    void SetSysNo(const QString& sysNo) { m_sysNo = sysNo; }
    // The stored picture of the photo; none when the row has none.
    void LoadPhoto(int id);
    void SetPhotoName(const QString& name);
    void SetMemo(const QString& memo);
    // The photo the last "确定" of mode 1 added.
    int GetNewID() const { return m_newId; }

    // "上传相片": the file the user chose (tests answer in place of the open dialog).
    void ActSelectPhotoExecute();
    std::function<QString()> choosePictureFile;
    // "确定": saves and closes with OK; a refusal leaves the dialog open.
    void ActOKExecute();

    const QImage& Picture() const { return m_picture; }

    QLineEdit* edtPhotoName = nullptr;
    QLabel* imgPhoto = nullptr;
    QPushButton* btnSelectPhoto = nullptr;
    QPlainTextEdit* memMemo = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void showPicture();
    int m_mode = 1;
    QString m_sysNo;
    int m_id = 0;
    int m_newId = 0;
    QByteArray m_jpeg;
    QImage m_picture;
    bool m_pictureChanged = false;
};

} // namespace orvia::modules::assets
