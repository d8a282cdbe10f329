#pragma once
// "保存菜单模板": saves the product's menu configuration as a menu suite (a
// TAS081 row holding the configuration script and a preview of the picture
// menu), shows a suite's preview, and exports a suite's script to a file
// (enciphered) or imports one. Importing runs only scripts that keep to the
// menu configuration tables (CheckMenuScript), for the super user.

#include "framework/forms/TvqDialog.h"

#include <QImage>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orvia {

class TADOConnection;

class TMenuFormulaDlg : public TvqDialog {
    Q_OBJECT
public:
    TMenuFormulaDlg(QWidget* owner, const QString& productNumber);

    QString ProductNumber;

    QComboBox* cbxName;
    QPlainTextEdit* Descr;
    QLineEdit* CfgMan;
    QRadioButton* TypeAll;     // "全部", menu type 1
    QRadioButton* TypeFactory; // "出厂值", menu type 2
    QComboBox* wwDBComboBox1;  // grouping numbers
    QPushButton* BtnOK;

    void cbxNameCloseUp();
    void cbxNameExit();
    // Checks and saves the suite; modal result OK after a save.
    void BtnOKClick();

    // The preview of the product's picture menu as the suite stores it (an XML
    // text with the JPEG bytes in hexadecimal); empty when the product has no
    // picture menu or no painter is set.
    QString BuildBrowseData();
    // Shows the stored preview of a suite in `image` (cleared when it has none).
    static void ShowPreview(TADOConnection& connection, QLabel* image, const QString& menuSuiteNo);

    // Export and import through file dialogs, and the same for a given file.
    void ExportScript();
    void ImportScript();
    void ExportScriptTo(const QString& fileName);
    // True when the file's script ran; a refused or damaged file says "文件格式不正确！".
    bool ImportScriptFrom(const QString& fileName);

    // Draws the product's picture menu. The program sets it: the picture menu
    // itself lives above the framework.
    using PictureMenuPainter = std::function<QImage(TADOConnection& connection, const QString& productNumber)>;
    static void SetPictureMenuPainter(PictureMenuPainter painter);

protected:
    void FormShow() override;

private:
    // The TAS081 row of a name: (number, description, type, grouping); rows found.
    int findSuite(const QString& name, QString* number, QString* descr, int* type, QString* grouping);
    TADOConnection& connection() const;
    QString m_loadedName;
};

} // namespace orvia
