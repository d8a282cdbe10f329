#pragma once
// The two windows of stored reports: saving a made report (over a stored one
// of the same kind, as a new stored report, or to a ".repo" file) and opening
// one (a stored report chosen by name, or a file).

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace orvia {

class TADOConnection;

class TvqReportSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TvqReportSaveDlg(QWidget* parent = nullptr);

    // The stored reports of the kind the operator made, to be overwritten.
    void Prepare(TADOConnection* connection, const QString& handlerNo, const QString& kindNo);
    // 1: over the chosen stored report; 2: a new stored report; 3: to the file named.
    int Mode() const;
    void SetMode(int mode);
    QString ChosenStorageNo() const;
    QLineEdit* NameBox = nullptr;
    // The employees who may view the stored report, a comma list (empty: everybody).
    QLineEdit* ViewerBox = nullptr;
    // The same as the quoted list the table keeps.
    QLineEdit* FileBox = nullptr;
    QListWidget* StoredList = nullptr;
    QString ViewerList() const;

    int Execute();
    // Answers the window in place of the user (tests).
    static void SetRunner(std::function<int(TvqReportSaveDlg&)> runner);

private:
    QRadioButton* m_modes[3] = {nullptr, nullptr, nullptr};
};

class TvqReportOpenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TvqReportOpenDlg(QWidget* parent = nullptr);

    // The stored reports of the kind the operator made or may view.
    void Prepare(TADOConnection* connection, const QString& handlerNo, const QString& kindNo);
    // 1: the stored report named in the name box; 2: the file named.
    int Mode() const;
    void SetMode(int mode);
    QLineEdit* NameBox = nullptr;
    QLineEdit* FileBox = nullptr;
    QListWidget* StoredList = nullptr;
    // The number of the listed stored report of that name, empty when none.
    QString StorageNoOf(const QString& name) const;

    int Execute();
    static void SetRunner(std::function<int(TvqReportOpenDlg&)> runner);

private:
    QRadioButton* m_modes[2] = {nullptr, nullptr};
};

} // namespace orvia
