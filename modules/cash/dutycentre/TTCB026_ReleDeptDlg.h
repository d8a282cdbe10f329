#pragma once
// The departments of a responsibility centre from a month to a month: opened
// to add (the centre given, one or more departments chosen) or to change one
// link (its department fixed, the centre and the months open).

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;

namespace orvia {
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB026_ReleDeptDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTCB026_ReleDeptDlg(QDate today, QWidget* parent = nullptr);

    TvqLookUpComboBox2 *ReleDutyCenterNo = nullptr, *ReleDeptNo = nullptr;
    QDateEdit *ReleStartYearMonth = nullptr, *ReleEndYearMonth = nullptr;
    // Whether the end month is set; unset the link stays open.
    QCheckBox* EndSet = nullptr;
    // 0 adding, 1 changing.
    int Mode = 0;

    void OpenForAdd(const QString& centre);
    void OpenForChange(const QString& centre, const QString& dept, const QDate& start, const QDate& end);
    // The checks of "确定": empty when the input is complete, else the refusal (also shown).
    QString Accept();

    QString Centre() const;
    QStringList Depts() const;
    QDate Start() const;
    QDate End() const;

private:
    QDate m_today;
};

} // namespace orvia::modules::cash
