#pragma once
// The page range of a print from the preview ("页码范围设置窗"): "全部",
// "当前页" or "页码范围" from "从：" to "到". A range is accepted only when
// 0 < first <= last <= the page count ("请选择正确的页码范围。" keeps the
// dialog open).

#include <QDialog>
#include <functional>

class QLineEdit;
class QRadioButton;

namespace orvia {

class TPageBetweenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPageBetweenDlg(QWidget* parent = nullptr);
    void Setup(int pageCount, int currentPage);
    void GetRange(int& first, int& last) const;

    QRadioButton* AllButton() const { return m_all; }
    QRadioButton* CurrentButton() const { return m_current; }
    QRadioButton* RangeButton() const { return m_range; }
    QLineEdit* FromBox() const { return m_from; }
    QLineEdit* ToBox() const { return m_to; }

    // Runs the dialog; true when confirmed.
    bool Execute();
    // Runs the shown dialog in place of the user (tests); none: exec().
    static void SetRunner(std::function<int(TPageBetweenDlg&)> runner);
    void done(int result) override;

private:
    bool rangeValid() const;
    QRadioButton *m_all, *m_current, *m_range;
    QLineEdit *m_from, *m_to;
    int m_pageCount = 1, m_currentPage = 1;
};

} // namespace orvia
