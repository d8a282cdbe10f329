#pragma once
// "切换菜单": the product (menu suite) in use, and on "切换" a window of product
// buttons on pages by product class. The super user's confirmed click applies
// the chosen suite to the account set and starts every operator with all
// top-level systems again; anybody else's click changes nothing.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QHash>
#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace orvia {

class TGrapicButton;

class TSetVersionDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetVersionDlg(TvqDM& dm, QWidget* parent = nullptr);

    // The basic menu suites (MenuType 2), open while the dialog works.
    TADODataSet datasetTAS081;

    QFrame* Panel4;
    QLineEdit* wwDBComboDlg2; // the current suite's name
    QPushButton* BtnactSetMenu;
    QPushButton* BitBtn1;
    QLabel* LabelDescr;

    // Whether the last "切换" applied a suite.
    bool SwitchDone = false;
    std::function<void(TSetVersionDlg&)> OnSwitched;

    // "切换": the product window; a confirmed choice is applied.
    void BtnactSetMenuClick();

    // The product window (made on first use) and its parts.
    TvqRootForm* ProductWindow() const { return m_products; }
    QTabWidget* TabControlReg = nullptr;
    QPushButton* SpeedButton1 = nullptr; // the class description
    const QList<TGrapicButton*>& ProductButtons() const { return m_buttons; }
    // A click on a product button (the super user is asked to confirm).
    void ProductClick(TGrapicButton* button);
    // The names of the suites the account set's products use now.
    QString CurrentProducts();
    QString ChosenSuiteNo() const { return m_chosenNo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrentRow();
    void buildProductWindow();
    void markCurrentProducts();
    void showClassPage(int index);
    void showClassDescription(bool show);

    TvqDM& m_dm;
    TvqRootForm* m_products = nullptr;
    QList<TGrapicButton*> m_buttons;
    struct ProductClass {
        QString no, name, exp;
    };
    QList<ProductClass> m_classes;
    QString m_chosenNo, m_chosenName;
    QTextEdit* m_description = nullptr;
};

} // namespace orvia
