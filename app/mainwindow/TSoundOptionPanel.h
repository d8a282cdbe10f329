#pragma once
// "声音提醒设置": the operator's reminder sound (TAS068, IndividuationType 5):
// none ("0,"), one of the program's sounds ("1," + its name) or a sound file
// of this machine ("2," + its path).

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orvia {

class TADOConnection;

class TSoundOptionPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSoundOptionPanel(QWidget* parent = nullptr);

    static QStringList SystemSounds();

    void Load(TADOConnection& connection, const QString& handlerNo);
    // Why the choice cannot be saved; empty when it can.
    QString Check() const;
    // The operator's row, edited or added.
    void Save(TADOConnection& connection, const QString& handlerNo) const;
    QString Text() const;

    // The file dialog of "..." (a test answers it).
    std::function<QString()> ChooseFile;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QListWidget* ListBox1;
    QLineEdit* Edit1;
    QPushButton* BtnBrowse;
    QLabel* LabelNote;

private:
    void follow();
};

} // namespace orvia
