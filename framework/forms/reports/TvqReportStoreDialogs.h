#pragma once
// The two windows of stored reports: saving a made report (over a stored one
// of the same kind, as a new stored report, or to a ".repo" file) and opening
// one (a stored report chosen by name, or a file). "确定" checks what was
// entered and stays open, with a message, until it will do; a new stored report
// named as one listed becomes an overwrite of it, asked first.

#include <QDialog>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace orvia {

class TADOConnection;

class TvqReportSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TvqReportSaveDlg(QWidget* parent = nullptr);

    // The stored reports of the kind the operator made, to be overwritten; the
    // first (the oldest) stands in the boxes with its viewers.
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
    QPushButton* BitBtn1 = nullptr; // "确定", "保存" for a file
    QPushButton* BitBtn3 = nullptr; // "删除" the chosen stored report
    // "确定": closes with Accepted once the input will do; false while the window stays open.
    bool CheckInput();
    // "删除": the chosen stored report, after the question.
    void DeleteChosen();

    int Execute();
    // Answers the window in place of the user (tests).
    static void SetRunner(std::function<int(TvqReportSaveDlg&)> runner);

private:
    void followName(const QString& name);
    void updateButtons();
    QRadioButton* m_modes[3] = {nullptr, nullptr, nullptr};
    TADOConnection* m_connection = nullptr;
    QString m_handlerNo, m_kindNo;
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
    QPushButton* BitBtn1 = nullptr;
    bool CheckInput();

    int Execute();
    static void SetRunner(std::function<int(TvqReportOpenDlg&)> runner);

private:
    void updateButtons();
    QRadioButton* m_modes[2] = {nullptr, nullptr};
};

} // namespace orvia
