#pragma once
// "编辑相片": the name and the image of one picture row of a product. The
// image is chosen from a file (its name taken when the name box is blank),
// checked, converted to JPEG and put into the row, which is posted in the
// caller's list; the product's save writes it.

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QLineEdit;

namespace orvia {
class TDataSet;
}

namespace orvia::modules::products {

class TTBE001_EditForm : public QDialog {
    Q_OBJECT
public:
    explicit TTBE001_EditForm(QWidget* parent = nullptr);

    QLineEdit* edtPictureName = nullptr;
    QLabel* imgPicture = nullptr;
    // The file 上传图片 takes (tests answer it); empty: the open-picture dialog.
    std::function<QString()> ChooseFile;

    // Shows the current row's name and picture (both empty for a row without one).
    void BindPicture(TDataSet& pictures);
    // 上传图片 with the chosen file.
    void LoadFile(const QString& path);
    void ActSelectPhoto();
    // 确定: refused with its message while name or picture is missing; else stored and closed.
    bool CheckInput();
    void StorePicture();
    void ActOK();
    const QImage& Picture() const { return m_picture; }

private:
    void showPicture();
    TDataSet* m_pictures = nullptr;
    QImage m_picture;
};

// The size of the window that shows a picture enlarged, and the size the
// picture is shown at inside it: at most 640 by 480 with the proportions kept,
// at least 120 by 80, and 18 pixels more in height for the strip above it.
QSize PictureViewSize(const QSize& picture, QSize* shown = nullptr);

} // namespace orvia::modules::products
