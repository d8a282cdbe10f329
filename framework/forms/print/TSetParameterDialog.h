#pragma once
// The parameter dialog of the design panel's right-button menu: a number
// format ("设置数字格式") or the rows of a data table's page ("设置换页行数");
// the caller shows the one box it asks for.

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace orvia {

class TSetParameterDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSetParameterDialog(QWidget* parent = nullptr);
    // Only the format box ("设置数字格式") or only the rows box ("设置换页行数").
    void AskFormat(const QString& format);
    void AskRows(int rows);
    QComboBox* FormatBox() const { return m_format; }
    QSpinBox* RowsBox() const { return m_rows; }

    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TSetParameterDialog&)> runner);

private:
    QLabel *m_formatLabel, *m_rowsLabel;
    QComboBox* m_format;
    QSpinBox* m_rows;
};

// The number formats the designer offers.
QStringList DesignNumberFormats();

} // namespace orvia
