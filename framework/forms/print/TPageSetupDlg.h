#pragma once
// The page setup dialog of the print designer ("页面设置"): the paper (a
// standard size or one typed in millimetres), its orientation and the
// margins, read from a printer and, on OK, written back to it.

#include <QDialog>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QPrinter;
class QRadioButton;

namespace orvia {

class TPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupDlg(QPrinter& printer, QWidget* parent = nullptr);
    QComboBox* PaperBox() const { return m_paper; }
    QDoubleSpinBox* WidthBox() const { return m_width; }
    QDoubleSpinBox* HeightBox() const { return m_height; }
    QRadioButton* LandscapeButton() const { return m_landscape; }
    QRadioButton* PortraitButton() const { return m_portrait; }
    // 0 left, 1 top, 2 right, 3 bottom.
    QDoubleSpinBox* MarginBox(int side) const { return m_margins[side]; }

    // True when confirmed; the printer then has the dialog's page.
    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TPageSetupDlg&)> runner);

private:
    void paperChosen(int index);
    void apply();
    QPrinter& m_printer;
    QComboBox* m_paper;
    QDoubleSpinBox *m_width, *m_height;
    QRadioButton *m_portrait, *m_landscape;
    QDoubleSpinBox* m_margins[4];
};

} // namespace orvia
